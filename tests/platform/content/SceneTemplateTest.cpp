// Scene files that instance templates: the template's objects are built in place with the
// entry's overrides and added children, templates nest, and a bad instance does not load and
// names the file, line:column and what is wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A field of the kinds an override sets early (number, string) and late (reference, event).
class Part : public Component {
public:
    // The bad-instance cases expect the error to list "count, label, target, onFire" in full and
    // in this order, so adding, renaming or moving a field changes those messages.
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("count", &Part::count);
        b.Field("label", &Part::label);
        b.Field("target", &Part::target);
        b.Field("onFire", &Part::onFire);
        b.Method("Take", &Part::Take);
    }
    int count = 0;
    std::string label;
    Ref<SceneObject> target;
    SceneEvent onFire;
    // Keeps the argument of each call, so a test can tell whether the template's binding or an
    // override's binding was raised.
    std::vector<std::string> calls;
    void Take(std::string v) { calls.push_back(v); }
};

// Scenes are real files in a temporary folder, while templates are handed to the engine as text.
// PartAt then looks at the built objects by their path in the active scene.
class SceneTemplateTest : public kitchen_test::EngineFixture {
protected:
    std::filesystem::path dir;

    // The three templates build on each other: Strip and BigButton both contain Button. Changing
    // Button's fields, children or paths therefore affects the expectations of nearly the whole
    // fixture.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kitchen-instances-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Part has to be known before the first scene is read, because the templates name it.
        engine.Classes().Register<Part>();
        // A button whose paths name its own glow and, outside itself, the scene's Helper.
        AddTemplate("Parts/Button", R"({ "name": "Button", "position": [1, 1],
            "components": [ { "class": "Part", "count": 1, "label": "button", "target": "Button/Glow",
                              "onFire": [ { "target": "Helper", "method": "Take", "arg": "template" } ] } ],
            "children": [ { "name": "Glow", "components": [ { "class": "Part", "label": "glow" } ] } ] })");
        // Several objects side by side, one of them the button again, renamed.
        AddTemplate("Parts/Strip", R"({ "objects": [
            { "name": "Mask", "components": [ { "class": "Part", "target": "Music/Glow" } ] },
            { "template": "Parts/Button", "name": "Music",
              "set": { "Button": { "components": { "Part": { "target": "Mask" } } },
                       "Button/Glow": { "children": [ { "template": "Parts/Button", "name": "Spark" } ] } } } ] })");
        // A template whose root is an instance of another.
        AddTemplate("Parts/BigButton", R"({ "template": "Parts/Button", "scale": [2, 2, 1] })");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void AddTemplate(const std::string& path, const std::string& text) {
        // The last argument is the file name that errors report for this template. The tests write
        // no such file; it only has to match the "templates/..." names in the expected messages.
        engine.GetResources().AddTemplate(path, text, "templates/" + path + ".json");
    }
    std::string LoadText(const std::string& name, const std::string& text) {
        // The returned path is what an error in the scene's own text starts with. An error inside
        // a template names the template's file instead.
        std::string path = (dir / (name + ".json")).string();
        std::ofstream(path, std::ios::binary) << text;
        engine.Scenes().AddFile(name, path);
        engine.LoadScene(name);
        engine.Step();
        return path;
    }
    Part* PartAt(const std::string& path) {
        // Takes a full path from the scene's root, since names such as Glow occur more than once
        // in a scene. The result is null if the object or its Part is missing.
        SceneObject* o = engine.ActiveScene().FindPath(path);
        return o ? o->GetComponent<Part>() : nullptr;
    }
};

// Parts/Button has a binding to "Helper", which it does not contain itself, so a scene that
// instances the button needs this object for the path to resolve.
const char* kHelper = R"({ "name": "Helper", "components": [ { "class": "Part" } ] })";

TEST_F(SceneTemplateTest, InstanceBuildsTheTemplateWithItsOverridesAndAddedChildren) {
    // A path the scene lacks, overridden by the instance and again by an outer one: only the
    // last value is looked up.
    AddTemplate("Parts/Pointer", R"({ "name": "Pointer", "components": [ { "class": "Part", "target": "Canvas/Dish",
        "onFire": [ { "target": "Canvas/Dish", "method": "Take" } ] } ] })");
    // Sits between Pointer and the scene. Its target "Canvas/Plate" replaces "Canvas/Dish", and
    // its empty "onFire" removes the binding to Canvas/Dish.
    AddTemplate("Parts/Pointers", R"({ "objects": [ { "template": "Parts/Pointer",
        "components": { "Part": { "target": "Canvas/Plate", "onFire": [] } } } ] })");
    // Pointer's target passes through three values: Canvas/Dish from the template, Canvas/Plate
    // from Pointers and Helper from the scene. Room has a Canvas but neither Dish nor Plate, so
    // looking up an earlier value would make the load fail.
    LoadText("Room", std::string(R"({ "objects": [ )") + kHelper + R"(,
        { "template": "Parts/Pointers", "set": { "Pointer": { "components": { "Part": { "target": "Helper" } } } } },
        { "name": "Canvas", "children": [
            { "template": "Parts/Button", "name": "Next", "position": [3, 4], "active": false,
              "components": { "Part": { "count": 5,
                  "onFire": [ { "target": "Helper", "method": "Take", "arg": "scene" } ] } },
              "set": { "Button/Glow": { "position": [0, 2], "components": { "Part": { "label": "lit" } } } },
              "children": [ { "name": "Extra" } ] },
            { "template": "Parts/Button" } ] } ] })");
    ASSERT_EQ(engine.ActiveScene().Name(), "Room") << LogText();
    EXPECT_EQ(PartAt("Pointer")->target.Get(), engine.ActiveScene().FindPath("Helper"));
    // The empty list replaced the template's bindings instead of being added to them, so the
    // unresolvable target Canvas/Dish went away with them.
    EXPECT_TRUE(PartAt("Pointer")->onFire.Bindings().empty());

    SceneObject* next = engine.ActiveScene().FindPath("Canvas/Next");
    ASSERT_NE(next, nullptr);
    // The instance turns the object off, and FindPath above still reached it. This also means the
    // event below is raised on an inactive object.
    EXPECT_FALSE(next->ActiveSelf());
    // The instance's [3, 4] replaces the template's [1, 1] and is not added to it.
    EXPECT_EQ(next->LocalPosition(), (Vec3{3, 4, 0}));
    ASSERT_EQ(next->ChildCount(), 2);
    EXPECT_EQ(next->Child(0)->Name(), "Glow");
    EXPECT_EQ(next->Child(1)->Name(), "Extra") << "added children come after the template's";
    Part* part = next->GetComponent<Part>();
    // Only count and onFire are overridden on this Part: count goes from the template's 1 to 5,
    // while label and target are left alone.
    EXPECT_EQ(part->count, 5);
    EXPECT_EQ(part->label, "button") << "a field not overridden keeps the template's value";
    EXPECT_EQ(part->target.Get(), next->Child(0)) << "the template's own path follows the rename";
    // The override has one binding, with the argument "scene". If the template's binding had
    // survived, "template" would be in Helper's list as well.
    part->onFire.Raise();
    EXPECT_EQ(PartAt("Helper")->calls, (std::vector<std::string>{"scene"})) << "the override replaces the bindings";
    // The scene writes this override under "Button/Glow", the template's own name for the object,
    // although the built object is found under the new name Next.
    EXPECT_EQ(PartAt("Canvas/Next/Glow")->label, "lit");
    EXPECT_EQ(next->Child(0)->LocalPosition(), (Vec3{0, 2, 0}));

    // The second instance is the template as written, untouched by the first one's overrides.
    Part* plain = PartAt("Canvas/Button");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->count, 1);
    EXPECT_EQ(plain->target.Get(), engine.ActiveScene().FindPath("Canvas/Button/Glow"));
    EXPECT_EQ(PartAt("Canvas/Button/Glow")->label, "glow");
    EXPECT_EQ(engine.ActiveScene().FindPath("Canvas/Button")->LocalPosition(), (Vec3{1, 1, 0}));
    // Helper's list still holds "scene" from the first instance, so the second button's own
    // binding adds "template" after it.
    plain->onFire.Raise();
    EXPECT_EQ(PartAt("Helper")->calls, (std::vector<std::string>{"scene", "template"}));
}

TEST_F(SceneTemplateTest, NestedTemplatesResolveEachPathInTheTextThatHoldsIt) {
    // The strip stands between two plain children to show where its objects land, and BigButton is
    // renamed from outside although its root comes from another template.
    LoadText("Room", std::string(R"({ "objects": [ )") + kHelper + R"(,
        { "name": "Canvas", "children": [ { "name": "Before" }, { "template": "Parts/Strip" }, { "name": "After" } ] },
        { "template": "Parts/BigButton", "name": "Big" } ] })");
    ASSERT_EQ(engine.ActiveScene().Name(), "Room") << LogText();

    SceneObject* canvas = engine.ActiveScene().FindPath("Canvas");
    // Before, Mask, Music and After make four: the strip adds its two objects directly to Canvas,
    // without an object of its own around them.
    ASSERT_EQ(canvas->ChildCount(), 4);
    std::vector<std::string> names;
    for (int i = 0; i < canvas->ChildCount(); ++i) names.push_back(canvas->Child(i)->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Before", "Mask", "Music", "After"})) << "in place, in order";
    // The strip says "Music/Glow" without mentioning Canvas, so the path is resolved from where
    // the strip's objects were placed.
    EXPECT_EQ(PartAt("Canvas/Mask")->target.Get(), engine.ActiveScene().FindPath("Canvas/Music/Glow"));
    EXPECT_EQ(PartAt("Canvas/Music")->target.Get(), engine.ActiveScene().FindPath("Canvas/Mask"))
        << "the strip's override of the button names the strip's own Mask";
    Part* spark = PartAt("Canvas/Music/Glow/Spark");
    ASSERT_NE(spark, nullptr) << "a child added inside an instance";
    // Spark is a button too, so its target "Button/Glow" must lead to its own Glow and not to the
    // outer Glow it sits under.
    EXPECT_EQ(spark->target.Get(), engine.ActiveScene().FindPath("Canvas/Music/Glow/Spark/Glow"));

    SceneObject* big = engine.ActiveScene().FindPath("Big");
    ASSERT_NE(big, nullptr);
    // The scale comes from BigButton, the position from the Button it instances and the name from
    // the scene, so one object collects values from three texts.
    EXPECT_EQ(big->LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(big->LocalPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(PartAt("Big")->target.Get(), engine.ActiveScene().FindPath("Big/Glow"));

    // Copied from code the same way (where paths reach only the copy's own objects).
    AddTemplate("Parts/Pin", R"({ "name": "Pin", "components": [ { "class": "Part", "target": "Pin/Head" } ],
                                   "children": [ { "name": "Head" } ] })");
    AddTemplate("Parts/BigPin", R"({ "template": "Parts/Pin", "scale": [2, 2, 1] })");
    SceneObject* copy = engine.Instantiate("Parts/BigPin", canvas);
    ASSERT_NE(copy, nullptr) << LogText();
    EXPECT_EQ(copy->LocalScale(), (Vec3{2, 2, 1}));
    // "Pin/Head" still resolves when Pin is the root of another template and the copy is made from
    // code.
    EXPECT_EQ(copy->GetComponent<Part>()->target.Get(), copy->Child(0));
    // Several objects side by side have no one root to hand back.
    EXPECT_EQ(engine.Instantiate("Parts/Strip", canvas), nullptr);
    // The place 1:3 is the "objects" key, which comes right after the opening brace and a space.
    EXPECT_TRUE(
        LogHasFragment("Instantiate: templates/Parts/Strip.json:1:3: a template of several objects is "
                       "instanced from scene files only"))
        << LogText();
}

// The parsed text of a template is kept between reads, and a template registered again is
// read afresh.
TEST_F(SceneTemplateTest, TemplateRegisteredAgainIsReadAfresh) {
    // The same scene text is loaded three times under different names, so a change in the result
    // can come only from the template.
    const char* scene = R"({ "objects": [ { "template": "Parts/Tag" } ] })";
    AddTemplate("Parts/Tag", R"({ "name": "Tag", "components": [ { "class": "Part", "label": "first" } ] })");
    LoadText("One", scene);
    ASSERT_NE(PartAt("Tag"), nullptr) << LogText();
    EXPECT_EQ(PartAt("Tag")->label, "first");
    // Loading again without registering again must give the same label.
    LoadText("Two", scene);
    EXPECT_EQ(PartAt("Tag")->label, "first");
    // Registering under the same path replaces the earlier text. If the parsed form of the old
    // text were still used, the third load would show "first".
    AddTemplate("Parts/Tag", R"({ "name": "Tag", "components": [ { "class": "Part", "label": "second" } ] })");
    LoadText("Three", scene);
    ASSERT_EQ(engine.ActiveScene().Name(), "Three") << LogText();
    EXPECT_EQ(PartAt("Tag")->label, "second");
}

// One bad instance: '@' marks the place the error must name, in the scene or in the template
// `file` (removed before loading).
struct BadInstance {
    // Serves as the test's name, so it must be unique and made of letters, digits and underscores.
    const char* label;
    const char* objects;       // the scene's objects after Helper
    // Set together with templateText. When it is null, the test does not read templateText.
    const char* templatePath;  // a template added for the case, or null
    const char* templateText;
    const char* what;  // after "<file>:<line>:<col>: "
};

const BadInstance kBadInstances[] = {
    {"UnknownTemplate", R"({ "name": "Canvas", "children": [ { "template": @"Parts/Buton" } ] })", nullptr, nullptr,
     "Canvas/children[0]: unknown template \"Parts/Buton\""},
    {"UnknownFieldOverride", R"({ "template": "Parts/Button", "components": { "Part": { "count": 2, @"cuont": 3 } } })",
     nullptr, nullptr, "Button Part.cuont: unknown field (Part has count, label, target, onFire)"},
    {"UnknownFieldOverrideInside",
     R"({ "template": "Parts/Button", "name": "Next", "set": { "Button/Glow": { "components": { "Part": { @"lable": "x" } } } } })",
     nullptr, nullptr, "Next/Glow Part.lable: unknown field (Part has count, label, target, onFire)"},
    {"OverrideOfAClassTheObjectLacks",
     R"({ "template": "Parts/Button", "components": { @"Image": { "fillAmount": 1 } } })", nullptr, nullptr,
     "Button: no Image component to override (it has Part)"},
    {"BadOverrideValue", R"({ "template": "Parts/Button", "components": { "Part": { "count": @"two" } } })", nullptr,
     nullptr, "Button Part.count: expected an int, got the string \"two\""},
    {"DanglingOverridePath",
     R"({ "template": "Parts/Button", "components": { "Part": { "target": @"Button/Gloww" } } })", nullptr, nullptr,
     "Button Part.target: no object \"Button/Gloww\" in the scene"},
    {"UnknownSetPath", R"({ "template": "Parts/Button", "set": { @"Button/Shine": { "active": false } } })", nullptr,
     nullptr, "set: no object \"Button/Shine\" in the template \"Parts/Button\""},
    {"UnknownInstanceKey", R"({ "template": "Parts/Button", @"colour": 1 })", nullptr, nullptr,
     "objects[1]: unknown key \"colour\" (an instance has template, name, tag, active, position, rotation, scale, "
     "components, children, set)"},
    {"GroupTakesOnlySet", R"({ @"template": "Parts/Strip", "position": [1, 1] })", nullptr, nullptr,
     "objects[1]: the template \"Parts/Strip\" has several objects: its instance takes only template and set"},
    {"SetWithoutTemplate", R"({ "name": "Plain", "set": { @"x": {} } })", nullptr, nullptr,
     "Plain: \"set\" belongs to an instance of a template (\"template\": path)"},
    // Errors in a template name the template's file.
    {"BadValueInTemplate", R"({ "template": "Parts/Odd" })", "Parts/Odd",
     R"({ "name": "Odd", "components": [ { "class": "Part", "count": @"one" } ] })",
     "Odd Part.count: expected an int, got the string \"one\""},
    {"DanglingPathInTemplate", R"({ "template": "Parts/Odd" })", "Parts/Odd",
     R"({ "name": "Odd", "components": [ { "class": "Part", "target": @"Odd/None" } ] })",
     "Odd Part.target: no object \"Odd/None\" in the scene"},
    {"Cycle", R"({ "template": "Parts/Loop" })", "Parts/Loop",
     R"({ "name": "Loop", "children": [ { "template": "Parts/BigButton" }, { "template": @"Parts/Loop" } ] })",
     "Loop/children[1]: template cycle: Parts/Loop -> Parts/Loop"},
    // A damaged template is named where it is instanced, with its own file and place.
    {"DamagedTemplate", R"({ "template": @"Parts/Torn" })", "Parts/Torn", R"({ "name": "Torn" "tag": "X" })",
     "objects[1]: the template \"Parts/Torn\" is damaged: templates/Parts/Torn.json:1:18: Missing a comma or '}' "
     "after an object member."},
};

class BadInstanceTest : public SceneTemplateTest, public ::testing::WithParamInterface<BadInstance> {};

// Where '@' was in `text` as "<line>:<col>", and the text without it.
std::string TakePlace(std::string& text) {
    // Works on the caller's string, so the text that is loaded no longer has the marker. An empty
    // result means that there was none.
    size_t marker = text.find('@');
    if (marker == std::string::npos) return {};
    text.erase(marker, 1);
    // Line breaks before the marker give the line, and the distance from the last break gives the
    // column. In UnknownInstanceKey the marker is the 31st character of the third line, so the
    // place is 3:31.
    return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(marker), '\n')) + ":" +
           std::to_string(marker - (text.rfind('\n', marker) + 1) + 1);
}

TEST_P(BadInstanceTest, DoesNotLoadAndNamesThePlace) {
    const BadInstance& c = GetParam();
    LoadText("Good", R"({ "objects": [ { "name": "Keeper" } ] })");
    std::string scene = std::string("{ \"objects\": [\n") + kHelper + ",\n" + c.objects + "\n] }";
    // An empty file name stands for the scene's own file, whose path is known only after LoadText.
    std::string place = TakePlace(scene), file;
    if (c.templatePath != nullptr) {
        std::string text = c.templateText;
        // The marker has to be taken out before the template is registered, or it would become
        // part of the template's text.
        std::string inTemplate = TakePlace(text);
        AddTemplate(c.templatePath, text);
        // A marker in the template moves the expected place into the template's file. Without one,
        // as in DamagedTemplate, the place in the scene stands.
        if (!inTemplate.empty()) {
            place = inTemplate;
            file = std::string("templates/") + c.templatePath + ".json";
        }
    }
    // Catches a row without '@' before it can fail with a misleading message.
    ASSERT_FALSE(place.empty()) << "the case marks no place";
    std::string path = LoadText("Bad", scene);
    std::string want = "Scene 'Bad' was not loaded: " + (file.empty() ? path : file) + ":" + place + ": " + c.what;
    EXPECT_TRUE(LogHasFragment(want)) << "want: " << want << "\nlog:\n" << LogText();
    EXPECT_EQ(engine.ActiveScene().Name(), "Good");
    // Helper comes first in the bad scene and is valid, so it would be found if objects built
    // before the error were kept.
    EXPECT_EQ(engine.FindIncludingInactive("Helper"), nullptr) << "nothing of the failed read is left";
    // Glow comes from Parts/Button, so this covers objects that a template would have added.
    EXPECT_EQ(engine.FindIncludingInactive("Glow"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInstanceTest, ::testing::ValuesIn(kBadInstances),
                         [](const auto& info) { return std::string(info.param.label); });

// A cycle through two templates names the one where it closes and the whole chain.
TEST_F(SceneTemplateTest, CycleThroughTwoTemplatesNamesTheChain) {
    // A refers to B before B is registered; this works because the reference is followed only when
    // a scene is loaded.
    AddTemplate("A", R"({ "name": "A", "children": [ { "template": "B" } ] })");
    AddTemplate("B", R"({ "name": "B", "children": [
        { "template": "A" } ] })");
    std::string path = LoadText("Bad", R"({ "objects": [ { "template": "A" } ] })");
    EXPECT_TRUE(
        LogHasFragment("Scene 'Bad' was not loaded: templates/B.json:2:23: A/B/children[0]: template cycle: A "
                       "-> B -> A"))
        << LogText();
}

}  // namespace
