// AnalyticsServiceFactory: the analytics services of the program, by description.
#pragma once

#include <string>

#include "framework/analytics/IAnalyticsService.h"
#include "framework/common/DefaultFactoryBase.h"

namespace Brindle::Analytics::Api {

class AnalyticsServiceFactory final : public Common::Impl::DefaultFactoryBase<IAnalyticsService> {
public:
    // Registered, in order: GoogleAnalyticsService, NullAnalyticsService; "default" therefore
    // gives a GoogleAnalyticsService.
    AnalyticsServiceFactory();
    std::string GetNullIdentifier() const override { return _nullService; }

private:
    std::string _nullService;
};

}  // namespace Brindle::Analytics::Api
