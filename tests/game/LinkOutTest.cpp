// After the parental gate, a link first shows where it goes: the store page's picture and the
// door out, a bar filling, a back arrow that keeps the child in the game; then it opens. When
// the front end reports that nothing could open it, a picture says so until its back arrow.
// The home screen's more-games button goes the same way; no banner shows over any of it.
#include "game/GameKit.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/Image.h"
#include "safety/LinkOut.h"

using namespace platform;

namespace {

constexpr const char* kMakerPage = "market://dev?id=brindle.kitchen";

class LinkOutTest : public kitchen_test::GameFixture {
protected:
    LinkOut* link = nullptr;

    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
        Seconds(3);
        ASSERT_EQ(Scene(), "Home");
        link = LinkOut::Instance.Get().Get();
        ASSERT_NE(link, nullptr);
    }

    void ThroughTheGate() {
        Tap(At("Canvas/MoreGamesButton"));
        ASSERT_NO_FATAL_FAILURE(PassParentalGate());
    }
    bool BannerShown() { return !engine.Ads().VisibleBanners().empty(); }
};

TEST_F(LinkOutTest, APassShowsWhereTheLinkGoesAndThenOpensIt) {
    ASSERT_NO_FATAL_FAILURE(ThroughTheGate());
    ASSERT_TRUE(link->IsShowing());
    for (const char* part : {"LinkOut/Panel/Store", "LinkOut/Panel/Leave", "LinkOut/Panel/Back"})
        EXPECT_TRUE(At(part).ActiveInHierarchy()) << part;
    EXPECT_EQ(link->Url(), kMakerPage);
    EXPECT_FALSE(BannerShown());
    EXPECT_NE(engine.HitTest(ScreenOf(At("Canvas/PlayButton"))), &At("Canvas/PlayButton"));
    Seconds(1.5f);
    EXPECT_NEAR(At("LinkOut/Panel/Frame/Bar").GetComponent<Image>()->fillAmount, 0.5f, 0.05f);
    EXPECT_TRUE(engine.OpenedUrls().empty());
    Seconds(1.6f);
    EXPECT_FALSE(link->IsShowing());
    ASSERT_EQ(engine.OpenedUrls(), std::vector<std::string>{kMakerPage});
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

TEST_F(LinkOutTest, TheBackArrowStaysInTheGame) {
    ASSERT_NO_FATAL_FAILURE(ThroughTheGate());
    Seconds(1);
    Tap(At("LinkOut/Panel/Back"));
    EXPECT_FALSE(link->IsShowing());
    Seconds(5);
    EXPECT_TRUE(engine.OpenedUrls().empty());
    EXPECT_TRUE(LogHas("Link out: back to the game; market://dev?id=brindle.kitchen not opened"));
    EXPECT_EQ(Scene(), "Home");
}

TEST_F(LinkOutTest, ALinkNothingCouldOpenShowsAPictureUntilItsBackArrow) {
    ASSERT_NO_FATAL_FAILURE(ThroughTheGate());
    Seconds(3.1f);
    ASSERT_EQ(engine.OpenedUrls().size(), 1u);
    EXPECT_FALSE(At("LinkOut/Failed").ActiveSelf());
    engine.UrlNotOpened(kMakerPage, "only web links (https) open on this computer");  // as the window reports it
    Frames(1);
    ASSERT_TRUE(At("LinkOut/Failed").ActiveSelf());
    EXPECT_TRUE(LogHas("Link out: nothing could open market://dev?id=brindle.kitchen"));
    EXPECT_FALSE(BannerShown());
    Tap(At("LinkOut/Failed/Back"));
    EXPECT_FALSE(At("LinkOut/Failed").ActiveSelf());
    EXPECT_TRUE(BannerShown());
}

}  // namespace
