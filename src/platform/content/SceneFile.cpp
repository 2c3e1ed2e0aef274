// Scene-file reader. Two passes over the parsed text: first every object and component is
// created (so a reference may point anywhere in the file), then field values and bindings
// are set and checked. Any problem stops the read, removes what was built and names the
// file, line:column, object path, component class and field.
//
// [SECTION] Errors and places
// [SECTION] Pass 1: objects and components
// [SECTION] Pass 2: field values
// [SECTION] Bindings and references
// [SECTION] Entry points
#include "platform/content/SceneFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <numbers>
#include <unordered_map>

#include "platform/core/DebugLog.h"
#include "platform/core/JsonSupport.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"

namespace platform::scenefile {
namespace {

using json::JValue;
using json::kNoPlace;
using json::Str;

// [SECTION] Errors and places -----------------------------------------------------------------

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

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

// "objects[3]" for a root, "Canvas/children[3]" below an object: names an object before its
// own name is known.
std::string SlotLabel(std::string_view parentPath, int index) {
    if (index < 0) return "template object";
    return parentPath.empty() ? "objects" + Index(static_cast<size_t>(index))
                              : std::string(parentPath) + "/children" + Index(static_cast<size_t>(index));
}

std::string FieldList(const ClassInfo& cls) {
    if (cls.fields.empty()) return cls.name + " has no fields";
    std::string list = cls.name + " has ";
    for (size_t i = 0; i < cls.fields.size(); ++i) list += (i ? ", " : "") + cls.fields[i].name;
    return list;
}

std::string MethodList(const SceneObject& obj) {
    std::vector<std::string> names;
    for (auto& c : obj.Components())
        for (auto& [name, method] : c->Class().methods) names.push_back(name);
    if (names.empty()) return "its components have no methods";
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string list = "its components have ";
    for (size_t i = 0; i < names.size() && i < 12; ++i) list += (i ? ", " : "") + names[i];
    if (names.size() > 12) list += ", ...";
    return list;
}

std::string ExpectedOf(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::Int:
            return "an int";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "[x, y]";
        case FieldKind::Vec3:
            return "[x, y, z]";
        case FieldKind::Color:
            return "a colour";
        case FieldKind::Object:
            return "an object path or null";
        case FieldKind::Component:
            return "{\"object\": path, \"class\": name} or null";
        case FieldKind::Sprite:
            return "a sprite name or null";
        case FieldKind::Clip:
            return "an audio clip name or null";
        case FieldKind::Animation:
            return "an animation name or null";
        case FieldKind::Event:
            return "an array of bindings";
    }
    return "a value";
}

// [SECTION] Pass 1: objects and components ---------------------------------------------------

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

    void BuildComponents(SceneObject& obj, const JValue& list, const std::string& path, size_t fallback);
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

SceneObject& Reader::BuildObject(const JValue& v, SceneObject* parent, std::string_view parentPath, int index,
                                 size_t fallback) {
    if (!v.IsObject())
        throw ReadError{PlaceOf(v, fallback),
                        SlotLabel(parentPath, index) + ": expected an object, got " + json::Describe(v)};
    const JValue *name = nullptr, *tag = nullptr, *active = nullptr, *position = nullptr, *rotation = nullptr,
                 *scale = nullptr, *components = nullptr, *children = nullptr;
    const JValue* unknown = nullptr;
    const JValue* twice = nullptr;
    for (const auto& m : v.GetObject()) {
        std::string_view key = Str(m.name);
        const JValue** slot = key == "name"         ? &name
                              : key == "tag"        ? &tag
                              : key == "active"     ? &active
                              : key == "position"   ? &position
                              : key == "rotation"   ? &rotation
                              : key == "scale"      ? &scale
                              : key == "components" ? &components
                              : key == "children"   ? &children
                                                    : nullptr;
        if (slot == nullptr) {
            if (unknown == nullptr) unknown = &m.name;
            continue;
        }
        if (*slot != nullptr && twice == nullptr) twice = &m.name;
        *slot = &m.value;
    }
    size_t at = PlaceOf(v, fallback);
    if (name == nullptr) throw ReadError{at, SlotLabel(parentPath, index) + ": object has no \"name\""};
    if (!name->IsString())
        throw ReadError{at, SlotLabel(parentPath, index) + ": \"name\" must be a string, not " + json::Describe(*name)};

    std::string& path = _paths.emplace_back(
        parentPath.empty() ? std::string(Str(*name)) : std::string(parentPath) + "/" + std::string(Str(*name)));
    if (unknown != nullptr)
        throw ReadError{_text.OffsetOf(*unknown),
                        path + ": unknown key " + Quoted(Str(*unknown)) +
                            " (an object has name, tag, active, position, rotation, scale, components, children)"};
    if (twice != nullptr)
        throw ReadError{_text.OffsetOf(*twice), path + ": key " + Quoted(Str(*twice)) + " appears twice"};

    SceneObject& obj = _scene.CreateObject(std::string(Str(*name)), parent);
    if (parentPath.empty()) _created.push_back(&obj);
    _byPath.try_emplace(path, &obj);  // the first of equally named siblings wins, as in Scene::FindPath

    auto keyAt = [&](const JValue& value) { return PlaceOf(value, at); };
    if (tag != nullptr) {
        if (!tag->IsString())
            throw ReadError{keyAt(*tag), path + ": \"tag\" must be a string, not " + json::Describe(*tag)};
        obj.SetTag(std::string(Str(*tag)));
    }
    if (active != nullptr) {
        if (!active->IsBool())
            throw ReadError{keyAt(*active),
                            path + ": \"active\" must be true or false, not " + json::Describe(*active)};
        obj.SetActive(active->GetBool());
    }
    Vec3 vec;
    if (position != nullptr) {
        if (!json::ReadVec3(*position, vec))
            throw ReadError{keyAt(*position),
                            path + ": \"position\" must be [x, y, z], not " + json::Describe(*position)};
        obj.SetLocalPosition(vec);
    }
    if (rotation != nullptr) {
        if (!json::ReadVec3(*rotation, vec))
            throw ReadError{keyAt(*rotation),
                            path + ": \"rotation\" must be [x, y, z] in degrees, not " + json::Describe(*rotation)};
        constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
        if (vec.x != 0 || vec.y != 0 || vec.z != 0)
            obj.SetLocalRotation(Quat::FromEuler(vec.x * kRad, vec.y * kRad, vec.z * kRad));
    }
    if (scale != nullptr) {
        if (!json::ReadVec3(*scale, vec))
            throw ReadError{keyAt(*scale), path + ": \"scale\" must be [x, y, z], not " + json::Describe(*scale)};
        obj.SetLocalScale(vec);
    }
    if (components != nullptr) BuildComponents(obj, *components, path, at);
    if (children != nullptr) {
        if (!children->IsArray())
            throw ReadError{keyAt(*children),
                            path + ": \"children\" must be an array, not " + json::Describe(*children)};
        int i = 0;
        for (const auto& child : children->GetArray()) BuildObject(child, &obj, path, i++, at);
    }
    return obj;
}

void Reader::BuildComponents(SceneObject& obj, const JValue& list, const std::string& path, size_t fallback) {
    if (!list.IsArray())
        throw ReadError{PlaceOf(list, fallback),
                        path + ": \"components\" must be an array, not " + json::Describe(list)};
    size_t i = 0;
    for (const auto& cv : list.GetArray()) {
        auto label = [&, index = i++] { return path + " components" + Index(index); };
        size_t at = PlaceOf(cv, fallback);
        if (!cv.IsObject()) throw ReadError{at, label() + ": expected a component object, got " + json::Describe(cv)};
        auto cm = cv.FindMember("class");
        if (cm == cv.MemberEnd()) throw ReadError{at, label() + ": component has no \"class\""};
        if (!cm->value.IsString())
            throw ReadError{at, label() + ": \"class\" must be a string, not " + json::Describe(cm->value)};
        const ClassInfo* cls = _engine.Classes().Find(Str(cm->value));
        if (cls == nullptr)
            throw ReadError{_text.OffsetOf(cm->value), label() + ": unknown class " + Quoted(Str(cm->value))};
        if (const JValue* twice = json::DuplicateKey(cv))
            throw ReadError{_text.OffsetOf(*twice),
                            path + " " + cls->name + "." + std::string(Str(*twice)) + ": appears twice"};
        Component* c = nullptr;
        try {
            c = obj.AddComponent(*cls);
        } catch (const std::exception& e) {
            throw ReadError{_text.OffsetOf(cm->value), label() + ": " + e.what()};
        }
        if (auto en = cv.FindMember("enabled"); en != cv.MemberEnd()) {
            if (!en->value.IsBool())
                throw ReadError{
                    PlaceOf(en->value, _text.OffsetOf(en->name)),
                    path + " " + cls->name + ".enabled: expected true or false, got " + json::Describe(en->value)};
            c->SetEnabled(en->value.GetBool());
        }
        _pending.push_back(PendingComponent{c, &cv, &path});
    }
}

// [SECTION] Pass 2: field values --------------------------------------------------------------

void Reader::SetFields() {
    for (const auto& p : _pending) {
        const ClassInfo& cls = p.component->Class();
        for (const auto& m : p.json->GetObject()) {
            std::string_view key = Str(m.name);
            if (key == "class" || key == "enabled") continue;
            size_t keyAt = _text.OffsetOf(m.name);
            const FieldInfo* f = cls.FindField(key);
            if (f == nullptr)
                throw ReadError{keyAt, *p.path + " " + cls.name + "." + std::string(key) + ": unknown field (" +
                                           FieldList(cls) + ")"};
            try {
                SetField(*f, f->address(*p.component), m.value, keyAt);
            } catch (ValueError& e) {
                throw ReadError{e.offset, *p.path + " " + cls.name + "." + f->name + e.suffix + ": " + e.what};
            }
        }
    }
}

void Reader::SetField(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt) {
    if (!f.isArray) {
        SetOne(f, slot, v, keyAt);
        return;
    }
    if (!v.IsArray())
        throw ValueError{PlaceOf(v, keyAt), "expected an array of " + ExpectedOf(f) + ", got " + json::Describe(v)};
    f.arrayResize(slot, v.Size());
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        try {
            SetOne(f, f.arrayElement(slot, i), v[i], keyAt);
        } catch (ValueError& e) {
            e.suffix = Index(i) + e.suffix;
            throw;
        }
    }
}

void Reader::SetOne(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt) {
    // Places are worked out only for an error: this runs for every value of the file.
    auto wrong = [&]() {
        return ValueError{PlaceOf(v, keyAt), "expected " + ExpectedOf(f) + ", got " + json::Describe(v)};
    };
    auto named = [&](const char* what, auto find) {
        if (v.IsNull()) return decltype(find(std::string_view{}))(nullptr);
        if (!v.IsString()) throw wrong();
        auto* found = find(Str(v));
        if (found == nullptr) throw ValueError{PlaceOf(v, keyAt), std::string("no ") + what + " " + Quoted(Str(v))};
        return found;
    };
    Resources& res = _engine.GetResources();
    switch (f.kind) {
        case FieldKind::Int:
            if (!v.IsInt()) throw wrong();
            *static_cast<int*>(slot) = v.GetInt();
            return;
        case FieldKind::Float:
            if (!v.IsNumber()) throw wrong();
            *static_cast<float*>(slot) = static_cast<float>(v.GetDouble());
            return;
        case FieldKind::Bool:
            if (!v.IsBool()) throw wrong();
            *static_cast<bool*>(slot) = v.GetBool();
            return;
        case FieldKind::String:
            if (!v.IsString()) throw wrong();
            static_cast<std::string*>(slot)->assign(v.GetString(), v.GetStringLength());
            return;
        case FieldKind::Vec2:
            if (!json::ReadVec2(v, *static_cast<Vec2*>(slot))) throw wrong();
            return;
        case FieldKind::Vec3:
            if (!json::ReadVec3(v, *static_cast<Vec3*>(slot))) throw wrong();
            return;
        case FieldKind::Color: {
            std::string why;
            if (!json::ReadColor(v, *static_cast<Color*>(slot), why)) throw ValueError{PlaceOf(v, keyAt), why};
            return;
        }
        case FieldKind::Object:
            if (v.IsNull()) {
                static_cast<Ref<SceneObject>*>(slot)->Reset();
                return;
            }
            if (!v.IsString()) throw wrong();
            static_cast<Ref<SceneObject>*>(slot)->Reset(Resolve(v, keyAt));
            return;
        case FieldKind::Component:
            SetComponentRef(f, slot, v, keyAt);
            return;
        case FieldKind::Sprite:
            *static_cast<const Sprite**>(slot) = named("sprite", [&](std::string_view n) { return res.FindSprite(n); });
            return;
        case FieldKind::Clip:
            *static_cast<const AudioClip**>(slot) =
                named("audio clip", [&](std::string_view n) { return res.FindClip(n); });
            return;
        case FieldKind::Animation:
            *static_cast<const AnimationClip**>(slot) =
                named("animation", [&](std::string_view n) { return res.FindAnimation(n); });
            return;
        case FieldKind::Event:
            SetEvent(*static_cast<SceneEvent*>(slot), v, keyAt);
            return;
    }
}

// [SECTION] Bindings and references -----------------------------------------------------------

SceneObject* Reader::Resolve(const JValue& path, size_t at) const {
    auto it = _byPath.find(Str(path));
    if (it == _byPath.end())
        throw ValueError{_text.PlaceOf(path, at), "no object " + Quoted(Str(path)) + " in the " + _scope};
    return it->second;
}

void Reader::SetComponentRef(const FieldInfo& f, void* slot, const JValue& v, size_t at) {
    if (v.IsNull()) return;  // a fresh component's reference is empty already
    if (!v.IsObject()) throw ValueError{PlaceOf(v, at), "expected " + ExpectedOf(f) + ", got " + json::Describe(v)};
    const JValue *object = nullptr, *cls = nullptr;
    for (const auto& m : v.GetObject()) {
        std::string_view key = Str(m.name);
        if (key == "object")
            object = &m.value;
        else if (key == "class")
            cls = &m.value;
        else
            throw ValueError{_text.OffsetOf(m.name),
                             "unknown key " + Quoted(key) + " in a component reference (it has object, class)"};
    }
    if (object == nullptr || !object->IsString())
        throw ValueError{at, "a component reference needs \"object\": an object path"};
    SceneObject* target = Resolve(*object, at);
    std::string_view path = Str(*object);
    if (cls != nullptr) {
        if (!cls->IsString())
            throw ValueError{PlaceOf(*cls, at), "\"class\" must be a string, not " + json::Describe(*cls)};
        const ClassInfo* info = _engine.Classes().Find(Str(*cls));
        if (info == nullptr) throw ValueError{_text.OffsetOf(*cls), "unknown class " + Quoted(Str(*cls))};
        for (auto& c : target->Components()) {
            if (&c->Class() != info) continue;
            if (!f.assignComponent(slot, c.get()))
                throw ValueError{_text.OffsetOf(*cls), info->name + " is not a " + f.refClass};
            return;
        }
        throw ValueError{_text.OffsetOf(*object), Quoted(path) + " has no " + info->name + " component"};
    }
    for (auto& c : target->Components())
        if (f.assignComponent(slot, c.get())) return;
    throw ValueError{_text.OffsetOf(*object), Quoted(path) + " has no " + f.refClass + " component"};
}

void Reader::SetEvent(SceneEvent& event, const JValue& v, size_t at) {
    if (!v.IsArray()) throw ValueError{PlaceOf(v, at), "expected an array of bindings, got " + json::Describe(v)};
    event.Clear();
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        try {
            AddBinding(event, v[i], at);
        } catch (ValueError& e) {
            e.suffix = Index(i) + e.suffix;
            throw;
        }
    }
}

void Reader::AddBinding(SceneEvent& event, const JValue& b, size_t fallback) {
    size_t at = PlaceOf(b, fallback);
    if (!b.IsObject())
        throw ValueError{at, "expected a binding {\"target\": path, \"method\": name}, got " + json::Describe(b)};
    const JValue *target = nullptr, *method = nullptr, *arg = nullptr;
    size_t argAt = at;
    for (const auto& m : b.GetObject()) {
        std::string_view key = Str(m.name);
        if (key == "arg") argAt = _text.OffsetOf(m.name);
        const JValue** slot = key == "target" ? &target : key == "method" ? &method : key == "arg" ? &arg : nullptr;
        if (slot == nullptr || *slot != nullptr)
            throw ValueError{_text.OffsetOf(m.name),
                             (slot ? "key " + Quoted(key) + " appears twice in a binding"
                                   : "unknown key " + Quoted(key) + " in a binding (it has target, method, arg)")};
        *slot = &m.value;
    }
    if (target == nullptr || !target->IsString()) throw ValueError{at, "a binding needs \"target\": an object path"};
    if (method == nullptr || !method->IsString()) throw ValueError{at, "a binding needs \"method\": a method name"};
    SceneObject* obj = Resolve(*target, at);
    std::string_view name = Str(*method);

    // The argument kinds of every method the binding will call, to check and convert `arg`.
    std::vector<ArgKind> kinds;
    for (auto& c : obj->Components())
        if (const MethodInfo* m = c->Class().FindMethod(name)) kinds.push_back(m->arg);
    if (kinds.empty())
        if (const MethodInfo* m = SceneObject::OwnMethods().FindMethod(name)) kinds.push_back(m->arg);
    if (kinds.empty())
        throw ValueError{_text.OffsetOf(*method), "no component of " + Quoted(Str(*target)) + " has a method " +
                                                      Quoted(name) + " (" + MethodList(*obj) + ")"};
    try {
        if (arg != nullptr) {
            Value value;
            try {
                value = BindingArg(*arg, name, kinds, PlaceOf(*arg, argAt));
            } catch (ValueError& e) {
                e.suffix = ".arg" + e.suffix;
                throw;
            }
            event.Add(obj, name, std::move(value));
        } else {
            event.Add(obj, name);
        }
    } catch (const ContentError& e) {
        throw ValueError{_text.OffsetOf(*method), e.what()};
    }
}

Value Reader::BindingArg(const JValue& arg, std::string_view method, const std::vector<ArgKind>& kinds, size_t at) {
    auto all = [&](auto pred) { return std::all_of(kinds.begin(), kinds.end(), pred); };
    auto mismatch = [&]() {
        ArgKind want = kinds.front();
        for (ArgKind k : kinds)
            if (k != ArgKind::Int && k != ArgKind::Float) want = k;
        if (want == ArgKind::None) return ValueError{at, Quoted(method) + " takes no argument"};
        return ValueError{
            at, "the argument of " + Quoted(method) + " must be " + ArgKindName(want) + ", not " + json::Describe(arg)};
    };
    if (arg.IsNumber()) {
        if (!all([](ArgKind k) { return k == ArgKind::Int || k == ArgKind::Float; })) throw mismatch();
        if (all([](ArgKind k) { return k == ArgKind::Float; })) return Value(static_cast<float>(arg.GetDouble()));
        if (!arg.IsInt())
            throw ValueError{at, "the argument of " + Quoted(method) + " must be int, not " + json::Describe(arg)};
        return Value(arg.GetInt());  // converts to float for a method that takes one
    }
    if (arg.IsBool()) {
        if (!all([](ArgKind k) { return k == ArgKind::Bool; })) throw mismatch();
        return Value(arg.GetBool());
    }
    if (arg.IsString()) {
        if (!all([](ArgKind k) { return k == ArgKind::String; })) throw mismatch();
        return Value(std::string(Str(arg)));
    }
    if (arg.IsObject()) {
        auto object = arg.FindMember("object");
        if (arg.MemberCount() != 1 || object == arg.MemberEnd() || !object->value.IsString())
            throw ValueError{at, "an object argument is {\"object\": path}"};
        if (!all([](ArgKind k) { return k == ArgKind::Object; })) throw mismatch();
        return Value(Resolve(object->value, at));
    }
    throw mismatch();
}

// [SECTION] Entry points ----------------------------------------------------------------------

// Removes what a failed read built; those objects never ran a hook.
void Discard(ObjectHost& engine, const Reader& reader) {
    for (SceneObject* obj : reader.Created()) engine.DiscardBuilt(*obj);
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = path + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    // Reserve the size up front so the text is not copied as it grows.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > 0) text.reserve(static_cast<size_t>(size));
        std::rewind(f);
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) error = path + ": cannot read the file";
    return !failed;
}

// Parses `text`, lets `build` create its objects and sets their fields. On a problem `error`
// names `sourceName` and the place, and whatever was built is removed; false then.
template <class Build>
bool ReadWith(ObjectHost& engine, Scene& scene, std::string_view text, const std::string& sourceName, const char* scope,
              std::string& error, Build build) {
    json::Text doc;
    std::string syntax;
    if (!doc.Parse(text, syntax)) {
        error = sourceName + ":" + syntax;
        return false;
    }
    Reader reader(engine, scene, doc, scope);
    try {
        build(reader, doc);
        reader.SetFields();
        return true;
    } catch (const ReadError& e) {
        error = sourceName + ":" + doc.LineColumn(e.offset) + ": " + e.message;
    } catch (const std::exception& e) {
        error = sourceName + ": " + e.what();
    }
    Discard(engine, reader);
    return false;
}

}  // namespace

bool Read(ObjectHost& engine, Scene& scene, const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    return ReadText(engine, scene, text, path, error);
}

bool ReadText(ObjectHost& engine, Scene& scene, std::string_view text, const std::string& sourceName,
              std::string& error) {
    return ReadWith(engine, scene, text, sourceName, "scene", error, [](Reader& reader, const json::Text& doc) {
        const JValue& root = doc.Root();
        if (!root.IsObject()) throw ReadError{doc.PlaceOf(root, 0), "a scene file is an object {\"objects\": [...]}"};
        for (const auto& m : root.GetObject()) {
            if (Str(m.name) != "objects")
                throw ReadError{doc.OffsetOf(m.name), "unknown key " + Quoted(Str(m.name)) + " (a scene has objects)"};
            if (!m.value.IsArray())
                throw ReadError{doc.PlaceOf(m.value, doc.OffsetOf(m.name)),
                                "\"objects\" must be an array, not " + json::Describe(m.value)};
            int i = 0;
            for (const auto& obj : m.value.GetArray()) reader.BuildObject(obj, nullptr, {}, i++, doc.OffsetOf(m.name));
        }
    });
}

SceneObject* ReadObject(ObjectHost& engine, Scene& scene, SceneObject* parent, std::string_view text,
                        const std::string& sourceName, std::string& error) {
    SceneObject* built = nullptr;
    bool ok = ReadWith(engine, scene, text, sourceName, "template", error, [&](Reader& reader, const json::Text& doc) {
        built = &reader.BuildObject(doc.Root(), parent, {}, -1, 0);
    });
    return ok ? built : nullptr;
}

}  // namespace platform::scenefile
