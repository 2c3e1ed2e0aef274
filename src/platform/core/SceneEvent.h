// SceneEvent: a callback list configured in the scene (or in code) and raised by game code,
// such as a station's OnComplete or a button's onClick. Each binding names a target object
// and a method; the method is resolved once, when the binding is added, against every
// component of the target that has it.
//
// Code may also add listeners at run time and take them away again:
//     auto id = button->onClick.AddListener([this] { Clicked(); }, this);  // ends with this
//     auto id2 = button->onClick.AddListener(*this, "OnClick");  // a method by name
//     button->onClick.RemoveListener(id);
// Scene bindings and listeners are one list, called in the order they were added. A listener
// removed while the event is being raised is not called from then on, not even later in
// that same raise; one added during a raise is first called by the next raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
            const MethodInfo* method = nullptr;
            bool onObject = false;  // the target object's own method (SceneObject::OwnMethods)
        };
        // The methods a binding calls: one held in place (nearly every binding has one), more
        // on the heap. Reading a scene then costs no allocation per binding for them.
        class ResolvedList {
        public:
            void push_back(Resolved r);
            const Resolved* begin() const { return _more.empty() ? &_one : _more.data(); }
            const Resolved* end() const { return begin() + size(); }
            size_t size() const { return _more.empty() ? (_one.method != nullptr ? 1 : 0) : _more.size(); }
            bool empty() const { return size() == 0; }

        private:
            Resolved _one;
            std::vector<Resolved, pool::Allocator<Resolved>> _more;  // all of them once there are two
        };
        ResolvedList resolved;
        // A listener added by code. A raise under way holds the same record, so one removed
        // meanwhile (`live` cleared) is skipped from then on.
        struct Listener {
            uint64_t id = 0;
            bool live = true;
            std::function<void(const Value&)> call;  // a function listener (no target)
            bool hasOwner = false;                   // a function listener that ends with `owner`
            std::weak_ptr<char> owner;
        };
        std::shared_ptr<Listener> listener;  // null for a binding of the scene
    };
    using ListenerId = uint64_t;
    // From the block pool: most events of a scene hold one or two bindings.
    using BindingList = std::vector<Binding, pool::Allocator<Binding>>;

    // Adds a binding; throws ContentError when neither a component of `target` nor the object
    // itself (SceneObject::OwnMethods: "SetActive") has `method`.
    void Add(SceneObject* target, std::string_view method);
    void Add(SceneObject* target, std::string_view method, Value fixedArg);
    // The methods a binding of `method` on `target` calls: that of every component that has
    // it, else the object's own (SceneObject::OwnMethods); empty when there is none.
    static Binding::ResolvedList MethodsOf(const SceneObject& target, std::string_view method);
    // Add with the methods looked up already (MethodsOf), for a reader that checks them first.
    void AddResolved(SceneObject* target, std::string_view method, Binding::ResolvedList methods, Value arg,
                     bool hasArg);
    // A function listener, with no argument or receiving the raiser's value. Given an
    // `owner`, it ends with that component (give one whenever `fn` captures a component).
    ListenerId AddListener(std::function<void()> fn, const Component* owner = nullptr);
    ListenerId AddListener(std::function<void(const Value&)> fn, const Component* owner = nullptr);
    // A method of `target` by name, with the raiser's value or a fixed argument; it ends with
    // the component. Throws ContentError when the class has no such method.
    ListenerId AddListener(Component& target, std::string_view method);
    ListenerId AddListener(Component& target, std::string_view method, Value fixedArg);
    // Takes a listener away; false when there is none with this id (removed already).
    bool RemoveListener(ListenerId id);

    void Clear();
    bool Empty() const { return _bindings.empty(); }
    size_t Count() const { return _bindings.size(); }
    const BindingList& Bindings() const { return _bindings; }

    // Calls every binding in order, each inside the engine's content-error boundary. A
    // binding without a fixed argument receives `dynamicArg`. Targets destroyed since are skipped.
    void Raise(const Value& dynamicArg = {}) const;

private:
    void AddBinding(SceneObject* target, std::string_view method, Value arg, bool hasArg);
    ListenerId AddListenerBinding(Binding b, std::shared_ptr<Binding::Listener> listener);
    ListenerId AddMethodListener(Component& target, std::string_view method, Value arg, bool hasArg);
    BindingList _bindings;
    ListenerId _lastListenerId = 0;
};

}  // namespace platform
