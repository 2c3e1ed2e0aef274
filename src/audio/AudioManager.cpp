#include "audio/AudioManager.h"

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

using platform::At;

platform::RunStatic<platform::Ref<AudioManager>> AudioManager::instance;

platform::AudioChannel& AudioManager::Channel(const platform::Ref<platform::AudioChannel>& channel, const char* name) {
    return *platform::Require(channel.Get(), std::string("AudioManager.") + name + " (audio channel)");
}

std::vector<platform::AudioChannel*> AudioManager::EffectChannels() const {
    // Resolved before any change, so an unset channel leaves all of them as they were.
    return {&Channel(btnClickSrc, "btnClickSrc"),
            &Channel(settingClickSrc, "settingClickSrc"),
            &Channel(dropSrc, "dropSrc"),
            &Channel(revealSrc, "revealSrc"),
            &Channel(levelFinishSrc, "levelFinishSrc"),
            &Channel(particleSrc1, "particleSrc1"),
            &Channel(particleSrc2, "particleSrc2"),
            &Channel(specialSrc1, "specialSrc1"),
            &Channel(specialSrc2, "specialSrc2"),
            &Channel(LoopSnd, "LoopSnd")};
}

void AudioManager::OnCreate() {
    platform::Engine& engine = GetEngine();
    engine.KeepAcrossLoads(&Object());
    // The copy from an earlier scene stays; this newer one goes.
    if (engine.FindAllWithTag("Audio").size() >= 2) {
        engine.Destroy(&Object());
        return;
    }
    // Before the first frame, when a channel that plays on start begins.
    ApplyStoredVolumes();
}

void AudioManager::ApplyStoredVolumes() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    BGMvolume = prefs.GetFloat(kMusicVolumeKey, 1.0f);
    soundVolume = prefs.GetFloat(kSoundVolumeKey, 1.0f);
    if (platform::AudioChannel* music = bgmSrc.Get()) music->volume = BGMvolume;
    for (const platform::Ref<platform::AudioChannel>* effect :
         {&btnClickSrc, &settingClickSrc, &dropSrc, &revealSrc, &levelFinishSrc, &particleSrc1, &particleSrc2,
          &specialSrc1, &specialSrc2, &LoopSnd})
        if (platform::AudioChannel* c = effect->Get()) c->volume = soundVolume;
}

void AudioManager::OnStart() {
    instance = this;
    isBGMPlaying = true;
    isSoundPlaying = true;
}

void AudioManager::BGMVolumeControl() { Channel(bgmSrc, "bgmSrc").volume = BGMvolume; }

void AudioManager::SoundVolumeControl() {
    for (platform::AudioChannel* c : EffectChannels()) c->volume = soundVolume;
}

void AudioManager::VolumeControl() {
    BGMVolumeControl();
    SoundVolumeControl();
}

void AudioManager::ChangeBGM(int n) {
    const platform::AudioClip* clip = At(BGMClips, n, "AudioManager.BGMClips");
    platform::AudioChannel& music = Channel(bgmSrc, "bgmSrc");
    music.clip = clip;
    music.loop = true;
    music.Play();
}

void AudioManager::PlayBGM() { Channel(bgmSrc, "bgmSrc").Play(); }

void AudioManager::PauseBGM() { Channel(bgmSrc, "bgmSrc").Pause(); }

void AudioManager::PlayBtnClickSnd(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    Channel(btnClickSrc, "btnClickSrc").PlayOneShot(clip);
}

void AudioManager::PlayAtOnce(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    platform::AudioChannel& special = Channel(specialSrc1, "specialSrc1");
    if (special.IsPlaying()) return;
    special.PlayOneShot(clip);
}

void AudioManager::PlayAtOnce1(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    Channel(specialSrc2, "specialSrc2").PlayOneShot(clip);
}

void AudioManager::PlayParticle1Snd(int n) {
    const platform::AudioClip* clip = At(particleClips, n, "AudioManager.particleClips");
    platform::AudioChannel& channel = Channel(particleSrc1, "particleSrc1");
    channel.clip = clip;
    channel.Play();
}

void AudioManager::PlayParticle2Snd(int n) {
    const platform::AudioClip* clip = At(particleClips, n, "AudioManager.particleClips");
    platform::AudioChannel& channel = Channel(particleSrc2, "particleSrc2");
    channel.clip = clip;
    channel.Play();
}

void AudioManager::PlayLoopSnd(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    platform::AudioChannel& loop = Channel(LoopSnd, "LoopSnd");
    loop.clip = clip;
    loop.Play();
    loop.loop = true;
}

void AudioManager::StopLoopSnd() { Channel(LoopSnd, "LoopSnd").Stop(); }

void AudioManager::StopPartSounds() { Channel(particleSrc2, "particleSrc2").Stop(); }

void AudioManager::StopSounds() {
    platform::AudioChannel* stopped[] = {&Channel(btnClickSrc, "btnClickSrc"), &Channel(particleSrc1, "particleSrc1"),
                                         &Channel(particleSrc2, "particleSrc2"), &Channel(specialSrc1, "specialSrc1"),
                                         &Channel(specialSrc2, "specialSrc2")};
    for (platform::AudioChannel* c : stopped) c->Stop();
}

bool AudioManager::BGMControl(int n) {
    platform::AudioChannel& music = Channel(bgmSrc, "bgmSrc");
    if (n != 0) isBGMPlaying = !isBGMPlaying;
    music.mute = !isBGMPlaying;
    return isBGMPlaying;
}

bool AudioManager::SoundControl(int n) {
    std::vector<platform::AudioChannel*> effects = EffectChannels();
    if (n != 0) isSoundPlaying = !isSoundPlaying;
    for (platform::AudioChannel* c : effects) c->mute = !isSoundPlaying;
    return isSoundPlaying;
}
