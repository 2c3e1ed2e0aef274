// Engine: delayed calls by method name and timed routines (frame step 5).
#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame times add up in floats; due "now" includes this
}  // namespace

// [SECTION] Delayed calls and routines --------------------------------------------------------

void Engine::ScheduleCall(Component& c, const MethodInfo& method, float delay, Value arg) {
    uint32_t slot;
    if (!_freeCallSlots.empty()) {
        slot = _freeCallSlots.back();
        _freeCallSlots.pop_back();
        _callSlots[slot] = CallSlot{&c, &method, std::move(arg)};
    } else {
        slot = static_cast<uint32_t>(_callSlots.size());
        _callSlots.push_back(CallSlot{&c, &method, std::move(arg)});
    }
    ++c._pendingCalls;
    _callHeap.push_back(CallKey{_time + std::max(0.0f, delay), _callSeq++, slot});
    std::push_heap(_callHeap.begin(), _callHeap.end(), std::greater<>());
}

void Engine::CancelCalls(Component& c, const MethodInfo* method) {
    if (c._pendingCalls == 0) return;
    // Cancelling is rare: drop the keys and free the slots in one pass, then re-heap.
    auto cancelled = [&](const CallKey& key) {
        CallSlot& slot = _callSlots[key.slot];
        if (slot.component != &c || (method != nullptr && slot.method != method)) return false;
        slot = CallSlot{nullptr, nullptr, Value()};
        _freeCallSlots.push_back(key.slot);
        --c._pendingCalls;
        return true;
    };
    std::erase_if(_callHeap, cancelled);
    std::make_heap(_callHeap.begin(), _callHeap.end(), std::greater<>());
}

bool Engine::HasCall(const Component& c, const MethodInfo* method) const {
    if (c._pendingCalls == 0) return false;
    for (auto& slot : _callSlots)
        if (slot.component == &c && slot.method == method) return true;
    return false;
}

void Engine::DropCallsOfDestroyed() {
    for (auto& slot : _callSlots)
        if (slot.component != nullptr && slot.component->_destroying) slot.component = nullptr;
    _callsOfDestroyed = false;
}

void Engine::RunDelayedCalls() {
    // Calls asked for while these run are due no earlier than the next frame.
    const uint64_t lastSeq = _callSeq;
    const double now = _time + kTimeEpsilon;
    size_t deferred = 0;
    while (_callHeap.size() > deferred && _callHeap.front().due <= now) {
        std::pop_heap(_callHeap.begin(), _callHeap.end() - static_cast<long>(deferred), std::greater<>());
        CallKey key = _callHeap[_callHeap.size() - 1 - deferred];
        if (key.seq >= lastSeq) {
            // Keep it at the back, outside the heap, until this frame's calls are done.
            std::swap(_callHeap[_callHeap.size() - 1 - deferred], _callHeap.back());
            ++deferred;
            continue;
        }
        _callHeap.erase(_callHeap.end() - 1 - static_cast<long>(deferred));
        CallSlot call = std::move(_callSlots[key.slot]);
        _callSlots[key.slot].component = nullptr;
        _freeCallSlots.push_back(key.slot);
        Component* c = call.component;
        if (c == nullptr) continue;
        --c->_pendingCalls;
        if (c->_destroying) continue;
        GuardCall(*c, call.method->name, [&] { call.method->Call(*c, call.arg); });
    }
    for (size_t i = _callHeap.size() - deferred; i < _callHeap.size(); ++i)
        std::push_heap(_callHeap.begin(), _callHeap.begin() + static_cast<long>(i) + 1, std::greater<>());
}

void Engine::StartRoutine(Component& owner, TimedRoutine routine) {
    TimedRoutine::Handle h = routine.Release();
    if (!h) return;
    bool done = true;
    GuardCall(owner, "routine", [&] {
        done = StepRoutine(h);
        if (done && h.promise().error) std::rethrow_exception(h.promise().error);
    });
    if (done) {
        h.destroy();
        return;
    }
    _routines.push_back(Routine{&owner, owner.LifeToken(), h});
}

void Engine::StopRoutines(Component& owner) {
    for (auto& r : _routines)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
}

bool Engine::StepRoutine(TimedRoutine::Handle h) {
    auto& p = h.promise();
    if (p.child) {
        if (!p.child.done() && !StepRoutine(p.child)) return false;
        p.child = nullptr;
    } else if (p.waitFor) {
        if (!p.waitFor->IsDone()) return false;
    } else if (_frame < p.wakeFrame || _time + kTimeEpsilon < p.wakeTime) {
        return false;
    }
    p.waitFor.reset();
    p.wakeFrame = -1;
    p.wakeTime = 0;
    h.resume();
    return h.done();
}

void Engine::RunRoutines() {
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = _routines[i];
        if (!r.handle) continue;
        if (r.life.expired() || r.owner->_destroying) {
            r.handle.destroy();
            r.handle = nullptr;
            continue;
        }
        bool done = true;
        TimedRoutine::Handle h = r.handle;
        GuardCall(*r.owner, "routine", [&] {
            done = StepRoutine(h);
            if (done && h.promise().error) std::rethrow_exception(h.promise().error);
        });
        // StartRoutine may have grown the vector; index again.
        if (done && _routines[i].handle) {
            _routines[i].handle.destroy();
            _routines[i].handle = nullptr;
        }
    }
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](const Routine& r) { return !r.handle; }),
                    _routines.end());
}

bool TimedRoutine::await_suspend(Handle parent) {
    parent.promise().child = _handle;
    _handle.resume();
    if (_handle.done()) {
        parent.promise().child = nullptr;
        return false;
    }
    return true;
}

void TimedRoutine::await_resume() {
    if (_handle && _handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

void WaitSeconds::await_suspend(TimedRoutine::Handle h) const {
    Engine* e = Engine::Current();
    h.promise().wakeTime = e->Time() + seconds;
    h.promise().wakeFrame = e->FrameCount() + 1;
}

void NextFrame::await_suspend(TimedRoutine::Handle h) const {
    Engine* e = Engine::Current();
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = e->FrameCount() + 1;
}

}  // namespace platform
