// Scene-file reader: references to objects and components, and event bindings (a target
// object, a method by name and an argument), checked against what the file built.
#include <algorithm>

#include "platform/content/SceneReader.h"
#include "platform/core/DebugLog.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"

namespace platform::scenefile::detail {

// Looks the path up in the table that IndexPaths fills, so it can run only in pass 2. While
// _origin is set, the written path goes through ScenePath first and the result is what gets
// compared; the error still quotes the path as the file has it.
SceneObject* Reader::Resolve(const JValue& path, size_t at) const {
    std::string_view wanted = _origin != nullptr ? ScenePath(Str(path), _scratch) : Str(path);
    size_t mask = _byPath.size() - 1;
    // Linear probing over a power-of-two table: with 16 slots the mask is 15, so a probe at slot
    // 15 goes on at (15 + 1) & 15 = 0. The loop needs no counter because IndexPaths leaves at
    // least half the slots empty, so a miss ends at an empty one.
    for (size_t i = std::hash<std::string_view>{}(wanted)&mask; _byPath[i].object != nullptr; i = (i + 1) & mask)
        if (_byPath[i].path == wanted) return _byPath[i].object;
    throw ValueError{_text.PlaceOf(path, at), "no object " + Quoted(Str(path)) + " in the " + _scope};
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
    // With "class" the match is on the exact ClassInfo, so a component with another one is passed
    // over even if the field would accept it. Without "class" the field's own type decides,
    // through assignComponent.
    if (cls != nullptr) {
        if (!cls->IsString())
            throw ValueError{PlaceOf(*cls, at), "\"class\" must be a string, not " + json::Describe(*cls)};
        const ClassInfo* info = _engine.Classes().Find(Str(*cls));
        if (info == nullptr) throw ValueError{_text.OffsetOf(*cls), "unknown class " + Quoted(Str(*cls))};
        for (auto& c : target->Components()) {
            if (&c->Class() != info) continue;
            // assignComponent both tests the type and stores the reference. A refusal ends the
            // search at once, since the class itself does not fit the field.
            if (!f.assignComponent(slot, c.get()))
                throw ValueError{_text.OffsetOf(*cls), info->name + " is not a " + f.refClass};
            return;
        }
        throw ValueError{_text.OffsetOf(*object), Quoted(path) + " has no " + info->name + " component"};
    }
    // The first component the field accepts wins, in the object's component order; a file has to
    // give "class" to reach a later one of another class.
    for (auto& c : target->Components())
        if (f.assignComponent(slot, c.get())) return;
    throw ValueError{_text.OffsetOf(*object), Quoted(path) + " has no " + f.refClass + " component"};
}

// Replaces the event's bindings with those of the array; an empty array leaves it cleared. The
// place of an error is put together from the inside out: a bad argument in the third binding
// leaves BindingArg with no suffix, gets ".arg" in AddBinding and "[2].arg" here, and SetFields
// puts the object, class and field in front.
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

// Collects the three keys in any order, then checks them in a fixed one: target, method, argument.
// The method lookup needs the resolved object, and the argument check needs the methods found.
void Reader::AddBinding(SceneEvent& event, const JValue& b, size_t fallback) {
    // The place is worked out only for an error: this runs for every binding of the file.
    auto at = [&] { return PlaceOf(b, fallback); };
    if (!b.IsObject())
        throw ValueError{at(), "expected a binding {\"target\": path, \"method\": name}, got " + json::Describe(b)};
    const JValue *target = nullptr, *method = nullptr, *arg = nullptr;
    const JValue* argKey = nullptr;
    for (const auto& m : b.GetObject()) {
        std::string_view key = Str(m.name);
        if (key == "arg") argKey = &m.name;
        // A null slot means an unknown key, a slot already filled means a repeated one; the
        // message below is chosen by the same test.
        const JValue** slot = key == "target" ? &target : key == "method" ? &method : key == "arg" ? &arg : nullptr;
        if (slot == nullptr || *slot != nullptr)
            throw ValueError{_text.OffsetOf(m.name),
                             (slot ? "key " + Quoted(key) + " appears twice in a binding"
                                   : "unknown key " + Quoted(key) + " in a binding (it has target, method, arg)")};
        *slot = &m.value;
    }
    if (target == nullptr || !target->IsString()) throw ValueError{at(), "a binding needs \"target\": an object path"};
    if (method == nullptr || !method->IsString()) throw ValueError{at(), "a binding needs \"method\": a method name"};
    SceneObject* obj = Resolve(*target, fallback);  // a path names its own place
    std::string_view name = Str(*method);

    // The methods the binding will call; their argument kinds check and convert `arg`.
    SceneEvent::Binding::ResolvedList methods = SceneEvent::MethodsOf(*obj, name);
    // Several components of the target may have a method of this name, and the list then holds
    // them all. An empty list has to stop here: BindingArg reads its first entry.
    if (methods.empty())
        throw ValueError{_text.OffsetOf(*method), "no component of " + Quoted(Str(*target)) + " has a method " +
                                                      Quoted(name) + " (" + MethodList(*obj) + ")"};
    try {
        if (arg != nullptr) {
            Value value;
            try {
                value = BindingArg(*arg, name, methods, PlaceOf(*arg, _text.OffsetOf(*argKey)));
            } catch (ValueError& e) {
                e.suffix = ".arg" + e.suffix;
                throw;
            }
            // The list is moved away here, so BindingArg must be done with it. The last parameter
            // tells a binding with a written argument from one without.
            event.AddResolved(obj, name, std::move(methods), std::move(value), true);
        } else {
            event.AddResolved(obj, name, std::move(methods), Value(), false);
        }
    } catch (const ContentError& e) {
        // A ContentError is given a place in the text here, that of the method name.
        throw ValueError{_text.OffsetOf(*method), e.what()};
    }
}

// The JSON type of the argument picks the branch, and each method in the list must accept that
// kind, because one Value serves them all. Null and arrays match no branch and end in the mismatch
// at the bottom.
Value Reader::BindingArg(const JValue& arg, std::string_view method, const SceneEvent::Binding::ResolvedList& methods,
                         size_t at) {
    auto all = [&](auto pred) {
        return std::all_of(methods.begin(), methods.end(), [&](const auto& r) { return pred(r.method->arg); });
    };
    auto mismatch = [&]() {
        // Picks the kind to name in the message: the last one that is not a number kind, else that
        // of the first method. Given 5 for an int method and a string method, the message asks for
        // the string.
        ArgKind want = methods.begin()->method->arg;
        for (const auto& r : methods)
            if (r.method->arg != ArgKind::Int && r.method->arg != ArgKind::Float) want = r.method->arg;
        if (want == ArgKind::None) return ValueError{at, Quoted(method) + " takes no argument"};
        return ValueError{
            at, "the argument of " + Quoted(method) + " must be " + ArgKindName(want) + ", not " + json::Describe(arg)};
    };
    if (arg.IsNumber()) {
        if (!all([](ArgKind k) { return k == ArgKind::Int || k == ArgKind::Float; })) throw mismatch();
        // Float methods alone take any number, so 2.5 passes. One int method among them makes the
        // next test demand an int: 3 passes, 2.5 and 3.0 do not.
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
        // The path is resolved only once the methods are known to take an object, so a wrong kind
        // is reported before a missing object.
        if (!all([](ArgKind k) { return k == ArgKind::Object; })) throw mismatch();
        return Value(Resolve(object->value, at));
    }
    throw mismatch();
}

}  // namespace platform::scenefile::detail
