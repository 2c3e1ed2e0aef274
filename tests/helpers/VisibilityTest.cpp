// Drag and visibility flags on ViewGroups, group alpha, and the active flag of arrays.
#include "HelpersFixture.h"
#include "platform/components/ViewGroup.h"

using namespace platform;

namespace {

// Counts its frames, to show that an invisible panel's children keep running.
class FrameCounter : public Component {
public:
    int frames = 0;
    void OnUpdate() override { ++frames; }
};

// The panel carries the ViewGroup and its child Button has none, so the tests can see the panel's
// flags reach a child. Item "0" stands outside the panel and also starts without a group, which
// gives both the case where one is added and the case where its absence is an error.
class VisibilityTest : public helpers_test::HelpersTest {
protected:
    SceneObject *panel = nullptr, *button = nullptr, *item = nullptr;

    void SetUp() override {
        Build([](Scene& s) {
            auto& p = s.CreateObject("Panel");
            p.AddComponent<ViewGroup>();
            auto& b = kitchen_test::AddBox(s, "Button", {0, 0, 0}, {2, 2}, &p);
            b.AddComponent<PointerEvents>();
            b.AddComponent<FrameCounter>();
            kitchen_test::AddBox(s, "0", {3, 0, 0}).AddComponent<PointerEvents>();
        });
        // Looked up by name after Build, because the references inside the builder are local to
        // the lambda.
        panel = &Obj("Panel");
        button = &Obj("Button");
        item = &Obj("0");
    }
    // The hit test has to return this very object, so a null result or another object at that
    // point counts as not pressable.
    bool Pressable(const SceneObject& o) { return engine.HitTest(ScreenOf(o)) == &o; }
};

TEST_F(VisibilityTest, EnableDragOffAddsAVisibleGroupAndMakesTheItemInert) {
    // Without this precondition the group found below could have been there before EnableDrag ran.
    ASSERT_EQ(item->GetComponent<ViewGroup>(), nullptr);
    ExtensionMethods::EnableDrag(item, false);
    auto* group = item->GetComponent<ViewGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksPointer);
    EXPECT_TRUE(item->ActiveSelf());
    EXPECT_FALSE(Pressable(*item));

    // A value other than the 1.0 of a new group, so the later check shows that switching drag back
    // on leaves alpha alone.
    group->alpha = 0.3f;
    ExtensionMethods::EnableDrag(ObjectArray{item}, true);
    EXPECT_EQ(item->GetComponent<ViewGroup>(), group);  // no second group
    EXPECT_TRUE(group->interactable && group->blocksPointer);
    EXPECT_EQ(group->alpha, 0.3f);
    EXPECT_TRUE(Pressable(*item));
}

TEST_F(VisibilityTest, VisibleObjHidesWithoutDeactivatingAndRestores) {
    Frames(1);
    // Read after one frame, so the check further down counts just the two frames run while the
    // panel is hidden.
    int before = button->GetComponent<FrameCounter>()->frames;
    ExtensionMethods::VisibleObj(panel, false);
    auto* group = panel->GetComponent<ViewGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable || group->blocksPointer);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(Pressable(*button));
    Frames(2);
    EXPECT_EQ(button->GetComponent<FrameCounter>()->frames, before + 2);

    ExtensionMethods::VisibleObj(ObjectArray{panel}, true);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksPointer);
    EXPECT_TRUE(Pressable(*button));
}

TEST_F(VisibilityTest, VisibleObjArrayStopsAtTheFirstObjectWithoutAGroup) {
    auto& later = engine.CreateObject("Later");
    auto* laterGroup = later.AddComponent<ViewGroup>();
    EXPECT_THROW(
        {
            try {
                // The panel is changed first, then item "0" throws, so the third object is not
                // reached and keeps alpha 1.
                ExtensionMethods::VisibleObj(ObjectArray{panel, item, &later}, false);
            } catch (const ContentError& e) {
                EXPECT_STREQ(e.what(), "VisibleObj: missing ViewGroup on '0'");
                // Rethrown because the outer EXPECT_THROW must still see the exception; the inner
                // catch is there to check the message text.
                throw;
            }
        },
        ContentError);
    EXPECT_EQ(panel->GetComponent<ViewGroup>()->alpha, 0.0f);  // already changed stays changed
    EXPECT_EQ(item->GetComponent<ViewGroup>(), nullptr);       // none is added
    EXPECT_EQ(laterGroup->alpha, 1.0f);
}

TEST_F(VisibilityTest, AlphaGettersAndSettersUseTheGroupAndLeaveItsFlags) {
    auto& second = engine.CreateObject("Second");
    // One flag starts off, so the last two checks cover a true flag and a false flag that setAlpha
    // must both leave as they are.
    second.AddComponent<ViewGroup>()->interactable = false;
    ObjectArray both{panel, &second};
    ExtensionMethods::setAlpha(both, 0.25f);
    ExtensionMethods::setAlpha(panel, 0.5f);
    EXPECT_EQ(ExtensionMethods::getAlpha(panel), 0.5f);
    // The array form adds the values up: 0.5 on the panel plus 0.25 on the second object gives
    // 0.75, and an empty array gives 0. These fractions are exact in binary, so plain equality
    // works.
    EXPECT_EQ(ExtensionMethods::getAlpha(both), 0.75f);
    EXPECT_EQ(ExtensionMethods::getAlpha(ObjectArray{}), 0.0f);
    EXPECT_TRUE(panel->GetComponent<ViewGroup>()->blocksPointer);
    EXPECT_FALSE(second.GetComponent<ViewGroup>()->interactable);
}

TEST_F(VisibilityTest, ActiveSetsTheFlagOfEveryElement) {
    ObjectArray all{panel, item};
    ExtensionMethods::Active(all, false);
    EXPECT_FALSE(panel->ActiveSelf() || item->ActiveSelf());
    ExtensionMethods::Active(all, true);
    EXPECT_TRUE(panel->ActiveSelf() && item->ActiveSelf());
    ExtensionMethods::Active(ObjectArray{}, false);  // an empty array does nothing
}

}  // namespace
