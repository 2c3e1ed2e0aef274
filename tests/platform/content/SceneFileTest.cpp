// Scene files: valid text builds the objects, fields and bindings it describes; bad text does
// not load, names the file, line:column and what is wrong, and the running scene stays.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/content/SceneFile.h"
#include "support/DeepJson.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A component with a field of every kind and a method for every argument kind.
class Probe : public Component {
public:
    // The scene texts below use the names registered here as keys and method names, so renaming an
    // entry breaks them. The order of the fields matters as well: the unknown-field cases expect
    // the error to list "count, speed, flag,", which is the order of these calls.
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        b.Field("count", &Probe::count);
        b.Field("speed", &Probe::speed);
        b.Field("flag", &Probe::flag);
        b.Field("label", &Probe::label);
        b.Field("offset", &Probe::offset);
        b.Field("point", &Probe::point);
        b.Field("tint", &Probe::tint);
        b.Field("target", &Probe::target);
        b.Field("peer", &Probe::peer);
        b.Field("image", &Probe::image);
        b.Field("sprite", &Probe::sprite);
        b.Field("clip", &Probe::clip);
        b.Field("animation", &Probe::animation);
        b.Field("numbers", &Probe::numbers);
        b.Field("items", &Probe::items);
        b.Field("frames", &Probe::frames);
        b.Field("onFire", &Probe::onFire);
        // The expected error for the method "Pnig" lists "Ping, TakeBool," although TakeInt is
        // registered second, so the method list, unlike the field list, does not follow the order
        // of these calls.
        b.Method("Ping", &Probe::Ping);
        b.Method("TakeInt", &Probe::TakeInt);
        b.Method("TakeFloat", &Probe::TakeFloat);
        b.Method("TakeBool", &Probe::TakeBool);
        b.Method("TakeString", &Probe::TakeString);
        b.Method("TakeObject", &Probe::TakeObject);
    }
    // The starting values differ from what kFullScene sets on Table, so a field the loader skipped
    // would show: count would stay 0 instead of 7 and flag would stay false instead of true.
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Vec3 point;
    Color tint;
    Ref<SceneObject> target;
    Ref<Probe> peer;
    Ref<Image> image;
    // Resources are held as plain pointers and this class does not free them. The tests compare
    // them with what the engine's resources return for the same name.
    const Sprite* sprite = nullptr;
    const AudioClip* clip = nullptr;
    const AnimationClip* animation = nullptr;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> items;
    std::vector<const Sprite*> frames;
    SceneEvent onFire;

    // Each bound method appends one entry, so the list shows which methods ran, with which
    // argument and in which order.
    std::vector<std::string> calls;
    std::string seenAtCreate;  // what the references held when the creation hook ran

    // Copies the target's name at the moment the hook runs, because looking at target later could
    // not tell when it was set. Table's target is its child "0", so "0" means the reference was in
    // place before the hook and "none" means it was not.
    void OnCreate() override { seenAtCreate = target ? target->Name() : "none"; }
    // The frame count tells a scene that is still being updated from one that is merely still the
    // active scene.
    void OnUpdate() override { ++updates; }
    int updates = 0;

    void Ping() { calls.push_back("ping"); }
    void TakeInt(int v) { calls.push_back("int:" + std::to_string(v)); }
    // std::to_string writes a float with six decimals, so 3 is recorded as "float:3.000000" and
    // 0.5 as "float:0.500000"; expected lists must use that form.
    void TakeFloat(float v) { calls.push_back("float:" + std::to_string(v)); }
    void TakeBool(bool v) { calls.push_back(std::string("bool:") + (v ? "true" : "false")); }
    void TakeString(std::string v) { calls.push_back("string:" + v); }
    // A null object is recorded as "object:null" instead of being dereferenced.
    void TakeObject(SceneObject* o) { calls.push_back("object:" + (o ? o->Name() : std::string("null"))); }
};

// A component whose only method has the same name as one of Probe's, with another argument.
class Other : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>& b) {
        // This Ping takes no argument, just like Probe's. Helper in kFullScene carries both
        // components, and its single "Ping" binding is expected to reach both.
        b.Method("Ping", &Other::Ping);
    }
    void Ping() { ++pings; }
    int pings = 0;
};

// Two classes of one simple name: the game's (global) and a framework namesake.
class Twin : public Component {
public:
    // Nothing is bound, because the namesake test looks only at which of the two types ended up on
    // an object.
    template <class Self>
    static void Bind(ClassBuilder<Self>&) {}
};
namespace Brindle::Testing::Api {
class Twin : public Component {
public:
    template <class Self>
    static void Bind(ClassBuilder<Self>&) {}
};
}  // namespace Brindle::Testing::Api

// Each test writes its scene texts as real files into a temporary folder of its own and loads them
// by name through the engine, so reading from disk is part of what is tested.
class SceneFileTest : public kitchen_test::EngineFixture {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        // mkdtemp overwrites the six X characters in the string's own buffer, so the pattern must
        // be a mutable string that ends in them. It holds the real folder name only after the
        // call, which is why dir is assigned afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "kitchen-scenes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The classes must be known before a scene text names them. The two Twin classes are left
        // to the one test that needs them.
        engine.Classes().Register<Probe>();
        engine.Classes().Register<Other>();
        auto& res = engine.GetResources();
        // The valid scenes refer to these resources by name. The names "bowll" and "dropp" must
        // stay unregistered, since two bad cases rely on them being unknown.
        res.AddSprite("bowl", {3, 2}, "bowl.svg");
        res.AddSprite("cup", {1, 1}, "cup.svg");
        res.AddClip("drop", 0.4f, "drop.wav");
        res.AddAnimation("Pour").length = 2;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& file, const std::string& text) {
        // Binary mode keeps the bytes as given, which the byte-order mark and CR LF test depends
        // on. The stream is a temporary, so it is flushed and closed at the end of its statement,
        // before a caller can load the file.
        auto path = (dir / file).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Writes `text` as scene `name`, adds it to the build list, loads it and runs a frame.
    std::string LoadText(const std::string& name, const std::string& text) {
        // The file is written and added to the list before LoadScene asks for it by name, and
        // callers check the active scene only after the Step. The path is returned because the
        // expected error messages contain it.
        std::string path = Write(name + ".json", text);
        engine.Scenes().AddFile(name, path);
        engine.LoadScene(name);
        engine.Step();
        return path;
    }
    Probe* ProbeOn(const std::string& name) {
        // Inactive objects are searched too. The result is null both when no object has the name
        // and when the object has no Probe.
        SceneObject* o = engine.FindIncludingInactive(name);
        return o ? o->GetComponent<Probe>() : nullptr;
    }
};

// --- Valid scenes ----------------------------------------------------------------------------

const char* kFullScene = R"json({
  // comments and trailing commas are allowed
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "class": "Camera", "orthographicSize": 5 } ] },
    { "name": "Canvas", "children": [
        { "name": "Table", "position": [1, 2], "rotation": [0, 0, 90], "scale": [2, 2, 1],
          "components": [
            { "class": "Probe", "count": 7, "speed": 2, "flag": true, "label": "héllo",
              "offset": [1.5, -2], "point": [1, 2, 3], "tint": "#ff000080",
              "target": "Canvas/Table/0", "peer": { "object": "Helper" },
              "image": { "object": "Canvas/Table/0", "class": "Image" },
              "sprite": "bowl", "clip": "drop", "animation": "Pour",
              "numbers": [3, 1, 2], "items": ["Helper", null, "Canvas"], "frames": ["cup", "bowl"],
              "onFire": [
                { "target": "Helper", "method": "TakeInt", "arg": 4 },
                { "target": "Helper", "method": "TakeFloat", "arg": 3 },
                { "target": "Helper", "method": "TakeBool", "arg": false },
                { "target": "Helper", "method": "TakeString", "arg": "soup" },
                { "target": "Helper", "method": "TakeObject", "arg": { "object": "Canvas/Table" } },
                { "target": "Helper", "method": "TakeFloat" },
                { "target": "Helper", "method": "Ping" },
                { "target": "Canvas/Panel", "method": "SetActive", "arg": false },
              ] }
          ],
          "children": [ { "name": "0", "components": [ { "class": "UiRect" }, { "class": "Image", "color": [0, 0.5, 1] } ] } ] },
        { "name": "Panel", "active": true }
      ] },
    { "name": "Helper", "components": [ { "class": "Probe", "enabled": false }, { "class": "Other" } ] },
    { "name": "Hidden", "active": false, "tag": "Secret" },
  ],
})json";

TEST_F(SceneFileTest, BuildsObjectsTransformsAndFieldsOfEveryKind) {
    LoadText("Full", kFullScene);
    // Stops the test with the log if the scene did not load; the lookups below would otherwise
    // return null and be dereferenced.
    ASSERT_EQ(engine.ActiveScene().Name(), "Full") << LogText();

    SceneObject* table = engine.Find("Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Parent()->Name(), "Canvas");
    // The file gives only [1, 2] for the position, so this also checks that a missing z becomes 0.
    EXPECT_EQ(table->LocalPosition(), (Vec3{1, 2, 0}));
    // The angle is compared with a tolerance because it is converted back to degrees from the
    // stored rotation and may not come out as exactly 90.
    EXPECT_NEAR(table->LocalRotation().ToEulerDegrees().z, 90.0f, 1e-3f);
    EXPECT_EQ(table->LocalScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(engine.FindWithTag("MainCamera")->Name(), "Camera");
    // Hidden is inactive in the file. Find must skip it while FindIncludingInactive still returns
    // it, which shows that it was built and not dropped.
    EXPECT_EQ(engine.Find("Hidden"), nullptr);
    ASSERT_NE(engine.FindIncludingInactive("Hidden"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("Hidden")->Tag(), "Secret");

    Probe* p = table->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    SceneObject* zero = table->FindChild("0");
    SceneObject* helper = engine.Find("Helper");
    EXPECT_EQ(p->count, 7);
    // The file writes the whole number 2, which a float field must accept. The reverse, 2.5 for an
    // int, is one of the bad cases.
    EXPECT_EQ(p->speed, 2.0f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "héllo");
    EXPECT_EQ(p->offset, (Vec2{1.5f, -2}));
    EXPECT_EQ(p->point, (Vec3{1, 2, 3}));
    // "#ff000080" has four pairs of hex digits: ff gives red 1, the two 00 pairs give 0, and 80 is
    // 128, so alpha is 128/255.
    EXPECT_EQ(p->tint, (Color{1, 0, 0, 128 / 255.0f}));
    // In the text, the child "0" is listed after the component that points to it, and Helper comes
    // later still. References can therefore be looked up only once the objects they name exist.
    EXPECT_EQ(p->target.Get(), zero);
    // The peer entry names an object but no class, so the component is picked by the field's own
    // type, Probe. The image entry below spells its class out.
    EXPECT_EQ(p->peer.Get(), helper->GetComponent<Probe>());
    EXPECT_EQ(p->image.Get(), zero->GetComponent<Image>());
    // The file gives three colour components, [0, 0.5, 1], and alpha is filled in as 1.
    EXPECT_EQ(zero->GetComponent<Image>()->color, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(p->sprite, engine.GetResources().FindSprite("bowl"));
    EXPECT_EQ(p->clip, engine.GetResources().FindClip("drop"));
    EXPECT_EQ(p->animation, engine.GetResources().FindAnimation("Pour"));
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
    // The null in the middle of the list must keep its place as an empty reference; dropping it
    // would give size 2 and shift Canvas to index 1.
    ASSERT_EQ(p->items.size(), 3u);
    EXPECT_EQ(p->items[0].Get(), helper);
    EXPECT_EQ(p->items[1].Get(), nullptr);
    EXPECT_EQ(p->items[2].Get(), engine.Find("Canvas"));
    ASSERT_EQ(p->frames.size(), 2u);
    EXPECT_EQ(p->frames[0]->name, "cup");
    // Helper's Probe is disabled by the "enabled" key, which is not one of the fields Probe binds.
    EXPECT_FALSE(helper->GetComponent<Probe>()->Enabled());
    // Creation hooks ran after every field was set.
    EXPECT_EQ(p->seenAtCreate, "0");
    // LoadText has already run a frame, so Table's enabled Probe must have been updated at least
    // once.
    EXPECT_GT(p->updates, 0);
}

TEST_F(SceneFileTest, BindingsCallTheirMethodsWithFixedOrRaisedArguments) {
    LoadText("Full", kFullScene);
    Probe* table = ProbeOn("Table");
    Probe* helper = ProbeOn("Helper");
    ASSERT_NE(table, nullptr);
    // Panel must be active before the event is raised; otherwise the null result at the end would
    // prove nothing about SetActive.
    ASSERT_TRUE(engine.Find("Panel"));

    // The raised 0.5 should reach only a binding that has no "arg" of its own and whose method
    // takes a value. In kFullScene that is the second TakeFloat; the others keep their fixed
    // arguments, and Ping takes none.
    table->onFire.Raise(Value(0.5f));

    // The entries follow the order of the bindings in the file. The fixed TakeFloat argument 3
    // gives "float:3.000000" and the open one gives "float:0.500000". Helper's Probe is disabled,
    // yet its methods are still called.
    EXPECT_EQ(helper->calls, (std::vector<std::string>{"int:4", "float:3.000000", "bool:false", "string:soup",
                                                       "object:Table", "float:0.500000", "ping"}));
    // The file has one "Ping" binding for Helper, so this count of 1, together with the "ping"
    // entry above, shows that the binding called the method on both components.
    EXPECT_EQ(engine.FindIncludingInactive("Helper")->GetComponent<Other>()->pings, 1);
    EXPECT_EQ(engine.Find("Panel"), nullptr);  // SetActive(false) on the object itself
}

TEST_F(SceneFileTest, TemplateInstantiatesWithHooksAndResolvesPathsInsideItself) {
    LoadText("Full", kFullScene);
    engine.GetResources().AddTemplate("Items/Cup", R"({ "name": "Cup", "components": [
        { "class": "Probe", "target": "Cup/Handle", "onFire": [ { "target": "Cup", "method": "TakeInt", "arg": 9 } ] } ],
        "children": [ { "name": "Handle" } ] })");
    SceneObject* parent = engine.Find("Canvas");
    // Paths in the template start at its own root, so "Cup/Handle" finds the new Handle although
    // the copy is placed under Canvas.
    SceneObject* cup = engine.Instantiate("Items/Cup", parent);
    ASSERT_NE(cup, nullptr) << LogText();
    EXPECT_EQ(cup->Parent(), parent);
    Probe* p = cup->GetComponent<Probe>();
    EXPECT_EQ(p->seenAtCreate, "Handle");
    // Raised without a value, so the 9 can come only from the binding's fixed argument.
    p->onFire.Raise();
    EXPECT_EQ(p->calls, (std::vector<std::string>{"int:9"}));
}

TEST_F(SceneFileTest, BadTemplateIsLoggedAndLeavesNothingBehind) {
    LoadText("Full", kFullScene);
    // Canvas exists in the running scene but not in the template, and a copy made from code may
    // refer only to objects of its own. The expected place 2:55 is the opening quote of "Canvas"
    // and counts the eight leading spaces inside the raw string, so indenting this text
    // differently changes the column.
    engine.GetResources().AddTemplate("Broken", R"({ "name": "Broken", "children": [ { "name": "Part",
        "components": [ { "class": "Probe", "target": "Canvas" } ] } ] })",
                                      "templates/Broken.json");
    SceneObject* parent = engine.Find("Canvas");
    // Counted before the attempt, so that a partly built copy left under Canvas would show as an
    // extra child.
    int children = parent->ChildCount();
    EXPECT_EQ(engine.Instantiate("Broken", parent), nullptr);
    EXPECT_TRUE(
        LogHas("Instantiate: templates/Broken.json:2:55: Broken/Part Probe.target: no object \"Canvas\" in "
               "the template"))
        << LogText();
    EXPECT_EQ(parent->ChildCount(), children);
    Frames(2);  // the discarded components must be off the update list
}

// --- Bad scenes ------------------------------------------------------------------------------

// One bad scene: `text` marks the place the error must name with '@' (removed before loading).
struct BadCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    // Either a whole file, recognised by its opening { "objects", or just objects, which the test
    // passes through Scene.
    const char* text;
    // May stop before the end of the real message, since the log is searched for it as a fragment.
    // That keeps the long lists of known fields and methods out of the table.
    const char* what;  // the message after "<file>:<line>:<col>: "
};

// Wraps objects in a scene that also has a working object with an every-frame hook, so a
// half-built scene that is not cleaned up shows under the sanitizers.
std::string Scene(const std::string& objects) {
    return "{ \"objects\": [\n  { \"name\": \"Helper\", \"components\": [ { \"class\": \"Probe\" } ] },\n" + objects +
           "\n] }";
}

// Where '@' stands depends on the kind of value. A bad string is named at its own opening quote,
// as with "three" for count, while a bad number or array is named at the key before it, as with
// 2.5 for count or [1] for point. In UnknownClass the marker is the 43rd character of the case's
// line and the wrapper puts two lines before it, so the place is 3:43.
const BadCase kBadCases[] = {
    {"Syntax", "{ \"objects\": [ { \"name\": \"A\" } @{ \"name\": \"B\" } ] }",
     "Missing a comma or ']' after an array element."},
    {"UnterminatedString", "{ \"objects\": [ { \"name\": \"A } ] }@", "Missing a closing quotation mark in string."},
    {"UnknownClass", R"({ "name": "A", "components": [ { "class": @"Imagee" } ] })",
     "A components[0]: unknown class \"Imagee\""},
    {"UnknownField", R"({ "name": "A", "components": [ { "class": "Probe", @"cout": 1 } ] })",
     "A Probe.cout: unknown field (Probe has count, speed, flag,"},
    {"UnknownObjectKey", R"({ "name": "A", @"positon": [0, 0, 0] })", "A: unknown key \"positon\""},
    {"DuplicateKey", R"({ "name": "A", "components": [ { "class": "Probe", "count": 1, @"count": 2 } ] })",
     "A Probe.count: appears twice"},
    // Components of one class share the lookups of their keys: a later one that differs in a
    // key, repeats a key or holds a bad value is still named.
    {"UnknownFieldAfterSameClass",
     R"({ "name": "A", "components": [ { "class": "Probe", "count": 1 }, { "class": "Probe", @"cout": 1 } ] })",
     "A Probe.cout: unknown field (Probe has count, speed, flag,"},
    {"DuplicateKeyAfterSameClass", R"({ "name": "A", "components": [ { "class": "Probe", "count": 1, "speed": 1 },
        { "class": "Probe", "count": 1, @"count": 2 } ] })",
     "A Probe.count: appears twice"},
    {"BadValueInRepeatedKeys", R"({ "name": "A", "components": [ { "class": "Probe", "count": 1 },
        { "class": "Probe", "count": @"two" } ] })",
     "A Probe.count: expected an int, got the string \"two\""},
    {"BadEnabledInRepeatedKeys", R"({ "name": "A", "components": [ { "class": "Probe", "enabled": true },
        { "class": "Probe", @"enabled": 3 } ] })",
     "A Probe.enabled: expected true or false, got the number 3"},
    // Every object and component of the file is checked before any value.
    {"BadValueBeforeUnknownClass", R"({ "name": "A", "components": [ { "class": "Probe", "count": "three" } ] },
        { "name": "B", "components": [ { "class": @"Imagee" } ] })",
     "B components[0]: unknown class \"Imagee\""},
    {"ObjectWithoutName", R"({ @"tag": "X" })", "objects[1]: object has no \"name\""},
    {"StringForInt", R"({ "name": "A", "components": [ { "class": "Probe", "count": @"three" } ] })",
     "A Probe.count: expected an int, got the string \"three\""},
    {"FractionForInt", R"({ "name": "A", "components": [ { "class": "Probe", @"count": 2.5 } ] })",
     "A Probe.count: expected an int, got the number 2.5"},
    {"BadArrayElement", R"({ "name": "A", "components": [ { "class": "Probe", "numbers": [1, @"x"] } ] })",
     "A Probe.numbers[1]: expected an int, got the string \"x\""},
    {"ColourOutOfRange", R"({ "name": "A", "components": [ { "class": "Probe", @"tint": [255, 0, 0] } ] })",
     "A Probe.tint: colour components go from 0 to 1"},
    {"ShortVector", R"({ "name": "A", "components": [ { "class": "Probe", @"point": [1] } ] })",
     "A Probe.point: expected [x, y, z], got an array"},
    {"DanglingPath", R"({ "name": "A", "children": [ { "name": "B", "components": [
        { "class": "Probe", "target": @"A/C" } ] } ] })",
     "A/B Probe.target: no object \"A/C\" in the scene"},
    {"MissingComponent", R"({ "name": "A", "components": [ { "class": "Probe", "image": { "object": @"Helper" } } ] })",
     "A Probe.image: \"Helper\" has no Image component"},
    {"UnknownSprite", R"({ "name": "A", "components": [ { "class": "Probe", "sprite": @"bowll" } ] })",
     "A Probe.sprite: no sprite \"bowll\""},
    {"UnknownClip", R"({ "name": "A", "components": [ { "class": "Probe", "clip": @"dropp" } ] })",
     "A Probe.clip: no audio clip \"dropp\""},
    {"UnknownMethod", R"({ "name": "A", "components": [ { "class": "Probe", "onFire": [
        { "target": "Helper", "method": "Ping" }, { "target": "Helper", "method": @"Pnig" } ] } ] })",
     "A Probe.onFire[1]: no component of \"Helper\" has a method \"Pnig\" (its components have Ping, TakeBool,"},
    {"ArgOfWrongType", R"({ "name": "A", "components": [ { "class": "Probe", "onFire": [
        { "target": "Helper", "method": "TakeInt", "arg": @"four" } ] } ] })",
     "A Probe.onFire[0].arg: the argument of \"TakeInt\" must be int, not the string \"four\""},
    {"FractionArgForInt", R"({ "name": "A", "components": [ { "class": "Probe", "onFire": [
        { "target": "Helper", "method": "TakeInt", @"arg": 1.5 } ] } ] })",
     "A Probe.onFire[0].arg: the argument of \"TakeInt\" must be int, not the number 1.5"},
    {"ArgForMethodWithout", R"({ "name": "A", "components": [ { "class": "Probe", "onFire": [
        { "target": "Helper", "method": "Ping", @"arg": 1 } ] } ] })",
     "A Probe.onFire[0].arg: \"Ping\" takes no argument"},
    {"DanglingBindingTarget", R"({ "name": "A", "components": [ { "class": "Probe", "onFire": [
        { "target": @"Helpr", "method": "Ping" } ] } ] })",
     "A Probe.onFire[0]: no object \"Helpr\" in the scene"},
};

// Combines the fixture with a table row, so each row runs with a fresh engine and folder.
class BadSceneTest : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, DoesNotLoadNamesThePlaceAndKeepsTheRunningScene) {
    const BadCase& c = GetParam();
    // A scene must be running first. Keeper's Probe counts frames, which later shows that the
    // scene is still updated after the failed load.
    LoadText("Good", R"({ "objects": [ { "name": "Keeper", "components": [ { "class": "Probe" } ] } ] })");
    ASSERT_EQ(engine.ActiveScene().Name(), "Good");

    // Cases about broken JSON syntax bring their own complete text; the rest are wrapped so that
    // Helper is there to refer to.
    std::string text = std::string(c.text).starts_with("{ \"objects\"") ? c.text : Scene(c.text);
    size_t marker = text.find('@');
    ASSERT_NE(marker, std::string::npos);
    // Removing the marker moves the character after it to the same index, so marker now points at
    // the very character the error must name.
    text.erase(marker, 1);
    // The line is one more than the number of line breaks before the marker. The column counts
    // from the last break; with no break, rfind returns npos and npos + 1 wraps to 0, so Syntax,
    // with its marker at index 31, gives 1:32. Bytes are counted here, so case texts need plain
    // ASCII before the marker on its line.
    std::string place = std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(marker), '\n')) +
                        ":" + std::to_string(marker - (text.rfind('\n', marker) + 1) + 1);
    std::string path = LoadText("Bad", text);
    Frames(2);

    std::string want = "Scene 'Bad' was not loaded: " + path + ":" + place + ": " + c.what;
    EXPECT_TRUE(LogHasFragment(want)) << "want: " << want << "\nlog:\n" << LogText();
    EXPECT_EQ(engine.ActiveScene().Name(), "Good");
    ASSERT_NE(engine.Find("Keeper"), nullptr);
    // The two LoadText calls account for one frame each, so a count above 2 needs updates from the
    // frames run after the failed load.
    EXPECT_GT(ProbeOn("Keeper")->updates, 2);
    // Helper is valid in the wrapped cases. Finding it would mean that part of the bad scene was
    // built and left behind.
    EXPECT_EQ(engine.FindIncludingInactive("Helper"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("A"), nullptr);
}

// Names each test after its label instead of a bare index, so a failing row can be found in the
// table.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Files saved by editors that write a byte-order mark and CR LF line ends read the same, and
// places count lines and characters as the editor shows them.
TEST_F(SceneFileTest, ByteOrderMarkAndCrLfLineEndsAreReadAndPlacedAsShown) {
    // The hex escape for the last mark byte ends at '{' because that is not a hex digit. A text
    // starting with a digit or a letter from a to f would be swallowed into the escape.
    LoadText("Good", "\xEF\xBB\xBF{ \"objects\": [\r\n  { \"name\": \"Café\" }\r\n] }\r\n");
    ASSERT_EQ(engine.ActiveScene().Name(), "Good") << LogText();
    ASSERT_NE(engine.Find("Café"), nullptr);

    // The expected place is 2:21. On the second line, "Café", with its quotes and comma takes
    // columns 13 to 19, and the key "tga" opens at 21. The é counts as one character though it is
    // two bytes in UTF-8; counting bytes would give 22.
    std::string path =
        LoadText("Bad", "\xEF\xBB\xBF{ \"objects\": [\r\n  { \"name\": \"Café\", \"tga\": \"x\" }\r\n] }");
    EXPECT_TRUE(LogHas("Scene 'Bad' was not loaded: " + path +
                       ":2:21: Café: unknown key \"tga\" (an object has name, "
                       "tag, active, position, rotation, scale, components, children)"))
        << LogText();
    EXPECT_EQ(engine.ActiveScene().Name(), "Good");
}

TEST_F(SceneFileTest, NamesakeClassesAreNamedBySimpleNameAndByNamespacePath) {
    // Both classes are registered together, so the plain name "Twin" could mean either. It must
    // pick the global one, while the other is reached by its namespace path written with dots.
    engine.Classes().Register<Twin>();
    engine.Classes().Register<Brindle::Testing::Api::Twin>();
    LoadText("Twins", R"({ "objects": [
        { "name": "Game", "components": [ { "class": "Twin" } ] },
        { "name": "Framework", "components": [ { "class": "Brindle.Testing.Api.Twin" } ] }
    ] })");
    EXPECT_NE(engine.Find("Game")->GetComponent<Twin>(), nullptr);
    // Checks the other type too, so that the object is known to hold the right Twin and not both.
    EXPECT_EQ(engine.Find("Game")->GetComponent<Brindle::Testing::Api::Twin>(), nullptr);
    EXPECT_NE(engine.Find("Framework")->GetComponent<Brindle::Testing::Api::Twin>(), nullptr);

    // This path leaves out one namespace level. It must be refused rather than matched to the
    // nearest Twin, and the scene loaded before it must stay active.
    std::string path = LoadText("Wrong", R"({ "objects": [
        { "name": "X", "components": [ { "class": "Brindle.Testing.Twin" } ] } ] })");
    EXPECT_EQ(engine.ActiveScene().Name(), "Twins");
    EXPECT_TRUE(LogHasFragment(path + ":2:")) << LogText();
    EXPECT_TRUE(LogHasFragment("Brindle.Testing.Twin")) << LogText();
}

// Deep nesting in a field's value or in children (20,000 levels overflowed the builder's
// recursion) is refused where it goes too deep; the running scene stays.
TEST_F(SceneFileTest, NestingPastTheLimitIsNamedAndTheRunningSceneStays) {
    // One case nests arrays inside a field's value and the other nests child objects, so that both
    // ways of going deep are covered. The name serves as scene name and file name, so it must
    // differ between the cases.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"InAField", Scene(R"({ "name": "A", "components": [ { "class": "Probe", "numbers": )" +
                           kitchen_test::NestedArrays(105000) + " } ] }")},
        {"InChildren", Scene(kitchen_test::NestedChildren(20000))},
    };
    // Loaded once for both cases, so the second also checks that the scene survived the first
    // refusal.
    LoadText("Good", R"({ "objects": [ { "name": "Keeper" } ] })");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = LoadText(c.name, c.text);
        // The expected place is worked out from the text by PlaceAfterTooDeep, so the cases need
        // no '@'. The scene name in the message keeps the first case's log line from satisfying
        // the second.
        EXPECT_TRUE(LogHas("Scene '" + std::string(c.name) + "' was not loaded: " + path + ":" +
                           kitchen_test::PlaceAfterTooDeep(c.text) + ": arrays and objects nested deeper than 256"))
            << LogText();
        EXPECT_EQ(engine.ActiveScene().Name(), "Good");
        EXPECT_EQ(engine.FindIncludingInactive("Helper"), nullptr);
    }
}

TEST_F(SceneFileTest, MissingFileIsNamedAndTheRunningSceneStays) {
    LoadText("Good", R"({ "objects": [ { "name": "Keeper" } ] })");
    // LoadText is not used here because it would create the file. The path is listed without
    // anything being written to it.
    std::string path = (dir / "Gone.json").string();
    engine.Scenes().AddFile("Gone", path);
    engine.LoadScene("Gone");
    Frames(1);
    // The words in brackets are the system's own text for a file that does not exist.
    EXPECT_TRUE(LogHas("Scene 'Gone' was not loaded: " + path + ": cannot open the file (No such file or directory)"))
        << LogText();
    EXPECT_EQ(engine.ActiveScene().Name(), "Good");
}

}  // namespace
