// Scene files (content/scenes/*.json): the reader that turns a file into the objects of a
// scene, checked against the registered classes. A file that does not load leaves nothing
// behind; the error names the file, the place in it (line and column, and the object path)
// and what is wrong.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class ObjectHost;
class Scene;
class SceneObject;

namespace scenefile {

// Reads the scene file at `path` into `scene` (which is being built). False with `error` set
// when the file cannot be read or does not check; `scene` is then left empty.
bool Read(ObjectHost& engine, Scene& scene, const std::string& path, std::string& error);
// As Read, from text; `sourceName` names the text in errors.
bool ReadText(ObjectHost& engine, Scene& scene, std::string_view text, const std::string& sourceName,
              std::string& error);
// Creates one object tree from the text of a template (a single object of a scene file)
// under `parent` (null: a root of `scene`). Null with `error` set on failure.
SceneObject* ReadObject(ObjectHost& engine, Scene& scene, SceneObject* parent, std::string_view text,
                        const std::string& sourceName, std::string& error);

}  // namespace scenefile
}  // namespace platform
