// AudioManager: owns the game's audio channels and clip tables. One instance lives on the
// object tagged "Audio", which survives scene loads; copies that later scenes bring along
// remove themselves. Game code reaches it through SettingsManager. The stored volumes reach its
// channels when it is created, before any of them plays, so music or sound switched off is
// silent from the first frame; each scene's SettingsManager applies them again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/components/AudioChannel.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"

class AudioManager : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<AudioManager>& b);

    // The living instance; set when its scene starts.
    static platform::RunStatic<platform::Ref<AudioManager>> instance;

    platform::Ref<platform::AudioChannel> bgmSrc;
    platform::Ref<platform::AudioChannel> btnClickSrc;
    platform::Ref<platform::AudioChannel> settingClickSrc;
    platform::Ref<platform::AudioChannel> revealSrc;
    platform::Ref<platform::AudioChannel> dropSrc;
    platform::Ref<platform::AudioChannel> levelFinishSrc;
    platform::Ref<platform::AudioChannel> particleSrc1;
    platform::Ref<platform::AudioChannel> particleSrc2;
    platform::Ref<platform::AudioChannel> specialSrc1;
    platform::Ref<platform::AudioChannel> specialSrc2;
    platform::Ref<platform::AudioChannel> LoopSnd;
    std::vector<const platform::AudioClip*> BGMClips;
    // The scenes of each piece of BGMClips, by index: names separated by spaces, '*' matching
    // any run of characters ("Decorate_*"); the first piece whose list matches a loaded scene
    // plays there. A scene of the piece already playing keeps it playing on; a scene no list
    // names leaves the music as it is.
    std::vector<std::string> BGMScenes;
    // The music's share of its volume while levelFinishSrc plays (the celebration's fanfare).
    float duckVolume = 0.35f;
    std::vector<const platform::AudioClip*> clips;
    std::vector<const platform::AudioClip*> particleClips;
    float BGMvolume = 1;
    float soundVolume = 1;

    // bgmSrc volume := BGMvolume.
    void BGMVolumeControl();
    // Volume of the ten effect channels := soundVolume.
    void SoundVolumeControl();
    // BGMVolumeControl, then SoundVolumeControl.
    void VolumeControl();
    // Music := BGMClips[n], looping, from its beginning.
    void ChangeBGM(int n);
    // The index of the piece BGMScenes gives `scene`, or -1.
    int PieceOfScene(std::string_view scene) const;
    void PlayBGM();
    void PauseBGM();
    // clips[n] once on btnClickSrc, on top of what it plays.
    void PlayBtnClickSnd(int n);
    // clips[n] once on specialSrc1, dropped while that channel still plays.
    void PlayAtOnce(int n);
    // clips[n] once on specialSrc2, overlapping what it plays.
    void PlayAtOnce1(int n);
    // particleSrc1 / particleSrc2 clip := particleClips[n], from its beginning.
    void PlayParticle1Snd(int n);
    void PlayParticle2Snd(int n);
    // LoopSnd clip := clips[n], looping, from its beginning.
    void PlayLoopSnd(int n);
    void StopLoopSnd();
    // Stops particleSrc2 only.
    void StopPartSounds();
    // Stops the click, particle and special channels; music, the loop and the drop, reveal,
    // level-finish and settings-click channels play on.
    void StopSounds();
    // n != 0 switches the music on/off state; then bgmSrc is muted exactly when it is off.
    // Returns whether music is on.
    bool BGMControl(int n);
    // As BGMControl for the ten effect channels.
    bool SoundControl(int n);
    // BGMvolume and soundVolume := the stored volumes (1.0 when missing), applied to every
    // channel that is set; an unset one is left for VolumeControl to report.
    void ApplyStoredVolumes();

    // `clip` (a clip name) once on the living instance's dropSrc, over what it plays; nothing
    // when there is no instance, channel or clip of that name.
    static void PlayEffect(const std::string& clip);
    // LoopSnd := the clip named `clip`, looping, from its beginning; nothing when the content
    // has no clip of that name.
    void PlayLoopClip(const std::string& clip);

    // Named access that treats an unset channel as missing content.
    static platform::AudioChannel& Channel(const platform::Ref<platform::AudioChannel>& channel, const char* name);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    // BGMvolume, lowered while the music is ducked.
    float MusicVolume() const { return _ducked ? BGMvolume * duckVolume : BGMvolume; }
    // Changes the music to the piece of a newly loaded scene.
    void FollowScene(const std::string& scene);

    // The ten effect channels in the order volume and mute are applied; all must be set.
    std::vector<platform::AudioChannel*> EffectChannels() const;

    bool isBGMPlaying = true;
    bool isSoundPlaying = true;
    bool _ducked = false;
};

PLATFORM_EXTERN_CLASS(AudioManager);
