// The hint hand: a linear sweep, then a rest (it holds still at the end, fades out, stays
// hidden) and the sweep again from the start, over and over; while it holds and while it is
// hidden the engine asks for no frame. HideHand stops and hides it.
#include <cmath>

#include "HelpersFixture.h"
#include "helpers/HintPath.h"
#include "helpers/HintRest.h"

using namespace platform;
using helpers_test::ExpectVec;

namespace {

class HintHandTest : public helpers_test::HelpersTest {
protected:
    static constexpr float kQuarter = 0.25f;
    SceneObject *hand = nullptr, *start = nullptr, *end = nullptr;
    Image* image = nullptr;

    void SetUp() override {
        Build([](Scene& s) {
            // The hand sits on a moved and scaled canvas: positions are world positions.
            auto& canvas = s.CreateObject("Canvas");
            canvas.SetPosition({1, 1, 0});
            canvas.SetLocalScale({2, 2, 1});
            auto& h = s.CreateObject("Hand", &canvas);
            h.SetActive(false);
            s.CreateObject("Start").SetPosition({-2, 1, 0});
            s.CreateObject("End").SetPosition({2, 3, 0});
        });
        hand = &Obj("Hand");
        start = &Obj("Start");
        end = &Obj("End");
        image = hand->AddComponent<Image>();
        engine.VisibleChange();
    }
    // A rest of 0.5 s held, 0.5 s fading, 1 s hidden: with a 1 s sweep, 3 s a showing.
    void TuneRest() {
        auto* rest = hand->AddComponent<HintRest>();
        rest->holdSeconds = 0.5f;
        rest->fadeSeconds = 0.5f;
        rest->restSeconds = 1;
    }
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kQuarter);
    }
};

TEST_F(HintHandTest, SweepsToTheEndCapturedOnceThenRestsAndStartsAgainFromTheStart) {
    TuneRest();
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    EXPECT_TRUE(hand->ActiveSelf());
    ExpectVec(hand->Position(), {-2, 1, 0});
    end->SetPosition({20, 20, 0});  // the path keeps the end it had when the sweep began

    // Each quarter second of a showing: where the hand is, its opacity, whether the frame
    // shows a change, and how long a front end may then sleep.
    struct Quarter {
        Vec3 at;
        float alpha;
        bool drawn;
        double sleep;
    };
    const Vec3 kEnd{2, 3, 0};
    const Quarter showing[12] = {
        {{-2, 1, 0}, 1, true, 0},  // 0: from the start again
        {{-1, 1.5f, 0}, 1, true, 0}, {{0, 2, 0}, 1, true, 0},
        {{1, 2.5f, 0}, 1, true, 0},  {kEnd, 1, true, 0},  // 1 s: arrived; the hold begins
        {kEnd, 1, false, 0.25},                           // held: nothing changes until the fade
        {kEnd, 1, false, 0},                              // the fade begins
        {kEnd, 0.5f, true, 0},                            // fading
        {kEnd, 0, true, 0},                               // 2 s: hidden
        {kEnd, 0, false, 0.75},                           // hidden: nothing changes until it shows again at 3 s
        {kEnd, 0, false, 0.5},       {kEnd, 0, false, 0.25},
    };
    for (int q = 1; q <= 24; ++q) {
        Quarters(1);
        SCOPED_TRACE("quarter " + std::to_string(q));
        const Quarter& want = showing[q % 12];
        EXPECT_TRUE(hand->ActiveSelf()) << "resting is not hiding: the hint watcher leaves it be";
        ExpectVec(hand->Position(), want.at);
        EXPECT_FLOAT_EQ(image->DisplayAlpha(), want.alpha);
        EXPECT_EQ(engine.VisibleChange(), want.drawn);
        EXPECT_NEAR(engine.SecondsToNextFrame(), want.sleep, 1e-6);
    }
}

// Every kind of sweep rests by the same rule: the default rest or the hand's own.
struct RestCase {
    const char* name;
    bool rub;
    bool tuned;  // with the HintRest above, else the defaults
};

class HintRestKinds : public HintHandTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(HintRestKinds, FramesAFrontEndWouldSleepThroughChangeNothingAndTheHandComesBack) {
    const RestCase& c = GetParam();
    if (c.tuned) TuneRest();
    const HintRest::Timing rest = HintRest::Of(*hand);
    if (c.rub)
        ExtensionMethods::rubHandAnim(hand, start, end, 1);
    else
        ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    // Stepped as a window that sleeps: frames inside a sleep are stepped all the same, and
    // none of them may show a change.
    double sleepUntil = 0, stillSince = 0, longestStill = 0;
    int showings = 0, drawn = 0;
    bool shown = true;
    const int frames = 12 * 64;
    for (int i = 0; i < frames; ++i) {
        engine.Step(kDt);
        const bool changed = engine.VisibleChange();
        if (engine.Time() < sleepUntil - 1e-9) {
            EXPECT_FALSE(changed) << "a change at " << engine.Time() << " s inside a sleep";
        }
        sleepUntil = engine.Time() + engine.SecondsToNextFrame();
        if (changed) {
            ++drawn;
            longestStill = std::max(longestStill, engine.Time() - stillSince);
            stillSince = engine.Time();
        }
        const bool nowShown = image->DisplayAlpha() > 0;
        if (nowShown && !shown) {
            ++showings;
            ExpectVec(hand->Position(), start->Position(), 0.1f);  // within a frame of its start
        }
        shown = nowShown;
    }
    const float sweep = c.rub ? 3.5f : 1;  // the rub: onto the target in 1 s, five strokes of 0.5 s
    const float cycle = rest.Cycle(sweep);
    EXPECT_GE(showings, static_cast<int>(12 / cycle) - 1) << "it comes back, over and over";
    EXPECT_NEAR(longestStill, rest.restSeconds, 2 * kDt) << "the longest still stretch is the hidden rest";
    // Drawn in each showing begun: the frames of the sweep and the fade, and the first of each
    // still stretch.
    const float perShowing = (sweep + rest.fadeSeconds) / kDt + 3;
    EXPECT_LE(drawn, std::ceil(12 / cycle) * perShowing) << "frames drawn while it rests";
}

INSTANTIATE_TEST_SUITE_P(Kinds, HintRestKinds,
                         ::testing::Values(RestCase{"Sweep", false, false}, RestCase{"TunedSweep", false, true},
                                           RestCase{"Rub", true, false}, RestCase{"TunedRub", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintHandTest, AHandHiddenWhileItRestsShowsFullyWithTheNextHint) {
    TuneRest();
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    Quarters(7);  // fading: half its opacity
    ASSERT_FLOAT_EQ(image->DisplayAlpha(), 0.5f);
    ExtensionMethods::HideHand(hand);  // a drag begins
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FLOAT_EQ(image->DisplayAlpha(), 1) << "the rest's fade is undone with the hint";
    Quarters(8);
    EXPECT_EQ(engine.SecondsToNextFrame(), std::numeric_limits<double>::infinity()) << "a hidden hand wants nothing";

    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    Quarters(8);  // hidden again at 2 s
    ASSERT_FLOAT_EQ(image->DisplayAlpha(), 0);
    start->SetPosition({0, -1, 0});
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);  // the next move, mid-rest
    EXPECT_FLOAT_EQ(image->DisplayAlpha(), 1);
    ExpectVec(hand->Position(), {0, -1, 0});
}

TEST_F(HintHandTest, HideHandStopsAndHidesAndTheNextSweepStartsAtItsNewStart) {
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    Quarters(2);
    ExtensionMethods::HideHand(hand);
    EXPECT_FALSE(hand->ActiveSelf());
    Vec3 stoppedAt = hand->Position();
    Quarters(6);
    EXPECT_EQ(hand->Position(), stoppedAt);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);

    start->SetPosition({0, -1, 0});
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    EXPECT_TRUE(hand->ActiveSelf());
    ExpectVec(hand->Position(), {0, -1, 0});
    Quarters(2);
    ExpectVec(hand->Position(), {1, 1, 0});  // halfway to the end at (2, 3)
}

TEST_F(HintHandTest, HideHandStopsEveryTweenOfTheObjectButNotAnImageCrossFade) {
    ExtensionMethods::FadeTo(hand, 0, 1, 1);
    ExtensionMethods::scaleToLoop(hand, 2, 2, 2, 1);
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    ExtensionMethods::HideHand(hand);
    Vec3 scale = hand->LocalScale();
    Quarters(2);
    EXPECT_EQ(hand->LocalScale(), scale);
    EXPECT_FLOAT_EQ(image->DisplayAlpha(), 0.5f);
}

}  // namespace
