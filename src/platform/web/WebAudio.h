// WebAudio: plays the engine's AudioChannel components through the page's Web Audio voices
// (kitchen-web.js), as the window's mixer does through SDL_mixer: each frame the voices are
// brought in line with the channels: a new PlaySerial (re)starts the clip, looping when the
// channel loops; stop, pause and the end of a clip halt or pause it; volume and mute follow;
// every new one-shot plays once on a voice of its own. The page decodes each sound file once
// (a streamed clip, long music, plays from its file on the page's one music stream);
// until the first touch unlocks sound (browsers require it) one-shots are dropped and loops
// wait to start.
#pragma once

#include <vector>

#include "platform/components/ChannelVoices.h"

namespace platform {
class AudioChannel;
class Engine;
}  // namespace platform

namespace platform::web {

class WebAudio {
public:
    WebAudio() = default;
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Update(Engine& engine);

private:
    struct OneShotVoice {
        int serial;
        int voice;
    };
    struct Channel {
        int playSerial = 0;
        int lastOneShot = 0;
        int main = 0;  // page voice, 0 when none
        std::vector<OneShotVoice> oneShots;
    };
    void Reconcile(const AudioChannel& ch, Channel& v);
    static void Halt(int& voice);
    static void HaltAll(Channel& v);

    ChannelVoices<Channel> _channels;
};

}  // namespace platform::web
