// Loading a content folder: manifests, animations, templates and the build list; a missing or
// damaged file is reported by name and the rest still loads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentLoader.h"
#include "support/DeepJson.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary content folder, filled file by file through Put, so a test
// decides which parts of the content exist, are damaged or are absent.
class ContentLoaderTest : public kitchen_test::EngineFixture {
protected:
    fs::path root;

    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern
        // has to be a writable string that ends in them. Root is set only after the call has
        // succeeded.
        std::string pattern = (fs::temp_directory_path() / "kitchen-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // Writes a file below the root, creating its parent folders first, and returns the path as
    // text for use in expected reports. Binary mode keeps the bytes as given, and the temporary
    // stream is closed at the end of its statement, so the file is complete when the path is
    // returned.
    std::string Put(const std::string& relative, const std::string& text) {
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // The path is tidied as text without looking at the disk, so it also works for files that do
    // not exist, such as the absent clips manifest.
    std::string At(const std::string& relative) { return (root / relative).lexically_normal().string(); }
};

TEST_F(ContentLoaderTest, LoadsEveryPartAndReportsEachProblemByFile) {
    Put("sprites/bowl.svg", "<svg/>");
    std::string sprites = Put("sprites/sprites.json", R"({
  "bowl": { "file": "bowl.svg", "size": [3, 2] },
  "box": { "color": "#00ff00" },
  "broken": { "file": "x.svg", "szie": [1, 1] }
})");
    // No sounds/clips.json at all.
    Put("animations/Pour.json", R"({ "name": "Pour", "length": 1, "loop": true, "curves": [
      { "track": "position", "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 1, 0] } ] },
      { "track": "sprite", "path": "Lid", "keys": [ { "time": 0.5, "value": "box" } ] } ] })");
    // The text stops inside the open array. It is 31 characters long, so the parser's complaint is
    // expected at column 32, just past the end.
    std::string spill = Put("animations/Spill.json", R"({ "name": "Spill", "curves": [ )");
    Put("templates/Items/Cup.json", R"({ "name": "Cup", "components": [ { "class": "Image", "sprite": "bowl" } ] })");
    Put("scenes/Start.json",
        R"({ "objects": [ { "name": "Table", "components": [ { "class": "Image", "sprite": "bowl" } ] } ] })");
    // Three entries with two faults: the second repeats a name and the third points at a file that
    // is not written. Again.json does not exist either, but that entry is expected to be reported
    // for its repeated name alone.
    std::string list = Put("scenes/build_list.json", R"({ "scenes": [
      { "name": "Start", "file": "Start.json" },
      { "name": "Start", "file": "Again.json" },
      { "name": "Home", "file": "Home.json" } ] })");

    ContentLoader loader(engine);
    // The result is false as soon as something was reported, even though the checks further down
    // find the undamaged content loaded.
    EXPECT_FALSE(loader.LoadAll(root.string()));

    // Reported, each naming its file.
    EXPECT_TRUE(
        LogHas("Content: " + sprites + ":4:32: sprite \"broken\": unknown key \"szie\" (allowed: file, size, color)"))
        << LogText();
    // Only a fragment is compared, ending at the opening bracket, so the reason given inside the
    // brackets is left open.
    EXPECT_TRUE(LogHasFragment("Content: cannot read the clips manifest " + At("sounds/clips.json") + " ("));
    EXPECT_TRUE(LogHas("Content: the animation is damaged: " + spill + ":1:32: Invalid value."));
    EXPECT_TRUE(LogHas("Content: " + list + ":3:17: the scene \"Start\" is listed twice"));
    EXPECT_TRUE(
        LogHas("Content: " + list + ":4:33: scene \"Home\": the file " + At("scenes/Home.json") + " does not exist"));
    // One each for the misspelt sprite key, the absent clips manifest, the cut-off animation, the
    // repeated scene and the missing scene file. A further report caused by one of these would
    // break the count.
    EXPECT_EQ(loader.Problems(), 5) << LogText();

    // The rest loaded.
    auto& res = engine.GetResources();
    ASSERT_NE(res.FindSprite("bowl"), nullptr);
    // The manifest says just "bowl.svg"; the path is resolved against the manifest's own folder.
    EXPECT_EQ(res.FindSprite("bowl")->file, At("sprites/bowl.svg"));
    EXPECT_EQ(res.FindSprite("bowl")->size, (Vec2{3, 2}));
    // Each pair of hex digits becomes a channel from 0 to 1, and a colour without alpha digits is
    // opaque: "#00ff00" gives 0, 1, 0, 1.
    EXPECT_EQ(res.FindSprite("box")->tint, (Color{0, 1, 0, 1}));
    EXPECT_EQ(res.FindSprite("broken"), nullptr);
    const AnimationClip* pour = res.FindAnimation("Pour");
    ASSERT_NE(pour, nullptr);
    EXPECT_TRUE(pour->loop);
    ASSERT_EQ(pour->curves.size(), 2u);
    EXPECT_EQ(pour->curves[0].keys[1].value, (Vec3{0, 1, 0}));
    EXPECT_EQ(pour->curves[1].path, "Lid");
    // Compares pointers: the name "box" in the key must lead to the very sprite held by the
    // resources, not to an equal copy.
    EXPECT_EQ(pour->curves[1].keys[0].sprite, res.FindSprite("box"));
    EXPECT_EQ(res.FindAnimation("Spill"), nullptr);
    // The template's key is its path below templates/ without the extension, not the "name" inside
    // the file, which is just "Cup".
    ASSERT_NE(res.FindTemplate("Items/Cup"), nullptr);
    // Two scenes count out of three entries, although two of the entries were reported.
    EXPECT_EQ(engine.Scenes().Count(), 2);

    engine.LoadScene("Start");
    // The active scene is checked after one step of the engine, not straight after the request to
    // load it.
    engine.Step();
    ASSERT_EQ(engine.ActiveScene().Name(), "Start") << LogText();
    EXPECT_EQ(engine.Find("Table")->GetComponent<Image>()->sprite, res.FindSprite("bowl"));
    SceneObject* cup = engine.Instantiate("Items/Cup");
    ASSERT_NE(cup, nullptr) << LogText();
}

// A content folder made of links to files elsewhere (a test's copy of the shipped content):
// each template is known by its path under templates/, not by where its file really is.
TEST_F(ContentLoaderTest, ALinkedTemplateIsKnownByItsPathUnderTheFolder) {
    const std::string real = Put("elsewhere/Cup.json", R"({ "name": "Cup" })");
    // Creating a link does not create the folders above it, so they have to be there first.
    fs::create_directories(root / "templates" / "Items");
    fs::create_symlink(real, root / "templates" / "Items" / "Linked.json");
    ContentLoader loader(engine);
    EXPECT_TRUE(loader.LoadTemplates((root / "templates").string())) << LogText();
    // The link's name, the real file's name and the "name" inside it are chosen to differ, so
    // finding "Items/Linked" shows that the link's own path was used.
    EXPECT_NE(engine.GetResources().FindTemplate("Items/Linked"), nullptr);
}

TEST_F(ContentLoaderTest, DamagedBuildListIsReportedAndManifestsStillLoad) {
    std::string list = Put("scenes/build_list.json", R"({ "scenes": [ { "name": "Start" "file": "Start.json" } ] })");
    Put("sprites/sprites.json", R"({ "box": { "color": [1, 0, 0] } })");
    Put("sounds/clips.json", R"({ "drop": { "file": "drop.wav", "length": 0.4 } })");
    // Four bytes are enough here: the clip's length is expected from the manifest, not from the
    // sound data.
    Put("sounds/drop.wav", "RIFF");

    ContentLoader loader(engine);
    loader.LoadAll(root.string());

    EXPECT_TRUE(LogHas("Content: the scene build list is damaged: " + list +
                       ":1:33: Missing a comma or '}' after an object member."))
        << LogText();
    // A syntax error loses the whole list, unlike a single bad entry, which leaves the others in
    // place.
    EXPECT_EQ(engine.Scenes().Count(), 0);
    EXPECT_NE(engine.GetResources().FindSprite("box"), nullptr);
    ASSERT_NE(engine.GetResources().FindClip("drop"), nullptr);
    EXPECT_EQ(engine.GetResources().FindClip("drop")->length, 0.4f);
}

// Every file the loader reads, nested past the limit (105,000 levels overflowed the stack):
// reported with its file and place, and the other files still load.
TEST_F(ContentLoaderTest, NestingPastTheLimitIsReportedInEveryFileItReads) {
    const struct {
        const char* file;
        const char* kind;  // what the report calls the file
    } cases[] = {
        {"sprites/sprites.json", "sprites manifest"},   {"sounds/clips.json", "clips manifest"},
        {"animations/Deep.json", "animation"},          {"templates/Deep.json", "template"},
        {"scenes/build_list.json", "scene build list"},
    };
    // The same text goes into all five files, so one computed place serves every expected report.
    const std::string deep = "{\n  \"deep\": " + kitchen_test::NestedArrays(105000) + "\n}";
    const std::string place = kitchen_test::PlaceAfterTooDeep(deep);
    for (const auto& c : cases) Put(c.file, deep);
    // Sits in the same folder as the damaged Deep.json, so it also shows that one bad animation
    // does not stop its neighbours.
    Put("animations/Fine.json", R"({ "name": "Fine", "length": 1, "curves": [] })");

    ContentLoader loader(engine);
    EXPECT_FALSE(loader.LoadAll(root.string()));
    for (const auto& c : cases)
        EXPECT_TRUE(LogHasFragment("the " + std::string(c.kind) + " is damaged: " + At(c.file) + ":" + place +
                                   ": arrays and objects nested deeper than 256"))
            << c.file << "\n"
            << LogText();
    EXPECT_NE(engine.GetResources().FindAnimation("Fine"), nullptr);
}

// One bad entry next to a good one in a manifest: the bad one is reported at its place and
// skipped, the good one loads.
struct BadEntryCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    bool clips;          // the clips manifest, else the sprites manifest
    // Raw JSON, pasted unquoted after the eight characters {"bad": and so starting at column 9.
    const char* entry;   // the value of entry "bad"
    // Starts with line and column. Column 2 is the key "bad" itself; other columns point inside
    // the entry, as 1:19 does for "#fff" in {"color": "#fff"}.
    const char* report;  // what follows "<manifest>:"
};

class ContentLoaderBadEntryTest : public ContentLoaderTest, public ::testing::WithParamInterface<BadEntryCase> {};

TEST_P(ContentLoaderBadEntryTest, IsReportedAtItsPlaceAndTheOtherEntriesLoad) {
    const BadEntryCase& c = GetParam();
    // Used by the good clip and by several bad ones, so that a missing sound file does not add a
    // second problem to the one under test.
    Put("sounds/ok.wav", "RIFF");
    // The bad entry comes first, so the good one loads only if reading goes on after the report.
    std::string manifest =
        c.clips
            ? Put("sounds/clips.json", std::string(R"({"bad": )") + c.entry + R"(, "ok": {"file": "ok.wav"}})")
            : Put("sprites/sprites.json", std::string(R"({"bad": )") + c.entry + R"(, "ok": {"color": "#ffffff"}})");
    ContentLoader loader(engine);
    // Loads the one manifest directly. LoadAll would also report the parts this folder lacks and
    // spoil the count of exactly one problem.
    EXPECT_FALSE(c.clips ? loader.LoadClips(manifest) : loader.LoadSprites(manifest));

    EXPECT_TRUE(LogHas("Content: " + manifest + ":" + c.report)) << LogText();
    EXPECT_EQ(loader.Problems(), 1) << LogText();
    auto& res = engine.GetResources();
    if (c.clips) {
        EXPECT_EQ(res.FindClip("bad"), nullptr);
        EXPECT_NE(res.FindClip("ok"), nullptr);
    } else {
        EXPECT_EQ(res.FindSprite("bad"), nullptr);
        EXPECT_NE(res.FindSprite("ok"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Manifests, ContentLoaderBadEntryTest,
    ::testing::Values(
        BadEntryCase{"SpriteNotAnObject", false, "3",
                     R"(1:2: sprite "bad": expected {"file", "size"} or {"color", "size"}, got the number 3)"},
        BadEntryCase{"SpriteShortColour", false, R"({"color": "#fff"})",
                     R"(1:19: sprite "bad": a colour string is "#rrggbb" or "#rrggbbaa", not "#fff")"},
        BadEntryCase{"SpriteBadSize", false, R"({"color": "#fff000", "size": [1]})",
                     R"(1:2: sprite "bad": "size" must be [w, h])"},
        BadEntryCase{"SpriteNeitherFileNorColour", false, R"({"size": [1, 1]})",
                     R"(1:2: sprite "bad": a sprite has a "file" or a "color")"},
        BadEntryCase{"SpriteFileNotAString", false, R"({"file": 5})", R"(1:2: sprite "bad": "file" must be a string)"},
        BadEntryCase{"ClipNotAnObject", true, "[]",
                     R"(1:2: clip "bad": expected {"file", "length", "stream"}, got an array)"},
        BadEntryCase{"ClipWithoutFile", true, R"({"length": 1})", R"(1:2: clip "bad": a clip needs "file": a path)"},
        BadEntryCase{"ClipZeroLength", true, R"({"file": "ok.wav", "length": 0})",
                     R"(1:2: clip "bad": "length" must be a number of seconds above 0)"},
        BadEntryCase{"ClipUnknownKey", true, R"({"file": "ok.wav", "loop": true})",
                     R"(1:28: clip "bad": unknown key "loop" (allowed: file, length, stream))"},
        BadEntryCase{"ClipStreamNotABool", true, R"({"file": "ok.wav", "stream": "yes"})",
                     R"(1:2: clip "bad": "stream" must be true or false)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
