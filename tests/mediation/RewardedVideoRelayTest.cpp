// Rewarded-video relays: each relay class on its own (typed over the three), and two relays
// used side by side.
#include <gtest/gtest.h>

#include <algorithm>

#include "mediation/MediationFixture.h"
#include "mediation/VHandler.h"
#include "mediation/VideoAdHandler.h"
#include "mediation/VideoAdHandlerUpdates.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

constexpr const char* kRelayLine = "VideAdhandler: -OnVideoCompleted";

// The handler and all three relays in the first scene.
class RelayFixture : public kitchen_test::MediationFixture {
protected:
    void StartWithRelays() {
        StartHandler(false, [](Scene& s) {
            s.CreateObject("VideoAdHandler").AddComponent<VideoAdHandler>();
            s.CreateObject("VHandler").AddComponent<VHandler>();
            s.CreateObject("VideoAdHandlerUpdates").AddComponent<VideoAdHandlerUpdates>();
        });
        Frames(1);  // the first video has loaded
    }
    // Subscriptions on the rewarded video's reward and close events (the handler holds one each).
    int RewardSubscriptions() const { return handler->rewardBasedVideo->onRewardEarned.Count(); }
    int CloseSubscriptions() const { return handler->rewardBasedVideo->onClosed.Count(); }
};

template <class Relay>
class RelayTest : public RelayFixture {
protected:
    Relay& relay() { return *Relay::Instance.Get(); }
};

using Relays = ::testing::Types<VideoAdHandler, VHandler, VideoAdHandlerUpdates>;
TYPED_TEST_SUITE(RelayTest, Relays);

TYPED_TEST(RelayTest, NoVideoGivesOneLoadRequestAndNoCallback) {
    this->sdk.ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("No fill"));
    this->sdk.ScriptLoad(AdFormat::Rewarded, LoadOutcome::Fail("No fill"));
    this->StartWithRelays();
    ASSERT_FALSE(TypeParam::IsRewardedVideoAvailable());
    int called = 0;
    this->relay().ShowRewardVideo([&] { ++called; });
    this->Frames(5);
    EXPECT_EQ(this->Loads(AdFormat::Rewarded), 2);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(this->LogHas(kRelayLine));
    EXPECT_EQ(this->RewardSubscriptions(), 1);
    EXPECT_EQ(this->CloseSubscriptions(), 1);
}

TYPED_TEST(RelayTest, WatchedVideoCallsBackOnceAndLeavesNoSubscription) {
    this->StartWithRelays();
    ASSERT_TRUE(TypeParam::IsRewardedVideoAvailable());
    int called = 0;
    int loadsBefore = this->Loads(AdFormat::Rewarded);
    this->relay().ShowRewardVideo([&] { ++called; });
    EXPECT_EQ(this->RewardSubscriptions(), 2);
    EXPECT_EQ(this->CloseSubscriptions(), 2);
    EXPECT_EQ(called, 0);  // only once the reward is earned
    this->Frames(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(this->Loads(AdFormat::Rewarded) - loadsBefore, 2);  // the handler's and the relay's
    EXPECT_EQ(this->RewardSubscriptions(), 1);
    EXPECT_EQ(this->CloseSubscriptions(), 1);
    EXPECT_EQ(this->LogCount(kRelayLine), 1);
    // The handler's close handler runs first: it subscribed first.
    auto& lines = this->engine.Log().Lines();
    auto closed = std::find(lines.begin(), lines.end(), "HandleRewardBasedVideoClosed event received");
    auto relayed = std::find(lines.begin(), lines.end(), kRelayLine);
    EXPECT_LT(closed, relayed);

    // A reward the SDK reports after the close is not delivered.
    this->sdk.Raise(this->handler->rewardBasedVideo, AdRewardEarned{{"Reward", 1}});
    this->Frames(1);
    EXPECT_EQ(called, 1);
}

TYPED_TEST(RelayTest, EarlyCloseCallsNothingAndALaterVideoCallsOnlyItsOwnCallback) {
    this->StartWithRelays();
    int first = 0, second = 0;
    this->sdk.ScriptShow(AdFormat::Rewarded, ShowOutcome::CloseEarly());
    this->relay().ShowRewardVideo([&] { ++first; });
    this->Frames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(this->RewardSubscriptions(), 1);
    ASSERT_TRUE(TypeParam::IsRewardedVideoAvailable());
    this->relay().ShowRewardVideo([&] { ++second; });
    this->Frames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TYPED_TEST(RelayTest, WithoutAMediationHandlerNothingIsAvailableOrRequested) {
    this->LoadBuilt("Start", [](Scene& s) { s.CreateObject("Relay").AddComponent<TypeParam>(); });
    EXPECT_FALSE(TypeParam::IsRewardedVideoAvailable());
    int called = 0;
    this->relay().ShowRewardVideo([&] { ++called; });
    this->Frames(2);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(this->sdk.Calls().empty());
    EXPECT_TRUE(this->engine.Log().Lines().empty()) << this->LogText();
}

TEST_F(RelayFixture, VHandlerAndVideoAdHandlerKeepTheirCallbacksApart) {
    StartWithRelays();
    ASSERT_NE(static_cast<Component*>(VHandler::Instance.Get().Get()),
              static_cast<Component*>(VideoAdHandler::Instance.Get().Get()));
    int menu = 0, board = 0, menuAgain = 0;
    sdk.ScriptShow(AdFormat::Rewarded, ShowOutcome::CloseEarly());
    VHandler::Instance.Get()->ShowRewardVideo([&] { ++menu; });  // closed early: its slot stays set
    Frames(3);
    VideoAdHandler::Instance.Get()->ShowRewardVideo([&] { ++board; });
    EXPECT_FALSE(VHandler::IsRewardedVideoAvailable());  // one video on screen at a time
    Frames(3);
    EXPECT_EQ(board, 1);
    EXPECT_EQ(menu, 0);
    EXPECT_FALSE(VideoAdHandler::callBack.Get());  // cleared by its reward
    EXPECT_TRUE(VHandler::callBack.Get());         // the stale one stays until its next show
    VHandler::Instance.Get()->ShowRewardVideo([&] { ++menuAgain; });
    Frames(3);
    EXPECT_EQ(menuAgain, 1);
    EXPECT_EQ(board, 1);
    EXPECT_EQ(menu, 0);
    EXPECT_EQ(RewardSubscriptions(), 1);
    EXPECT_EQ(CloseSubscriptions(), 1);
}

}  // namespace
