/*
 * Keeps playback as a clip position and a list of one-shot countdowns, both moved on by the
 * frame's delta time. Play, Pause and Stop change the state at once; OnUpdate then advances the
 * position and ages the one-shots, which do not depend on the clip's flags. The paused flag can be
 * set only while the clip counts as playing.
 */
#include "platform/components/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectHost.h"
#include "platform/core/SceneObject.h"

namespace platform {

void AudioChannel::Play() {
    if (clip == nullptr) {
        // Nothing to restart: a clip taken away must not keep counting as playing.
        _playing = false;
        _paused = false;
        _time = 0;
        return;
    }
    _playing = true;
    _paused = false;
    _time = 0;
    ++_playSerial;
}

void AudioChannel::Pause() {
    if (_playing) _paused = true;
}

void AudioChannel::UnPause() { _paused = false; }

void AudioChannel::Stop() {
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
}

void AudioChannel::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) return;
    // The countdown starts from the length at this moment, so a zero-length sound stays listed
    // until the next OnUpdate.
    _oneShots.push_back(OneShot{oneShot, volumeScale, oneShot->length, ++_oneShotSerial});
}

bool AudioChannel::IsPlaying() const { return IsClipPlaying() || !_oneShots.empty(); }

void AudioChannel::OnStart() {
    if (playOnStart) Play();
}

void AudioChannel::OnUpdate() {
    float dt = Host().DeltaTime();
    if (_playing && !_paused && clip != nullptr) {
        _time += dt;
        if (_time >= clip->length) {
            // A loop carries its overshoot into the next round: with length 2, a time of 2.25
            // becomes 0.25. The length test keeps fmod from a zero divisor, which would turn the
            // position into NaN.
            if (loop && clip->length > 0) {
                _time = std::fmod(_time, clip->length);
            } else {
                _playing = false;
                _time = 0;
            }
        }
    }
    for (auto& s : _oneShots) s.remaining -= dt;
    std::erase_if(_oneShots, [](const OneShot& s) { return s.remaining <= 0; });
}

}  // namespace platform

void platform::AudioChannel::Bind(platform::ClassBuilder<AudioChannel>& b) {
    b.Field("clip", &AudioChannel::clip);
    b.Field("volume", &AudioChannel::volume);
    b.Field("mute", &AudioChannel::mute);
    b.Field("loop", &AudioChannel::loop);
    b.Field("playOnStart", &AudioChannel::playOnStart);
    b.Method("Play", &AudioChannel::Play);
    b.Method("Stop", &AudioChannel::Stop);
    b.Method("Pause", &AudioChannel::Pause);
    b.Method("UnPause", &AudioChannel::UnPause);
}
