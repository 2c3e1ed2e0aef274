/*
 * Both overloads choose a branch first and test only that one for null, so the condition has
 * already been checked when ArgumentNullError is thrown.
 */
#include "framework/common/ConditionResult.h"

#include "framework/common/Errors.h"

namespace Brindle::Common::Impl {

void ConditionResult::Result(const Api::ICondition& condition, const std::function<void()>& isTrue,
                             const std::function<void()>& isFalse) {
    const bool held = condition.Check();
    // Binds by reference, so the chosen std::function is not copied before the call.
    const auto& chosen = held ? isTrue : isFalse;
    if (!chosen) throw Api::ArgumentNullError(held ? "isTrue" : "isFalse");
    chosen();
}

void ConditionResult::Result(const Api::ICondition& condition, Api::ICommand* isTrue, Api::ICommand* isFalse) {
    const bool held = condition.Check();
    auto* chosen = held ? isTrue : isFalse;
    if (chosen == nullptr) throw Api::ArgumentNullError(held ? "isTrue" : "isFalse");
    chosen->Execute();
}

}  // namespace Brindle::Common::Impl
