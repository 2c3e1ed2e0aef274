#include "platform/time/Tweener.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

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

void Tweener::Number(SceneObject& owner, float from, float to, float duration, const TweenCallback* onUpdate,
                     const TweenCallback* onComplete) {
    Add(owner, Kind::Number, {from, 0, 0}, {to, 0, 0}, duration, Ease::Linear, LoopKind::None, onUpdate, onComplete);
}

std::vector<Tweener::Resolved> Tweener::Resolve(const TweenCallback& cb) const {
    std::vector<Resolved> out;
    if (cb.target == nullptr || cb.method.empty()) return out;
    for (auto& c : cb.target->Components())
        if (const MethodInfo* m = c->Class().FindMethod(cb.method)) out.push_back({Ref<Component>(c.get()), m});
    return out;
}

bool Tweener::AddPlain(SceneObject& owner, Kind kind, Vec3 from, Vec3 to, float duration, Ease ease, LoopKind loop,
                       const TweenCallback* onUpdate, const TweenCallback* onComplete) {
    // A move or scale of an object that already has a tween keeps the general array, so the
    // one made later still writes last. A number tween writes nothing.
    if (ease != Ease::Linear || loop != LoopKind::None || !(duration > 0) || onUpdate != nullptr ||
        onComplete != nullptr || (kind != Kind::Number && owner._tweenCount != 0))
        return false;
    switch (kind) {
        case Kind::Move:
        case Kind::Scale:
            (kind == Kind::Move ? _moves : _scales)
                .push_back(PlainVec{&owner, from, {to.x - from.x, to.y - from.y, to.z - from.z}, 0, duration});
            break;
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
    Tween t{&owner, from, to, 0, std::max(0.0f, duration), callbacks, kind, ease, loop, false};
    (_updating ? _added : _tweens).push_back(t);
}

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

template <class Lane, class Drop>
void Tweener::DropFromLane(std::vector<Lane>& lane, Drop drop) {
    std::erase_if(lane, [&](const Lane& t) {
        if (!drop(*t.owner)) return false;
        --t.owner->_tweenCount;
        --_live;
        return true;
    });
}

void Tweener::StopAll(SceneObject& obj) {
    if (obj._tweenCount == 0) return;
    auto mine = [&](const SceneObject& o) { return &o == &obj; };
    DropFromLane(_moves, mine);
    DropFromLane(_scales, mine);
    DropFromLane(_numbers, mine);
    for (auto* list : {&_tweens, &_added})
        for (auto& t : *list)
            if (!t.dead && t.owner == &obj) Release(t);
}

void Tweener::RemoveDestroyed() {
    auto destroying = [](const SceneObject& o) { return o.IsDestroying(); };
    DropFromLane(_moves, destroying);
    DropFromLane(_scales, destroying);
    DropFromLane(_numbers, destroying);
    for (auto* list : {&_tweens, &_added}) {
        for (auto& t : *list)
            if (!t.dead && t.owner->IsDestroying()) Release(t);
        std::erase_if(*list, [](const Tween& t) { return t.dead; });
    }
}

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

template <class Lane, class Write>
void Tweener::UpdateLane(std::vector<Lane>& lane, float dt, Write write) {
    // One pass without branches per tween; the finished ones (rare) leave in a second pass.
    bool anyFinished = false;
    const size_t count = lane.size();
    Lane* t = lane.data();
    for (size_t i = 0; i < count; ++i) {
        float elapsed = t[i].elapsed + dt;
        t[i].elapsed = elapsed;
        anyFinished |= elapsed >= t[i].duration;
        write(t[i], std::min(elapsed / t[i].duration, 1.0f));
    }
    if (!anyFinished) return;
    std::erase_if(lane, [&](const Lane& done) {
        if (done.elapsed < done.duration) return false;
        --done.owner->_tweenCount;
        --_live;
        return true;
    });
}

void Tweener::Update(float dt) {
    auto at = [](const PlainVec& t, float p) {
        return Vec3{t.from.x + t.delta.x * p, t.from.y + t.delta.y * p, t.from.z + t.delta.z * p};
    };
    UpdateLane(_moves, dt, [&](PlainVec& t, float p) {
        SceneObject& o = *t.owner;
        if (o._parent == nullptr)
            o._localPosition = at(t, p);
        else
            o.SetPosition(at(t, p));
    });
    UpdateLane(_scales, dt, [&](PlainVec& t, float p) { t.owner->_localScale = at(t, p); });
    UpdateLane(_numbers, dt, [](PlainNumber&, float) {});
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
            if (!set.update.empty()) Deliver(set.update, Value(finished ? t.to.x : v.x), "tween update ");
            if (finished && !_tweens[i].dead && !set.complete.empty()) {
                Release(_tweens[i]);  // first: a stop of the owner inside the call must not run it twice
                Deliver(set.complete, set.completeArg, "tween completion ");
                continue;
            }
        }
        Tween& live = _tweens[i];
        if (finished && !live.dead) Release(live);
        if (live.dead) continue;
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
    if (!_added.empty()) {
        _tweens.insert(_tweens.end(), _added.begin(), _added.end());
        _added.clear();
    }
}

}  // namespace platform
