// A mixing station built in code: camera, sound manager, bowl, drag layer, hint hand, table
// items with their drag bindings and every per-item object, loader and next button. Each
// test describes its items (mixing or plain, pour time, optional parts) and may pick the
// station class and change the configuration before the scene starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "stations/Ingredient.h"
#include "stations/NewMixingManager.h"
#include "stations/NewMixingManagerVariants.h"
#include "support/EngineFixture.h"
#include "support/SoundKit.h"

namespace mixing_test {

// Counts the station's completions.
class MixingCompletionCounter : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Method("Done", &MixingCompletionCounter::Done);
    }
    int count = 0;
    void Done() { ++count; }
};

struct Item {
    int mix = 0;                 // MixVal: 1 = mixing ingredient
    float time = 0;              // AnimTime
    int loader = 0;              // LoaderArr
    bool drain = false;          // has an AnimContentInVis image
    bool mixInc = false;         // has a MixInc image
    bool hide = false;           // has an InVisCurrItems object
    bool label = false;          // has a TextArr label
    bool companion = false;      // has an OtherInVisObj
    const char* kind = nullptr;  // the table item carries an Ingredient of this kind
};

using StationFactory = std::function<NewMixingManager*(platform::SceneObject&)>;

template <class T>
NewMixingManager* Make(platform::SceneObject& obj) {
    return obj.AddComponent<T>();
}

struct Options {
    std::vector<Item> items = {};
    std::vector<int> batches = {};  // SeparateArr
    bool loaderPart = true;
    bool settings = true;  // a SettingsManager in the scene
    StationFactory make = Make<NewMixingManager>;
    // Runs after the station is configured, before the scene starts.
    std::function<void(NewMixingManager&)> configure = {};
};

// Screen 1280 x 640 over 10 world units: one pixel is exactly 1/64 unit.
constexpr platform::Vec2 kScreen{1280, 640};
constexpr float kUnitsPerPixel = 1.0f / 64;
constexpr platform::Vec3 kBowl{4, 1, 0};
constexpr float kDt = 1.0f / 64;

inline platform::Vec3 HomeOf(int i) { return {-7.0f + 1.4f * static_cast<float>(i), -3.5f, 0}; }

class MixingTest : public kitchen_test::EngineFixture {
protected:
    NewMixingManager* station = nullptr;
    MixingCompletionCounter* completions = nullptr;
    AudioManager* audio = nullptr;
    platform::SceneObject *hand = nullptr, *bowl = nullptr, *layer = nullptr, *table = nullptr, *mixpart = nullptr,
                          *loader = nullptr, *bar = nullptr, *finalOut = nullptr, *loaderPart = nullptr,
                          *nextBtn = nullptr;
    std::vector<platform::SceneObject*> items, content, anims, drains, mixed, hides, labels, companions;

    // Builds the scene, loads it and runs its first frame (the station's scene start).
    void Build(const Options& o) {
        engine.SetScreenSize(kScreen);
        auto& res = engine.GetResources();
        for (const char* name : {"loop0", "loop1", "loop2", "loop3"}) res.AddClip(name, 2);
        res.AddClip("drop", 0.5f);
        for (const sound_clip::PourKind& k : sound_clip::kPourKinds) res.AddClip(k.clip, 2);
        res.AddSprite("on", {1, 1});
        res.AddSprite("off", {1, 1});
        LoadBuilt("Mixing", [this, o](platform::Scene& s) { Populate(s, o); });
    }

    // Build, then wait the first second: the first batch is offered.
    void Start(const Options& o) {
        Build(o);
        Run(1);
    }

    void Run(float seconds) { engine.RunFor(seconds, kDt); }

    // Drags item i onto the bowl through the pointer.
    void DropOnBowl(int i) { DragOnto(*items[static_cast<size_t>(i)], *bowl); }
    // Drags item i and releases at `offset` world units from the bowl centre.
    void DropNearBowl(int i, platform::Vec2 offset) {
        platform::Vec2 b = ScreenOf(*bowl);
        DragTo(*items[static_cast<size_t>(i)], {b.x + offset.x / kUnitsPerPixel, b.y - offset.y / kUnitsPerPixel});
    }

    // Whether item i takes pointer input (ViewGroup blocks the pointer).
    static bool Draggable(const platform::SceneObject& obj) {
        auto* group = obj.GetComponent<platform::ViewGroup>();
        return group == nullptr || group->blocksPointer;
    }
    // Name of the clip the loop channel plays, or "" when it is silent.
    std::string LoopPlaying() const {
        auto& ch = *audio->LoopSnd;
        return ch.IsClipPlaying() ? ch.clip->name : "";
    }
    int DropSounds() const { return audio->dropSrc->PlaySerial(); }
    static float Alpha(const platform::SceneObject& obj) { return obj.GetComponent<platform::Image>()->DisplayAlpha(); }
    static float Fill(const platform::SceneObject& obj) { return obj.GetComponent<platform::Image>()->fillAmount; }
    int ContentErrors() const {
        int n = 0;
        for (auto& line : const_cast<platform::Engine&>(engine).Log().Lines())
            if (line.rfind("Content error", 0) == 0) ++n;
        return n;
    }

private:
    platform::SceneObject& Box(platform::Scene& s, const std::string& name, platform::Vec3 pos,
                               platform::SceneObject* parent = nullptr, bool active = true) {
        auto& obj = kitchen_test::AddBox(s, name, pos, {1, 1}, parent);
        obj.GetComponent<platform::Image>()->raycastTarget = false;
        obj.SetActive(active);
        return obj;
    }
    platform::SceneObject* Optional(platform::Scene& s, bool wanted, const std::string& name, platform::Vec3 pos) {
        return wanted ? &Box(s, name, pos) : nullptr;
    }

    void AddSound(platform::Scene& s, SettingsManager* settings) {
        audio = kitchen_test::AddAudioManager(engine, s);
        auto& res = engine.GetResources();
        audio->clips = {res.FindClip("loop0"), res.FindClip("loop1"), res.FindClip("loop2"), res.FindClip("loop3")};
        if (settings == nullptr) return;
        settings->audioMngr = audio;
        settings->btnSprs = {res.FindSprite("on"), res.FindSprite("off"), res.FindSprite("on"), res.FindSprite("off")};
        settings->bgmBtn = &Box(s, "bgmBtn", {-8, 4, 0});
        settings->soundBtn = &Box(s, "soundBtn", {-7, 4, 0});
    }

    void Populate(platform::Scene& s, const Options& o) {
        auto& cam = s.CreateObject("Main Camera");
        cam.SetPosition({0, 0, -10});
        cam.AddComponent<platform::Camera>()->orthographicSize = 5;
        SettingsManager* settings = o.settings ? s.CreateObject("Settings").AddComponent<SettingsManager>() : nullptr;
        AddSound(s, settings);

        auto& stationObj = s.CreateObject("Station");
        station = o.make(stationObj);
        auto& counterObj = s.CreateObject("Counter");
        completions = counterObj.AddComponent<MixingCompletionCounter>();
        station->OnComplete.Add(&counterObj, "Done");

        bowl = &s.CreateObject("Bowl");
        bowl->SetPosition(kBowl);
        const int n = static_cast<int>(o.items.size());
        for (int i = 0; i < n; ++i) {
            const Item& it = o.items[static_cast<size_t>(i)];
            std::string k = std::to_string(i);
            content.push_back(&Box(s, "Content" + k, kBowl));
            anims.push_back(&Box(s, "Pour" + k, kBowl + platform::Vec3{0, 1.5f, 0}, nullptr, false));
            drains.push_back(Optional(s, it.drain, "Drain" + k, {6, 3, 0}));
            mixed.push_back(Optional(s, it.mixInc, "Mixed" + k, kBowl));
            hides.push_back(Optional(s, it.hide, "Hide" + k, {6, -1, 0}));
            labels.push_back(it.label ? &Box(s, "Label" + k, {0, 4, 0}, nullptr, false) : nullptr);
        }
        table = &s.CreateObject("Table");
        for (int i = 0; i < n; ++i) {
            auto& item = kitchen_test::AddBox(s, std::to_string(i), HomeOf(i), {1, 1}, table);
            auto* pe = item.AddComponent<platform::PointerEvents>();
            pe->onBeginDrag.Add(&stationObj, "OnBeginDrag", platform::Value(&item));
            pe->onDrag.Add(&stationObj, "OnDrag");
            pe->onEndDrag.Add(&stationObj, "OnEndDrag");
            if (const char* kind = o.items[static_cast<size_t>(i)].kind) item.AddComponent<Ingredient>()->kind = kind;
            items.push_back(&item);
            companions.push_back(Optional(s, o.items[static_cast<size_t>(i)].companion, "Shadow" + std::to_string(i),
                                          HomeOf(i) + platform::Vec3{0, -0.8f, 0}));
        }
        layer = &s.CreateObject("DragLayer");
        mixpart = &Box(s, "Mixpart", kBowl, nullptr, false);
        loader = &Box(s, "Loader", {0, 3, 0}, nullptr, false);
        bar = &Box(s, "LoaderBar", {0, 3, 0}, loader);
        finalOut = &Box(s, "FinalOutPut", kBowl, nullptr, false);
        loaderPart = o.loaderPart ? &Box(s, "LoaderPart", {0, 2, 0}, nullptr, false) : nullptr;
        nextBtn = &Box(s, "NextBtn", {7, -3, 0}, nullptr, false);
        hand = &Box(s, "Hand", {0, 0, 0}, nullptr, false);

        auto refs = [](const std::vector<platform::SceneObject*>& objs) {
            ObjectArray out;
            for (auto* obj : objs) out.emplace_back(obj);
            return out;
        };
        NewMixingManager& m = *station;
        m.HandAnim = hand;
        m.ParentObj = layer;
        m.BowlHit = bowl;
        m.NextBtn = nextBtn;
        m.Loader = loader;
        m.LoaderBar = bar;
        m.FinalOutPut = finalOut;
        m.Mixpart = mixpart;
        m.LoaderPart = loaderPart;
        m.TableItems = refs(items);
        m.MainContent = refs(content);
        m.CurrAnim = refs(anims);
        m.InVisCurrItems = refs(hides);
        m.MixInc = refs(mixed);
        m.AnimContentInVis = refs(drains);
        m.OtherInVisObj = refs(companions);
        m.TextArr = refs(labels);
        for (const Item& it : o.items) {
            m.MixVal.push_back(it.mix);
            m.AnimTime.push_back(it.time);
            m.LoaderArr.push_back(it.loader);
        }
        m.SeparateArr = o.batches;
        if (o.configure) o.configure(m);
    }
};

}  // namespace mixing_test
