// Engine: program run, frame loop, object lifecycle and finding objects. Delayed calls and
// routines are in EngineScheduling.cpp, scene loading in SceneDirector.
//
// [SECTION] Construction and program run
// [SECTION] Frame loop
// [SECTION] Object lifecycle (hooks, activation, destruction)
// [SECTION] Finding objects
// [SECTION] Errors and misc
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ads/AdsSdk.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Builtins.h"
#include "platform/components/Image.h"
#include "platform/content/SceneFile.h"
#include "platform/core/ProgramStatic.h"
#include "platform/engine/VisibleState.h"

namespace platform {

// [SECTION] Construction and program run ------------------------------------------------------

Engine::Engine(std::unique_ptr<PrefStore> prefs, uint64_t seed)
    : _random(seed),
      _seed(seed),
      _uniqueIds(seed),
      _prefs(prefs ? std::move(prefs) : std::make_unique<MemoryPrefStore>()),
      _tweener(*this),
      _calls(*this) {
    ProgramStatics::ResetAll();
    RegisterBuiltins(_classes);
    _ads = std::make_unique<AdsSdk>(*this);
    LogPrefReports();
}

Engine::~Engine() {
    // Ends the run: destruction hooks of every object, then the objects themselves.
    _director.UnloadAll();
    FlushDestroyed();
    _prefs->Flush();
    _routines.Clear();  // before the objects: a routine's frame may still refer to them
    _director._scenes.clear();
    _director._persistent.reset();
}

PrefStore& Prefs() { return Engine::Current()->Prefs(); }

AdsSdk& Engine::Ads() { return *_ads; }

void Engine::Reseed(uint64_t seed) {
    _seed = seed;
    _random.Seed(seed);
    _uniqueIds.Seed(seed);
}

void Engine::SetPrefStore(std::unique_ptr<PrefStore> prefs) {
    _prefs = std::move(prefs);
    LogPrefReports();
}

void Engine::LogPrefReports() {
    for (auto& line : _prefs->TakeReports()) _log.Write(std::move(line));
}

void Engine::OpenUrl(std::string url) {
    _log.Write("OpenURL: " + url);
    _openedUrls.push_back(std::move(url));
}

void Engine::UrlNotOpened(const std::string& url, const std::string& why) {
    _log.Write("OpenURL failed: " + url + " (" + why + ")");
    _urlsNotOpened.push_back(url);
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
    _clock.Advance(dt);
    _frameWantedAt = std::numeric_limits<double>::infinity();
    _director.ApplyPending();  // 1
    RunStarts();               // 2
    _inputSinceAsk = _inputSinceAsk || _input.HasQueued();
    _input.Deliver();  // 3
    // A full-screen ad covers the game: it takes the back key, so no exit panel opens behind it.
    if (_input.BackKeyDown() && _ads->PressBack()) _input.SwallowBack();
    _ads->DeliverQueued();
    RunUpdates();       // 4
    RunDelayedCalls();  // 5
    RunRoutines();
    AdvanceFades(dt);  // first: tween callbacks see the alpha this frame shows
    _tweener.Update(dt);
    RunGui();          // 6
    FlushDestroyed();  // 7
    FlushPrefs();
    LogPrefReports();
}

bool Engine::VisibleChange() {
    uint64_t now = VisibleFingerprint(*this);
    bool changed = !_fingerprinted || now != _shownFingerprint || _inputSinceAsk;
    _shownFingerprint = now;
    _fingerprinted = true;
    _inputSinceAsk = false;
    // One more frame after a change: what started it may go on moving from the next frame.
    if (changed) RequestFrame();
    return changed;
}

double Engine::SecondsToNextFrame() {
    if (_director.HasPending() || _input.HasQueued() || !_startQueue.empty() || _tweener.ActiveCount() > 0 ||
        !_fadingImages.empty() || _ads->AwaitsFrames())
        return 0;
    double next = std::min({_frameWantedAt, _calls.NextDue(), _routines.NextWake(_time)});
    return std::max(0.0, next - _time);
}

void Engine::FlushPrefs() {
    if (!_prefs->Dirty() || (_prefFailures > 0 && _frame < _prefRetryFrame)) return;
    if (_prefs->Flush()) {
        if (_prefFailures > 0)
            _log.Write("PrefStore: saved again after " + std::to_string(_prefFailures) + " failed attempts");
        _prefFailures = 0;
        return;
    }
    // Logged when saving starts to fail, not on every retry (the store reports new reasons).
    if (_prefFailures == 0) _log.Write("PrefStore: save failed; changes kept and tried again later");
    long wait = _prefFailures < 8 ? 1L << _prefFailures : kMaxPrefRetryFrames;
    _prefRetryFrame = _frame + std::min(wait, kMaxPrefRetryFrames);
    ++_prefFailures;
}

void Engine::RunFor(float seconds, float dt) {
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunStarts() {
    std::vector<Component*> queue;
    queue.swap(_startQueue);
    for (Component* c : queue) {
        if (c == nullptr) continue;
        c->_startQueued = false;
        // An object destroyed before its first frame (a duplicate removing itself) never starts.
        if (c->_started || !c->IsActiveAndEnabled() || c->_object->_destroying) continue;
        c->_started = true;
        CallHook(*c, &Component::OnStart, "OnStart");
    }
}

void Engine::RunUpdates() {
    size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updateList[i];
        if (c == nullptr || !c->_started || !c->IsActiveAndEnabled()) continue;
        CallHook(*c, &Component::OnUpdate, "OnUpdate");
    }
}

void Engine::RunGui() {
    _gui.BeginPass();
    size_t count = _guiList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _guiList[i];
        if (c == nullptr || !c->_started || !c->IsActiveAndEnabled()) continue;
        CallHook(*c, &Component::OnGui, "OnGui");
    }
    _gui.EndPass();
}

void Engine::AdvanceFades(float dt) {
    size_t write = 0;
    for (size_t i = 0; i < _fadingImages.size(); ++i) {
        Image* img = _fadingImages[i].Get();
        if (img != nullptr && img->AdvanceFade(dt)) _fadingImages[write++] = _fadingImages[i];
    }
    _fadingImages.resize(write);
}

void Engine::StartImageFade(Image& image) {
    for (auto& r : _fadingImages)
        if (r.Get() == &image) return;
    _fadingImages.emplace_back(&image);
}

// [SECTION] Object lifecycle ------------------------------------------------------------------

void Engine::CallHook(Component& c, void (Component::*hook)(), const char* name) {
    GuardCall(c, name, [&] { (c.*hook)(); });
}

void Engine::OnComponentAdded(Component& c) {
    if (c._class->hasUpdate) {
        c._updateSlot = static_cast<int>(_updateList.size());
        _updateList.push_back(&c);
    }
    if (c._class->hasGui) _guiList.push_back(&c);
    if (c._class->audioChannel < 0) c._class->audioChannel = dynamic_cast<AudioChannel*>(&c) != nullptr ? 1 : 0;
    if (c._class->audioChannel > 0) _audioChannels.push_back(static_cast<AudioChannel*>(&c));
    if (_building > 0 || !c._object->ActiveInHierarchy()) return;
    c._created = true;
    CallHook(c, &Component::OnCreate, "OnCreate");
    SetEnabledState(c, c._enabled);
}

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
    if (_building > 0 || !c._created) return;
    SetEnabledState(c, c._enabled && c._object->ActiveInHierarchy());
}

void Engine::OnActiveChanged(SceneObject& obj, bool nowActive) {
    if (_building > 0 || !obj._scene->_loaded) return;
    // Walk the part of the subtree whose own flags are on; a child switched off stays off.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        if (&o != &obj && !o._activeSelf) return;
        for (size_t i = 0; i < o._components.size(); ++i) {
            Component& c = *o._components[i];
            if (c._destroying) continue;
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

void Engine::RunCreateHooks(SceneObject& root) {
    if (!root._activeSelf) return;
    for (size_t i = 0; i < root._components.size(); ++i) {
        Component& c = *root._components[i];
        if (c._created || c._destroying) continue;
        c._created = true;
        CallHook(c, &Component::OnCreate, "OnCreate");
        if (root.ActiveInHierarchy()) SetEnabledState(c, c._enabled);
    }
    // A hook may move a child away (KeepAcrossLoads): walk the children as they were.
    std::vector<SceneObject*> children;
    for (auto& child : root._children) children.push_back(child.get());
    for (SceneObject* child : children) RunCreateHooks(*child);
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    Scene& scene = parent ? *parent->GetScene() : _director.Active();
    return scene.CreateObject(std::move(name), parent);
}

void Engine::Destroy(SceneObject* obj) {
    if (obj == nullptr || obj->_destroying) return;
    obj->Walk([](SceneObject& o) { o._destroying = true; });
    _destroyQueue.push_back(obj);
}

void Engine::Destroy(Component* component) {
    if (component == nullptr || component->_destroying) return;
    component->_destroying = true;
    _componentDestroyQueue.push_back(component);
}

void Engine::FlushDestroyed() {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty() && !_listHoles) return;  // the usual frame
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* c : components) {
            if (c->_enableCalled) {
                c->_enableCalled = false;
                CallHook(*c, &Component::OnDisable, "OnDisable");
            }
            if (c->_created) CallHook(*c, &Component::OnDestroy, "OnDestroy");
            if (c->_pendingCalls > 0) _callsOfDestroyed = true;
        }
        if (!components.empty()) FreeComponents(components);
        // The queue's buffer moves to _flushing and back, so a frame that destroys many
        // objects allocates and frees no large block.
        _flushing.swap(_destroyQueue);
        _flushing = TopsOf(std::move(_flushing));
        const auto& objects = _flushing;
        // Hooks first (they may still look at the whole subtree), then removal: every
        // OnDisable of a tree, then every OnDestroy. A call asked for later on a component
        // already marked is noted by ScheduleCall.
        auto disable = [&](SceneObject& o) {
            for (size_t i = 0; i < o._components.size(); ++i) {
                Component& c = *o._components[i];
                if (c._enableCalled) {
                    c._enableCalled = false;
                    CallHook(c, &Component::OnDisable, "OnDisable");
                }
            }
        };
        auto destroy = [&](SceneObject& o) {
            for (size_t i = 0; i < o._components.size(); ++i) {
                Component& c = *o._components[i];
                c._destroying = true;
                if (c._created) CallHook(c, &Component::OnDestroy, "OnDestroy");
                if (c._pendingCalls > 0) _callsOfDestroyed = true;
            }
        };
        for (SceneObject* obj : objects) {
            // Walk spelt out: a top without children has its two visits one after the other.
            auto subtree = [&](auto& visit) {
                for (size_t i = 0; i < obj->_children.size(); ++i) obj->_children[i]->Walk(visit);
            };
            disable(*obj);
            subtree(disable);
            destroy(*obj);
            subtree(destroy);
        }
        _tweener.RemoveDestroyed();
        if (_callsOfDestroyed) {
            _calls.DropDestroyed();
            _callsOfDestroyed = false;
        }
        if (!objects.empty()) DestroyNow(objects);
        _flushing.clear();
    }
    // Compact the update and GUI lists now that destroyed components left holes.
    _listHoles = false;
    size_t write = 0;
    for (size_t i = 0; i < _updateList.size(); ++i) {
        if (_updateList[i] == nullptr) continue;
        _updateList[i]->_updateSlot = static_cast<int>(write);
        _updateList[write++] = _updateList[i];
    }
    _updateList.resize(write);
    _guiList.erase(std::remove(_guiList.begin(), _guiList.end(), nullptr), _guiList.end());
}

std::vector<SceneObject*> Engine::TopsOf(std::vector<SceneObject*> objects) {
    // An object destroyed after one of its descendants takes that descendant along: keep only
    // the highest of each tree, so hooks run once and every object is freed once.
    for (SceneObject* obj : objects) obj->_detaching = true;
    size_t write = 0;
    for (SceneObject* obj : objects) {
        bool inner = false;
        for (SceneObject* p = obj->_parent; p != nullptr && !inner; p = p->_parent) inner = p->_detaching;
        if (!inner) objects[write++] = obj;
    }
    objects.resize(write);
    return objects;
}

void Engine::UnlistDestroyed() {
    // One pass over each list, whatever the number of components going.
    for (auto* list : {&_guiList, &_startQueue})
        for (auto& c : *list)
            if (c != nullptr && c->_destroying) c = nullptr;
    std::erase_if(_audioChannels, [](const AudioChannel* a) { return a->_destroying; });
}

void Engine::FreeComponents(const std::vector<Component*>& components) {
    if (_callsOfDestroyed) {
        _calls.DropDestroyed();
        _callsOfDestroyed = false;
    }
    _listHoles = true;
    UnlistDestroyed();
    for (Component* c : components) {
        SceneObject& o = *c->_object;
        if (c->_updateSlot >= 0) _updateList[static_cast<size_t>(c->_updateSlot)] = nullptr;
        c->EndLife();
        auto it = std::find_if(o._components.begin(), o._components.end(), [&](auto& p) { return p.get() == c; });
        if (it != o._components.end()) o._components.erase(it);
    }
}

void Engine::DestroyNow(const std::vector<SceneObject*>& tops) {
    // `tops` are roots of separate trees (TopsOf), marked as detaching, their components
    // marked as destroying. Their lists of siblings are gathered first (siblings usually
    // come together: one entry per run).
    _siblingLists.clear();
    for (SceneObject* top : tops) {
        auto* siblings = top->_parent ? &top->_parent->_children : &top->_scene->_roots;
        if (_siblingLists.empty() || _siblingLists.back() != siblings) _siblingLists.push_back(siblings);
    }
    std::sort(_siblingLists.begin(), _siblingLists.end());
    _siblingLists.erase(std::unique(_siblingLists.begin(), _siblingLists.end()), _siblingLists.end());
    _listHoles = true;
    UnlistDestroyed();
    // Each list of siblings is compacted once; each tree it passes ends its Refs and goes at
    // once (no parent of a top is inside another tree going, so no list here is freed).
    for (auto* siblings : _siblingLists) {
        size_t write = 0;
        for (auto& o : *siblings) {
            if (!o->_detaching) {
                (*siblings)[write++] = std::move(o);
                continue;
            }
            o->Walk([&](SceneObject& d) {
                for (auto& c : d._components) {
                    if (c->_updateSlot >= 0) _updateList[static_cast<size_t>(c->_updateSlot)] = nullptr;
                    c->EndLife();
                }
                d.EndLife();
            });
            o->_parent = nullptr;
            o.reset();
        }
        siblings->resize(write);
    }
    _siblingLists.clear();
    _input.DropDestroyed();
}

void Engine::DiscardBuilt(SceneObject& obj) {
    obj.Walk([](SceneObject& o) {
        o._destroying = true;
        for (auto& c : o._components) c->_destroying = true;
    });
    DestroyNow(TopsOf({&obj}));
}

void Engine::UnloadScene(Scene& scene) {
    for (auto& root : scene._roots) Destroy(root.get());
}

void Engine::KeepAcrossLoads(SceneObject* obj) {
    if (obj == nullptr || obj->_scene == &_director.Persistent()) return;
    if (obj->_parent != nullptr) obj->SetParent(nullptr, true);
    auto self = obj->DetachFromOwner();
    obj->AttachTo(nullptr, std::move(self), &_director.Persistent());
}

// [SECTION] Finding objects -------------------------------------------------------------------

SceneObject* Engine::FindIf(const std::function<bool(const SceneObject&)>& pred, bool includeInactive) const {
    SceneObject* found = nullptr;
    ForEachObject([&](SceneObject& o) {
        if (found == nullptr && !o._destroying && (includeInactive || o.ActiveInHierarchy()) && pred(o)) found = &o;
    });
    return found;
}

SceneObject* Engine::Find(std::string_view name) const {
    return FindIf([&](const SceneObject& o) { return o.Name() == name; }, false);
}

void Engine::VisitObjects(const std::function<void(SceneObject&)>& visit) const { ForEachObject(visit); }

SceneObject* Engine::FindIncludingInactive(std::string_view name) const {
    return FindIf([&](const SceneObject& o) { return o.Name() == name; }, true);
}

SceneObject* Engine::Find(std::string_view name, Include include) const {
    return FindIf([&](const SceneObject& o) { return o.Name() == name; }, include == Include::Inactive);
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
    if (tmpl->build) return InstantiateBuilt(*tmpl, path, parent);
    Scene& scene = parent ? *parent->GetScene() : _director.Active();
    std::string error;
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

// [SECTION] Errors and misc -------------------------------------------------------------------

void Engine::ReportError(std::string_view what, std::string_view message) {
    _log.Write("Content error in " + std::string(what) + ": " + std::string(message));
}

}  // namespace platform
