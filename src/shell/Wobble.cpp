/*
 * Moves one object for a short time and then puts it back. Start records the object's pose,
 * OnUpdate sets a new pose from that record and the elapsed share of the time, and Finish restores
 * the part the kind has moved. As each frame starts from the record, errors do not add up.
 */
#include "shell/Wobble.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kWiggleRadians = 0.21f;  // about 12 degrees
constexpr float kBounceGrowth = 0.18f;
constexpr float kShakeUnits = 0.15f;
constexpr float kSwings = 3;  // to-and-fro swings of a wiggle or shake

}  // namespace

Wobble& Wobble::Start(platform::SceneObject& obj, Kind kind, float seconds) {
    Wobble* w = obj.GetComponent<Wobble>();
    if (w == nullptr) w = obj.AddComponent<Wobble>();
    // Must come before the pose is recorded: a restart in mid-bounce would otherwise keep the
    // enlarged scale as the new start.
    w->Finish();
    w->SetEnabled(true);
    w->_kind = kind;
    // Keeps the division in OnUpdate away from zero.
    w->_seconds = seconds > 0 ? seconds : 0.01f;
    w->_elapsed = 0;
    w->_rotation = obj.Rotation();
    w->_scale = obj.LocalScale();
    w->_local = obj.LocalPosition();
    w->_running = true;
    w->GetEngine().RequestFrame();
    return *w;
}

void Wobble::OnUpdate() {
    if (!_running) return;
    GetEngine().RequestFrame();
    _elapsed += GetEngine().DeltaTime();
    if (_elapsed >= _seconds) {
        Finish();
        return;
    }
    const float t = _elapsed / _seconds;
    const float fade = 1 - t;
    platform::SceneObject& o = Object();
    switch (_kind) {
        case Kind::Wiggle:
            o.SetRotation(_rotation *
                          platform::Quat::FromEuler(0, 0, kWiggleRadians * fade * std::sin(2 * kPi * kSwings * t)));
            break;
        case Kind::Bounce:
            // Half a sine wave: 1.18 times the start scale at t = 0.5, back to 1 at t = 1.
            o.SetLocalScale(_scale * (1 + kBounceGrowth * std::sin(kPi * t)));
            break;
        case Kind::Shake:
            o.SetLocalPosition(_local + platform::Vec3{kShakeUnits * fade * std::sin(2 * kPi * kSwings * t), 0, 0});
            break;
    }
}

void Wobble::Finish() {
    if (!_running) return;
    _running = false;
    platform::SceneObject& o = Object();
    switch (_kind) {
        case Kind::Wiggle:
            o.SetRotation(_rotation);
            break;
        case Kind::Bounce:
            o.SetLocalScale(_scale);
            break;
        case Kind::Shake:
            o.SetLocalPosition(_local);
            break;
    }
}

PLATFORM_COMPILE_CLASS(Wobble);
