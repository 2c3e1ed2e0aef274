// A finished level is stored ("LevelDone_" + zero-based index) when its done screen is left,
// and the menu shows a star on its button; the unlock keys are as before.
#include <string>

#include "game/GameKit.h"

using platform::SceneObject;

namespace {

class FinishedLevelsTest : public kitchen_test::GameFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
    }
};

TEST_F(FinishedLevelsTest, LeavingTheDoneScreenMarksTheLevelAndTheMenuStarsIt) {
    ASSERT_TRUE(engine.LoadScene("Level1_Done"));
    Frames(2);
    Seconds(3.5f);
    EXPECT_EQ(engine.Prefs().GetInt("LevelDone_0", 0), 0);
    DoneScreenToMenu();
    EXPECT_EQ(engine.Prefs().GetInt("LevelDone_0", 0), 1);
    EXPECT_EQ(engine.Prefs().GetInt("Level_1", 0), 1);
    EXPECT_FALSE(engine.Prefs().HasKey("LevelDone_1"));
    Frames(1);
    platform::SceneObject* star = At("Canvas/Levels/Level1").FindChild("Finished");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->ActiveInHierarchy());
    EXPECT_EQ(At("Canvas/Levels/Level2").FindChild("Finished"), nullptr) << "unlocked, not finished";
}

}  // namespace

namespace {

// On the shipped menu of six buttons: one page, no arrows; level 6 has no screens yet.
TEST_F(FinishedLevelsTest, TheShippedMenuIsOnePageAndALevelWithoutScreensIsComingSoon) {
    for (int i = 0; i < 6; ++i) engine.Prefs().SetInt("Level_" + std::to_string(i), 1);
    ASSERT_TRUE(engine.LoadScene("Menu"));
    Frames(2);
    EXPECT_FALSE(At("Canvas/PagePrev").ActiveSelf());
    EXPECT_FALSE(At("Canvas/PageNext").ActiveSelf());
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        SceneObject& button = At("Canvas/Levels/Level" + std::to_string(n));
        const bool shipped = engine.Scenes().IndexOf("Level" + std::to_string(n) + "_Done") >= 0;
        EXPECT_EQ(button.GetComponent<platform::Button>()->interactable, shipped);
        EXPECT_EQ(button.FindChild("Soon") != nullptr, !shipped);
    }
    Tap(At("Canvas/Levels/Level6"));
    Seconds(1);
    EXPECT_EQ(Scene(), "Menu") << "a coming-soon level does not open";
}

}  // namespace
