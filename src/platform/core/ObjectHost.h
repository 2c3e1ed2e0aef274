// ObjectHost: what scene objects, components and the engine's own services ask of the run
// that hosts them. `Engine` is the one implementation; this interface lets the lower folders
// of the engine layer (core, time, ads, components) reach the run without including it, so
// their dependencies point one way (the order is in src/platform/LAYERS).
//
// Game code never needs this header: it calls `GetEngine()` and gets the whole Engine.
// The protected part is the engine's side of the object model: lifecycle notices and
// scheduling that Component, SceneObject and the built-in Image call, nobody else.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/TimedRoutine.h"
#include "platform/core/Value.h"

namespace platform {

class BuildList;
class ClassRegistry;
class Component;
class DebugLog;
class Engine;
class Image;
class Random;
class Resources;
class SceneObject;
struct MethodInfo;

class ObjectHost {
public:
    // The host of this program run (the most recently constructed engine still alive), or null.
    static ObjectHost* Current() { return _current; }

    virtual Engine& AsEngine() = 0;

    // --- Frames and time ---------------------------------------------------------------------
    virtual float DeltaTime() const = 0;
    virtual double Time() const = 0;  // frame time since start (start of the current frame)
    virtual long FrameCount() const = 0;
    virtual Vec2 ScreenSize() const = 0;
    // For a front end that sleeps while nothing moves: asks for a frame no later than frame
    // time `time` (a component that animates or counts time in its every-frame hook asks in
    // each frame it needs the next one). Asks last for the frame in which they were made.
    virtual void RequestFrameAt(double time) = 0;
    // Asks for the next frame (something moves now).
    void RequestFrame() { RequestFrameAt(Time()); }

    // --- Services ----------------------------------------------------------------------------
    virtual DebugLog& Log() = 0;
    virtual Random& Rng() = 0;
    virtual ClassRegistry& Classes() = 0;
    virtual Resources& GetResources() = 0;
    virtual BuildList& Scenes() = 0;

    // --- Lookups -----------------------------------------------------------------------------
    // First active object with this name (loaded scenes, then the persistent one), or null.
    virtual SceneObject* Find(std::string_view name) const = 0;
    // Every object of the loaded and the persistent scenes, in hierarchy order.
    virtual void VisitObjects(const std::function<void(SceneObject&)>& visit) const = 0;
    // Removes at once, without hooks, an object tree that was built but never came to life (a
    // scene or template that failed to load). Not for objects whose creation hooks ran.
    virtual void DiscardBuilt(SceneObject& obj) = 0;

    // --- The content-error boundary ------------------------------------------------------------
    // Logs "Content error in <what>: <message>".
    virtual void ReportError(std::string_view what, std::string_view message) = 0;
    // Runs `fn`; a ContentError (or other exception) is reported as in `what` and swallowed.
    template <class F>
    void Guard(std::string_view what, F&& fn);
    // The same for a call of `method` on component `c`, described as
    // "<prefix><Class>.<method> on '<object>'"; the text is built only when the call fails, so
    // hot paths (hooks, delayed calls, routines, tween callbacks, bindings) pay nothing for it.
    template <class F>
    void GuardCall(const Component& c, std::string_view method, F&& fn, std::string_view prefix = {});

protected:
    ObjectHost();
    ~ObjectHost();
    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

    friend class Component;
    friend class SceneObject;
    friend class Image;

    virtual void OnComponentAdded(Component& c) = 0;
    virtual void OnActiveChanged(SceneObject& obj, bool nowActive) = 0;
    virtual void OnEnabledChanged(Component& c) = 0;
    virtual bool BuildingScene() const = 0;
    // A call without an argument, the common kind, has its own way in: no Value made and moved.
    virtual void ScheduleCall(Component& c, const MethodInfo& method, float delay) = 0;
    virtual void ScheduleCall(Component& c, const MethodInfo& method, float delay, Value&& arg) = 0;
    virtual void CancelCalls(Component& c, const MethodInfo* method) = 0;
    virtual bool HasCall(const Component& c, const MethodInfo* method) const = 0;
    virtual void StartRoutine(Component& owner, TimedRoutine routine) = 0;
    virtual void StopRoutines(Component& owner) = 0;
    virtual void StartImageFade(Image& image) = 0;

private:
    static void DescribeCallAndReport(ObjectHost& host, const Component& c, std::string_view method,
                                      std::string_view prefix, const char* message);

    ObjectHost* _previous = nullptr;
    static inline ObjectHost* _current = nullptr;
};

template <class F>
void ObjectHost::Guard(std::string_view what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {  // ContentError among them
        ReportError(what, e.what());
    }
}

// Inlined into its callers' loops: a call out and back per guarded call cost as much as the
// call itself.
template <class F>
[[gnu::always_inline]] inline void ObjectHost::GuardCall(const Component& c, std::string_view method, F&& fn,
                                                         std::string_view prefix) {
    try {
        fn();
    } catch (const std::exception& e) {
        DescribeCallAndReport(*this, c, method, prefix, e.what());
    }
}

}  // namespace platform
