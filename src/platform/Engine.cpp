// Engine: program run, frame loop, object lifecycle, scheduling and scene loading.
//
// [SECTION] Construction and program run
// [SECTION] Frame loop
// [SECTION] Object lifecycle (hooks, activation, destruction)
// [SECTION] Finding objects
// [SECTION] Delayed calls and routines
// [SECTION] Scene loading
// [SECTION] Errors and misc
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/AdsSdk.h"
#include "platform/Builtins.h"
#include "platform/Image.h"
#include "platform/ProgramStatic.h"
#include "platform/SceneFile.h"

namespace platform {

namespace {
// The newest engine still running. The constructor saves the former value and the destructor puts
// it back, so a nested engine hands control back to the outer one.
Engine* gCurrent = nullptr;
// Slack for clock sums that land just short of a due time: a call due at 1.0 already runs when the
// clock reads 0.9999995, not a whole frame later.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// [SECTION] Construction and program run ------------------------------------------------------

Engine::Engine(std::unique_ptr<PrefStore> prefs, uint64_t seed)
    : _random(seed), _prefs(prefs ? std::move(prefs) : std::make_unique<MemoryPrefStore>()), _tweener(*this) {
    _previous = gCurrent;
    // Set before the rest of the construction, so code called from here on can already reach this
    // engine through Current().
    gCurrent = this;
    ProgramStatics::ResetAll();
    RegisterBuiltins(_classes);
    _ads = std::make_unique<AdsSdk>(*this);
    // Held apart from _scenes because a single-mode load unloads and clears that list; objects
    // moved here survive it. The index -1 means it has no build list entry.
    _persistent = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
    _persistent->_loaded = true;
    // An empty unnamed scene stands in until the first load, so _active is never null and
    // CreateObject works from the start. It is marked loaded because OnActiveChanged ignores
    // objects of scenes that are not.
    _scenes.push_back(std::make_unique<Scene>(*this, "", -1));
    _active = _scenes.back().get();
    _active->_loaded = true;
    _sceneFileReader = [this](Scene& scene, const std::string& file, std::string& error) {
        return scenefile::Read(*this, scene, file, error);
    };
    LogPrefReports();
}

Engine::~Engine() {
    // Ends the run: destruction hooks of every object, then the objects themselves.
    for (auto& scene : _scenes) UnloadScene(*scene);
    UnloadScene(*_persistent);
    FlushDestroyed();
    // Saved after the destruction hooks, so preferences written in an OnDestroy are stored too.
    _prefs->Flush();
    for (auto& r : _routines) r.handle.destroy();
    _routines.clear();
    _scenes.clear();
    _persistent.reset();
    if (gCurrent == this) gCurrent = _previous;
}

Engine* Engine::Current() { return gCurrent; }

// Needs a living Engine, since Current() is null without one and is not checked here.
PrefStore& Prefs() { return Engine::Current()->Prefs(); }

AdsSdk& Engine::Ads() { return *_ads; }

// Takes ownership. Unlike the constructor it puts no memory store in place of null, so the
// argument must not be null: LogPrefReports uses it at once.
void Engine::SetPrefStore(std::unique_ptr<PrefStore> prefs) {
    _prefs = std::move(prefs);
    LogPrefReports();
}

void Engine::LogPrefReports() {
    for (auto& line : _prefs->TakeReports()) _log.Write(std::move(line));
}

// Opens nothing: the address is logged and recorded in _openedUrls.
void Engine::OpenUrl(std::string url) {
    _log.Write("OpenURL: " + url);
    _openedUrls.push_back(std::move(url));
}

void Engine::SetScreenSize(Vec2 size) {
    _screenSize = size;
    _gui.SetScreenSize(size);
}

// [SECTION] Frame loop ------------------------------------------------------------------------

void Engine::Step(float dt) {
    _deltaTime = dt;
    _time += dt;
    ++_frame;
    // Loading comes first, so objects of a new scene are created, started and updated within the
    // same frame.
    ApplyPendingLoad();  // 1
    // Starts run before updates, which lets an OnUpdate rely on its own OnStart having run.
    RunStarts();         // 2
    DeliverInput();      // 3
    // Ad events and input arrive before the updates, so updates of this frame already see their
    // effects.
    _ads->DeliverQueued();
    RunUpdates();       // 4
    RunDelayedCalls();  // 5
    RunRoutines();
    _tweener.Update(dt);
    AdvanceFades(dt);
    RunGui();          // 6
    // Destroyed objects stay allocated until here, or until a single-mode load flushes them, so
    // pointers taken earlier in the frame do not dangle in the meantime.
    FlushDestroyed();  // 7
    // Dirty() is tested first so that a frame without changes writes nothing.
    if (_prefs->Dirty() && !_prefs->Flush()) _log.Write("PrefStore: save failed; changes kept for the next frame");
    LogPrefReports();
}

void Engine::RunFor(float seconds, float dt) {
    // Rounds to whole frames: a quotient just under 60 still gives 60, while 1 second at 0.3 gives
    // 3 frames, or 0.9 seconds. dt must not be zero.
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> queue;
    // Taking the queue away first means that a component enabled by one of these OnStart hooks
    // lands in the fresh queue and starts next frame.
    queue.swap(_startQueue);
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (c == nullptr) continue;
        // Cleared even if the component is then skipped. One that is disabled at this moment can
        // therefore be queued again by SetEnabledState when it is next enabled.
        c->_startQueued = false;
        // An object destroyed before its first frame (a duplicate removing itself) never starts.
        if (c->_started || !c->IsActiveAndEnabled() || c->_object->_destroying) continue;
        // Set before the hook, so an OnStart that throws is not tried again.
        c->_started = true;
        CallHook(*c, &Component::OnStart, "OnStart");
    }
}

void Engine::RunUpdates() {
    // The count is fixed and the list is indexed because hooks may add components, which can
    // reallocate the vector. Newcomers wait for the next frame. Null entries are holes left by
    // destroyed components.
    size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        if (c == nullptr || !c->_started || !c->IsActiveAndEnabled()) continue;
        CallHook(*c, &Component::OnUpdate, "OnUpdate");
    }
}

void Engine::RunGui() {
    _gui.BeginPass();
    // Same rules as in RunUpdates: components added while drawing are left for the next pass, and
    // holes are skipped.
    size_t count = _guiList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _guiList[i];
        if (c == nullptr || !c->_started || !c->IsActiveAndEnabled()) continue;
        CallHook(*c, &Component::OnGui, "OnGui");
    }
    _gui.EndPass();
}

void Engine::AdvanceFades(float dt) {
    // Compacts in place: images still fading slide down over finished or destroyed ones. write
    // never passes i, so no entry is overwritten before it has been read.
    size_t write = 0;
    for (size_t i = 0; i < _fadingImages.size(); ++i) {
        Image* img = _fadingImages[i].Get();
        if (img != nullptr && img->AdvanceFade(dt)) _fadingImages[write++] = _fadingImages[i];
    }
    _fadingImages.resize(write);
}

// An image is listed once at most; a second entry would advance its fade twice per frame.
void Engine::StartImageFade(Image& image) {
    for (auto& r : _fadingImages)
        if (r.Get() == &image) return;
    _fadingImages.emplace_back(&image);
}

// [SECTION] Object lifecycle ------------------------------------------------------------------

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    // One failing component must not stop the frame, so the error is logged and the caller's loop
    // goes on. Only exceptions derived from std::exception are caught.
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        ReportError(c.Class().name + "." + name + " on '" + c.Object().Name() + "'", e.what());
    }
}

void Engine::OnComponentAdded(Component& c) {
    if (c._class->hasUpdate) {
        // The slot remembers the position in _updateList, so removal can blank the entry without a
        // search.
        c._updateSlot = static_cast<int>(_updateList.size());
        _updateList.push_back(&c);
    }
    if (c._class->hasGui) _guiList.push_back(&c);
    // While a scene or template is being built, hooks wait until the whole tree exists and
    // RunCreateHooks is called. On an inactive object they wait for OnActiveChanged.
    if (_building > 0 || !c._object->ActiveInHierarchy()) return;
    c._created = true;
    CallHook(c, &Component::OnCreate, "OnCreate");
    // _enabled is read after OnCreate, so a component that switches itself off there gets no
    // OnEnable.
    SetEnabledState(c, c._enabled);
}

// _enableCalled records which hook ran last, so OnEnable and OnDisable strictly alternate however
// often the state is set. The first enabling also queues OnStart, and _startQueued prevents a
// second entry if the component is toggled before the queue runs.
void Engine::SetEnabledState(Component& c, bool shouldBeEnabled) {
    if (c._destroying) return;
    if (shouldBeEnabled && !c._enableCalled) {
        c._enableCalled = true;
        CallHook(c, &Component::OnEnable, "OnEnable");
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.emplace_back(&c);
        }
    } else if (!shouldBeEnabled && c._enableCalled) {
        c._enableCalled = false;
        CallHook(c, &Component::OnDisable, "OnDisable");
    }
}

void Engine::OnEnabledChanged(Component& c) {
    // Before creation only the flag itself counts; it is read when OnCreate has run.
    if (_building > 0 || !c._created) return;
    SetEnabledState(c, c._enabled && c._object->ActiveInHierarchy());
}

void Engine::OnActiveChanged(SceneObject& obj, bool nowActive) {
    if (_building > 0 || !obj._scene->_loaded) return;
    // Walk the part of the subtree whose own flags are on; a child switched off stays off.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        // The changed object is exempt from this test: when it is switched off its own flag is
        // already false, yet its components still need OnDisable.
        if (&o != &obj && !o._activeSelf) return;
        for (size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            if (c._destroying) continue;
            // Objects that were inactive when built were passed over by RunCreateHooks, so their
            // OnCreate comes on first activation, ahead of OnEnable.
            if (nowActive && !c._created) {
                c._created = true;
                CallHook(c, &Component::OnCreate, "OnCreate");
            }
            if (c._created) SetEnabledState(c, nowActive && c._enabled && o.ActiveInHierarchy());
        }
        for (size_t i = 0; i < o._children.size(); ++i) self(self, *o._children[i]);
    };
    visit(visit, obj);
}

// Goes from parent to children and skips inactive subtrees, which OnActiveChanged handles once
// they are switched on.
void Engine::RunCreateHooks(SceneObject& root) {
    if (!root._activeSelf) return;
    for (size_t i = 0; i < root._components.size(); ++i) {
        Component& c = *root._components[i];
        // An earlier hook in this walk may already have caused this component to be created, so
        // the flag is checked again here.
        if (c._created || c._destroying) continue;
        c._created = true;
        CallHook(c, &Component::OnCreate, "OnCreate");
        // Asked after OnCreate, because that hook may have deactivated its own object.
        if (root.ActiveInHierarchy()) SetEnabledState(c, c._enabled);
    }
    // A hook may move a child away (KeepAcrossLoads): walk the children as they were.
    std::vector<SceneObject*> children;
    for (auto& child : root._children) children.push_back(child.get());
    for (SceneObject* child : children) RunCreateHooks(*child);
}

// Without a parent the object goes to the active scene, with one to the parent's scene, even if
// that is the persistent scene.
SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    Scene& scene = parent ? *parent->GetScene() : *_active;
    return scene.CreateObject(std::move(name), parent);
}

void Engine::Destroy(SceneObject* obj) {
    if (obj == nullptr || obj->_destroying) return;
    // The whole subtree is marked at once, so searches stop finding it immediately, although hooks
    // and freeing wait for FlushDestroyed.
    obj->Walk([](SceneObject& o) { o._destroying = true; });
    _destroyQueue.push_back(obj);
}

void Engine::Destroy(Component* component) {
    if (component == nullptr || component->_destroying) return;
    component->_destroying = true;
    _componentDestroyQueue.push_back(component);
}

void Engine::FlushDestroyed() {
    // Hooks may destroy further objects, so the loop repeats until both queues stay empty. Each
    // round works on queues moved out beforehand, so new entries never disturb the list being
    // walked.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* c : components) {
            SceneObject& o = *c->_object;
            if (c->_enableCalled) {
                c->_enableCalled = false;
                CallHook(*c, &Component::OnDisable, "OnDisable");
            }
            if (c->_created) CallHook(*c, &Component::OnDestroy, "OnDestroy");
            // Blanked, not erased: erasing would shift the entries behind it and make their stored
            // slots wrong.
            if (c->_updateSlot >= 0) _updateList[static_cast<size_t>(c->_updateSlot)] = nullptr;
            std::replace(_guiList.begin(), _guiList.end(), c, static_cast<Component*>(nullptr));
            // Skips a scan of all call slots for components that have nothing scheduled.
            if (c->_pendingCalls > 0) DropCallsOfDestroyed();
            c->EndLife();
            auto it = std::find_if(o._components.begin(), o._components.end(), [&](auto& p) { return p.get() == c; });
            if (it != o._components.end()) o._components.erase(it);
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (SceneObject* obj : objects) {
            // Hooks first (they may still look at the whole subtree), then removal.
            obj->Walk([&](SceneObject& o) {
                for (size_t i = 0; i < o._components.size(); ++i) {
                    Component& c = *o._components[i];
                    if (c._enableCalled) {
                        c._enableCalled = false;
                        CallHook(c, &Component::OnDisable, "OnDisable");
                    }
                }
            });
            obj->Walk([&](SceneObject& o) {
                for (size_t i = 0; i < o._components.size(); ++i) {
                    Component& c = *o._components[i];
                    // Destroy marked the objects only. The components need the mark as well, since
                    // DropCallsOfDestroyed uses it to pick out the calls to drop.
                    c._destroying = true;
                    if (c._created) CallHook(c, &Component::OnDestroy, "OnDestroy");
                }
            });
        }
        // Must come before the freeing below, while the tweener can still look at the dying
        // objects.
        _tweener.RemoveDestroyed();
        for (SceneObject* obj : objects)
            obj->Walk([&](SceneObject& o) {
                for (auto& c : o._components)
                    if (c->_pendingCalls > 0) _callsOfDestroyed = true;
            });
        // One scan of the call slots serves the whole batch, where a scan per component would
        // repeat the work.
        if (_callsOfDestroyed) DropCallsOfDestroyed();
        for (SceneObject* obj : objects) DestroyNow(*obj);
    }
    // Compact the update list now that destroyed components left holes.
    size_t write = 0;
    for (size_t i = 0; i < _updateList.size(); ++i) {
        if (_updateList[i] == nullptr) continue;
        // The stored slot must follow the move, or a later destruction would blank another
        // component's entry. With A, a hole and B, B goes from slot 2 to slot 1; the order of
        // updates is kept.
        _updateList[i]->_updateSlot = static_cast<int>(write);
        _updateList[write++] = _updateList[i];
    }
    _updateList.resize(write);
    _guiList.erase(std::remove(_guiList.begin(), _guiList.end(), nullptr), _guiList.end());
}

// Calls no hooks: FlushDestroyed has run them already, and DiscardBuilt passes objects whose
// creation hooks never ran.
void Engine::DestroyNow(SceneObject& obj) {
    obj.Walk([&](SceneObject& o) {
        for (auto& c : o._components) {
            if (c->_updateSlot >= 0) _updateList[static_cast<size_t>(c->_updateSlot)] = nullptr;
            std::replace(_guiList.begin(), _guiList.end(), c.get(), static_cast<Component*>(nullptr));
            c->EndLife();
        }
        o.EndLife();
    });
    // If the pressed object was among those removed, its reference now reads null and the drag has
    // to end with it.
    if (_pressed.Get() == nullptr) _dragging = false;
    auto self = obj.DetachFromOwner();  // freed here
}

void Engine::DiscardBuilt(SceneObject& obj) { DestroyNow(obj); }

// Only marks and queues the roots. Callers must run FlushDestroyed before they drop the scene
// itself, as LoadNow and the destructor do.
void Engine::UnloadScene(Scene& scene) {
    for (auto& root : scene._roots) Destroy(root.get());
}

void Engine::KeepAcrossLoads(SceneObject* obj) {
    if (obj == nullptr || obj->_scene == _persistent.get()) return;
    // Scenes own roots, so a child is unparented first and moves without its old parent.
    if (obj->_parent != nullptr) obj->SetParent(nullptr, true);
    // self holds ownership between the two steps; without it the object would be freed on
    // detaching.
    auto self = obj->DetachFromOwner();
    obj->AttachTo(nullptr, std::move(self), _persistent.get());
}

// [SECTION] Finding objects -------------------------------------------------------------------

SceneObject* Engine::FindIf(const std::function<bool(const SceneObject&)>& pred, bool includeInactive) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        // The first match in walking order wins, and the walk still visits the rest. Objects
        // marked for destruction are skipped although they still exist until the flush.
        if (found == nullptr && !o._destroying && (includeInactive || o.ActiveInHierarchy()) && pred(o)) found = &o;
    });
    return found;
}

SceneObject* Engine::Find(std::string_view name) const {
    return FindIf([&](const SceneObject& o) { return o.Name() == name; }, false);
}

SceneObject* Engine::FindIncludingInactive(std::string_view name) const {
    return FindIf([&](const SceneObject& o) { return o.Name() == name; }, true);
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    return FindIf([&](const SceneObject& o) { return o.Tag() == tag; }, false);
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& o) {
        if (!o._destroying && o.ActiveInHierarchy() && o.Tag() == tag) found.push_back(&o);
    });
    return found;
}

SceneObject* Engine::Instantiate(std::string_view path, SceneObject* parent) {
    const auto* tmpl = _resources.FindTemplate(path);
    if (tmpl == nullptr) {
        _log.Write("Instantiate: no template '" + std::string(path) + "'");
        return nullptr;
    }
    Scene& scene = parent ? *parent->GetScene() : *_active;
    std::string error;
    // Keeps OnComponentAdded from running hooks on a half-read tree. They run below for the
    // finished object, or on activation if it sits under an inactive parent.
    ++_building;
    SceneObject* obj = scenefile::ReadObject(*this, scene, parent, tmpl->json,
                                             tmpl->sourceFile.empty() ? std::string(path) : tmpl->sourceFile, error);
    --_building;
    if (obj == nullptr) {
        _log.Write("Instantiate: " + error);
        return nullptr;
    }
    if (obj->ActiveInHierarchy()) RunCreateHooks(*obj);
    return obj;
}

// [SECTION] Delayed calls and routines --------------------------------------------------------

void Engine::ScheduleCall(Component& c, const MethodInfo& method, float delay, Value arg) {
    // The heap holds small keys, while component, method and argument stay in a slot that is
    // reused. Sorting then moves only the keys.
    uint32_t slot;
    if (!_freeCallSlots.empty()) {
        slot = _freeCallSlots.back();
        _freeCallSlots.pop_back();
        _callSlots[slot] = CallSlot{&c, &method, std::move(arg)};
    } else {
        slot = static_cast<uint32_t>(_callSlots.size());
        _callSlots.push_back(CallSlot{&c, &method, std::move(arg)});
    }
    ++c._pendingCalls;
    // A negative delay counts as 0. At time 5 a delay of 2 is due at 7. The sequence number
    // records the order of asking, which RunDelayedCalls needs for its cut-off.
    _callHeap.push_back(CallKey{_time + std::max(0.0f, delay), _callSeq++, slot});
    std::push_heap(_callHeap.begin(), _callHeap.end(), std::greater<>());
}

// A null method cancels every call of the component.
void Engine::CancelCalls(Component& c, const MethodInfo* method) {
    if (c._pendingCalls == 0) return;
    // Cancelling is rare: drop the keys and free the slots in one pass, then re-heap.
    auto cancelled = [&](const CallKey& key) {
        CallSlot& slot = _callSlots[key.slot];
        if (slot.component != &c || (method != nullptr && slot.method != method)) return false;
        slot = CallSlot{nullptr, nullptr, Value()};
        _freeCallSlots.push_back(key.slot);
        --c._pendingCalls;
        return true;
    };
    // The predicate also frees the slots, which works because it is applied exactly once per key.
    // Removing keys breaks the heap order, hence the rebuild after it.
    std::erase_if(_callHeap, cancelled);
    std::make_heap(_callHeap.begin(), _callHeap.end(), std::greater<>());
}

// Free slots have a null component, so they cannot match.
bool Engine::HasCall(const Component& c, const MethodInfo* method) const {
    if (c._pendingCalls == 0) return false;
    for (auto& slot : _callSlots)
        if (slot.component == &c && slot.method == method) return true;
    return false;
}

// Only the slots are emptied. The keys stay in the heap until due, when RunDelayedCalls finds no
// component and recycles the slot.
void Engine::DropCallsOfDestroyed() {
    for (auto& slot : _callSlots)
        if (slot.component != nullptr && slot.component->_destroying) slot.component = nullptr;
    _callsOfDestroyed = false;
}

void Engine::RunDelayedCalls() {
    // Calls asked for while these run are due no earlier than the next frame.
    const uint64_t lastSeq = _callSeq;
    const double now = _time + kTimeEpsilon;
    size_t deferred = 0;
    while (_callHeap.size() > deferred && _callHeap.front().due <= now) {
        std::pop_heap(_callHeap.begin(), _callHeap.end() - static_cast<long>(deferred), std::greater<>());
        CallKey key = _callHeap[_callHeap.size() - 1 - deferred];
        // If lastSeq is 7, calls 0 to 6 may run and call 7 waits. Without this, a method that
        // schedules itself again with delay 0 would keep the loop going forever.
        if (key.seq >= lastSeq) {
            // Keep it at the back, outside the heap, until this frame's calls are done.
            std::swap(_callHeap[_callHeap.size() - 1 - deferred], _callHeap.back());
            ++deferred;
            continue;
        }
        _callHeap.erase(_callHeap.end() - 1 - static_cast<long>(deferred));
        // The call is moved out and its slot released before it runs, because the method may
        // schedule another call that takes this slot or grows the vector.
        CallSlot call = std::move(_callSlots[key.slot]);
        _callSlots[key.slot].component = nullptr;
        _freeCallSlots.push_back(key.slot);
        Component* c = call.component;
        if (c == nullptr) continue;
        --c->_pendingCalls;
        if (c->_destroying) continue;
        try {
            call.method->Call(*c, call.arg);
        } catch (const std::exception& e) {
            ReportError(c->Class().name + "." + call.method->name + " on '" + c->Object().Name() + "'", e.what());
        }
    }
    // Puts the deferred keys back into the heap one at a time, each push widening the heap range
    // by one.
    for (size_t i = _callHeap.size() - deferred; i < _callHeap.size(); ++i)
        std::push_heap(_callHeap.begin(), _callHeap.begin() + static_cast<long>(i) + 1, std::greater<>());
}

void Engine::StartRoutine(Component& owner, TimedRoutine routine) {
    // Takes over the coroutine frame, which from here on has to be destroyed by the engine.
    TimedRoutine::Handle h = routine.Release();
    if (!h) return;
    bool done = true;
    Guard(owner.Class().name + " routine on '" + owner.Object().Name() + "'", [&] {
        // The first step is tried at once, inside the caller's frame. A routine that finishes here
        // is destroyed and never enters the list.
        done = StepRoutine(h);
        if (done && h.promise().error) std::rethrow_exception(h.promise().error);
    });
    if (done) {
        h.destroy();
        return;
    }
    // The life token lets RunRoutines notice that the owner is gone without touching the owner
    // pointer.
    _routines.push_back(Routine{&owner, owner.LifeToken(), h});
}

void Engine::StopRoutines(Component& owner) {
    for (auto& r : _routines)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            // The entry stays with an empty handle because RunRoutines may be walking the list by
            // index; it erases such entries at the end of its pass.
            r.handle = nullptr;
        }
}

bool Engine::StepRoutine(TimedRoutine::Handle h) {
    auto& p = h.promise();
    // An awaited child is stepped first, down to the innermost one. When it finishes, the parent
    // continues within the same step and loses no frame.
    if (p.child) {
        if (!p.child.done() && !StepRoutine(p.child)) return false;
        p.child = nullptr;
    } else if (p.waitFor) {
        if (!p.waitFor->IsDone()) return false;
    } else if (_frame < p.wakeFrame || _time + kTimeEpsilon < p.wakeTime) {
        return false;
    }
    // Wait conditions are cleared before resuming, so the next co_await starts from a blank state
    // and an old condition cannot hold it back.
    p.waitFor.reset();
    p.wakeFrame = -1;
    p.wakeTime = 0;
    h.resume();
    return h.done();
}

void Engine::RunRoutines() {
    // Routines started during this pass have already had their first step, so they are left for
    // the next frame.
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = _routines[i];
        if (!r.handle) continue;
        // The token is tested first: once it has expired, the owner pointer must not be read.
        if (r.life.expired() || r.owner->_destroying) {
            r.handle.destroy();
            r.handle = nullptr;
            continue;
        }
        bool done = true;
        // Copied because stepping the routine may start another one and reallocate the vector,
        // leaving r dangling.
        TimedRoutine::Handle h = r.handle;
        Guard(r.owner->Class().name + " routine on '" + r.owner->Object().Name() + "'", [&] {
            done = StepRoutine(h);
            if (done && h.promise().error) std::rethrow_exception(h.promise().error);
        });
        // StartRoutine may have grown the vector; index again.
        if (done && _routines[i].handle) {
            _routines[i].handle.destroy();
            _routines[i].handle = nullptr;
        }
    }
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](const Routine& r) { return !r.handle; }),
                    _routines.end());
}

bool TimedRoutine::await_suspend(Handle parent) {
    parent.promise().child = _handle;
    _handle.resume();
    if (_handle.done()) {
        parent.promise().child = nullptr;
        // Returning false lets the parent carry on immediately, so awaiting a child that never
        // waits costs no frame.
        return false;
    }
    return true;
}

void TimedRoutine::await_resume() {
    // Passes the child's error on to the awaiting routine, which can catch it around its co_await;
    // otherwise it climbs to the outermost routine and is reported.
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

void WaitSeconds::await_suspend(TimedRoutine::Handle h) const {
    Engine* e = Engine::Current();
    // StepRoutine requires both limits. Waiting 0.5 at time 2 in frame 30 resumes at time 2.5 or
    // later and not before frame 31, so even a wait of 0 takes one frame.
    h.promise().wakeTime = e->Time() + seconds;
    h.promise().wakeFrame = e->FrameCount() + 1;
}

void NextFrame::await_suspend(TimedRoutine::Handle h) const {
    Engine* e = Engine::Current();
    // A wake time of 0 has already passed, so the frame number alone decides.
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = e->FrameCount() + 1;
}

// [SECTION] Scene loading ---------------------------------------------------------------------

bool Engine::LoadScene(std::string_view name, LoadMode mode) {
    int index = _buildList.IndexOf(name);
    if (index < 0) {
        _log.Write("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return LoadScene(index, mode);
}

// Only queues the load, which happens at the start of a later Step. True means accepted, not
// loaded: building the scene can still fail then.
bool Engine::LoadScene(int buildIndex, LoadMode mode) {
    if (_buildList.At(buildIndex) == nullptr) {
        _log.Write("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return false;
    }
    _pendingLoads.push_back(PendingLoad{buildIndex, mode, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadMode mode) {
    int index = _buildList.IndexOf(name);
    if (index < 0) {
        _log.Write("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        // Callers get null for an unknown scene and must check before using the operation.
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back(PendingLoad{index, mode, op});
    return op;
}

void Engine::ApplyPendingLoad() {
    // Loads are applied in the order asked. Immediate ones all run in the same frame, but an
    // asynchronous load at the front holds back everything queued behind it.
    while (!_pendingLoads.empty()) {
        PendingLoad& load = _pendingLoads.front();
        if (load.op) {
            // Asynchronous: progress climbs 0.3 a frame to 0.9, then waits for activation.
            if (load.op->Progress() < 0.9f) {
                // From 0 the progress goes 0.3, 0.6, 0.9 over three frames. The clamp makes the
                // last value exactly 0.9f, so the test below passes and the scene can activate in
                // that third frame.
                load.op->SetProgress(std::min(0.9f, load.op->Progress() + 0.3f));
                if (load.op->Progress() < 0.9f) return;
            }
            if (!load.op->allowSceneActivation) return;
            // load refers into the queue, so its values are copied before pop_front destroys the
            // entry.
            auto op = load.op;
            int index = load.index;
            LoadMode mode = load.mode;
            _pendingLoads.pop_front();
            LoadNow(index, mode);
            // Marked after LoadNow, so whoever sees the operation done finds the creation hooks
            // already run. It is marked done after a failed load too.
            op->MarkDone();
            return;
        }
        int index = load.index;
        LoadMode mode = load.mode;
        _pendingLoads.pop_front();
        LoadNow(index, mode);
    }
}

bool Engine::LoadNow(int index, LoadMode mode) {
    // The index was checked when the load was queued, so the entry is used without a null test.
    const BuildList::Entry& entry = *_buildList.At(index);
    auto scene = std::make_unique<Scene>(*this, entry.name, index);
    bool ok = true;
    std::string error;
    // The new scene is built completely, with hooks held back, before any old scene is touched. A
    // failed load thus leaves the running scenes as they were.
    ++_building;
    if (entry.build) {
        try {
            entry.build(*scene);
        } catch (const std::exception& e) {
            ok = false;
            error = e.what();
        }
    } else {
        ok = _sceneFileReader(*scene, entry.file, error);
    }
    --_building;
    if (!ok) {
        _log.Write("Scene '" + entry.name + "' was not loaded: " + error);
        // The update and GUI lists already know the built components: unlist them too.
        while (!scene->_roots.empty()) DiscardBuilt(*scene->_roots.back());
        return false;
    }
    if (mode == LoadMode::Single) {
        for (auto& old : _scenes) UnloadScene(*old);
        // The old scenes' destruction hooks run here, before the first creation hook of the new
        // scene. It must also precede the clear, as the queued pointers refer to objects those
        // scenes own.
        FlushDestroyed();
        _scenes.clear();
    }
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    if (mode == LoadMode::Single) _active = raw;
    // Set before the hooks, since OnActiveChanged does nothing for a scene not yet loaded and
    // activations made in an OnCreate would be lost.
    raw->_loaded = true;
    // Creation hooks may move roots to the persistent scene: walk the roots as loaded.
    std::vector<SceneObject*> roots;
    for (auto& root : raw->_roots) roots.push_back(root.get());
    for (SceneObject* root : roots) RunCreateHooks(*root);
    // Works on a copy, because a handler may subscribe or unsubscribe while the list is being
    // walked.
    auto subs = _sceneLoadedSubs;
    for (auto& sub : subs) {
        // Handlers registered without an owner have no token to expire and are called until they
        // are unsubscribed.
        if (sub.hasOwner && sub.owner.expired()) continue;
        Guard("scene-loaded handler", [&] { sub.handler(*raw, mode); });
    }
    return true;
}

int Engine::SubscribeSceneLoaded(SceneLoadedHandler handler, Component* owner) {
    int id = _nextSubId++;
    _sceneLoadedSubs.push_back(
        SceneLoadedSub{id, std::move(handler), owner != nullptr, owner ? owner->LifeToken() : std::weak_ptr<char>()});
    return id;
}

void Engine::UnsubscribeSceneLoaded(int id) {
    std::erase_if(_sceneLoadedSubs, [&](const SceneLoadedSub& s) { return s.id == id; });
}

// [SECTION] Errors and misc -------------------------------------------------------------------

void Engine::ReportError(std::string_view what, std::string_view message) {
    // Gives lines such as "Content error in Door.OnStart on 'Gate': bad key", where the caller
    // supplies the part before the second colon.
    _log.Write("Content error in " + std::string(what) + ": " + std::string(message));
}

}  // namespace platform
