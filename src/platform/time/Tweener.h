// Tweener: move, scale and number tweens with linear or spring ease and loop kinds none,
// restart and ping-pong. Each tween is owned by the object it animates and ends with it.
//
// Tweens live in dense arrays updated in creation order (frame step 5). The plain ones (linear,
// no loop, no callbacks, the only tween of their object when made) go in a lane of their kind
// with a small record and a loop without branches per tween, run first; every other tween goes
// in the general array after them. Callbacks are method names resolved when the tween is
// created against every component of the target object; they run on the main thread from
// the frame loop, never inside the creating call.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class ObjectHost;
class SceneObject;

enum class Ease : uint8_t { Linear, Spring };
enum class LoopKind : uint8_t { None, Restart, PingPong };

// Spring ease curve: overshoots the end and settles; f(0) = 0, f(1) = 1.
float SpringEase(float t);

// A method called by name on every component of `target` that has it.
struct TweenCallback {
    SceneObject* target = nullptr;
    std::string method;
    Value arg;  // completion argument; update callbacks receive the tweened value instead
};

class Tweener {
public:
    explicit Tweener(ObjectHost& host) : _host(host) {}

    // Moves `obj`'s world position from where it is now to `to`.
    void Move(SceneObject& obj, Vec3 to, float duration, Ease ease = Ease::Linear, LoopKind loop = LoopKind::None,
              const TweenCallback* onComplete = nullptr);
    // Tweens `obj`'s local scale from its current value to `to`.
    void Scale(SceneObject& obj, Vec3 to, float duration, Ease ease = Ease::Linear, LoopKind loop = LoopKind::None,
               const TweenCallback* onComplete = nullptr);
    // A number from `from` to `to`, owned by `owner`; `onUpdate` receives the value each frame
    // (the last frame gives exactly `to`), `onComplete` runs after the last update.
    void Number(SceneObject& owner, float from, float to, float duration, const TweenCallback* onUpdate,
                const TweenCallback* onComplete = nullptr);

    // Stops every tween owned by `obj`; no completion callbacks run.
    void StopAll(SceneObject& obj);
    // Advances every tween by `dt` seconds.
    void Update(float dt);
    // Drops the tweens of objects being destroyed (engine, frame step 7).
    void RemoveDestroyed();
    // Tweens running now (stopped and finished ones no longer count).
    size_t ActiveCount() const { return _live; }

private:
    enum class Kind : uint8_t { Move, Scale, Number };
    struct Tween {
        SceneObject* owner;
        Vec3 from, to;
        float elapsed, duration;
        uint32_t callbacks;  // index into _callbackSets, kNone without callbacks
        Kind kind;
        Ease ease;
        LoopKind loop;
        bool dead;
    };
    struct Resolved {
        Ref<Component> component;
        const MethodInfo* method;
    };
    struct CallbackSet {
        std::vector<Resolved> update, complete;
        Value completeArg;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    // Plain moves or scales: the times in arrays of their own, so a block of them advances
    // in a few vector instructions; then each object is written from where it starts and
    // how far it goes.
    struct VecTarget {
        SceneObject* owner;
        Vec3 from, delta;
    };
    struct VecLane {
        std::vector<float> elapsed, duration;
        std::vector<VecTarget> targets;
        size_t Size() const { return targets.size(); }
        // Keeps the tweens `keep(i)` holds for, in order.
        template <class Keep>
        void Compact(Keep keep);
    };
    // A plain number tween: nothing reads its value, so only its time runs.
    struct PlainNumber {
        SceneObject* owner;
        float elapsed, duration;
    };

    bool AddPlain(SceneObject& owner, Kind kind, Vec3 from, Vec3 to, float duration, Ease ease, LoopKind loop,
                  const TweenCallback* onUpdate, const TweenCallback* onComplete);
    template <class Write>
    void UpdateVecLane(VecLane& lane, float dt, Write write);
    void UpdateNumbers(float dt);
    template <class Drop>
    void DropFromLanes(Drop drop);

    void Add(SceneObject& owner, Kind kind, Vec3 from, Vec3 to, float duration, Ease ease, LoopKind loop,
             const TweenCallback* onUpdate, const TweenCallback* onComplete);
    std::vector<Resolved> Resolve(const TweenCallback& cb) const;
    void Deliver(const std::vector<Resolved>& targets, const Value& arg, const char* prefix);
    void Release(Tween& t);

    ObjectHost& _host;
    VecLane _moves, _scales;
    std::vector<PlainNumber> _numbers;
    std::vector<Tween> _tweens;
    std::vector<Tween> _added;  // created during Update; joined after it
    // A deque keeps every set in place while callbacks add tweens; sets released during an
    // update are cleared and reused only after it, so a running callback list stays intact.
    std::deque<CallbackSet> _callbackSets;
    std::vector<uint32_t> _freeCallbackSets;
    std::vector<uint32_t> _releasedDuringUpdate;
    bool _updating = false;
    size_t _live = 0;
};

}  // namespace platform
