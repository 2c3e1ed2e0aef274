// Every scene of the shipped build list loads on its own and runs for a while without a
// content error: a typo in a class, field, method, reference or resource name fails here.
#include <string>
#include <vector>

#include "game/GameKit.h"

using namespace platform;

namespace {

TEST(SceneListTest, EveryBuildListSceneLoadsAndRunsWithoutContentErrors) {
    std::vector<std::string> names;
    {
        Engine probe;
        ASSERT_TRUE(kitchen_test::LoadGameContent(probe)) << kitchen_test::ContentProblems(probe);
        for (int i = 0; i < probe.Scenes().Count(); ++i) names.push_back(probe.Scenes().At(i)->name);
    }
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Start");

    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        SCOPED_TRACE("scene " + std::to_string(i) + " \"" + names[static_cast<size_t>(i)] + "\"");
        Engine engine;
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine));
        engine.LoadScene(i);
        engine.Step();
        EXPECT_EQ(engine.ActiveScene().Name(), names[static_cast<size_t>(i)]);
        // Long enough for the delayed steps of every scene's start (the station's first batch).
        engine.RunFor(2.0f);
        EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
    }
}

}  // namespace
