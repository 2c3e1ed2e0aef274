/*
 * Creates one integer condition with its comparer and reconfigures it in place.
 */
#include "framework/common/ConditionBuilder.h"

#include "framework/common/EqualityComparer.h"

namespace Brindle::Common::Impl {

// _equality is declared first, so it is already set when _condition copies it.
ConditionBuilder::ConditionBuilder()
    : _equality(std::make_shared<EqualityComparer>()), _condition(std::make_shared<Condition<int32_t>>(_equality)) {}

ConditionBuilder& ConditionBuilder::WithEquality(Api::EqualityOperator type, int32_t value1, int32_t value2) {
    _condition->SetType(type);
    _condition->SetValue1(value1);
    _condition->SetValue2(value2);
    return *this;
}

}  // namespace Brindle::Common::Impl
