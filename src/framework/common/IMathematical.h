// Arithmetic operators. IMathematical<T> is one value type; IMathematical<> combines the
// signed 32-bit, 32-bit float, 64-bit float and unsigned 8-bit values.
#pragma once

#include <cstdint>

#include "framework/common/Operators.h"

namespace Brindle::Common::Api {

template <class T = void>
class IMathematical {
public:
    virtual ~IMathematical() = default;
    virtual T Add(T value1, T value2) const = 0;
    virtual T Subtract(T value1, T value2) const = 0;
    virtual T Multiply(T value1, T value2) const = 0;
    virtual T Divide(T value1, T value2) const = 0;
    // The operation `type` names; a value outside the enumeration adds.
    virtual T Calculate(MathematicalOperator type, T value1, T value2) const = 0;
};

namespace detail {

template <class... Ts>
class MathematicalOver : public virtual IMathematical<Ts>... {
public:
    using IMathematical<Ts>::Add...;
    using IMathematical<Ts>::Subtract...;
    using IMathematical<Ts>::Multiply...;
    using IMathematical<Ts>::Divide...;
    using IMathematical<Ts>::Calculate...;
};

}  // namespace detail

template <>
class IMathematical<void> : public detail::MathematicalOver<int32_t, float, double, uint8_t> {};

}  // namespace Brindle::Common::Api
