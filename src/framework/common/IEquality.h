// Comparisons chosen per call. Every operation is generic over the compared type: it takes the
// values' three-way comparison (operator<=>; for floating point, not-a-number equals itself and
// is below every number) and hands its sign to the implementation, which decides.
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <type_traits>
#include <version>

#include "framework/common/Operators.h"

namespace Brindle::Common::Api {

#if defined(__cpp_lib_three_way_comparison)
template <class V>
concept WeaklyOrdered = std::three_way_comparable<V, std::weak_ordering>;
#else
// The same requirement spelled out, for a standard library without std::three_way_comparable.
template <class V>
concept WeaklyOrdered = std::equality_comparable<V> && requires(const V& a, const V& b) {
    { a <=> b } -> std::convertible_to<std::weak_ordering>;
    requires std::same_as<std::common_comparison_category_t<decltype(a <=> b), std::weak_ordering>, std::weak_ordering>;
    { a < b } -> std::convertible_to<bool>;
    { a > b } -> std::convertible_to<bool>;
    { a <= b } -> std::convertible_to<bool>;
    { a >= b } -> std::convertible_to<bool>;
};
#endif

template <class V>
concept Comparable = std::floating_point<V> || WeaklyOrdered<V>;

// Sign of the comparison of value1 with value2: negative, zero or positive.
template <Comparable V>
int CompareValues(const V& value1, const V& value2) {
    if constexpr (std::floating_point<V>) {
        if (std::isnan(value1) || std::isnan(value2)) return std::isnan(value1) ? (std::isnan(value2) ? 0 : -1) : 1;
        return value1 < value2 ? -1 : (value2 < value1 ? 1 : 0);
    } else {
        auto order = value1 <=> value2;
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
}

class IEquality {
public:
    virtual ~IEquality() = default;

    template <Comparable V>
    bool Equal(const V& value1, const V& value2) const {
        return IsEqual(CompareValues(value1, value2));
    }
    template <Comparable V>
    bool NotEqual(const V& value1, const V& value2) const {
        return IsNotEqual(CompareValues(value1, value2));
    }
    template <Comparable V>
    bool GreaterThan(const V& value1, const V& value2) const {
        return IsGreaterThan(CompareValues(value1, value2));
    }
    template <Comparable V>
    bool LessThan(const V& value1, const V& value2) const {
        return IsLessThan(CompareValues(value1, value2));
    }
    template <Comparable V>
    bool GreaterThanOrEqual(const V& value1, const V& value2) const {
        return IsGreaterThanOrEqual(CompareValues(value1, value2));
    }
    template <Comparable V>
    bool LessThanOrEqual(const V& value1, const V& value2) const {
        return IsLessThanOrEqual(CompareValues(value1, value2));
    }
    // The operation `type` names; a value outside the enumeration compares for equality.
    template <Comparable V>
    bool Check(EqualityOperator type, const V& value1, const V& value2) const {
        return Decide(type, CompareValues(value1, value2));
    }

protected:
    // Each decides its operation from the sign of the comparison.
    virtual bool IsEqual(int order) const = 0;
    virtual bool IsNotEqual(int order) const = 0;
    virtual bool IsGreaterThan(int order) const = 0;
    virtual bool IsLessThan(int order) const = 0;
    virtual bool IsGreaterThanOrEqual(int order) const = 0;
    virtual bool IsLessThanOrEqual(int order) const = 0;
    virtual bool Decide(EqualityOperator type, int order) const = 0;
};

}  // namespace Brindle::Common::Api
