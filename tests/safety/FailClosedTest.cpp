// Safety fails closed: a run that lacks its ParentalGate starts no video and opens no page,
// one that lacks its AdPacing shows no interstitial, and the ads debug panel stays off unless
// a scene turns it on. Each case leaves out one piece and tries what it guards.
#include <gtest/gtest.h>

#include "mediation/MediationFixture.h"
#include "mediation/VideoAdHandler.h"
#include "safety/AdPacing.h"
#include "safety/ParentalGate.h"
#include "shell/MoreGames.h"

using namespace platform;

namespace {

class FailClosedTest : public kitchen_test::MediationFixture {
protected:
    FailClosedTest() { openSafety = false; }

    // The handler, a video relay and the more-games link, with the gate and the pacing as asked.
    void Start(bool withGate, bool withPacing) {
        StartHandler(false, [withGate, withPacing](Scene& s) {
            s.CreateObject("Relay").AddComponent<VideoAdHandler>();
            s.CreateObject("More").AddComponent<MoreGamesManager>()->developerPage = "market://dev?id=test.maker";
            if (withGate) s.CreateObject("Gate").AddComponent<ParentalGate>();
            if (withPacing) {
                auto* pacing = s.CreateObject("Pacing").AddComponent<AdPacing>();
                pacing->launchQuietSeconds = 0;
                pacing->levelsPerInterstitial = 0;
            }
        });
        Frames(3);  // the first interstitial and rewarded video fill
    }
};

TEST_F(FailClosedTest, WithoutAParentalGateNoVideoStartsAndNoPageOpens) {
    Start(false, true);
    ASSERT_TRUE(VideoAdHandler::IsRewardedVideoAvailable());
    bool rewarded = false;
    VideoAdHandler::Instance.Get()->ShowRewardVideo([&] { rewarded = true; });
    engine.FindIncludingInactive("More")->GetComponent<MoreGamesManager>()->MoreBtnClickFun();
    Frames(10);
    EXPECT_EQ(sdk.CallCount("show rewarded test-rewarded"), 0);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(LogHas("No parental gate in this run; a rewarded video not done")) << LogText();
    EXPECT_TRUE(engine.OpenedUrls().empty());
}

TEST_F(FailClosedTest, WithoutAdPacingNoInterstitialShows) {
    Start(true, false);
    ASSERT_TRUE(handler->interstitial && handler->interstitial->IsLoaded());
    handler->ShowInterstitial();
    Frames(3);
    EXPECT_EQ(sdk.CallCount("show interstitial test-interstitial"), 0);
    EXPECT_TRUE(LogHas("Interstitial skipped: no AdPacing in this run")) << LogText();
}

TEST_F(FailClosedTest, TheDebugPanelIsOffUnlessASceneTurnsItOn) {
    LoadBuilt("Start", [](Scene& s) { s.CreateObject("Mediation").AddComponent<Tovo_MediationHandler>(); });
    Frames(5);
    EXPECT_TRUE(engine.GetGui().Commands().empty());
}

}  // namespace
