/*
 * Works out the gate's rest from three stored integers: a day, a failure count and an end time.
 * Failed and Passed write them, and the readers derive the rest from them and the local clock, so
 * objects built separately over the same store agree.
 */
#include "safety/GateLockout.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/store/PrefStore.h"
#include "platform/time/DeviceClock.h"
#include "safety/PrefKeys.h"

namespace {

constexpr const char* kDayKey = PrefKeys::kGateDay;
constexpr const char* kFailsKey = PrefKeys::kGateFails;
constexpr const char* kUntilKey = PrefKeys::kGateRestUntil;

}  // namespace

int GateLockout::Today() const {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(_clock.LocalNow())};
    return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(date.day()));
}

double GateLockout::SecondsOfDay() const {
    const auto now = _clock.LocalNow();
    const auto sinceMidnight = now - std::chrono::floor<std::chrono::days>(now);
    return std::chrono::duration<double>(sinceMidnight).count();
}

double GateLockout::Step(int fails) const {
    if (fails <= 0 || _steps.empty()) return 0;
    // The first failure takes index 0 and later ones stop at the last step: with 30, 120 and 600,
    // failure 5 gives min(4, 2), so 600.
    const size_t index = std::min(static_cast<size_t>(fails - 1), _steps.size() - 1);
    return std::max(0.0f, _steps[index]);
}

int GateLockout::FailsToday() const {
    return _prefs.GetInt(kDayKey, 0) == Today() ? std::max(0, _prefs.GetInt(kFailsKey, 0)) : 0;
}

double GateLockout::CurrentStep() const { return Step(FailsToday()); }

double GateLockout::SecondsLeft() const {
    const double step = CurrentStep();
    if (step <= 0) return 0;
    const double left = static_cast<double>(_prefs.GetInt(kUntilKey, 0)) / 1000.0 - SecondsOfDay();
    // With a 30 s step, an end at 36030 s and a clock set back to 32400 s, the difference of 3630
    // s is cut to 30.
    return std::clamp(left, 0.0, step);
}

double GateLockout::Failed() {
    // Counted before the day is written; otherwise an earlier day's failures would pass for
    // today's.
    const int fails = FailsToday() + 1;
    const double rest = Step(fails);
    _prefs.SetInt(kDayKey, Today());
    _prefs.SetInt(kFailsKey, fails);
    _prefs.SetInt(kUntilKey, static_cast<int>(std::lround((SecondsOfDay() + rest) * 1000.0)));
    return rest;
}

void GateLockout::Passed() {
    _prefs.SetInt(kDayKey, Today());
    _prefs.SetInt(kFailsKey, 0);
    _prefs.SetInt(kUntilKey, 0);
}
