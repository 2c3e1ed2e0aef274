#include "audio/SettingBtn.h"

#include "audio/SettingsStrip.h"
#include "platform/Animator.h"
#include "platform/ContentError.h"

namespace {

constexpr float kStripSeconds = 0.8f;
constexpr float kSpinPerFrame = 5;

platform::Animator& StripAnimator(const platform::Ref<platform::SceneObject>& btns) {
    return *platform::Require(platform::Require(btns.Get(), "SettingBtn.btns")->GetComponent<platform::Animator>(),
                              "Animator on SettingBtn.btns");
}

}  // namespace

void SettingBtn::SettingsControl() {
    SetStripButtonEnabled(settingsBtn, false, "SettingBtn.settingsBtn");
    isRotating = true;
    if (isSettingsOpen) {
        StripAnimator(btns).Play("SettingOut");
        InvokeLater("HideMask", kStripSeconds);
        rotSpeed = kSpinPerFrame;
    } else {
        platform::Require(btnsMask.Get(), "SettingBtn.btnsMask")->SetActive(true);
        StripAnimator(btns).Play("SettingIn");
        rotSpeed = -kSpinPerFrame;
    }
    isSettingsOpen = !isSettingsOpen;
    InvokeLater("EnableSettingsBtn", kStripSeconds);
}

void SettingBtn::EnableSettingsBtn() {
    SetStripButtonEnabled(settingsBtn, true, "SettingBtn.settingsBtn");
    isRotating = false;
}

void SettingBtn::HideMask() { platform::Require(btnsMask.Get(), "SettingBtn.btnsMask")->SetActive(false); }

void SettingBtn::OnUpdate() {
    // Per frame, not per second.
    if (!isRotating) return;
    if (platform::SceneObject* button = settingsBtn.Get()) SpinAboutZ(*button, rotSpeed);
}
