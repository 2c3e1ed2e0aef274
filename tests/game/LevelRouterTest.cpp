// LevelRouter: the level scene moves on to the chosen level's first screen, and a level
// without one goes back to the menu with a content error instead of an empty screen.
#include <string>
#include <vector>

#include "game/GameKit.h"
#include "headless/GameStart.h"
#include "shell/LevelRouter.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Each row describes one routing decision: a level number, the list of first screens, a fallback,
// and the scene and log expected afterwards. The test registers the reachable scenes, sets the
// static level number, builds a scene holding a configured router, runs one frame and compares the
// active scene and the log. The level number must be set before the router's scene is built.
struct RouteCase {
    const char* name;
    int levelNo;
    std::vector<std::string> firstScreens;
    std::string fallback;
    std::string expectedScene;
    std::string expectedError;  // fragment of the logged content error; empty: none
};

class LevelRouterTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<RouteCase> {};
class LevelRouterColumnsTest : public kitchen_test::EngineFixture {};

TEST_P(LevelRouterTest, LoadsTheFirstScreenOfTheChosenLevel) {
    const RouteCase& c = GetParam();
    for (const char* name : {"Menu", "Level1_Mix", "Level2_Mix"})
        engine.Scenes().AddBuilder(name, [](Scene& scene) { scene.CreateObject("Screen"); });
    MenuManager::LevelNo = c.levelNo;
    // The level table: one row per first screen.
    for (const std::string& first : c.firstScreens) {
        LevelRow row;
        if (!first.empty()) row.screens = {first};
        LevelTable::Current->Add(row);
    }
    LoadBuilt("Level", [&c](Scene& scene) {
        auto* router = scene.CreateObject("Router").AddComponent<LevelRouter>();
        router->fallbackScene = c.fallback;
    });
    Frames(1);
    EXPECT_EQ(engine.ActiveScene().Name(), c.expectedScene) << LogText();
    if (c.expectedError.empty())
        EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
    else
        EXPECT_TRUE(LogHasFragment(c.expectedError)) << LogText();
}

// Levels count from one and list entries from zero: level 2 takes entry 1, "Level2_Mix", while
// levels 0 and 3 match no entry.
const std::vector<std::string> kTwoLevels = {"Level1_Mix", "Level2_Mix"};

// An empty entry counts as no first screen, as EmptyEntry shows for level 2. With an empty
// fallback the error is still logged, but the active scene stays "Level".
INSTANTIATE_TEST_SUITE_P(
    Routes, LevelRouterTest,
    ::testing::Values(RouteCase{"FirstLevel", 1, kTwoLevels, "Menu", "Level1_Mix", ""},
                      RouteCase{"SecondLevel", 2, kTwoLevels, "Menu", "Level2_Mix", ""},
                      RouteCase{"LevelPastTheList", 3, kTwoLevels, "Menu", "Menu", "level 3 has no first screen"},
                      RouteCase{"LevelZero", 0, kTwoLevels, "Menu", "Menu", "level 0 has no first screen"},
                      RouteCase{"EmptyEntry", 2, {"Level1_Mix", ""}, "Menu", "Menu", "level 2 has no first screen"},
                      RouteCase{"SceneNotBuilt",
                                1,
                                {"Level1_Cut"},
                                "Menu",
                                "Menu",
                                "level 1 starts with scene 'Level1_Cut', which is not in the build list"},
                      RouteCase{"NoFallbackStays", 3, kTwoLevels, "", "Level", "level 3 has no first screen"}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// The board and done routers take their column of the chosen level's row; a row whose board
// is not built goes back to the menu naming the column.
TEST_F(LevelRouterColumnsTest, TheBoardAndDoneRoutersLoadTheirScreenOfTheRow) {
    for (const char* name : {"Menu", "Two_Board", "Two_Done"})
        engine.Scenes().AddBuilder(name, [](Scene& scene) { scene.CreateObject("Screen"); });
    for (const std::string name : {"One", "Two"}) {
        LevelRow row;
        row.screens = {name + "_Mix"};
        row.board = name + "_Board";
        row.done = name + "_Done";
        LevelTable::Current->Add(row);
    }
    struct Case {
        int level;
        const char* column;
        const char* expectedScene;
        const char* expectedError;
    } cases[] = {
        {2, "board", "Two_Board", ""},
        {2, "done", "Two_Done", ""},
        {1, "board", "Menu", "level 1's decoration board is scene 'One_Board', which is not in the build list"},
        {2, "plate", "Menu", "level 2 has no screen \"plate\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " of level " + std::to_string(c.level));
        engine.Log().Clear();
        MenuManager::LevelNo = c.level;
        const std::string column = c.column;
        LoadBuilt("Route_" + column + std::to_string(c.level), [column](Scene& scene) {
            scene.CreateObject("Router").AddComponent<LevelRouter>()->column = column;
        });
        Frames(1);
        EXPECT_EQ(engine.ActiveScene().Name(), c.expectedScene) << LogText();
        if (*c.expectedError == 0)
            EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
        else
            EXPECT_TRUE(LogHasFragment(c.expectedError)) << LogText();
    }
}

// A level's screen opened directly (--scene, a script's open) plays on as that level: the board
// and done routers then take its row, here level 11's (its board names no level).
TEST(LevelOpenedDirectlyTest, ItsBoardAndDoneScreenFollowFromItsRow) {
    Engine engine;
    kitchen::StartGame(engine, kitchen_test::kGameContent);
    engine.Step();
    ASSERT_TRUE(kitchen::GoToScene(engine, "Level11_Cut"));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 11);
    ASSERT_TRUE(kitchen::GoToScene(engine, "Decorate_Fritters"));
    EXPECT_EQ(MenuManager::LevelNo.Get(), 11) << "a board names no level";
    for (const auto& [router, screen] : {std::pair{"LevelBoard", "Decorate_Fritters"}, {"LevelDone", "Level11_Done"}}) {
        engine.LoadScene(router);
        engine.RunFor(0.1f);
        EXPECT_EQ(engine.ActiveScene().Name(), screen) << kitchen_test::ContentProblems(engine);
    }
}

}  // namespace
