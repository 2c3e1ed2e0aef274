// Conditional steps in a builder chain.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>

#include "framework/common/Errors.h"
#include "framework/common/ICondition.h"

namespace Brindle::Common::Extentions {

class BuilderExtentions {
public:
    template <class TBuilder>
    using Step = std::type_identity_t<std::function<void(TBuilder&)>>;

    // If `condition` holds, calls then(builder), else otherwise(builder) when given. Returns
    // `builder` so the chain goes on. `then` must be given (ArgumentNullError "then").
    template <std::derived_from<Api::IBuilder<>> TBuilder>
    static TBuilder& When(TBuilder& builder, bool condition, const Step<TBuilder>& then,
                          const Step<TBuilder>& otherwise = {}) {
        if (!then) throw Api::ArgumentNullError("then");
        if (condition)
            then(builder);
        else if (otherwise)
            otherwise(builder);
        return builder;
    }

    // The same with a condition object, checked once.
    template <std::derived_from<Api::IBuilder<>> TBuilder>
    static TBuilder& When(TBuilder& builder, const Api::ICondition& condition, const Step<TBuilder>& then,
                          const Step<TBuilder>& otherwise = {}) {
        return When(builder, condition.Check(), then, otherwise);
    }
};

}  // namespace Brindle::Common::Extentions
