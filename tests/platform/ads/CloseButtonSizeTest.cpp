// The full-screen ad's close button on screens of several sizes: at least 96 px square at
// 1280 x 720 and as large in proportion on other screens, in the top right corner, within
// the screen; a press anywhere else on the ad (its body, its corners, next to the button)
// does nothing and does not reach the game.
#include <gtest/gtest.h>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

struct Screen {
    float width, height;
    float smallestSide;  // px
};

class CloseButtonSizeTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<Screen> {
protected:
    std::shared_ptr<InterstitialAd> ShowOne() {
        AdsSettings settings;
        settings.fillAfterFrames = 1;
        settings.playerWaitsForCloseButton = true;
        engine.Ads().Configure(settings);
        engine.Ads().SetRequestConfiguration({true, true, MaxAdContentRating::G});
        auto ad = engine.Ads().CreateInterstitialAd("i");
        ad->LoadAd({});
        Frames(1);
        ad->Show();
        Seconds(6);
        return ad;
    }
};

TEST_P(CloseButtonSizeTest, TheButtonIsLargeInTheCornerAndTheBodyTakesNoPress) {
    const Screen& screen = GetParam();
    engine.SetScreenSize({screen.width, screen.height});
    auto ad = ShowOne();
    ASSERT_TRUE(ad->IsShowing());
    ASSERT_TRUE(ad->CloseButtonShown());

    const GuiRect r = ad->CloseButtonRect();
    EXPECT_GE(r.width, screen.smallestSide);
    EXPECT_GE(r.height, screen.smallestSide);
    EXPECT_GE(r.x, screen.width * 0.75f);  // the top right corner, wholly on the screen
    EXPECT_LE(r.x + r.width, screen.width);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.y + r.height, screen.height * 0.25f);

    // A grid of presses over the ad, the button's rectangle left out: each one is the ad's and
    // closes nothing.
    for (float fy = 0.02f; fy < 1; fy += 0.08f)
        for (float fx = 0.02f; fx < 1; fx += 0.08f) {
            const Vec2 at{screen.width * fx, screen.height * fy};
            if (at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height) continue;
            EXPECT_TRUE(engine.Ads().PressAt(at)) << at.x << "," << at.y;
        }
    for (const Vec2 beside : {Vec2{r.x - 2, r.y + r.height / 2}, Vec2{r.x + r.width / 2, r.y + r.height + 2}})
        EXPECT_TRUE(engine.Ads().PressAt(beside));
    Frames(3);
    EXPECT_TRUE(ad->IsShowing());
    EXPECT_EQ(engine.Ads().CallCount("close interstitial i"), 0);

    EXPECT_TRUE(engine.Ads().PressAt({r.x + 2, r.y + 2}));  // the button's own corner closes it
    Frames(1);
    EXPECT_FALSE(ad->IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseButtonSizeTest,
                         ::testing::Values(Screen{1280, 720, 96}, Screen{1920, 1080, 144}, Screen{2560, 1440, 192},
                                           Screen{2400, 1080, 144}, Screen{854, 480, 64}, Screen{480, 270, 48}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
