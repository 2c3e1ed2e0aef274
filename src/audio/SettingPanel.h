// SettingPanel: two volume sliders, stored under "MUSICVOL" and "SFXVOL", that drive the
// volumes of AudioControl::instance. The sliders' listeners call the Adjust operations with
// the slider object as argument.
#pragma once

#include "platform/components/Widgets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class SettingPanel : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<SettingPanel>& b);

    platform::Ref<platform::Slider> MusicSlider;
    platform::Ref<platform::Slider> SfxSlider;

    // Loads both stored volumes (1.0 when missing) into the sliders (notifying their
    // listeners) and into AudioControl::instance.
    void CheckSliderStatus();
    // Takes the value of the slider on `s`, stores it and applies it to the music / effects.
    void AdjustMusicVolume(platform::SceneObject* s);
    void AdjustSfxVolume(platform::SceneObject* s);

    void OnStart() override { CheckSliderStatus(); }

private:
    float MusicVolume = 1;
    float SfxVolume = 1;
};

PLATFORM_EXTERN_CLASS(SettingPanel);
