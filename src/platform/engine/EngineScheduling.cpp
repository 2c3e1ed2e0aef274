// Engine: delayed calls by method name and timed routines (frame step 5), in their own classes.
#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace platform {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame times add up in floats; due "now" includes this
}  // namespace

double Engine::DueTime(const Component& c, float delay) {
    // A call on a component whose destruction hooks ran: dropped before the component goes.
    if (c._destroying) _callsOfDestroyed = true;
    return _time + std::max(0.0f, delay);
}

void Engine::ScheduleCall(Component& c, const MethodInfo& method, float delay) {
    _calls.Schedule(c, method, DueTime(c, delay));
}

void Engine::ScheduleCall(Component& c, const MethodInfo& method, float delay, Value&& arg) {
    _calls.Schedule(c, method, DueTime(c, delay), std::move(arg));
}

void Engine::CancelCalls(Component& c, const MethodInfo* method) { _calls.Cancel(c, method); }

bool Engine::HasCall(const Component& c, const MethodInfo* method) const { return _calls.Has(c, method); }

void Engine::RunDelayedCalls() { _calls.Run(_time + kTimeEpsilon); }

void Engine::StartRoutine(Component& owner, TimedRoutine routine) { _routines.Start(owner, std::move(routine)); }

void Engine::StopRoutines(Component& owner) { _routines.Stop(owner); }

void Engine::RunRoutines() { _routines.Run(_frame, _time); }

}  // namespace platform
