// Each recipe board against its row: the same plays on every class, the differences read off.
#include <ostream>

#include "DecorationKit.h"

using namespace platform;
using decoration_test::BoardFactory;
using decoration_test::Make;
using decoration_test::Options;

namespace {

// Puts the recipe boards of one table through the same taps, drops and video plays, and reads off
// where they differ. A row carries the function that makes its board and the flags where that
// board departs from the defaults; a parameterised test builds the board from its row and turns
// the flags into expectations. The tests about reward locks use a second suite that leaves out the
// last row, so the board with the fixed panel has to stay last. The closing tests drive that board
// directly, without a row.
struct VariantRow {
    const char* name;
    BoardFactory make;
    bool hidesPopupOnPlay = true;  // PlayVideoAds hides AdPopups[0]
    int noVideoPopup = 0;          // the popup shown with no video ready
    bool checksAtOnce = false;     // the lock check runs in the category button's own call
    bool burstOnUnlock = false;    // 50 particles from DropPart after an unlock
    bool fixedPanel = false;       // categories only show the panel
};
// googletest finds this overload by argument type and prints the row's name in a failure instead
// of its raw bytes.
void PrintTo(const VariantRow& r, std::ostream* os) { *os << r.name; }

// The values are positional, in the order the fields are declared: Lemon's "true, 1" keeps the
// popup hiding and sets noVideoPopup to 1. A field added in the middle of VariantRow would shift
// the values after it without a compile error where the types convert.
const VariantRow kRows[] = {
    {"Decorations", Make<Decorations>},
    {"HotDog", Make<DecorationsHotDog>},
    {"PotPie", Make<DecorationsPotPie>},
    {"PumpkinSoup", Make<DecorationsPumpkinSoup>},
    {"SweetandSourChicken", Make<DecorationsSweetandSourChicken>},
    {"Onion", Make<DecorationsOnion>},
    {"CheeseStick", Make<DecorationsCheeseStick>, false},
    {"Lemon", Make<DecorationsLemon>, true, 1},
    {"Mexican", Make<DecorationsMexican>, true, 0, true},
    {"IceCream", Make<DecorationsIceCream>, true, 0, false, true},
    {"ChocolateBiscuits", Make<DecorationsChocolateBiscuits>, true, 0, false, false, true},
};

class VariantTest : public decoration_test::DecorationTest, public ::testing::WithParamInterface<VariantRow> {
protected:
    // Slots named as authored (the fixed panel keeps them): "0".."5".
    void NameSlotsAsAuthored() {
        for (size_t i = 0; i < slots.size(); ++i) slots[i]->SetName(std::to_string(i));
    }
};

TEST_P(VariantTest, CategoryButtonsBehaveAsTheRowSays) {
    const VariantRow& row = GetParam();
    // With six slots to a category, item 7 is slot 1 of category 1 (1 * 6 + 1), so the tap below
    // opens a panel that holds the locked item.
    Build({.locks = {7}, .make = row.make});
    NameSlotsAsAuthored();
    Tap(*categories[1]);
    EXPECT_TRUE(panel->ActiveSelf());
    // The fixed panel keeps its authored names and never schedules a lock check, so slot 1 stays
    // uncovered and draggable although item 7 is locked.
    if (row.fixedPanel) {
        EXPECT_EQ(board->State().PanelID, 0);
        EXPECT_EQ(slots[1]->Name(), "1");
        EXPECT_EQ(SpriteOf(*slots[1]), nullptr);
        EXPECT_FALSE(board->IsInvoking("CheckRewardLocks"));
        EXPECT_FALSE(Covered(1));
        EXPECT_TRUE(Draggable(*slots[1]));
        return;
    }
    EXPECT_EQ(board->State().PanelID, 1);
    EXPECT_EQ(slots[1]->Name(), "7");
    EXPECT_EQ(SpriteOf(*slots[1]), Sprite("p7"));
    // Either the check has already run inside the tap and covered the slot, or it is still waiting
    // to be invoked by name. After 0.06 s both kinds of board must look the same.
    EXPECT_EQ(board->IsInvoking("CheckRewardLocks"), !row.checksAtOnce);
    EXPECT_EQ(Covered(1), row.checksAtOnce);
    Run(0.06f);
    EXPECT_TRUE(Covered(1));
}

// The boards with reward locks (all but the fixed panel, the last row).
class LockedVariantTest : public VariantTest {};

TEST_P(LockedVariantTest, NoVideoReadyShowsTheRowsPopup) {
    const VariantRow& row = GetParam();
    // The failure is scripted before the request, and two frames let it arrive, so the board is
    // built with no video ready.
    engine.Ads().ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("no fill"));
    Tovo_MediationHandler::Instance.Get()->RequestRewardBasedVideo();
    Frames(2);
    Build({.locks = {0}, .make = row.make});
    Open(0);
    Tap(*buttons[0]);
    EXPECT_EQ(popups[0]->ActiveSelf(), row.noVideoPopup == 0);
    EXPECT_EQ(popups[1]->ActiveSelf(), row.noVideoPopup == 1);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_P(LockedVariantTest, AWatchedVideoUnlocksAsTheRowSays) {
    const VariantRow& row = GetParam();
    Build({.locks = {0}, .make = row.make});
    Open(0);
    popups[0]->SetActive(true);  // left open from an earlier press
    Tap(*buttons[0]);
    // Read before any frame passes, so it is the press itself that hides the popup, not the reward
    // that follows.
    EXPECT_EQ(popups[0]->ActiveSelf(), !row.hidesPopupOnPlay);
    Frames(4);
    EXPECT_EQ(Unlocked("REWARDL0"), 1);
    EXPECT_TRUE(Draggable(*slots[0]));
    EXPECT_EQ(Bursts(), row.burstOnUnlock ? Decorations::kDropBurst : 0);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_P(VariantTest, DecoratingReachesDone) {
    const VariantRow& row = GetParam();
    Build({.categories = row.fixedPanel ? 1 : 2, .make = row.make});
    NameSlotsAsAuthored();
    Open(row.fixedPanel ? 0 : 1);
    DropOnDish(2);
    // Slot 2 of category 1 is item 1 * 6 + 2 = 8; on the fixed panel the slot's own name, 2, is
    // the item.
    const int item = row.fixedPanel ? 2 : 8;
    const size_t place = row.fixedPanel ? 0 : 1;
    EXPECT_EQ(SpriteOf(*places[place]), Sprite("m" + std::to_string(item)));
    if (!row.fixedPanel) {
        Open(0);
        DropOnDish(0);
    }
    EXPECT_TRUE(done->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Boards, VariantTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });
// The end is moved back by one to drop ChocolateBiscuits, which has no lock check to test.
INSTANTIATE_TEST_SUITE_P(Boards, LockedVariantTest, ::testing::ValuesIn(std::begin(kRows), std::end(kRows) - 1),
                         [](const auto& info) { return std::string(info.param.name); });

// DecorationsChocolateBiscuits: its Done springs the finished product from 1 to 1.3 in 1 s,
// and every category button opens the one panel, whatever the category.
class BiscuitsTest : public decoration_test::DecorationTest {};

TEST_F(BiscuitsTest, DoneSpringsTheFinishedProduct) {
    Build({.make = Make<DecorationsChocolateBiscuits>});
    // The unchecked cast holds because Build was given the maker of this very class.
    auto& biscuits = static_cast<DecorationsChocolateBiscuits&>(*board);
    EXPECT_EQ(biscuits.Class().FindMethod("DoneBtnClick") != nullptr, true);
    EXPECT_EQ(Make<Decorations>(engine.ActiveScene().CreateObject("Plain"))->Class().FindMethod("DoneBtnClick"),
              nullptr);
    biscuits.DoneBtnClick();
    // The spring has only begun, so the scale is still 1; 1.1 s then outlasts its one second.
    EXPECT_NEAR(product->LocalScale().x, 1.0f, 1e-3f);
    Run(1.1f);
    EXPECT_NEAR(product->LocalScale().x, 1.3f, 1e-3f);
    EXPECT_NEAR(product->LocalScale().y, 1.3f, 1e-3f);
}

TEST_F(BiscuitsTest, FinalProductIsBoundRightAfterDropPart) {
    Build({.make = Make<DecorationsChocolateBiscuits>});
    const auto& fields = board->Class().fields;
    ASSERT_GE(fields.size(), 6u);
    EXPECT_EQ(fields[4].name, "DropPart");
    EXPECT_EQ(fields[5].name, "FinalProduct");
    EXPECT_EQ(fields[6].name, "Panel2Count");
}

}  // namespace
