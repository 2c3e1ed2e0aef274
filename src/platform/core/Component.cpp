#include "platform/core/Component.h"

#include "platform/engine/Engine.h"

namespace platform {

Engine& Component::GetEngine() const { return _object->GetEngine(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    GetEngine().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroying && _object->ActiveInHierarchy(); }

void Component::InvokeLater(std::string_view method, float delay) { InvokeLater(method, delay, Value()); }

void Component::InvokeLater(std::string_view method, float delay, Value arg) {
    const MethodInfo* m = _class->FindMethod(method);
    if (m == nullptr) {
        GetEngine().Log().Write("InvokeLater: " + _class->name + " has no method '" + std::string(method) + "'");
        return;
    }
    GetEngine().ScheduleCall(*this, *m, delay, std::move(arg));
}

void Component::CancelInvokes() { GetEngine().CancelCalls(*this, nullptr); }

void Component::CancelInvokes(std::string_view method) {
    if (const MethodInfo* m = _class->FindMethod(method)) GetEngine().CancelCalls(*this, m);
}

bool Component::IsInvoking(std::string_view method) const {
    const MethodInfo* m = _class->FindMethod(method);
    return m != nullptr && GetEngine().HasCall(*this, m);
}

void Component::StartRoutine(TimedRoutine routine) { GetEngine().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { GetEngine().StopRoutines(*this); }

bool Component::Call(std::string_view method, const Value& arg) {
    const MethodInfo* m = _class->FindMethod(method);
    if (m == nullptr) return false;
    m->Call(*this, arg);
    return true;
}

}  // namespace platform
