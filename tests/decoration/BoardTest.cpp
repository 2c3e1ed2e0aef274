// The board's categories and decorating through the real pointer path: slot naming and
// pictures, the drop radius, replacing a decoration, and the Done button.
#include <algorithm>
#include <ostream>

#include "DecorationKit.h"

using namespace platform;
using decoration_test::kDish;
using decoration_test::kUnitsPerPixel;
using decoration_test::Options;
using decoration_test::SlotHome;

namespace {

// These tests build a board in code, open a category by tapping its button, drag a slot onto the
// dish, and read the result from the scene objects, CheckArr and the sound and particle counters.
// Build comes first, since it fills the pointers and slot lists that the other helpers use, and
// Open comes before a drop because the open category decides which item a slot stands for. That
// item is category times Panel2Count plus slot, so with six per category, slot 3 of category 1 is
// item 9.
class BoardTest : public decoration_test::DecorationTest {};

TEST_F(BoardTest, OpeningCategoryTwoNamesTheSlotsTwelveToSeventeenWithTheirPictures) {
    Build({.slots = 6, .count = 6, .categories = 3});
    EXPECT_FALSE(panel->ActiveSelf());
    const int clicks = Clicks();
    Open(2);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(board->State().PanelID, 2);
    for (int i = 0; i < 6; ++i) {
        // The slot objects are reused and renamed to item numbers, 2 x 6 + i here, so the test
        // holds them by pointer and not by name.
        EXPECT_EQ(slots[static_cast<size_t>(i)]->Name(), std::to_string(12 + i));
        EXPECT_EQ(SpriteOf(*slots[static_cast<size_t>(i)]), Sprite("p" + std::to_string(12 + i)));
        EXPECT_TRUE(Draggable(*slots[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// Slot 1 of category 1 shows item 1 x 6 + 1 = 7. Each pass builds a new board, which also refills
// slots.
TEST_F(BoardTest, NativeSizeFollowsEachSlotsSpriteOnlyWhenAsked) {
    for (bool native : {false, true}) {
        Build(
            {.scene = native ? "Native" : "Plain", .configure = [native](Decorations& b) { b.IsSetNative = native; }});
        Open(1);
        // Sprite p7 is 0.57 wide; the slots are authored 1 x 1.
        EXPECT_NEAR(slots[1]->GetComponent<UiRect>()->size.x, native ? 0.57f : 1.0f, 1e-4f) << native;
    }
}

TEST_F(BoardTest, ADropOnTheDishDecoratesTheOpenCategoryWithBurstAndSound) {
    Build({});
    Open(1);
    DropOnDish(3);  // item 9
    EXPECT_TRUE(places[1]->ActiveSelf());
    EXPECT_EQ(SpriteOf(*places[1]), Sprite("m9"));
    EXPECT_FALSE(places[0]->ActiveSelf());
    EXPECT_EQ(board->CheckArr, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Bursts(), Decorations::kDropBurst);
    // The burst moves to the category's own place, half a unit right of the dish centre for
    // category 1, not to the point of the drop.
    EXPECT_NEAR(part->Position().x, places[1]->Position().x, 1e-4f);
    EXPECT_NEAR(part->Position().y, places[1]->Position().y, 1e-4f);
    EXPECT_EQ(DropSounds(), 1);
    // The landing's pop follows the drop a moment later instead of piling onto it.
    EXPECT_EQ(Shots("pop"), 0) << "not with the drop";
    // Shots counts only what is sounding now, and the pop clip lasts 0.2 s, so the check has to
    // fall shortly after the delay.
    Run(board->landClipDelay + 0.05f);
    EXPECT_EQ(Shots("pop"), 1);
    EXPECT_EQ(DropSounds(), 1);
    // The slot is back home, still in the panel and draggable.
    EXPECT_EQ(slots[3]->Parent(), panel);
    EXPECT_EQ(slots[3]->SiblingIndex(), 3);
    EXPECT_NEAR(slots[3]->Position().x, SlotHome(3).x, 1e-4f);
    EXPECT_TRUE(Draggable(*slots[3]));
    EXPECT_FALSE(done->ActiveSelf());
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

// The radius is planar and strict: x and y only, exactly 3 is refused.
struct RadiusCase {
    const char* name;
    Vec2 offset;
    bool accepted;
};
// GoogleTest finds this by argument lookup and prints the case name when a case fails.
void PrintTo(const RadiusCase& c, std::ostream* os) { *os << c.name; }

class DropRadiusTest : public BoardTest, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(DropRadiusTest, AcceptsOnlyStrictlyInsideThreeUnits) {
    const RadiusCase& c = GetParam();
    Build({});
    Open(0);
    Vec2 d = ScreenOf(*dish);
    // World offsets become pixels at 64 per unit, and y is subtracted because screen y grows
    // downwards. An offset of {2, 2} is about 2.83 units away and {2.2, 2.2} about 3.11, so the
    // pair brackets the limit of 3.
    DragTo(*slots[0], {d.x + c.offset.x / kUnitsPerPixel, d.y - c.offset.y / kUnitsPerPixel});
    EXPECT_EQ(places[0]->ActiveSelf(), c.accepted);
    EXPECT_EQ(board->CheckArr[0], c.accepted ? 1 : 0);
    EXPECT_EQ(Bursts(), c.accepted ? Decorations::kDropBurst : 0);
    EXPECT_NEAR(slots[0]->Position().x, SlotHome(0).x, 1e-4f);
    EXPECT_EQ(slots[0]->Parent(), panel);
}

INSTANTIATE_TEST_SUITE_P(Board, DropRadiusTest,
                         ::testing::Values(RadiusCase{"centre", {0, 0}, true},
                                           RadiusCase{"inside diagonal", {2, 2}, true},
                                           RadiusCase{"exactly three", {3, 0}, false},
                                           RadiusCase{"outside diagonal", {2.2f, 2.2f}, false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so spaces are replaced.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// With a single category the first drop already fills CheckArr, so Done must survive each later
// replacement.
TEST_F(BoardTest, ASecondItemReplacesTheCategorysDecorationAndDoneStays) {
    Build({.categories = 1});
    Open(0);
    DropOnDish(0);
    EXPECT_TRUE(done->ActiveSelf());
    DropOnDish(4);
    EXPECT_EQ(SpriteOf(*places[0]), Sprite("m4"));
    EXPECT_EQ(Bursts(), 2 * Decorations::kDropBurst);
    EXPECT_EQ(DropSounds(), 2);
    EXPECT_TRUE(done->ActiveSelf());
    DropOnDish(0);
    EXPECT_EQ(SpriteOf(*places[0]), Sprite("m0"));
    EXPECT_TRUE(done->ActiveSelf());
}

class DoneOrderTest : public BoardTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(DoneOrderTest, DoneComesWithTheDropThatSetsTheLastZero) {
    const std::vector<int>& order = GetParam();
    Build({.categories = 3});
    for (size_t step = 0; step < order.size(); ++step) {
        Open(order[step]);
        DropOnDish(1);
        // A repeated category changes nothing for Done.
        DropOnDish(2);
        // The expectation is read from the board's own CheckArr, so the check after the loop is
        // needed to prove that the order really filled it. For {1, 1, 2, 0} Done appears only at
        // the fourth step.
        const bool all = std::all_of(board->CheckArr.begin(), board->CheckArr.end(), [](int v) { return v == 1; });
        EXPECT_EQ(done->ActiveSelf(), all) << "after category " << order[step];
    }
    EXPECT_TRUE(done->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Board, DoneOrderTest,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{2, 0, 1},
                                           std::vector<int>{1, 1, 2, 0}, std::vector<int>{2, 2, 1, 0}));

TEST_F(BoardTest, ADragFollowsThePointerOnTheDragLayer) {
    Build({});
    Open(0);
    Vec2 from = ScreenOf(*slots[2]);
    engine.PointerDown(from);
    engine.Step();
    engine.PointerMove({from.x + 128, from.y});
    engine.Step();
    engine.PointerMove({from.x + 192, from.y});
    engine.Step();
    EXPECT_EQ(slots[2]->Parent(), layer);
    EXPECT_EQ(board->State().CurrObj, slots[2]);
    EXPECT_EQ(board->State().CurrId, 2);
    // 192 pixels at 64 per unit is 3 units. Slot 2 is then still over 6 units left of the dish, so
    // the release decorates nothing.
    EXPECT_NEAR(slots[2]->Position().x, SlotHome(2).x + 3, 1e-3f);
    engine.PointerUp({from.x + 192, from.y});
    engine.Step();
    EXPECT_EQ(slots[2]->Parent(), panel);
    EXPECT_FALSE(places[0]->ActiveSelf());
}

}  // namespace
