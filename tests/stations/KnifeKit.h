// Shared pieces of the knife-station tests: a scene with a camera, the sound manager and its
// audio manager (loop clips 0-3, drop and click), boxes to stand for pictures, draggable items
// bound to a station's drag handlers, and readers for the sounds and the drag flags. Each test
// file builds its own station on top (TomatoCut, CheeseSticks, IceCream, HotDog).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "helpers/ExtensionMethods.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ViewGroup.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"
#include "support/SoundKit.h"

namespace knife_test {

// Screen 1280 x 640 over 10 world units: one pixel is exactly 1/64 unit.
constexpr platform::Vec2 kScreen{1280, 640};
constexpr float kUnitsPerPixel = 1.0f / 64;
constexpr float kDt = 1.0f / 64;

// Counts a scene event.
class EventCounter : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Method("Done", &EventCounter::Done);
    }
    int count = 0;
    void Done() { ++count; }
};

// The drag handlers an item is bound to.
struct Handlers {
    const char* begin;
    const char* drag;
    const char* end;
};
constexpr Handlers kKnifeHandlers{"OnBeginDrag", "OnDrag", "OnEndDrag"};

class KnifeTest : public kitchen_test::EngineFixture {
protected:
    AudioManager* audio = nullptr;
    platform::SceneObject* stationObj = nullptr;
    std::string sceneName = "Knife";

    // Builds a scene: camera, sounds, the station object, then `populate`; loads it and runs
    // its first frame (the station's scene start).
    void BuildScene(const std::function<void(platform::Scene&)>& populate, bool withSettings = true) {
        engine.SetScreenSize(kScreen);
        auto& res = engine.GetResources();
        for (const char* name : {"loop0", "loop1", "loop2", "chop"}) res.AddClip(name, 2.6f);
        res.AddClip("drop", 0.5f);
        res.AddClip("click", 0.1f);
        // Long, so that a test counts every one-shot it started.
        for (const char* name : {sound_clip::kChop, sound_clip::kDip, sound_clip::kBrush, sound_clip::kScoop})
            res.AddClip(name, 60);
        for (const char* name : {sound_clip::kSizzle, sound_clip::kScrape}) res.AddClip(name, 2);
        res.AddSprite("on", {1, 1});
        res.AddSprite("off", {1, 1});
        res.AddSprite("running", {1, 1});
        LoadBuilt(sceneName, [this, populate, withSettings](platform::Scene& s) {
            auto& cam = s.CreateObject("Main Camera");
            cam.SetPosition({0, 0, -10});
            cam.AddComponent<platform::Camera>()->orthographicSize = 5;
            AddSound(s, withSettings);
            stationObj = &s.CreateObject("Station");
            populate(s);
        });
    }

    void Run(float seconds) { engine.RunFor(seconds, kDt); }

    // A picture: an image that takes no presses.
    static platform::SceneObject& Box(platform::Scene& s, const std::string& name, platform::Vec3 pos,
                                      bool active = true, platform::SceneObject* parent = nullptr) {
        auto& obj = kitchen_test::AddBox(s, name, pos, {1, 1}, parent);
        obj.GetComponent<platform::Image>()->raycastTarget = false;
        obj.SetActive(active);
        return obj;
    }
    // A pressable item whose drag events go to the station's handlers (begin gets the item).
    platform::SceneObject& Item(platform::Scene& s, const std::string& name, platform::Vec3 pos, Handlers h,
                                platform::SceneObject* parent = nullptr) {
        auto& item = kitchen_test::AddBox(s, name, pos, {1, 1}, parent);
        auto* pe = item.AddComponent<platform::PointerEvents>();
        pe->onBeginDrag.Add(stationObj, h.begin, platform::Value(&item));
        pe->onDrag.Add(stationObj, h.drag);
        pe->onEndDrag.Add(stationObj, h.end);
        return item;
    }
    static std::vector<platform::SceneObject*> Row(platform::Scene& s, const std::string& prefix, int n,
                                                   platform::Vec3 first, bool active) {
        std::vector<platform::SceneObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(&Box(s, prefix + std::to_string(i),
                               first + platform::Vec3{1.2f * static_cast<float>(i), 0, 0}, active));
        return out;
    }
    static ObjectArray Refs(const std::vector<platform::SceneObject*>& objs) {
        ObjectArray out;
        for (auto* obj : objs) out.emplace_back(obj);
        return out;
    }

    // Releases `item` `offset` world units from `target`, through the pointer.
    void DropNear(const platform::SceneObject& item, const platform::SceneObject& target, platform::Vec2 offset) {
        platform::Vec2 t = ScreenOf(target);
        DragTo(item, {t.x + offset.x / kUnitsPerPixel, t.y - offset.y / kUnitsPerPixel});
    }

    // Whether the object takes pointer input (no ViewGroup, or one that blocks the pointer).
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
    int ClickSounds() const { return audio->btnClickSrc->PlaySerial(); }
    // One-shots of the cut clip on the special channel.
    int CutSounds() const {
        int n = 0;
        for (auto& shot : audio->specialSrc1->OneShots())
            if (shot.clip != nullptr && shot.clip->name == "chop") ++n;
        return n;
    }
    // One-shots of the named clip over the drop sound (the chop, a dip, the brush).
    int Effects(const std::string& clip) const {
        int n = 0;
        for (auto& shot : audio->dropSrc->OneShots())
            if (shot.clip != nullptr && shot.clip->name == clip) ++n;
        return n;
    }
    int ContentErrors() const { return LogCountPrefix("Content error"); }
    int LogCountPrefix(const std::string& prefix) const {
        int n = 0;
        for (auto& line : const_cast<platform::Engine&>(engine).Log().Lines())
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Every object's active flag, parent, sibling index and place, and the sounds so far.
    struct Snapshot {
        std::vector<std::tuple<platform::SceneObject*, bool, platform::SceneObject*, int, float, float>> objects;
        int loops, drops, clicks;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take(const platform::SceneObject* skip = nullptr) {
        Snapshot s{{}, audio->LoopSnd->PlaySerial(), DropSounds(), ClickSounds()};
        for (auto& root : engine.ActiveScene().Roots())
            root->Walk([&](platform::SceneObject& o) {
                if (&o == skip) return;
                auto p = o.Position();
                s.objects.emplace_back(&o, o.ActiveSelf(), o.Parent(), o.SiblingIndex(), p.x, p.y);
            });
        return s;
    }

private:
    void AddSound(platform::Scene& s, bool withSettings) {
        audio = kitchen_test::AddAudioManager(engine, s);
        auto& res = engine.GetResources();
        audio->clips = {res.FindClip("loop0"), res.FindClip("loop1"), res.FindClip("loop2"), res.FindClip("chop")};
        if (!withSettings) return;
        auto* settings = s.CreateObject("Settings").AddComponent<SettingsManager>();
        settings->audioMngr = audio;
        settings->btnSprs = {res.FindSprite("on"), res.FindSprite("off"), res.FindSprite("on"), res.FindSprite("off")};
        settings->bgmBtn = &Box(s, "bgmBtn", {-9, 4.5f, 0});
        settings->soundBtn = &Box(s, "soundBtn", {-8, 4.5f, 0});
    }
};

inline void ExpectAt(const platform::SceneObject& obj, platform::Vec3 want, float tolerance = 1e-3f) {
    platform::Vec3 p = obj.Position();
    EXPECT_NEAR(p.x, want.x, tolerance) << obj.Name();
    EXPECT_NEAR(p.y, want.y, tolerance) << obj.Name();
}

}  // namespace knife_test
