// Bitwise operators. IBitwise<T> is one value type; IBitwise<> combines bool, the signed and
// unsigned 8-bit, the signed and unsigned 32-bit and the signed and unsigned 64-bit values.
#pragma once

#include <cstdint>

namespace Brindle::Common::Api {

template <class T = void>
class IBitwise {
public:
    virtual ~IBitwise() = default;
    // Complement (bool: logical not).
    virtual T Not(T value) const = 0;
    virtual T Or(T value1, T value2) const = 0;
    virtual T And(T value1, T value2) const = 0;
    virtual T Xor(T value1, T value2) const = 0;
};

namespace detail {

template <class... Ts>
class BitwiseOver : public virtual IBitwise<Ts>... {
public:
    using IBitwise<Ts>::Not...;
    using IBitwise<Ts>::Or...;
    using IBitwise<Ts>::And...;
    using IBitwise<Ts>::Xor...;
};

}  // namespace detail

template <>
class IBitwise<void> : public detail::BitwiseOver<bool, uint8_t, int8_t, int32_t, uint32_t, int64_t, uint64_t> {};

}  // namespace Brindle::Common::Api
