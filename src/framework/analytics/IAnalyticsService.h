// Analytics: what a provider implements (IAnalyticsService) and what callers use
// (IAnalyticsHandler); both declare the same six operations. An empty label means "no label".
#pragma once

#include <cstdint>
#include <string>

namespace Brindle::Analytics::Api {

// The provider side. AnalyticsHandler holds one by shared pointer and passes each call on with its
// arguments unchanged.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::string& eventLabel, int64_t value) = 0;
    virtual void LogException(const std::string& exceptionDescription, bool isFatal) = 0;
    virtual void LogScreen(const std::string& title) = 0;
    virtual void LogSocial(const std::string& socialNetwork, const std::string& socialAction,
                           const std::string& socialTarget) = 0;
    // AnalyticsBehaviourSession reaches this pair through the handler, and calls StopSession only
    // after its own StartSession has returned.
    virtual void StartSession() = 0;
    virtual void StopSession() = 0;
};

// The caller side. It has no inheritance link to IAnalyticsService, so a service cannot be passed
// where a handler is expected. An operation added to both must also be forwarded in
// AnalyticsHandler.
class IAnalyticsHandler {
public:
    virtual ~IAnalyticsHandler() = default;
    virtual void LogEvent(const std::string& eventCategory, const std::string& eventAction,
                          const std::string& eventLabel, int64_t value) = 0;
    virtual void LogException(const std::string& exceptionDescription, bool isFatal) = 0;
    virtual void LogScreen(const std::string& title) = 0;
    virtual void LogSocial(const std::string& socialNetwork, const std::string& socialAction,
                           const std::string& socialTarget) = 0;
    virtual void StartSession() = 0;
    virtual void StopSession() = 0;
};

}  // namespace Brindle::Analytics::Api
