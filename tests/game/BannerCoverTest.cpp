// The banner on the home screen steps aside for the full-screen panels: hidden while the
// parental gate asks, while its rest picture shows and while the exit panel is up, and back
// once each is gone. And the first scene carries the young children's ad pacing.
#include "game/GameKit.h"
#include "platform/ads/AdsSdk.h"
#include "safety/AdPacing.h"

using namespace platform;

namespace {

class BannerCoverTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
        Seconds(3);
        ASSERT_EQ(Scene(), "Home") << LogText();
    }
    bool BannerShown() { return !engine.Ads().VisibleBanners().empty(); }
};

TEST_F(BannerCoverTest, TheBannerIsHiddenUnderTheGateItsRestAndTheExitPanel) {
    ASSERT_TRUE(BannerShown()) << LogText();

    Tap(At("Canvas/MoreGamesButton"));
    ASSERT_TRUE(At("ParentalGate/Panel").ActiveSelf());
    EXPECT_FALSE(BannerShown());
    EXPECT_TRUE(LogHas("Banner hidden under a full-screen panel"));
    Tap(At("ParentalGate/Panel/Close"));
    EXPECT_TRUE(BannerShown());

    Tap(At("Canvas/MoreGamesButton"));  // resting now: the calm picture, and no banner over it
    ASSERT_TRUE(At("ParentalGate/Rest").ActiveSelf());
    EXPECT_FALSE(BannerShown());
    Seconds(5);
    EXPECT_FALSE(At("ParentalGate/Rest").ActiveSelf());
    EXPECT_TRUE(BannerShown());

    engine.PressBack();
    Frames(2);
    ASSERT_TRUE(At("ExitPanel/Block").ActiveSelf());
    EXPECT_FALSE(BannerShown());
    Seconds(1);
    Tap(At("ExitPanel/Panel/Stay"));
    Frames(1);
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(engine.Ads().CallCount("hide banner test-banner"), 3);
    EXPECT_EQ(engine.Ads().CallCount("show banner test-banner"), 3);
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

TEST_F(BannerCoverTest, TheFirstSceneCarriesTheYoungChildrensPacing) {
    const AdPacing* pacing = AdPacing::Instance.Get().Get();
    ASSERT_NE(pacing, nullptr);
    EXPECT_TRUE(pacing->enabled);
    EXPECT_GE(pacing->launchQuietSeconds, 300);
    EXPECT_GE(pacing->minSecondsBetween, 300);
    EXPECT_GE(pacing->levelsPerInterstitial, 2);
    EXPECT_EQ(pacing->levelScenePrefixes, (std::vector<std::string>{"Level", "Decorate_"}));
}

}  // namespace
