// Engine: copies of object templates built by code (scene-file templates are read in
// Engine::Instantiate).
#include "platform/engine/Engine.h"

namespace platform {

SceneObject* Engine::InstantiateBuilt(const Resources::Template& tmpl, std::string_view path, SceneObject* parent) {
    // "Cards/Ace" gives "Ace". Without a slash, rfind returns npos, and npos + 1 wraps to 0, so
    // the whole path is the name.
    std::string_view name = path.substr(path.rfind('/') + 1);
    // Without a parent the object becomes a root of the active scene.
    Scene& scene = parent ? *parent->GetScene() : _director.Active();
    ++_building;
    SceneObject* obj = &scene.CreateObject(std::string(name), parent);
    std::string error;
    try {
        tmpl.build(*obj);
    } catch (const std::exception& e) {
        error = e.what();
    }
    --_building;
    if (!error.empty()) {
        _log.Write("Instantiate: template '" + std::string(path) + "' was not built: " + error);
        DiscardBuilt(*obj);
        return nullptr;
    }
    // Creation hooks wait until the template is fully built, and are skipped here for an object
    // that is inactive in the hierarchy.
    if (obj->ActiveInHierarchy()) RunCreateHooks(*obj);
    return obj;
}

}  // namespace platform
