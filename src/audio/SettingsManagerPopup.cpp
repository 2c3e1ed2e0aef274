// SettingsManager, popup and navigation side: the settings strip, the two stored toggles and
// the scene navigation buttons.
#include "audio/SettingsManager.h"
#include "audio/SettingsStrip.h"
#include "platform/Animator.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"

namespace {

constexpr const char* kVibrateKey = "Vibrate";
constexpr const char* kTutorialKey = "MiniTutor";
constexpr float kStripSeconds = 0.8f;
constexpr float kSpinPerFrame = 5;

}  // namespace

void SettingsManager::LoadToggles() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    bool vibrate = prefs.GetInt(kVibrateKey, 1) == 1;
    bool tutorial = prefs.GetInt(kTutorialKey, 1) == 1;
    isVibrate = vibrate;
    isTutorial = tutorial;
    if (platform::Toggle* t = VibrateToggle.Get()) t->SetIsOn(vibrate);
    if (platform::Toggle* t = TutorialToggle.Get()) t->SetIsOn(tutorial);
}

void SettingsManager::SettingsControl() {
    SetStripButtonEnabled(settingsBtn, false, "SettingsManager.settingsBtn");
    isRotating = true;
    if (isSettingsOpen) {
        platform::Require(platform::Require(btns.Get(), "SettingsManager.btns")->GetComponent<platform::Animator>(),
                          "Animator on SettingsManager.btns")
            ->Play("SettingsAnimOut");
        InvokeLater("HideMask", kStripSeconds);
        rotSpeed = kSpinPerFrame;
    } else {
        platform::Require(btnsMask.Get(), "SettingsManager.btnsMask")->SetActive(true);
        platform::Require(platform::Require(btns.Get(), "SettingsManager.btns")->GetComponent<platform::Animator>(),
                          "Animator on SettingsManager.btns")
            ->Play("SettingsAnimIn");
        rotSpeed = -kSpinPerFrame;
    }
    isSettingsOpen = !isSettingsOpen;
    InvokeLater("EnableSettingsBtn", kStripSeconds);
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
    if (platform::SceneObject* button = settingsBtn.Get()) SpinAboutZ(*button, rotSpeed);
}

void SettingsManager::vibrateToggleControl() {
    bool on = platform::Require(VibrateToggle.Get(), "SettingsManager.VibrateToggle")->IsOn();
    GetEngine().Prefs().SetInt(kVibrateKey, on ? 1 : 0);
}

void SettingsManager::TutorialToggleControl() {
    bool on = platform::Require(TutorialToggle.Get(), "SettingsManager.TutorialToggle")->IsOn();
    GetEngine().Prefs().SetInt(kTutorialKey, on ? 1 : 0);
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
