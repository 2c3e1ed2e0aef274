#include "platform/core/Component.h"

#include "platform/core/ContentError.h"
#include "platform/core/DebugLog.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

Engine& Component::GetEngine() const { return _object->GetEngine(); }

ObjectHost& Component::Host() const { return _object->Host(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Host().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroying && _object->ActiveInHierarchy(); }

namespace {
// The method InvokeLater asks for; null (logged) when the class has none of that name.
const MethodInfo* MethodToCallLater(const ClassInfo& cls, ObjectHost& host, std::string_view method, const Value& arg) {
    const MethodInfo* m = cls.FindMethod(method);
    if (m == nullptr) [[unlikely]] {
        host.Log().Write("InvokeLater: " + cls.name + " has no method '" + std::string(method) + "'");
        return nullptr;
    }
    if (!m->Fits(arg)) [[unlikely]]
        throw ContentError("InvokeLater: " + m->Mismatch(cls.name, arg));
    return m;
}

// Out of line, so that the common way in makes no Value and saves no registers for one.
[[gnu::noinline]] void InvokeLaterWithNothing(Component& c, std::string_view method, float delay) {
    c.InvokeLater(method, delay, Value());
}
}  // namespace

void Component::InvokeLater(std::string_view method, float delay) {
    // A method without parameters goes straight in; anything else (an unknown name, a method
    // that takes an argument) takes the general way, which logs or throws.
    const MethodInfo* m = _class->FindMethod(method);
    if (m == nullptr || m->arg != ArgKind::None) [[unlikely]] {
        InvokeLaterWithNothing(*this, method, delay);
        return;
    }
    Host().ScheduleCall(*this, *m, delay);
}

void Component::InvokeLater(std::string_view method, float delay, Value arg) {
    if (const MethodInfo* m = MethodToCallLater(*_class, Host(), method, arg))
        Host().ScheduleCall(*this, *m, delay, std::move(arg));
}

void Component::CancelInvokes() { Host().CancelCalls(*this, nullptr); }

void Component::CancelInvokes(std::string_view method) {
    if (const MethodInfo* m = _class->FindMethod(method)) Host().CancelCalls(*this, m);
}

bool Component::IsInvoking(std::string_view method) const {
    const MethodInfo* m = _class->FindMethod(method);
    return m != nullptr && Host().HasCall(*this, m);
}

void Component::StartRoutine(TimedRoutine routine) { Host().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { Host().StopRoutines(*this); }

bool Component::Call(std::string_view method, const Value& arg) {
    const MethodInfo* m = _class->FindMethod(method);
    if (m == nullptr) return false;
    m->Call(*this, arg);
    return true;
}

}  // namespace platform
