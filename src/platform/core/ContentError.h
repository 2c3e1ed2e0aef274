// A content error: the scene lacks something a handler needs (a missing object or
// component, an index outside an array, a name that does not parse). Thrown by game code,
// caught by the engine's call boundary, which logs it and goes on with the next call.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

// Returns `ptr` or throws a ContentError naming `what` when it is null.
template <class T>
T* Require(T* ptr, const std::string& what) {
    if (ptr == nullptr) throw ContentError("missing " + what);
    return ptr;
}

// Bounds-checked element access that names the array in its error.
template <class T>
T& At(std::vector<T>& items, long index, const char* arrayName) {
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw ContentError(std::string(arrayName) + "[" + std::to_string(index) + "] is outside the array (length " +
                           std::to_string(items.size()) + ")");
    return items[static_cast<size_t>(index)];
}
template <class T>
const T& At(const std::vector<T>& items, long index, const char* arrayName) {
    return At(const_cast<std::vector<T>&>(items), index, arrayName);
}

}  // namespace platform
