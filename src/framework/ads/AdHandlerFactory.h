// AdHandlerFactory: the ad handlers of the program, by description.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/ads/AdFactories.h"
#include "framework/ads/IAdHandler.h"
#include "framework/common/DefaultFactoryBase.h"

namespace Brindle::Ads::Api {

class AdHandlerFactory final : public Common::Impl::DefaultFactoryBase<IAdHandler>, public IAdHandlerFactory {
public:
    // Registered, in order: SingleAdvertisementHandler (built from a parameter list holding a
    // std::shared_ptr<IAdNetworkFactory>), NullAdHandler.
    AdHandlerFactory();

    std::string GetNullIdentifier() const override { return _nullAdHandler; }
    std::shared_ptr<IAdHandler> GetService(std::string_view description,
                                           const Common::Api::Parameters& parameters) override {
        return DefaultFactoryBase::GetService(description, parameters);
    }

private:
    std::string _nullAdHandler;
};

}  // namespace Brindle::Ads::Api
