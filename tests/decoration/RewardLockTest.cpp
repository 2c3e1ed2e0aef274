// Reward locks through the real pointer path: covering, the three ways a video can go, the
// stored unlock and its key, boards with their own level names, and the late reward.
#include "DecorationKit.h"

using namespace platform;
using decoration_test::Options;

namespace {

class RewardLockTest : public decoration_test::DecorationTest {};

TEST_F(RewardLockTest, ALockedItemIsInertUntilUnlockedThenDraggableAtOnceAndUncoveredOnReopening) {
    // Item 8 is category 1 x 6 + slot 2, so only the third slot of the second category is locked.
    Build({.locks = {8}});
    Open(1);  // slot 2 holds item 8
    EXPECT_TRUE(Covered(2));
    // While it covers a slot, the button carries the item number, not the slot index.
    EXPECT_EQ(buttons[2]->Name(), "8");
    EXPECT_NEAR(buttons[2]->Position().x, slots[2]->Position().x, 1e-4f);
    EXPECT_NEAR(buttons[2]->Position().y, slots[2]->Position().y, 1e-4f);
    EXPECT_NEAR(board->State().Rewpos[2].x, slots[2]->Position().x, 1e-4f);
    EXPECT_FALSE(Draggable(*slots[2]));
    // The neighbours hold items 6, 7, 9, 10 and 11, which are not in the lock list.
    for (int i : {0, 1, 3, 4, 5}) {
        EXPECT_FALSE(Covered(i)) << i;
        EXPECT_TRUE(Draggable(*slots[static_cast<size_t>(i)])) << i;
    }
    // A press on the locked item lands on its reward button, never on the slot.
    EXPECT_EQ(engine.HitTest(ScreenOf(*slots[2])), buttons[2]);

    // The simulated video takes one frame to watch, so the four frames run by Reward are enough
    // for the reward to arrive.
    Reward(2);
    EXPECT_TRUE(LogHas("Got Reward Call from Ads"));
    EXPECT_TRUE(LogHas("Rewarding Method Started"));
    EXPECT_TRUE(LogHas("Rewarding Method Ended"));
    EXPECT_EQ(Unlocked("REWARDL8"), 1);
    EXPECT_TRUE(Draggable(*slots[2]));
    // Hidden and handed back to the idle parent are checked apart, since Covered turns false on
    // either one alone.
    EXPECT_FALSE(buttons[2]->ActiveSelf());
    EXPECT_EQ(buttons[2]->Parent(), idle);
    EXPECT_EQ(buttons[2]->Name(), "REWARD");
    EXPECT_FALSE(board->State().isVideoAdAvailable);
    // Dropped without reopening the category, so the unlock must have freed the slot on the spot.
    // The place is chosen by category, 1, and the sprite by item, 8.
    DropOnDish(2);
    EXPECT_EQ(SpriteOf(*places[1]), Sprite("m8"));

    // Leaving and coming back fills the slots again and runs a new lock check, which must now find
    // the stored unlock although 8 is still in the lock list.
    Open(0);
    Open(1);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Covered(i)) << i;
    EXPECT_TRUE(Draggable(*slots[2]));
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(RewardLockTest, TheKeyIsRewardThenTheLevelNameThenTheItemNumber) {
    // The parts are joined with no separator, so Cupcake and 12 give REWARDCupcake12.
    EXPECT_EQ(Decorations::RewardKey("L", 7), "REWARDL7");
    EXPECT_EQ(Decorations::RewardKey("Cupcake", 12), "REWARDCupcake12");
    Build({.locks = {7}, .level = "L"});
    Open(1);  // slot 1 holds item 7
    Reward(1);
    EXPECT_EQ(Unlocked("REWARDL7"), 1);
    // REWARDL1 is what the key would be if the slot index were used instead of item 7. The default
    // of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(engine.Prefs().GetInt("REWARDL1", -1), -1);
}

TEST_F(RewardLockTest, TwoBoardsWithDifferentLevelNamesKeepTheirOwnUnlocks) {
    Build({.locks = {0, 1}, .level = "Lemon", .scene = "LemonBoard"});
    Open(0);
    Reward(0);
    EXPECT_EQ(Unlocked("REWARDLemon0"), 1);

    // The same items are locked as before, so the level name is the only part of the key that
    // differs.
    Build({.locks = {0, 1}, .level = "Onion", .scene = "OnionBoard"});
    Open(0);
    EXPECT_TRUE(Covered(0));
    EXPECT_TRUE(Covered(1));

    // Back on the first level name, item 0 is open from the earlier visit and item 1, never
    // rewarded, is still covered.
    Build({.locks = {0, 1}, .level = "Lemon", .scene = "LemonBoard"});
    Open(0);
    EXPECT_FALSE(Covered(0));
    EXPECT_TRUE(Covered(1));
}

TEST_F(RewardLockTest, NoVideoReadyShowsThePopupAsksForOneAndTheItemStaysLocked) {
    // Scripted before the request, because the outcome applies to the next load.
    engine.Ads().ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("no fill"));
    Tovo_MediationHandler::Instance.Get()->RequestRewardBasedVideo();  // the loaded video goes
    Frames(2);
    // Stops the test here if a video is still ready, since the press would then play it and the
    // checks below would mean nothing.
    ASSERT_FALSE(VideoAdHandler::IsRewardedVideoAvailable());
    Build({.locks = {1}});
    Open(0);
    // Counted just before the press, so loads made by SetUp and by the failed request are left
    // out.
    const int loads = engine.Ads().CallCount("load rewarded test-rewarded");
    Tap(*buttons[1]);
    EXPECT_TRUE(popups[0]->ActiveSelf());
    EXPECT_FALSE(popups[1]->ActiveSelf());
    // The press itself asks for a new video, exactly once. The scripted failure is already used
    // up, so this load succeeds and serves the second press.
    EXPECT_EQ(engine.Ads().CallCount("load rewarded test-rewarded"), loads + 1);
    EXPECT_EQ(RewardedShows(), 0);
    EXPECT_TRUE(Covered(1));
    EXPECT_FALSE(Draggable(*slots[1]));
    EXPECT_EQ(Unlocked("REWARDL1"), 0);

    // The new video is there: the next press plays it, hides the popup and unlocks.
    Frames(2);
    Reward(1);
    EXPECT_FALSE(popups[0]->ActiveSelf());
    EXPECT_EQ(RewardedShows(), 1);
    EXPECT_EQ(Unlocked("REWARDL1"), 1);
    EXPECT_TRUE(Draggable(*slots[1]));
}

TEST_F(RewardLockTest, AVideoClosedEarlyLeavesTheItemLockedAndTheButtonPressable) {
    // Applies to the first show only; the second press below plays a video that is watched to its
    // end.
    engine.Ads().ScriptShow(AdFormat::Rewarded, ShowOutcome::CloseEarly());
    Build({.locks = {3}});
    Open(0);
    Reward(3);
    EXPECT_EQ(RewardedShows(), 1);
    EXPECT_FALSE(LogHas("Got Reward Call from Ads"));
    // Showing a video is not enough: the unlock is stored only when the reward comes.
    EXPECT_EQ(Unlocked("REWARDL3"), 0);
    EXPECT_TRUE(Covered(3));
    EXPECT_FALSE(Draggable(*slots[3]));
    // Pressed again, with the next video loaded: watched to the end this time.
    Frames(2);
    Reward(3);
    EXPECT_EQ(RewardedShows(), 2);
    EXPECT_EQ(Unlocked("REWARDL3"), 1);
    EXPECT_FALSE(Covered(3));
}

TEST_F(RewardLockTest, UnlocksAreKeptForTheNextVisit) {
    Build({.locks = {2, 3}});
    Open(0);
    Reward(2);
    // A different scene name with the same level name L. The unlock still holds because the scene
    // name is no part of the key.
    Build({.locks = {2, 3}, .scene = "Again"});
    Open(0);
    EXPECT_FALSE(Covered(2));
    EXPECT_TRUE(Draggable(*slots[2]));
    EXPECT_TRUE(Covered(3));
}

TEST_F(RewardLockTest, WithoutRewardsNothingIsCoveredWhateverTheLocksSay) {
    // The locks span both categories opened below: items 0 to 5 fill the first, 6 and 7 the first
    // two slots of the second.
    Build({.rewards = false, .locks = {0, 1, 2, 3, 4, 5, 6, 7}});
    Open(0);
    Open(1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Covered(i)) << i;
        EXPECT_TRUE(Draggable(*slots[static_cast<size_t>(i)])) << i;
    }
    // The reward buttons were not rewired: they keep their authored clicks.
    const auto& click = buttons[0]->GetComponent<Button>()->onClick;
    // Asserted, not just expected, because the next line reads the first binding.
    ASSERT_EQ(click.Count(), 1u);
    EXPECT_EQ(click.Bindings()[0].method, "Panel1BtnClick");
    EXPECT_FALSE(board->IsInvoking("CheckRewardLocks"));
}

TEST_F(RewardLockTest, SceneStartWiresEachRewardButtonToItsOwnClick) {
    // With no locks at all the buttons must still be wired, as wiring belongs to scene start and
    // not to the lock check.
    Build({.locks = {}});
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& click = buttons[i]->GetComponent<Button>()->onClick;
        // One binding, not two: the authored Panel1BtnClick was replaced, not added to.
        ASSERT_EQ(click.Count(), 1u);
        EXPECT_EQ(click.Bindings()[0].method, "RewardButtonClick");
        // Each button passes itself as the argument, which is how one shared handler can tell
        // which was pressed.
        EXPECT_EQ(click.Bindings()[0].arg.AsObject(), buttons[i]);
    }
    EXPECT_EQ(board->State().Rewpos.size(), slots.size());
}

TEST_F(RewardLockTest, ASlotNameThatDoesNotParseCountsAsItemZero) {
    Build({.locks = {0}});
    Open(0);
    EXPECT_TRUE(Covered(0));
    slots[1]->SetName("peach");
    // Called directly to repeat the check on the changed name without reopening, which would write
    // the item numbers again. Slot 1 held the unlocked item 1; its name now reads as 0, which is
    // locked, so both slots are covered.
    board->CheckRewardLocks();
    EXPECT_TRUE(Covered(0));
    EXPECT_TRUE(Covered(1));
    EXPECT_FALSE(Draggable(*slots[1]));
}

// --- Faults of the plain flow, mended -----------------------------------------------------

TEST_F(RewardLockTest, ARewardArrivingAfterTheBoardIsGoneDoesNothing) {
    // The watch of 30 frames is still running when the scene changes, and the 40 frames below
    // carry it past its end.
    engine.Ads().ScriptShow(AdFormat::Rewarded, ShowOutcome::Watch({"Reward", 1}, 30));
    Build({.locks = {0}});
    Open(0);
    Tap(*buttons[0]);
    // The relay and mediation handler survive this load but the board does not, so the fixture's
    // board, slots and buttons must not be used afterwards; the checks read only the log and the
    // stored keys.
    LoadBuilt("Elsewhere", [](Scene& s) { s.CreateObject("Nothing"); });
    Frames(40);
    // Proves that the reward did arrive, so the missing unlock is not just a video that never
    // finished.
    EXPECT_TRUE(LogHasFragment("HandleRewardBasedVideoRewarded event received"));
    EXPECT_FALSE(LogHas("Got Reward Call from Ads"));
    EXPECT_EQ(Unlocked("REWARDL0"), 0);
    EXPECT_EQ(ContentErrors(), 0) << LogText();
}

TEST_F(RewardLockTest, ANewlyOpenedCategoryIsInertUntilItsLockCheck) {
    Build({.locks = {6}});
    Open(0);
    for (auto* slot : slots) EXPECT_TRUE(Draggable(*slot));
    // Tapped directly because Open would run 0.1 s and go past the lock check.
    Tap(*categories[1]);  // two frames of 1/64 s: the check is still 0.05 s away
    ASSERT_TRUE(board->IsInvoking("CheckRewardLocks"));
    // Every slot is inert, not only the locked one, until the check has decided which items are
    // free.
    for (auto* slot : slots) EXPECT_FALSE(Draggable(*slot)) << slot->Name();
    // A drag of the locked item in that window goes nowhere.
    DropOnDish(0);
    EXPECT_FALSE(places[1]->ActiveSelf());
    Run(0.05f);
    EXPECT_TRUE(Covered(0));
    EXPECT_FALSE(Draggable(*slots[0]));
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(Draggable(*slots[static_cast<size_t>(i)])) << i;
}

TEST_F(RewardLockTest, AnUnlockWithNoRewardButtonPressedDoesNothing) {
    Build({.locks = {0}});
    Open(0);
    // Stands in for a reward with no press before it: the board has no current reward button, so
    // it cannot tell which item to unlock.
    board->VideoAdComplete();
    EXPECT_FALSE(LogHas("Got Reward Call from Ads"));
    EXPECT_EQ(Unlocked("REWARDL0"), 0);
    EXPECT_TRUE(Covered(0));
}

TEST_F(RewardLockTest, ALevelNameEndingInADigitIsReportedAtSceneStartAndKeepsItsKeys) {
    // With no separator in the key, level A1 with item 2 and level A with item 12 would both give
    // REWARDA12 and share one unlock.
    Build({.locks = {2}, .level = "A1"});
    EXPECT_TRUE(LogHasFragment("Content error in Decorations.OnStart"));
    EXPECT_TRUE(LogHasFragment("LevelName 'A1' ends in a digit"));
    // The board still works, with the key as written.
    Open(0);
    Reward(2);
    // The report does not alter the key, so unlocks already stored under such a name stay valid.
    EXPECT_EQ(Unlocked("REWARDA12"), 1);
}

}  // namespace
