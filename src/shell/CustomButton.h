// CustomButton: a button that pulses its scale around `startScale` while it can be pressed,
// and passes every pointer click on its object to `OnClick`, whether or not the button is
// enabled (only the pulse follows that). It sits on an object with a Button (the Button's
// own onClick may stay empty); the clicks come through the object's PointerEvents, added
// when there is none.
//
// Pulse: scale = startScale + cos(t * speed) * pulseScale on all three axes, t being the real
// time since the start; with the defaults it swings between 0.9 and 1.1 every 2π/4 ≈ 1.57 s.
// While the object's ViewGroup or its Button does not take input the scale stays where it is.
#pragma once

#include "platform/components/ViewGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneEvent.h"

class CustomButton : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<CustomButton>& b);

    bool Pulsate = true;
    float speed = 4;  // radians per second
    platform::Vec3 startScale{1, 1, 1};
    platform::SceneEvent OnClick;

    // Whether the button takes input now (no group, or an interactable one; and its Button).
    bool IsButtonEnabled() const;

    void OnCreate() override;
    void OnUpdate() override;

private:
    void Clicked();

    float pulseScale = 0.1f;
    platform::ViewGroup* canvasGrp = nullptr;
};

PLATFORM_EXTERN_CLASS(CustomButton);
