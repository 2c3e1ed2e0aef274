/*
 * Run-time side of the bind tables: argument conversion, method lookup and the class registry.
 * ClassBuilder passes each bound method to AddMethod, which stores it in `methods` and in an
 * open-addressing index that FindMethod probes. The found entry's `invoke` converts its Value
 * through ArgOf before calling the member. ClassRegistry owns each finished ClassInfo; its lookup
 * maps and the method slots hold plain pointers, so they rely on heap objects and map nodes
 * staying put.
 */
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/core/ContentError.h"
#include "platform/core/SceneObject.h"

namespace platform {

namespace detail {
namespace {
[[noreturn]] void Mismatch(ArgKind want, const Value& v) {
    throw ContentError(std::string("argument of type ") + ArgKindName(v.Kind()) + " given where " + ArgKindName(want) +
                       " is expected");
}
}  // namespace

int ArgOf<int>::From(const Value& v) {
    if (v.Kind() == ArgKind::Int) return v.AsInt();
    Mismatch(ArgKind::Int, v);
}
float ArgOf<float>::From(const Value& v) {
    if (v.Kind() == ArgKind::Float) return v.AsFloat();
    // An int widens to float, so 3 arrives as 3.0f; past 2^24 it may round, as 16777217 becomes
    // 16777216. The other way is refused: ArgOf<int> throws for a float.
    if (v.Kind() == ArgKind::Int) return static_cast<float>(v.AsInt());
    Mismatch(ArgKind::Float, v);
}
bool ArgOf<bool>::From(const Value& v) {
    if (v.Kind() == ArgKind::Bool) return v.AsBool();
    Mismatch(ArgKind::Bool, v);
}
std::string ArgOf<std::string>::From(const Value& v) {
    if (v.Kind() == ArgKind::String) return v.AsString();
    Mismatch(ArgKind::String, v);
}
SceneObject* ArgOf<SceneObject*>::From(const Value& v) {
    if (v.Kind() == ArgKind::Object) return v.AsObject();
    Mismatch(ArgKind::Object, v);
}
}  // namespace detail

std::string MethodInfo::Mismatch(std::string_view className, const Value& given) const {
    auto kind = [](ArgKind k) { return k == ArgKind::None ? std::string("nothing") : std::string(ArgKindName(k)); };
    return std::string(className) + "." + name + " takes " + kind(arg) + ", given " + kind(given.Kind());
}

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vector2";
        case FieldKind::Vec3:
            return "vector3";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Sprite:
            return "sprite";
        case FieldKind::Clip:
            return "audio clip";
        case FieldKind::Animation:
            return "animation";
        case FieldKind::Event:
            return "event";
    }
    return "?";
}

const FieldInfo* ClassInfo::FindField(std::string_view fieldName) const {
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// For names over 16 bytes the words hold just the first and last eight, so two names of equal
// length that differ in the middle tie; Probe<true> settles it with a full comparison.
const MethodInfo* ClassInfo::FindLongMethod(std::string_view methodName) const { return Probe<true>(methodName); }

const MethodInfo& ClassInfo::AddMethod(MethodInfo m) {
    std::string key = m.name;
    const MethodInfo& added = methods.emplace(std::move(key), std::move(m)).first->second;
    // Keeps the index at most half full: the first method makes 8 slots, the fifth gives 10 > 8
    // and doubles them to 16. The rebuild walks `methods`, which already holds the new entry, so
    // this branch must not index it again.
    if ((methods.size() * 2) > _methodSlots.size()) {
        _methodSlots.assign(std::max<size_t>(8, _methodSlots.size() * 2), MethodSlot{});
        for (const auto& [name, method] : methods) IndexMethod(&method);
    } else {
        IndexMethod(&added);
    }
    return added;
}

void ClassInfo::IndexMethod(const MethodInfo* m) {
    const NameWords words = NameWords::Of(m->name);
    const size_t mask = _methodSlots.size() - 1;
    // The mask works because the slot count is a power of two. The walk ends since at least half
    // the slots are free; Probe stops at the first free one, so emptying a single slot would hide
    // methods placed after it.
    size_t i = words.Hash() & mask;
    while (_methodSlots[i].method != nullptr) i = (i + 1) & mask;
    _methodSlots[i] = {words, m};
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(const std::type_info& type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
    std::vector<const ClassInfo*> all;
    for (auto& c : _classes) all.push_back(c.get());
    return all;
}

const ClassInfo& ClassRegistry::Add(std::unique_ptr<ClassInfo> info) {
    const ClassInfo* raw = info.get();
    // Register has already returned a class known by type, so a clash here means two types share a
    // readable name. Throwing before the first insertion leaves the registry unchanged.
    if (auto it = _byName.find(raw->name); it != _byName.end())
        throw RegistrationError("class name '" + raw->name + "' registered twice: by " +
                                Demangle(it->second->type.name()) + " and by " + Demangle(raw->type.name()));
    _byName[raw->name] = raw;
    _byType[raw->type] = raw;
    _classes.push_back(std::move(info));
    return *raw;
}

}  // namespace platform
