// SceneEvent: a callback list configured in the scene (or in code) and raised by game code,
// such as a station's OnComplete or a button's onClick. Each binding names a target object
// and a method; the method is resolved once, when the binding is added, against every
// component of the target that has it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class SceneEvent {
public:
    struct Binding {
        Ref<SceneObject> target;
        std::string method;
        Value arg;  // fixed argument; none passes the raiser's value on
        bool hasArg = false;
        struct Resolved {
            Ref<Component> component;  // unset when the method is the target object's own
            const MethodInfo* method;
            bool onObject = false;  // the target object's own method (SceneObject::OwnMethods)
        };
        std::vector<Resolved> resolved;
    };

    // Adds a binding; throws ContentError when neither a component of `target` nor the object
    // itself (SceneObject::OwnMethods: "SetActive") has `method`.
    void Add(SceneObject* target, std::string_view method);
    void Add(SceneObject* target, std::string_view method, Value fixedArg);
    void Clear() { _bindings.clear(); }
    bool Empty() const { return _bindings.empty(); }
    size_t Count() const { return _bindings.size(); }
    const std::vector<Binding>& Bindings() const { return _bindings; }

    // Calls every binding in order, each inside the engine's content-error boundary. A
    // binding without a fixed argument receives `dynamicArg`. Targets destroyed since are skipped.
    void Raise(const Value& dynamicArg = {}) const;

private:
    void AddBinding(SceneObject* target, std::string_view method, Value arg, bool hasArg);
    std::vector<Binding> _bindings;
};

}  // namespace platform
