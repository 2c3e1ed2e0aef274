// Engine: one program run. Owns the scenes and their objects, the class registry, time and
// scheduling, tweens, input, the preference store, the debug log, random numbers, the GUI
// and the ads SDK stand-in. Tests make a fresh Engine per test; the app makes one.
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
#include "platform/gui/Gui.h"
#include "platform/store/PrefStore.h"
#include "platform/time/Tweener.h"

namespace platform {

class AdsSdk;
class AudioChannel;
class Image;

struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vec2 position;
};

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
    template <class T>
    T* FindComponent() const;  // first active-and-enabled component of class T
    template <class T>
    std::vector<T*> FindComponents() const;
    // Every audio channel of the run that is not destroyed, in creation order (the mixer's
    // list, kept as channels come and go rather than searched for every frame).
    const std::vector<AudioChannel*>& AudioChannels() const { return _audioChannels; }
    // Copies the object template stored under `path` into the active scene (null and a log
    // line when there is no such template or it does not load).
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    // Removes at once, without hooks, an object tree that was built but never came to life (a
    // scene or template that failed to load). Not for objects whose creation hooks ran.
    void DiscardBuilt(SceneObject& obj) override;

    // --- Scenes ------------------------------------------------------------------------------
    BuildList& Scenes() override { return _buildList; }
    // Asks for a scene load by name or build index; it takes effect at the start of the next
    // frame, after the current handler returns. An unknown scene is logged; false, nothing changes.
    bool LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    bool LoadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    // Asynchronous load: progress rises over a few frames; the switch happens when it reaches
    // 0.9 and allowSceneActivation is true. Null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    Scene& ActiveScene() const { return *_active; }
    Scene& PersistentScene() const { return *_persistent; }
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return _scenes; }
    // Called after a scene has loaded and its objects' creation hooks ran. The subscription
    // ends with `owner` when given.
    using SceneLoadedHandler = std::function<void(Scene&, LoadMode)>;
    int SubscribeSceneLoaded(SceneLoadedHandler handler, Component* owner = nullptr);
    void UnsubscribeSceneLoaded(int id);
    // Reads scene files; errors name the file and the place (set by the front end or tests).
    using SceneFileReader = std::function<bool(Scene&, const std::string& file, std::string& error)>;
    void SetSceneFileReader(SceneFileReader reader) { _sceneFileReader = std::move(reader); }

    // --- Input -------------------------------------------------------------------------------
    // Queues pointer input in screen pixels (origin top left); delivered at frame step 3.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void PressBack() { _backQueued = true; }
    Vec2 PointerPosition() const { return _pointer; }
    // True during the frame in which the back key went down.
    bool BackKeyDown() const { return _backDown; }
    Vec2 ScreenSize() const override { return _screenSize; }
    void SetScreenSize(Vec2 size);
    // Topmost object at a screen point that takes pointer input, or null.
    SceneObject* HitTest(Vec2 screen) const;
    // Screen position of the centre of `obj` as the pointer sees it (for scripted input).
    std::optional<Vec2> ScreenPointOf(const SceneObject& obj) const;

    // --- Services ----------------------------------------------------------------------------
    PrefStore& Prefs() { return *_prefs; }
    void SetPrefStore(std::unique_ptr<PrefStore> prefs);
    DebugLog& Log() override { return _log; }
    Random& Rng() override { return _random; }
    Tweener& Tweens() { return _tweener; }
    Gui& GetGui() { return _gui; }
    AdsSdk& Ads();
    // Quit and open-URL requests, for the front end to carry out.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    void OpenUrl(std::string url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

    void ReportError(std::string_view what, std::string_view message) override;

private:
    // The object model's side of the run (ObjectHost).
    void ScheduleCall(Component& c, const MethodInfo& method, float delay, Value arg) override;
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

    // Delayed calls: a min-heap of small keys over a slot array of payloads.
    struct CallKey {
        double due;
        uint64_t seq;
        uint32_t slot;
        bool operator>(const CallKey& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct CallSlot {
        Component* component;  // null once cancelled or its component is destroyed
        const MethodInfo* method;
        Value arg;
    };
    struct Routine {
        Component* owner;
        std::weak_ptr<char> life;
        TimedRoutine::Handle handle;
    };
    struct PendingLoad {
        int index;
        LoadMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for an immediate load
    };
    struct SceneLoadedSub {
        int id;
        SceneLoadedHandler handler;
        bool hasOwner;
        std::weak_ptr<char> owner;
    };

    void LogPrefReports();
    void FlushPrefs();
    void ApplyPendingLoad();
    bool LoadNow(int index, LoadMode mode);
    void RunStarts();
    void DeliverInput();
    void DeliverPointer(const PointerEvent& e);
    void RunUpdates();
    void RunDelayedCalls();
    void DropCallsOfDestroyed();
    void RunRoutines();
    bool StepRoutine(TimedRoutine::Handle h);
    void AdvanceFades(float dt);
    void RunGui();
    void FlushDestroyed();
    void DestroyNow(SceneObject& obj);
    void UnloadScene(Scene& scene);
    void RunCreateHooks(SceneObject& root);
    void SetEnabledState(Component& c, bool shouldBeEnabled);
    SceneObject* FindIf(const std::function<bool(const SceneObject&)>& pred, bool includeInactive) const;
    template <class F>
    void ForEachObject(F&& fn) const;

    ClassRegistry _classes;
    Resources _resources;
    DebugLog _log;
    Random _random;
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

    BuildList _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded scenes, the active one among them
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::deque<PendingLoad> _pendingLoads;
    std::vector<SceneLoadedSub> _sceneLoadedSubs;
    int _nextSubId = 1;
    SceneFileReader _sceneFileReader;
    int _building = 0;

    std::vector<Component*> _updateList;
    std::vector<AudioChannel*> _audioChannels;
    bool _listHoles = false;  // destroyed components left null entries in the update or GUI list
    std::vector<Component*> _guiList;
    std::vector<Ref<Component>> _startQueue;
    std::vector<CallKey> _callHeap;
    std::vector<CallSlot> _callSlots;
    std::vector<uint32_t> _freeCallSlots;
    uint64_t _callSeq = 0;
    bool _callsOfDestroyed = false;  // a destroyed component still had pending calls
    std::vector<Routine> _routines;
    std::vector<Ref<Image>> _fadingImages;
    std::vector<SceneObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;

    std::vector<PointerEvent> _pointerQueue;
    Vec2 _pointer;
    Vec2 _screenSize{1280, 720};
    bool _backQueued = false;
    bool _backDown = false;
    Ref<SceneObject> _pressed;
    Vec2 _pressPosition;
    bool _dragging = false;

    bool _quitRequested = false;
    std::vector<std::string> _openedUrls;
};

// --- Template definitions ---------------------------------------------------------------------

template <class F>
void Engine::ForEachObject(F&& fn) const {
    for (auto& scene : _scenes)
        for (size_t i = 0; i < scene->_roots.size(); ++i) scene->_roots[i]->Walk(fn);
    for (size_t i = 0; i < _persistent->_roots.size(); ++i) _persistent->_roots[i]->Walk(fn);
}

template <class T>
T* Engine::FindComponent() const {
    T* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (found == nullptr && o.ActiveInHierarchy())
            if (auto* c = o.GetComponent<T>(); c != nullptr && c->Enabled()) found = c;
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindComponents() const {
    std::vector<T*> found;
    ForEachObject([&](SceneObject& o) {
        for (auto& c : o.Components())
            if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
    });
    return found;
}

// The current engine's store and log, for game code that has no engine at hand.
PrefStore& Prefs();

}  // namespace platform
