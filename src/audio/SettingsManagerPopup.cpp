// SettingsManager, popup and navigation side: the settings strip, the two stored toggles and
// the scene navigation buttons.
#include "audio/SettingsManager.h"
#include "audio/SettingsStrip.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"

namespace {}  // namespace

void SettingsManager::LoadToggles() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    bool vibrate = prefs.GetInt(PrefKeys::kVibrate, 1) == 1;
    bool tutorial = prefs.GetInt(PrefKeys::kMiniTutorial, 1) == 1;
    isVibrate = vibrate;
    isTutorial = tutorial;
    if (platform::Toggle* t = VibrateToggle.Get()) t->SetIsOn(vibrate);
    if (platform::Toggle* t = TutorialToggle.Get()) t->SetIsOn(tutorial);
}

void SettingsManager::SettingsControl() {
    isRotating = true;
    rotSpeed = StartStripMove(
        *this, {"SettingsManager", settingsBtn, btns, btnsMask, "SettingsAnimIn", "SettingsAnimOut"}, isSettingsOpen);
    isSettingsOpen = !isSettingsOpen;
    SettingBtnClickSnd();
}

void SettingsManager::EnableSettingsBtn() {
    SetStripButtonEnabled(settingsBtn, true, "SettingsManager.settingsBtn");
    isRotating = false;
}

void SettingsManager::HideMask() { platform::Require(btnsMask.Get(), "SettingsManager.btnsMask")->SetActive(false); }

void SettingsManager::OnUpdate() {
    // Counted per frame, not per second: the total turn follows the frame rate.
    if (!isRotating) return;
    GetEngine().RequestFrame();
    if (platform::SceneObject* button = settingsBtn.Get()) SpinAboutZ(*button, rotSpeed);
}

void SettingsManager::vibrateToggleControl() {
    bool on = platform::Require(VibrateToggle.Get(), "SettingsManager.VibrateToggle")->IsOn();
    GetEngine().Prefs().SetInt(PrefKeys::kVibrate, on ? 1 : 0);
}

void SettingsManager::TutorialToggleControl() {
    bool on = platform::Require(TutorialToggle.Get(), "SettingsManager.TutorialToggle")->IsOn();
    GetEngine().Prefs().SetInt(PrefKeys::kMiniTutorial, on ? 1 : 0);
}

// The load takes effect after this handler returns, so Instance is still this scene's manager
// and the click plays on the persistent audio manager across the switch.
void SettingsManager::GotoHome(int) {
    GetEngine().LoadScene("Home");
    Instance.Get()->BtnClickSnd();
}

void SettingsManager::GotoMenu(int) {
    GetEngine().LoadScene("Menu");
    Instance.Get()->BtnClickSnd();
}

void SettingsManager::GotoRestart() {
    platform::Engine& engine = GetEngine();
    engine.LoadScene(engine.ActiveScene().Name());
    Instance.Get()->BtnClickSnd();
}
