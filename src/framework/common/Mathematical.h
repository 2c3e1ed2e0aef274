// Mathematical: IMathematical<> with integer rules that never trap.
//   signed 32-bit: two's-complement wrapping; division truncates toward zero, a zero divisor
//                  gives 0 and the lowest value divided by -1 gives the lowest value.
//   unsigned 8-bit: results modulo 256; a zero divisor gives 0.
//   float, double: IEEE arithmetic (a zero divisor gives an infinity or not-a-number).
#pragma once

#include <limits>
#include <type_traits>

#include "framework/common/IMathematical.h"

namespace Brindle::Common::Impl {

namespace detail {

template <class T>
class MathematicalOf : public virtual Api::IMathematical<T> {
public:
    T Add(T value1, T value2) const override {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(static_cast<U>(value1) + static_cast<U>(value2));
        else
            return value1 + value2;
    }
    T Subtract(T value1, T value2) const override {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(static_cast<U>(value1) - static_cast<U>(value2));
        else
            return value1 - value2;
    }
    T Multiply(T value1, T value2) const override {
        if constexpr (std::is_integral_v<T>)
            return static_cast<T>(static_cast<U>(value1) * static_cast<U>(value2));
        else
            return value1 * value2;
    }
    T Divide(T value1, T value2) const override {
        if constexpr (std::is_integral_v<T>) {
            if (value2 == 0) return 0;
            if constexpr (std::is_signed_v<T>)
                if (value1 == std::numeric_limits<T>::min() && value2 == -1) return value1;
            return static_cast<T>(value1 / value2);
        } else {
            return value1 / value2;
        }
    }
    T Calculate(Api::MathematicalOperator type, T value1, T value2) const override {
        switch (type) {
            case Api::MathematicalOperator::Subtract:
                return this->Subtract(value1, value2);
            case Api::MathematicalOperator::Multiply:
                return this->Multiply(value1, value2);
            case Api::MathematicalOperator::Divide:
                return this->Divide(value1, value2);
            default:
                return this->Add(value1, value2);
        }
    }

private:
    // Integer arithmetic is done unsigned, where overflow wraps by definition.
    using U = std::make_unsigned_t<std::conditional_t<std::is_integral_v<T>, T, int>>;
};

template <class... Ts>
class MathematicalAll : public Api::IMathematical<>, public MathematicalOf<Ts>... {
public:
    using MathematicalOf<Ts>::Add...;
    using MathematicalOf<Ts>::Subtract...;
    using MathematicalOf<Ts>::Multiply...;
    using MathematicalOf<Ts>::Divide...;
    using MathematicalOf<Ts>::Calculate...;
};

}  // namespace detail

class Mathematical final : public detail::MathematicalAll<int32_t, float, double, uint8_t> {};

}  // namespace Brindle::Common::Impl
