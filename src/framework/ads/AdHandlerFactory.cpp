/*
 * Passes the handler classes to the base factory and keeps the null handler's key for
 * GetNullIdentifier. The key is set in the constructor body, so it is still empty while the base
 * is being constructed.
 */
#include "framework/ads/AdHandlerFactory.h"

#include "framework/ads/NullAdHandler.h"
#include "framework/ads/SingleAdvertisementHandler.h"

namespace Brindle::Ads::Api {

AdHandlerFactory::AdHandlerFactory()
    : DefaultFactoryBase(Common::Api::ClassList<IAdHandler>{
          Common::Api::ServiceClass<IAdHandler>::Of<Impl::SingleAdvertisementHandler,
                                                    std::shared_ptr<IAdNetworkFactory>>(),
          Common::Api::ServiceClass<IAdHandler>::Of<NullAdHandler>(),
      }) {
    _nullAdHandler = Common::Api::ClassKey<NullAdHandler>();
}

}  // namespace Brindle::Ads::Api
