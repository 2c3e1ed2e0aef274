// AudioControl: a simple audio owner with four channels and two clip tables, reached through
// the static `instance` (the most recently created one). SettingPanel drives its volumes.
#pragma once

#include <vector>

#include "platform/components/AudioChannel.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

class AudioControl : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<AudioControl>& b);

    // Set when an AudioControl is created.
    static platform::RunStatic<platform::Ref<AudioControl>> instance;

    platform::Ref<platform::AudioChannel> BGM;        // music
    platform::Ref<platform::AudioChannel> PlaySound;  // one-shot effects
    platform::Ref<platform::AudioChannel> PlayLoop;   // looping effects (loop set in the scene)
    platform::Ref<platform::AudioChannel> BtnClick;   // button click (clip set in the scene)
    std::vector<const platform::AudioClip*> SingleClips;
    std::vector<const platform::AudioClip*> LoopClips;

    // SingleClips[n] once on PlaySound, on top of what it plays; nothing without a channel or
    // for an empty slot. An index outside the table is a content error.
    void Play(int n);
    // PlayLoop clip := LoopClips[n], from its beginning; same conditions as Play.
    void PlayLoops(int n);
    void PlayBtnClick();
    void StopLoop();
    // Stops nothing: kept for bindings.
    void StopAllSounds() {}
    // BGM volume := n.
    void BGVolumeControl(float n);
    // Volume of PlaySound, PlayLoop and BtnClick := n.
    void SfxVolumeControl(float n);

    void OnCreate() override { instance = this; }
};

PLATFORM_EXTERN_CLASS(AudioControl);
