// The baking controllers built in code: camera, sound manager, the controller on "Station",
// and helpers that add pictures, draggable items (bound to the controller's drag handlers)
// and tap targets (a button bound to one of its operations). Each controller has a rig that
// builds its screen with every field set; a test may change the fields before the scene
// starts. Drags and taps go through the real pointer path.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "stations/ChocolateBiscuits.h"
#include "stations/ChocolateCake.h"
#include "stations/Ingredient.h"
#include "stations/LemonCakeOwen.h"
#include "stations/Pumpkin.h"
#include "support/EngineFixture.h"
#include "support/SoundKit.h"

namespace baking_test {

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

// Counts the raises of a controller's completion event.
class BakingCompletionCounter : public platform::Component {
public:
    // Registers Done under the name that the rigs pass to OnComplete.Add, which refers to the
    // method by a string.
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Method("Done", &BakingCompletionCounter::Done);
    }
    // Build creates a new counter object, so the count starts from zero with each scene it builds.
    int count = 0;
    void Done() { ++count; }
};

// The camera shows 10 units over 640 pixels, so one unit is 64 pixels and the 1280 pixels of width
// span 20 units. With the camera at the origin, x runs from -10 to 10 and y from -5 to 5.
constexpr float kUnitsPerPixel = 1.0f / 64;  // 1280 x 640 screen over 10 world units
// A power of two, which a float holds exactly, so 64 frames add up to 1 s without rounding drift.
// That it equals kUnitsPerPixel is a coincidence; the two can change separately.
constexpr float kDt = 1.0f / 64;

// Holds what the tests share: the scene built by Build, the rig for each controller, pointer
// helpers and readers of the screen's state. A rig must run first, because the pointers below are
// null and the map is empty until then.
class BakingTest : public kitchen_test::EngineFixture {
public:
    AudioManager* audio = nullptr;
    // Carries the controller under test. Drag and tap bindings name this object together with a
    // method.
    SceneObject* station = nullptr;
    BakingCompletionCounter* completions = nullptr;
    std::map<std::string, SceneObject*> obj;  // every object the rig made, by its key

    using Populate = std::function<void(platform::Scene&)>;
    // Builds the scene (camera, sound, "Station", then `populate`), loads it, runs one frame.
    void Build(const Populate& populate) {
        // Goes with the camera's size of 5 below: 2 * 5 units over 640 pixels is the scale in
        // kUnitsPerPixel. Changing one without the others shifts the drops made by DropNear.
        engine.SetScreenSize({1280, 640});
        auto& res = engine.GetResources();
        // Clips must be registered before the scene is built, because AddSound looks these three
        // up by name. At 2 s they are shorter than the longer waits, so a sound that outlasts one
        // of those waits must be looping.
        for (const char* name : {"loop0", "loop1", "loop2"}) res.AddClip(name, 2);
        res.AddClip("drop", 0.5f);
        // The length matters to the tests: the ring can be counted for 1.4 s after a bake, and
        // set-ups that need silence wait longer than that.
        res.AddClip("oven_ding", 1.4f);
        for (const char* name :
             {sound_clip::kOvenDoor, sound_clip::kPlateDown, sound_clip::kScoop, sound_clip::kDollop})
            res.AddClip(name, 0.4f);
        for (const char* name : {sound_clip::kBake, sound_clip::kShake, "pour_powder_loop"}) res.AddClip(name, 2);
        res.AddClip("click", 0.2f);
        res.AddSprite("on", {1, 1});
        res.AddSprite("plated", {1, 1});
        LoadBuilt("Baking", [this, populate](platform::Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.SetPosition({0, 0, -10});
            cam.AddComponent<platform::Camera>()->orthographicSize = 5;
            AddSound(s);
            // Must exist before `populate` runs, since the rigs add their controller to it and
            // Item and TapTarget bind their events to it.
            station = &s.CreateObject("Station");
            auto& counter = s.CreateObject("Counter");
            // Also made before `populate`, because the lemon and cake rigs bind their completion
            // event to this component.
            completions = counter.AddComponent<BakingCompletionCounter>();
            populate(s);
        });
    }

    // Finds objects by the rig's key, whether they are active or not, so a test can inspect a
    // hidden object or use it as a drop target.
    SceneObject& O(const std::string& key) const {
        auto it = obj.find(key);
        EXPECT_NE(it, obj.end()) << key;
        return *it->second;
    }
    // Wraps the object in the reference type that the controllers' fields take.
    platform::Ref<SceneObject> R(const std::string& key) const { return &O(key); }

    // A picture: an image that takes no presses.
    SceneObject& Pic(platform::Scene& s, const std::string& key, Vec3 pos, bool active = true) {
        // Pictures often share a spot with something that must be pressed. In the cake rig
        // FinalCake and OwenMix both stand at (6, 0), and a picture that took presses could keep
        // the drag from the dish.
        auto& o = kitchen_test::AddBox(s, key, pos);
        o.GetComponent<platform::Image>()->raycastTarget = false;
        o.SetActive(active);
        return *(obj[key] = &o);
    }
    // A draggable item named `name`, bound to the controller's three drag handlers.
    SceneObject& Item(platform::Scene& s, const std::string& key, const std::string& name, Vec3 pos, bool draggable,
                      const char* begin, const char* drag, const char* end, SceneObject* parent = nullptr) {
        // The object gets `name` while the map uses `key`. Names repeat within a screen:
        // FirstObj1, FirstDrag and FirstObj3 are all named "0", so they could not serve as keys.
        auto& o = kitchen_test::AddBox(s, name, pos, {1, 1}, parent);
        auto* pe = o.AddComponent<platform::PointerEvents>();
        // The begin handler receives the item itself as its argument. The other two are bound
        // without one, so they are not told here which item is moving.
        pe->onBeginDrag.Add(station, begin, platform::Value(&o));
        pe->onDrag.Add(station, drag);
        pe->onEndDrag.Add(station, end);
        auto* group = o.AddComponent<platform::ViewGroup>();
        // Both flags are set together because Draggable asks for both. An item built with false
        // stays inert until the controller opens its group.
        group->interactable = group->blocksPointer = draggable;
        return *(obj[key] = &o);
    }
    // A tap target calling `method` on the controller.
    SceneObject& TapTarget(platform::Scene& s, const std::string& key, Vec3 pos, const char* method,
                           bool active = true) {
        auto& o = kitchen_test::AddBox(s, key, pos);
        // The method is given by name and looked up on the station, so the string must match an
        // operation the controller registers.
        o.AddComponent<platform::Button>()->onClick.Add(station, method);
        o.SetActive(active);
        return *(obj[key] = &o);
    }
    // The loader frame and its bar, hidden; the bar at `barScale`.
    void AddLoader(platform::Scene& s, float barScale = 0) {
        // Must come before the bar, which is attached to this object through its map entry.
        Pic(s, "Loader", {0, 4, 0}, false);
        auto& bar = kitchen_test::AddBox(s, "LoaderBar", {0, 4, 0}, {1, 1}, obj["Loader"]);
        // The x scale is the share filled, from 0 to 1. The biscuit rig passes 0.25 by default,
        // the pumpkin rig 1, and the other two start empty.
        bar.SetLocalScale({barScale, 1, 1});
        obj["LoaderBar"] = &bar;
    }

    // Advances in frames of 1/64 s. Tests that wait for a delayed step go about 0.05 s beyond it,
    // some three frames, so that the step has run by the time they look.
    void Run(float seconds) { engine.RunFor(seconds, kDt); }
    void TapOn(const std::string& key) { Tap(O(key)); }
    void DropOn(const std::string& item, const std::string& target) { DragOnto(O(item), O(target)); }
    // Drags `item` and releases it `offset` world units from `target`.
    void DropNear(const std::string& item, const std::string& target, Vec2 offset) {
        // World units become pixels, and y changes sign because screen y grows downwards. An
        // offset of (0.5, 1) moves the release point 32 pixels right and 64 pixels up.
        Vec2 t = ScreenOf(O(target));
        DragTo(O(item), {t.x + offset.x / kUnitsPerPixel, t.y - offset.y / kUnitsPerPixel});
    }

    bool Active(const std::string& key) const { return O(key).ActiveSelf(); }
    // An object without a ViewGroup counts as draggable. With one, both flags must be on, so a
    // group with just one of them set reads as not draggable.
    static bool Draggable(const SceneObject& o) {
        auto* group = o.GetComponent<platform::ViewGroup>();
        return group == nullptr || (group->interactable && group->blocksPointer);
    }
    bool Draggable(const std::string& key) const { return Draggable(O(key)); }
    float BarX() const { return O("LoaderBar").LocalScale().x; }
    // Reads the image's displayed opacity, so the key must belong to an object that has an Image.
    float Alpha(const std::string& key) const { return O(key).GetComponent<platform::Image>()->DisplayAlpha(); }
    std::string LoopPlaying() const {
        // There is one loop channel for pours, mixer, shake and oven, so one name describes it.
        // The clip is read only while it plays; otherwise the result is an empty string.
        auto& ch = *audio->LoopSnd;
        return ch.IsClipPlaying() ? ch.clip->name : "";
    }
    // A running count of plays on this channel, so tests compare it with a total or with an
    // earlier reading. One-shots do not add to it: StepSoundTest expects a single extra click or
    // drop beside the step's own clip.
    int DropSounds() const { return audio->dropSrc->PlaySerial(); }
    int ClickSounds() const { return audio->btnClickSrc->PlaySerial(); }
    // One-shots of `clip` sounding on the effects channel now.
    int Shots(const std::string& clip) const {
        // This is a snapshot and not a total: a sound that has run out is no longer counted. The
        // lengths given in Build decide how long that takes.
        int n = 0;
        for (const auto& shot : audio->dropSrc->OneShots()) n += shot.clip != nullptr && shot.clip->name == clip;
        return n;
    }
    int ContentErrors() const {
        int n = 0;
        // The cast is there because this reader is const and Log is called on a non-const engine;
        // the lines are only read. Searching backwards from position 0 can match only at the
        // start, so the words further along a line do not count.
        for (auto& line : const_cast<platform::Engine&>(engine).Log().Lines())
            if (line.rfind("Content error", 0) == 0) ++n;
        return n;
    }

    // --- Rigs: each builds its controller's screen with every field set ---------------------
    template <class T>
    using Configure = std::function<void(T&)>;

    // `configure` runs last, when every field is set and the scene has not started, so a test can
    // replace or clear a field before the controller's first frame.
    ChocolateBiscuits* BuildBiscuits(const Configure<ChocolateBiscuits>& configure = {}, float barScale = 0.25f) {
        ChocolateBiscuits* c = nullptr;
        // The lambda captures `c` and `configure` by reference. That holds because Build loads the
        // scene, and so runs the lambda, before it returns.
        Build([&](platform::Scene& s) {
            c = station->AddComponent<ChocolateBiscuits>();
            Pic(s, "Hand", {0, 0, 0}, false);
            obj["DragLayer"] = &s.CreateObject("DragLayer");
            Pic(s, "Owen", {-6, 1, 0});
            // First oven.
            TapTarget(s, "CloseDoor", {-6, 2, 0}, "OwenClickFun");
            Pic(s, "OpenDoor", {-6, 2, 0}, false);
            Pic(s, "BeforeOwen", {-6, 0.5f, 0}, false);
            // Built draggable but hidden, so it can be taken as soon as the controller shows it
            // and nothing more has to be switched on.
            Item(s, "AfterOwen", "1", {-6, 0.5f, 0}, true, "OnBeginDrag", "OnDrag", "OnEndDrag").SetActive(false);
            // Undraggable until the oven door has been tapped. FirstObj2 lies hidden at the same
            // spot and marks where the baked tray goes.
            Item(s, "FirstObj1", "0", {-6, -3, 0}, false, "OnBeginDrag", "OnDrag", "OnEndDrag");
            Pic(s, "FirstObj2", {-6, -3, 0}, false);
            AddLoader(s, barScale);
            Pic(s, "NextBtn", {8, -4, 0}, false);
            Pic(s, "NextBtn1", {8, -2.5f, 0}, false);
            // Plating.
            Pic(s, "BowlHit", {2, 0, 0});
            Pic(s, "Plate", {6, -1, 0});
            // The names "0" and "1" are used again for plating and for the second oven. What
            // differs is the end handler: OnEndDrag, OnFinalEndDrag or OnOwenEndDrag.
            Item(s, "MixDragObj", "1", {2, 1, 0}, true, "OnBeginDrag", "OnDrag", "OnFinalEndDrag").SetActive(false);
            Item(s, "FirstDrag", "0", {2, -3, 0}, true, "OnBeginDrag", "OnDrag", "OnFinalEndDrag");
            Pic(s, "Arrow", {2, -1.5f, 0}, false);
            // The biscuits lie at x = 5, 6 and 7, centred on the plate at x = 6.
            for (int i = 0; i < 3; ++i) Pic(s, "Biscuit" + std::to_string(i), {5.0f + i, -1, 0}, false);
            // Second oven.
            TapTarget(s, "CloseDoor1", {-2, 2, 0}, "OwenClickFun1");
            Pic(s, "OpenDoor1", {-2, 2, 0}, false);
            Pic(s, "BeforeOwen1", {-2, 0.5f, 0}, false);
            Item(s, "AfterOwen1", "1", {-2, 0.5f, 0}, true, "OnBeginDrag", "OnDrag", "OnOwenEndDrag").SetActive(false);
            Pic(s, "FinalObj1", {-3.5f, -3, 0}, false);
            Pic(s, "NextBtn2", {8, -1, 0}, false);
            Item(s, "FirstObj3", "0", {-2, -3, 0}, false, "OnBeginDrag", "OnDrag", "OnOwenEndDrag");

            c->HandAnim = R("Hand");
            c->ParentObj = R("DragLayer");
            c->Owen = R("Owen");
            c->CloseDoor = R("CloseDoor");
            c->OpenDoor = R("OpenDoor");
            c->BeforeOwen = R("BeforeOwen");
            c->AfterOwen = R("AfterOwen");
            c->FirstObj1 = R("FirstObj1");
            c->FirstObj2 = R("FirstObj2");
            c->Loader = R("Loader");
            c->LoaderBar = R("LoaderBar");
            c->NextBtn = R("NextBtn");
            c->NextBtn1 = R("NextBtn1");
            c->BowlHit = R("BowlHit");
            c->Plate = R("Plate");
            c->MixDragObj = R("MixDragObj");
            // FirstBowl and FirstDrag point at the same object in this rig, so a change to one is
            // seen through the other.
            c->FirstBowl = R("FirstDrag");
            c->Arrow = R("Arrow");
            c->FirstDrag = R("FirstDrag");
            // The order counts: the plating test expects Biscuit0 after the first round, Biscuit1
            // after the second and Biscuit2 after the third.
            c->FinalObj = {R("Biscuit0"), R("Biscuit1"), R("Biscuit2")};
            c->CloseDoor1 = R("CloseDoor1");
            c->OpenDoor1 = R("OpenDoor1");
            c->BeforeOwen1 = R("BeforeOwen1");
            c->AfterOwen1 = R("AfterOwen1");
            c->FinalObj1 = R("FinalObj1");
            c->NextBtn2 = R("NextBtn2");
            c->FirstObj3 = R("FirstObj3");
            if (configure) configure(*c);
        });
        return c;
    }

    LemonCakeOwen* BuildLemon(const Configure<LemonCakeOwen>& configure = {}) {
        LemonCakeOwen* c = nullptr;
        Build([&](platform::Scene& s) {
            c = station->AddComponent<LemonCakeOwen>();
            // Bound before the scene starts, so no raise of the event can be missed.
            c->OnComplete.Add(&completions->Object(), "Done");
            Pic(s, "Hand", {0, 0, 0}, false);
            obj["DragLayer"] = &s.CreateObject("DragLayer");
            Pic(s, "BowlHit", {0, 0, 0});
            Pic(s, "BowlItems", {0, 0, 0}, false);
            Pic(s, "Owen", {6, 1, 0});
            Pic(s, "Arrow", {6, 3, 0}, false);
            Pic(s, "OwenOpenDoor", {6, 1, 0}, false);
            auto& door = TapTarget(s, "OwenCloseDoor", {6, 1.5f, 0}, "OwenClickFun");
            auto* group = door.AddComponent<platform::ViewGroup>();
            // The door is visible from the start but takes no tap until the controller opens this
            // group, which the lemon test expects at the end of the pour.
            group->interactable = group->blocksPointer = false;
            Item(s, "Bowl1", "1", {0, -1, 0}, false, "OnBeginDrag", "OnDrag", "OnEndDrag");
            // Hidden and undraggable, unlike AfterOwen in the biscuit rig. It comes into view
            // while the cake bakes, and the closed group keeps it in the oven until then.
            Item(s, "BowlOwen", "2", {6, 0, 0}, false, "OnBeginDrag", "OnDrag", "OnEndDrag").SetActive(false);
            AddLoader(s);
            Pic(s, "CookedCake", {6, 0, 0}, false);
            Pic(s, "FinalCake", {0, 0, 0}, false);
            Pic(s, "Pour", {0, 1.5f, 0}, false);
            // The one item on this screen that can be dragged at the start. The names 0, 1 and 2
            // follow the order in which the recipe uses jug, bowl and baked bowl.
            Item(s, "Jug", "0", {-6, -3, 0}, true, "OnBeginDrag", "OnDrag", "OnEndDrag");
            Pic(s, "JugFill", {-6, -2, 0});
            Pic(s, "NextBtn", {8, -4, 0}, false);
            c->HandAnim = R("Hand");
            c->ParentObj = R("DragLayer");
            c->BowlHit = R("BowlHit");
            c->NextBtn = R("NextBtn");
            c->BowlItems = R("BowlItems");
            c->Owen = R("Owen");
            c->Arrow = R("Arrow");
            c->OwenOpenDoor = R("OwenOpenDoor");
            c->OwenCloseDoor = R("OwenCloseDoor");
            c->Bowl1 = R("Bowl1");
            c->BowlOwen = R("BowlOwen");
            c->Loader = R("Loader");
            c->LoaderBar = R("LoaderBar");
            c->CookedCake = R("CookedCake");
            c->FinalCake = R("FinalCake");
            // These three lists run side by side: entry 0 in each belongs to the jug, the one
            // thing poured here.
            c->CurrAnim = {R("Pour")};
            c->InvisItem = {R("Jug")};
            c->InvisAnimItem = {R("JugFill")};
            if (configure) configure(*c);
        });
        return c;
    }

    ChocolateCake* BuildCake(const Configure<ChocolateCake>& configure = {}) {
        ChocolateCake* c = nullptr;
        Build([&](platform::Scene& s) {
            c = station->AddComponent<ChocolateCake>();
            c->OnComplete.Add(&completions->Object(), "Done");
            Pic(s, "Hand", {0, 0, 0}, false);
            obj["DragLayer"] = &s.CreateObject("DragLayer");
            Pic(s, "Hit", {0, 0, 0});
            Pic(s, "Arrow", {0, 2.5f, 0}, false);
            auto& shake = TapTarget(s, "Shake", {0, -0.5f, 0}, "ClickFun");
            // The animator is off at the start, so a test that finds it enabled knows that the
            // shake turned it on.
            shake.AddComponent<platform::Animator>()->SetEnabled(false);
            auto* group = shake.AddComponent<platform::ViewGroup>();
            group->interactable = group->blocksPointer = false;
            Pic(s, "AnimContent", {0, 0, 0}, false);
            for (int i = 0; i < 3; ++i) {
                std::string k = std::to_string(i);
                // The ingredients stand at x = -7, -5 and -3, and only the first can be dragged at
                // the start. Each name is its index, which is also its position in the three lists
                // filled below.
                Item(s, "Ing" + k, k, {-7.0f + 2 * i, -3, 0}, i == 0, "OnBeginDrag", "OnDrag", "OnEndDrag");
                Pic(s, "Content" + k, {0, 0, 0}, false);
                Pic(s, "PourAnim" + k, {0, 1.5f, 0}, false);
            }
            // On this screen the tap goes to a separate button. CloseDoor is a plain picture and
            // serves as the place where the dish is dropped.
            TapTarget(s, "OvenBtn", {6, 3.5f, 0}, "OwenClickFun");
            Pic(s, "CloseDoor", {6, 1, 0});  // drawn shut until the tap, as on the level's screen
            Pic(s, "OpenDoor", {6, 1, 0}, false);
            // The oven's dishes use the names "0" and "1" again, as the ingredients do. Their own
            // set of handlers keeps the two halves of the screen apart.
            Item(s, "CakeMix", "0", {3, -3, 0}, false, "OnBeginDragOwen", "OnDragOwen", "OnEndDragOwen");
            Item(s, "OwenMix", "1", {6, 0, 0}, false, "OnBeginDragOwen", "OnDragOwen", "OnEndDragOwen")
                .SetActive(false);
            Pic(s, "FinalCake", {6, 0, 0}, false);
            AddLoader(s);
            Pic(s, "plate", {8.5f, -3, 0});
            Pic(s, "Arrow1", {8.5f, -1.5f, 0}, false);
            c->HandAnim = R("Hand");
            c->ParentObj = R("DragLayer");
            c->Hit = R("Hit");
            c->Arrow = R("Arrow");
            c->MainContentAnim = R("Shake");
            c->AnimContent = R("AnimContent");
            c->CakeMix = R("CakeMix");
            c->OwenMix = R("OwenMix");
            c->FinalCake = R("FinalCake");
            c->CloseDoor = R("CloseDoor");
            c->OpenDoor = R("OpenDoor");
            c->Loader = R("Loader");
            c->LoaderBar = R("LoaderBar");
            c->plate = R("plate");
            c->Arrow1 = R("Arrow1");
            // The three lists must keep the same order, since entry i of each holds the
            // ingredient, its content in the bowl and its pouring picture.
            c->TableItems = {R("Ing0"), R("Ing1"), R("Ing2")};
            c->MainContent = {R("Content0"), R("Content1"), R("Content2")};
            c->AnimArr = {R("PourAnim0"), R("PourAnim1"), R("PourAnim2")};
            c->plateCake = {engine.GetResources().FindSprite("plated")};
            if (configure) configure(*c);
        });
        return c;
    }

    Pumpkin* BuildPumpkin(const Configure<Pumpkin>& configure = {}) {
        Pumpkin* c = nullptr;
        Build([&](platform::Scene& s) {
            c = station->AddComponent<Pumpkin>();
            Pic(s, "Hand", {0, 0, 0}, false);
            obj["DragLayer"] = &s.CreateObject("DragLayer");
            TapTarget(s, "Mixer", {-5, 0, 0}, "StartMix").AddComponent<platform::Animator>()->SetEnabled(false);
            Pic(s, "JuiceObj", {-5, 1.5f, 0}, false);
            // Visible while JuiceObj is hidden at the same spot, so mixing can fade one into the
            // other.
            Pic(s, "FruitObj", {-5, 1.5f, 0});
            Pic(s, "Arrow", {-5, 3, 0}, false);
            Pic(s, "Btns", {-2, 3, 0}, false);
            Pic(s, "JuiceNextBtn", {-2, 4, 0}, false);
            TapTarget(s, "CloseDoor", {5, 1.5f, 0}, "OwenOn");
            Pic(s, "OpenDoor", {5, 1.5f, 0}, false);
            // Cannot be dragged until the oven door has been tapped; the oven tests therefore tap
            // CloseDoor before they move it.
            Item(s, "BeforeCook", "0", {1, -3, 0}, false, "OwenBeginDrag", "OwenOnDrag", "OwenEndDrag");
            Pic(s, "AfterCook", {8, -3, 0}, false);
            Pic(s, "OwenBeforeCook", {5, 0, 0}, false);
            Item(s, "OwenAfterCook", "1", {5, 0, 0}, true, "OwenBeginDrag", "OwenOnDrag", "OwenEndDrag")
                .SetActive(false);
            Pic(s, "NextBtn", {8, -4.5f, 0}, false);
            // A full bar at the start makes a missing reset visible: the pumpkin bake has to begin
            // by emptying it.
            AddLoader(s, 1);
            c->HandAnim = R("Hand");
            c->ParentObj = R("DragLayer");
            c->JuiceObj = R("JuiceObj");
            c->MixerAnim = R("Mixer");
            c->FruitObj = R("FruitObj");
            c->Arrow = R("Arrow");
            c->Btns = R("Btns");
            c->JuiceNextBtn = R("JuiceNextBtn");
            c->CloseDoor = R("CloseDoor");
            c->OpenDoor = R("OpenDoor");
            c->BeforeCook = R("BeforeCook");
            c->AfterCook = R("AfterCook");
            c->OwenBeforeCook = R("OwenBeforeCook");
            c->OwenAfterCook = R("OwenAfterCook");
            c->NextBtn = R("NextBtn");
            c->Loader = R("Loader");
            c->LoaderBar = R("LoaderBar");
            if (configure) configure(*c);
        });
        return c;
    }

private:
    // Builds the sound objects the controllers play through and links the settings to the audio
    // manager. It runs after the clips and sprites are registered, because it fetches them by
    // name.
    void AddSound(platform::Scene& s) {
        auto* settings = s.CreateObject("Settings").AddComponent<SettingsManager>();
        audio = kitchen_test::AddAudioManager(engine, s);
        auto& res = engine.GetResources();
        // The position in this list decides which loop is heard. The tests expect loop0 for pours
        // and loop2 for the mixer, so the order must stay.
        audio->clips = {res.FindClip("loop0"), res.FindClip("loop1"), res.FindClip("loop2")};
        settings->audioMngr = audio;
        // Four entries of the same sprite fill the list; these tests do not look at how the
        // settings buttons are drawn.
        settings->btnSprs = {res.FindSprite("on"), res.FindSprite("on"), res.FindSprite("on"), res.FindSprite("on")};
        // Both are pictures in the upper left corner that take no presses, so they stay out of the
        // way of the drags. Pic also enters them in the map under their names.
        settings->bgmBtn = &Pic(s, "bgmBtn", {-8, 4, 0});
        settings->soundBtn = &Pic(s, "soundBtn", {-7, 4, 0});
    }
};

}  // namespace baking_test
