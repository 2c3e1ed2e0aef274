// Scene: one loaded scene with its root objects, and the build list that maps scene names to
// indices and to their content (a scene file or, in tests, a function that builds it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ObjectHost;
class SceneObject;

class Scene {
public:
    Scene(ObjectHost& host, std::string name, int buildIndex)
        : _host(host), _name(std::move(name)), _buildIndex(buildIndex) {}
    ~Scene();

    const std::string& Name() const { return _name; }
    // Index in the build list; -1 for the persistent scene and the empty start scene.
    int BuildIndex() const { return _buildIndex; }

    // Creates a root object (or a child of `parent`) in this scene. Its components' hooks run
    // when components are added, unless the scene is still being built.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    // Finds an object by a path of names from a root ("Canvas/Table/0").
    SceneObject* FindPath(std::string_view path) const;
    bool IsLoaded() const { return _loaded; }

private:
    friend class Engine;
    friend class SceneDirector;
    friend class SceneObject;
    ObjectHost& _host;
    std::string _name;
    int _buildIndex;
    bool _loaded = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

enum class LoadMode { Single, Additive };

class BuildList {
public:
    using Builder = std::function<void(Scene&)>;
    struct Entry {
        std::string name;
        std::string file;  // scene file; empty when `build` is set
        Builder build;
    };

    // Adds a scene given by a file path; returns its index.
    int AddFile(std::string name, std::string file);
    // Adds a scene built by code (tests); returns its index.
    int AddBuilder(std::string name, Builder build);
    // Index of `name`, or -1.
    int IndexOf(std::string_view name) const;
    const Entry* At(int index) const;
    int Count() const { return static_cast<int>(_entries.size()); }

private:
    std::vector<Entry> _entries;
};

}  // namespace platform
