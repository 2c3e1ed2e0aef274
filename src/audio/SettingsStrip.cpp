/*
 * Starts the slide of a settings strip and serves the owner that spins the button. StartStripMove
 * disables the button first, so that a press does not start a second move midway, and relies on
 * the owner's EnableSettingsBtn to end that state. Lookups go through Require with the owner's
 * name in the text.
 */
#include "audio/SettingsStrip.h"

#include "platform/components/Animator.h"
#include "platform/components/Widgets.h"
#include "platform/core/ContentError.h"
#include "platform/core/Math.h"

namespace {

constexpr float kStripSeconds = 0.8f;
constexpr float kSpinPerFrame = 5;

}  // namespace

void SetStripButtonEnabled(const platform::Ref<platform::SceneObject>& button, bool enabled, const std::string& what) {
    platform::SceneObject* obj = platform::Require(button.Get(), what);
    platform::Require(obj->GetComponent<platform::Button>(), "Button on " + what)->SetEnabled(enabled);
}

void SpinAboutZ(platform::SceneObject& obj, float degrees) {
    constexpr float kRadiansPerDegree = 0.0174532924f;
    obj.SetLocalRotation(obj.LocalRotation() * platform::Quat::FromEuler(0, 0, degrees * kRadiansPerDegree));
}

float StartStripMove(platform::Component& owner, const StripParts& parts, bool isOpen) {
    std::string name = std::string(parts.owner) + ".";
    SetStripButtonEnabled(parts.settingsBtn, false, name + "settingsBtn");
    if (!isOpen) platform::Require(parts.btnsMask.Get(), name + "btnsMask")->SetActive(true);
    platform::SceneObject* strip = platform::Require(parts.btns.Get(), name + "btns");
    platform::Require(strip->GetComponent<platform::Animator>(), "Animator on " + name + "btns")
        ->Play(isOpen ? parts.outState : parts.inState);
    // On closing, the mask stays up until the strip has had its time to slide back.
    if (isOpen) owner.InvokeLater("HideMask", kStripSeconds);
    owner.InvokeLater("EnableSettingsBtn", kStripSeconds);
    // Opposite signs let closing undo the turn: ten frames at -5 degrees, then ten at 5, cancel
    // out.
    return isOpen ? kSpinPerFrame : -kSpinPerFrame;
}
