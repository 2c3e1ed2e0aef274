// Engine: one program run. Owns the scenes and their objects, the class registry, time and
// scheduling, tweens, input, the preference store, the debug log, random numbers, unique
// identifiers, the device clock, the GUI and the ads SDK stand-in. Tests make a fresh Engine
// per test; the app makes one.
//
// One frame (Step), in order:
//   1. apply a pending scene load (creation and enable hooks of the new objects)
//   2. scene-start hooks of components that have not started
//   3. input events; ads SDK events queued since the last frame
//   4. every-frame hooks
//   5. due delayed calls, due routines, image fades, tweens, audio and particle time
//   6. GUI pass (drawing is the front end's, after Step returns)
//   7. destroy what was destroyed during the frame; save the preference store if changed
// Every call into game code goes through Guard, which logs a content error and goes on.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/DebugLog.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TimedRoutine.h"
#include "platform/core/UniqueIds.h"
#include "platform/engine/SceneDirector.h"
#include "platform/gui/Gui.h"
#include "platform/input/PointerRouter.h"
#include "platform/store/PrefStore.h"
#include "platform/time/DelayedCalls.h"
#include "platform/time/DeviceClock.h"
#include "platform/time/Routines.h"
#include "platform/time/Tweener.h"

namespace platform {

class AdsSdk;
class AudioChannel;
class Image;

// Whether a search also looks at inactive objects and disabled components.
enum class Include { ActiveOnly, Inactive };

class Engine final : public ObjectHost {
public:
    explicit Engine(std::unique_ptr<PrefStore> prefs = nullptr, uint64_t seed = 12345);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this program run (the most recently constructed one still alive).
    static Engine* Current() { return ObjectHost::Current() ? &ObjectHost::Current()->AsEngine() : nullptr; }
    Engine& AsEngine() override { return *this; }

    // --- Frames and time ---------------------------------------------------------------------
    // Runs one frame of `dt` seconds.
    void Step(float dt = 1.0f / 60.0f);
    // Runs frames of `dt` until `seconds` have passed (rounded to whole frames).
    void RunFor(float seconds, float dt = 1.0f / 60.0f);
    float DeltaTime() const override { return _deltaTime; }
    // Frame time since start (start of the current frame).
    double Time() const override { return _time; }
    // Real time since start; equals frame time here since the engine has no time scale.
    double RealTime() const { return _time; }
    long FrameCount() const override { return _frame; }

    // --- Drawing only what changed --------------------------------------------------------------
    // What a front end asks after each Step: whether anything it draws (objects and their
    // activity, transforms, sprites, colours, texts, particles, the GUI, ads on screen, the
    // screen size) differs from the last time this was asked, or a pointer event or back key
    // came in since. True on the first ask. A frame for which it says false need not be drawn.
    bool VisibleChange();
    // Seconds of frame time until the next frame is needed: 0 while something moves or waits
    // for the next frame (a tween, a fade, a pending scene load or input, a routine waiting a
    // frame or an operation, ads events under way, a component that asked this frame); else the
    // time to the next due delayed call, routine wait or asked-for frame (RequestFrameAt);
    // infinity when only input can change anything. A front end may sleep that long.
    double SecondsToNextFrame();
    void RequestFrameAt(double time) override { _frameWantedAt = std::min(_frameWantedAt, time); }

    // --- Objects -----------------------------------------------------------------------------
    ClassRegistry& Classes() override { return _classes; }
    Resources& GetResources() override { return _resources; }
    // Creates a root object in the active scene.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys `obj` with its subtree at the end of the frame; references to it read as empty
    // from then on. Destroying twice is harmless.
    void Destroy(SceneObject* obj);
    void Destroy(Component* component);
    // Moves `obj` (made a root first) to the persistent scene that survives scene loads.
    void KeepAcrossLoads(SceneObject* obj);
    // First object in hierarchy order that is active and has this name (loaded scenes, then
    // the persistent scene); null when none.
    SceneObject* Find(std::string_view name) const override;
    void VisitObjects(const std::function<void(SceneObject&)>& visit) const override;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // Like Find, also among inactive objects.
    SceneObject* FindIncludingInactive(std::string_view name) const;
    SceneObject* Find(std::string_view name, Include include) const;
    // Components of class T in hierarchy order. ActiveOnly: on objects active in the hierarchy
    // and enabled; Inactive: every one. Objects destroyed this frame are skipped either way.
    // The defaults: FindComponent looks at active ones only, FindComponents at every one.
    template <class T>
    T* FindComponent(Include include = Include::ActiveOnly) const;
    template <class T>
    std::vector<T*> FindComponents(Include include = Include::Inactive) const;
    // Every audio channel of the run that is not destroyed, in creation order (the mixer's
    // list, kept as channels come and go rather than searched for every frame).
    const std::vector<AudioChannel*>& AudioChannels() const { return _audioChannels; }
    // Copies the object template stored under `path` into the active scene (null and a log
    // line when there is no such template or it does not load).
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    // Whether a template is stored under `path`; nothing is created.
    bool HasTemplate(std::string_view path) const { return _resources.FindTemplate(path) != nullptr; }
    // Removes at once, without hooks, an object tree that was built but never came to life (a
    // scene or template that failed to load). Not for objects whose creation hooks ran.
    void DiscardBuilt(SceneObject& obj) override;

    // --- Scenes (SceneDirector has the rest) ---------------------------------------------------
    SceneDirector& Director() { return _director; }
    const SceneDirector& Director() const { return _director; }
    BuildList& Scenes() override { return _director.Builds(); }
    // Asks for a scene load by name or build index; it takes effect at the start of the next
    // frame, after the current handler returns. An unknown scene is logged; false, nothing changes.
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single) { return _director.Load(name, mode); }
    bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single) { return _director.Load(buildIndex, mode); }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single) {
        return _director.LoadAsync(name, mode);
    }
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadMode mode = LoadMode::Single) {
        return _director.LoadAsync(buildIndex, mode);
    }
    Scene& ActiveScene() const { return _director.Active(); }

    // --- Input -------------------------------------------------------------------------------
    // Pointer input in screen pixels (origin top left), delivered at frame step 3 (see
    // PointerRouter for what each event does).
    PointerRouter& Input() { return _input; }
    const PointerRouter& Input() const { return _input; }
    void PointerDown(Vec2 screen) { _input.PointerDown(screen); }
    void PointerMove(Vec2 screen) { _input.PointerMove(screen); }
    void PointerUp(Vec2 screen) { _input.PointerUp(screen); }
    void PressBack() { _input.PressBack(); }
    Vec2 PointerPosition() const { return _input.Position(); }
    // True during the frame in which the back key went down.
    bool BackKeyDown() const { return _input.BackKeyDown(); }
    Vec2 ScreenSize() const override { return _screenSize; }
    void SetScreenSize(Vec2 size);
    // Topmost object at a screen point that takes pointer input, or null.
    SceneObject* HitTest(Vec2 screen) const { return _input.HitTest(screen); }
    // Screen position of the centre of `obj` as the pointer sees it (for scripted input).
    std::optional<Vec2> ScreenPointOf(const SceneObject& obj) const { return _input.ScreenPointOf(obj); }

    // --- Services ----------------------------------------------------------------------------
    PrefStore& Prefs() { return *_prefs; }
    void SetPrefStore(std::unique_ptr<PrefStore> prefs);
    DebugLog& Log() override { return _log; }
    Random& Rng() override { return _random; }
    // The seed of this run's random numbers and unique identifiers; Reseed starts both anew.
    uint64_t Seed() const { return _seed; }
    void Reseed(uint64_t seed);
    // A new standard 36-character UUID (version 4) from the run's own seeded generator.
    std::string NewUniqueId() { return _uniqueIds.Next(); }
    // The device's date and time: a fake that moves with frames until the front end switches
    // it to the system clock.
    DeviceClock& Clock() { return _clock; }
    Tweener& Tweens() { return _tweener; }
    Gui& GetGui() { return _gui; }
    AdsSdk& Ads();
    // Quit and open-URL requests, for the front end to carry out.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    void OpenUrl(std::string url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    // The front end could not open `url` (logged with `why`); the game reads the list to say so.
    void UrlNotOpened(const std::string& url, const std::string& why);
    const std::vector<std::string>& UrlsNotOpened() const { return _urlsNotOpened; }

    void ReportError(std::string_view what, std::string_view message) override;

private:
    friend class SceneDirector;

    // The object model's side of the run (ObjectHost).
    // The frame time a call asked for now with `delay` is due at; notes a call on a
    // component being destroyed.
    double DueTime(const Component& c, float delay);
    void ScheduleCall(Component& c, const MethodInfo& method, float delay) override;
    void ScheduleCall(Component& c, const MethodInfo& method, float delay, Value&& arg) override;
    void CancelCalls(Component& c, const MethodInfo* method) override;
    bool HasCall(const Component& c, const MethodInfo* method) const override;
    void StartRoutine(Component& owner, TimedRoutine routine) override;
    void StopRoutines(Component& owner) override;
    void StartImageFade(Image& image) override;
    bool BuildingScene() const override { return _building > 0; }
    void OnComponentAdded(Component& c) override;
    void OnActiveChanged(SceneObject& obj, bool nowActive) override;
    void OnEnabledChanged(Component& c) override;
    void CallHook(Component& c, void (Component::*hook)(), const char* name);

    void LogPrefReports();
    void FlushPrefs();
    void RunStarts();
    void RunUpdates();
    void RunDelayedCalls();
    void RunRoutines();
    void AdvanceFades(float dt);
    void RunGui();
    void FlushDestroyed();
    std::vector<SceneObject*> TopsOf(std::vector<SceneObject*> objects);
    void UnlistDestroyed();
    void FreeComponents(const std::vector<Component*>& components);
    void DestroyNow(const std::vector<SceneObject*>& tops);
    void UnloadScene(Scene& scene);
    void RunCreateHooks(SceneObject& root);
    void SetEnabledState(Component& c, bool shouldBeEnabled);
    SceneObject* FindIf(const std::function<bool(const SceneObject&)>& pred, bool includeInactive) const;
    SceneObject* InstantiateBuilt(const Resources::Template& tmpl, std::string_view path, SceneObject* parent);
    template <class F>
    void ForEachObject(F&& fn) const;

    ClassRegistry _classes;
    Resources _resources;
    DebugLog _log;
    Random _random;
    uint64_t _seed;
    UniqueIds _uniqueIds;
    DeviceClock _clock;
    std::unique_ptr<PrefStore> _prefs;
    // A failing save is tried again after 1, 2, 4 ... frames (at most kMaxPrefRetryFrames).
    static constexpr long kMaxPrefRetryFrames = 240;
    int _prefFailures = 0;     // failed saves in a row
    long _prefRetryFrame = 0;  // the frame of the next save attempt while failing
    Tweener _tweener;
    Gui _gui;
    std::unique_ptr<AdsSdk> _ads;

    float _deltaTime = 1.0f / 60.0f;
    double _time = 0;
    long _frame = 0;

    int _building = 0;  // scenes or templates being built: their hooks wait

    std::vector<Component*> _updateList;
    std::vector<AudioChannel*> _audioChannels;
    bool _listHoles = false;  // destroyed components left null entries in the update or GUI list
    std::vector<Component*> _guiList;
    std::vector<Component*> _startQueue;  // a component going before its start leaves a null
    DelayedCalls _calls;
    bool _callsOfDestroyed = false;  // a destroyed component still had pending calls
    Routines _routines{*this};
    std::vector<Ref<Image>> _fadingImages;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    // Kept between frames: the objects being destroyed now and their lists of siblings.
    std::vector<SceneObject*> _flushing;
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> _siblingLists;

    PointerRouter _input{*this, _gui};
    SceneDirector _director{*this};  // last: its scenes go first
    Vec2 _screenSize{1280, 720};

    // Drawing only what changed: the frame time a frame was asked for by (this frame's asks),
    // the fingerprint at the last VisibleChange, and input since then.
    double _frameWantedAt = 0;
    uint64_t _shownFingerprint = 0;
    bool _fingerprinted = false;
    bool _inputSinceAsk = false;

    bool _quitRequested = false;
    std::vector<std::string> _openedUrls;
    std::vector<std::string> _urlsNotOpened;
};

// --- Template definitions ---------------------------------------------------------------------

template <class F>
void Engine::ForEachObject(F&& fn) const {
    for (auto& scene : _director._scenes)
        for (size_t i = 0; i < scene->_roots.size(); ++i) scene->_roots[i]->Walk(fn);
    auto& persistent = *_director._persistent;
    for (size_t i = 0; i < persistent._roots.size(); ++i) persistent._roots[i]->Walk(fn);
}

template <class T>
T* Engine::FindComponent(Include include) const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (found != nullptr || o._destroying) return;
        bool all = include == Include::Inactive;
        if (!all && !o.ActiveInHierarchy()) return;
        for (auto& c : o.Components())
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && (all || c->Enabled())) {
                found = typed;
                return;
            }
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindComponents(Include include) const {
    std::vector<T*> found;
    ForEachObject([&](SceneObject& o) {
        if (o._destroying) return;
        bool all = include == Include::Inactive;
        if (!all && !o.ActiveInHierarchy()) return;
        for (auto& c : o.Components())
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && (all || c->Enabled()))
                found.push_back(typed);
    });
    return found;
}

// The current engine's store and log, for game code that has no engine at hand.
PrefStore& Prefs();

}  // namespace platform
