// The menu's reward row on the shipped content: a video button plays a rewarded video and its
// item is unlocked and stored once a grown-up has passed the parental gate; with no video ready the "no video" popup
// comes up and closes.
#include <string>

#include "game/GameKit.h"
#include "platform/components/ViewGroup.h"

using namespace platform;

namespace {

class MenuRewardRowTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        Seconds(1.5f);
        ASSERT_EQ(engine.ActiveScene().Name(), "Home");
        Tap(At("Canvas/PlayButton"));
        Seconds(0.5f);
        ASSERT_EQ(engine.ActiveScene().Name(), "Menu") << LogText();
    }
    // The row renames its buttons "RewardBtn-<i>" when it starts.
    SceneObject& VideoButton(int i) { return At("Canvas/Rewards/RewardBtn-" + std::to_string(i)); }
    bool Shown(SceneObject& button) {
        return button.ActiveInHierarchy() && button.GetComponent<ViewGroup>()->alpha > 0;
    }
};

TEST_F(MenuRewardRowTest, AVideoUnlocksItsItemAndWithoutOneThePopupShows) {
    EXPECT_EQ(engine.Prefs().GetString("MenuRewards"), "000");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown(VideoButton(i))) << i;

    // The video waits behind the parental gate; closing it changes nothing.
    Tap(VideoButton(0));
    ASSERT_TRUE(At("ParentalGate/Panel").ActiveSelf()) << LogText();
    Tap(At("ParentalGate/Panel/Close"));
    Seconds(3);
    EXPECT_TRUE(Shown(VideoButton(0)));
    EXPECT_EQ(engine.Prefs().GetString("MenuRewards"), "000");
    EXPECT_FALSE(LogHas("HandleRewardBasedVideoOpened event received"));

    Seconds(30);  // the closed gate rests
    Tap(VideoButton(0));
    ASSERT_NO_FATAL_FAILURE(PassParentalGate());
    for (int frame = 0; frame < 300 && Shown(VideoButton(0)); ++frame) engine.Step();
    EXPECT_FALSE(Shown(VideoButton(0))) << LogText();
    EXPECT_EQ(engine.Prefs().GetString("MenuRewards"), "100");
    EXPECT_TRUE(At("Canvas/Rewards/Item0").GetComponent<ViewGroup>()->blocksPointer);

    // The next video is still loading: the popup asks the child to come back later.
    Tap(VideoButton(1));
    ASSERT_TRUE(At("Canvas/NoVideo").ActiveSelf()) << LogText();
    Tap(At("Canvas/NoVideo/Close"));
    EXPECT_FALSE(At("Canvas/NoVideo").ActiveSelf());
    EXPECT_EQ(engine.Prefs().GetString("MenuRewards"), "100");
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

}  // namespace
