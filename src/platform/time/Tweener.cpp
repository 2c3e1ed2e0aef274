/*
 * Runs position, scale and number animations over time, and calls named methods with their values
 * and at their end. Move, Scale and Number go through Add, which tries AddPlain's lanes first and
 * otherwise appends to the general list. Update advances the lanes, then the plain numbers, then
 * the general list, where callbacks run and may themselves add or stop tweens; _updating tells Add
 * and Release to put off what would disturb that loop. An owner's _tweenCount and _live go up
 * together when a tween is stored, and each way out must lower both once.
 */
#include "platform/time/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

// At t = 0.5 the sine term gives about 0.16, and (0.16 + 0.5) * 1.6 is about 1.05, already past
// the end. The clamp also keeps u from going negative, where a power of 2.2 has no real result.
float SpringEase(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float kPi = 3.14159265f;
    float u = 1 - t;
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) * (1 + 1.2f * u);
}

void Tweener::Move(SceneObject& obj, Vec3 to, float duration, Ease ease, LoopKind loop,
                   const TweenCallback* onComplete) {
    Add(obj, Kind::Move, obj.Position(), to, duration, ease, loop, nullptr, onComplete);
}

void Tweener::Scale(SceneObject& obj, Vec3 to, float duration, Ease ease, LoopKind loop,
                    const TweenCallback* onComplete) {
    Add(obj, Kind::Scale, obj.LocalScale(), to, duration, ease, loop, nullptr, onComplete);
}

// The number travels in x, so it shares the Vec3 interpolation of the other kinds. Without
// callbacks it becomes a PlainNumber.
void Tweener::Number(SceneObject& owner, float from, float to, float duration, const TweenCallback* onUpdate,
                     const TweenCallback* onComplete) {
    Add(owner, Kind::Number, {from, 0, 0}, {to, 0, 0}, duration, Ease::Linear, LoopKind::None, onUpdate, onComplete);
}

// Matches are fixed here: a component added to the target later is not called. A null target or
// empty name gives an empty list, which Update skips.
std::vector<Tweener::Resolved> Tweener::Resolve(const TweenCallback& cb) const {
    std::vector<Resolved> out;
    if (cb.target == nullptr || cb.method.empty()) return out;
    for (auto& c : cb.target->Components())
        if (const MethodInfo* m = c->Class().FindMethod(cb.method)) out.push_back({Ref<Component>(c.get()), m});
    return out;
}

// Returns false, with nothing changed, when the tween needs the general list. !(duration > 0)
// turns away zero, negative and NaN durations alike, since Advance divides by the duration.
bool Tweener::AddPlain(SceneObject& owner, Kind kind, Vec3 from, Vec3 to, float duration, Ease ease, LoopKind loop,
                       const TweenCallback* onUpdate, const TweenCallback* onComplete) {
    // A move or scale of an object that already has a tween keeps the general array, so the
    // one made later still writes last. A number tween writes nothing.
    if (ease != Ease::Linear || loop != LoopKind::None || !(duration > 0) || onUpdate != nullptr ||
        onComplete != nullptr || (kind != Kind::Number && owner._tweenCount != 0))
        return false;
    switch (kind) {
        case Kind::Move:
        case Kind::Scale: {
            VecLane& lane = kind == Kind::Move ? _moves : _scales;
            // The three arrays are parallel: index i in each is the same tween, so they must grow
            // and shrink together.
            lane.elapsed.push_back(0);
            lane.duration.push_back(duration);
            lane.targets.push_back(VecTarget{&owner, from, {to.x - from.x, to.y - from.y, to.z - from.z}});
            break;
        }
        case Kind::Number:
            _numbers.push_back(PlainNumber{&owner, 0, duration});
            break;
    }
    ++owner._tweenCount;
    ++_live;
    return true;
}

void Tweener::Add(SceneObject& owner, Kind kind, Vec3 from, Vec3 to, float duration, Ease ease, LoopKind loop,
                  const TweenCallback* onUpdate, const TweenCallback* onComplete) {
    if (AddPlain(owner, kind, from, to, duration, ease, loop, onUpdate, onComplete)) return;
    uint32_t callbacks = kNone;
    if (onUpdate != nullptr || onComplete != nullptr) {
        CallbackSet set;
        if (onUpdate) set.update = Resolve(*onUpdate);
        if (onComplete) {
            set.complete = Resolve(*onComplete);
            set.completeArg = onComplete->arg;
        }
        if (!_freeCallbackSets.empty()) {
            callbacks = _freeCallbackSets.back();
            _freeCallbackSets.pop_back();
            _callbackSets[callbacks] = std::move(set);
        } else {
            callbacks = static_cast<uint32_t>(_callbackSets.size());
            _callbackSets.push_back(std::move(set));
        }
    }
    ++owner._tweenCount;
    ++_live;
    // max turns negative and NaN durations into 0. During an update the tween waits in _added,
    // since growing _tweens could move the elements Update holds references to; it first advances
    // on the next update.
    Tween t{&owner, from, to, 0, std::max(0.0f, duration), callbacks, kind, ease, loop, false};
    (_updating ? _added : _tweens).push_back(t);
}

// Ends a tween without removing it from its list; Update or RemoveDestroyed drops dead entries
// later. Callers check dead first, because a second release would lower the counts twice.
void Tweener::Release(Tween& t) {
    t.dead = true;
    --t.owner->_tweenCount;
    --_live;
    if (t.callbacks != kNone) {
        if (_updating) {
            _releasedDuringUpdate.push_back(t.callbacks);
        } else {
            _callbackSets[t.callbacks] = CallbackSet{};
            _freeCallbackSets.push_back(t.callbacks);
        }
        t.callbacks = kNone;
    }
}

// write never passes i, so keep(i) still reads the entry's original data. keep runs once per
// entry, in order, which lets callers do their counting inside it.
template <class Keep>
void Tweener::VecLane::Compact(Keep keep) {
    size_t write = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (!keep(i)) continue;
        elapsed[write] = elapsed[i];
        duration[write] = duration[i];
        targets[write] = targets[i];
        ++write;
    }
    elapsed.resize(write);
    duration.resize(write);
    targets.resize(write);
}

// drop is asked once per tween, and a yes settles the counts at once. Lane entries have no
// callback set to free, so they do not go through Release.
template <class Drop>
void Tweener::DropFromLanes(Drop drop) {
    auto gone = [&](SceneObject& owner) {
        if (!drop(owner)) return false;
        --owner._tweenCount;
        --_live;
        return true;
    };
    for (VecLane* lane : {&_moves, &_scales}) lane->Compact([&](size_t i) { return !gone(*lane->targets[i].owner); });
    std::erase_if(_numbers, [&](const PlainNumber& t) { return gone(*t.owner); });
}

// Can be called from a callback: Update has finished the lanes before the first Deliver, so they
// may shrink here, while entries of the general lists are only marked dead.
void Tweener::StopAll(SceneObject& obj) {
    if (obj._tweenCount == 0) return;
    DropFromLanes([&](const SceneObject& o) { return &o == &obj; });
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list)
            if (!t.dead && t.owner == &obj) Release(t);
}

// Must not run inside Update: erasing from _tweens would shift entries under its indices. The
// owners must still exist, because their fields are read and lowered here.
void Tweener::RemoveDestroyed() {
    DropFromLanes([](const SceneObject& o) { return o.IsDestroying(); });
    for (auto* list : {&_tweens, &_added}) {
        for (auto& t : *list)
            if (!t.dead && t.owner->IsDestroying()) Release(t);
        std::erase_if(*list, [](const Tween& t) { return t.dead; });
    }
}

// The list may belong to a tween that its own callback stops; Release leaves the set in place
// during an update, so this loop can go on.
void Tweener::Deliver(const std::vector<Resolved>& targets, const Value& arg, const char* prefix) {
    for (const auto& r : targets) {
        Component* c = r.component.Get();
        if (c == nullptr) continue;
        _host.GuardCall(
            *c, r.method->name,
            [&] {
                // A method without parameters is called without the value.
                r.method->Call(*c, r.method->arg == ArgKind::None ? Value() : arg);
            },
            prefix);
    }
}

namespace {

// Advances `count` times by `dt` and gives each tween's progress, at most 1; true when one of
// them is done. Called with the fixed block length, the loop becomes vector steps.
constexpr size_t kBlock = 64;

// The arrays must not overlap, and durations must be above 0. done gathers the comparisons without
// a branch. With elapsed 0.4, dt 0.2 and duration 0.5, progress 1.2 is cut to 1 and the result is
// true.
[[gnu::always_inline]] inline bool Advance(float* __restrict elapsed, const float* __restrict duration,
                                           float* __restrict progress, size_t count, float dt) {
    int done = 0;
    for (size_t i = 0; i < count; ++i) {
        float e = elapsed[i] + dt;
        elapsed[i] = e;
        done |= e >= duration[i];
        progress[i] = std::min(e / duration[i], 1.0f);
    }
    return done != 0;
}

}  // namespace

template <class Write>
void Tweener::UpdateVecLane(VecLane& lane, float dt, Write write) {
    // Times advance a block at a time, then the block's objects are written; the finished
    // tweens (rare) leave in a second pass.
    bool anyFinished = false;
    const size_t count = lane.Size();
    float progress[kBlock];
    for (size_t start = 0; start < count; start += kBlock) {
        const size_t n = std::min(kBlock, count - start);
        float* elapsed = lane.elapsed.data() + start;
        const float* duration = lane.duration.data() + start;
        anyFinished |= n == kBlock ? Advance(elapsed, duration, progress, kBlock, dt)
                                   : Advance(elapsed, duration, progress, n, dt);
        const VecTarget* t = lane.targets.data() + start;
        for (size_t i = 0; i < n; ++i) write(t[i], progress[i]);
    }
    if (!anyFinished) return;
    // Finished tweens had their last write, at progress 1, in the loop above, so they can go now.
    lane.Compact([&](size_t i) {
        if (lane.elapsed[i] < lane.duration[i]) return true;
        --lane.targets[i].owner->_tweenCount;
        --_live;
        return false;
    });
}

void Tweener::UpdateNumbers(float dt) {
    // A plain number tween has only its time to run; the finished ones leave in a second pass.
    bool anyFinished = false;
    for (PlainNumber& t : _numbers) {
        t.elapsed += dt;
        anyFinished |= t.elapsed >= t.duration;
    }
    if (!anyFinished) return;
    std::erase_if(_numbers, [&](const PlainNumber& done) {
        if (done.elapsed < done.duration) return false;
        --done.owner->_tweenCount;
        --_live;
        return true;
    });
}

void Tweener::Update(float dt) {
    auto at = [](const VecTarget& t, float p) {
        return Vec3{t.from.x + t.delta.x * p, t.from.y + t.delta.y * p, t.from.z + t.delta.z * p};
    };
    UpdateVecLane(_moves, dt, [&](const VecTarget& t, float p) {
        SceneObject& o = *t.owner;
        // Without a parent, local and world position are the same, so the field can be set
        // directly.
        if (o._parent == nullptr)
            o._localPosition = at(t, p);
        else
            o.SetPosition(at(t, p));
    });
    UpdateVecLane(_scales, dt, [&](const VecTarget& t, float p) { t.owner->_localScale = at(t, p); });
    UpdateNumbers(dt);
    _updating = true;
    size_t write = 0;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The owners live all over the heap: fetch one a few tweens ahead.
        constexpr size_t kAhead = 12;
        if (i + kAhead < count) __builtin_prefetch(&_tweens[i + kAhead].owner->_parent, 1);
        Tween& t = _tweens[i];
        if (t.dead) continue;
        t.elapsed += dt;
        bool finished = false;
        float p;
        // A zero duration jumps to the end at once. With a loop it is held at p = 1 until it is
        // stopped or its owner is destroyed.
        if (t.duration <= 0) {
            p = 1;
            finished = t.loop == LoopKind::None;
        } else if (t.loop == LoopKind::None) {
            p = t.elapsed / t.duration;
            if (p >= 1) {
                p = 1;
                finished = true;
            }
        } else {
            // With duration 2 and elapsed 2.5, cycles is 1.25: Restart gives 0.25, and PingPong,
            // on odd cycle 1, runs back and gives 0.75. Loops never set finished, so they run no
            // completion.
            float cycles = t.elapsed / t.duration;
            float whole = std::floor(cycles);
            p = cycles - whole;
            if (t.loop == LoopKind::PingPong && (static_cast<long>(whole) & 1)) p = 1 - p;
        }
        float e = t.ease == Ease::Linear ? p : SpringEase(p);
        Vec3 v{t.from.x + (t.to.x - t.from.x) * e, t.from.y + (t.to.y - t.from.y) * e,
               t.from.z + (t.to.z - t.from.z) * e};
        switch (t.kind) {
            case Kind::Move:
                if (t.owner->Parent() == nullptr)
                    t.owner->_localPosition = v;
                else
                    t.owner->SetPosition(v);
                break;
            case Kind::Scale:
                t.owner->_localScale = v;
                break;
            case Kind::Number:
                break;
        }
        if (t.callbacks != kNone) {
            const CallbackSet& set = _callbackSets[t.callbacks];
            // The last value is to.x itself, because from + (to - from) can be off by rounding.
            if (!set.update.empty()) Deliver(set.update, Value(finished ? t.to.x : v.x), "tween update ");
            // The update call just made may have stopped the owner; the tween is then dead and its
            // completion must not run.
            if (finished && !_tweens[i].dead && !set.complete.empty()) {
                Release(_tweens[i]);  // first: a stop of the owner inside the call must not run it twice
                Deliver(set.complete, set.completeArg, "tween completion ");
                continue;
            }
        }
        Tween& live = _tweens[i];
        if (finished && !live.dead) Release(live);
        if (live.dead) continue;
        // Survivors close the gaps left by dead entries and keep their order. If a later callback
        // stops one already placed, it stays dead in its slot until the next update drops it.
        if (write != i) {
            _tweens[write] = live;
            live.dead = true;  // the stale copy must not be stopped or released again
            live.callbacks = kNone;
        }
        ++write;
    }
    _tweens.resize(write);
    _updating = false;
    for (uint32_t index : _releasedDuringUpdate) {
        _callbackSets[index] = CallbackSet{};
        _freeCallbackSets.push_back(index);
    }
    _releasedDuringUpdate.clear();
    // Appended behind the older tweens, so among general tweens of one object the newer writes
    // last.
    if (!_added.empty()) {
        _tweens.insert(_tweens.end(), _added.begin(), _added.end());
        _added.clear();
    }
}

}  // namespace platform
