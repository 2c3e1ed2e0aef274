/*
 * Keeps suspended coroutines for their owners and resumes each once its wait is over. Start takes
 * the first step at once and stores only what is unfinished; Run then steps the stored ones
 * through Step, and NextWake tells how long nothing needs running. Stored handles are owned here
 * and destroyed on finish, Stop, Clear or the owner's end.
 */
#include "platform/time/Routines.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/ObjectHost.h"

namespace platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame times add up in floats; due "now" includes this
}  // namespace

Routines::~Routines() { Clear(); }

void Routines::Clear() {
    for (auto& r : _routines)
        if (r.handle) r.handle.destroy();
    _routines.clear();
}

void Routines::Start(Component& owner, TimedRoutine routine) {
    TimedRoutine::Handle h = routine.Release();
    if (!h) return;
    // Stays true if Step throws before returning, so the routine counts as finished.
    bool done = true;
    long frame = _host.FrameCount();
    double now = _host.Time();
    _host.GuardCall(owner, "routine", [&] {
        done = Step(h, frame, now);
        if (done && h.promise().error) std::rethrow_exception(h.promise().error);
    });
    if (done) {
        h.destroy();
        return;
    }
    _routines.push_back(Routine{&owner, owner.LifeToken(), h});
}

void Routines::Stop(Component& owner) {
    for (auto& r : _routines)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            // The entry stays, emptied, because Run walks by index; Run erases it at its end.
            r.handle = nullptr;
        }
}

bool Routines::Step(TimedRoutine::Handle h, long frame, double now) {
    auto& p = h.promise();
    if (p.child) {
        // The innermost child is stepped first; once it finishes, its parent resumes in the same
        // step.
        if (!p.child.done() && !Step(p.child, frame, now)) return false;
        p.child = nullptr;
    } else if (p.waitFor) {
        if (!p.waitFor->IsDone()) return false;
    } else if (frame < p.wakeFrame || now + kTimeEpsilon < p.wakeTime) {
        // With wakeFrame 11 and wakeTime 2.0, frame 10 waits whatever the time, while frame 11
        // resumes at 1.9999995 thanks to the epsilon.
        return false;
    }
    // Cleared before resuming, since the resumed code may set its next wait in these fields.
    p.waitFor.reset();
    p.wakeFrame = -1;
    p.wakeTime = 0;
    h.resume();
    return h.done();
}

double Routines::WakeOf(TimedRoutine::Handle h, double now) {
    const auto& p = h.promise();
    if (p.child && !p.child.done()) return WakeOf(p.child, now);
    // A condition has no known time, so it asks to be polled now.
    if (p.child || p.waitFor) return now;
    // A wait for the next frame has no time of its own (0); a wait of seconds has both.
    return std::max(now, p.wakeTime);
}

double Routines::NextWake(double now) const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& r : _routines)
        if (r.handle && !r.life.expired()) next = std::min(next, WakeOf(r.handle, now));
    return next;
}

void Routines::Run(long frame, double now) {
    // Routines started during this pass lie past `count` and wait for the next Run.
    size_t count = _routines.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = _routines[i];
        if (!r.handle) continue;
        // The life token is tested first: an expired one means `owner` must not be dereferenced.
        if (r.life.expired() || r.owner->_destroying) {
            r.handle.destroy();
            r.handle = nullptr;
            continue;
        }
        bool done = true;
        TimedRoutine::Handle h = r.handle;
        _host.GuardCall(*r.owner, "routine", [&] {
            done = Step(h, frame, now);
            if (done && h.promise().error) std::rethrow_exception(h.promise().error);
        });
        // Start may have grown the vector; index again.
        if (done && _routines[i].handle) {
            _routines[i].handle.destroy();
            _routines[i].handle = nullptr;
        }
    }
    std::erase_if(_routines, [](const Routine& r) { return !r.handle; });
}

}  // namespace platform
