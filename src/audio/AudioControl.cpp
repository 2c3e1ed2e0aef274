/*
 * Plays effects and loops on channels assigned through bound fields, and sets the volumes of those
 * channels and the music. The playing and stopping methods quietly do nothing when their channel
 * is unset, while the volume methods go through Required and treat that as a content error.
 */
#include "audio/AudioControl.h"

#include "platform/core/ContentError.h"

platform::RunStatic<platform::Ref<AudioControl>> AudioControl::instance;

namespace {

platform::AudioChannel& Required(const platform::Ref<platform::AudioChannel>& channel, const char* name) {
    // The message carries the field's name, so a content error points at the slot to fill.
    return *platform::Require(channel.Get(), std::string("AudioControl.") + name + " (audio channel)");
}

}  // namespace

void AudioControl::Play(int n) {
    platform::AudioChannel* channel = PlaySound.Get();
    if (channel == nullptr) return;
    // Looked up only once the channel is known, so a bad index goes unreported while PlaySound is
    // unset.
    if (const platform::AudioClip* clip = platform::At(SingleClips, n, "AudioControl.SingleClips"))
        channel->PlayOneShot(clip);
}

void AudioControl::PlayLoops(int n) {
    platform::AudioChannel* channel = PlayLoop.Get();
    if (channel == nullptr) return;
    if (const platform::AudioClip* clip = platform::At(LoopClips, n, "AudioControl.LoopClips")) {
        // Replaces the channel's clip, so one loop runs at a time; an empty slot leaves the
        // current loop playing.
        channel->clip = clip;
        channel->Play();
    }
}

void AudioControl::PlayBtnClick() {
    if (platform::AudioChannel* channel = BtnClick.Get()) channel->Play();
}

void AudioControl::StopLoop() {
    if (platform::AudioChannel* channel = PlayLoop.Get()) channel->Stop();
}

// Writes the channel only; nothing here stores the value.
void AudioControl::BGVolumeControl(float n) { Required(BGM, "BGM").volume = n; }

void AudioControl::SfxVolumeControl(float n) {
    // All three are resolved first, so an unset one leaves the others unchanged.
    platform::AudioChannel* channels[] = {&Required(PlaySound, "PlaySound"), &Required(PlayLoop, "PlayLoop"),
                                          &Required(BtnClick, "BtnClick")};
    for (platform::AudioChannel* c : channels) c->volume = n;
}

void AudioControl::Bind(platform::ClassBuilder<AudioControl>& b) {
    b.Field("BGM", &AudioControl::BGM);
    b.Field("PlaySound", &AudioControl::PlaySound);
    b.Field("PlayLoop", &AudioControl::PlayLoop);
    b.Field("BtnClick", &AudioControl::BtnClick);
    b.Field("SingleClips", &AudioControl::SingleClips);
    b.Field("LoopClips", &AudioControl::LoopClips);
    b.Method("Play", &AudioControl::Play);
    b.Method("PlayLoops", &AudioControl::PlayLoops);
    b.Method("PlayBtnClick", &AudioControl::PlayBtnClick);
    b.Method("StopLoop", &AudioControl::StopLoop);
    b.Method("StopAllSounds", &AudioControl::StopAllSounds);
    b.Method("BGVolumeControl", &AudioControl::BGVolumeControl);
    b.Method("SfxVolumeControl", &AudioControl::SfxVolumeControl);
}

PLATFORM_COMPILE_CLASS(AudioControl);
