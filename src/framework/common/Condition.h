// Condition<T>: a stored comparison of two values, evaluated on every Check.
#pragma once

#include <memory>
#include <utility>

#include "framework/common/ICondition.h"
#include "framework/common/IEquality.h"

namespace Brindle::Common::Impl {

// Holds the operands and operator, and leaves the comparing to a shared IEquality.
template <Api::Comparable T>
class Condition final : public Api::ICondition {
public:
    // The pointer must not be null, because Check dereferences it without a test.
    explicit Condition(std::shared_ptr<Api::IEquality> equality) : _equality(std::move(equality)) {}

    void SetType(Api::EqualityOperator type) { _type = type; }
    void SetValue1(T value1) { _value1 = std::move(value1); }
    void SetValue2(T value2) { _value2 = std::move(value2); }

    bool Check() const override { return _equality->Check(_type, _value1, _value2); }

private:
    std::shared_ptr<Api::IEquality> _equality;
    // Until the setters run, a Condition<int32_t> compares 0 with 0 under Equal.
    Api::EqualityOperator _type = Api::EqualityOperator::Equal;
    T _value1{};
    T _value2{};
};

}  // namespace Brindle::Common::Impl
