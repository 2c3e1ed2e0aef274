// Component: the base of every piece of behaviour attached to a SceneObject.
//
// Lifecycle hooks, in the order the engine calls them:
//   OnCreate   once, when the object is first active in the hierarchy (at once for objects
//              made at run time; after the whole scene is built for scene content)
//   OnEnable   each time the component becomes enabled and its object active
//   OnStart    once, before the first frame in which the component runs (frame step 2)
//   OnUpdate   every frame while active and enabled (step 4)
//   OnGui      the immediate-mode GUI pass (step 6)
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when the component or its object is destroyed (step 7)
// Every hook runs inside the engine's content-error boundary.
//
// One more hook for classes that wrap a button: when the Button on the same object is
// clicked (step 3), after the button's onClick bindings and listeners ran, every enabled
// component of that object gets OnButtonClick, in component order. A button that does not
// take the click (not interactable) calls neither.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/TimedRoutine.h"
#include "platform/core/Value.h"

namespace platform {

class Engine;
class ObjectHost;
class SceneObject;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    template <class Self>
    static void Bind(ClassBuilder<Self>&) {}

    SceneObject& Object() const { return *_object; }
    Engine& GetEngine() const;
    ObjectHost& Host() const;  // the run as the engine layer's lower folders see it
    const ClassInfo& Class() const { return *_class; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Calls `method` on this component after `delay` seconds of frame time. The name is
    // resolved now: an unknown name is logged here and nothing is scheduled. Calls due
    // together run in the order they were asked for; they end with the component.
    void InvokeLater(std::string_view method, float delay);
    void InvokeLater(std::string_view method, float delay, Value arg);
    // Cancels every pending InvokeLater of this component (of one method when named).
    void CancelInvokes();
    void CancelInvokes(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Runs `routine` at once up to its first wait; the engine resumes it from then on.
    void StartRoutine(TimedRoutine routine);
    void StopAllRoutines();

    // Calls `method` by name at once; false when this class has no such method.
    bool Call(std::string_view method, const Value& arg = {});

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnButtonClick() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class DelayedCalls;
    friend class Routines;

    SceneObject* _object = nullptr;
    const ClassInfo* _class = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroying = false;
    bool _startQueued = false;
    int _updateSlot = -1;   // index in the engine's update list
    int _pendingCalls = 0;  // delayed calls not yet fired or cancelled
};

}  // namespace platform
