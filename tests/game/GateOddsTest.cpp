// Random tapping against the shipped parental gate, through the real pointer in simulated
// time: a seeded sample stays under one pass in a thousand openings, while a gate made weak
// (one question, a tick that needs no hold) lets the same tapping through often, so the
// sample does reach the gate's buttons. And the count of openings in a day between the rests.
#include <gtest/gtest.h>

#include "game/GameKit.h"
#include "headless/GameStart.h"
#include "headless/GateMonkey.h"
#include "safety/ParentalGate.h"

namespace {

class GateOddsTest : public kitchen_test::GameFixture {
protected:
    ParentalGate* gate = nullptr;

    void SetUp() override {
        engine.Reseed(7);
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
        gate = ParentalGate::Instance.Get().Get();
        ASSERT_NE(gate, nullptr);
    }

    kitchen::GateOdds Play(long sessions, bool tapsClose) {
        kitchen::GateMonkeyOptions options;
        options.sessions = sessions;
        options.seed = 11;
        options.tapsClose = tapsClose;
        return kitchen::PlayGateSessions(engine, options);
    }
};

TEST_F(GateOddsTest, RandomTappingPassesUnderOneOpeningInAThousand) {
    const kitchen::GateOdds odds = Play(4000, true);
    ASSERT_EQ(odds.sessions, 4000);
    EXPECT_GT(odds.presses, odds.sessions * 5);  // sessions of many presses, not closed at once
    EXPECT_LT(odds.passes * 1000, odds.sessions) << odds.passes << " passes";
}

TEST_F(GateOddsTest, AWeakGateLetsTheSameTappingThrough) {
    gate->questionsToPass = 1;
    gate->holdSeconds = 0.01f;
    const kitchen::GateOdds odds = Play(4000, true);
    EXPECT_GT(odds.passes * 1000, odds.sessions * 2) << odds.passes << " passes";  // twice the limit at least
}

TEST(GateDayTest, OpeningsInADayFollowTheRests) {
    struct Case {
        double sessionSeconds;
        std::vector<float> rests;
        double day;
        long sessions;
    };
    const Case kCases[] = {
        {40, {30, 120, 600}, 86400, 2 + 135},  // 70 s, 160 s, then 640 s a session
        {40, {}, 400, 10},                     // no rests: back to back
        {0, {600}, 6010, 10},                  // a session lasts at least a second
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(kitchen::SessionsPerDay(c.sessionSeconds, c.rests, c.day), c.sessions) << c.sessionSeconds;
    }
    EXPECT_NEAR(kitchen::ChanceOverSessions(0.01, 100), 1 - std::pow(0.99, 100), 1e-12);
    EXPECT_EQ(kitchen::ChanceOverSessions(0, 137), 0);
}

}  // namespace
