// SettingsManager, sound side: forwarding sound requests, the on/off buttons and loading the
// stored settings.
#include "audio/SettingsManager.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"

namespace {

// Puts sprites[index] on the image of a button. Sprite, object and image are all resolved before
// the assignment, so a bad index, an unset button or a missing image leaves the picture unchanged.
// buttonName serves only the error text.
void ShowSprite(const platform::Ref<platform::SceneObject>& button, const char* buttonName,
                const std::vector<const platform::Sprite*>& sprites, int index) {
    const platform::Sprite* sprite = platform::At(sprites, index, "SettingsManager.btnSprs");
    platform::SceneObject* obj = platform::Require(button.Get(), std::string("SettingsManager.") + buttonName);
    platform::Require(obj->GetComponent<platform::Image>(), std::string("Image on SettingsManager.") + buttonName)
        ->sprite = sprite;
}

}  // namespace

platform::RunStatic<platform::Ref<SettingsManager>> SettingsManager::Instance;

// Set at creation so that code running before this manager's OnStart can already reach it. An
// earlier manager is replaced without a check.
void SettingsManager::OnCreate() { Instance = this; }

void SettingsManager::OnStart() {
    Instance = this;
    // A fault in the stored-settings display must not keep the manager from finding the
    // audio manager: it is logged and the search is still scheduled.
    GetEngine().Guard("SettingsManager.VolumeControl on '" + Object().Name() + "'", [&] { VolumeControl(); });
    // The step is named by a string, which must match the name registered in Bind.
    InvokeLater("GetAudioManager", 0.3f);
}

void SettingsManager::GetAudioManager() {
    // When no object has the tag, a manager preset in the scene stays in use.
    if (platform::SceneObject* tagged = GetEngine().FindWithTag("Audio"))
        audioMngr = tagged->GetComponent<AudioManager>();
    BGMControl(0);
    SoundControl(0);
    // Runs a second time because the call in OnStart may have had no audio manager to give the
    // stored volumes to.
    VolumeControl();
}

void SettingsManager::BGMControl(int) {}

void SettingsManager::SoundControl(int) {}

// --- Sound requests -------------------------------------------------------------------------

void SettingsManager::BtnClickSnd() {
    // A missing manager drops the request, but a manager whose channel is unset counts as missing
    // content. The four requests that follow work the same way.
    if (AudioManager* a = Audio()) AudioManager::Channel(a->btnClickSrc, "btnClickSrc").Play();
}

void SettingsManager::SettingBtnClickSnd() {
    if (AudioManager* a = Audio()) AudioManager::Channel(a->settingClickSrc, "settingClickSrc").Play();
}

void SettingsManager::DropSnd() {
    if (AudioManager* a = Audio()) AudioManager::Channel(a->dropSrc, "dropSrc").Play();
}

void SettingsManager::RevealSnd() {
    if (AudioManager* a = Audio()) AudioManager::Channel(a->revealSrc, "revealSrc").Play();
}

void SettingsManager::LevelFinishSnd() {
    if (AudioManager* a = Audio()) AudioManager::Channel(a->levelFinishSrc, "levelFinishSrc").Play();
}

void SettingsManager::PlayLoopSnd(int n) {
    // The index is passed on as it comes, with no range check here; the clip lists belong to
    // AudioManager. The other requests that take n do the same.
    if (AudioManager* a = Audio()) a->PlayLoopSnd(n);
}

void SettingsManager::StopLoopSnd() {
    if (AudioManager* a = Audio()) a->StopLoopSnd();
}

void SettingsManager::PlayAtOnce(int n) {
    if (AudioManager* a = Audio()) a->PlayAtOnce(n);
}

void SettingsManager::PlayAtOnce1(int n) {
    if (AudioManager* a = Audio()) a->PlayAtOnce1(n);
}

void SettingsManager::PlayParticleSnd(int n) {
    if (AudioManager* a = Audio()) a->PlayParticle1Snd(n);
}

void SettingsManager::StopPartSounds() {
    if (AudioManager* a = Audio()) a->StopPartSounds();
}

void SettingsManager::StopSounds() {
    if (AudioManager* a = Audio()) a->StopSounds();
}

void SettingsManager::PlayBGM() {
    if (AudioManager* a = Audio()) a->PlayBGM();
}

void SettingsManager::PauseBGM() {
    if (AudioManager* a = Audio()) a->PauseBGM();
}

void SettingsManager::ChangeBGM(int n) {
    if (AudioManager* a = Audio()) a->ChangeBGM(n);
}

// --- Stored settings ------------------------------------------------------------------------

void SettingsManager::VolumeControl() {
    // Sliders, toggles, buttons and flags come first and need no audio manager, so the run from
    // OnStart can already show the stored state. An error in one of these steps ends the method
    // before the volumes reach the manager.
    platform::PrefStore& prefs = GetEngine().Prefs();
    if (platform::Slider* s = BGMSlider.Get()) s->SetValue(prefs.GetFloat(PrefKeys::kMusicVolume, 1.0f));
    if (platform::Slider* s = soundSlider.Get()) s->SetValue(prefs.GetFloat(PrefKeys::kSoundVolume, 1.0f));
    LoadToggles();

    // The buttons show "off" only for a stored exact 0.0; a missing key counts as off here.
    bool musicOff = prefs.GetFloat(PrefKeys::kMusicVolume, 0.0f) == 0.0f;
    ShowSprite(bgmBtn, "bgmBtn", btnSprs, musicOff ? 1 : 0);
    // Set together with the sprite so that the next press starts from what the button shows. With
    // 0.0 stored, the button gets btnSprs[1], BGmOn becomes true, and the next press switches
    // music on.
    BGmOn = musicOff;
    bool effectsOff = prefs.GetFloat(PrefKeys::kSoundVolume, 0.0f) == 0.0f;
    ShowSprite(soundBtn, "soundBtn", btnSprs, effectsOff ? 3 : 2);
    SFXOn = effectsOff;

    if (AudioManager* a = Audio()) {
        // The two control calls below take no argument and read these fields, so the fields must
        // be set first.
        a->BGMvolume = prefs.GetFloat(PrefKeys::kMusicVolume, 1.0f);
        a->soundVolume = prefs.GetFloat(PrefKeys::kSoundVolume, 1.0f);
        a->BGMVolumeControl();
        a->SoundVolumeControl();
    }
}

// Each press swaps between two states. With BGmOn false, the button gets btnSprs[1], the volume
// becomes 0.0 and BGmOn turns true; the next press gives btnSprs[0], 1.0 and false. A level in
// between, such as 0.4, does not come back after switching off and on. Without an audio manager a
// press changes neither the button nor the store.
void SettingsManager::BGMVolumeControl() {
    AudioManager* a = Audio();
    if (a == nullptr) return;
    // Comes first because it can fail: volume, flag and stored value then keep their old state
    // together.
    ShowSprite(bgmBtn, "bgmBtn", btnSprs, BGmOn ? 0 : 1);
    a->BGMvolume = BGmOn ? 1.0f : 0.0f;
    // Flipped after the sprite and the volume have been chosen, since both depend on the old
    // value.
    BGmOn = !BGmOn;
    a->BGMVolumeControl();
    // Stores the value just applied; VolumeControl later reads 0.0 as off and 1.0 as on.
    GetEngine().Prefs().SetFloat(PrefKeys::kMusicVolume, a->BGMvolume);
}

// Follows the steps of BGMVolumeControl with the second sprite pair: from SFXOn false, the button
// gets btnSprs[3], the volume becomes 0.0 and SFXOn turns true.
void SettingsManager::SoundVolumeControl() {
    AudioManager* a = Audio();
    if (a == nullptr) return;
    ShowSprite(soundBtn, "soundBtn", btnSprs, SFXOn ? 2 : 3);
    a->soundVolume = SFXOn ? 1.0f : 0.0f;
    SFXOn = !SFXOn;
    a->SoundVolumeControl();
    GetEngine().Prefs().SetFloat(PrefKeys::kSoundVolume, a->soundVolume);
}

// Registers fields and methods under string names. A method started by name, as OnStart does with
// GetAudioManager, depends on its entry here, so a string must change together with its users.
void SettingsManager::Bind(platform::ClassBuilder<SettingsManager>& b) {
    b.Field("audioMngr", &SettingsManager::audioMngr);
    b.Field("BGMSlider", &SettingsManager::BGMSlider);
    b.Field("soundSlider", &SettingsManager::soundSlider);
    b.Field("bgmBtn", &SettingsManager::bgmBtn);
    b.Field("soundBtn", &SettingsManager::soundBtn);
    b.Field("btnSprs", &SettingsManager::btnSprs);
    // Values bound to these two flags last until VolumeControl replaces them from the store.
    b.Field("BGmOn", &SettingsManager::BGmOn);
    b.Field("SFXOn", &SettingsManager::SFXOn);
    b.Field("settingsBtn", &SettingsManager::settingsBtn);
    b.Field("btns", &SettingsManager::btns);
    b.Field("btnsMask", &SettingsManager::btnsMask);
    b.Field("VibrateToggle", &SettingsManager::VibrateToggle);
    b.Field("TutorialToggle", &SettingsManager::TutorialToggle);
    // LoadToggles overwrites both flags from the store, so bound values hold only until the first
    // VolumeControl.
    b.Field("isVibrate", &SettingsManager::isVibrate);
    b.Field("isTutorial", &SettingsManager::isTutorial);
    // Sound side.
    b.Method("BtnClickSnd", &SettingsManager::BtnClickSnd);
    b.Method("SettingBtnClickSnd", &SettingsManager::SettingBtnClickSnd);
    b.Method("DropSnd", &SettingsManager::DropSnd);
    b.Method("RevealSnd", &SettingsManager::RevealSnd);
    b.Method("LevelFinishSnd", &SettingsManager::LevelFinishSnd);
    b.Method("PlayLoopSnd", &SettingsManager::PlayLoopSnd);
    b.Method("StopLoopSnd", &SettingsManager::StopLoopSnd);
    b.Method("PlayAtOnce", &SettingsManager::PlayAtOnce);
    b.Method("PlayAtOnce1", &SettingsManager::PlayAtOnce1);
    b.Method("PlayParticleSnd", &SettingsManager::PlayParticleSnd);
    b.Method("StopPartSounds", &SettingsManager::StopPartSounds);
    b.Method("StopSounds", &SettingsManager::StopSounds);
    b.Method("PlayBGM", &SettingsManager::PlayBGM);
    b.Method("PauseBGM", &SettingsManager::PauseBGM);
    b.Method("ChangeBGM", &SettingsManager::ChangeBGM);
    b.Method("VolumeControl", &SettingsManager::VolumeControl);
    b.Method("BGMVolumeControl", &SettingsManager::BGMVolumeControl);
    b.Method("SoundVolumeControl", &SettingsManager::SoundVolumeControl);
    b.Method("GetAudioManager", &SettingsManager::GetAudioManager);
    b.Method("BGMControl", &SettingsManager::BGMControl);
    b.Method("SoundControl", &SettingsManager::SoundControl);
    // Popup and navigation side.
    b.Method("SettingsControl", &SettingsManager::SettingsControl);
    b.Method("vibrateToggleControl", &SettingsManager::vibrateToggleControl);
    b.Method("TutorialToggleControl", &SettingsManager::TutorialToggleControl);
    b.Method("GotoHome", &SettingsManager::GotoHome);
    b.Method("GotoMenu", &SettingsManager::GotoMenu);
    b.Method("GotoRestart", &SettingsManager::GotoRestart);
    // Bound to an empty method: a call by this name succeeds and changes nothing.
    b.Method("ClosePopup", &SettingsManager::ClosePopup);
    // This and HideMask are the delayed ends of a strip move; without EnableSettingsBtn the button
    // would keep spinning, as nothing else here clears isRotating.
    b.Method("EnableSettingsBtn", &SettingsManager::EnableSettingsBtn);
    b.Method("HideMask", &SettingsManager::HideMask);
}

PLATFORM_COMPILE_CLASS(SettingsManager);
