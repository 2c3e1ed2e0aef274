/*
 * Passes two volumes between the preference store, the sliders and the shared AudioControl.
 * Loading runs from store to sliders and control; a slider change runs from the slider to the
 * store and then to the control.
 */
#include "audio/SettingPanel.h"

#include "audio/AudioControl.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"

namespace {

// Looked up on each call, so no pointer to the instance is kept here.
AudioControl& Control() { return *platform::Require(AudioControl::instance.Get().Get(), "AudioControl instance"); }

float SliderValue(platform::SceneObject* s, const char* what) {
    platform::SceneObject* obj = platform::Require(s, std::string(what) + " slider object");
    return platform::Require(obj->GetComponent<platform::Slider>(), std::string("Slider on '") + obj->Name() + "'")
        ->Value();
}

}  // namespace

void SettingPanel::CheckSliderStatus() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    MusicVolume = prefs.GetFloat(PrefKeys::kPanelMusicVolume, 1.0f);
    SfxVolume = prefs.GetFloat(PrefKeys::kPanelSoundVolume, 1.0f);
    // Setting a slider notifies its listeners, so an Adjust operation wired to it runs during
    // loading and writes the slider's value back to the store.
    platform::Require(MusicSlider.Get(), "SettingPanel.MusicSlider")->SetValue(MusicVolume);
    platform::Require(SfxSlider.Get(), "SettingPanel.SfxSlider")->SetValue(SfxVolume);
    // Applied directly as well, so the control gets the volumes even when no listener is wired.
    Control().BGVolumeControl(MusicVolume);
    Control().SfxVolumeControl(SfxVolume);
}

void SettingPanel::AdjustMusicVolume(platform::SceneObject* s) {
    // Read first: a missing object or slider leaves the stored volume as it was.
    MusicVolume = SliderValue(s, "music");
    GetEngine().Prefs().SetFloat(PrefKeys::kPanelMusicVolume, MusicVolume);
    Control().BGVolumeControl(MusicVolume);
}

void SettingPanel::AdjustSfxVolume(platform::SceneObject* s) {
    SfxVolume = SliderValue(s, "effects");
    GetEngine().Prefs().SetFloat(PrefKeys::kPanelSoundVolume, SfxVolume);
    Control().SfxVolumeControl(SfxVolume);
}

void SettingPanel::Bind(platform::ClassBuilder<SettingPanel>& b) {
    b.Field("MusicSlider", &SettingPanel::MusicSlider);
    b.Field("SfxSlider", &SettingPanel::SfxSlider);
    b.Method("CheckSliderStatus", &SettingPanel::CheckSliderStatus);
    b.Method("AdjustMusicVolume", &SettingPanel::AdjustMusicVolume);
    b.Method("AdjustSfxVolume", &SettingPanel::AdjustSfxVolume);
}

PLATFORM_COMPILE_CLASS(SettingPanel);
