/*
 * Puts an analytics handler over one service and starts session tracking when an engine is
 * present.
 */
#include "framework/analytics/AnalyticsHandler.h"

#include <utility>

#include "framework/analytics/AnalyticsBehaviour.h"
#include "framework/common/Errors.h"
#include "platform/engine/Engine.h"

namespace Brindle::Analytics::Api {

AnalyticsHandler::AnalyticsHandler(std::shared_ptr<IAnalyticsService> analyticsService)
    : _analyticsService(std::move(analyticsService)) {
    // The forwarding methods dereference the service without a check, so null is refused here.
    if (!_analyticsService) throw Common::Api::ArgumentNullError("analyticsService");
    if (platform::Engine* engine = platform::Engine::Current())
        engine->CreateObject(kSessionObjectName).AddComponent<AnalyticsBehaviourSession>();
}

}  // namespace Brindle::Analytics::Api
