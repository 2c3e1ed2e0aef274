// Picking random elements. Draws come from the program run's random numbers, so a run with
// the same seed picks the same elements.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <vector>
#include <version>

namespace Brindle::Common::Extentions {

namespace detail {

// A uniform index in [0, count); 0 for an empty collection.
size_t RandomIndex(size_t count);
[[noreturn]] void ThrowIndexOutOfRange();

// The number of elements of `sequence`: std::ranges::distance where the standard library has
// it, else its size or a walk over it, which is what that does.
template <std::ranges::forward_range R>
size_t CountOf(R& sequence) {
#if defined(__cpp_lib_ranges)
    return static_cast<size_t>(std::ranges::distance(sequence));
#else
    if constexpr (std::ranges::sized_range<R>) {
        return static_cast<size_t>(std::ranges::size(sequence));
    } else {
        size_t n = 0;
        for (auto it = std::ranges::begin(sequence); it != std::ranges::end(sequence); ++it) ++n;
        return n;
    }
#endif
}

}  // namespace detail

class CollectionExtentions {
public:
    // The element at a random index in [0, count) of a list, an array or any sequence (a
    // sequence that is not sized is counted first, then walked to that index). An empty one
    // fails with std::out_of_range.
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> GetRandomElement(R&& sequence) {
        const auto count = detail::CountOf(sequence);
        const size_t index = detail::RandomIndex(count);
        if (index >= count) detail::ThrowIndexOutOfRange();
        auto it = std::ranges::begin(sequence);
        std::ranges::advance(it, static_cast<std::ranges::range_difference_t<R>>(index));
        return *it;
    }

    // Picks an element as GetRandomElement does, removes the first element equal to it (which
    // may come before the drawn position) and returns the picked element.
    template <class T>
    static T PopRandomElement(std::vector<T>& list) {
        T picked = GetRandomElement(list);
        list.erase(std::find(list.begin(), list.end(), picked));
        return picked;
    }
};

}  // namespace Brindle::Common::Extentions
