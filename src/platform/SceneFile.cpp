// Placeholder until the scene-file reader lands.
#include "platform/SceneFile.h"

namespace platform::scenefile {

// Refuses scene and template reading: each function leaves the engine and scene untouched, writes
// a message into error that starts with the path or source name, and reports failure through false
// or a null object.
bool Read(Engine&, Scene&, const std::string& path, std::string& error) {
    error = path + ": scene files are not supported yet";
    return false;
}
bool ReadText(Engine&, Scene&, std::string_view, const std::string& sourceName, std::string& error) {
    error = sourceName + ": scene files are not supported yet";
    return false;
}
SceneObject* ReadObject(Engine&, Scene&, SceneObject*, std::string_view, const std::string& sourceName,
                        std::string& error) {
    error = sourceName + ": templates are not supported yet";
    return nullptr;
}

}  // namespace platform::scenefile
