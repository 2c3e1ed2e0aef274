// ConditionBuilder: sets up one integer condition. Every Build returns that same object, so a
// later WithEquality changes conditions already built.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/common/Condition.h"
#include "framework/common/ICondition.h"

namespace Brindle::Common::Impl {

class ConditionBuilder final : public Api::IBuilder<Api::ICondition> {
public:
    ConditionBuilder();

    // Sets the comparison and both values of the condition.
    ConditionBuilder& WithEquality(Api::EqualityOperator type, int32_t value1, int32_t value2);
    std::shared_ptr<Api::ICondition> Build() override { return _condition; }

private:
    std::shared_ptr<Api::IEquality> _equality;
    std::shared_ptr<Condition<int32_t>> _condition;
};

}  // namespace Brindle::Common::Impl
