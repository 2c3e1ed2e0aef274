// Bitwise: IBitwise<> over every value type, result in the same type and width.
#pragma once

#include <type_traits>

#include "framework/common/IBitwise.h"

namespace Brindle::Common::Impl {

namespace detail {

// Implements the operations for one value type. bool takes logical branches, because integer
// promotion would spoil some bitwise results.
template <class T>
class BitwiseOf : public virtual Api::IBitwise<T> {
public:
    // Small types are promoted to int before ~, so the cast restores the width: for uint8_t 5, ~5
    // is -6, which becomes 250. For bool, ~true would be -2, which converts back to true.
    T Not(T value) const override {
        if constexpr (std::is_same_v<T, bool>)
            return !value;
        else
            return static_cast<T>(~value);
    }
    T Or(T value1, T value2) const override {
        if constexpr (std::is_same_v<T, bool>)
            return value1 || value2;
        else
            return static_cast<T>(value1 | value2);
    }
    T And(T value1, T value2) const override {
        if constexpr (std::is_same_v<T, bool>)
            return value1 && value2;
        else
            return static_cast<T>(value1 & value2);
    }
    T Xor(T value1, T value2) const override {
        if constexpr (std::is_same_v<T, bool>)
            return value1 != value2;
        else
            return static_cast<T>(value1 ^ value2);
    }
};

// The using lines merge the overloads of all bases; without them a call to Not would be ambiguous
// between the bases.
template <class... Ts>
class BitwiseAll : public Api::IBitwise<>, public BitwiseOf<Ts>... {
public:
    using BitwiseOf<Ts>::Not...;
    using BitwiseOf<Ts>::Or...;
    using BitwiseOf<Ts>::And...;
    using BitwiseOf<Ts>::Xor...;
};

}  // namespace detail

class Bitwise final : public detail::BitwiseAll<bool, uint8_t, int8_t, int32_t, uint32_t, int64_t, uint64_t> {};

}  // namespace Brindle::Common::Impl
