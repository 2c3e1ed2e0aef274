// Small pieces of the engine layer: values, reflection tables, log, random numbers,
// resources, the build list and the preference store's in-memory side.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/DebugLog.h"
#include "platform/engine/Engine.h"
#include "platform/store/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"

namespace platform {

// --- Value -----------------------------------------------------------------------------------

const char* ArgKindName(ArgKind kind) {
    // There is no default case, so a value outside the listed kinds leaves the switch and reads
    // "?".
    switch (kind) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

// The pointer goes in as a Ref, not as a raw pointer, because ToString and ArgOf read it back
// later and must get null once the object is gone.
Value::Value(SceneObject* v) : _v(Ref<SceneObject>(v)) {}

std::string Value::ToString() const {
    switch (Kind()) {
        case ArgKind::None:
            return "(none)";
        case ArgKind::Int:
            return std::to_string(AsInt());
        case ArgKind::Float:
            // std::to_string writes fixed notation with six decimals, so 0.5 reads "0.500000".
            return std::to_string(AsFloat());
        case ArgKind::Bool:
            return AsBool() ? "true" : "false";
        case ArgKind::String:
            return AsString();
        case ArgKind::Object: {
            // The kind stays Object after the object is gone, so the pointer has to be tested
            // before Name is called.
            auto* o = AsObject();
            return o ? "'" + o->Name() + "'" : "(destroyed object)";
        }
    }
    return {};
}

// --- Reflection ------------------------------------------------------------------------------

namespace detail {
namespace {
// Being noreturn, this lets each From below end without a return on its failing path. A string
// given to an int parameter reads "argument of type string given where int is expected".
[[noreturn]] void Mismatch(ArgKind want, const Value& v) {
    throw ContentError(std::string("argument of type ") + ArgKindName(v.Kind()) + " given where " + ArgKindName(want) +
                       " is expected");
}
}  // namespace

// Only an Int passes: a Float is refused, not truncated, so no fraction is lost silently.
int ArgOf<int>::From(const Value& v) {
    if (v.Kind() == ArgKind::Int) return v.AsInt();
    Mismatch(ArgKind::Int, v);
}
float ArgOf<float>::From(const Value& v) {
    if (v.Kind() == ArgKind::Float) return v.AsFloat();
    // The one conversion allowed between kinds. Above 2^24 a float can't hold every int, so
    // 16777217 arrives as 16777216.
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
    // Only the kind is checked. A reference whose object is gone still passes and hands the method
    // a null pointer.
    if (v.Kind() == ArgKind::Object) return v.AsObject();
    Mismatch(ArgKind::Object, v);
}
}  // namespace detail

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
    // Linear search in declaration order: with two fields of one name the first wins. The pointer
    // returned is into `fields` itself.
    for (auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view methodName) const {
    auto it = methods.find(methodName);
    // Points at the entry inside the map, so it is good only as long as that entry stays there.
    return it == methods.end() ? nullptr : &it->second;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(const std::type_info& type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// In order of registration. The registry keeps ownership; the caller gets a list of plain
// pointers.
std::vector<const ClassInfo*> ClassRegistry::All() const {
    std::vector<const ClassInfo*> all;
    for (auto& c : _classes) all.push_back(c.get());
    return all;
}

const ClassInfo& ClassRegistry::Add(std::unique_ptr<ClassInfo> info) {
    // Taken before `info` is moved away below. The maps can hold this pointer because growing
    // _classes moves the unique_ptrs, not the ClassInfo they own.
    const ClassInfo* raw = info.get();
    // Checked before anything is stored, so a throw leaves all three tables as they were and
    // `info` frees the refused class.
    if (auto it = _byName.find(raw->name); it != _byName.end())
        throw RegistrationError("class name '" + raw->name + "' registered twice: by " +
                                Demangle(it->second->type.name()) + " and by " + Demangle(raw->type.name()));
    _byName[raw->name] = raw;
    // Only names are checked for duplicates. A type added again under another name is found by
    // type as its latest ClassInfo, while both names still resolve.
    _byType[raw->type] = raw;
    _classes.push_back(std::move(info));
    return *raw;
}

// --- Log -------------------------------------------------------------------------------------

void DebugLog::Write(std::string line) {
    // The sink comes first, as the line is moved from just below.
    if (_sink) _sink(line);
    _lines.push_back(std::move(line));
}

bool DebugLog::Contains(std::string_view line) const {
    return std::find(_lines.begin(), _lines.end(), line) != _lines.end();
}

int DebugLog::Count(std::string_view line) const {
    return static_cast<int>(std::count(_lines.begin(), _lines.end(), line));
}

bool DebugLog::ContainsFragment(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void Log(std::string line) {
    // With no current engine the line is dropped.
    if (auto* e = Engine::Current()) e->Log().Write(std::move(line));
}

// --- Random ----------------------------------------------------------------------------------

int Random::Range(int minInclusive, int maxExclusive) {
    // The distribution needs its lower bound to be no greater than its upper one, so an empty or
    // reversed range gives the minimum: Range(3, 3) is 3. Past this point maxExclusive - 1 can't
    // underflow, and Range(0, 3) draws 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(_gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Equal or reversed bounds return without a draw, so the generator's sequence doesn't advance.
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    // Rounding in the distribution can reach the upper bound; the min keeps the result from
    // passing it.
    return std::min(d(_gen), maxInclusive);
}

// --- Resources -------------------------------------------------------------------------------

Sprite& Resources::AddSprite(std::string name, Vec2 size, std::string file, Color tint) {
    // `name` is copied here, since the next line moves it into the map key.
    auto s = std::make_unique<Sprite>(Sprite{name, std::move(file), size, tint});
    auto& slot = _sprites[std::move(name)];
    // Adding a name again destroys the earlier sprite, so references and pointers to it dangle.
    // Other sprites keep their address as the map grows, each being a heap object of its own.
    slot = std::move(s);
    return *slot;
}

AudioClip& Resources::AddClip(std::string name, float length, std::string file) {
    auto c = std::make_unique<AudioClip>(AudioClip{name, std::move(file), length});
    auto& slot = _clips[std::move(name)];
    slot = std::move(c);
    return *slot;
}

// Gives back a clip with only its name set, for the caller to fill in through the reference. A
// repeated name replaces the old clip, as in AddSprite.
AnimationClip& Resources::AddAnimation(std::string name) {
    auto a = std::make_unique<AnimationClip>();
    a->name = name;
    auto& slot = _animations[std::move(name)];
    slot = std::move(a);
    return *slot;
}

void Resources::AddTemplate(std::string path, std::string json, std::string sourceFile) {
    // Templates are held by value, so a repeated path overwrites the text in place, and a pointer
    // from FindTemplate then sees the new content.
    _templates[std::move(path)] = Template{std::move(json), std::move(sourceFile)};
}

const Sprite* Resources::FindSprite(std::string_view name) const {
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second.get();
}

const AudioClip* Resources::FindClip(std::string_view name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second.get();
}

const AnimationClip* Resources::FindAnimation(std::string_view name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

const Resources::Template* Resources::FindTemplate(std::string_view path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : &it->second;
}

// --- Build list ------------------------------------------------------------------------------

int BuildList::AddFile(std::string name, std::string file) {
    // The null builder marks an entry that comes from a file; AddBuilder does the reverse, with an
    // empty file name. The index returned is the position in the list, so the first entry added is
    // 0.
    _entries.push_back(Entry{std::move(name), std::move(file), nullptr});
    return Count() - 1;
}

int BuildList::AddBuilder(std::string name, Builder build) {
    _entries.push_back(Entry{std::move(name), {}, std::move(build)});
    return Count() - 1;
}

int BuildList::IndexOf(std::string_view name) const {
    // Names aren't checked for duplicates when added; the lowest index wins.
    for (int i = 0; i < Count(); ++i)
        if (_entries[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

const BuildList::Entry* BuildList::At(int index) const {
    // The -1 that IndexOf gives for an unknown name comes out as null here, so the two can be
    // chained. The range test must come before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < Count() ? &_entries[static_cast<size_t>(index)] : nullptr;
}

// --- PrefStore -------------------------------------------------------------------------------

int32_t PrefStore::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    // The stored type must match exactly: a key saved with SetFloat reads as the default here,
    // with no conversion. The other getters do the same.
    auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::string(defaultValue);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }

void PrefStore::Set(std::string_view key, Entry value) {
    auto it = _entries.find(key);
    // Writing the same value again doesn't mark the store dirty, which spares a save. The
    // comparison includes the type, so int 1 over float 1.0 counts as a change.
    if (it != _entries.end() && it->second == value) return;
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    _dirty = true;
}

void PrefStore::SetInt(std::string_view key, int32_t value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::DeleteKey(std::string_view key) {
    auto it = _entries.find(key);
    // Deleting an absent key changes nothing, so it causes no save.
    if (it == _entries.end()) return;
    _entries.erase(it);
    _dirty = true;
}

void PrefStore::DeleteAll() {
    if (_entries.empty()) return;
    _entries.clear();
    _dirty = true;
}

bool PrefStore::Flush() {
    // Nothing to write counts as success.
    if (!_dirty) return true;
    // On failure _dirty stays set, so the next Flush tries again, and _saves counts only saves
    // that succeeded.
    if (!Save(_entries)) return false;
    _dirty = false;
    ++_saves;
    return true;
}

}  // namespace platform
