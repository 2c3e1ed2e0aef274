/*
 * Gives the current time from one of two sources chosen by `_system`: the system clock, or a fixed
 * start plus the seconds added by Advance. Now and UtcOffset each branch on that flag, and
 * LocalNow adds their results.
 */
#include "platform/time/DeviceClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

using namespace std::chrono;

DeviceClock::SysTime DeviceClock::DefaultStart() {
    return time_point_cast<milliseconds>(sys_days{year{2026} / January / 5} + hours{9});
}

void DeviceClock::SetFake(SysTime start, minutes utcOffset) {
    _system = false;
    _fakeStart = start;
    _fakeElapsed = 0;
    _fakeOffset = utcOffset;
}

void DeviceClock::Advance(double seconds) {
    if (seconds > 0) _fakeElapsed += seconds;
}

DeviceClock::SysTime DeviceClock::Now() const {
    if (_system) return time_point_cast<milliseconds>(system_clock::now());
    // Rounded from the running total, so the error does not build up: 60 steps of 1/60 s give 1000
    // ms, where rounding each step to 17 ms would give 1020.
    return _fakeStart + milliseconds{std::llround(_fakeElapsed * 1000.0)};
}

minutes DeviceClock::UtcOffset() const {
    if (!_system) return _fakeOffset;
    std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return minutes{0};
    return duration_cast<minutes>(seconds{local.tm_gmtoff});
}

DeviceClock::LocalTime DeviceClock::LocalNow() const { return LocalTime{Now().time_since_epoch() + UtcOffset()}; }

std::string DeviceClock::Format(LocalTime t) {
    auto day = floor<days>(t);
    year_month_day date{day};
    // floor goes down for times before 1970 too, so the time of day is never negative.
    hh_mm_ss<seconds> clock{floor<seconds>(t - day)};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02ld:%02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

}  // namespace platform
