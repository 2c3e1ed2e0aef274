// AnalyticsHandler: the analytics callers use; every operation goes to one service. Creating
// it also creates the persistent "AnalyticsBehaviourSession" object of the current program
// run, which opens a session when it starts and closes it when it is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/analytics/IAnalyticsService.h"

namespace Brindle::Analytics::Api {

class AnalyticsHandler final : public IAnalyticsHandler {
public:
    static constexpr const char* kSessionObjectName = "AnalyticsBehaviourSession";

    // Stores the service (which must be given) and creates the session object when a program
    // run is going (none without an engine).
    explicit AnalyticsHandler(std::shared_ptr<IAnalyticsService> analyticsService);

    const std::shared_ptr<IAnalyticsService>& AnalyticsService() const { return _analyticsService; }

    void LogEvent(const std::string& eventCategory, const std::string& eventAction, const std::string& eventLabel,
                  int64_t value) override {
        _analyticsService->LogEvent(eventCategory, eventAction, eventLabel, value);
    }
    void LogException(const std::string& exceptionDescription, bool isFatal) override {
        _analyticsService->LogException(exceptionDescription, isFatal);
    }
    void LogScreen(const std::string& title) override { _analyticsService->LogScreen(title); }
    void LogSocial(const std::string& socialNetwork, const std::string& socialAction,
                   const std::string& socialTarget) override {
        _analyticsService->LogSocial(socialNetwork, socialAction, socialTarget);
    }
    void StartSession() override { _analyticsService->StartSession(); }
    void StopSession() override { _analyticsService->StopSession(); }

private:
    std::shared_ptr<IAnalyticsService> _analyticsService;
};

}  // namespace Brindle::Analytics::Api
