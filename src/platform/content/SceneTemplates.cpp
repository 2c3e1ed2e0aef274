// Scene-file reader: object entries that instance a template. The template's objects are
// built as if written in place (its text parsed once and kept), then the entry's overrides
// are set and its added children built. A template names its own objects by paths that
// start at its top objects; any other path it holds is a path of the text that instances it.
#include <algorithm>

#include "platform/content/SceneReader.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"

namespace platform::scenefile::detail {
namespace {

// The first name of a path and the rest after it ("" or "/...").
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view path) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash)};
}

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

std::string Reader::Where(size_t offset, const std::string& sourceName) const {
    if (_origin == nullptr || _text.place == _text.memory) return sourceName + ":" + _text.memory->LineColumn(offset);
    return _origin->file + ":" + _text.place->LineColumn(offset);
}

std::string_view Reader::ScenePath(std::string_view wanted, std::string& scratch) const {
    auto [first, rest] = SplitFirst(wanted);
    for (const Origin* o = _origin; o != nullptr; o = o->parent)
        for (const Origin::Top& top : o->tops) {
            if (top.local != first) continue;
            scratch.assign(o->base);
            if (!scratch.empty()) scratch += '/';
            scratch.append(top.built).append(rest);
            return scratch;
        }
    return wanted;
}

const json::Text& Reader::TemplateText(const JValue& name, std::string_view label) {
    if (!name.IsString())
        throw ReadError{PlaceOf(name, 0),
                        std::string(label) + ": \"template\" must be a template path, not " + json::Describe(name)};
    size_t at = _text.OffsetOf(name);
    std::string_view path = Str(name);
    const Resources::Template* t = _resources.FindTemplate(path);
    if (t == nullptr) throw ReadError{at, std::string(label) + ": unknown template " + Quoted(path)};
    if (t->build)
        throw ReadError{at, std::string(label) + ": the template " + Quoted(path) +
                                " is built by code; a scene file instances templates written as files"};
    for (const Origin* o = _origin; o != nullptr; o = o->parent) {
        if (o->templatePath != path) continue;
        std::string chain(path);
        for (const Origin* c = _origin; c != o->parent; c = c->parent)
            chain = std::string(c->templatePath) + " -> " + chain;
        throw ReadError{at, std::string(label) + ": template cycle: " + chain};
    }
    if (t->parsed == nullptr) {
        auto text = std::make_shared<json::Text>();
        std::string syntax;
        if (!text->Parse(t->json, syntax))
            throw ReadError{at, std::string(label) + ": the template " + Quoted(path) + " is damaged: " +
                                    (t->sourceFile.empty() ? std::string(path) : t->sourceFile) + ":" + syntax};
        t->parsed = std::move(text);
    }
    return *t->parsed;
}

SceneObject& Reader::BuildInstance(const ObjectKeys& keys, SceneObject* parent, std::string_view parentPath,
                                   int index) {
    std::string_view rename = std::exchange(_rename, {});
    std::string label = SlotLabel(parentPath, index);
    if (keys.name != nullptr) {
        if (!keys.name->IsString())
            throw ReadError{PlaceOf(*keys.name, keys.at),
                            label + ": \"name\" must be a string, not " + json::Describe(*keys.name)};
        if (rename.empty()) rename = Str(*keys.name);
    }
    if (!rename.empty())
        label = parentPath.empty() ? std::string(rename) : std::string(parentPath) + "/" + std::string(rename);
    if (keys.unknown != nullptr)
        throw ReadError{_text.OffsetOf(*keys.unknown),
                        label + ": unknown key " + Quoted(Str(*keys.unknown)) +
                            " (an instance has template, name, tag, active, position, rotation, scale, components, "
                            "children, set)"};
    if (keys.twice != nullptr)
        throw ReadError{_text.OffsetOf(*keys.twice), label + ": key " + Quoted(Str(*keys.twice)) + " appears twice"};

    const json::Text& text = TemplateText(*keys.instanceOf, label);
    const Resources::Template& tmpl = *_resources.FindTemplate(Str(*keys.instanceOf));
    const JValue& root = text.Root();
    // A template of several objects is {"objects": [...]}, placed side by side.
    const JValue* group = root.IsObject() && MemberOf(root, "name") == nullptr ? MemberOf(root, "objects") : nullptr;
    if (group != nullptr) {
        const JValue* own[] = {keys.tag,   keys.active,     keys.position, keys.rotation,
                               keys.scale, keys.components, keys.children};
        for (const JValue* v : own)
            if (v != nullptr || !rename.empty())
                throw ReadError{keys.at, label + ": the template " + Quoted(Str(*keys.instanceOf)) +
                                             " has several objects: its instance takes only template and set"};
        if (!group->IsArray()) throw ReadError{0, std::string(label) + ": the template's \"objects\" must be an array"};
    }

    Origin& origin =
        _origins.emplace_back(Origin{&text,
                                     tmpl.sourceFile.empty() ? std::string(Str(*keys.instanceOf)) : tmpl.sourceFile,
                                     Str(*keys.instanceOf),
                                     _origin,
                                     parentPath,
                                     {}});
    const Origin* outer = _origin;
    _origin = &origin;
    _text.place = &text;
    size_t first = _objects.size();
    auto buildTop = [&](const JValue& entry, int slot) {
        size_t inner = _origins.size();
        SceneObject& obj = BuildObject(entry, parent, parentPath, slot, 0);
        const JValue* name = entry.IsObject() ? MemberOf(entry, "name") : nullptr;
        if (name != nullptr || inner == _origins.size())
            origin.tops.push_back(Origin::Top{Str(*name), obj.Name()});
        else  // an instance keeping its template's names
            for (const Origin::Top& top : _origins[inner].tops) origin.tops.push_back(top);
    };
    if (group != nullptr) {
        int i = index;
        for (const auto& entry : group->GetArray()) buildTop(entry, i++);
    } else {
        _rename = rename;
        buildTop(root, index);
        _rename = {};
    }
    _origin = outer;
    _text.place = outer != nullptr ? outer->text : _text.memory;
    if (_objects.size() == first) throw ReadError{keys.at, label + ": the template has no objects"};

    SceneObject& built = *_objects[first].object;
    std::string_view path = _objects[first].path;
    if (group == nullptr) {
        SetTagAndActive(built, keys, path);
        SetTransform(built, keys, path);
        if (keys.rotation != nullptr && keys.rotation->IsArray()) {
            Vec3 r;
            if (json::ReadVec3(*keys.rotation, r) && r.x == 0 && r.y == 0 && r.z == 0) built.SetLocalRotation(Quat{});
        }
        if (keys.components != nullptr) OverrideFields(built, *keys.components, path, keys.at);
    }
    if (keys.set != nullptr) {
        if (!keys.set->IsObject())
            throw ReadError{PlaceOf(*keys.set, keys.at), label + ": \"set\" must be an object {\"path\": {overrides}}"};
        for (const auto& m : keys.set->GetObject()) {
            SceneObject& obj = InstanceObject(origin, first, m.name);
            std::string_view objPath;
            for (size_t i = first; i < _objects.size(); ++i)
                if (_objects[i].object == &obj) objPath = _objects[i].path;
            SetOverrides(obj, m.value, objPath);
        }
    }
    if (keys.children != nullptr) BuildChildren(built, *keys.children, path, keys.at);
    return built;
}

SceneObject& Reader::InstanceObject(const Origin& origin, size_t firstObject, const JValue& path) const {
    std::string_view wanted = Str(path);
    auto [first, rest] = SplitFirst(wanted);
    for (const Origin::Top& top : origin.tops) {
        if (top.local != first) continue;
        std::string full(origin.base);
        if (!full.empty()) full += '/';
        full.append(top.built).append(rest);
        for (size_t i = firstObject; i < _objects.size(); ++i)
            if (_objects[i].path == full) return *_objects[i].object;
    }
    throw ReadError{_text.OffsetOf(path),
                    "set: no object " + Quoted(wanted) + " in the template " + Quoted(origin.templatePath)};
}

void Reader::SetOverrides(SceneObject& obj, const JValue& patch, std::string_view path) {
    if (!patch.IsObject())
        throw ReadError{PlaceOf(patch, 0),
                        std::string(path) + ": an override is an object, not " + json::Describe(patch)};
    ObjectKeys keys;
    keys.at = patch.MemberCount() > 0 ? _text.OffsetOf(patch.MemberBegin()->name) : PlaceOf(patch, 0);
    for (const auto& m : patch.GetObject()) {
        std::string_view key = Str(m.name);
        const JValue** slot = key == "tag"          ? &keys.tag
                              : key == "active"     ? &keys.active
                              : key == "position"   ? &keys.position
                              : key == "rotation"   ? &keys.rotation
                              : key == "scale"      ? &keys.scale
                              : key == "components" ? &keys.components
                              : key == "children"   ? &keys.children
                                                    : nullptr;
        if (slot == nullptr)
            throw ReadError{_text.OffsetOf(m.name),
                            std::string(path) + ": unknown key " + Quoted(key) +
                                " (an override has tag, active, position, rotation, scale, components, children)"};
        if (*slot != nullptr)
            throw ReadError{_text.OffsetOf(m.name), std::string(path) + ": key " + Quoted(key) + " appears twice"};
        *slot = &m.value;
    }
    SetTagAndActive(obj, keys, path);
    SetTransform(obj, keys, path);
    if (keys.rotation != nullptr) {
        Vec3 r;
        if (json::ReadVec3(*keys.rotation, r) && r.x == 0 && r.y == 0 && r.z == 0) obj.SetLocalRotation(Quat{});
    }
    if (keys.components != nullptr) OverrideFields(obj, *keys.components, path, keys.at);
    if (keys.children != nullptr) BuildChildren(obj, *keys.children, path, keys.at);
}

void Reader::OverrideFields(SceneObject& obj, const JValue& byClass, std::string_view path, size_t fallback) {
    if (!byClass.IsObject())
        throw ReadError{PlaceOf(byClass, fallback), std::string(path) +
                                                        ": \"components\" of an override is an object {\"Class\": "
                                                        "{\"field\": value}}, not " +
                                                        json::Describe(byClass)};
    for (const auto& m : byClass.GetObject()) {
        size_t at = _text.OffsetOf(m.name);
        const ClassInfo* info = _engine.Classes().Find(Str(m.name));
        if (info == nullptr) throw ReadError{at, std::string(path) + ": unknown class " + Quoted(Str(m.name))};
        Component* c = nullptr;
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
        if (const JValue* twice = json::DuplicateKey(m.value))
            throw ReadError{_text.OffsetOf(*twice),
                            std::string(path) + " " + info->name + "." + std::string(Str(*twice)) + ": appears twice"};
        Shape& shape = _shapes.emplace_back();
        shape.keys.reserve(m.value.MemberCount());
        for (const auto& f : m.value.GetObject()) {
            std::string_view key = Str(f.name);
            size_t keyAt = _text.OffsetOf(f.name);
            if (key == "enabled") {
                if (!f.value.IsBool())
                    throw ReadError{PlaceOf(f.value, keyAt), std::string(path) + " " + info->name +
                                                                 ".enabled: expected true or false, got " +
                                                                 json::Describe(f.value)};
                c->SetEnabled(f.value.GetBool());
                shape.keys.push_back(ShapeKey{key, nullptr, true, false});
                continue;
            }
            const FieldInfo* field = info->FindField(key);
            if (field == nullptr)
                throw ReadError{keyAt, std::string(path) + " " + info->name + "." + std::string(key) +
                                           ": unknown field (" + FieldList(*info) + ")"};
            bool late = field->kind == FieldKind::Object || field->kind == FieldKind::Component ||
                        field->kind == FieldKind::Event;
            const ShapeKey& k = shape.keys.emplace_back(ShapeKey{key, field, false, !late});
            if (late) {
                shape.late = true;
                continue;
            }
            try {
                SetField(*field, k.SlotIn(*c), f.value, keyAt);
            } catch (ValueError& e) {
                throw ReadError{e.offset,
                                std::string(path) + " " + info->name + "." + field->name + e.suffix + ": " + e.what};
            }
        }
        if (!shape.late) continue;
        for (const ShapeKey& k : shape.keys)
            if (k.field != nullptr && !k.early) _lastSet[{c, k.field}] = _pending.size();
        _pending.push_back(PendingComponent{c, &m.value, path, &shape, false, _origin});
    }
}

}  // namespace platform::scenefile::detail
