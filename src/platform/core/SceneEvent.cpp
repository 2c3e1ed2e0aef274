/*
 * Binds method names to the methods of scene objects and calls them later with a value. Adding a
 * binding resolves the name through MethodsOf and checks a fixed argument against what was found
 * before anything is appended, so a failed add leaves the list as it was. Raise walks a copy of
 * the list, but the copy shares its listener records with the original, which is how a removal
 * made by a handler takes effect during the walk.
 */
#include "platform/core/SceneEvent.h"

#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

void SceneEvent::Add(SceneObject* target, std::string_view method) { AddBinding(target, method, Value(), false); }

void SceneEvent::Add(SceneObject* target, std::string_view method, Value fixedArg) {
    AddBinding(target, method, std::move(fixedArg), true);
}

// A component's method hides the object's own of the same name: if one component has `SetActive`,
// the list holds that one and not the object's.
SceneEvent::Binding::ResolvedList SceneEvent::MethodsOf(const SceneObject& target, std::string_view method) {
    Binding::ResolvedList methods;
    for (auto& c : target.Components())
        if (const MethodInfo* m = c->Class().FindMethod(method)) methods.push_back({Ref<Component>(c.get()), m});
    // Objects themselves answer their own methods (SetActive), so a button can show a panel.
    if (methods.empty())
        if (const MethodInfo* m = SceneObject::OwnMethods().FindMethod(method)) methods.push_back({{}, m, true});
    return methods;
}

// The first entry sits in _one, and the second moves it over so that begin() and size() read a
// single place. Adding A, B, C gives _one = A, then _more = [A, B], then [A, B, C]. A null method
// marks _one as free, so an entry must carry a method.
void SceneEvent::Binding::ResolvedList::push_back(Resolved r) {
    if (_more.empty() && _one.method == nullptr) {
        _one = std::move(r);
        return;
    }
    if (_more.empty()) _more.push_back(std::move(_one));
    _more.push_back(std::move(r));
}

void SceneEvent::AddBinding(SceneObject* target, std::string_view method, Value arg, bool hasArg) {
    if (target == nullptr) throw ContentError("event binding to '" + std::string(method) + "' has no target object");
    AddResolved(target, method, MethodsOf(*target, method), std::move(arg), hasArg);
}

void SceneEvent::AddResolved(SceneObject* target, std::string_view method, Binding::ResolvedList methods, Value arg,
                             bool hasArg) {
    // Raise passes the same fixed value to every method found, so one misfit rejects the whole
    // binding. With no methods the loop does nothing and the next check reports the name.
    if (hasArg)
        for (auto& r : methods)
            if (!r.method->Fits(arg))
                throw ContentError("binding on '" + target->Name() + "': " +
                                   r.method->Mismatch(r.onObject ? "SceneObject" : r.component->Class().name, arg));
    if (methods.empty())
        throw ContentError("no component of '" + target->Name() + "' has a method '" + std::string(method) + "'");
    // Checked: built in its place in the list.
    Binding& b = _bindings.emplace_back();
    b.target.Reset(target);
    b.method.assign(method);
    b.arg = std::move(arg);
    b.hasArg = hasArg;
    b.resolved = std::move(methods);
}

void SceneEvent::Raise(const Value& dynamicArg) const {
    // Copy: a handler may change this event (or destroy its owner).
    auto bindings = _bindings;
    for (const auto& b : bindings) {
        const Binding::Listener* listener = b.listener.get();
        if (listener != nullptr && !listener->live) continue;  // removed since the raise began
        // A fixed argument wins over the raiser's: with 5 stored, Raise(7) passes 5.
        const Value& arg = b.hasArg ? b.arg : dynamicArg;
        if (listener != nullptr && listener->call) {
            if (listener->hasOwner && listener->owner.expired()) continue;
            // Without a current host nothing catches an exception from the function: it leaves
            // Raise, and the bindings after it are not called.
            if (ObjectHost* host = ObjectHost::Current())
                host->Guard("event listener", [&] { listener->call(arg); });
            else
                listener->call(arg);
            continue;
        }
        for (const auto& r : b.resolved) {
            if (listener != nullptr && !listener->live) break;
            if (r.onObject) {
                if (SceneObject* target = b.target.Get())
                    target->Host().Guard("SceneObject." + r.method->name + " on '" + target->Name() + "'",
                                         [&] { r.method->Call(*target, arg); });
            } else if (Component* c = r.component.Get()) {
                c->Host().GuardCall(*c, r.method->name, [&] { r.method->Call(*c, arg); });
            }
        }
    }
}

}  // namespace platform
