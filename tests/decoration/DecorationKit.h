// A decoration board built in code: camera, sound manager, the persistent mediation handler
// and rewarded-video relay over a fast simulated network (fill and watch in one frame),
// category buttons, the item panel with its slots and their drag bindings, the dish places,
// reward buttons, popups, Done button and drop burst. Each test picks the board class, the
// sizes, the locks and may change the configuration before the scene starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "decoration/Decorations.h"
#include "decoration/DecorationsVariants.h"
#include "mediation/Tovo_MediationHandler.h"
#include "mediation/VideoAdHandler.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/OpenSafety.h"
#include "support/SoundKit.h"

namespace decoration_test {

using BoardFactory = std::function<Decorations*(platform::SceneObject&)>;

template <class T>
Decorations* Make(platform::SceneObject& obj) {
    return obj.AddComponent<T>();
}

struct Options {
    int slots = 6;        // Panel2Content
    int count = 6;        // Panel2Count
    int categories = 3;   // category buttons, MainContent and CheckArr
    int sprites = -1;     // Panel2Spr and MainSpr length; -1: categories x count
    bool rewards = true;  // isRewardAvailable
    int popups = 2;
    std::vector<int> locks = {};
    std::string level = "L";
    int rewardButtons = -1;  // -1: one per slot
    BoardFactory make = Make<Decorations>;
    std::string scene = "Board";
    // The panel under a root "Canvas" over a screen-filling "Background", as on the shipped
    // boards, where the touch answer listens.
    bool canvas = false;
    // Runs after the board is configured, before the scene starts.
    std::function<void(Decorations&)> configure = {};
};

// Screen 1280 x 640 over 10 world units: one pixel is exactly 1/64 unit.
constexpr platform::Vec2 kScreen{1280, 640};
constexpr float kUnitsPerPixel = 1.0f / 64;
constexpr platform::Vec3 kDish{4, 1, 0};
constexpr float kDt = 1.0f / 64;

inline platform::Vec3 SlotHome(int i) {
    return {-8.0f + 1.2f * static_cast<float>(i % 6), -1.5f - 1.2f * static_cast<float>(i / 6), 0};
}
inline platform::Vec3 PlaceOf(int n) { return kDish + platform::Vec3{0.5f * static_cast<float>(n), 0.3f, 0}; }

class DecorationTest : public kitchen_test::EngineFixture {
protected:
    Decorations* board = nullptr;
    AudioManager* audio = nullptr;
    platform::SceneObject *panel = nullptr, *dish = nullptr, *layer = nullptr, *done = nullptr, *part = nullptr,
                          *idle = nullptr, *product = nullptr;
    std::vector<platform::SceneObject*> slots, places, buttons, popups, categories;

    void SetUp() override {
        engine.SetScreenSize(kScreen);
        platform::AdsSettings fast;
        fast.fillAfterFrames = 1;
        fast.watchFrames = 1;
        engine.Ads().Configure(fast);
        auto& res = engine.GetResources();
        res.AddClip("drop", 0.5f);
        res.AddClip("click", 0.1f);
        res.AddClip("pop", 0.2f);
        res.AddSprite("on", {1, 1});
        res.AddSprite("off", {1, 1});
        for (int i = 0; i < 64; ++i) {
            res.AddSprite("p" + std::to_string(i), {0.5f + 0.01f * static_cast<float>(i), 0.7f});
            res.AddSprite("m" + std::to_string(i), {1, 1});
        }
        // The persistent relay and mediation handler; the first rewarded video is loaded.
        LoadBuilt("Start", [](platform::Scene& s) {
            s.CreateObject("Mediation").AddComponent<Tovo_MediationHandler>()->ShowTestSuite = false;
            kitchen_test::AddOpenSafety(s);
            s.CreateObject("Relay").AddComponent<VideoAdHandler>();
        });
        Frames(2);
    }

    // Builds the board scene, loads it and runs its first frame (the board's scene start).
    void Build(const Options& o) {
        _options = o;
        LoadBuilt(o.scene, [this, o](platform::Scene& s) { Populate(s, o); });
    }
    void Run(float seconds) { engine.RunFor(seconds, kDt); }

    // Taps category button n and lets the lock check run.
    void Open(int n) {
        Tap(*categories[static_cast<size_t>(n)]);
        Run(0.1f);
    }
    // Calls the board's method by name inside the engine's content-error boundary, as a
    // scene binding would.
    void Call(const char* method, platform::Value arg = {}) {
        engine.GuardCall(*board, method, [&] { board->Call(method, arg); });
    }
    void DropOnDish(int slot) { DragOnto(*slots[static_cast<size_t>(slot)], *dish); }
    // Presses reward button `slot` and lets the video play to its end.
    void Reward(int slot) {
        Tap(*buttons[static_cast<size_t>(slot)]);
        Frames(4);
    }

    const platform::Sprite* Sprite(const std::string& name) const {
        return const_cast<platform::Engine&>(engine).GetResources().FindSprite(name);
    }
    static const platform::Sprite* SpriteOf(const platform::SceneObject& obj) {
        return obj.GetComponent<platform::Image>()->sprite;
    }
    // Whether the object takes pointer input (its ViewGroup blocks the pointer).
    static bool Draggable(const platform::SceneObject& obj) {
        auto* group = obj.GetComponent<platform::ViewGroup>();
        return group == nullptr || group->blocksPointer;
    }
    // Reward button i covers its slot: shown, under the panel, at the slot's place.
    bool Covered(int i) const {
        const platform::SceneObject& b = *buttons[static_cast<size_t>(i)];
        return b.ActiveSelf() && b.Parent() == panel;
    }
    int Bursts() const { return part->GetComponent<platform::ParticleEmitter>()->EmittedCount(); }
    int DropSounds() const { return audio->dropSrc->PlaySerial(); }
    // One-shots of `clip` sounding on the effects channel now.
    int Shots(const std::string& clip) const {
        int n = 0;
        for (const auto& shot : audio->dropSrc->OneShots()) n += shot.clip != nullptr && shot.clip->name == clip;
        return n;
    }
    int Clicks() const { return audio->btnClickSrc->PlaySerial(); }
    int Unlocked(const std::string& key) { return engine.Prefs().GetInt(key, 0); }
    int RewardedShows() const {
        return const_cast<platform::Engine&>(engine).Ads().CallCount("show rewarded test-rewarded");
    }
    int ContentErrors() const {
        int n = 0;
        for (auto& line : const_cast<platform::Engine&>(engine).Log().Lines())
            if (line.rfind("Content error", 0) == 0) ++n;
        return n;
    }

private:
    platform::SceneObject& Box(platform::Scene& s, const std::string& name, platform::Vec3 pos,
                               platform::SceneObject* parent = nullptr, bool active = true, bool pressable = false) {
        auto& obj = kitchen_test::AddBox(s, name, pos, {1, 1}, parent);
        obj.GetComponent<platform::Image>()->raycastTarget = pressable;
        obj.SetActive(active);
        return obj;
    }

    void AddSound(platform::Scene& s) {
        auto* settings = s.CreateObject("Settings").AddComponent<SettingsManager>();
        audio = kitchen_test::AddAudioManager(engine, s);
        auto& res = engine.GetResources();
        settings->audioMngr = audio;
        settings->btnSprs = {res.FindSprite("on"), res.FindSprite("off"), res.FindSprite("on"), res.FindSprite("off")};
        settings->bgmBtn = &Box(s, "bgmBtn", {-9, 4.5f, 0});
        settings->soundBtn = &Box(s, "soundBtn", {-8, 4.5f, 0});
    }

    void Populate(platform::Scene& s, const Options& o) {
        slots.clear(), places.clear(), buttons.clear(), popups.clear(), categories.clear();
        auto& cam = s.CreateObject("Main Camera");
        cam.SetPosition({0, 0, -10});
        cam.AddComponent<platform::Camera>()->orthographicSize = 5;
        AddSound(s);
        // First, so that everything else lies above the background.
        platform::SceneObject* root = nullptr;
        if (o.canvas) {
            root = &s.CreateObject("Canvas");
            Box(s, "Background", {0, 0, 0}, root).GetComponent<platform::UiRect>()->size = {20, 10};
        }

        auto& boardObj = s.CreateObject("Board");
        board = o.make(boardObj);
        for (int n = 0; n < o.categories; ++n) {
            auto& button = Box(s, "Category" + std::to_string(n), {-8.0f + 1.5f * static_cast<float>(n), 3.5f, 0},
                               nullptr, true, true);
            button.AddComponent<platform::Button>()->onClick.Add(&boardObj, "Panel1BtnClick", platform::Value(n));
            categories.push_back(&button);
            places.push_back(&Box(s, "Place" + std::to_string(n), PlaceOf(n), nullptr, false));
        }
        dish = &s.CreateObject("Dish");
        dish->SetPosition(kDish);
        panel = &s.CreateObject("Panel2", root);
        panel->SetActive(false);
        for (int i = 0; i < o.slots; ++i) {
            auto& slot = Box(s, "Slot" + std::to_string(i), SlotHome(i), panel, true, true);
            auto* pe = slot.AddComponent<platform::PointerEvents>();
            pe->onBeginDrag.Add(&boardObj, "OnBeginDrag", platform::Value(&slot));
            pe->onDrag.Add(&boardObj, "OnDrag");
            pe->onEndDrag.Add(&boardObj, "OnEndDrag");
            slots.push_back(&slot);
        }
        idle = &s.CreateObject("RewardIdle");
        const int nButtons = o.rewardButtons < 0 ? o.slots : o.rewardButtons;
        for (int i = 0; i < nButtons; ++i) {
            auto& button = Box(s, "Reward" + std::to_string(i), {0, -4, 0}, idle, false, true);
            // An authored click that scene start must replace (when the board has rewards).
            button.AddComponent<platform::Button>()->onClick.Add(&boardObj, "Panel1BtnClick", platform::Value(0));
            buttons.push_back(&button);
        }
        for (int i = 0; i < o.popups; ++i)
            popups.push_back(&Box(s, "Popup" + std::to_string(i), {0, 0, 0}, nullptr, false));
        layer = &s.CreateObject("DragLayer");
        done = &Box(s, "Done", {8, -4, 0}, nullptr, false, true);
        part = &s.CreateObject("DropPart");
        part->AddComponent<platform::ParticleEmitter>();
        product = &Box(s, "Product", kDish);

        auto refs = [](const std::vector<platform::SceneObject*>& objs) {
            ObjectArray out;
            for (auto* obj : objs) out.emplace_back(obj);
            return out;
        };
        Decorations& b = *board;
        b.Panel2 = panel;
        b.MainHit = dish;
        b.ParentObj = layer;
        b.DoneBtn = done;
        b.DropPart = part;
        b.Panel2Count = o.count;
        b.Panel2Content = refs(slots);
        b.MainContent = refs(places);
        const int sprites = o.sprites < 0 ? o.categories * o.count : o.sprites;
        for (int i = 0; i < sprites; ++i) {
            b.Panel2Spr.push_back(Sprite("p" + std::to_string(i)));
            b.MainSpr.push_back(Sprite("m" + std::to_string(i)));
        }
        b.CheckArr.assign(static_cast<size_t>(o.categories), 0);
        b.isRewardAvailable = o.rewards;
        b.RewardButtons = refs(buttons);
        b.AdPopups = refs(popups);
        b.RewardButtonParent = idle;
        b.RewardLockID = o.locks;
        b.LevelName = o.level;
        if (auto* biscuits = dynamic_cast<DecorationsChocolateBiscuits*>(board)) biscuits->FinalProduct = product;
        if (o.configure) o.configure(b);
    }

    Options _options;
};

}  // namespace decoration_test
