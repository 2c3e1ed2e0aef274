// AudioChannel: one voice of the game's sound, kept in simulated time so it runs headless.
// A clip with a length plays from its beginning on Play, optionally looping; one-shots play
// on top without touching the main clip. Mute and volume are independent properties: mute
// silences without changing the volume, and neither stops playback or changes IsPlaying.
// Time advances in the channel's every-frame hook, so a channel plays only once it has
// started and while its object is active; disabling it stops it. The window front end mixes
// the channels for real from this state.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace platform {

class AudioChannel : public Component {
public:
    static void Bind(ClassBuilder<AudioChannel>& b);

    const AudioClip* clip = nullptr;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnStart = false;

    // Plays the clip from its beginning, also when it is playing already. Without a clip the
    // main clip stops (one-shots play on).
    void Play();
    // Pauses the clip where it is; Play restarts it, UnPause continues. One-shots play out.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `oneShot` once on top of whatever plays; volume is scaled by `volumeScale`.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    // True while the clip or any one-shot is playing (not paused); turns false when a
    // non-looping clip has played to its end and no one-shot is left. Counting one-shots lets
    // callers drop a one-shot request while an earlier one still sounds.
    bool IsPlaying() const;
    bool IsClipPlaying() const { return _playing && !_paused && clip != nullptr; }
    // Playing, not muted and with a volume above zero: what a listener would hear.
    bool IsAudible() const { return IsPlaying() && !mute && volume > 0; }
    bool IsPaused() const { return _paused; }
    // Seconds into the clip.
    float Time() const { return _time; }

    // For the mixer: increases on every Play, so a restart is visible.
    int PlaySerial() const { return _playSerial; }
    struct OneShot {
        const AudioClip* clip;
        float volumeScale;
        float remaining;
        int serial;
    };
    const std::vector<OneShot>& OneShots() const { return _oneShots; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override { Stop(); }

private:
    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    int _playSerial = 0;
    int _oneShotSerial = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace platform
