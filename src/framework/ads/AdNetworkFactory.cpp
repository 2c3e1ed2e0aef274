/*
 * Builds a network through the base factory and then initialises it, so a caller receives a
 * network whose Init has already run.
 */
#include "framework/ads/AdNetworkFactory.h"

#include "framework/ads/NullAdNetwork.h"

namespace Brindle::Ads::Api {

AdNetworkFactory::AdNetworkFactory()
    : AdNetworkFactory(Common::Api::ClassList<IAdNetwork>{
          Common::Api::ServiceClass<IAdNetwork>::Of<NullAdNetwork>(),
      }) {}

AdNetworkFactory::AdNetworkFactory(const Common::Api::ClassList<IAdNetwork>& classes) : DefaultFactoryBase(classes) {
    _nullNetwork = Common::Api::ClassKey<NullAdNetwork>();
}

std::shared_ptr<IAdNetwork> AdNetworkFactory::GetService(std::string_view description,
                                                         const Common::Api::Parameters& parameters) {
    auto network = DefaultFactoryBase::GetService(description, {});
    // A null selection skips Init and is returned unchanged; SingleAdvertisementHandler's
    // constructor checks for it.
    if (network) network->Init(parameters);
    return network;
}

}  // namespace Brindle::Ads::Api
