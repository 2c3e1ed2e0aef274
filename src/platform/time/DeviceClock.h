// DeviceClock: the device's date and time of day, as game code reads it (a reminder dated
// three days ahead, say). One per program run, owned by the engine.
//
// It starts as a settable fake: a fixed date-time that moves on with simulated frames, so
// tests and headless scripts see the same dates every run. The window front end switches it
// to the system clock with UseSystemClock().
//
// Calendar arithmetic goes through std::chrono:
//     auto when = engine.Clock().LocalNow() + std::chrono::days{3};
//     std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(when)};
#pragma once

#include <chrono>
#include <string>

namespace platform {

class DeviceClock {
public:
    using SysTime = std::chrono::sys_time<std::chrono::milliseconds>;
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    // The fake's start when none is set: 2026-01-05 09:00:00 UTC, a Monday.
    static SysTime DefaultStart();

    // Fake: `start` (UTC) as the time now, local time `utcOffset` ahead of UTC; it advances
    // with Advance (the engine calls it once a frame with the frame time).
    void SetFake(SysTime start, std::chrono::minutes utcOffset = std::chrono::minutes{0});
    // From now on Now() is the system clock and LocalNow() the system's local time.
    void UseSystemClock() { _system = true; }
    bool IsSystemClock() const { return _system; }
    void Advance(double seconds);

    // Current date-time in UTC and in the device's local time.
    SysTime Now() const;
    LocalTime LocalNow() const;
    // How far local time is ahead of UTC now.
    std::chrono::minutes UtcOffset() const;

    // "2026-01-05 09:00:00", for log lines.
    static std::string Format(LocalTime t);

private:
    bool _system = false;
    SysTime _fakeStart = DefaultStart();
    double _fakeElapsed = 0;  // seconds of simulated time since the fake was set
    std::chrono::minutes _fakeOffset{0};
};

}  // namespace platform
