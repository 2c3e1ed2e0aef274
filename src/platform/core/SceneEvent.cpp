#include "platform/core/SceneEvent.h"

#include "platform/engine/Engine.h"

namespace platform {

void SceneEvent::Add(SceneObject* target, std::string_view method) { AddBinding(target, method, Value(), false); }

void SceneEvent::Add(SceneObject* target, std::string_view method, Value fixedArg) {
    AddBinding(target, method, std::move(fixedArg), true);
}

void SceneEvent::AddBinding(SceneObject* target, std::string_view method, Value arg, bool hasArg) {
    if (target == nullptr) throw ContentError("event binding to '" + std::string(method) + "' has no target object");
    Binding b;
    b.target.Reset(target);
    b.method = std::string(method);
    b.arg = std::move(arg);
    b.hasArg = hasArg;
    for (auto& c : target->Components())
        if (const MethodInfo* m = c->Class().FindMethod(method)) b.resolved.push_back({Ref<Component>(c.get()), m});
    // Objects themselves answer SetActive(bool), so a button can show or hide a panel.
    if (b.resolved.empty() && method == "SetActive") {
        b.setsActive = true;
        _bindings.push_back(std::move(b));
        return;
    }
    if (b.resolved.empty())
        throw ContentError("no component of '" + target->Name() + "' has a method '" + std::string(method) + "'");
    _bindings.push_back(std::move(b));
}

void SceneEvent::Raise(const Value& dynamicArg) const {
    Engine* engine = Engine::Current();
    // Copy: a handler may change this event (or destroy its owner).
    auto bindings = _bindings;
    for (const auto& b : bindings) {
        if (b.live && !*b.live) continue;  // removed since the raise began
        if (b.call) {
            if (b.hasOwner && b.owner.expired()) continue;
            engine->Guard("event listener", [&] { b.call(b.hasArg ? b.arg : dynamicArg); });
            continue;
        }
        if (b.setsActive) {
            const Value& arg = b.hasArg ? b.arg : dynamicArg;
            if (auto* t = b.target.Get())
                engine->Guard("SetActive on '" + t->Name() + "'",
                              [&] { t->SetActive(detail::ArgOf<bool>::From(arg)); });
            continue;
        }
        for (const auto& r : b.resolved) {
            Component* c = r.component.Get();
            if (c == nullptr || (b.live && !*b.live)) continue;
            const Value& arg = b.hasArg ? b.arg : dynamicArg;
            engine->GuardCall(*c, r.method->name, [&] { r.method->Call(*c, arg); });
        }
    }
}

}  // namespace platform
