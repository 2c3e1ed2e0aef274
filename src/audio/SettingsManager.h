// SettingsManager: the scene's entry point for sound and its settings popup. Game code plays
// sounds through SettingsManager::Instance.Get()->DropSnd() and so on; the requests go to the
// persistent AudioManager, found 0.3 s after the scene starts (or preset in the scene) and
// dropped silently until then. It owns the music / effects on-off buttons with their stored
// state, the settings button that slides a strip of further buttons in and out, the vibrate
// and tutorial toggles, and the navigation to "Home", "Menu" and the active scene.
#pragma once

#include <vector>

#include "audio/AudioManager.h"
#include "platform/components/Widgets.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

class SettingsManager : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<SettingsManager>& b);

    // The scene's manager; set when it is created and again when its scene starts.
    static platform::RunStatic<platform::Ref<SettingsManager>> Instance;

    // --- Sound side ------------------------------------------------------------------------------
    platform::Ref<AudioManager> audioMngr;          // unset: every sound request is dropped
    platform::Ref<platform::Slider> BGMSlider;      // optional: shows the stored music volume
    platform::Ref<platform::Slider> soundSlider;    // optional: shows the stored effects volume
    platform::Ref<platform::SceneObject> bgmBtn;    // music on/off button (with an image)
    platform::Ref<platform::SceneObject> soundBtn;  // effects on/off button (with an image)
    // [0] music on, [1] music off, [2] effects on, [3] effects off.
    std::vector<const platform::Sprite*> btnSprs;
    bool BGmOn = false;  // true while music is switched off
    bool SFXOn = false;  // true while effects are switched off

    // --- Popup side ------------------------------------------------------------------------------
    platform::Ref<platform::SceneObject> settingsBtn;  // spins; its button is off while the strip moves
    platform::Ref<platform::SceneObject> btns;         // strip with the states "SettingsAnimIn" / "SettingsAnimOut"
    platform::Ref<platform::SceneObject> btnsMask;     // shown while the strip is out or sliding back
    platform::Ref<platform::Toggle> VibrateToggle;     // optional
    platform::Ref<platform::Toggle> TutorialToggle;    // optional
    bool isVibrate = true;
    bool isTutorial = true;

    // Sound requests: each does nothing while no audio manager is known.
    void BtnClickSnd();
    void SettingBtnClickSnd();
    void DropSnd();
    void RevealSnd();
    void LevelFinishSnd();
    void PlayLoopSnd(int n);
    void StopLoopSnd();
    void PlayAtOnce(int n);
    void PlayAtOnce1(int n);
    // Particle sound n on particle channel 1.
    void PlayParticleSnd(int n);
    // Stops particle channel 2.
    void StopPartSounds();
    void StopSounds();
    void PlayBGM();
    void PauseBGM();
    void ChangeBGM(int n);

    // Reloads sliders, toggles, button sprites and flags from the store and, when the audio
    // manager is known, applies the stored volumes to it.
    void VolumeControl();
    // The music button: switches music off (volume 0) or on (volume 1) and stores it.
    void BGMVolumeControl();
    // The effects button: the same for the ten effect channels.
    void SoundVolumeControl();
    // Finds the audio manager on the object tagged "Audio", then VolumeControl().
    void GetAudioManager();
    // Kept for bindings; they change nothing.
    void BGMControl(int n);
    void SoundControl(int n);

    // Opens or closes the strip: 0.8 s of sliding and spinning with the button disabled.
    void SettingsControl();
    // Store the toggle's state under "Vibrate" / "MiniTutor" (1 on, 0 off).
    void vibrateToggleControl();
    void TutorialToggleControl();
    // Load "Home", "Menu" or the active scene again, then the click sound (n is not used).
    void GotoHome(int n);
    void GotoMenu(int n);
    void GotoRestart();
    void ClosePopup() {}
    // Delayed steps of SettingsControl.
    void EnableSettingsBtn();
    void HideMask();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // The audio manager, or null when none is known yet.
    AudioManager* Audio() const { return audioMngr.Get(); }
    // Step 3 of VolumeControl: the vibrate and tutorial flags and toggles.
    void LoadToggles();

    bool isSettingsOpen = false;
    bool isRotating = false;
    float rotSpeed = 0;  // degrees per frame: -5 opening, +5 closing
};

PLATFORM_EXTERN_CLASS(SettingsManager);
