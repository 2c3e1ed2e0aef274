/*
 * Joins two independent paths: OnCreate routes pointer clicks through Clicked to OnClick, and
 * OnUpdate sets the pulsing scale for as long as IsButtonEnabled holds.
 */
#include "shell/CustomButton.h"

#include <cmath>

#include "platform/components/Widgets.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"

bool CustomButton::IsButtonEnabled() const {
    // The group is the one OnUpdate last found, so before the first update only the Button counts.
    if (canvasGrp != nullptr && !canvasGrp->interactable) return false;
    const auto* button = Object().GetComponent<platform::Button>();
    return button == nullptr || button->IsInteractable();
}

void CustomButton::OnUpdate() {
    // Looked up anew each update, so a group added or removed later is noticed.
    canvasGrp = Object().GetComponent<platform::ViewGroup>();
    if (!Pulsate || !IsButtonEnabled()) return;
    GetEngine().RequestFrame();
    // Taken from the clock rather than summed up, so after a pause the pulse continues at the
    // current time's phase, not where it stopped.
    const float product = static_cast<float>(GetEngine().RealTime()) * speed;
    const float offset = static_cast<float>(std::cos(static_cast<double>(product))) * pulseScale;
    Object().SetLocalScale({startScale.x + offset, startScale.y + offset, startScale.z + offset});
}

void CustomButton::OnCreate() {
    // The Button takes no click while it is not interactable; the pointer's click always comes.
    auto* events = Object().GetComponent<platform::PointerEvents>();
    if (events == nullptr) events = Object().AddComponent<platform::PointerEvents>();
    events->onClick.AddListener([this] { Clicked(); }, this);
}

void CustomButton::Clicked() {
    if (!OnClick.Empty()) OnClick.Raise();
}

void CustomButton::Bind(platform::ClassBuilder<CustomButton>& b) {
    b.Field("Pulsate", &CustomButton::Pulsate);
    b.Field("speed", &CustomButton::speed);
    b.Field("startScale", &CustomButton::startScale);
    b.Field("OnClick", &CustomButton::OnClick);
}

PLATFORM_COMPILE_CLASS(CustomButton);
