// The program's analytics services. Both record nothing: every operation returns at once.
#pragma once

#include <cstdint>
#include <string>

#include "framework/analytics/IAnalyticsService.h"

namespace Brindle::Analytics::Api {

class NullAnalyticsService final : public IAnalyticsService {
public:
    void LogEvent(const std::string&, const std::string&, const std::string&, int64_t) override {}
    void LogException(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void LogSocial(const std::string&, const std::string&, const std::string&) override {}
    void StartSession() override {}
    void StopSession() override {}
};

}  // namespace Brindle::Analytics::Api

namespace Brindle::Analytics::Impl {

// The slot for a recording provider; in this build it sends nothing.
class GoogleAnalyticsService final : public Api::IAnalyticsService {
public:
    void LogEvent(const std::string&, const std::string&, const std::string&, int64_t) override {}
    void LogException(const std::string&, bool) override {}
    void LogScreen(const std::string&) override {}
    void LogSocial(const std::string&, const std::string&, const std::string&) override {}
    void StartSession() override {}
    void StopSession() override {}
};

}  // namespace Brindle::Analytics::Impl
