// The device clock through the frame loop: a fixed date-time that moves with simulated frames,
// calendar arithmetic through std::chrono, and the switch to the system clock.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace std::chrono;

namespace {

// Reads the local date once a frame, as a component that dates a reminder would.
class DateReader : public Component {
public:
    void OnUpdate() override {
        auto now = GetEngine().Clock().LocalNow();
        last = DeviceClock::Format(now);
        threeDaysAhead = DeviceClock::Format(now + days{3});
    }
    std::string last, threeDaysAhead;
};

class DeviceClockTest : public kitchen_test::EngineFixture {};

TEST_F(DeviceClockTest, StartsAtAFixedDateAndMovesWithSimulatedFrames) {
    EXPECT_FALSE(engine.Clock().IsSystemClock());
    EXPECT_EQ(DeviceClock::Format(engine.Clock().LocalNow()), "2026-01-05 09:00:00");
    engine.RunFor(90.0f);
    EXPECT_EQ(DeviceClock::Format(engine.Clock().LocalNow()), "2026-01-05 09:01:30");
    EXPECT_EQ(engine.Clock().Now() - DeviceClock::DefaultStart(), milliseconds{90000});
}

TEST_F(DeviceClockTest, ASetDateTimeAndOffsetIsWhatComponentsRead) {
    // 23:59:59 UTC on the last day of February in a leap year, three hours ahead locally.
    engine.Clock().SetFake(
        time_point_cast<milliseconds>(sys_days{year{2028} / February / 29} + hours{23} + minutes{59} + seconds{59}),
        hours{3});
    LoadBuilt("Clock", [](Scene& s) { s.CreateObject("Reader").AddComponent<DateReader>(); });
    auto* reader = engine.FindComponent<DateReader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(engine.Clock().UtcOffset(), minutes{180});
    Frames(1);
    EXPECT_EQ(reader->last, "2028-03-01 02:59:59") << "one frame of 1/60 s does not reach the next second";
    EXPECT_EQ(reader->threeDaysAhead, "2028-03-04 02:59:59");
    Seconds(1.0f);
    EXPECT_EQ(reader->last, "2028-03-01 03:00:00");
}

struct AheadCase {
    year_month_day from;
    int daysAhead;
    year_month_day expected;
};

class CalendarAhead : public ::testing::TestWithParam<AheadCase> {};

TEST_P(CalendarAhead, DaysAheadCrossMonthsYearsAndLeapDays) {
    Engine engine;
    engine.Clock().SetFake(time_point_cast<milliseconds>(sys_days{GetParam().from} + hours{12}));
    auto when = engine.Clock().LocalNow() + days{GetParam().daysAhead};
    EXPECT_EQ(year_month_day{floor<days>(when)}, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Dates, CalendarAhead,
                         ::testing::Values(AheadCase{year{2026} / January / 30, 3, year{2026} / February / 2},
                                           AheadCase{year{2026} / December / 30, 3, year{2027} / January / 2},
                                           AheadCase{year{2028} / February / 27, 3, year{2028} / March / 1},
                                           AheadCase{year{2027} / February / 27, 3, year{2027} / March / 2},
                                           AheadCase{year{2026} / March / 1, 0, year{2026} / March / 1}));

TEST(DeviceClockSystem, SettingAFakeAgainLeavesTheSystemClock) {
    // The system clock itself is the window's; tests never read it.
    Engine engine;
    engine.Clock().UseSystemClock();
    EXPECT_TRUE(engine.Clock().IsSystemClock());
    engine.Clock().SetFake(DeviceClock::DefaultStart() + hours{1});
    EXPECT_FALSE(engine.Clock().IsSystemClock());
    engine.RunFor(1.0f);
    EXPECT_EQ(engine.Clock().Now(), DeviceClock::DefaultStart() + hours{1} + seconds{1});
}

}  // namespace
