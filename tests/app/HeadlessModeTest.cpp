// The headless mode end to end on a small content folder: the exit code, the printed log and
// actions, failures naming the script line, and screenshots drawn without a display.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "SdlTestSupport.h"
#include "frontend/HeadlessMode.h"
#include "frontend/Options.h"
#include "frontend/RunSeed.h"
#include "platform/engine/Engine.h"
#include "platform/store/StoreLock.h"
#include "support/SpecialFiles.h"

namespace {

// The content folder for every run here, except the BadStartPaths cases that name a content path
// of their own.
const std::string kContent = std::string(KITCHEN_SOURCE_DIR) + "/tests/app/data/content";

// What one run left behind. The two streams are kept apart so that a test can tell the log from
// the failures.
struct Outcome {
    int code;
    std::string out, err;
};

// Runs the mode inside the test process through RunHeadless, so the exit code is simply its return
// value. The preference path is left at its default. Passing no seed leaves the option empty,
// which is how LogsTheSeedItUses reaches the fixed seed.
Outcome Headless(const std::string& script, const std::string& screenshots = {},
                 std::optional<uint64_t> seed = std::nullopt) {
    kitchen::Options o;
    o.seed = seed;
    o.headless = true;
    o.script = script;
    o.content = kContent;
    o.screenshots = screenshots;
    std::ostringstream out, err;
    int code = kitchen::RunHeadless(o, out, err);
    return {code, out.str(), err.str()};
}

// The file name is fixed, so the tests can match messages that begin with "script.txt:" and a line
// number, whatever the scratch folder is called.
std::string WriteScript(const std::string& text) {
    auto file = kitchen_test::ScratchDir() / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a run opens it.
    std::ofstream(file) << text;
    return file.string();
}

TEST(HeadlessMode, PlaysTheScriptPrintingLogAndActionsAndWritesScreenshots) {
    auto dir = kitchen_test::ScratchDir() / "shots";
    Outcome r = Headless(kContent + "/scripts/smoke.txt", dir.string());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("> 4: tap Open\n"), std::string::npos) << r.out;
    // The sprite that cannot be loaded is reported in the log, yet the exit code above is still 0
    // and the error stream is empty: a missing picture does not fail a run.
    EXPECT_NE(r.out.find("Renderer: cannot load the sprite \"ghost\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Nothing"), std::string::npos) << "lines after stop do not run";
    for (const char* name : {"before.png", "after.png"}) {
        SDL_Surface* png = IMG_Load((dir / name).string().c_str());
        // ASSERT ends the test here, so the pixel reads below do not get a null surface.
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

// Exit code 2 is for input that cannot be run at all, as opposed to 1, which is for a script that
// ran and had an expectation fail.
TEST(HeadlessMode, BadInputExitsWithTwo) {
    Outcome missing = Headless("/nonexistent/script.txt");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read the script /nonexistent/script.txt"), std::string::npos);
    // The first line is valid and the second is not. The empty output checked below shows that the
    // whole script is parsed before its first action is carried out.
    Outcome malformed = Headless(WriteScript("wait 1\njump\n"));
    EXPECT_EQ(malformed.code, 2);
    EXPECT_NE(malformed.err.find("script.txt:2: unknown action \"jump\""), std::string::npos) << malformed.err;
    EXPECT_EQ(malformed.out, "") << "nothing runs when the script does not parse";
    // A folder reads as empty text on Linux: it is bad input, not an empty script that passes.
    Outcome folder = Headless(kitchen_test::ScratchDir().string());
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find(" is a folder, not a file"), std::string::npos) << folder.err;
    // Ten bytes past the limit, as one long line without a break. A message that quoted the
    // offending line would be about a megabyte long, which the size check below would catch.
    std::string big(kitchen::kMaxScriptBytes + 10, '#');
    Outcome tooLong = Headless(WriteScript(big));
    EXPECT_EQ(tooLong.code, 2);
    // If this fails, at most the first 300 characters are printed, so a message that did echo the
    // script would not flood the test output.
    EXPECT_NE(tooLong.err.find("script.txt: the script is more than the 1048576 bytes"), std::string::npos)
        << tooLong.err.substr(0, 300);
    EXPECT_LT(tooLong.err.size(), 400u) << "the message does not echo the script";
}

// Paths that cannot work exit with 2 and say why before anything is played or changed.
struct BadPaths {
    const char* label;
    // An empty script or content stands for a valid one, and an empty prefs stays unset. A path
    // that starts with a slash is used as it is, and a relative one is looked up in the folder the
    // test builds.
    std::string script, content, prefs;
    // A fragment the error text must contain, not the whole message.
    const char* message;
};

class BadStartPaths : public ::testing::TestWithParam<BadPaths> {};

TEST_P(BadStartPaths, ExitWithTwoAndSayWhy) {
    const BadPaths& c = GetParam();
    std::string script = WriteScript("wait 1\n");  // first: it clears the scratch folder
    auto scratch = std::filesystem::path(script).parent_path() / "paths";
    std::filesystem::remove_all(scratch);
    // The same folder serves as content without a build list and as a preference path. The file
    // two levels down shows whether a run removed or replaced it.
    std::filesystem::create_directories(scratch / "folder" / "inside");
    std::ofstream(scratch / "folder" / "inside" / "keep.txt") << "user data";
    std::filesystem::create_directories(scratch / "empty-content" / "scenes");
    // The build list exists and is readable JSON, so the lack of scenes is what is left to object
    // to.
    std::ofstream(scratch / "empty-content" / "scenes" / "build_list.json") << "{\"scenes\": []}";
    // An empty path must stay empty. Joined to the scratch folder it would name that folder, and a
    // case without preferences would suddenly have a folder as its preference file.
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
    // The folder was not moved aside under another name either.
    EXPECT_FALSE(std::filesystem::exists(scratch / "folder.damaged"));
}

// Each case breaks one path and leaves the others empty, so the message can be traced to that
// path. The label becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadStartPaths,
    ::testing::Values(BadPaths{"MissingContent", "", "/nonexistent/content", "", "is not a folder"},
                      BadPaths{"ContentWithoutBuildList", "", "folder", "", "has no scenes/build_list.json"},
                      BadPaths{"ContentWithNoScenes", "", "empty-content", "", "has no scenes"},
                      BadPaths{"PrefsIsAFolder", "", "", "folder", "is a folder; give the preference file"}),
    [](const auto& info) { return std::string(info.param.label); });

// A FIFO, socket or device given as --prefs or --script (a FIFO used to hang at open; the
// device was renamed and replaced by a regular file): exit 2 naming it, left as it was.
TEST(HeadlessMode, SpecialFilesAsPrefsOrScriptExitWithTwoAndStayAsTheyAre) {
    const std::string script = WriteScript("wait 1\n");
    for (const auto& c : kitchen_test::kSpecialFiles) {
        // Each kind is tried once for either option, in the same place on disk.
        for (const char* option : {"--prefs", "--script"}) {
            SCOPED_TRACE(std::string(c.label) + " as " + option);
            const std::string node = (std::filesystem::path(script).parent_path() / c.label).string();
            // The node from the previous option is still there, since the test demands that it
            // survive the run. It has to go before it can be made again.
            std::filesystem::remove(node);
            std::string skip;
            // Not every system or user can make each kind of node. GTEST_SKIP would end the whole
            // test, so a kind that cannot be made is printed and passed over, and the rest still
            // run.
            if (!kitchen_test::MakeSpecial(c.kind, node, skip)) {
                std::cout << "[  SKIPPED ] " << c.label << ": " << skip << std::endl;
                continue;
            }
            kitchen::Options o;
            o.headless = true;
            o.content = kContent;
            // One bad option at a time: as the script, the node goes with unset preferences; as
            // the preferences, it goes with the valid script written above.
            o.script = std::string(option) == "--script" ? node : script;
            if (std::string(option) == "--prefs") o.prefs = node;
            std::ostringstream out, err;
            EXPECT_EQ(kitchen::RunHeadless(o, out, err), 2) << out.str() << err.str();
            // The message has to give both the full path and what was found there.
            EXPECT_NE(err.str().find(node + " is " + c.named), std::string::npos) << err.str();
            EXPECT_TRUE(kitchen_test::IsStill(c.kind, node));
            EXPECT_FALSE(std::filesystem::exists(node + ".damaged"));
        }
    }
}

// One game per preference file: a run while another holds the store exits 2 and says so;
// once the other ends, the store is free again.
TEST(HeadlessMode, ASecondRunOnTheSameStoreExitsWithTwo) {
    const std::string script = WriteScript("wait 0.1\n");
    const std::string prefs = (std::filesystem::path(script).parent_path() / "prefs.json").string();
    kitchen::Options o;
    o.headless = true;
    o.content = kContent;
    o.script = script;
    o.prefs = prefs;
    {
        // The lock lasts until the end of this block, and its destructor frees the store for the
        // run after it. Holder and run share one process here, so the refusal must also work
        // between two users in the same process.
        platform::StoreLock first(prefs);
        // Without a lock that is really held, the refusal below would prove nothing, so the test
        // stops here.
        ASSERT_TRUE(first.Held()) << first.Problem();
        std::ostringstream out, err;
        EXPECT_EQ(kitchen::RunHeadless(o, out, err), 2);
        EXPECT_NE(err.str().find(prefs + " is in use by another run of the game"), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "") << "nothing ran";
    }
    std::ostringstream out, err;
    // The same options now succeed, which also shows that the refused run left nothing behind that
    // blocks the next one.
    EXPECT_EQ(kitchen::RunHeadless(o, out, err), 0) << err.str();
}

// The arguments as they follow the program name, which is not among them.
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
    // Here error is searched for a fragment. An empty fragment is found in any text, so the valid
    // cases rest on the check above, which compares the parser's answer with whether an error is
    // expected.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Several cases stand on either side of a limit. 18446744073709551615 is the largest uint64_t and
// passes, while one more is refused. "4x" and "800x600px" begin with a good number and are refused
// for what follows it. For the window, 2560x1600 lies within 160 to 16384, 100 is below it and
// 99999 above. "--headless" alone needs a script, but not when "--monkey" or "--version" stands
// beside it.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        Args{{}, ""}, Args{{"--headless", "--script", "a.txt", "--screenshots", "out"}, ""},
        Args{{"--content", "c", "--prefs", "p.json", "--quit-after", "2.5"}, ""},
        Args{{"--headless"}, "--headless needs --script FILE"}, Args{{"--script"}, "--script needs a value"},
        Args{{"--quit-after", "soon"}, "--quit-after needs a number of seconds above 0"},
        Args{{"--quit-after", "0"}, "--quit-after needs a number of seconds above 0"},
        Args{{"--fast"}, "unknown argument \"--fast\""}, Args{{"--seed", "0"}, ""},
        Args{{"--seed", "18446744073709551615"}, ""}, Args{{"--seed"}, "--seed needs a value"},
        Args{{"--seed", "-3"}, "--seed needs a whole number from 0 to 18446744073709551615, not \"-3\""},
        Args{{"--seed", "4x"}, "--seed needs a whole number"}, Args{{"--seed", ""}, "--seed needs a whole number"},
        Args{{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        Args{{"--headless", "--monkey", "600", "--seed", "18446744073709551615"}, ""},
        Args{{"--headless", "--monkey", "0"}, "--monkey needs a number of seconds above 0"},
        Args{{"--headless", "--monkey", "1e9"}, "at most a day"},
        Args{{"--headless", "--script", "a.txt", "--monkey", "5"}, "do not go together"},
        Args{{"--headless", "--monkey", "5", "--child"}, ""},
        Args{{"--headless", "--script", "a.txt", "--child"}, "--child goes with --monkey SECONDS"},
        Args{{"--version"}, ""}, Args{{"--headless", "--version"}, ""}, Args{{"--fullscreen"}, ""},
        Args{{"--window", "2560x1600"}, ""}, Args{{"--window"}, "--window needs a value"},
        Args{{"--window", "2560"}, "--window needs a size WIDTHxHEIGHT in pixels"},
        Args{{"--window", "2560x"}, "--window needs a size"}, Args{{"--window", "x1600"}, "--window needs a size"},
        Args{{"--window", "-640x480"}, "--window needs a size"},
        Args{{"--window", "640x-480"}, "--window needs a size"},
        Args{{"--window", "100x100"}, "each from 160 to 16384, not \"100x100\""},
        Args{{"--window", "99999x600"}, "--window needs a size"},
        Args{{"--window", "800x600px"}, "--window needs a size"},
        Args{{"--fullscreen", "--window", "800x600"}, "--fullscreen and --window do not go together"}));

// Every option the help lists is one the parser takes, each on a line of its own.
TEST(CommandLineHelp, ListsOptionsTheParserTakes) {
    std::istringstream help(kitchen::Usage());
    std::string line;
    int listed = 0;
    while (std::getline(help, line)) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Headings and continuation lines are passed over.
        if (line.rfind("  --", 0) != 0) continue;
        std::istringstream words(line);
        std::string name, value;
        words >> name;
        // An option listed with a second form has a comma straight after its name.
        if (name.back() == ',') name.pop_back();
        words >> value;
        std::vector<std::string> args{name};
        // A second word with a capital first letter is taken for a value placeholder such as FILE,
        // and gets "1". The word is empty when the line holds just the name, so that is checked
        // before its first letter. The cast is needed because isupper is undefined for a negative
        // char.
        if (!value.empty() && std::isupper(static_cast<unsigned char>(value[0]))) args.push_back("1");
        kitchen::Options o;
        std::string error;
        // The result is ignored on purpose. "--headless" alone is refused for want of a script,
        // and "1" is no window size, but those errors still show that the option is known.
        kitchen::ParseOptions(args, o, error);
        EXPECT_EQ(error.find("unknown argument"), std::string::npos) << line;
        ++listed;
    }
    // If the layout of the help changed so that no line matched, the loop would check nothing and
    // pass. This lower bound prevents that.
    EXPECT_GE(listed, 12) << kitchen::Usage();
}

TEST(CommandLineValues, EachOptionFillsItsOwnField) {
    kitchen::Options o;
    std::string error;
    // The text values all differ, so one stored in the wrong field shows up in the checks below.
    ASSERT_TRUE(kitchen::ParseOptions(
        {"--headless", "--script", "s.txt", "--screenshots", "shots", "--content", "c", "--prefs", "p.json", "--scene",
         "Menu", "--screenshot-on-quit", "q.png", "--quit-after", "2.5", "--ads-offline", "--seed", "9007199254740993"},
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
    EXPECT_TRUE(o.adsOffline);
    // The window size and full screen are refused together, so they are parsed into options of
    // their own.
    kitchen::Options sized;
    ASSERT_TRUE(kitchen::ParseOptions({"--window", "1920x1200"}, sized, error)) << error;
    EXPECT_EQ(sized.windowWidth, 1920);
    EXPECT_EQ(sized.windowHeight, 1200);
    EXPECT_FALSE(sized.fullscreen);
    kitchen::Options full;
    ASSERT_TRUE(kitchen::ParseOptions({"--fullscreen"}, full, error)) << error;
    EXPECT_TRUE(full.fullscreen);
    // A width of 0 stands for no size given.
    EXPECT_EQ(full.windowWidth, 0);
    kitchen::Options plain;
    ASSERT_TRUE(kitchen::ParseOptions({}, plain, error));
    EXPECT_FALSE(plain.adsOffline);
    // The value is 2^53 + 1, the first whole number a double cannot hold: read through a double it
    // would come back as 9007199254740992.
    EXPECT_EQ(o.seed, std::optional<uint64_t>(9007199254740993ull)) << "every digit, past a double's precision";
    kitchen::Options none;
    ASSERT_TRUE(kitchen::ParseOptions({"--headless", "--script", "s.txt"}, none, error));
    // The seed stays empty rather than 0, because 0 is a seed the user may ask for.
    EXPECT_FALSE(none.seed.has_value());
}

TEST(RunSeed, GivenSeedWinsHeadlessIsFixedTheWindowFollowsTheClock) {
    using std::chrono::system_clock;
    // The clock's tick differs between platforms, so the nanoseconds are converted, and any part
    // finer than a tick is cut off.
    auto at = [](long long ns) {
        return system_clock::time_point(
            std::chrono::duration_cast<system_clock::duration>(std::chrono::nanoseconds(ns)));
    };
    kitchen::Options given;
    given.seed = 77;
    kitchen::Options plain;
    EXPECT_EQ(kitchen::RunSeed(given, kitchen::Front::Window, at(1)), 77u);
    EXPECT_EQ(kitchen::RunSeed(given, kitchen::Front::Headless, at(1)), 77u);
    EXPECT_EQ(kitchen::RunSeed(plain, kitchen::Front::Headless, at(1)), kitchen::kHeadlessSeed);
    // A different time with the same result: the headless seed does not depend on the clock.
    EXPECT_EQ(kitchen::RunSeed(plain, kitchen::Front::Headless, at(5'000'000'000)), kitchen::kHeadlessSeed);
    // Two launches a moment apart get seeds that differ, and whose first picks differ.
    uint64_t first = kitchen::RunSeed(plain, kitchen::Front::Window, at(1'767'600'000'000'000'000));
    // 1000 nanoseconds after the first, so a clock that counts in microseconds still sees two
    // different times.
    uint64_t second = kitchen::RunSeed(plain, kitchen::Front::Window, at(1'767'600'000'000'001'000));
    EXPECT_NE(first, second);
    platform::Engine a(nullptr, first), b(nullptr, second);
    std::vector<int> picksA, picksB;
    // Eight picks are compared as a sequence, since single picks from so small a range may agree
    // even when the seeds differ.
    for (int i = 0; i < 8; ++i) {
        picksA.push_back(a.Rng().Range(0, 10));
        picksB.push_back(b.Rng().Range(0, 10));
    }
    EXPECT_NE(picksA, picksB);
    EXPECT_NE(a.NewUniqueId(), b.NewUniqueId());
}

TEST(HeadlessMode, LogsTheSeedItUses) {
    Outcome fixed = Headless(WriteScript("wait 0.1\n"));
    EXPECT_EQ(fixed.code, 0) << fixed.err;
    // Searching backwards from position 0 succeeds only when the output begins with this line, so
    // the seed is printed before anything else.
    EXPECT_EQ(fixed.out.rfind("Random seed: 12345\n", 0), 0u) << "the first line: " << fixed.out;
    Outcome given = Headless(WriteScript("wait 0.1\n"), {}, 4242);
    EXPECT_NE(given.out.find("Random seed: 4242\n"), std::string::npos) << given.out;
}

}  // namespace
