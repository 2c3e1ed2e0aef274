/*
 * Registers the analytics service classes with the base factory, which builds them on request.
 */
#include "framework/analytics/AnalyticsServiceFactory.h"

#include "framework/analytics/AnalyticsServices.h"

namespace Brindle::Analytics::Api {

AnalyticsServiceFactory::AnalyticsServiceFactory()
    : DefaultFactoryBase(Common::Api::ClassList<IAnalyticsService>{
          Common::Api::ServiceClass<IAnalyticsService>::Of<Impl::GoogleAnalyticsService>(),
          Common::Api::ServiceClass<IAnalyticsService>::Of<NullAnalyticsService>(),
      }) {
    // Taken from the class itself, so the identifier needs no separately kept literal.
    _nullService = Common::Api::ClassKey<NullAnalyticsService>();
}

}  // namespace Brindle::Analytics::Api
