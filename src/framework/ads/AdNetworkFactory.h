// AdNetworkFactory: the ad networks of the program, by description. A network is always built
// without parameters; the caller's parameters go to its Init.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/ads/AdFactories.h"
#include "framework/ads/IAdNetwork.h"
#include "framework/common/DefaultFactoryBase.h"

namespace Brindle::Ads::Api {

class AdNetworkFactory : public Common::Impl::DefaultFactoryBase<IAdNetwork>, public IAdNetworkFactory {
public:
    // Registered, in order: NullAdNetwork.
    AdNetworkFactory();

    std::string GetNullIdentifier() const override { return _nullNetwork; }
    // The base selection with no parameters, then Init(parameters) on the network.
    std::shared_ptr<IAdNetwork> GetService(std::string_view description,
                                           const Common::Api::Parameters& parameters) override;

protected:
    // A factory over other network classes (NullAdNetwork must be among them as the fallback).
    explicit AdNetworkFactory(const Common::Api::ClassList<IAdNetwork>& classes);

private:
    std::string _nullNetwork;
};

}  // namespace Brindle::Ads::Api
