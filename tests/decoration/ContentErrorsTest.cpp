// Bad content stops one handler with a message naming the table and index or the missing
// object, before the board changes; item numbers are computed in 64 bits.
#include <functional>
#include <ostream>

#include "DecorationKit.h"

using namespace platform;
using decoration_test::Options;

namespace {

// What the board shows, to compare before and after a refused handler.
struct Snapshot {
    int panelId;
    bool panelShown;
    // Build names the slots Slot0, Slot1 and so on, while a working open gives them item numbers,
    // so a half-done open shows up here even when the sprites happen to agree.
    std::vector<std::string> slotNames;
    std::vector<const Sprite*> slotSprites;
    // placesShown has one entry per category, covered one per reward button, which can be fewer
    // than the slots.
    std::vector<bool> placesShown, covered;
    std::vector<int> checks;
    bool done;
    int bursts, drops;
    // The defaulted comparison takes in every field, so a new field is compared without further
    // work, but Take must fill it or both sides will hold the same blank.
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class ContentErrorsTest : public decoration_test::DecorationTest {
protected:
    // Needs Build first. It reads the fixture's own pointers, not the board's, so it still works
    // in cases that set the board's DoneBtn, Panel2 or DropPart to null.
    Snapshot Take() const {
        // The values follow the order in which Snapshot declares its fields; the four empty braces
        // stand for the vectors filled below.
        Snapshot s{board->State().PanelID, panel->ActiveSelf(), {},       {},          {}, {},
                   board->CheckArr,        done->ActiveSelf(),  Bursts(), DropSounds()};
        for (auto* slot : slots) {
            s.slotNames.push_back(slot->Name());
            s.slotSprites.push_back(SpriteOf(*slot));
        }
        for (auto* place : places) s.placesShown.push_back(place->ActiveSelf());
        for (size_t i = 0; i < buttons.size(); ++i) s.covered.push_back(Covered(static_cast<int>(i)));
        return s;
    }

public:
    // These wrappers are public because the lambdas in the case table are not members and cannot
    // reach the fixture's protected helpers.
    void OpenCategory(int n) { Open(n); }
    void Drop(int slot) { DropOnDish(slot); }
    void Press(int slot) { Tap(*buttons[static_cast<size_t>(slot)]); }
    // Calls the handler at once and runs no frames, unlike OpenCategory, which runs 0.1 s and so
    // lets the lock check happen. Cases that must stop inside CheckRewardLocks open the panel this
    // way, leaving that check for their last step. It also passes numbers that no category button
    // carries, such as -1.
    void Invoke(const char* method, Value arg = {}) { Call(method, arg); }
    AdsSdk& Sdk() { return engine.Ads(); }
};

struct BadCase {
    const char* name;
    Options options;
    // The play that meets the bad content; the state is compared just before its last step.
    std::function<void(ContentErrorsTest&)> before;
    // Must be the failing step alone; anything it changes legitimately would break the comparison.
    std::function<void(ContentErrorsTest&)> act;
    const char* error;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadContentTest : public ContentErrorsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, StopsWithAMessageAndChangesNothing) {
    const BadCase& c = GetParam();
    Build(c.options);
    if (c.before) c.before(*this);
    // Taken after the preparation, so an opened panel or a covered slot counts as the starting
    // state, not as a change.
    const Snapshot was = Take();
    c.act(*this);
    EXPECT_TRUE(LogHasFragment(c.error)) << LogText();
    EXPECT_GE(ContentErrors(), 1) << LogText();
    EXPECT_TRUE(Take() == was);
    // The dragged slot is home again.
    for (auto* slot : slots) EXPECT_EQ(slot->Parent(), panel);
}

// An item number is category x count + slot, with count 6 unless set. Category 2 begins at item
// 12, so 14 sprites serve slots 0 and 1 and fail at slot 2, yet those first two must stay
// untouched. Category -1 gives -6. Category 4 with a count of 2^30 gives 2^32, which would wrap to
// a valid 0 in 32 bits; its sprites are set explicitly because the default would multiply 3 by
// 2^30 in an int. Category 1, slot 3 is item 9, one past a MainSpr of 9.
const BadCase kBadCases[] = {
    {"Panel2SprShort",
     {.sprites = 14},
     {},
     [](ContentErrorsTest& t) { t.OpenCategory(2); },
     "Panel2Spr[14] is outside the array (length 14)"},
    {"NegativeCategory",
     {},
     {},
     [](ContentErrorsTest& t) { t.Invoke("Panel1BtnClick", -1); },
     "Panel2Spr[-6] is outside"},
    {"ItemNumberPast32Bits",
     {.count = 1 << 30, .sprites = 18},
     {},
     [](ContentErrorsTest& t) { t.Invoke("Panel1BtnClick", 4); },
     "Panel2Spr[4294967296] is outside"},
    {"MainSprShort",
     {.sprites = 18, .configure = [](Decorations& b) { b.MainSpr.resize(9); }},
     [](ContentErrorsTest& t) { t.OpenCategory(1); },
     [](ContentErrorsTest& t) { t.Drop(3); },
     "MainSpr[9] is outside the array (length 9)"},
    {"MainContentShort",
     {.configure = [](Decorations& b) { b.MainContent.resize(2); }},
     [](ContentErrorsTest& t) { t.OpenCategory(2); },
     [](ContentErrorsTest& t) { t.Drop(0); },
     "MainContent[2] is outside the array (length 2)"},
    {"CheckArrShort",
     {.configure = [](Decorations& b) { b.CheckArr.resize(1); }},
     [](ContentErrorsTest& t) { t.OpenCategory(1); },
     [](ContentErrorsTest& t) { t.Drop(0); },
     "CheckArr[1] is outside the array (length 1)"},
    {"RewardButtonsShort",
     {.locks = {4}, .rewardButtons = 3},
     [](ContentErrorsTest& t) { t.Invoke("Panel1BtnClick", 0); },
     [](ContentErrorsTest& t) { t.Invoke("CheckRewardLocks"); },
     "RewardButtons[4] is outside the array (length 3)"},
    {"NoPopups",
     {.popups = 0, .locks = {0}},
     [](ContentErrorsTest& t) {
         // SetUp has already loaded a video, so the failure is scripted first and a new request
         // then replaces that video. Without this the press would play it and never reach the
         // popups.
         t.Sdk().ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("no fill"));
         Tovo_MediationHandler::Instance.Get()->RequestRewardBasedVideo();
         t.OpenCategory(0);
     },
     [](ContentErrorsTest& t) { t.Press(0); },
     "AdPopups[0] is outside the array (length 0)"},
    {"NoDropPart",
     {.configure = [](Decorations& b) { b.DropPart = nullptr; }},
     [](ContentErrorsTest& t) { t.OpenCategory(0); },
     [](ContentErrorsTest& t) { t.Drop(0); },
     "missing DropPart"},
    {"NoDoneBtn",
     {.configure = [](Decorations& b) { b.DoneBtn = nullptr; }},
     [](ContentErrorsTest& t) { t.OpenCategory(0); },
     [](ContentErrorsTest& t) { t.Drop(0); },
     "missing DoneBtn"},
    {"NoPanel",
     {.configure = [](Decorations& b) { b.Panel2 = nullptr; }},
     {},
     [](ContentErrorsTest& t) { t.Invoke("Panel1BtnClick", 0); },
     "missing Panel2"},
    {"NoDragLayer",
     {.configure = [](Decorations& b) { b.ParentObj = nullptr; }},
     [](ContentErrorsTest& t) { t.OpenCategory(0); },
     [](ContentErrorsTest& t) { t.Drop(0); },
     "missing ParentObj"},
    {"NoIdlePlace",
     {.locks = {0}, .configure = [](Decorations& b) { b.RewardButtonParent = nullptr; }},
     [](ContentErrorsTest& t) { t.Invoke("Panel1BtnClick", 0); },
     [](ContentErrorsTest& t) { t.Invoke("CheckRewardLocks"); },
     "missing RewardButtonParent"},
};

// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Board, BadContentTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentErrorsTest, ADraggedSlotWhoseNameIsNotANumberIsReported) {
    Build({});
    Open(0);
    // Renamed after opening, because opening writes the item numbers into the names. A drop
    // reports such a name, whereas the lock check reads it as item 0.
    slots[0]->SetName("peach");
    DropOnDish(0);
    EXPECT_TRUE(LogHasFragment("slot name 'peach' is not an item number")) << LogText();
    EXPECT_FALSE(places[0]->ActiveSelf());
    EXPECT_EQ(slots[0]->Parent(), panel);
}

TEST_F(ContentErrorsTest, AMissingRelayIsNamedWhenARewardButtonIsPressed) {
    Build({.locks = {0}});
    Open(0);
    // The relay comes from SetUp's own scene and outlives scene loads, so building a board without
    // one is not enough; it has to be destroyed.
    engine.Destroy(&VideoAdHandler::Instance.Get()->Object());
    Frames(1);
    Tap(*buttons[0]);
    EXPECT_TRUE(LogHasFragment("missing VideoAdHandler.Instance")) << LogText();
    // Still null, so the press was refused before the board noted which button to reward.
    EXPECT_EQ(board->State().curRewardButton, nullptr);
    EXPECT_TRUE(Covered(0));
}

TEST_F(ContentErrorsTest, ARewardButtonWithoutAButtonIsNamedAtSceneStart) {
    // The fixture's button list is already filled when configure runs, and the scene has not
    // started yet. Only the component goes; the object stays, so the message can give its name.
    Build({.configure = [this](Decorations&) { engine.Destroy(buttons[1]->GetComponent<Button>()); }});
    EXPECT_TRUE(LogHasFragment("missing Button on RewardButtons[1] 'Reward1'")) << LogText();
}

}  // namespace
