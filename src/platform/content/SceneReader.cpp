// Scene-file reader, pass 1 (objects and components) and pass 2 (field values). Two passes
// over the parsed text: first every object and component is created (so a reference may
// point anywhere in the file), then field values and bindings are set and checked.
//
// [SECTION] Errors and places
// [SECTION] Pass 1: objects and components
// [SECTION] Pass 2: field values
#include "platform/content/SceneReader.h"

#include <algorithm>
#include <cstring>
#include <numbers>
#include <utility>

#include "platform/core/DebugLog.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"

namespace platform::scenefile::detail {

// [SECTION] Errors and places -----------------------------------------------------------------

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Index(size_t i) { return "[" + std::to_string(i) + "]"; }

// Names an object by its position, for errors raised before its own name is known. Index 2 gives
// "objects[2]" at the top and "A/B/children[2]" below A/B; ReadObject passes -1 for a template's
// single object, which has no position.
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

// Sorting puts equal names next to each other, which unique needs to drop a method that several
// components share. The list stops at 12 names: with 13, twelve are shown and ", ..." follows.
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

// The wording has to fit after "expected " and also after "expected an array of ", which SetField
// writes for array fields.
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

Reader::Reader(ObjectHost& engine, Scene& scene, json::Text& text, const char* scope)
    : _engine(engine),
      _resources(engine.GetResources()),
      _scene(scene),
      _text{&text, &text},
      _scope(scope),
      _created(TextAllocator<SceneObject*>(text)),
      _objects(TextAllocator<PathEntry>(text)),
      _byPath(TextAllocator<PathEntry>(text)),
      _classes(TextAllocator<KnownClass>(text)),
      _pending(TextAllocator<PendingComponent>(text)),
      _templates(TextAllocator<KnownTemplate>(text)) {}

// Writes "parent/name" into a block taken from the text's allocator and returns a view of it: "A"
// and "Bc" take 1 + 1 + 2 = 4 bytes. The bytes handed out are not written again, which matters
// because _objects and _pending keep these views until the read ends.
std::string_view Reader::StorePath(std::string_view parentPath, std::string_view name) {
    size_t size = parentPath.empty() ? name.size() : parentPath.size() + 1 + name.size();
    if (size > _pathRoom) {
        constexpr size_t kChunk = 16384;
        // A path longer than a chunk gets a block of exactly its own size. What was left of the
        // old block is given up, not joined to the new one, as a path must be contiguous.
        _pathRoom = std::max(size, kChunk);
        _pathFree = _text.Allocate(_pathRoom);
    }
    char* start = _pathFree;
    if (!parentPath.empty()) {
        std::memcpy(_pathFree, parentPath.data(), parentPath.size());
        _pathFree[parentPath.size()] = '/';
        _pathFree += parentPath.size() + 1;
    }
    std::memcpy(_pathFree, name.data(), name.size());
    _pathFree += name.size();
    _pathRoom -= size;
    return {start, size};
}

// Builds one object and, through BuildChildren, everything below it, parents before children. The
// path is stored ahead of CheckKeys because its errors quote it, and the object is created only
// after the keys have passed. Values that refer to other objects wait in _pending for SetFields.
SceneObject& Reader::BuildObject(const JValue& v, SceneObject* parent, std::string_view parentPath, int index,
                                 size_t fallback) {
    if (!v.IsObject())
        throw ReadError{PlaceOf(v, fallback),
                        SlotLabel(parentPath, index) + ": expected an object, got " + json::Describe(v)};
    ObjectKeys keys = ReadKeys(v, parentPath, index, fallback);
    // Must come before the name is used: ReadKeys lets an instance through without one, and
    // keys.name is null then.
    if (keys.instanceOf != nullptr) return BuildInstance(keys, parent, parentPath, index);
    // A waiting _rename replaces the name in the text and is emptied in the same step, so the
    // children built below keep their own names.
    std::string_view name = _rename.empty() ? Str(*keys.name) : std::exchange(_rename, {});
    std::string_view path = StorePath(parentPath, name);
    CheckKeys(keys, path);
    SceneObject& obj = _scene.CreateObject(std::string(name), parent);
    // Only a size hint: a value that is not an array counts as 0 here and is refused by
    // BuildComponents or BuildChildren below.
    obj.Reserve(keys.components != nullptr && keys.components->IsArray() ? keys.components->Size() : 0,
                keys.children != nullptr && keys.children->IsArray() ? keys.children->Size() : 0);
    // Only objects at the top of this read are listed, including a template object that hangs
    // under an existing parent, since its parentPath is empty too. It is listed before its
    // components and children are built, so that a failure further down still finds it in
    // Created().
    if (parentPath.empty()) _created.push_back(&obj);
    _objects.push_back(PathEntry{path, &obj});
    SetTagAndActive(obj, keys, path);
    SetTransform(obj, keys, path);
    if (keys.components != nullptr) BuildComponents(obj, *keys.components, path, keys.at);
    if (keys.children != nullptr) BuildChildren(obj, *keys.children, path, keys.at);
    return obj;
}

// Sorts the members into slots but throws only for the name. Unknown and repeated keys are just
// noted, because CheckKeys reports them with the object's path, and the path needs the name first.
Reader::ObjectKeys Reader::ReadKeys(const JValue& v, std::string_view parentPath, int index, size_t fallback) const {
    ObjectKeys keys;
    // The object's place is that of its first key (PlaceOf), taken on the way.
    keys.at = v.MemberCount() > 0 ? _text.OffsetOf(v.MemberBegin()->name) : fallback;
    size_t at = keys.at;
    for (const auto& m : v.GetObject()) {
        std::string_view key = Str(m.name);
        const JValue** slot = keys.Slot(key);
        if (slot == nullptr) {
            // Only the first unknown key is kept, and likewise the first repeated one, as a read
            // stops at one error.
            if (keys.unknown == nullptr) keys.unknown = &m.name;
            continue;
        }
        if (*slot != nullptr && keys.twice == nullptr) keys.twice = &m.name;
        *slot = &m.value;
    }
    if (keys.name == nullptr && keys.instanceOf != nullptr) return keys;  // an instance keeps its template's name
    if (keys.name == nullptr) throw ReadError{at, SlotLabel(parentPath, index) + ": object has no \"name\""};
    if (!keys.name->IsString())
        throw ReadError{
            at, SlotLabel(parentPath, index) + ": \"name\" must be a string, not " + json::Describe(*keys.name)};
    return keys;
}

// The order of the tests decides what is reported, not the order of the file: an object with a
// repeated "tag" followed by an unknown key gets the error for the unknown key.
void Reader::CheckKeys(const ObjectKeys& keys, std::string_view path) const {
    if (keys.set != nullptr && keys.instanceOf == nullptr)
        throw ReadError{PlaceOf(*keys.set, keys.at),
                        std::string(path) + ": \"set\" belongs to an instance of a template (\"template\": path)"};
    if (keys.unknown != nullptr)
        throw ReadError{_text.OffsetOf(*keys.unknown),
                        std::string(path) + ": unknown key " + Quoted(Str(*keys.unknown)) +
                            " (an object has name, tag, active, position, rotation, scale, components, children)"};
    if (keys.twice != nullptr)
        throw ReadError{_text.OffsetOf(*keys.twice),
                        std::string(path) + ": key " + Quoted(Str(*keys.twice)) + " appears twice"};
}

// A key that is absent leaves the object as CreateObject made it; the same holds in SetTransform.
void Reader::SetTagAndActive(SceneObject& obj, const ObjectKeys& keys, std::string_view path) const {
    if (const JValue* tag = keys.tag) {
        if (!tag->IsString())
            throw ReadError{PlaceOf(*tag, keys.at),
                            std::string(path) + ": \"tag\" must be a string, not " + json::Describe(*tag)};
        obj.SetTag(std::string(Str(*tag)));
    }
    if (const JValue* active = keys.active) {
        if (!active->IsBool())
            throw ReadError{PlaceOf(*active, keys.at),
                            std::string(path) + ": \"active\" must be true or false, not " + json::Describe(*active)};
        obj.SetActive(active->GetBool());
    }
}

void Reader::SetTransform(SceneObject& obj, const ObjectKeys& keys, std::string_view path) const {
    Vec3 vec;
    if (const JValue* position = keys.position) {
        if (!json::ReadVec3(*position, vec))
            throw ReadError{PlaceOf(*position, keys.at),
                            std::string(path) + ": \"position\" must be [x, y, z], not " + json::Describe(*position)};
        obj.SetLocalPosition(vec);
    }
    if (const JValue* rotation = keys.rotation) {
        if (!json::ReadVec3(*rotation, vec))
            throw ReadError{
                PlaceOf(*rotation, keys.at),
                std::string(path) + ": \"rotation\" must be [x, y, z] in degrees, not " + json::Describe(*rotation)};
        constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
        // The file has degrees and FromEuler is given radians: 90 becomes about 1.5708. A rotation
        // of [0, 0, 0] skips the conversion and leaves the object's rotation untouched.
        if (vec.x != 0 || vec.y != 0 || vec.z != 0)
            obj.SetLocalRotation(Quat::FromEuler(vec.x * kRad, vec.y * kRad, vec.z * kRad));
    }
    if (const JValue* scale = keys.scale) {
        if (!json::ReadVec3(*scale, vec))
            throw ReadError{PlaceOf(*scale, keys.at),
                            std::string(path) + ": \"scale\" must be [x, y, z], not " + json::Describe(*scale)};
        obj.SetLocalScale(vec);
    }
}

void Reader::BuildChildren(SceneObject& obj, const JValue& children, std::string_view path, size_t at) {
    if (!children.IsArray())
        throw ReadError{PlaceOf(children, at),
                        std::string(path) + ": \"children\" must be an array, not " + json::Describe(children)};
    int i = 0;
    // The index serves the error labels only, and `at` is the fallback place for a child that has
    // none of its own.
    for (const auto& child : children.GetArray()) BuildObject(child, &obj, path, i++, at);
}

// Each entry goes through the same steps: find the class, get the shape of its keys, add the
// component, set "enabled" and the early fields. Whatever needs the whole file, or failed to fit,
// is queued in _pending.
void Reader::BuildComponents(SceneObject& obj, const JValue& list, std::string_view path, size_t fallback) {
    if (!list.IsArray())
        throw ReadError{PlaceOf(list, fallback),
                        std::string(path) + ": \"components\" must be an array, not " + json::Describe(list)};
    size_t i = 0;
    int previous = -1;  // the class of the component before
    for (const auto& cv : list.GetArray()) {
        // The index is captured when the lambda is made, so `i` advances once per entry even
        // though the label text is built only for an error.
        auto label = [&, index = i++] { return std::string(path) + " components" + Index(index); };
        // The place is worked out only for an error: this runs for every component.
        auto at = [&] { return PlaceOf(cv, fallback); };
        if (!cv.IsObject()) throw ReadError{at(), label() + ": expected a component object, got " + json::Describe(cv)};
        // "class" comes first, mostly.
        auto cm = cv.MemberBegin();
        while (cm != cv.MemberEnd() && Str(cm->name) != "class") ++cm;
        if (cm == cv.MemberEnd()) throw ReadError{at(), label() + ": component has no \"class\""};
        if (!cm->value.IsString())
            throw ReadError{at(), label() + ": \"class\" must be a string, not " + json::Describe(cm->value)};
        // Where the class of this place was noted last time; asked again after FindClass,
        // which may move _classes.
        auto noted = [&]() -> int& { return previous >= 0 ? _classes[previous].next : _firstClass; };
        // The guess is the class that followed the previous one last time. After one object with
        // components A, B, the note in _firstClass gives A and A's `next` gives B, so a second
        // object with the same order finds both at the first comparison.
        int found = FindClass(Str(cm->value), noted());
        if (found < 0)
            throw ReadError{_text.OffsetOf(cm->value), label() + ": unknown class " + Quoted(Str(cm->value))};
        noted() = found;  // before `previous` moves on
        previous = found;
        // Taken after FindClass, which may grow _classes and move its entries; nothing below adds
        // to it while the pointer is in use.
        KnownClass* known = &_classes[found];
        const ClassInfo* cls = known->cls;
        const Shape& shape = ShapeOf(*known, cv, path);
        Component* c = nullptr;
        try {
            c = obj.AddComponent(*cls);
        } catch (const std::exception& e) {
            throw ReadError{_text.OffsetOf(cm->value), label() + ": " + e.what()};
        }
        if (shape.enabled >= 0) {
            // The shape has the same keys in the same order as this component, so the position
            // noted in it is valid as an index into these members.
            const auto& en = cv.MemberBegin()[shape.enabled];
            if (!en.value.IsBool())
                throw ReadError{PlaceOf(en.value, _text.OffsetOf(en.name)),
                                std::string(path) + " " + cls->name + ".enabled: expected true or false, got " +
                                    json::Describe(en.value)};
            c->SetEnabled(en.value.GetBool());
        }
        bool complete = SetEarlyFields(*c, cv, shape);
        // The entry keeps pointers to the JSON value and the shape, so both must stay in place
        // until SetFields is done. For a component with a float and an object reference, the float
        // is set by now and only the reference is left for pass 2.
        if (shape.late || !complete) _pending.push_back(PendingComponent{c, &cv, path, &shape, !complete, _origin});
    }
}

// Values that need nothing else of the file are set at once, while the component is fresh in
// the cache. False when one does not fit: pass 2 then goes over all the component's keys, so
// the error reported is the one the order of the file gives.
bool Reader::SetEarlyFields(Component& c, const JValue& component, const Shape& shape) {
    // The shape's keys and the members run in step, which ShapeOf guarantees, so the iterator must
    // advance for skipped keys too.
    auto m = component.MemberBegin();
    for (const ShapeKey& k : shape.keys) {
        const auto& member = *m++;
        if (!k.early) continue;
        try {
            SetField(*k.field, k.SlotIn(c), member.value, _text.OffsetOf(member.name));
        } catch (const ValueError&) {
            // The error is dropped on purpose: the entry is queued with `redo` set, and SetFields
            // meets the same value again and reports it with its full place.
            return false;
        }
    }
    return true;
}

// Tries the guess, then the classes this read has already met, then the engine's registry. It
// returns an index and not a pointer because the push_back may move _classes; -1 means the class
// is not registered.
int Reader::FindClass(std::string_view name, int guess) {
    if (guess >= 0 && json::SameText(_classes[guess].name, name)) return guess;
    for (size_t i = 0; i < _classes.size(); ++i)
        if (json::SameText(_classes[i].name, name)) return static_cast<int>(i);
    const ClassInfo* cls = _engine.Classes().Find(name);
    if (cls == nullptr) return -1;
    _classes.push_back(KnownClass{name, cls, nullptr});
    return static_cast<int>(_classes.size() - 1);
}

// Returns the checked key list for this component, reusing the class's latest one when the keys
// are the same in the same order. {class, speed, mass} and {class, mass, speed} are two shapes,
// since values are matched to keys by position.
const Reader::Shape& Reader::ShapeOf(KnownClass& known, const JValue& component, std::string_view path) {
    auto same = [&](const Shape& shape) {
        // Equal counts come first, or the iterator could run past the last member in the loop
        // below.
        if (shape.keys.size() != component.MemberCount()) return false;
        auto m = component.MemberBegin();
        for (const ShapeKey& k : shape.keys)
            if (!json::SameText(k.key, Str((m++)->name))) return false;
        return true;
    };
    if (known.shape != nullptr && same(*known.shape)) return *known.shape;
    // A new shape: its keys are checked and looked up once, here.
    if (const JValue* twice = json::DuplicateKey(component))
        throw ReadError{_text.OffsetOf(*twice),
                        std::string(path) + " " + known.cls->name + "." + std::string(Str(*twice)) + ": appears twice"};
    // The class and the _pending entries hold pointers to shapes, so _shapes must not move its
    // elements as it grows, and an older shape stays in it after the class has moved on to a new
    // one.
    Shape& shape = _shapes.emplace_back();
    shape.keys.reserve(component.MemberCount());
    for (const auto& m : component.GetObject()) {
        std::string_view key = Str(m.name);
        // The count before the push is this key's own position: for "class", "enabled" it is 1.
        if (key == "enabled") shape.enabled = static_cast<int>(shape.keys.size());
        bool skip = key == "class" || key == "enabled";
        const FieldInfo* field = skip ? nullptr : known.cls->FindField(key);
        bool late = field != nullptr && (field->kind == FieldKind::Object || field->kind == FieldKind::Component ||
                                         field->kind == FieldKind::Event);
        // An unknown field also marks the shape late. Nothing is thrown here; the component is
        // queued, and SetFields reports the field in its turn among the other errors of pass 2.
        if (!skip && (field == nullptr || late)) shape.late = true;
        shape.keys.push_back(ShapeKey{key, field, skip, field != nullptr && !late});
    }
    known.shape = &shape;
    return shape;
}

// [SECTION] Pass 2: field values --------------------------------------------------------------

void Reader::IndexPaths() {
    // The size starts at 16 and doubles until it is at least twice the object count, so 20 objects
    // get 64 slots. A power of two lets a mask stand in for the modulo, and the empty half is what
    // ends the probes here and in Resolve.
    size_t size = 16;
    while (size < 2 * _objects.size()) size *= 2;
    _byPath.assign(size, PathEntry{});
    for (const PathEntry& e : _objects) {
        size_t i = std::hash<std::string_view>{}(e.path) & (size - 1);
        while (_byPath[i].object != nullptr && _byPath[i].path != e.path) i = (i + 1) & (size - 1);
        // The first of equally named siblings wins, as in Scene::FindPath.
        if (_byPath[i].object == nullptr) _byPath[i] = e;
    }
}

// Runs once pass 1 has created all objects, as Resolve needs the complete path table. Entries are
// handled in the order they were queued, and the first value that fails ends the read.
void Reader::SetFields() {
    IndexPaths();
    for (size_t i = 0; i < _pending.size(); ++i) {
        const PendingComponent& p = _pending[i];
        // Set anew for each entry: Resolve uses _origin to decide whether a path must go through
        // ScenePath, and `place` selects the text the entry came from.
        _origin = p.origin;
        _text.place = p.origin != nullptr ? p.origin->text : _text.memory;
        const ClassInfo& cls = p.component->Class();
        auto m = p.json->MemberBegin();
        for (const ShapeKey& k : p.shape->keys) {
            const auto& member = *m++;
            // Early fields already have their values from pass 1, except in an entry marked
            // `redo`, where all of them are set again to raise the error in key order.
            if (k.skip || (k.early && !p.redo)) continue;
            size_t keyAt = _text.OffsetOf(member.name);
            const FieldInfo* f = k.field;
            if (!_lastSet.empty() && f != nullptr) {
                // _lastSet gives the entry that has the final say on a field of a component. If
                // entries 3 and 9 both set one field and 9 is noted, entry 3 leaves it alone, so
                // the overridden value is not even checked.
                auto last = _lastSet.find({p.component, f});
                if (last != _lastSet.end() && last->second != i) continue;  // overridden later
            }
            if (f == nullptr)
                throw ReadError{keyAt, std::string(p.path) + " " + cls.name + "." + std::string(k.key) +
                                           ": unknown field (" + FieldList(cls) + ")"};
            try {
                SetField(*f, k.SlotIn(*p.component), member.value, keyAt);
            } catch (ValueError& e) {
                // Puts the whole place together, as in "A/B Mover.targets[2]: expected ...", where
                // the suffix "[2]" was gathered on the way up through SetField or SetEvent.
                throw ReadError{e.offset,
                                std::string(p.path) + " " + cls.name + "." + f->name + e.suffix + ": " + e.what};
            }
        }
    }
    _origin = nullptr;
    _text.place = _text.memory;
}

// Used by both passes: SetEarlyFields for values that stand alone, SetFields for the rest. `slot`
// is the address of the field inside the component, and `keyAt` is the fallback place for errors.
void Reader::SetField(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt) {
    if (!f.isArray) {
        SetOne(f, slot, v, keyAt);
        return;
    }
    if (!v.IsArray())
        throw ValueError{PlaceOf(v, keyAt), "expected an array of " + ExpectedOf(f) + ", got " + json::Describe(v)};
    // The array takes the size of the JSON list before any element is set, so the element
    // addresses asked for below are not moved by growth; an empty list leaves an empty array.
    f.arrayResize(slot, v.Size());
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        try {
            SetOne(f, f.arrayElement(slot, i), v[i], keyAt);
        } catch (ValueError& e) {
            // The index goes in front of what an inner level has added, so an error inside an
            // event in an array reads "[1][2].arg".
            e.suffix = Index(i) + e.suffix;
            throw;
        }
    }
}

// Writes one value, converted by the field's kind. The casts rely on `slot` pointing at the type
// that goes with f.kind; for an array field it is the address of one element.
void Reader::SetOne(const FieldInfo& f, void* slot, const JValue& v, size_t keyAt) {
    // Places are worked out only for an error: this runs for every value of the file.
    auto wrong = [&]() {
        return ValueError{PlaceOf(v, keyAt), "expected " + ExpectedOf(f) + ", got " + json::Describe(v)};
    };
    auto named = [&](const char* what, auto find) {
        // Null is allowed and clears the field, while a name that is not found is an error. The
        // cast gives the null the pointer type `find` returns, as both returns of the lambda must
        // have the same type.
        if (v.IsNull()) return decltype(find(std::string_view{}))(nullptr);
        if (!v.IsString()) throw wrong();
        auto* found = find(Str(v));
        if (found == nullptr) throw ValueError{PlaceOf(v, keyAt), std::string("no ") + what + " " + Quoted(Str(v))};
        return found;
    };
    Resources& res = _resources;
    switch (f.kind) {
        case FieldKind::Int:
            // IsInt accepts only a number written as an integer that fits an int, so 3.0 is
            // refused; a Float field takes either form.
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
            // The length is passed along, so a string with an escaped zero character in it is kept
            // whole.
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
            // ReadColor gives its own reason, so the general "expected ..." text is not used for
            // colours.
            if (!json::ReadColor(v, *static_cast<Color*>(slot), why)) throw ValueError{PlaceOf(v, keyAt), why};
            return;
        }
        case FieldKind::Object:
            if (v.IsNull()) {
                static_cast<Ref<SceneObject>*>(slot)->Reset();
                return;
            }
            if (!v.IsString()) throw wrong();
            // Needs the path table, which is why ShapeOf marks this kind late, along with
            // Component and Event.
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

}  // namespace platform::scenefile::detail
