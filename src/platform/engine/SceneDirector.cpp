/*
 * Queues scene loads and carries them out when ApplyPending runs. Load and LoadAsync check the
 * build list and append to one queue; ApplyPending takes requests from its front and passes them
 * to LoadNow. That builds the scene on its own first, then Activate puts it among the loaded
 * scenes and runs creation hooks, and Announce calls the subscribers. Since building comes before
 * any unloading, a failed build leaves the loaded scenes as they were. The persistent scene is
 * held apart from the others, so a single load does not unload it.
 */
#include "platform/engine/SceneDirector.h"

#include <algorithm>

#include "platform/content/SceneFile.h"
#include "platform/engine/Engine.h"

namespace platform {

SceneDirector::SceneDirector(Engine& engine) : _engine(engine) {
    _persistent = std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1);
    _persistent->_loaded = true;
    // An unnamed empty scene is active from the start, so Active() has something to refer to
    // before the first load. Its index of -1 marks no build list entry.
    _scenes.push_back(std::make_unique<Scene>(engine, "", -1));
    _active = _scenes.back().get();
    _active->_loaded = true;
    // The reader holds a reference to the engine, so the engine must outlive it.
    _fileReader = [&engine](Scene& scene, const std::string& file, std::string& error) {
        return scenefile::Read(engine, scene, file, error);
    };
}

SceneDirector::~SceneDirector() = default;

void SceneDirector::UnloadAll() {
    // The persistent scene goes last, so its objects are still there while the destruction hooks
    // of the other scenes run.
    for (auto& scene : _scenes) _engine.UnloadScene(*scene);
    _engine.UnloadScene(*_persistent);
}

bool SceneDirector::Load(std::string_view name, LoadMode mode) {
    int index = _buildList.IndexOf(name);
    if (index < 0) {
        _engine.Log().Write("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return Load(index, mode);
}

bool SceneDirector::Load(int buildIndex, LoadMode mode) {
    if (_buildList.At(buildIndex) == nullptr) {
        _engine.Log().Write("Scene with build index " + std::to_string(buildIndex) +
                            " couldn't be loaded because it is not in the build list");
        return false;
    }
    _pending.push_back(PendingLoad{buildIndex, mode, nullptr});
    return true;
}

// Returns the operation that the queue entry shares. The caller reads progress from it and can
// hold the switch back through allowSceneActivation.
std::shared_ptr<AsyncOperation> SceneDirector::LoadAsync(std::string_view name, LoadMode mode) {
    int index = _buildList.IndexOf(name);
    if (index < 0) {
        _engine.Log().Write("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pending.push_back(PendingLoad{index, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneDirector::LoadAsync(int buildIndex, LoadMode mode) {
    if (_buildList.At(buildIndex) == nullptr) {
        _engine.Log().Write("Scene with build index " + std::to_string(buildIndex) +
                            " couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pending.push_back(PendingLoad{buildIndex, mode, op});
    return op;
}

SceneObject* SceneDirector::FindPath(std::string_view path) const {
    // With the same path in several scenes, the one loaded earliest wins.
    for (const auto& scene : _scenes)
        if (SceneObject* o = scene->FindPath(path)) return o;
    return _persistent->FindPath(path);
}

// Requests keep their order: an immediate load queued behind an asynchronous one waits until that
// one has finished. At most one asynchronous load completes per call, while immediate loads run
// until the queue is empty or an asynchronous one is reached.
void SceneDirector::ApplyPending() {
    while (!_pending.empty()) {
        PendingLoad& load = _pending.front();
        if (load.op) {
            // Asynchronous: progress climbs 0.3 a frame to 0.9, then waits for activation.
            if (load.op->Progress() < 0.9f) {
                load.op->SetProgress(std::min(0.9f, load.op->Progress() + 0.3f));
                if (load.op->Progress() < 0.9f) return;
            }
            // Progress stays at 0.9 while activation is withheld, and this test is repeated on
            // each call.
            if (!load.op->allowSceneActivation) return;
            // The local shared_ptr keeps the operation alive after pop_front, even if the caller
            // has dropped its own.
            auto op = load.op;
            int index = load.index;
            LoadMode mode = load.mode;
            _pending.pop_front();
            LoadNow(index, mode);
            op->MarkDone();
            return;
        }
        int index = load.index;
        LoadMode mode = load.mode;
        _pending.pop_front();
        LoadNow(index, mode);
    }
}

bool SceneDirector::LoadNow(int index, LoadMode mode) {
    const BuildList::Entry& entry = *_buildList.At(index);
    auto scene = std::make_unique<Scene>(_engine, entry.name, index);
    std::string error;
    if (!Build(*scene, entry, error)) {
        _engine.Log().Write("Scene '" + entry.name + "' was not loaded: " + error);
        // The update and GUI lists already know the built components: unlist them too.
        std::vector<SceneObject*> roots;
        for (auto& root : scene->_roots) roots.push_back(root.get());
        // Runs while `scene` still owns the objects; the scene itself is freed on return.
        _engine.DestroyNow(_engine.TopsOf(std::move(roots)));
        return false;
    }
    // The reference is taken before the move empties `scene`. It stays valid because moving a
    // unique_ptr does not move the Scene.
    Scene& loaded = *scene;
    Activate(std::move(scene), mode);
    Announce(loaded, mode);
    return true;
}

bool SceneDirector::Build(Scene& scene, const BuildList::Entry& entry, std::string& error) {
    // The counter covers only the builder or reader, and is lowered again before creation hooks
    // run in Activate.
    ++_engine._building;
    bool ok = true;
    if (entry.build) {
        try {
            entry.build(scene);
        } catch (const std::exception& e) {
            ok = false;
            error = e.what();
        }
    } else {
        ok = _fileReader(scene, entry.file, error);
    }
    --_engine._building;
    return ok;
}

void SceneDirector::Activate(std::unique_ptr<Scene> scene, LoadMode mode) {
    if (mode == LoadMode::Single) {
        for (auto& old : _scenes) _engine.UnloadScene(*old);
        // Objects are flushed before their scenes are freed by the clear below.
        _engine.FlushDestroyed();
        _scenes.clear();
    }
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    // Set before the creation hooks, so they already see the new scene as active. An additive load
    // leaves the active scene unchanged.
    if (mode == LoadMode::Single) _active = raw;
    raw->_loaded = true;
    // Creation hooks may move roots to the persistent scene: walk the roots as loaded.
    std::vector<SceneObject*> roots;
    for (auto& root : raw->_roots) roots.push_back(root.get());
    for (SceneObject* root : roots) _engine.RunCreateHooks(*root);
}

void SceneDirector::Announce(Scene& scene, LoadMode mode) {
    // The copy keeps the loop valid when a handler changes _subs; a handler removed during the
    // round is still called in it.
    auto subs = _subs;
    for (auto& sub : subs) {
        if (sub.hasOwner && sub.owner.expired()) continue;
        _engine.Guard("scene-loaded handler", [&] { sub.handler(scene, mode); });
    }
}

int SceneDirector::SubscribeLoaded(LoadedHandler handler, Component* owner) {
    int id = _nextSubId++;
    // The weak token lets Announce notice that the owner is gone without keeping it alive.
    _subs.push_back(
        LoadedSub{id, std::move(handler), owner != nullptr, owner ? owner->LifeToken() : std::weak_ptr<char>()});
    return id;
}

void SceneDirector::UnsubscribeLoaded(int id) {
    std::erase_if(_subs, [&](const LoadedSub& s) { return s.id == id; });
}

}  // namespace platform
