// A new level of an existing kind is one row of the level table plus its screens: the content
// folder of this test is the shipped one (linked, file by file) with one more row, level 14 of
// tests/game/data/new-recipe, and that level's two scene files. The headless player plays it
// by its script from the first scene through the menu's last page, its mixing screen and the
// row's board to its done screen, where the row's friend eats the dish, and back.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/GameKit.h"
#include "headless/GameStart.h"
#include "headless/Script.h"
#include "headless/ScriptPlayer.h"
#include "shell/LevelTable.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

const fs::path kRecipe = fs::path(KITCHEN_SOURCE_DIR) / "tests/game/data/new-recipe";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The shipped content under `dir`, every file linked, with the recipe's row appended to the
// level table and its scenes beside the shipped ones.
void MakeContentWithTheRecipe(const fs::path& dir) {
    const fs::path shipped(kitchen_test::kGameContent);
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path to = dir / fs::relative(entry.path(), shipped);
        if (entry.is_directory())
            fs::create_directories(to);
        else if (entry.path() != shipped / "levels.json")
            fs::create_symlink(entry.path(), to);
    }
    for (const auto& scene : fs::directory_iterator(kRecipe / "scenes"))
        fs::copy_file(scene.path(), dir / "scenes" / scene.path().filename());
    std::string table = ReadText(shipped / "levels.json");
    const size_t end = table.rfind(']');
    ASSERT_NE(end, std::string::npos);
    table.insert(table.rfind('}', end) + 1, ",\n" + ReadText(kRecipe / "row.json"));
    std::ofstream(dir / "levels.json") << table;
}

TEST(NewRecipeTest, ALevelAddedAsOneRowAndItsScreensIsPlayedFromTheMenuToItsDoneScreen) {
    kitchen_test::TempFolder folder;
    const fs::path content = folder.File("content");
    ASSERT_NO_FATAL_FAILURE(MakeContentWithTheRecipe(content));

    Engine engine;
    engine.Prefs().SetInt("Level_13", 1);  // level 14 unlocked
    kitchen::StartGame(engine, content.string());
    ASSERT_EQ(kitchen_test::ContentProblems(engine), "");
    ASSERT_EQ(LevelTable::Current->Rows().size(), 14u);
    EXPECT_TRUE(LevelTable::Current->Playable(14));

    kitchen::Script script;
    std::string error;
    ASSERT_TRUE(kitchen::LoadScript((kRecipe / "scripts/level14.txt").string(), script, error)) << error;
    std::ostringstream trace;
    kitchen::ScriptPlayer::Options options;
    options.trace = &trace;
    kitchen::ScriptPlayer player(engine, options);
    const kitchen::ScriptPlayer::Result result = player.Run(script);
    ASSERT_TRUE(result.ok) << result.message << "\n" << trace.str();
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find("lands on") != std::string::npos) ADD_FAILURE() << line;
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
    EXPECT_EQ(engine.Prefs().GetInt("LevelDone_13", 0), 1) << "the menu stars level 14";
}

}  // namespace
