// DefaultFactoryBase: picks a service by description, falling back to the contract's null
// implementation.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/common/FactoryBase.h"

namespace Brindle::Common::Impl {

template <class T>
class DefaultFactoryBase : public FactoryBase<T> {
public:
    static constexpr std::string_view Default = "default";

    // Key of the null implementation: its simple class name, lower-cased.
    virtual std::string GetNullIdentifier() const = 0;
    // The description that asks for the default implementation: "default".
    virtual std::string GetDefaultIdentifier() const { return std::string(Default); }

    // With fewer than two classes: the null implementation. Otherwise "default" (exact case)
    // or "" picks the first class other than the null one, and any other description the
    // class filed under it lower-cased, built with `parameters`; no match gives the null
    // implementation, built without parameters.
    virtual std::shared_ptr<T> GetService(std::string_view description, const Api::Parameters& parameters) {
        const auto count = this->Types().Count();
        const std::string nullId = GetNullIdentifier();
        std::shared_ptr<T> service;
        if (count >= 2) {
            const bool isDefault = description == GetDefaultIdentifier() || description.empty();
            const std::string wanted = Api::ToLower(description);
            for (const auto& entry : this->Types()) {
                if (entry.key == nullId) continue;
                if (isDefault || entry.key == wanted) {
                    service = this->Get(entry.key, parameters);
                    break;
                }
            }
        }
        if (service) return service;
        return this->Get(nullId, {});
    }

protected:
    using FactoryBase<T>::FactoryBase;
};

}  // namespace Brindle::Common::Impl
