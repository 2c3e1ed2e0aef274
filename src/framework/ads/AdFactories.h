// Asking for an ad network or ad handler by description, without knowing the factory class.
#pragma once

#include <memory>
#include <string_view>

#include "framework/ads/IAdHandler.h"
#include "framework/ads/IAdNetwork.h"
#include "framework/common/ServiceClass.h"

namespace Brindle::Ads::Api {

class IAdNetworkFactory {
public:
    virtual ~IAdNetworkFactory() = default;
    virtual std::shared_ptr<IAdNetwork> GetService(std::string_view description,
                                                   const Common::Api::Parameters& parameters) = 0;
};

class IAdHandlerFactory {
public:
    virtual ~IAdHandlerFactory() = default;
    virtual std::shared_ptr<IAdHandler> GetService(std::string_view description,
                                                   const Common::Api::Parameters& parameters) = 0;
};

}  // namespace Brindle::Ads::Api
