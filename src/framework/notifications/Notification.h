// A device notification and the values that describe one.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "framework/common/EnumMembers.h"

namespace Brindle::Notifications::Api {

enum class NotificationRepeatInterval : int32_t {
    NONE = 0,
    MINUTE = 1,
    HOUR = 2,
    DAY = 3,
    WEEK = 4,
    MONTH = 5,
    YEAR = 6
};

// A local calendar date and time.
using DateTime = std::chrono::local_seconds;

struct Notification {
    std::string Title;
    std::string Text;
    // None until the first entry is added.
    std::optional<std::map<std::string, std::string>> UserData;
};

// A notification as configured in a scene.
struct NotificationSetup {
    std::string Title;
    std::string Text;
    std::string AndroidTickerText;
    NotificationRepeatInterval Interval = NotificationRepeatInterval::WEEK;
};

}  // namespace Brindle::Notifications::Api

template <>
struct Brindle::Common::Extentions::EnumMembers<Brindle::Notifications::Api::NotificationRepeatInterval> {
    using E = Brindle::Notifications::Api::NotificationRepeatInterval;
    static constexpr std::array values{E::NONE, E::MINUTE, E::HOUR, E::DAY, E::WEEK, E::MONTH, E::YEAR};
};
