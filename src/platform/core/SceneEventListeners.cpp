// SceneEvent: listeners added and removed by code at run time.
#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneObject.h"

namespace platform {

// The counter only grows and Clear does not reset it, so an old id cannot match a newer listener.
// The first id is 1, which leaves 0 to mean no listener.
SceneEvent::ListenerId SceneEvent::AddListenerBinding(Binding b, std::shared_ptr<Binding::Listener> listener) {
    listener->id = ++_lastListenerId;
    b.listener = std::move(listener);
    _bindings.push_back(std::move(b));
    return _lastListenerId;
}

SceneEvent::ListenerId SceneEvent::AddListener(std::function<void()> fn, const Component* owner) {
    // This has to be checked before wrapping: the lambda makes a non-empty function even around an
    // empty `fn`, so the other overload would not notice.
    if (!fn) throw ContentError("event listener is empty");
    return AddListener(std::function<void(const Value&)>([fn = std::move(fn)](const Value&) { fn(); }), owner);
}

SceneEvent::ListenerId SceneEvent::AddListener(std::function<void(const Value&)> fn, const Component* owner) {
    if (!fn) throw ContentError("event listener is empty");
    auto listener = std::make_shared<Binding::Listener>();
    listener->call = std::move(fn);
    // An empty weak_ptr also reports expired, so this flag tells a listener without an owner from
    // one whose owner is gone.
    listener->hasOwner = owner != nullptr;
    if (owner != nullptr) listener->owner = owner->LifeToken();
    return AddListenerBinding(Binding(), std::move(listener));
}

SceneEvent::ListenerId SceneEvent::AddListener(Component& target, std::string_view method) {
    return AddMethodListener(target, method, Value(), false);
}

SceneEvent::ListenerId SceneEvent::AddListener(Component& target, std::string_view method, Value fixedArg) {
    return AddMethodListener(target, method, std::move(fixedArg), true);
}

// Looks only at the class of the given component. Unlike MethodsOf, it does not gather other
// components of the object or fall back to the object's own methods.
SceneEvent::ListenerId SceneEvent::AddMethodListener(Component& target, std::string_view method, Value arg,
                                                     bool hasArg) {
    const MethodInfo* m = target.Class().FindMethod(method);
    std::string where = target.Class().name + " on '" + target.Object().Name() + "'";
    if (m == nullptr) throw ContentError(where + " has no method '" + std::string(method) + "'");
    if (hasArg && !m->Fits(arg))
        throw ContentError("listener on '" + target.Object().Name() + "': " + m->Mismatch(target.Class().name, arg));
    Binding b;
    b.target.Reset(&target.Object());
    b.method = std::string(method);
    b.arg = std::move(arg);
    b.hasArg = hasArg;
    b.resolved.push_back({Ref<Component>(&target), m});
    // The record's `call` stays empty, which makes Raise go on to the resolved method.
    return AddListenerBinding(std::move(b), std::make_shared<Binding::Listener>());
}

bool SceneEvent::RemoveListener(ListenerId id) {
    if (id == 0) return false;
    // Scene bindings have no record, so no id matches them.
    auto it = std::find_if(_bindings.begin(), _bindings.end(),
                           [&](const Binding& b) { return b.listener && b.listener->id == id; });
    if (it == _bindings.end()) return false;
    // Cleared before the erase, because a raise under way walks its own copy and learns of the
    // removal only through the shared record.
    it->listener->live = false;
    _bindings.erase(it);
    return true;
}

// A raise under way skips the listeners cleared here, but still calls the scene bindings in its
// copy, as they have no record to mark.
void SceneEvent::Clear() {
    for (auto& b : _bindings)
        if (b.listener) b.listener->live = false;
    _bindings.clear();
}

}  // namespace platform
