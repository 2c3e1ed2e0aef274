// Scene-file reader: object entries that instance a template. The template's objects are
// built as if written in place (its text parsed once and kept), then the entry's overrides
// are set and its added children built. A template names its own objects by paths that
// start at its top objects; any other path it holds is a path of the text that instances it.
#include <algorithm>
#include <tuple>

#include "platform/content/SceneReader.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace platform::scenefile::detail {
namespace {

// The first name of a path and the rest after it ("" or "/...").
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    // The slash stays with the rest, so the two parts joined give the path again:
    // "Door/Knob/Light" splits into "Door" and "/Knob/Light". Both are views into `path` and last
    // only as long as its characters do.
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash)};
}

// `object` must already be known to be a JSON object. The first member with the key is returned,
// pointing into the parsed text; null means the key is absent, which differs from a member whose
// value is JSON null.
const JValue* MemberOf(const JValue& object, std::string_view key) {
    for (const auto& m : object.GetObject())
        if (Str(m.name) == key) return &m.value;
    return nullptr;
}

std::string ClassList(const SceneObject& obj) {
    if (obj.Components().empty()) return "it has no components";
    std::string list = "it has ";
    for (size_t i = 0; i < obj.Components().size(); ++i) list += (i ? ", " : "") + obj.Components()[i]->Class().name;
    return list;
}

}  // namespace

// Relies on BuildInstance leaving `_origin` and `_text.place` as they are when an error is thrown:
// they still name the template whose text the offset belongs to. Restoring them during unwinding
// would pair the offset with the wrong text.
std::string Reader::Where(size_t offset, const std::string& sourceName) const {
    if (_origin == nullptr || _text.place == _text.memory) return sourceName + ":" + _text.memory->LineColumn(offset);
    return std::string(_origin->file) + ":" + _text.place->LineColumn(offset);
}

// Searches from the innermost template outwards, so a template's own top object hides one of the
// same name further out. With base "Canvas" and a top "Button" built as "Play", "Button/Label"
// becomes "Canvas/Play/Label". That result views `scratch` and is good only until `scratch`
// changes.
std::string_view Reader::ScenePath(std::string_view wanted, std::string& scratch) const {
    auto [first, rest] = SplitFirst(wanted);
    for (const Origin* o = _origin; o != nullptr; o = o->parent)
        for (const Origin::Top& top : o->tops) {
            // The whole first name is compared, so a top "Button" does not catch a path starting
            // with "Button2".
            if (top.local != first) continue;
            scratch.assign(o->base);
            if (!scratch.empty()) scratch += '/';
            scratch.append(top.built).append(rest);
            return scratch;
        }
    return wanted;
}

// `label` is a callable, run only when an error is thrown, so the normal path builds no message
// strings. Checks go from cheap to costly: the cycle test, this reader's list, the registry, then
// parsing.
template <class Label>
const Reader::KnownTemplate& Reader::FindTemplate(const JValue& name, const Label& label, size_t fallback) {
    if (!name.IsString())
        throw ReadError{PlaceOf(name, fallback),
                        label() + ": \"template\" must be a template path, not " + json::Describe(name)};
    size_t at = _text.OffsetOf(name);
    std::string_view path = Str(name);
    // This must come before the lookup in `_templates`: a template being read is already listed
    // there, so a cycle would be answered from the list and instanced without end. If A instances
    // B and B names A, `chain` grows from "A" to "B -> A" to "A -> B -> A".
    for (const Origin* o = _origin; o != nullptr; o = o->parent) {
        if (o->templatePath != path) continue;
        std::string chain(path);
        for (const Origin* c = _origin; c != o->parent; c = c->parent)
            chain = std::string(c->templatePath) + " -> " + chain;
        throw ReadError{at, label() + ": template cycle: " + chain};
    }
    for (const KnownTemplate& known : _templates)
        if (json::SameText(known.path, path)) return known;
    const Resources::Template* t = _resources.FindTemplate(path);
    if (t == nullptr) throw ReadError{at, label() + ": unknown template " + Quoted(path)};
    if (t->build)
        throw ReadError{at, label() + ": the template " + Quoted(path) +
                                " is built by code; a scene file instances templates written as files"};
    // The parsed text is kept on the template itself, so later instances reuse it. It is stored
    // only after parsing succeeds, so a damaged template leaves `parsed` null.
    if (t->parsed == nullptr) {
        auto text = std::make_shared<json::Text>();
        std::string syntax;
        if (!text->Parse(t->json, syntax))
            throw ReadError{at, label() + ": the template " + Quoted(path) + " is damaged: " +
                                    (t->sourceFile.empty() ? std::string(path) : t->sourceFile) + ":" + syntax};
        t->parsed = std::move(text);
    }
    // A template of several objects is {"objects": [...]}, placed side by side.
    const JValue& root = t->parsed->Root();
    // A "name" at the root marks a single object even if it also has "objects". A root that is not
    // a JSON object gives a null group too, and goes to BuildObject as a single entry.
    const JValue* group = root.IsObject() && MemberOf(root, "name") == nullptr ? MemberOf(root, "objects") : nullptr;
    if (group != nullptr && !group->IsArray())
        throw ReadError{at, label() + ": the template " + Quoted(path) + "'s \"objects\" must be an array"};
    // `path` is kept as a view, not copied, so the text that first named the template must outlive
    // this list.
    return _templates.emplace_back(KnownTemplate{path, t, group});
}

// The entry's keys are checked first, then the template's objects are built with the template as
// the current origin, then the entry's own overrides, "set" and added children follow in that
// order. Later steps win over earlier ones, and "set" cannot reach the children added last.
SceneObject& Reader::BuildInstance(const ObjectKeys& keys, SceneObject* parent, std::string_view parentPath,
                                   int index) {
    // The pending name is taken and cleared at once so that no later object picks it up. It wins
    // over the entry's own "name": when a renamed template's root is itself an instance, the
    // outermost name goes through to the object built.
    std::string_view rename = std::exchange(_rename, {});
    if (keys.name != nullptr && keys.name->IsString() && rename.empty()) rename = Str(*keys.name);
    // The instance's place in messages, made only for one.
    auto label = [&] {
        if (rename.empty()) return SlotLabel(parentPath, index);
        return parentPath.empty() ? std::string(rename) : std::string(parentPath) + "/" + std::string(rename);
    };
    if (keys.name != nullptr && !keys.name->IsString())
        throw ReadError{PlaceOf(*keys.name, keys.at),
                        label() + ": \"name\" must be a string, not " + json::Describe(*keys.name)};
    if (keys.unknown != nullptr)
        throw ReadError{_text.OffsetOf(*keys.unknown),
                        label() + ": unknown key " + Quoted(Str(*keys.unknown)) +
                            " (an instance has template, name, tag, active, position, rotation, scale, components, "
                            "children, set)"};
    if (keys.twice != nullptr)
        throw ReadError{_text.OffsetOf(*keys.twice), label() + ": key " + Quoted(Str(*keys.twice)) + " appears twice"};

    const KnownTemplate known = FindTemplate(*keys.instanceOf, label, keys.at);  // a copy: building may add more
    const Resources::Template& tmpl = *known.tmpl;
    const JValue* group = known.group;
    // These keys describe one object and a group has no single one to receive them, while "set"
    // still reaches each by path. A name handed down from an enclosing instance is refused here as
    // well.
    if (group != nullptr) {
        const JValue* own[] = {keys.tag,   keys.active,     keys.position, keys.rotation,
                               keys.scale, keys.components, keys.children};
        for (const JValue* v : own)
            if (v != nullptr || !rename.empty())
                throw ReadError{keys.at, label() + ": the template " + Quoted(Str(*keys.instanceOf)) +
                                             " has several objects: its instance takes only template and set"};
    }

    std::string_view file = tmpl.sourceFile.empty() ? known.path : std::string_view(tmpl.sourceFile);
    // Pending components and nested origins keep pointers to this entry, so `_origins` is a deque:
    // adding to its end moves nothing. `tops` starts empty and is filled as each top object is
    // finished.
    Origin& origin = _origins.emplace_back(Origin{tmpl.parsed.get(), file, known.path, _origin, parentPath,
                                                  TextVector<Origin::Top>(TextAllocator<Origin::Top>(*_text.memory))});
    const Origin* outer = _origin;
    // `_origin` and `_text.place` change together, since offsets and paths read from now on belong
    // to the template's text.
    _origin = &origin;
    _text.place = tmpl.parsed.get();
    size_t first = _objects.size();
    auto buildTop = [&](const JValue& entry, int slot) {
        // If the entry is itself an instance, its origin lands at this index, with deeper ones
        // after it. Without a name of its own, that instance's tops are copied below, so this
        // template can use those names in its paths.
        size_t inner = _origins.size();
        SceneObject& obj = BuildObject(entry, parent, parentPath, slot, 0);
        const JValue* name = entry.IsObject() ? MemberOf(entry, "name") : nullptr;
        if (name != nullptr || inner == _origins.size())
            origin.tops.push_back(Origin::Top{Str(*name), obj.Name()});
        else  // an instance keeping its template's names
            for (const Origin::Top& top : _origins[inner].tops) origin.tops.push_back(top);
    };
    // Each object of a group takes the next slot: with `index` 3, two objects get 3 and 4.
    if (group != nullptr) {
        int i = index;
        for (const auto& entry : group->GetArray()) buildTop(entry, i++);
    } else {
        _rename = rename;
        buildTop(tmpl.parsed->Root(), index);
        _rename = {};
    }
    // Overrides and added children are written in the enclosing text, so that text must be current
    // again before they are read; otherwise their offsets and paths would be taken as the
    // template's.
    _origin = outer;
    _text.place = outer != nullptr ? outer->text : _text.memory;
    // An empty "objects" array ends here; `_objects[first]` below would be out of range.
    if (_objects.size() == first) throw ReadError{keys.at, label() + ": the template has no objects"};

    // `path` is copied out as a view because `_objects` may move when children are added. The
    // characters it points to lie in the path chunks, which stay put.
    SceneObject& built = *_objects[first].object;
    std::string_view path = _objects[first].path;
    if (group == nullptr) OverrideOwnKeys(built, keys, path);
    if (keys.set != nullptr) {
        if (!keys.set->IsObject())
            throw ReadError{PlaceOf(*keys.set, keys.at),
                            label() + ": \"set\" must be an object {\"path\": {overrides}}"};
        for (const auto& m : keys.set->GetObject()) {
            // `target` refers into `_objects`, which can grow inside SetOverrides, so it must not
            // be used after that call. An object added by one "set" entry can be the target of a
            // later one.
            const PathEntry& target = _objects[InstanceObject(origin, first, m.name)];
            SetOverrides(*target.object, m.value, target.path);
        }
    }
    if (keys.children != nullptr) BuildChildren(built, *keys.children, path, keys.at);
    return built;
}

// Only objects from `firstObject` on are searched, so an earlier sibling instance with the same
// path is not matched. If several objects share a path, the first one built is taken.
size_t Reader::InstanceObject(const Origin& origin, size_t firstObject, const JValue& path) const {
    std::string_view wanted = Str(path);
    std::string_view first, rest;  // not a structured binding: the lambda below uses them
    std::tie(first, rest) = SplitFirst(wanted);
    // "<base>/<built><rest>", compared in its parts.
    auto is = [&](std::string_view p, std::string_view built) {
        // `b` is where the built name starts, after the base and its slash. For base "Canvas",
        // built "Play" and rest "/Label", `b` is 7 and the length must be 7 + 4 + 6 = 17. The
        // length is compared first, which keeps the `substr` calls in range.
        size_t b = origin.base.size() + (origin.base.empty() ? 0 : 1);
        return p.size() == b + built.size() + rest.size() && p.starts_with(origin.base) &&
               p.substr(b, built.size()) == built && p.substr(b + built.size()) == rest;
    };
    for (const Origin::Top& top : origin.tops) {
        if (top.local != first) continue;
        for (size_t i = firstObject; i < _objects.size(); ++i)
            if (is(_objects[i].path, top.built)) return i;
    }
    throw ReadError{_text.OffsetOf(path),
                    "set: no object " + Quoted(wanted) + " in the template " + Quoted(origin.templatePath)};
}

// Applies one "set" entry. The keys are gathered and checked in full before the object is touched,
// so an unknown or repeated key changes nothing on it.
void Reader::SetOverrides(SceneObject& obj, const JValue& patch, std::string_view path) {
    if (!patch.IsObject())
        throw ReadError{PlaceOf(patch, 0),
                        std::string(path) + ": an override is an object, not " + json::Describe(patch)};
    ObjectKeys keys;
    // Errors about the override as a whole point at its first key; an empty one has none and uses
    // its own place.
    keys.at = patch.MemberCount() > 0 ? _text.OffsetOf(patch.MemberBegin()->name) : PlaceOf(patch, 0);
    for (const auto& m : patch.GetObject()) {
        std::string_view key = Str(m.name);
        // These three are valid keys of an object entry, so Slot would accept them; turning them
        // into null sends them to the unknown-key error.
        const JValue** slot = key == "name" || key == "template" || key == "set" ? nullptr : keys.Slot(key);
        if (slot == nullptr)
            throw ReadError{_text.OffsetOf(m.name),
                            std::string(path) + ": unknown key " + Quoted(key) +
                                " (an override has tag, active, position, rotation, scale, components, children)"};
        if (*slot != nullptr)
            throw ReadError{_text.OffsetOf(m.name), std::string(path) + ": key " + Quoted(key) + " appears twice"};
        *slot = &m.value;
    }
    OverrideOwnKeys(obj, keys, path);
    if (keys.children != nullptr) BuildChildren(obj, *keys.children, path, keys.at);
}

void Reader::OverrideOwnKeys(SceneObject& obj, const ObjectKeys& keys, std::string_view path) {
    SetTagAndActive(obj, keys, path);
    SetTransform(obj, keys, path);
    // SetTransform leaves a zero rotation alone; over a template's it must reset it.
    Vec3 r;
    // Only a rotation with all three parts zero is handled here; 0, 90, 0 is left to SetTransform.
    if (keys.rotation != nullptr && json::ReadVec3(*keys.rotation, r) && r.x == 0 && r.y == 0 && r.z == 0)
        obj.SetLocalRotation(Quat{});
    if (keys.components != nullptr) OverrideFields(obj, *keys.components, path, keys.at);
}

// Values that need nothing else of the file are set on the component at once; references and
// events are queued for pass 2, when the objects they name have been built.
void Reader::OverrideFields(SceneObject& obj, const JValue& byClass, std::string_view path, size_t fallback) {
    if (!byClass.IsObject())
        throw ReadError{PlaceOf(byClass, fallback), std::string(path) +
                                                        ": \"components\" of an override is an object {\"Class\": "
                                                        "{\"field\": value}}, not " +
                                                        json::Describe(byClass)};
    for (const auto& m : byClass.GetObject()) {
        size_t at = _text.OffsetOf(m.name);
        int found = FindClass(Str(m.name), -1);
        if (found < 0) throw ReadError{at, std::string(path) + ": unknown class " + Quoted(Str(m.name))};
        const ClassInfo* info = _classes[found].cls;
        Component* c = nullptr;
        // The class must be the very same one, so a component of a derived class does not match.
        // With two components of the class, the first gets the overrides.
        for (const auto& comp : obj.Components())
            if (&comp->Class() == info) {
                c = comp.get();
                break;
            }
        if (c == nullptr)
            throw ReadError{
                at, std::string(path) + ": no " + info->name + " component to override (" + ClassList(obj) + ")"};
        if (!m.value.IsObject())
            throw ReadError{PlaceOf(m.value, at), std::string(path) + " " + info->name +
                                                      ": overrides are an object {\"field\": value}, not " +
                                                      json::Describe(m.value)};
        const Shape& shape = OverrideShape(_classes[found], m.value, path);
        // The shape has one key for each member, in the same order, so `f` advances in step with
        // the loop. That is why "enabled" stays in the shape although it names no field.
        auto f = m.value.MemberBegin();
        for (const ShapeKey& k : shape.keys) {
            const auto& member = *f++;
            size_t keyAt = _text.OffsetOf(member.name);
            if (k.skip) {  // "enabled"
                if (!member.value.IsBool())
                    throw ReadError{PlaceOf(member.value, keyAt), std::string(path) + " " + info->name +
                                                                      ".enabled: expected true or false, got " +
                                                                      json::Describe(member.value)};
                c->SetEnabled(member.value.GetBool());
            } else if (k.early) {
                // SetField knows only the value, so the object, class and field are added here,
                // giving a message like "Canvas/Play Image.items[2]: ...".
                try {
                    SetField(*k.field, k.SlotIn(*c), member.value, keyAt);
                } catch (ValueError& e) {
                    throw ReadError{e.offset, std::string(path) + " " + info->name + "." + k.field->name + e.suffix +
                                                  ": " + e.what};
                }
            } else {
                // This is the index the entry pushed after the loop will get, so nothing may be
                // added to `_pending` in between. An outer override runs later and replaces the
                // index: if the template's override is entry 9 and the file's is entry 12, 12
                // remains.
                _lastSet[{c, k.field}] = _pending.size();
            }
        }
        // `_origin` is the text the override is written in, not the template that made the
        // component, so its paths are resolved from there.
        if (shape.late) _pending.push_back(PendingComponent{c, &m.value, path, &shape, false, _origin});
    }
}

// The same keys in another order count as a new shape, because callers walk the shape and the
// members side by side.
const Reader::Shape& Reader::OverrideShape(KnownClass& known, const JValue& fields, std::string_view path) {
    auto same = [&](const Shape& shape) {
        // Equal counts are checked first so that `m` cannot run past the last member.
        if (shape.keys.size() != fields.MemberCount()) return false;
        auto m = fields.MemberBegin();
        for (const ShapeKey& k : shape.keys)
            if (!json::SameText(k.key, Str((m++)->name))) return false;
        return true;
    };
    if (known.overrideShape != nullptr && same(*known.overrideShape)) return *known.overrideShape;
    const ClassInfo& cls = *known.cls;
    // A reused shape has already passed this test with the same keys, so only new ones need it.
    if (const JValue* twice = json::DuplicateKey(fields))
        throw ReadError{_text.OffsetOf(*twice),
                        std::string(path) + " " + cls.name + "." + std::string(Str(*twice)) + ": appears twice"};
    // Pending components keep a pointer to their shape, which the deque leaves in place as more
    // are added.
    Shape& shape = _shapes.emplace_back();
    shape.keys.reserve(fields.MemberCount());
    for (const auto& f : fields.GetObject()) {
        std::string_view key = Str(f.name);
        if (key == "enabled") {
            shape.keys.push_back(ShapeKey{key, nullptr, true, false});
            continue;
        }
        const FieldInfo* field = cls.FindField(key);
        // An unknown field fails at once here, so an override shape's only key with a null field
        // is "enabled".
        if (field == nullptr)
            throw ReadError{_text.OffsetOf(f.name), std::string(path) + " " + cls.name + "." + std::string(key) +
                                                        ": unknown field (" + FieldList(cls) + ")"};
        bool late =
            field->kind == FieldKind::Object || field->kind == FieldKind::Component || field->kind == FieldKind::Event;
        if (late) shape.late = true;
        shape.keys.push_back(ShapeKey{key, field, false, !late});
    }
    // Set last, so a shape left half filled by an error above is never reused.
    known.overrideShape = &shape;
    return shape;
}

}  // namespace platform::scenefile::detail
