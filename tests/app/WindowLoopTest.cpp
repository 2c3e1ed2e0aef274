// The window's frame loop on simulated time: a window that shows a still scene presents once
// and then sleeps; a change is presented in the next turn; a delayed call due in 2 s wakes the
// sleeping loop with no input. The window is SDL's offscreen one, or under an X server (the
// ctest kitchen_window_idle) a real one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frontend/WindowLoop.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/Window.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Time passes only when the loop waits: the waits it asks for are recorded.
class SimulatedTime final : public kitchen::LoopTime {
public:
    double now = 100;
    std::vector<double> waits;  // WaitForEvent asks, in seconds (infinity: until input)
    double Now() override { return now; }
    void WaitForEvent(double seconds) override {
        waits.push_back(seconds);
        now += std::isfinite(seconds) ? seconds : 60;  // a minute of nothing, then a window event
    }
    void Delay(double seconds) override { now += std::max(0.0, seconds); }
};

class Pinger : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Method("Ping", &Pinger::Ping);
    }
    int pings = 0;
    double pingedAt = -1;
    void Ping() {
        ++pings;
        pingedAt = GetEngine().Time();
    }
};

class WindowLoopTest : public kitchen_test::EngineFixture {
protected:
    std::unique_ptr<sdl::SdlLibraries> video;
    std::unique_ptr<sdl::Window> window;
    SimulatedTime time;
    std::unique_ptr<kitchen::WindowLoop> loop;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        video = std::make_unique<sdl::SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (!video->Ok()) GTEST_SKIP() << "no SDL video: " << video->Error();
        std::string error;
        window = sdl::Window::Open("kitchen loop test", 1280, 720, error);
        if (!window) GTEST_SKIP() << "no window: " << error;
        LoadBuilt("Still", [](Scene& s) {
            kitchen_test::AddBox(s, "box", {0, 0, 0}, {2, 2});
            s.CreateObject("pinger").AddComponent<Pinger>();
        });
        kitchen::WindowLoop::Settings settings;
        settings.sound = false;
        settings.report = false;
        loop = std::make_unique<kitchen::WindowLoop>(engine, *window, settings, time, time.now);
    }
    void TearDown() override {
        loop.reset();
        window.reset();
    }
    void Turns(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(loop->Turn());
    }
};

TEST_F(WindowLoopTest, AStillScenePresentsOnceThenSleepsUntilInput) {
    Turns(50);
    EXPECT_EQ(window->Presents(), 1) << "only the first frame";
    EXPECT_EQ(loop->Drawn(), 1);
    ASSERT_FALSE(time.waits.empty());
    EXPECT_FALSE(std::isfinite(time.waits.back())) << "nothing timed: the loop waits for input";

    engine.Find("box")->GetComponent<Image>()->color = {1, 0, 0, 1};
    Turns(1);
    EXPECT_EQ(window->Presents(), 2) << "a change is presented in the next turn";
    Turns(20);
    EXPECT_EQ(window->Presents(), 2) << "and then nothing more";
}

TEST_F(WindowLoopTest, ADelayedCallDueInTwoSecondsWakesTheLoopWithoutInput) {
    Turns(1);  // the first frame, drawn; the loop has not slept yet
    auto* pinger = engine.Find("pinger")->GetComponent<Pinger>();
    double asked = engine.Time();
    pinger->InvokeLater("Ping", 2);
    time.waits.clear();
    long stepped = loop->Stepped();
    for (int i = 0; i < 10 && pinger->pings == 0; ++i) Turns(1);
    ASSERT_EQ(pinger->pings, 1) << "the call fired within ten turns";
    ASSERT_FALSE(time.waits.empty());
    EXPECT_NEAR(time.waits.front(), 2, 0.05) << "the loop slept until the call was due";
    EXPECT_NEAR(pinger->pingedAt - asked, 2, 0.06) << "at its time, the missed frames caught up";
    EXPECT_LT(loop->Stepped() - stepped, 60) << "caught up in long frames, not 120 of a 60th";
    EXPECT_EQ(window->Presents(), 1) << "nothing visible changed";
}

TEST_F(WindowLoopTest, MovingThingsArePresentedEveryFrameAtTheDisplayRate) {
    Turns(1);
    engine.Tweens().Move(*engine.Find("box"), {4, 0, 0}, 0.5f);
    long presented = window->Presents();
    Turns(20);
    EXPECT_EQ(window->Presents() - presented, 20);
    for (double w : time.waits) EXPECT_FALSE(std::isfinite(w)) << "no timed sleep while the box moves";
}

}  // namespace
