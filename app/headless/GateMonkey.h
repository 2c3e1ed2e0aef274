// GateMonkey: a child tapping at random on the open parental gate, session after session, to
// measure how often random play gets through. Each session opens the run's gate (with its
// rest lifted, so every session is a first try), then presses the gate's buttons (its keys,
// its tick, its close button), one picked at random each time, through the engine's real
// pointer input, until the gate closes. Each press is held for a random time up to
// `longestHold` seconds, so the tick's hold is often reached, far more often than a child
// mashing the screen would; frames are as long as the presses and pauses, so a session costs
// a few frames.
//
// The chance over a whole day follows from the per-session chance and the gate's rests: the
// day holds one session, then a rest of the next step, then another session, and so on.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {
class Engine;
}

namespace kitchen {

struct GateMonkeyOptions {
    long sessions = 1000;
    uint64_t seed = 1;
    bool tapsClose = true;    // false: a child who never hits the close button
    double longestHold = 6;   // seconds; holds are drawn evenly from 0.05 to this
    double longestPause = 1;  // seconds between presses, drawn evenly from 0.1 to this
};

struct GateOdds {
    long sessions = 0;
    long passes = 0;
    long presses = 0;
    double seconds = 0;  // simulated time of all sessions

    double PerOpening() const { return sessions > 0 ? static_cast<double>(passes) / sessions : 0; }
    // Upper end of the 95% (Wilson) interval of the per-opening chance.
    double PerOpeningUpper() const;
    double MeanSessionSeconds() const { return sessions > 0 ? seconds / sessions : 0; }
};

// Plays the sessions on `engine`, whose game has started (the first scene's gate exists).
// Returns zeros when the run has no gate.
GateOdds PlayGateSessions(platform::Engine& engine, const GateMonkeyOptions& options);

// Sessions that fit in `daySeconds` of tapping between the gate's rests `lockoutSeconds`.
long SessionsPerDay(double sessionSeconds, const std::vector<float>& lockoutSeconds, double daySeconds = 86400);
// The chance that at least one of `sessions` openings passes.
double ChanceOverSessions(double perOpening, long sessions);

}  // namespace kitchen
