// The hint hand: an endless linear sweep that restarts from the start every cycle, stopped
// and hidden by HideHand.
#include "HelpersFixture.h"

using namespace platform;
using helpers_test::ExpectVec;

namespace {

class HintHandTest : public helpers_test::HelpersTest {
protected:
    static constexpr float kQuarter = 0.25f;
    SceneObject *hand = nullptr, *start = nullptr, *end = nullptr;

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
    }
    void Quarters(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kQuarter);
    }
};

TEST_F(HintHandTest, SweepsToTheEndCapturedOnceAndRestartsFromTheStartEachCycle) {
    ExtensionMethods::arrowhandAnim(hand, start, end, 1);
    EXPECT_TRUE(hand->ActiveSelf());
    ExpectVec(hand->Position(), {-2, 1, 0});
    end->SetPosition({20, 20, 0});  // the path keeps the end it had when the sweep began

    // Sampled every quarter second over three cycles: start, 1/4, 1/2, 3/4, start again.
    const Vec3 along[] = {{-2, 1, 0}, {-1, 1.5f, 0}, {0, 2, 0}, {1, 2.5f, 0}};
    for (int q = 1; q <= 12; ++q) {
        Quarters(1);
        SCOPED_TRACE("quarter " + std::to_string(q));
        ExpectVec(hand->Position(), along[q % 4]);
    }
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
    auto* image = hand->AddComponent<Image>();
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
