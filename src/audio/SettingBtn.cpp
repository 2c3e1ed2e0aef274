/*
 * Starts a strip move on each press and turns the button every frame until EnableSettingsBtn ends
 * the spin.
 */
#include "audio/SettingBtn.h"

#include "audio/SettingsStrip.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

void SettingBtn::SettingsControl() {
    isRotating = true;
    // The helper gets the state from before the flip below: false on the first press, which opens
    // the strip. It returns the spin speed OnUpdate uses.
    rotSpeed =
        StartStripMove(*this, {"SettingBtn", settingsBtn, btns, btnsMask, "SettingIn", "SettingOut"}, isSettingsOpen);
    isSettingsOpen = !isSettingsOpen;
}

void SettingBtn::EnableSettingsBtn() {
    SetStripButtonEnabled(settingsBtn, true, "SettingBtn.settingsBtn");
    isRotating = false;
}

void SettingBtn::HideMask() { platform::Require(btnsMask.Get(), "SettingBtn.btnsMask")->SetActive(false); }

void SettingBtn::OnUpdate() {
    // Per frame, not per second.
    if (!isRotating) return;
    // Reached only while spinning, so an idle button requests no frames.
    GetEngine().RequestFrame();
    // An unset button skips the turn here without an error, unlike in HideMask's check of the
    // mask.
    if (platform::SceneObject* button = settingsBtn.Get()) SpinAboutZ(*button, rotSpeed);
}

void SettingBtn::Bind(platform::ClassBuilder<SettingBtn>& b) {
    b.Field("settingsBtn", &SettingBtn::settingsBtn);
    b.Field("btnsMask", &SettingBtn::btnsMask);
    b.Field("btns", &SettingBtn::btns);
    b.Method("SettingsControl", &SettingBtn::SettingsControl);
    b.Method("EnableSettingsBtn", &SettingBtn::EnableSettingsBtn);
    b.Method("HideMask", &SettingBtn::HideMask);
}

PLATFORM_COMPILE_CLASS(SettingBtn);
