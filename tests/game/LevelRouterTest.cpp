// LevelRouter: the level scene moves on to the chosen level's first screen, and a level
// without one goes back to the menu with a content error instead of an empty screen.
#include <string>
#include <vector>

#include "shell/LevelRouter.h"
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

TEST_P(LevelRouterTest, LoadsTheFirstScreenOfTheChosenLevel) {
    const RouteCase& c = GetParam();
    // Level1_Cut is left out of these scenes on purpose, so the SceneNotBuilt row lists a first
    // screen that can't be loaded.
    for (const char* name : {"Menu", "Level1_Mix", "Level2_Mix"})
        engine.Scenes().AddBuilder(name, [](Scene& scene) { scene.CreateObject("Screen"); });
    // LevelNo is static and outlives a single test, so every row sets it instead of relying on the
    // value left by the previous one.
    MenuManager::LevelNo = c.levelNo;
    LoadBuilt("Level", [&c](Scene& scene) {
        auto* router = scene.CreateObject("Router").AddComponent<LevelRouter>();
        router->firstScreens = c.firstScreens;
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

}  // namespace
