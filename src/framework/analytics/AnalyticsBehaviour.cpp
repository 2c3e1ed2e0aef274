/*
 * Ties an analytics session to a component's lifetime, through the handler its base class fetches
 * at start.
 */
#include "framework/analytics/AnalyticsBehaviour.h"

#include "framework/common/BrindleManager.h"
#include "platform/engine/Engine.h"

namespace Brindle::Analytics::Api {

// Read here rather than at creation: the session object is created during the root's own start-up,
// when a read throws ServiceRootError.
void AnalyticsBehaviourBase::OnStart() { _analytics = BrindleManager::AnalyticsHandler(); }

void AnalyticsBehaviourSession::OnCreate() { GetEngine().KeepAcrossLoads(&Object()); }

void AnalyticsBehaviourSession::OnStart() {
    AnalyticsBehaviourBase::OnStart();
    _analytics->StartSession();
    _sessionOpen = true;
}

void AnalyticsBehaviourSession::OnDestroy() {
    if (!_sessionOpen || !_analytics) return;
    // Cleared before the stop, so a repeated call returns early.
    _sessionOpen = false;
    _analytics->StopSession();
}

}  // namespace Brindle::Analytics::Api

PLATFORM_COMPILE_CLASS(Brindle::Analytics::Api::AnalyticsBehaviourSession);
