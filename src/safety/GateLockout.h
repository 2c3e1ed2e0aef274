// GateLockout: how long the parental gate rests after it was closed or failed. Each failure of
// a day locks it for the next of `steps` (the last one repeats); a pass or a new day (the
// device's local date) starts again from the first. Kept in the preference store, so closing
// the game does not lift it:
//   "ParentalGateDay"    the local date of the failures, as yyyymmdd
//   "ParentalGateFails"  failures on that day
//   "ParentalGateUntil"  end of the rest, in milliseconds after that day's local midnight
// A clock set back never makes a rest longer than its step.
#pragma once

#include <vector>

namespace platform {
class DeviceClock;
class PrefStore;
}  // namespace platform

class GateLockout {
public:
    GateLockout(platform::PrefStore& prefs, const platform::DeviceClock& clock, const std::vector<float>& steps)
        : _prefs(prefs), _clock(clock), _steps(steps) {}

    // Seconds of rest left now; 0 when the gate may open.
    double SecondsLeft() const;
    // The rest that SecondsLeft started from (the step of today's latest failure); 0 when none.
    double CurrentStep() const;
    // Failures so far today.
    int FailsToday() const;

    // A closed or failed gate: the next step's rest starts now; returns its length in seconds.
    double Failed();
    // A pass: no rest, the steps start again.
    void Passed();

private:
    int Today() const;
    double SecondsOfDay() const;
    double Step(int fails) const;

    platform::PrefStore& _prefs;
    const platform::DeviceClock& _clock;
    const std::vector<float>& _steps;
};
