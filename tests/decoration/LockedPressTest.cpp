// A press on a locked topping through the real pointer path, with the touch answer on the
// board's canvas. With the board's lockShake on, the topping and its video button shake with
// the padlock sound, a drag from it moves nothing and no video starts; the video button keeps
// its own press, and once unlocked the topping drags onto the dish. Off, the press is answered
// as on any item that may not be dragged yet (the "not yet" wiggle), as before.
#include <string>

#include "DecorationKit.h"
#include "helpers/LockedItem.h"
#include "shell/TouchAnswer.h"
#include "shell/Wobble.h"

using namespace platform;
using decoration_test::Options;

namespace {

class LockedPressTest : public decoration_test::DecorationTest {
protected:
    void SetUp() override {
        DecorationTest::SetUp();
        // Long clips: a one-shot stays in the channel's list while it plays, so every answer
        // of a test is still counted at its end.
        engine.GetResources().AddClip("padlock", 1000);
        engine.GetResources().AddClip("not_yet", 1000);
    }

    // Item 8 locked (slot 2 of category 1), its reward button a badge on the right of
    // the slot as on the shipped boards; category 1 open.
    void BuildLocked(bool shake) {
        Build({.locks = {8}, .canvas = true, .configure = [shake](Decorations& b) { b.lockShake = shake; }});
        engine.CreateObject("Answer").AddComponent<TouchAnswer>();
        for (SceneObject* button : buttons) button->GetComponent<UiRect>()->pivot = {-0.1f, 0.5f};
        Frames(1);
        Open(1);
        ASSERT_TRUE(Covered(2));
    }
    // The middle of the topping of slot i, which its badge leaves free.
    Vec2 OnTopping(int i) { return ScreenOf(*slots[static_cast<size_t>(i)]); }
    void Press(Vec2 at) {
        engine.PointerDown(at);
        engine.Step();
        engine.PointerUp(at);
        engine.Step();
    }
    void DragFrom(Vec2 from, Vec2 to) {
        engine.PointerDown(from);
        engine.Step();
        for (int i = 1; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6;
            engine.PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            engine.Step();
        }
        engine.PointerUp(to);
        engine.Step();
    }
    int Shots(const std::string& clip) const {
        int n = 0;
        for (const auto& shot : audio->dropSrc->OneShots())
            n += shot.clip != nullptr && shot.clip->name == clip ? 1 : 0;
        return n;
    }
    static bool Wobbling(const SceneObject& o, Wobble::Kind kind) {
        const auto* w = o.GetComponent<Wobble>();
        return w != nullptr && w->Running() && w->Current() == kind;
    }
};

TEST_F(LockedPressTest, ALockedToppingShakesWithItsVideoButtonAndStartsNoVideo) {
    BuildLocked(true);
    SceneObject& topping = *slots[2];
    SceneObject& video = *buttons[2];
    const SceneObject* hit = engine.HitTest(OnTopping(2));
    ASSERT_TRUE(hit != nullptr && hit->Name() == "Background") << "the press must miss the video button";
    const Vec3 home = topping.Position();
    const int shows = RewardedShows();

    Press(OnTopping(2));
    EXPECT_TRUE(Wobbling(topping, Wobble::Kind::Shake));
    EXPECT_TRUE(Wobbling(video, Wobble::Kind::Shake));
    EXPECT_EQ(Shots("padlock"), 1);
    EXPECT_EQ(Shots("not_yet"), 0);
    Run(1);
    EXPECT_FALSE(Wobbling(topping, Wobble::Kind::Shake));
    EXPECT_NEAR(topping.Position().x, home.x, 1e-4f) << "the shake ends where it began";
    EXPECT_NEAR(video.Position().x, home.x, 1e-4f);

    // Trying to drag it: the same answer, and the topping stays where it is.
    DragFrom(OnTopping(2), ScreenOf(*dish));
    EXPECT_EQ(Shots("padlock"), 2);
    EXPECT_NEAR(topping.Position().x, home.x, 1e-4f);
    EXPECT_NEAR(topping.Position().y, home.y, 1e-4f);
    EXPECT_FALSE(places[1]->ActiveSelf());
    EXPECT_EQ(RewardedShows(), shows) << "a press on the topping never starts a video";
    EXPECT_FALSE(popups[0]->ActiveSelf());

    // An unlocked topping of the same panel takes the press itself: no answer.
    Press(ScreenOf(*slots[0]));
    EXPECT_EQ(Shots("padlock"), 2);

    // The video button answers its own press; unlocked, the topping drags and no longer shakes.
    Run(1);
    Reward(2);
    EXPECT_EQ(RewardedShows(), shows + 1);
    EXPECT_EQ(Unlocked("REWARDL8"), 1);
    EXPECT_EQ(LockedItem::On(topping), nullptr);
    DropOnDish(2);
    EXPECT_TRUE(places[1]->ActiveSelf());
    EXPECT_EQ(Shots("padlock"), 2);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(LockedPressTest, TheMarkFollowsTheOpenCategory) {
    BuildLocked(true);
    EXPECT_NE(LockedItem::On(*slots[2]), nullptr);
    Open(0);  // items 0-5: none locked
    for (SceneObject* slot : slots) EXPECT_EQ(LockedItem::On(*slot), nullptr) << slot->Name();
    Open(1);
    EXPECT_NE(LockedItem::On(*slots[2]), nullptr);
    EXPECT_EQ(LockedItem::On(*slots[1]), nullptr);
}

TEST_F(LockedPressTest, SwitchedOffALockedToppingIsAnsweredAsBefore) {
    BuildLocked(false);
    SceneObject& topping = *slots[2];
    const Vec3 home = topping.Position();
    const int shows = RewardedShows();
    Press(OnTopping(2));
    EXPECT_TRUE(Wobbling(topping, Wobble::Kind::Wiggle));
    EXPECT_FALSE(Wobbling(*buttons[2], Wobble::Kind::Shake));
    EXPECT_EQ(Shots("not_yet"), 1);
    EXPECT_EQ(Shots("padlock"), 0);
    EXPECT_EQ(topping.GetComponent<LockedItem>(), nullptr);
    DragFrom(OnTopping(2), ScreenOf(*dish));
    EXPECT_NEAR(topping.Position().x, home.x, 1e-4f);
    EXPECT_FALSE(places[1]->ActiveSelf());
    EXPECT_EQ(RewardedShows(), shows);
}

}  // namespace
