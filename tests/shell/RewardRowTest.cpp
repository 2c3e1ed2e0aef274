// Menu reward rows, for both MenuRewardAD (over VHandler) and RewardManager (over
// VideoAdHandler): the first start, applying the stored row, a watched, missing or closed
// video, button placement, stored strings of the wrong shape, and the named event handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "shell/MenuRewardAD.h"
#include "shell/RewardManager.h"
#include "shell/ShellKit.h"

using namespace platform;
using kitchen_test::AddBox;

namespace {

// Runs one set of reward-row tests twice, once for each pairing of a row component with the ad
// relay it listens to. Start loads the game with just that relay, and OpenShop then builds a scene
// with four items and buttons and finds the row in it. A test taps a button, lets frames pass, and
// compares the items, the buttons and the string stored under kKey. Stored strings must be set
// before OpenShop, because the row reads them when its scene starts, and scripted ad outcomes
// before Start, so that the first request already meets them.
template <class R, class L>
struct RowKind {
    using Row = R;
    using Relay = L;
};
using RowKinds = testing::Types<RowKind<MenuRewardAD, VHandler>, RowKind<RewardManager, VideoAdHandler>>;

struct KindName {
    // The test framework calls this to name each typed suite. A row type other than MenuRewardAD
    // gets the second name, so a third kind needs a branch of its own to stay distinguishable in
    // the results.
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<typename Kind::Row, MenuRewardAD> ? "MenuRewardAD" : "RewardManager";
    }
};

// OpenShop gives this key to the row and Stored reads it back, so both look at the same entry.
constexpr const char* kKey = "MenuRow";

// Tests fill this with designated initializers, which must follow the order of the fields here.
// Fields left out keep the defaults.
struct RowOptions {
    bool rewardOnStart = true;
    bool alignWithObj = false;
    Vec2 offset = {0, 0};
    bool isTesting = false;
};

template <class Kind>
class RewardRowTest : public shell_test::ShellFixture {
protected:
    using Row = typename Kind::Row;
    // Null until OpenShop runs. Each call looks the row up again, so it refers to the row of the
    // latest shop.
    Row* row = nullptr;

    // The game with only the relay of the row under test, so a row that used the other
    // relay would find none.
    void Start() {
        StartGame(true, [](Scene& s) { s.CreateObject("Relay").AddComponent<typename Kind::Relay>(); });
    }

    // Loads a scene `name` with a row of four items under "Shelf" (y = -2) and their reward
    // buttons at the root (y = 2); each button passes itself to rewardAdClick.
    void OpenShop(const RowOptions& o, const std::string& name = "Shop") {
        LoadBuilt(name, [o](Scene& s) {
            auto& shelf = s.CreateObject("Shelf");
            // The parent sits away from the origin, so local and world coordinates of an item
            // differ, here by (1, -1).
            shelf.SetPosition({1, -1, 0});
            auto& rowObj = s.CreateObject("Row");
            auto* r = rowObj.AddComponent<Row>();
            for (int i = 0; i < 4; ++i) {
                // Gives x = -4.5, -1.5, 1.5 and 4.5, so the one-unit-wide items don't overlap.
                float x = -4.5f + 3.0f * static_cast<float>(i);
                auto& item = AddBox(s, "Item" + std::to_string(i), {x, -2, 0.5f}, {1, 1}, &shelf);
                // The depth differs on purpose from the item's 0.5: the alignment test compares z,
                // and a button left where it was built would fail there.
                auto& button = AddBox(s, "Btn" + std::to_string(i), {x, 2, -2});
                button.AddComponent<ViewGroup>();
                // The button hands over itself because the click handler takes the index from its
                // name. The row gives it that name at start, so "Btn2" has become "RewardBtn-2" by
                // the time it is pressed.
                button.AddComponent<Button>()->onClick.Add(&rowObj, "rewardAdClick", Value(&button));
                // Item i and button i must be added in the same step, since the position in these
                // lists pairs them with each other and with character i of the stored string.
                r->rewardObjs.push_back(&item);
                r->rewardBtns.push_back(&button);
            }
            auto& popup = s.CreateObject("AdPopup");
            popup.SetActive(false);
            r->adPop2 = &popup;
            r->rewardPart = s.CreateObject("Burst").AddComponent<ParticleEmitter>();
            r->rewardName = kKey;
            r->rewardOnStart = o.rewardOnStart;
            r->alignWithObj = o.alignWithObj;
            r->BtnOffset = o.offset;
            r->isTesting = o.isTesting;
        });
        row = engine.FindComponent<Row>();
        ASSERT_NE(row, nullptr);
    }

    SceneObject& RewardButton(int i) {
        // Inactive objects are included because the button of an unlocked item is hidden, and
        // Shown still has to ask about it. The name exists only after the row has started and
        // renamed its buttons.
        SceneObject* b = engine.FindIncludingInactive("RewardBtn-" + std::to_string(i));
        if (b == nullptr) throw std::runtime_error("no reward button " + std::to_string(i));
        return *b;
    }
    SceneObject& Item(int i) { return *engine.Find("Item" + std::to_string(i)); }
    bool Usable(int i) {
        auto* g = Item(i).template GetComponent<ViewGroup>();
        return g != nullptr && g->interactable && g->blocksPointer;
    }
    // "1" where the item is usable and its button hidden, "0" where it is locked and shown.
    std::string Shown() {
        // An item and a button that disagree, such as a usable item whose button is still active,
        // give "?", which no expected string contains. With item 1 unlocked and the rest locked
        // the result is "0100".
        std::string s;
        for (int i = 0; i < 4; ++i) {
            bool open = Usable(i) && !RewardButton(i).ActiveSelf();
            bool locked = !Usable(i) && RewardButton(i).ActiveSelf();
            s += open ? "1" : locked ? "0" : "?";
        }
        return s;
    }
    std::string Stored() { return engine.Prefs().GetString(kKey); }
    bool LinesInOrder(const std::vector<std::string>& wanted) {
        auto& lines = engine.Log().Lines();
        // Finds the wanted lines only as an unbroken run. The sum on the left keeps the unsigned
        // arithmetic from wrapping when the log is shorter: with one line and two wanted, 0 + 2 <=
        // 1 is false and the loop doesn't start.
        for (size_t i = 0; i + wanted.size() <= lines.size(); ++i)
            if (std::equal(wanted.begin(), wanted.end(), lines.begin() + static_cast<long>(i))) return true;
        return false;
    }
    // Presses reward button i and lets the player watch (or close) the video.
    void PressAndWatch(int i) {
        Tap(RewardButton(i));
        // The frames let the scripted show end and its result reach the row before the caller
        // checks anything.
        Frames(4);
    }
};

TYPED_TEST_SUITE(RewardRowTest, RowKinds, KindName);

// --- Start -----------------------------------------------------------------------------------

TYPED_TEST(RewardRowTest, FirstStartStoresOneZeroPerItemAndNamesTheButtons) {
    this->Start();
    // With rewardOnStart off, the test shows that creating the entry, naming the buttons and
    // adding the groups don't depend on that option.
    this->OpenShop({.rewardOnStart = false});
    EXPECT_EQ(this->Stored(), "0000");
    // The empty line must come directly before the zeros: the row logs what it found, then what it
    // stored.
    EXPECT_TRUE(this->LinesInOrder({"", "0000"})) << this->LogText();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(this->row->rewardBtns[static_cast<size_t>(i)]->Name(), "RewardBtn-" + std::to_string(i));
        EXPECT_NE(this->Item(i).template GetComponent<ViewGroup>(), nullptr);
    }
    EXPECT_EQ(this->row->rewardLength, 4);
    EXPECT_EQ(this->row->rewardDefault, "0000");
}

TYPED_TEST(RewardRowTest, AStoredRowIsAppliedAtStart) {
    this->engine.Prefs().SetString(kKey, "0100");
    this->Start();
    this->OpenShop({.isTesting = true});
    EXPECT_EQ(this->Shown(), "0100");
    EXPECT_TRUE(this->LogHas("Start Check: 0100"));
    EXPECT_EQ(this->Stored(), "0100");
}

TYPED_TEST(RewardRowTest, AlignedButtonsSitAtTheirItemsPlusTheOffsetUnderTheItemsParent) {
    this->Start();
    // Nothing is stored, so all four items start locked and all buttons stay visible.
    this->OpenShop({.alignWithObj = true, .offset = {10, -5}});
    SceneObject* shelf = this->engine.Find("Shelf");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Vec3 item = this->Item(i).Position();
        Vec3 button = this->RewardButton(i).Position();
        EXPECT_NEAR(button.x, item.x + 10, 1e-4);
        EXPECT_NEAR(button.y, item.y - 5, 1e-4);
        // The offset has only x and y, so the depth has to come from the item alone.
        EXPECT_NEAR(button.z, item.z, 1e-4);
        EXPECT_EQ(this->RewardButton(i).Parent(), shelf);
    }
}

// --- Rewards ---------------------------------------------------------------------------------

TYPED_TEST(RewardRowTest, AWatchedVideoUnlocksThePressedItemWithABurstWhereItsButtonWas) {
    this->engine.Prefs().SetString(kKey, "0100");
    this->Start();
    this->OpenShop({.isTesting = true});
    // Taken before the press, so the burst is compared with the place where the player saw the
    // button.
    Vec3 buttonAt = this->RewardButton(2).Position();
    this->PressAndWatch(2);
    // Only position 2 changes; the earlier unlock at position 1 stays, so "0100" becomes "0110".
    EXPECT_EQ(this->Stored(), "0110");
    EXPECT_TRUE(this->Usable(2));
    // The pressed button disappears through its group, by zero alpha and no interaction, so the
    // test checks the group and not the active flag.
    auto* group = this->RewardButton(2).template GetComponent<ViewGroup>();
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    auto& burst = *this->engine.template FindComponent<ParticleEmitter>();
    EXPECT_EQ(burst.Object().Position(), buttonAt);
    EXPECT_GT(burst.EmittedCount(), 0);
    // A granted reward logs this line twice; the test without a video expects it not to appear.
    EXPECT_EQ(this->LogCount("1234567"), 2);
    EXPECT_TRUE(this->LinesInOrder({"End Check: 0110", "0110"})) << this->LogText();
    EXPECT_FALSE(this->Usable(0));
    EXPECT_FALSE(this->Usable(3));
}

TYPED_TEST(RewardRowTest, WithNoVideoReadyThePopupShowsALoadIsRequestedAndNothingChanges) {
    // Makes the first request of the game fail, so nothing is loaded when the button is pressed.
    this->sdk.ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("No fill"));
    this->engine.Prefs().SetString(kKey, "0100");
    this->Start();
    this->OpenShop({});
    // Counted after the shop is open, so the difference below contains only the request caused by
    // the press.
    int loadsBefore = this->Loads(AdFormat::Rewarded);
    this->PressAndWatch(2);
    EXPECT_TRUE(this->engine.FindIncludingInactive("AdPopup")->ActiveSelf());
    EXPECT_EQ(this->Loads(AdFormat::Rewarded), loadsBefore + 1);
    EXPECT_EQ(this->Stored(), "0100");
    EXPECT_EQ(this->Shown(), "0100");
    EXPECT_EQ(this->LogCount("1234567"), 0);
}

TYPED_TEST(RewardRowTest, AVideoClosedEarlyLeavesTheItemLockedAndTheButtonCanBePressedAgain) {
    // The script covers one show. The second press gets a normal, completed video and turns "0100"
    // into "0110".
    this->sdk.ScriptShow(AdFormat::Rewarded, ShowOutcome::CloseEarly());
    this->engine.Prefs().SetString(kKey, "0100");
    this->Start();
    this->OpenShop({});
    this->PressAndWatch(2);
    EXPECT_EQ(this->Stored(), "0100");
    EXPECT_FALSE(this->Usable(2));
    EXPECT_EQ(this->RewardButton(2).template GetComponent<ViewGroup>()->alpha, 1.0f);
    this->PressAndWatch(2);  // the relay asked for the next video when the first one closed
    EXPECT_EQ(this->Stored(), "0110");
}

TYPED_TEST(RewardRowTest, AButtonWithoutAnIndexInItsNameIsAContentErrorAndPlaysNoVideo) {
    this->Start();
    this->OpenShop({});
    SceneObject* popup = this->engine.FindIncludingInactive("AdPopup");
    // The call goes straight to the handler, because the popup isn't a pressable button. Guard
    // catches the error and logs it with the label given here.
    this->engine.Guard("test click", [&] { this->row->rewardAdClick(popup); });
    EXPECT_TRUE(this->LogHas("Content error in test click: reward button name 'AdPopup' has no index after '-'"))
        << this->LogText();
    this->Frames(3);
    EXPECT_EQ(this->sdk.CallCount("show rewarded test-rewarded"), 0);
    EXPECT_EQ(this->Stored(), "0000");
}

// --- Stored strings of another shape ----------------------------------------------------------

TYPED_TEST(RewardRowTest, StoredStringsOfAnyShapeAreReadByPositionAndTheWriteKeepsTheWholeRow) {
    struct Case {
        const char* stored;  // null: no entry
        bool rewardOnStart;
        const char* shownAtStart;  // null: nothing applied, every button as the scene made it
        // Position 3 is locked or unapplied at the start of each case, so its button can be
        // pressed. The reward sets that position and pads or cuts the rest to four: "01" becomes
        // "0101" and "010011" also becomes "0101". The case with a two-byte character has four
        // bytes but three characters, so the "1" counts as position 2. Its literal is split
        // because the hex escape would otherwise take in the following digit.
        const char* afterRewardOnThree;
    } cases[] = {
        {"0100", true, "0100", "0101"},
        {"01", true, "0100", "0101"},      // shorter: missing positions are locked
        {"010011", true, "0100", "0101"},  // longer: the row's own positions only
        {"0x1?", true, "0010", "0x11"},    // other characters are locked and kept
        {"0\xC3\xA9"
         "1",
         true, "0010",
         "0\xC3\xA9"
         "11"},                            // characters, not bytes
        {"0100", false, nullptr, "0101"},  // never loaded: earlier unlocks are kept
        {"01", false, nullptr, "0101"},
        {"0x1?", false, nullptr, "0x11"},
        {nullptr, false, nullptr, "0001"},
    };
    this->Start();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + (c.rewardOnStart ? " on" : " off"));
        // An entry left by the previous case must be replaced or deleted, or this case would start
        // from that one's result.
        if (c.stored)
            this->engine.Prefs().SetString(kKey, c.stored);
        else
            this->engine.Prefs().DeleteKey(kKey);
        // A new scene name per case gives each one a fresh row, while the game and its relay are
        // started just once.
        this->OpenShop({.rewardOnStart = c.rewardOnStart}, "Shop" + std::to_string(n++));
        if (c.shownAtStart)
            EXPECT_EQ(this->Shown(), c.shownAtStart);
        else
            for (int i = 0; i < 4; ++i) EXPECT_TRUE(this->RewardButton(i).ActiveSelf()) << i;
        this->PressAndWatch(3);
        EXPECT_EQ(this->Stored(), c.afterRewardOnThree);
        EXPECT_TRUE(this->Usable(3));
    }
}

// --- Handlers named after the framework's events -------------------------------------------

TYPED_TEST(RewardRowTest, TheNamedEventHandlersLogTheirTagAndTheCompleteOneGrants) {
    this->Start();
    this->OpenShop({});
    for (const char* name : {"RewardedVideoAdResultIncomplete", "RewardedVideoAdAvailable",
                             "RewardedVideoAdFetchFailed", "RewardedVideoAdShowFailed"}) {
        // Call reports whether the row has a handler of that name, so a renamed handler fails here
        // and not only at the log check.
        ASSERT_TRUE(this->row->Call(name, Value("tag7")));
        EXPECT_TRUE(this->LogHas(std::string("RewardAd - ") + name + " - adTag tag7"));
    }
    EXPECT_EQ(this->Stored(), "0000");
    // The completion handler receives just a tag, so the item to unlock comes from these two
    // fields. They are set by hand here in place of a press.
    this->row->curRewardId = 1;
    this->row->curRewardBtn = &this->RewardButton(1);
    ASSERT_TRUE(this->row->Call("RewardedVideoAdResultComplete", Value("tag8")));
    EXPECT_TRUE(this->LogHas("RewardAd - RewardedVideoAdResultComplete - adTag tag8"));
    EXPECT_EQ(this->Stored(), "0100");
    EXPECT_TRUE(this->Usable(1));
    ASSERT_TRUE(this->row->Call("ShowRewardedAd"));
    EXPECT_TRUE(this->LogHas("RewardAd - ShowRewardedAd - Begin"));
}

}  // namespace
