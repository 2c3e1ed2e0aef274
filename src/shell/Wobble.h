// Wobble: a short answer-to-a-touch motion on one object, added by code to the object it
// moves and restarted by a second touch. Every kind ends where it began: the rotation, scale
// or local position the object had when the motion started is put back exactly.
//   Wiggle  rotates to and fro about z ("not yet")
//   Bounce  grows and settles ("this one")
//   Shake   slides left and right ("locked")
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Wobble : public platform::Component {
public:
    enum class Kind { Wiggle, Bounce, Shake };

    // Starts (or restarts) `kind` on obj over `seconds`.
    static Wobble& Start(platform::SceneObject& obj, Kind kind, float seconds);

    bool Running() const { return _running; }
    Kind Current() const { return _kind; }

    void OnUpdate() override;
    void OnDisable() override { Finish(); }

private:
    void Finish();

    Kind _kind = Kind::Wiggle;
    float _seconds = 0, _elapsed = 0;
    bool _running = false;
    platform::Quat _rotation;
    platform::Vec3 _scale, _local;
};

PLATFORM_EXTERN_CLASS(Wobble);
