// The scene-file reader's internals, shared by its parts: the object builder and field
// values (SceneReader.cpp), bindings and references (SceneBindings.cpp) and the entry points
// (SceneFile.cpp). Internal to the engine layer (includes RapidJSON).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/JsonSupport.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {
class ObjectHost;
class Scene;
class SceneEvent;
class SceneObject;
}  // namespace platform

namespace platform::scenefile::detail {

using json::JValue;
using json::kNoPlace;
using json::Str;

// A problem at a byte offset of the text; `message` starts with the object path.
struct ReadError {
    size_t offset;
    std::string message;
};

// A problem inside one field value. `suffix` gathers the part of the value on the way out
// ("[2]", "[0].arg"), so the message reads "Image.items[2]: ...".
struct ValueError {
    size_t offset;
    std::string what;
    std::string suffix = {};
};

std::string Quoted(std::string_view s);
std::string Index(size_t i);
// "objects[3]" for a root, "Canvas/children[3]" below an object: names an object before its
// own name is known.
std::string SlotLabel(std::string_view parentPath, int index);
std::string FieldList(const ClassInfo& cls);
std::string MethodList(const SceneObject& obj);
std::string ExpectedOf(const FieldInfo& f);

class Reader {
public:
    Reader(ObjectHost& engine, Scene& scene, const json::Text& text, const char* scope)
        : _engine(engine), _scene(scene), _text(text), _scope(scope) {}

    // Creates the object described by `v` (and its subtree) under `parent`; `index` is its
    // place among its siblings in the file (-1 for a template's object).
    SceneObject& BuildObject(const JValue& v, SceneObject* parent, std::string_view parentPath, int index,
                             size_t fallback);
    // Pass 2: field values and bindings of every component built so far.
    void SetFields();
    // Objects created at the top (roots of the scene, or the template's object).
    const std::vector<SceneObject*>& Created() const { return _created; }

private:
    struct PendingComponent {
        Component* component;
        const JValue* json;
        const std::string* path;
    };

    // The keys of one object in the file; `at` is the object's place.
    struct ObjectKeys {
        const JValue *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr, *rotation = nullptr,
                     *scale = nullptr, *components = nullptr, *children = nullptr;
        const JValue* unknown = nullptr;  // the first key that is none of these
        const JValue* twice = nullptr;    // the first key given again
        size_t at = 0;
    };

    // The steps of BuildObject, in order.
    ObjectKeys ReadKeys(const JValue& v, std::string_view parentPath, int index, size_t at) const;
    void CheckKeys(const ObjectKeys& keys, const std::string& path) const;
    void SetTagAndActive(SceneObject& obj, const ObjectKeys& keys, const std::string& path) const;
    void SetTransform(SceneObject& obj, const ObjectKeys& keys, const std::string& path) const;
    void BuildComponents(SceneObject& obj, const JValue& list, const std::string& path, size_t fallback);
    void BuildChildren(SceneObject& obj, const JValue& children, const std::string& path, size_t at);
    void SetField(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt);
    void SetOne(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt);
    void SetComponentRef(const FieldInfo& f, void* slot, const JValue& v, size_t at);
    void SetEvent(SceneEvent& event, const JValue& v, size_t at);
    void AddBinding(SceneEvent& event, const JValue& b, size_t at);
    Value BindingArg(const JValue& arg, std::string_view method, const std::vector<ArgKind>& kinds, size_t at);
    SceneObject* Resolve(const JValue& path, size_t at) const;
    size_t PlaceOf(const JValue& v, size_t fallback) const { return _text.PlaceOf(v, fallback); }

    ObjectHost& _engine;
    Scene& _scene;
    const json::Text& _text;
    const char* _scope;  // "scene" or "template", for dangling-path messages
    std::vector<SceneObject*> _created;
    std::deque<std::string> _paths;  // stable storage for the keys of _byPath
    std::unordered_map<std::string_view, SceneObject*> _byPath;
    std::vector<PendingComponent> _pending;
};

}  // namespace platform::scenefile::detail
