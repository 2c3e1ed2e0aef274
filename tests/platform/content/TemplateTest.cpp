// Object templates under a path: stored from a content folder or by code, checked with
// HasTemplate before anything is made, copied with their creation hooks.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/content/ContentLoader.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Notes its hooks, and what of its copy it could see when it was created.
class Piece : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        // Bound so that a JSON template can set it. It prefixes each note, which also shows
        // whether the label was already set when a hook ran.
        b.Field("label", &Piece::label);
    }
    // Static because the engine creates the components, so a test has no chance to hand each one
    // its vector before the first hook. While it is null, the hooks note nothing.
    static inline std::vector<std::string>* trace = nullptr;
    std::string label = "p";
    // Starts at -1 so that a hook that never ran differs from one that saw no children.
    int childrenAtCreate = -1;
    void Note(const std::string& what) {
        if (trace) trace->push_back(label + ":" + what);
    }
    void OnCreate() override {
        childrenAtCreate = Object().ChildCount();
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
};

class TemplateTest : public kitchen_test::EngineFixture {
protected:
    std::vector<std::string> trace;
    fs::path root;

    void SetUp() override {
        Piece::trace = &trace;
        engine.Classes().Register<Piece>();
        // Gives Instantiate an active scene to put copies in, and Floor serves as a parent.
        LoadBuilt("Room", [](Scene& s) { s.CreateObject("Floor"); });
    }
    void TearDown() override {
        // The static pointer outlives the fixture's vector, so it is cleared before the vector
        // goes and a later hook cannot write through it.
        Piece::trace = nullptr;
        // The folder exists only if the test called Put.
        if (!root.empty()) fs::remove_all(root);
    }
    void Put(const std::string& relative, const std::string& text) {
        // The folder is made by the first call, and later calls add to the same one.
        if (root.empty()) {
            std::string pattern = (fs::temp_directory_path() / "kitchen-templates-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            root = pattern;
        }
        fs::path p = root / relative;
        // Opening a file for writing does not create its folders, so nested paths such as
        // Shop/Items need them first.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(TemplateTest, FolderTemplatesAreStoredUnderTheirPathWithSlashes) {
    Put("templates/Singleton/Board.json",
        R"({ "name": "Board", "components": [ { "class": "Piece", "label": "board" } ],
             "children": [ { "name": "Slot" } ] })");
    Put("templates/Shop/Items/Cup.json", R"({ "name": "Cup" })");
    ContentLoader loader(engine);
    // Names are relative to the folder passed in, so templates/Shop/Items/Cup.json becomes
    // "Shop/Items/Cup", without the extension.
    ASSERT_TRUE(loader.LoadTemplates((root / "templates").string()));
    EXPECT_TRUE(engine.HasTemplate("Singleton/Board"));
    EXPECT_TRUE(engine.HasTemplate("Shop/Items/Cup"));
    EXPECT_FALSE(engine.HasTemplate("Board")) << "the whole path, not the file name";
    EXPECT_FALSE(engine.HasTemplate("Singleton/Board.json"));

    SceneObject* board = engine.Instantiate("Singleton/Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Name(), "Board");
    // No frame has run yet: create and enable happen inside the call, while start waits for the
    // frame below.
    EXPECT_EQ(trace, (std::vector<std::string>{"board:create", "board:enable"})) << "at once, inside Instantiate";
    EXPECT_EQ(board->GetComponent<Piece>()->childrenAtCreate, 1) << "hooks run once the whole copy is built";
    Frames(1);
    EXPECT_EQ(trace.back(), "board:start");
}

TEST_F(TemplateTest, CodeTemplatesAreBuiltIntoANamedRootWithTheirHooks) {
    // The builder receives a root that already exists, named after the last part of the path,
    // "Tray", and only fills it in.
    engine.GetResources().AddTemplate("Singleton/Tray", [](SceneObject& root) {
        // The label is assigned after AddComponent has returned, yet the trace expects
        // "tray:create" and not the default "p:create". The hooks are therefore held back until
        // the builder is done.
        root.AddComponent<Piece>()->label = "tray";
        root.GetScene()->CreateObject("Handle", &root);
    });
    ASSERT_TRUE(engine.HasTemplate("Singleton/Tray"));
    EXPECT_TRUE(trace.empty()) << "registering creates nothing";
    SceneObject* floor = engine.Find("Floor");
    SceneObject* tray = engine.Instantiate("Singleton/Tray", floor);
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->Name(), "Tray");
    EXPECT_EQ(tray->Parent(), floor);
    EXPECT_NE(tray->FindChild("Handle"), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"tray:create", "tray:enable"}));
    EXPECT_EQ(tray->GetComponent<Piece>()->childrenAtCreate, 1);
    SceneObject* second = engine.Instantiate("Singleton/Tray");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, tray) << "each Instantiate is a new copy";
    // Without a parent, the copy goes into the active scene.
    EXPECT_EQ(second->GetScene(), &engine.ActiveScene());
    Frames(1);
    // One start for each copy, both in the same frame, as neither had run a frame before.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "tray:start"), 2);
}

TEST_F(TemplateTest, AMissingTemplateIsCheckedWithoutALogLineAndInstantiateLogsIt) {
    // HasTemplate is a plain question, so asking about a missing name must not add a line to the
    // log; only Instantiate does.
    size_t lines = engine.Log().Lines().size();
    EXPECT_FALSE(engine.HasTemplate("Singleton/Nobody"));
    EXPECT_EQ(engine.Log().Lines().size(), lines);
    EXPECT_EQ(engine.Instantiate("Singleton/Nobody"), nullptr);
    EXPECT_TRUE(LogHas("Instantiate: no template 'Singleton/Nobody'"));
}

TEST_F(TemplateTest, ABuilderThatFailsLeavesNothingBehind) {
    // Throws after adding a component, so there is something half-built to discard. The text of
    // the ContentError ends up in the log line.
    engine.GetResources().AddTemplate("Broken/Half", [](SceneObject& root) {
        root.AddComponent<Piece>();
        throw ContentError("missing Lid");
    });
    EXPECT_EQ(engine.Instantiate("Broken/Half"), nullptr);
    EXPECT_TRUE(LogHas("Instantiate: template 'Broken/Half' was not built: missing Lid"));
    // The root would have been named "Half", after the last part of the path.
    EXPECT_EQ(engine.FindIncludingInactive("Half"), nullptr);
    EXPECT_TRUE(trace.empty()) << "no hook of a copy that was never finished";
    // Hooks held back for the discarded copy could still run in a later frame, so the trace is
    // checked again afterwards.
    Frames(2);
    EXPECT_TRUE(trace.empty());
}

struct PathCase {
    const char* path;
    bool valid;
};

class TemplatePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(TemplatePath, OnlyNamesJoinedBySlashes) {
    Engine engine;
    auto add = [&] { engine.GetResources().AddTemplate(GetParam().path, [](SceneObject&) {}); };
    // IsTemplatePath and AddTemplate have to agree: a path the first refuses makes the second
    // throw, and nothing is stored under it.
    EXPECT_EQ(Resources::IsTemplatePath(GetParam().path), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_NO_THROW(add());
        EXPECT_TRUE(engine.HasTemplate(GetParam().path));
    } else {
        EXPECT_THROW(add(), ContentError);
        EXPECT_FALSE(engine.HasTemplate(GetParam().path));
    }
}

// A space inside a name is allowed. An empty name is refused wherever it falls, so "/Board",
// "Singleton/" and "Singleton//Board" all fail, as do the parts "." and ".." and a backslash.
INSTANTIATE_TEST_SUITE_P(Paths, TemplatePath,
                         ::testing::Values(PathCase{"Board", true}, PathCase{"Singleton/Board", true},
                                           PathCase{"Shop/Items/Big Cup", true}, PathCase{"", false},
                                           PathCase{"/Board", false}, PathCase{"Singleton/", false},
                                           PathCase{"Singleton//Board", false}, PathCase{"Shop/../Board", false},
                                           PathCase{"./Board", false}, PathCase{"Shop\\Board", false}));

}  // namespace
