/*
 * Places new objects under a scene or a parent, and keeps the build list, where an entry's index
 * is its position in the vector.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/SceneObject.h"

namespace platform {

// Defined here because destroying `_roots` needs the complete SceneObject type, which the header
// merely declares.
Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(_host, this, std::move(name));
    SceneObject& ref = *obj;
    if (parent != nullptr) {
        // A child joins its parent's scene, which may differ from this one. `ref` was taken
        // earlier because `obj` is moved away here.
        ref.AttachTo(parent, std::move(obj), parent->GetScene());
    } else {
        ref.AttachTo(nullptr, std::move(obj), this);
    }
    return ref;
}

SceneObject* Scene::FindPath(std::string_view path) const { return SceneObject::FindPathAmong(_roots, path); }

// --- Build list ------------------------------------------------------------------------------

int BuildList::AddFile(std::string name, std::string file) {
    _entries.push_back(Entry{std::move(name), std::move(file), nullptr});
    return Count() - 1;
}

int BuildList::AddBuilder(std::string name, Builder build) {
    _entries.push_back(Entry{std::move(name), {}, std::move(build)});
    return Count() - 1;
}

int BuildList::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (_entries[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

const BuildList::Entry* BuildList::At(int index) const {
    // Gives null for -1 too, so the result of a failed IndexOf can be passed straight in.
    return index >= 0 && index < Count() ? &_entries[static_cast<size_t>(index)] : nullptr;
}

}  // namespace platform
