// A finished level is stored ("LevelDone_" + zero-based index) when its done screen is left,
// and the menu shows a star on its button; the unlock keys are as before.
#include <map>
#include <set>
#include <string>
#include <vector>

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

// A level's done screen, and whether the level counts as finished once the screen shows (the
// last level, whose done screen unlocks nothing) or only when it is left.
struct DoneCase {
    int level;
    bool markedAtOnce;
};
class FinishedLevelTest : public FinishedLevelsTest, public ::testing::WithParamInterface<DoneCase> {};

TEST_P(FinishedLevelTest, TheDoneScreenMarksTheLevelAndTheMenuStarsIt) {
    const auto [level, markedAtOnce] = GetParam();
    const std::string finished = "LevelDone_" + std::to_string(level - 1);
    for (int i = 0; i < level; ++i) engine.Prefs().SetInt("Level_" + std::to_string(i), 1);
    ASSERT_TRUE(engine.LoadScene("Level" + std::to_string(level) + "_Done"));
    Frames(2);
    Seconds(3.5f);
    EXPECT_EQ(engine.Prefs().GetInt(finished, 0), markedAtOnce ? 1 : 0);
    DoneScreenToMenu();
    EXPECT_EQ(engine.Prefs().GetInt(finished, 0), 1);
    EXPECT_EQ(engine.Prefs().HasKey("Level_" + std::to_string(level)), level < 13) << "the next level unlocked";
    EXPECT_FALSE(engine.Prefs().HasKey("LevelDone_" + std::to_string(level)));
    Frames(1);
    // The menu opens on the page of the newest unlocked level, this one's or the next one's.
    SceneObject& button = At("Canvas/Levels/Level" + std::to_string(level));
    if (level == 13) {
        EXPECT_TRUE(button.ActiveInHierarchy()) << "the menu opens on the last level's page";
    }
    if (button.ActiveInHierarchy()) {
        platform::SceneObject* star = button.FindChild("Finished");
        ASSERT_NE(star, nullptr);
        EXPECT_TRUE(star->ActiveInHierarchy());
    }
    if (level < 13) {
        EXPECT_EQ(At("Canvas/Levels/Level" + std::to_string(level + 1)).FindChild("Finished"), nullptr)
            << "unlocked, not finished";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, FinishedLevelTest,
                         ::testing::Values(DoneCase{1, false}, DoneCase{12, false}, DoneCase{13, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace

namespace {

// The shipped menu: thirteen levels on pages of five, four and four, every one with its
// screens; it opens on the page of the newest unlocked level and the arrows lead between the
// pages.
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
    // Page by page: 5, 4 and 4 buttons, each row of a page centred on the board.
    std::vector<int> perPage;
    for (int page = 0; page < 3; ++page) {
        std::map<float, std::vector<float>> rows;  // y -> x of the buttons shown
        for (int n = 1; n <= 13; ++n)
            if (SceneObject& b = At("Canvas/Levels/Level" + std::to_string(n)); b.ActiveInHierarchy())
                rows[b.LocalPosition().y].push_back(b.LocalPosition().x);
        int shown = 0;
        for (const auto& [y, xs] : rows) {
            float sum = 0;
            for (float x : xs) sum += x;
            EXPECT_NEAR(sum / static_cast<float>(xs.size()), 0.0f, 1e-3f) << "page " << page << ", row at " << y;
            EXPECT_GE(xs.size(), 2u) << "page " << page << ": no lone button in a row";
            shown += static_cast<int>(xs.size());
        }
        perPage.push_back(shown);
        if (page < 2) Tap(At("Canvas/PageNext"));
    }
    EXPECT_EQ(perPage, (std::vector<int>{5, 4, 4}));
    EXPECT_FALSE(At("Canvas/PageNext").ActiveSelf());
    while (At("Canvas/PagePrev").ActiveSelf()) Tap(At("Canvas/PagePrev"));
    EXPECT_FALSE(At("Canvas/PagePrev").ActiveSelf());
    Tap(At("Canvas/Levels/Level1"));
    Seconds(1);
    EXPECT_NE(Scene(), "Menu") << "an unlocked level opens";
}

}  // namespace
