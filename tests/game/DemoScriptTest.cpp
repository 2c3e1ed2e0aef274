// The demo script of the headless player (content/scripts/demo.txt) plays levels 1 and 2 on
// the shipped content from the first scene back to the menu; its screenshots are skipped here
// (no renderer), everything else runs as in `kitchen --headless`.
#include <sstream>
#include <string>

#include "game/GameKit.h"
#include "headless/GameStart.h"
#include "headless/Script.h"
#include "headless/ScriptPlayer.h"
#include "platform/components/Widgets.h"

using namespace platform;

namespace {

TEST(DemoScriptTest, PlaysLevelsOneAndTwoBackToTheMenuWithLevelThreeUnlocked) {
    Engine engine;
    kitchen::StartGame(engine, kitchen_test::kGameContent);
    kitchen::Script script;
    std::string error;
    ASSERT_TRUE(kitchen::LoadScript(kitchen_test::kGameContent + "/scripts/demo.txt", script, error)) << error;

    std::ostringstream trace;
    kitchen::ScriptPlayer::Options options;
    options.trace = &trace;
    kitchen::ScriptPlayer player(engine, options);
    kitchen::ScriptPlayer::Result result = player.Run(script);
    ASSERT_TRUE(result.ok) << result.message << "\n" << trace.str();
    // Every tap and every drag's press landed on what it named (drop targets are not noted).
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find("lands on") != std::string::npos) ADD_FAILURE() << line;

    EXPECT_EQ(engine.Prefs().GetInt("Level_1", 0), 1);
    EXPECT_EQ(engine.Prefs().GetInt("Level_2", 0), 1);
    ASSERT_EQ(engine.ActiveScene().Name(), "Menu");
    for (int level = 2; level <= 4; ++level)
        EXPECT_EQ(kitchen_test::ObjectAt(engine, "Canvas/Levels/Level" + std::to_string(level))
                      .GetComponent<Button>()
                      ->IsInteractable(),
                  level <= 3)
            << level;
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

}  // namespace
