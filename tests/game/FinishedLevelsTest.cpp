// A finished level is stored ("LevelDone_" + zero-based index) when its done screen is left,
// and the menu shows a star on its button; the unlock keys are as before.
#include <set>
#include <string>

#include "game/GameKit.h"
#include "platform/components/Image.h"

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

// The shipped menu: thirteen levels on pages of six, every one with its screens; it opens on
// the page of the newest unlocked level and the arrows lead between the pages.
TEST_F(FinishedLevelsTest, TheShippedMenuOpensOnThePageOfTheNewestUnlockedLevel) {
    for (int i = 0; i < 8; ++i) engine.Prefs().SetInt("Level_" + std::to_string(i), 1);  // levels 1-8
    ASSERT_TRUE(engine.LoadScene("Menu"));
    Frames(2);
    EXPECT_TRUE(At("Canvas/Levels/Level8").ActiveInHierarchy());
    EXPECT_FALSE(At("Canvas/Levels/Level1").ActiveInHierarchy());
    EXPECT_TRUE(At("Canvas/PagePrev").ActiveSelf());
    EXPECT_TRUE(At("Canvas/PageNext").ActiveSelf());
    std::set<std::string> dishes;
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        SceneObject& button = At("Canvas/Levels/Level" + std::to_string(n));
        EXPECT_EQ(button.FindChild("Soon"), nullptr) << "every level is shipped";
        EXPECT_EQ(button.GetComponent<platform::Button>()->interactable, n <= 8);
        // On the page shown, an open level shows its dish and number, a locked one the padlock.
        SceneObject& face = At("Canvas/Levels/Level" + std::to_string(n) + "/Face");
        if (button.ActiveInHierarchy()) {
            EXPECT_EQ(face.ActiveSelf(), n <= 8);
        }
        const auto* dish = At("Canvas/Levels/Level" + std::to_string(n) + "/Face/Dish").GetComponent<platform::Image>();
        ASSERT_NE(dish, nullptr);
        ASSERT_NE(dish->sprite, nullptr);
        EXPECT_TRUE(dishes.insert(dish->sprite->name).second) << dish->sprite->name << " shown twice";
    }
    Tap(At("Canvas/PagePrev"));
    EXPECT_TRUE(At("Canvas/Levels/Level1").ActiveInHierarchy());
    EXPECT_FALSE(At("Canvas/PagePrev").ActiveSelf());
    Tap(At("Canvas/Levels/Level1"));
    Seconds(1);
    EXPECT_NE(Scene(), "Menu") << "an unlocked level opens";
}

}  // namespace
