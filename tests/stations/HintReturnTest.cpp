// The hint hand comes back: 1 s after a drop that missed, 4 s after the last touch, never
// while the item is being dragged or once it is gone; without the watcher it stays hidden.
// Played on a real mixing station through the pointer.
#include "MixingKit.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/HintReturn.h"

using namespace mixing_test;
using platform::Vec2;

namespace {

class HintReturnTest : public MixingTest {
protected:
    // Two items; item 0 takes a second to pour. With `watcher`, a HintReturn in the scene.
    void StartWith(bool watcher, std::vector<Item> list = {{.time = 1}, {}}) {
        Start({.items = std::move(list), .configure = [watcher](NewMixingManager& m) {
                   if (!watcher) return;
                   auto* w = m.Object().AddComponent<HintReturn>();
                   w->keepAcrossLoads = false;
               }});
    }
    // Presses item 0, drags it 5 units right of the bowl and lets go there.
    void Miss() { DropNearBowl(0, {5, 0}); }
    // The hand is on its sweep from item i to the bowl, within its first `seconds`.
    void ExpectHintFrom(int i, float seconds = 0.25f) {
        ASSERT_TRUE(hand->ActiveSelf());
        const platform::Vec3 from = HomeOf(i), path = kBowl - from, at = hand->Position() - from;
        const float along = (at.x * path.x + at.y * path.y) / (path.x * path.x + path.y * path.y);
        EXPECT_GE(along, 0);
        EXPECT_LE(along, seconds);  // one pass takes 1 s
        EXPECT_NEAR(at.x * path.y - at.y * path.x, 0, 1e-3f) << "off the line from item " << i;
    }
};

class HintReturnOnOffTest : public HintReturnTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HintReturnOnOffTest, AMissedDropBringsTheHandBackAfterOneSecondOnlyWithTheWatcher) {
    const bool watcher = GetParam();
    StartWith(watcher);
    Miss();
    ASSERT_FALSE(hand->ActiveSelf());
    Run(0.9f);
    EXPECT_FALSE(hand->ActiveSelf());
    Run(0.2f);
    if (watcher) {
        ExpectHintFrom(0, 0.2f);
        Run(0.5f);  // the same endless sweep as the station's own hint
        ExpectHintFrom(0, 0.75f);
    } else {
        Run(20);  // as without any watcher: hidden until the next item is offered
        EXPECT_FALSE(hand->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Watcher, HintReturnOnOffTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(HintReturnTest, AHiddenHandComesBackFourSecondsAfterTheLastTouch) {
    StartWith(true);
    ExtensionMethods::HideHand(hand);  // a station hid it, the item is still offered
    // Touches elsewhere on the screen every 3 s keep it away.
    for (int i = 0; i < 3; ++i) {
        Run(3);
        engine.PointerDown({100.0f + static_cast<float>(i), 100});
        engine.PointerUp({100.0f + static_cast<float>(i), 100});
        Run(kDt);
        EXPECT_FALSE(hand->ActiveSelf()) << "touch " << i;
    }
    Run(3.9f);
    EXPECT_FALSE(hand->ActiveSelf());
    Run(0.2f);
    ExpectHintFrom(0);
}

TEST_F(HintReturnTest, NeverWhileTheItemIsHeldAwayFromHome) {
    StartWith(true);
    Vec2 from = ScreenOf(*items[0]);
    engine.PointerDown(from);
    Run(kDt);
    for (int i = 1; i <= 6; ++i) {
        engine.PointerMove({from.x + 20.0f * static_cast<float>(i), from.y - 10.0f * static_cast<float>(i)});
        Run(kDt);
    }
    ASSERT_FALSE(hand->ActiveSelf());
    Run(10);  // held still: no touch, yet a drag is under way
    EXPECT_FALSE(hand->ActiveSelf());
    engine.PointerUp({from.x + 120, from.y - 60});
    Run(1.1f);  // let go away from the bowl: a miss
    ExpectHintFrom(0);
}

TEST_F(HintReturnTest, NeverOnceTheItemIsGone) {
    StartWith(true, {{.time = 0}});  // one item: after its drop the station is finished
    DropOnBowl(0);
    ASSERT_EQ(completions->count, 1);
    Run(10);
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(items[0]->ActiveSelf() && Draggable(*items[0]));
}

TEST_F(HintReturnTest, NotWhileTheNextItemIsPouringAndThenFromTheNextItem) {
    StartWith(true, {{.time = 6}, {}});
    DropOnBowl(0);  // accepted: item 0 pours for 6 s and is inert
    Run(5.5f);
    EXPECT_FALSE(hand->ActiveSelf());
    Run(1);
    ExpectHintFrom(1, 0.6f);  // the station's own next hint
}

}  // namespace
