// Runs one of two actions or commands by a condition's outcome.
#pragma once

#include <functional>

#include "framework/common/ICondition.h"

namespace Brindle::Common::Impl {

class IConditionResult {
public:
    virtual ~IConditionResult() = default;
    virtual void Result(const Api::ICondition& condition, const std::function<void()>& isTrue,
                        const std::function<void()>& isFalse) = 0;
    virtual void Result(const Api::ICondition& condition, Api::ICommand* isTrue, Api::ICommand* isFalse) = 0;
};

// Checks the condition once and runs isTrue if it held, else isFalse. The chosen action or
// command must be given (ArgumentNullError naming it); the other one may be absent.
class ConditionResult final : public IConditionResult {
public:
    void Result(const Api::ICondition& condition, const std::function<void()>& isTrue,
                const std::function<void()>& isFalse) override;
    // Calls Execute() on the chosen command.
    void Result(const Api::ICondition& condition, Api::ICommand* isTrue, Api::ICommand* isFalse) override;
};

}  // namespace Brindle::Common::Impl
