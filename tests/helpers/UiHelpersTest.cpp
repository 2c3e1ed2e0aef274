// Rectangle, image and animator shortcuts.
#include "HelpersFixture.h"
#include "platform/components/Animator.h"

using namespace platform;

namespace {

// Checks the shortcuts that reach through an object to its rectangle, image or animator, on two
// boxes, Badge and Other, and a sprite of 2 by 1.5. Each test calls a helper and then reads the
// component fields directly, so an error in a getter cannot hide one in a setter. Several helpers
// also switch the object on or off, and the tests set the opposite state beforehand where that
// change has to show.
class UiHelpersTest : public helpers_test::HelpersTest {
protected:
    SceneObject *badge = nullptr, *other = nullptr;
    const Sprite* bowl = nullptr;

    void SetUp() override {
        bowl = &engine.GetResources().AddSprite("Bowl", {2, 1.5f});
        Build([](Scene& s) {
            auto& b = kitchen_test::AddBox(s, "Badge", {5, 6, 7});
            b.GetComponent<UiRect>()->pivot = {0, 1};
            kitchen_test::AddBox(s, "Other", {0, 0, 0});
        });
        badge = &Obj("Badge");
        other = &Obj("Other");
    }
};

TEST_F(UiHelpersTest, HideAndSetPosMovesTheAnchoredPositionKeepsDepthAndDeactivates) {
    ExtensionMethods::HAdHideAndSetDefaultPos(badge);
    EXPECT_EQ(badge->GetComponent<UiRect>()->AnchoredPosition(), (Vec2{-370, -180}));
    // The depth set by AddBox survives, as only the anchored x and y are written.
    EXPECT_EQ(badge->LocalPosition().z, 7);
    EXPECT_FALSE(badge->ActiveSelf());
    // Switched on again so that the second helper has something to deactivate.
    badge->SetActive(true);
    ExtensionMethods::HAdHideAndSetPos(badge, {12, -3});
    EXPECT_EQ(badge->GetComponent<UiRect>()->AnchoredPosition(), (Vec2{12, -3}));
    EXPECT_FALSE(badge->ActiveSelf());
}

TEST_F(UiHelpersTest, SetSpriteSizesTheRectangleByRatioAndSetsTheActiveFlag) {
    EXPECT_EQ(ExtensionMethods::SetSprite(badge, bowl, 0.5f, false), badge);
    EXPECT_EQ(ExtensionMethods::GetSprite(badge), bowl);
    // Sprite size times ratio: (2, 1.5) * 0.5 = (1, 0.75). With ratio 2 below it is (4, 3).
    EXPECT_EQ(badge->GetComponent<UiRect>()->size, (Vec2{1, 0.75f}));
    EXPECT_FALSE(badge->ActiveSelf());

    ObjectArray both{badge, other};
    // The array form returns the same array, not a copy, and treats each element alike.
    EXPECT_EQ(&ExtensionMethods::SetSprite(both, bowl, 2, true), &both);
    for (auto& o : both) {
        EXPECT_EQ(o->GetComponent<Image>()->sprite, bowl);
        EXPECT_EQ(o->GetComponent<UiRect>()->size, (Vec2{4, 3}));
        EXPECT_TRUE(o->ActiveSelf());
    }
}

TEST_F(UiHelpersTest, ColourFillAndPivotShortcuts) {
    ExtensionMethods::SetColor(badge, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(badge->GetComponent<Image>()->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    ExtensionMethods::FillValue(badge, 0.25f);
    EXPECT_EQ(badge->GetComponent<Image>()->fillAmount, 0.25f);
    ExtensionMethods::SetPivot(other, badge);
    // Copied from the first argument's counterpart: Other takes the (0, 1) that SetUp gave Badge.
    EXPECT_EQ(other->GetComponent<UiRect>()->pivot, (Vec2{0, 1}));
}

TEST_F(UiHelpersTest, PlayShowsEnablesAndRestartsTheStateFromItsBeginning) {
    auto& clip = engine.GetResources().AddAnimation("Wave");
    clip.length = 1;
    clip.loop = true;
    // Moves x from 0 to 4 within the clip's one second, so x shows how far the state has played:
    // about 2 after half a second.
    clip.curves.push_back({AnimationClip::Track::Position, "", {{0, {0, 0, 0}, nullptr}, {1, {4, 0, 0}, nullptr}}});
    auto* animator = badge->AddComponent<Animator>();
    animator->states = {&clip};
    // Animator and object are both off, so Play has to turn on each of them.
    animator->SetEnabled(false);
    badge->SetActive(false);

    ExtensionMethods::Play(badge, "Wave", true);
    EXPECT_TRUE(badge->ActiveSelf());
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->CurrentState(), "Wave");
    Run(0.5f);
    EXPECT_NEAR(badge->LocalPosition().x, 2, 0.1f);
    // Playing the state that is already running starts it over, and the first pose is applied
    // within the call: x is 0 before any further frame.
    ExtensionMethods::Play(badge, "Wave", true);
    EXPECT_EQ(animator->StateTime(), 0);
    EXPECT_EQ(badge->LocalPosition().x, 0);

    ExtensionMethods::EnableAnimation(badge, false);
    EXPECT_FALSE(animator->Enabled());
    Run(0.5f);
    // With the animator off, half a second passes without moving the badge; otherwise x would be
    // near 2 again.
    EXPECT_EQ(badge->LocalPosition().x, 0);
}

}  // namespace
