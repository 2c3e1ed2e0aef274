// The level table read from a content folder's levels.json: a good file gives its rows and
// puts their scenes in the build list; each kind of bad row is reported naming the file, the
// line and column, the row and the field, and only that row is kept out of play.
#include <fstream>
#include <string>

#include "game/GameKit.h"
#include "platform/core/Resources.h"
#include "shell/LevelTable.h"

using namespace platform;

namespace {

// A good row of level `n`: scenes "L<n>_Mix", "L<n>_Bake", "Board<n>", "L<n>_Done" and the
// sprites "dish_<state>" the test folder has. On one line, so its faults are on that line.
std::string GoodRow(int n) {
    // For n = 2 this is "L2", the prefix of the level's two screens and its done scene; the
    // board's name is built from the number alone, as "Board2".
    const std::string l = "L" + std::to_string(n);
    // Raw strings let the JSON quotes stand unescaped, and the text breaks off wherever the number
    // or prefix goes in. The bad rows below are made by replacing exact pieces of this text, so a
    // change to its spacing, field order or values has to be carried over to them.
    return R"({"level": )" + std::to_string(n) + R"(, "dish": "cake", "screens": [")" + l + R"(_Mix", ")" + l +
           R"(_Bake"], "board": "Board)" + std::to_string(n) + R"(", "done": ")" + l +
           R"(_Done", "friend": "Cat", "pictures": {"cooked": "dish_cooked", "board": "dish_board", "done": "dish_done", "menu": "dish_menu", "finale": "dish_finale"}})";
}

// Puts in place every scene file and sprite that good rows 1 and 2 refer to, so a report in a test
// comes from the table text it loads. A test that uses a good row 3 would need its scenes added in
// SetUp.
class LevelTableTest : public kitchen_test::EngineFixture {
protected:
    kitchen_test::TempFolder folder;

    void SetUp() override {
        // An ofstream creates no directories, so without this the scene files below would silently
        // not be written.
        std::filesystem::create_directories(folder.File("scenes"));
        for (const char* scene : {"L1_Mix", "L1_Bake", "Board1", "L1_Done", "L2_Mix", "L2_Bake", "Board2", "L2_Done"})
            std::ofstream(folder.File("scenes/" + std::string(scene) + ".json")) << "{\"objects\": []}";
        // The bad rows count on names left out here and above: "dish_lost", "L2_Fry", "Board9" and
        // "L9_Done" must stay absent.
        for (const char* state : {"cooked", "board", "done", "menu", "finale"})
            engine.GetResources().AddSprite(std::string("dish_") + state, {2, 1});
    }
    // Writes levels.json and loads it; true when nothing was reported.
    bool Load(const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the load reads it. Opening it truncates the file, so a test may call Load
        // several times.
        std::ofstream(folder.File("levels.json")) << text;
        return LevelTable::Load(engine, folder.File(""));
    }
    const LevelTable& Table() { return LevelTable::Current; }
};

TEST_F(LevelTableTest, AGoodTableGivesItsRowsAndPutsTheirScenesInTheBuildList) {
    ASSERT_TRUE(Load("{\"levels\": [\n" + GoodRow(1) + ",\n" + GoodRow(2) + "\n]}")) << LogText();
    // An ASSERT, because the next line dereferences what Find gives for level 2.
    ASSERT_EQ(Table().Rows().size(), 2u);
    const LevelRow& two = *Table().Find(2);
    EXPECT_EQ(two.level, 2);
    EXPECT_EQ(two.dish, "cake");
    EXPECT_EQ(two.screens, (std::vector<std::string>{"L2_Mix", "L2_Bake"}));
    EXPECT_EQ(two.FirstScreen(), "L2_Mix");
    EXPECT_EQ(two.Screen("board"), "Board2");
    EXPECT_EQ(two.Screen("done"), "L2_Done");
    EXPECT_EQ(two.friendName, "Cat");
    EXPECT_EQ(two.pictures.cooked, "dish_cooked");
    EXPECT_EQ(two.pictures.board, "dish_board");
    EXPECT_EQ(two.pictures.done, "dish_done");
    EXPECT_EQ(two.pictures.menu, "dish_menu");
    EXPECT_EQ(two.pictures.finale, "dish_finale");
    EXPECT_TRUE(Table().Playable(1) && Table().Playable(2));
    // Levels count from 1, so 0 and 3 are the numbers just outside a table of two rows.
    EXPECT_FALSE(Table().Playable(0) || Table().Playable(3));
    // A sample that touches both rows and each kind of scene: first screen, later screen, board
    // and done.
    for (const char* scene : {"L1_Mix", "L2_Bake", "Board2", "L2_Done"}) {
        const int index = engine.Scenes().IndexOf(scene);
        ASSERT_GE(index, 0) << scene;
        EXPECT_EQ(engine.Scenes().At(index)->file, folder.File("scenes/" + std::string(scene) + ".json"));
    }
}

TEST_F(LevelTableTest, AFolderWithoutATableHasNoLevels) {
    // Calls the table's own Load, since the fixture's would first write a levels.json. A missing
    // file counts as an empty table, not as a fault.
    EXPECT_TRUE(LevelTable::Load(engine, folder.File(""))) << LogText();
    EXPECT_TRUE(Table().Rows().empty());
}

// Row 2 of a table whose row 1 is good, on line 3 of the file.
struct BadRow {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::string row;
    std::string report;  // what the log line says after "levels.json:3:"
};

// The parameter interface is mixed in, rather than deriving from TestWithParam, because the
// fixture already brings the test base class.
class LevelTableBadRowTest : public LevelTableTest, public ::testing::WithParamInterface<BadRow> {};

TEST_P(LevelTableBadRowTest, IsReportedWithFileLineRowAndFieldAndOnlyThatRowIsOutOfPlay) {
    const BadRow& c = GetParam();
    EXPECT_FALSE(Load("{\"levels\": [\n" + GoodRow(1) + ",\n" + c.row + "\n]}"));
    const std::string prefix = "Content: " + folder.File("levels.json") + ":3:";
    bool found = false;
    for (const auto& line : engine.Log().Lines())
        found = found || (line.rfind(prefix, 0) == 0 && line.find(c.report) != std::string::npos);
    EXPECT_TRUE(found) << "wanted " << prefix << "...: " << c.report << "\n" << LogText();
    // The bad row still takes its place in Rows(), even when it is not an object; only Playable
    // tells it from a good one.
    ASSERT_EQ(Table().Rows().size(), 2u);
    EXPECT_TRUE(Table().Playable(1));
    EXPECT_FALSE(Table().Playable(2));
}

// Changes the first match in its own copy of the text. If `from` is not there, find gives npos and
// replace throws std::out_of_range, so a case that no longer fits GoodRow cannot pass on an
// unchanged row.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Each case but the first is good row 2 with one piece changed. Quotes in the search text matter:
// "dish" with both quotes matches the field name, not a sprite such as "dish_cooked".
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelTableBadRowTest,
    ::testing::Values(
        BadRow{"NotAnObject", "[\"L2_Mix\"]", "row 2: a row is an object"},
        BadRow{"UnknownField", Replace(GoodRow(2), "\"dish\"", "\"colour\": 1, \"dish\""),
               "row 2, \"colour\": unknown field"},
        BadRow{"MissingField", Replace(GoodRow(2), "\"friend\": \"Cat\", ", ""), "row 2, \"friend\": missing"},
        BadRow{"WrongNumber", Replace(GoodRow(2), "\"level\": 2", "\"level\": 3"),
               "row 2, \"level\": must be 2: levels are numbered 1, 2, 3, ... in row order"},
        BadRow{"NameNotAString", Replace(GoodRow(2), "\"dish\": \"cake\"", "\"dish\": 7"),
               "row 2, \"dish\": must be a name, not the number 7"},
        BadRow{"NoScreens", Replace(GoodRow(2), "[\"L2_Mix\", \"L2_Bake\"]", "[]"),
               "row 2, \"screens\": must be a list of scene names"},
        BadRow{"MissingScreenFile", Replace(GoodRow(2), "L2_Bake", "L2_Fry"),
               "row 2, \"screens\": no scene \"L2_Fry\""},
        BadRow{"MissingBoard", Replace(GoodRow(2), "Board2", "Board9"), "row 2, \"board\": no scene \"Board9\""},
        BadRow{"MissingDoneScreen", Replace(GoodRow(2), "L2_Done", "L9_Done"), "row 2, \"done\": no scene \"L9_Done\""},
        BadRow{"UnknownFriend", Replace(GoodRow(2), "\"Cat\"", "\"Fox\""),
               "row 2, \"friend\": no friend \"Fox\" (the friends: Bear, Bunny, Cat)"},
        BadRow{"MissingSprite", Replace(GoodRow(2), "\"menu\": \"dish_menu\"", "\"menu\": \"dish_lost\""),
               "row 2, \"pictures.menu\": no sprite \"dish_lost\" in the sprite manifest"},
        BadRow{"MissingPicture", Replace(GoodRow(2), "\"finale\": \"dish_finale\"", "\"final\": \"dish_finale\""),
               "row 2, \"pictures.finale\": missing"},
        BadRow{
            "UnknownPictureState",
            Replace(GoodRow(2), "\"finale\": \"dish_finale\"", "\"finale\": \"dish_finale\", \"raw\": \"dish_done\""),
            "row 2, \"pictures.raw\": unknown state"}),
    [](const ::testing::TestParamInfo<BadRow>& info) { return std::string(info.param.name); });

// A file that is not a table at all: reported with its place, and no level is there to play.
TEST_F(LevelTableTest, ADamagedOrMisshapenFileIsReportedAndGivesNoLevels) {
    struct Case {
        const char* text;
        std::string report;
    } cases[] = {
        {"{\"levels\": [\n{\"level\": 1,,}\n]}", "the level table is damaged: " + folder.File("levels.json") + ":2:"},
        {"[1, 2]", folder.File("levels.json") + ":1:1: the level table is an object {\"levels\": "},
        {"{\"levels\": [], \"more\": 1}", folder.File("levels.json") + ":1:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine.Log().Clear();
        EXPECT_FALSE(Load(c.text));
        EXPECT_TRUE(LogHasFragment("Content: " + c.report)) << LogText();
        EXPECT_TRUE(Table().Rows().empty());
    }
}

}  // namespace
