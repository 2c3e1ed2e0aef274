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
    _calls.Schedule(c, method, _time + std::max(0.0f, delay), std::move(arg));
}

void Engine::CancelCalls(Component& c, const MethodInfo* method) { _calls.Cancel(c, method); }

bool Engine::HasCall(const Component& c, const MethodInfo* method) const { return _calls.Has(c, method); }

void Engine::RunDelayedCalls() { _calls.Run(_time + kTimeEpsilon); }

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
