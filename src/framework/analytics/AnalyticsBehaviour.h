// Scene components over the service root's analytics handler.
//
// AnalyticsBehaviourSession opens one analytics session when it starts and closes it when its
// object is destroyed (at the latest when the program run ends). Its object survives scene
// loads from its creation, so a scene load before its first frame does not end it unstarted;
// a session that never started is not stopped.
#pragma once

#include <memory>

#include "framework/analytics/IAnalyticsService.h"
#include "platform/core/Component.h"

namespace Brindle::Analytics::Api {

class AnalyticsBehaviourBase : public platform::Component {
public:
    // Takes the handler from the service root.
    void OnStart() override;

protected:
    std::shared_ptr<IAnalyticsHandler> _analytics;
};

class AnalyticsBehaviourSession final : public AnalyticsBehaviourBase {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    bool IsSessionOpen() const { return _sessionOpen; }

private:
    bool _sessionOpen = false;
};

}  // namespace Brindle::Analytics::Api

PLATFORM_EXTERN_CLASS(Brindle::Analytics::Api::AnalyticsBehaviourSession);
