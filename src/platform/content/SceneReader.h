// The scene-file reader's internals, shared by its parts: the object builder and field
// values (SceneReader.cpp), bindings and references (SceneBindings.cpp) and the entry points
// (SceneFile.cpp), template instances (SceneTemplates.cpp). Internal to the engine layer
// (includes RapidJSON).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/JsonSupport.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/Value.h"

namespace platform {
class ObjectHost;
class Scene;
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

// Memory of the parsed text for a reader's own lists: it lasts as long as the text, and is
// given back with it in one go (deallocate does nothing).
template <class T>
struct TextAllocator {
    static_assert(alignof(T) <= 8, "the text's memory is aligned to 8 bytes");
    using value_type = T;
    json::Text* text;
    explicit TextAllocator(json::Text& t) : text(&t) {}
    template <class U>
    TextAllocator(const TextAllocator<U>& other) : text(other.text) {}
    T* allocate(size_t n) {
        void* p = text->Allocate(n * sizeof(T));
        if (p == nullptr) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T*, size_t) {}
    friend bool operator==(const TextAllocator& a, const TextAllocator& b) { return a.text == b.text; }
};
template <class T>
using TextVector = std::vector<T, TextAllocator<T>>;

struct PairHash {
    template <class A, class B>
    size_t operator()(const std::pair<A, B>& p) const {
        return std::hash<A>{}(p.first) * 31 + std::hash<B>{}(p.second);
    }
};

class Reader {
public:
    Reader(ObjectHost& engine, Scene& scene, json::Text& text, const char* scope);

    // Creates the object described by `v` (and its subtree) under `parent`; `index` is its
    // place among its siblings in the file (-1 for a template's object).
    SceneObject& BuildObject(const JValue& v, SceneObject* parent, std::string_view parentPath, int index,
                             size_t fallback);
    // Pass 2: references, bindings and whatever pass 1 left of every component built so far.
    void SetFields();
    // Objects created at the top (roots of the scene, or the template's object).
    const TextVector<SceneObject*>& Created() const { return _created; }
    // "<file>:<line>:<col>" of an error's offset: in the template being read when it was
    // thrown, else in the file (`sourceName`).
    std::string Where(size_t offset, const std::string& sourceName) const;

private:
    // Where values come from: the file read, or a template instanced from it (or from another
    // template). A path in a template whose first name is one of the template's own top
    // objects names an object of the instance; any other path is looked up in the enclosing
    // text, and so on out to the file.
    struct Origin {
        const json::Text* text;
        std::string_view file;  // the template's file (or its path), for errors
        std::string_view templatePath;
        const Origin* parent;   // null: the file read
        std::string_view base;  // path of the instance's parent ("" for a root)
        struct Top {
            std::string_view local;  // name in the template
            std::string_view built;  // name in the scene (an instance may rename)
        };
        TextVector<Top> tops;
    };
    // A template named in this file, found once: its text and, for one of several objects,
    // their list.
    struct KnownTemplate {
        std::string_view path;
        const Resources::Template* tmpl;
        const JValue* group;
    };
    // The text whose offsets errors name, and the memory of the file read for the reader's
    // own lists: one holds the other unless a template is being read.
    struct TextRef {
        json::Text* memory;
        const json::Text* place;
        size_t OffsetOf(const JValue& v) const { return place->OffsetOf(v); }
        size_t PlaceOf(const JValue& v, size_t fallback) const { return place->PlaceOf(v, fallback); }
        char* Allocate(size_t size) const { return memory->Allocate(size); }
    };

    // One key of a component in the file, and the field it names.
    struct ShapeKey {
        std::string_view key;
        const FieldInfo* field;  // null for an unknown field (reported in pass 2)
        bool skip;               // "class" and "enabled", read in pass 1
        bool early;              // a value that needs nothing else of the file: set in pass 1
        // The field's place inside a component of the class, asked of `field` once: every
        // component of a class has the same layout.
        mutable std::ptrdiff_t offset = kNoOffset;
        static constexpr std::ptrdiff_t kNoOffset = PTRDIFF_MIN;
        void* SlotIn(Component& c) const {
            if (offset == kNoOffset) offset = static_cast<char*>(field->address(c)) - reinterpret_cast<char*>(&c);
            return reinterpret_cast<char*>(&c) + offset;
        }
    };
    // The keys of a component, in order. Components of one class mostly give the same keys:
    // each is compared with the last shape of its class, and only a new one looks fields up
    // and checks for a key given twice.
    struct Shape {
        std::vector<ShapeKey> keys;
        int enabled = -1;   // index of "enabled", or -1
        bool late = false;  // has a reference, an event or an unknown field: pass 2 has work
    };
    // A class named in this file, found once in the registry.
    struct KnownClass {
        std::string_view name;
        const ClassInfo* cls;
        const Shape* shape;                    // the last shape of a component of this class
        const Shape* overrideShape = nullptr;  // the last shape of an override of its fields
        int next = -1;                         // the class of the component after one of this class, last time
    };
    struct PendingComponent {
        Component* component;
        const JValue* json;
        std::string_view path;
        const Shape* shape;
        bool redo;             // an early value did not fit: pass 2 goes over every key, in order
        const Origin* origin;  // null: the file read
    };

    // The keys of one object in the file; `at` is the object's place.
    struct ObjectKeys {
        const JValue *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr, *rotation = nullptr,
                     *scale = nullptr, *components = nullptr, *children = nullptr;
        const JValue *instanceOf = nullptr, *set = nullptr;  // "template" and "set" of an instance
        // Where the value of `key` goes; null for a key an object does not have.
        const JValue** Slot(std::string_view key) {
            return key == "name"         ? &name
                   : key == "tag"        ? &tag
                   : key == "active"     ? &active
                   : key == "position"   ? &position
                   : key == "rotation"   ? &rotation
                   : key == "scale"      ? &scale
                   : key == "components" ? &components
                   : key == "children"   ? &children
                   : key == "template"   ? &instanceOf
                   : key == "set"        ? &set
                                         : nullptr;
        }
        const JValue* unknown = nullptr;  // the first key that is none of these
        const JValue* twice = nullptr;    // the first key given again
        size_t at = 0;
    };

    // The steps of BuildObject, in order.
    ObjectKeys ReadKeys(const JValue& v, std::string_view parentPath, int index, size_t fallback) const;
    void CheckKeys(const ObjectKeys& keys, std::string_view path) const;
    void SetTagAndActive(SceneObject& obj, const ObjectKeys& keys, std::string_view path) const;
    void SetTransform(SceneObject& obj, const ObjectKeys& keys, std::string_view path) const;
    void BuildComponents(SceneObject& obj, const JValue& list, std::string_view path, size_t fallback);
    void BuildChildren(SceneObject& obj, const JValue& children, std::string_view path, size_t at);
    // An object entry naming a template (SceneTemplates.cpp): the template's objects with
    // the entry's overrides and added children. The first object built is returned.
    SceneObject& BuildInstance(const ObjectKeys& keys, SceneObject* parent, std::string_view parentPath, int index);
    template <class Label>
    const KnownTemplate& FindTemplate(const JValue& name, const Label& label, size_t fallback);
    void SetOverrides(SceneObject& obj, const JValue& patch, std::string_view path);
    // An instance's own keys over a template's object: tag, active, transform, field values.
    void OverrideOwnKeys(SceneObject& obj, const ObjectKeys& keys, std::string_view path);
    void OverrideFields(SceneObject& obj, const JValue& byClass, std::string_view path, size_t fallback);
    // The keys of an override of `known`'s fields, looked up once for each new set of keys.
    const Shape& OverrideShape(KnownClass& known, const JValue& fields, std::string_view path);
    // The index in _objects of the object of `origin`'s instance at template path `path`.
    size_t InstanceObject(const Origin& origin, size_t firstObject, const JValue& path) const;
    // A template's path as a path of the scene (`wanted` itself outside templates).
    std::string_view ScenePath(std::string_view wanted, std::string& scratch) const;
    // The class named `name`, tried first as `guess` (an index into _classes, or -1): objects
    // of a file mostly repeat the classes of the one before, in the same order.
    int FindClass(std::string_view name, int guess);
    const Shape& ShapeOf(KnownClass& known, const JValue& component, std::string_view path);
    bool SetEarlyFields(Component& c, const JValue& component, const Shape& shape);
    void SetField(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt);
    void SetOne(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt);
    void SetComponentRef(const FieldInfo& f, void* slot, const JValue& v, size_t at);
    void SetEvent(SceneEvent& event, const JValue& v, size_t at);
    void AddBinding(SceneEvent& event, const JValue& b, size_t at);
    Value BindingArg(const JValue& arg, std::string_view method, const SceneEvent::Binding::ResolvedList& methods,
                     size_t at);
    SceneObject* Resolve(const JValue& path, size_t at) const;
    size_t PlaceOf(const JValue& v, size_t fallback) const { return _text.PlaceOf(v, fallback); }
    // "parent/name" (or "name" at the top), kept for the whole read.
    std::string_view StorePath(std::string_view parentPath, std::string_view name);
    // Fills _byPath from _objects; pass 2 looks paths up there.
    void IndexPaths();

    ObjectHost& _engine;
    Resources& _resources;
    Scene& _scene;
    TextRef _text;
    const char* _scope;  // "scene" or "template", for dangling-path messages
    TextVector<SceneObject*> _created;
    // Object paths, in chunks of the text's memory that never move: the keys of _byPath and
    // the pending components view them, and one object costs no allocation of its own.
    char* _pathFree = nullptr;
    size_t _pathRoom = 0;
    // Every object built, in file order, and for pass 2 the same by path: open addressing
    // over a power-of-two table (a null object marks a free slot).
    struct PathEntry {
        std::string_view path;
        SceneObject* object = nullptr;
    };
    TextVector<PathEntry> _objects;
    TextVector<PathEntry> _byPath;
    TextVector<KnownClass> _classes;
    int _firstClass = -1;  // the class of the first component of the last object
    std::deque<Shape> _shapes;
    TextVector<PendingComponent> _pending;
    // Template instances.
    const Origin* _origin = nullptr;  // the template being read; null: the file
    std::deque<Origin> _origins;
    TextVector<KnownTemplate> _templates;
    mutable std::string _scratch;  // a template's path made a path of the scene
    std::string_view _rename;      // the name BuildObject gives the next object instead of its own
    // For each field of a component an instance overrides, the last pending entry that sets
    // it: earlier values of the field are never resolved (they may name what the scene lacks).
    std::unordered_map<std::pair<const Component*, const FieldInfo*>, size_t, PairHash> _lastSet;
};

}  // namespace platform::scenefile::detail
