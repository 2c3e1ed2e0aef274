// gate_odds: how often a child tapping at random gets through the parental gate. Plays
// random sessions on the shipped gate (headless, simulated time) and prints the chance per
// opening and, from the gate's rests, the chance over a whole day of tapping; both for a child
// who taps everything and for one who never hits the close button.
//
//   gate_odds [SESSIONS] [SEED]      (100,000 sessions and seed 1 unless given)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless/GameStart.h"
#include "headless/GateMonkey.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"

namespace {

constexpr double kPerOpeningGoal = 0.001;
constexpr double kPerDayGoal = 0.01;

bool Report(const char* who, const kitchen::GateOdds& odds, const ParentalGate& gate) {
    const long perDay = kitchen::SessionsPerDay(odds.MeanSessionSeconds(), gate.lockoutSeconds);
    const double day = kitchen::ChanceOverSessions(odds.PerOpening(), perDay);
    const double dayUpper = kitchen::ChanceOverSessions(odds.PerOpeningUpper(), perDay);
    std::printf("%s\n", who);
    std::printf("  sessions %ld, passed %ld, %.1f presses and %.1f s a session\n", odds.sessions, odds.passes,
                static_cast<double>(odds.presses) / static_cast<double>(odds.sessions), odds.MeanSessionSeconds());
    std::printf("  per opening: %.5f%% (95%% upper %.5f%%), goal under %.1f%%\n", 100 * odds.PerOpening(),
                100 * odds.PerOpeningUpper(), 100 * kPerOpeningGoal);
    std::printf(
        "  a whole day of tapping: %ld openings between the rests, %.4f%% (95%% upper %.4f%%), goal under %.0f%%\n",
        perDay, 100 * day, 100 * dayUpper, 100 * kPerDayGoal);
    return odds.PerOpening() < kPerOpeningGoal && day < kPerDayGoal;
}

kitchen::GateOdds Play(long sessions, uint64_t seed, bool tapsClose) {
    platform::Engine engine;
    engine.Reseed(seed);
    kitchen::StartGame(engine, kitchen::FindContentDir(""));
    engine.Step();
    kitchen::GateMonkeyOptions options;
    options.sessions = sessions;
    options.seed = seed;
    options.tapsClose = tapsClose;
    return kitchen::PlayGateSessions(engine, options);
}

}  // namespace

int main(int argc, char** argv) {
    const long sessions = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (sessions <= 0) {
        std::fprintf(stderr, "gate_odds: SESSIONS must be a positive number\n");
        return 2;
    }
    // The shipped gate's settings, for the rests.
    platform::Engine engine;
    kitchen::StartGame(engine, kitchen::FindContentDir(""));
    engine.Step();
    const ParentalGate* gate = ParentalGate::Instance.Get().Get();
    if (gate == nullptr) {
        std::fprintf(stderr, "gate_odds: the first scene has no parental gate\n");
        return 2;
    }
    std::printf("Random tapping on the parental gate (%d right answers to pass, %d wrong close it, tick held %.0f s)\n",
                gate->questionsToPass, gate->wrongAnswersToClose, gate->holdSeconds);
    bool met = Report("A child tapping every button, the close button too:", Play(sessions, seed, true), *gate);
    met = Report("A child who never hits the close button:", Play(sessions, seed, false), *gate) && met;
    return met ? 0 : 1;
}
