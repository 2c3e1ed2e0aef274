/*
 * Estimates by simulation how likely random tapping is to pass the parental gate. PlayGateSessions
 * opens the gate repeatedly, presses randomly picked buttons and counts passes in a callback, and
 * GateOdds turns the counts into a chance per opening. SessionsPerDay and ChanceOverSessions
 * stretch that chance over a day of openings and rests.
 */
#include "headless/GateMonkey.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "safety/GateLockout.h"
#include "safety/ParentalGate.h"

namespace kitchen {

using platform::SceneObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The gate's buttons the pointer can reach: everything under its panel with a button or press
// bindings.
std::vector<SceneObject*> GateButtons(ParentalGate& gate, bool withClose) {
    std::vector<SceneObject*> found;
    if (SceneObject* panel = gate.panel.Get())
        panel->Walk([&](SceneObject& o) {
            if (!o.GetComponent<platform::Button>() && !o.GetComponent<platform::PointerEvents>()) return;
            if (!withClose && o.Name() == "Close") return;
            found.push_back(&o);
        });
    return found;
}

}  // namespace

// With no sessions the bound is 1, as nothing is known yet. With 0 passes in 1000, centre and
// spread are both about 0.00192 and the bound is about 0.0038, where the plain share would say 0.
double GateOdds::PerOpeningUpper() const {
    if (sessions <= 0) return 1;
    const double n = static_cast<double>(sessions), p = PerOpening(), z = 1.96;
    const double centre = p + z * z / (2 * n);
    const double spread = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return (centre + spread) / (1 + z * z / n);
}

GateOdds PlayGateSessions(platform::Engine& engine, const GateMonkeyOptions& options) {
    GateOdds odds;
    ParentalGate* gate = ParentalGate::Instance.Get().Get();
    if (gate == nullptr) return odds;
    std::mt19937_64 rng(options.seed);
    // The distribution requires its upper end not to be below its lower one, hence the max.
    std::uniform_real_distribution<double> hold(0.05, std::max(0.05, options.longestHold));
    std::uniform_real_distribution<double> pause(0.1, std::max(0.1, options.longestPause));
    long passed = 0;
    for (long session = 0; session < options.sessions; ++session) {
        GateLockout(engine.Prefs(), engine.Clock(), gate->lockoutSeconds).Passed();
        const double start = engine.Time();
        ParentalGate::Ask([&passed] { ++passed; }, "a random session");
        const std::vector<SceneObject*> buttons = GateButtons(*gate, options.tapsClose);
        if (buttons.empty()) break;
        std::uniform_int_distribution<size_t> pick(0, buttons.size() - 1);
        while (gate->IsOpen()) {
            auto at = engine.ScreenPointOf(*buttons[pick(rng)]);
            if (!at) break;
            engine.PointerDown(*at);
            engine.Step(kFrame);
            // The hold is one long step, so a press costs four steps whatever times are drawn.
            engine.Step(static_cast<float>(hold(rng)));
            engine.PointerUp(*at);
            engine.Step(kFrame);
            engine.Step(static_cast<float>(pause(rng)));
            ++odds.presses;
        }
        // A session cut short because a button had no screen point is closed here, so the next Ask
        // meets a closed gate. It still counts as a session.
        if (gate->IsOpen()) gate->Close();
        odds.seconds += engine.Time() - start;
        ++odds.sessions;
        engine.Log().Clear();
    }
    odds.passes = passed;
    return odds;
}

// With 10 s sessions, rests {30, 60} and a 100 s day, t goes 0, 40, 110, which gives 2 sessions.
// The last rest repeats once the list runs out, and the 1 s minimum keeps the loop finite for
// zero-length sessions without rests.
long SessionsPerDay(double sessionSeconds, const std::vector<float>& lockoutSeconds, double daySeconds) {
    long sessions = 0;
    for (double t = 0; t < daySeconds; ++sessions) {
        t += std::max(1.0, sessionSeconds);
        if (!lockoutSeconds.empty())
            t += lockoutSeconds[std::min(static_cast<size_t>(sessions), lockoutSeconds.size() - 1)];
    }
    return sessions;
}

// One minus the chance that each opening fails, taking openings as independent: 0.01 over 100
// sessions gives 1 - 0.99^100, about 0.63.
double ChanceOverSessions(double perOpening, long sessions) {
    return 1 - std::pow(1 - std::clamp(perOpening, 0.0, 1.0), static_cast<double>(sessions));
}

}  // namespace kitchen
