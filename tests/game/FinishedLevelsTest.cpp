// A finished level is stored ("LevelDone_" + zero-based index) when its done screen is left,
// and the menu shows a star on its button; the unlock keys are as before.
#include "game/GameKit.h"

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
