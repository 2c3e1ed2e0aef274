// SceneDirector: the scenes of one run. The build list names every scene (an index each);
// the director keeps the loaded scenes, the active one among them, and the persistent scene
// whose objects survive loads. A load asked for inside a handler waits for frame step 1 of
// the next frame; a single load replaces the loaded scenes (their objects are destroyed with
// their hooks), an additive one adds a scene. An asynchronous load reports progress first.
// A scene that does not build (a bad file, a builder that throws) is logged and changes
// nothing. Engine forwards the everyday calls (LoadScene, LoadSceneAsync, ActiveScene).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/TimedRoutine.h"

namespace platform {

class Component;
class Engine;
class SceneObject;

class SceneDirector {
public:
    explicit SceneDirector(Engine& engine);
    ~SceneDirector();

    BuildList& Builds() { return _buildList; }
    // Asks for a load by name or build index: false and a log line for a scene the build list
    // does not have.
    bool Load(std::string_view name, LoadMode mode);
    // True while a load asked for has not taken effect yet.
    bool HasPending() const { return !_pending.empty(); }
    bool Load(int buildIndex, LoadMode mode);
    // Progress rises over a few frames; the switch happens when it reaches 0.9 and
    // allowSceneActivation is true. Null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadAsync(std::string_view name, LoadMode mode);
    std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex, LoadMode mode);

    Scene& Active() const { return *_active; }
    Scene& Persistent() const { return *_persistent; }
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return _scenes; }
    // An object by its path of names from a root ("Canvas/Table/0"): loaded scenes first,
    // then the persistent scene. Null when there is none.
    SceneObject* FindPath(std::string_view path) const;

    // Called after a scene has loaded and its objects' creation hooks ran. The subscription
    // ends with `owner` when given.
    using LoadedHandler = std::function<void(Scene&, LoadMode)>;
    int SubscribeLoaded(LoadedHandler handler, Component* owner = nullptr);
    void UnsubscribeLoaded(int id);
    // Reads scene files; errors name the file and the place (the scene-file reader by default).
    using FileReader = std::function<bool(Scene&, const std::string& file, std::string& error)>;
    void SetFileReader(FileReader reader) { _fileReader = std::move(reader); }

private:
    friend class Engine;
    struct PendingLoad {
        int index;
        LoadMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for an immediate load
    };
    struct LoadedSub {
        int id;
        LoadedHandler handler;
        bool hasOwner;
        std::weak_ptr<char> owner;
    };

    // Frame step 1.
    void ApplyPending();
    bool LoadNow(int index, LoadMode mode);
    bool Build(Scene& scene, const BuildList::Entry& entry, std::string& error);
    void Activate(std::unique_ptr<Scene> scene, LoadMode mode);
    void Announce(Scene& scene, LoadMode mode);
    // Ends the run: the destruction hooks of every object.
    void UnloadAll();

    Engine& _engine;
    BuildList _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded scenes, the active one among them
    std::unique_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    std::deque<PendingLoad> _pending;
    std::vector<LoadedSub> _subs;
    int _nextSubId = 1;
    FileReader _fileReader;
};

}  // namespace platform
