// CheeseSticks' placing screen through the real pointer path: the first hint, ingredients and
// their lock of the sticks, the sticks unlocking the ones still on the board, the fourth stick
// ending the screen and locking the rest for good, the return order, bad content.
#include <map>
#include <tuple>

#include "CountedCutKit.h"

using namespace platform;
using knife_test::ExpectAt;

namespace {

// Plays the placing screen by dropping ingredients and sticks on numbered spots, then reads back
// counts, active flags and the hint hand. Ingredient k belongs on spot k, and stick i on spot 3 +
// i. Build has to come first in each test, because the helpers index objects that the shared
// fixture sets up. The fault tests at the end use the same helpers and compare a snapshot taken
// before the faulty drop with one taken after it.
class CheeseSticksTest : public knife_test::CountedCutTest {
protected:
    // The index names the spot, not the item, so a test can also aim an item at a place that is
    // not its own.
    void Place(SceneObject& item, int k) { DragOnto(item, *spots[static_cast<size_t>(k)]); }
    SceneObject& Stick(int i) { return *sticks[static_cast<size_t>(i)]; }
    // The hand sweeps from HandStartArr[k] to HandEndArr[k].
    void ExpectHint(int k) {
        // A failed ASSERT leaves just this helper; the calling test carries on with its next line.
        ASSERT_TRUE(hand->ActiveSelf());
        // Callers come here straight after the step that sets the hint, so after half a second the
        // hand should be midway along its sweep, within 0.2.
        Run(0.5f);
        ExpectAt(
            *hand,
            Lerp(hintStarts[static_cast<size_t>(k)]->Position(), hintEnds[static_cast<size_t>(k)]->Position(), 0.5f),
            0.2f);
    }
};

TEST_F(CheeseSticksTest, MixHandFunHintsTheFourthSlot) {
    Build();
    cheese->MixHandFun();
    ExpectHint(3);
}

TEST_F(CheeseSticksTest, AnIngredientLeavesItsPictureHintsOnAndIngredientZeroLocksTheSticks) {
    Build();
    Place(*ingredients[1], 1);
    EXPECT_FALSE(ingredients[1]->ActiveSelf());
    EXPECT_TRUE(leftovers[1]->ActiveSelf());
    EXPECT_EQ(DropSounds(), 1);
    // Ingredient 1 leaves the sticks' lock alone; ingredient 0 below is the one that sets it.
    for (auto* stick : sticks) EXPECT_TRUE(Draggable(*stick));
    ExpectHint(1);

    Place(*ingredients[0], 0);
    EXPECT_TRUE(leftovers[0]->ActiveSelf());
    for (auto* stick : sticks) EXPECT_FALSE(Draggable(*stick)) << stick->Name();
    ExpectHint(0);
    // A locked stick does not move.
    Vec3 home = Stick(0).Position();
    // Spot 3 is this stick's own place, so the lock is what keeps it from being taken.
    Place(Stick(0), 3);
    ExpectAt(Stick(0), home);
    EXPECT_EQ(cheese->CheeseCount, 0);
}

TEST_F(CheeseSticksTest, EachStickUnlocksTheSticksStillOnTheBoardAndTheFourthEndsTheScreen) {
    Build();
    // With all sticks locked and one freed, each later drop in the loop can succeed just because
    // the stick before it unlocked the rest.
    ExtensionMethods::EnableDrag(cheese->CheeseArr, false);
    ExtensionMethods::EnableDrag(Stick(0), true);  // the scene offers one stick first
    for (int i = 0; i < 3; ++i) {
        Place(Stick(i), 3 + i);
        EXPECT_EQ(cheese->CheeseCount, i + 1);
        EXPECT_FALSE(Stick(i).ActiveSelf());
        EXPECT_TRUE(tray[static_cast<size_t>(i)]->ActiveSelf());
        // Starts past the sticks already placed: after stick 0 it checks sticks 1 to 4.
        for (int j = i + 1; j < 5; ++j) EXPECT_TRUE(Draggable(Stick(j))) << j;
        // The hint is expected on the slot just filled, not on the next one: placing stick 1 gives
        // hint 4.
        ExpectHint(3 + i);
        EXPECT_FALSE(mixNextBtn->ActiveSelf());
    }
    Place(Stick(3), 6);
    EXPECT_EQ(cheese->CheeseCount, 4);
    EXPECT_TRUE(tray[3]->ActiveSelf());
    EXPECT_TRUE(mixNextBtn->ActiveSelf());
    EXPECT_TRUE(LogHas("-------------------Finish--------------"));
    // The fifth stick is locked for good.
    EXPECT_TRUE(Stick(4).ActiveSelf());
    EXPECT_FALSE(Draggable(Stick(4)));
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(CheeseSticksTest, WithBowlsAStickIsDippedInEachFilledBowlInTurnBeforeItsPlaceTakesIt) {
    Build();
    auto& res = engine.GetResources();
    // Spaces the bowls at x = -8, -5 and -2, so a drop on one stays clear of its neighbours.
    for (size_t i = 0; i < leftovers.size(); ++i) leftovers[i]->SetPosition({-8 + 3.0f * static_cast<float>(i), 1, 0});
    cheese->DipArr = Refs(leftovers);
    cheese->DipPictures = {&res.AddSprite("floured", {1, 1}), &res.AddSprite("egged", {1, 1}),
                           &res.AddSprite("breaded", {1, 1})};
    SceneObject& stick = Stick(0);
    const int id = 3;
    // No ingredient has been placed yet, so the leftover picture that serves as this bowl is still
    // hidden.
    DragOnto(stick, *leftovers[0]);
    EXPECT_EQ(cheese->Dips(id), 0) << "an empty bowl takes no stick";
    for (int k = 0; k < 3; ++k) Place(*ingredients[static_cast<size_t>(k)], k);
    // Placing ingredient 0 locked the sticks. Without freeing this one, the refusals below would
    // come from the lock and say nothing about the dipping order.
    ExtensionMethods::EnableDrag(stick, true);
    const int drops = DropSounds();
    Place(stick, id);
    EXPECT_EQ(cheese->CheeseCount, 0) << "its place waits for the three bowls";
    DragOnto(stick, *leftovers[1]);
    EXPECT_EQ(cheese->Dips(id), 0) << "the flour comes first";
    for (int bowl = 0; bowl < 3; ++bowl) {
        // Read afresh before each dip, since an accepted dip must bring the stick back to where it
        // was picked up.
        const Vec3 home = stick.Position();
        DragOnto(stick, *leftovers[static_cast<size_t>(bowl)]);
        EXPECT_EQ(cheese->Dips(id), bowl + 1);
        EXPECT_EQ(Effects(sound_clip::kDip), bowl + 1);
        EXPECT_EQ(stick.GetComponent<platform::Image>()->sprite, cheese->DipPictures[static_cast<size_t>(bowl)]);
        ExpectAt(stick, home);
        EXPECT_TRUE(hand->ActiveSelf());
    }
    // The three accepted dips make a sound each; the early drop on its place and the one on bowl 1
    // ahead of bowl 0 add none.
    EXPECT_EQ(DropSounds(), drops + 3);
    Place(stick, id);
    EXPECT_EQ(cheese->CheeseCount, 1);
    EXPECT_FALSE(stick.ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(CheeseSticksTest, AStickFreedAgainAfterTheFourthIsOnlyReturned) {
    // FinalCheeseArr has exactly four places: a fifth stick would run past them.
    Build({.finalCheese = 4});
    for (int i = 0; i < 4; ++i) Place(Stick(i), 3 + i);
    ASSERT_TRUE(mixNextBtn->ActiveSelf());
    ExtensionMethods::EnableDrag(Stick(4), true);  // say the scene unlocks it
    auto before = Take(hand);
    Place(Stick(4), 7);
    EXPECT_EQ(cheese->CheeseCount, 4);
    EXPECT_TRUE(Stick(4).ActiveSelf());
    EXPECT_EQ(DropSounds(), 4);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
    // Back home, though last among its siblings.
    auto after = Take(hand);
    EXPECT_EQ(Stick(4).SiblingIndex(), board->ChildCount() - 1);
    // Whole snapshots would differ because the stick is now last among its siblings, so just the
    // drops are compared.
    EXPECT_EQ(before.drops, after.drops);
}

TEST_F(CheeseSticksTest, AReturnedItemComesBackLastAmongItsSiblings) {
    Build();
    Vec3 home = ingredients[0]->Position();
    // An offset of exactly 2 is refused and 1.99 below is taken, so the limit itself lies outside
    // the radius.
    DropNear(*ingredients[0], *spots[0], {2, 0});
    EXPECT_TRUE(ingredients[0]->ActiveSelf());
    ExpectAt(*ingredients[0], home);
    EXPECT_EQ(ingredients[0]->Parent(), board);
    EXPECT_EQ(ingredients[0]->SiblingIndex(), board->ChildCount() - 1);
    // Within 2 is taken.
    DropNear(*ingredients[0], *spots[0], {0, 1.99f});
    EXPECT_FALSE(ingredients[0]->ActiveSelf());
}

TEST_F(CheeseSticksTest, AnItemOnAnotherItemsPlaceIsOnlyReturned) {
    Build();
    Place(*ingredients[0], 1);
    EXPECT_TRUE(ingredients[0]->ActiveSelf());
    EXPECT_FALSE(leftovers[0]->ActiveSelf());
    EXPECT_FALSE(leftovers[1]->ActiveSelf());
}

// Bad content on the placing screen: a logged error naming what is missing, nothing changed,
// the item back on the board.
struct PlaceFault {
    const char* name;
    knife_test::CountedOptions options;
    int sticksFirst;  // sticks placed before the faulty drop
    bool ingredient;  // the faulty drop is ingredient 0 (else the next stick)
    const char* mentioned;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes.
void PrintTo(const PlaceFault& c, std::ostream* os) { *os << c.name; }

class PlaceFaultTest : public CheeseSticksTest, public ::testing::WithParamInterface<PlaceFault> {};

TEST_P(PlaceFaultTest, StopsBeforeChangingAnything) {
    const PlaceFault& f = GetParam();
    Build(f.options);
    for (int i = 0; i < f.sticksFirst; ++i) Place(Stick(i), 3 + i);
    // The drops that lead up to the fault must log nothing, so that the single error counted below
    // belongs to the faulty drop.
    ASSERT_EQ(ContentErrors(), 0) << LogText();
    auto before = Take(hand);
    SceneObject& item = f.ingredient ? *ingredients[0] : Stick(f.sticksFirst);
    const int count = cheese->CheeseCount;
    DragOnto(item, *spots[f.ingredient ? 0 : static_cast<size_t>(3 + f.sticksFirst)]);
    EXPECT_EQ(ContentErrors(), 1) << LogText();
    EXPECT_TRUE(LogHasFragment(f.mentioned)) << LogText();
    EXPECT_EQ(cheese->CheeseCount, count);
    // Only the sibling order may differ: the item came back last among its siblings.
    auto after = Take(hand);
    std::map<SceneObject*, std::tuple<bool, SceneObject*, float, float>> was, is;
    // Keyed by object and without the sibling index, so neither the order of the snapshot nor the
    // item's new place among its siblings counts as a change.
    for (auto& [obj, active, parent, index, x, y] : before.objects) was[obj] = {active, parent, x, y};
    for (auto& [obj, active, parent, index, x, y] : after.objects) is[obj] = {active, parent, x, y};
    EXPECT_TRUE(was == is);
    EXPECT_EQ(after.drops, before.drops);
}

// Each count of earlier sticks brings the next drop to the broken slot. With a tray of 2, two
// sticks fill slots 0 and 1 and the third needs 2. Five hit targets end at index 4, while stick 2
// needs 3 + 2 = 5. The button is needed at the fourth stick, so three go first. The null stick is
// met through ingredient 0, which has to lock every stick.
INSTANTIATE_TEST_SUITE_P(
    Content, PlaceFaultTest,
    ::testing::Values(PlaceFault{"TrayShort", {.finalCheese = 2}, 2, false, "FinalCheeseArr[2] is outside the array"},
                      PlaceFault{"StickMissing",
                                 {.configure = [](auto& t) { t.cheese->CheeseArr[4] = nullptr; }},
                                 0,
                                 true,
                                 "missing CheeseArr[4]"},
                      PlaceFault{"NoTarget",
                                 {.configure = [](auto& t) { t.cheese->MixHitArr.resize(5); }},
                                 2,
                                 false,
                                 "MixHitArr[5] is outside the array"},
                      PlaceFault{"NoMixNextBtn",
                                 {.configure = [](auto& t) { t.cheese->MixNextBtn = nullptr; }},
                                 3,
                                 false,
                                 "missing MixNextBtn"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
