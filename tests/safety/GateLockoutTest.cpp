// The gate's rests kept in the store: each failure of a day rests for the next step (the last
// repeats), a pass or the next local day starts again, the rest outlives a restart (a new
// lockout over the same store), and a clock set back never lengthens a rest.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/store/PrefStore.h"
#include "platform/time/DeviceClock.h"
#include "safety/GateLockout.h"

using namespace platform;

namespace {

class GateLockoutTest : public ::testing::Test {
protected:
    MemoryPrefStore prefs;
    DeviceClock clock;
    std::vector<float> steps{30, 120, 600};

    double Left() { return GateLockout(prefs, clock, steps).SecondsLeft(); }
    double Fail() { return GateLockout(prefs, clock, steps).Failed(); }
};

TEST_F(GateLockoutTest, EachFailureRestsForTheNextStepUntilAPass) {
    EXPECT_EQ(Left(), 0);
    const double kRests[] = {30, 120, 600, 600};
    for (double rest : kRests) {
        EXPECT_EQ(Fail(), rest);
        EXPECT_NEAR(Left(), rest, 0.001);
        clock.Advance(rest - 1);
        EXPECT_NEAR(Left(), 1, 0.001);
        clock.Advance(1);
        EXPECT_EQ(Left(), 0);
    }
    EXPECT_EQ(GateLockout(prefs, clock, steps).FailsToday(), 4);
    GateLockout(prefs, clock, steps).Passed();
    EXPECT_EQ(Left(), 0);
    EXPECT_EQ(Fail(), 30);
}

TEST_F(GateLockoutTest, TheNextDayStartsAgainAndARestartKeepsTheRest) {
    clock.SetFake(DeviceClock::DefaultStart() + std::chrono::hours{13}, std::chrono::minutes{60});  // 23:00 local
    Fail();
    Fail();
    // A restart: a new clock at the same time, the same store.
    DeviceClock later;
    later.SetFake(DeviceClock::DefaultStart() + std::chrono::hours{13} + std::chrono::seconds{20},
                  std::chrono::minutes{60});
    EXPECT_NEAR(GateLockout(prefs, later, steps).SecondsLeft(), 100, 0.001);
    EXPECT_EQ(GateLockout(prefs, later, steps).Failed(), 600);  // the third failure of the day
    later.Advance(3600);                                        // past local midnight
    EXPECT_EQ(GateLockout(prefs, later, steps).SecondsLeft(), 0);
    EXPECT_EQ(GateLockout(prefs, later, steps).FailsToday(), 0);
    EXPECT_EQ(GateLockout(prefs, later, steps).Failed(), 30);
}

TEST_F(GateLockoutTest, AClockSetBackNeverLengthensARest) {
    clock.SetFake(DeviceClock::DefaultStart() + std::chrono::hours{3});
    Fail();
    clock.SetFake(DeviceClock::DefaultStart());  // three hours back, the same day
    EXPECT_NEAR(Left(), 30, 0.001);
}

}  // namespace
