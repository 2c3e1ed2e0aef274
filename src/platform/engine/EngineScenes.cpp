// Engine: the build list's scenes, loaded at once or asynchronously (frame step 1).
#include <algorithm>
#include <cmath>

#include "platform/content/SceneFile.h"
#include "platform/engine/Engine.h"

namespace platform {

// [SECTION] Scene loading ---------------------------------------------------------------------

bool Engine::LoadScene(std::string_view name, LoadMode mode) {
    // Maps the name to a build index and hands over to the overload below. A negative index means
    // the name is not listed; that is logged and nothing is queued.
    int index = _buildList.IndexOf(name);
    if (index < 0) {
        _log.Write("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    return LoadScene(index, mode);
}

// True means only that the load was queued. A scene that later fails to build is reported in the
// log by LoadNow, not to this caller.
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
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    _pendingLoads.push_back(PendingLoad{index, mode, op});
    return op;
}

// Works from the front of the queue. Immediate loads run one after another in a single call,
// including one queued by a creation hook or handler during LoadNow. An asynchronous load at the
// front holds back those behind it until it completes, and the call ends there.
void Engine::ApplyPendingLoad() {
    while (!_pendingLoads.empty()) {
        PendingLoad& load = _pendingLoads.front();
        if (load.op) {
            // Asynchronous: progress climbs 0.3 a frame to 0.9, then waits for activation.
            if (load.op->Progress() < 0.9f) {
                // From 0, three frames give 0.3, 0.6 and 0.9; the third goes on to the activation
                // check in the same call.
                load.op->SetProgress(std::min(0.9f, load.op->Progress() + 0.3f));
                if (load.op->Progress() < 0.9f) return;
            }
            if (!load.op->allowSceneActivation) return;
            // `load` refers to the queue's front element, so its fields are copied before
            // pop_front destroys it.
            auto op = load.op;
            int index = load.index;
            LoadMode mode = load.mode;
            _pendingLoads.pop_front();
            LoadNow(index, mode);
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
    // The index must be in the build list: it is dereferenced unchecked here because the queuing
    // methods have tested it.
    const BuildList::Entry& entry = *_buildList.At(index);
    auto scene = std::make_unique<Scene>(*this, entry.name, index);
    bool ok = true;
    std::string error;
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
    // A failed build leaves before the loaded scenes are touched, so even a Single load keeps
    // them.
    if (!ok) {
        _log.Write("Scene '" + entry.name + "' was not loaded: " + error);
        // The update and GUI lists already know the built components: unlist them too.
        while (!scene->_roots.empty()) DiscardBuilt(*scene->_roots.back());
        return false;
    }
    if (mode == LoadMode::Single) {
        for (auto& old : _scenes) UnloadScene(*old);
        // Flushing comes before the clear, so destroyed objects are dealt with while their scenes
        // still exist.
        FlushDestroyed();
        _scenes.clear();
    }
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    if (mode == LoadMode::Single) _active = raw;
    raw->_loaded = true;
    // Creation hooks may move roots to the persistent scene: walk the roots as loaded.
    std::vector<SceneObject*> roots;
    for (auto& root : raw->_roots) roots.push_back(root.get());
    for (SceneObject* root : roots) RunCreateHooks(*root);
    // Iterates over a copy, since a handler may subscribe or unsubscribe. Such changes take effect
    // from the next load.
    auto subs = _sceneLoadedSubs;
    for (auto& sub : subs) {
        // A default weak_ptr also counts as expired, so hasOwner keeps subscriptions without an
        // owner from being skipped.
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

}  // namespace platform
