// The headless mode end to end on a small content folder: the exit code, the printed log and
// actions, failures naming the script line, and screenshots drawn without a display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SdlTestSupport.h"
#include "frontend/HeadlessMode.h"
#include "frontend/Options.h"

namespace {

const std::string kContent = std::string(KITCHEN_SOURCE_DIR) + "/tests/app/data/content";

struct Outcome {
    int code;
    std::string out, err;
};

Outcome Headless(const std::string& script, const std::string& screenshots = {}) {
    kitchen::Options o;
    o.headless = true;
    o.script = script;
    o.content = kContent;
    o.screenshots = screenshots;
    std::ostringstream out, err;
    int code = kitchen::RunHeadless(o, out, err);
    return {code, out.str(), err.str()};
}

std::string WriteScript(const std::string& text) {
    auto file = kitchen_test::ScratchDir() / "script.txt";
    std::ofstream(file) << text;
    return file.string();
}

TEST(HeadlessMode, PlaysTheScriptPrintingLogAndActionsAndWritesScreenshots) {
    auto dir = kitchen_test::ScratchDir() / "shots";
    Outcome r = Headless(kContent + "/scripts/smoke.txt", dir.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("> 4: tap Open\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Renderer: cannot load the sprite \"ghost\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Nothing"), std::string::npos) << "lines after stop do not run";
    for (const char* name : {"before.png", "after.png"}) {
        SDL_Surface* png = IMG_Load((dir / name).string().c_str());
        ASSERT_NE(png, nullptr) << name << ": " << IMG_GetError();
        // The button is drawn over the background: the frame is not blank.
        EXPECT_FALSE(kitchen_test::Near(kitchen_test::PixelAt(png, 424, 330), kitchen_test::PixelAt(png, 10, 10), 8))
            << name;
        SDL_FreeSurface(png);
    }
}

TEST(HeadlessMode, AFailedExpectationExitsWithOneNamingTheLine) {
    Outcome r = Headless(WriteScript("wait 0.1\n\ntap Open\nexpect-inactive Panel\nwait 1\n"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("script.txt:4: expect-inactive Panel: \"Panel\" is active"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("> 5:"), std::string::npos);
}

TEST(HeadlessMode, BadInputExitsWithTwo) {
    Outcome missing = Headless("/nonexistent/script.txt");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script /nonexistent/script.txt"), std::string::npos);
    Outcome malformed = Headless(WriteScript("wait 1\njump\n"));
    EXPECT_EQ(malformed.code, 2);
    EXPECT_NE(malformed.err.find("script.txt:2: unknown action \"jump\""), std::string::npos) << malformed.err;
    EXPECT_EQ(malformed.out, "") << "nothing runs when the script does not parse";
    // A folder reads as empty text on Linux: it is bad input, not an empty script that passes.
    Outcome folder = Headless(kitchen_test::ScratchDir().string());
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find(" is a folder, not a file"), std::string::npos) << folder.err;
    std::string big(kitchen::kMaxScriptBytes + 10, '#');
    Outcome tooLong = Headless(WriteScript(big));
    EXPECT_EQ(tooLong.code, 2);
    EXPECT_NE(tooLong.err.find("script.txt: the script is more than the 1048576 bytes"), std::string::npos)
        << tooLong.err.substr(0, 300);
    EXPECT_LT(tooLong.err.size(), 400u) << "the message does not echo the script";
}

// Paths that cannot work exit with 2 and say why before anything is played or changed.
struct BadPaths {
    const char* label;
    std::string script, content, prefs;
    const char* message;
};

class BadStartPaths : public ::testing::TestWithParam<BadPaths> {};

TEST_P(BadStartPaths, ExitWithTwoAndSayWhy) {
    const BadPaths& c = GetParam();
    std::string script = WriteScript("wait 1\n");  // first: it clears the scratch folder
    auto scratch = std::filesystem::path(script).parent_path() / "paths";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "folder" / "inside");
    std::ofstream(scratch / "folder" / "inside" / "keep.txt") << "user data";
    std::filesystem::create_directories(scratch / "empty-content" / "scenes");
    std::ofstream(scratch / "empty-content" / "scenes" / "build_list.json") << "{\"scenes\": []}";
    auto at = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : (scratch / p).string(); };
    kitchen::Options o;
    o.headless = true;
    o.script = c.script.empty() ? script : at(c.script);
    o.content = c.content.empty() ? kContent : at(c.content);
    o.prefs = at(c.prefs);
    std::ostringstream out, err;
    int code = kitchen::RunHeadless(o, out, err);
    EXPECT_EQ(code, 2) << out.str() << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str().find("passed"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(scratch / "folder" / "inside" / "keep.txt")) << "the folder stays as it was";
    EXPECT_FALSE(std::filesystem::exists(scratch / "folder.damaged"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadStartPaths,
    ::testing::Values(BadPaths{"MissingContent", "", "/nonexistent/content", "", "is not a folder"},
                      BadPaths{"ContentWithoutBuildList", "", "folder", "", "has no scenes/build_list.json"},
                      BadPaths{"ContentWithNoScenes", "", "empty-content", "", "has no scenes"},
                      BadPaths{"PrefsIsAFolder", "", "", "folder", "is a folder; give the preference file"}),
    [](const auto& info) { return std::string(info.param.label); });

struct Args {
    std::vector<std::string> args;
    const char* error;  // "" when the arguments are valid
};

class CommandLine : public ::testing::TestWithParam<Args> {};

TEST_P(CommandLine, IsCheckedBeforeAnythingRuns) {
    kitchen::Options o;
    std::string error;
    bool ok = kitchen::ParseOptions(GetParam().args, o, error);
    EXPECT_EQ(ok, std::string(GetParam().error).empty()) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(Args{{}, ""}, Args{{"--headless", "--script", "a.txt", "--screenshots", "out"}, ""},
                      Args{{"--content", "c", "--prefs", "p.json", "--quit-after", "2.5"}, ""},
                      Args{{"--headless"}, "--headless needs --script FILE"},
                      Args{{"--script"}, "--script needs a value"},
                      Args{{"--quit-after", "soon"}, "--quit-after needs a number of seconds above 0"},
                      Args{{"--quit-after", "0"}, "--quit-after needs a number of seconds above 0"},
                      Args{{"--fast"}, "unknown argument \"--fast\""},
                      Args{{"--headless", "--monkey", "600", "--seed", "18446744073709551615"}, ""},
                      Args{{"--headless", "--monkey", "0"}, "--monkey needs a number of seconds above 0"},
                      Args{{"--headless", "--monkey", "1e9"}, "at most a day"},
                      Args{{"--headless", "--monkey", "5", "--seed", "-1"}, "--seed needs a whole number"},
                      Args{{"--headless", "--monkey", "5", "--seed", "7x"}, "--seed needs a whole number"},
                      Args{{"--headless", "--script", "a.txt", "--monkey", "5"}, "do not go together"}));

TEST(CommandLineValues, EachOptionFillsItsOwnField) {
    kitchen::Options o;
    std::string error;
    ASSERT_TRUE(
        kitchen::ParseOptions({"--headless", "--script", "s.txt", "--screenshots", "shots", "--content", "c", "--prefs",
                               "p.json", "--scene", "Menu", "--screenshot-on-quit", "q.png", "--quit-after", "2.5"},
                              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshots, "shots");
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.prefs, "p.json");
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_EQ(o.quitScreenshot, "q.png");
    EXPECT_EQ(o.quitAfter, 2.5f);
}

}  // namespace
