// AtomicShared<T>: a shared_ptr read and replaced from several threads at once.
//
// It is std::atomic<std::shared_ptr<T>> where the standard library has that; where it does not
// (the browser build's), LockedShared<T>: the same load, store and compare_exchange_weak under
// a small lock.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <version>

namespace Brindle::Common::Api {

template <class T>
class LockedShared {
public:
    std::shared_ptr<T> load() const {
        std::lock_guard lock(_mutex);
        return _value;
    }
    void store(std::shared_ptr<T> value) {
        std::lock_guard lock(_mutex);
        _value.swap(value);
    }
    // Replaces the value by `desired` when it is still `expected` (the same pointer and owner);
    // otherwise sets `expected` to the value found. Never fails spuriously.
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        std::lock_guard lock(_mutex);
        if (_value == expected && !_value.owner_before(expected) && !expected.owner_before(_value)) {
            _value.swap(desired);
            return true;
        }
        expected = _value;
        return false;
    }

private:
    mutable std::mutex _mutex;
    std::shared_ptr<T> _value;
};

#if defined(__cpp_lib_atomic_shared_ptr)
template <class T>
using AtomicShared = std::atomic<std::shared_ptr<T>>;
#else
template <class T>
using AtomicShared = LockedShared<T>;
#endif

}  // namespace Brindle::Common::Api
