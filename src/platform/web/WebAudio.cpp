#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/components/AudioChannel.h"
#include "platform/engine/Engine.h"

// clang-format off
// A new voice playing `file` (0 when there is no sound); `loop` voices wait for the unlock. A
// `stream` (long music) plays from its file, not decoded whole, on the page's one music stream.
EM_JS(int, kw_sound_play, (const char* file, int loop, float volume, int stream), {
    return KitchenWeb.soundPlay(UTF8ToString(file), loop != 0, volume, stream != 0);
});
EM_JS(void, kw_sound_stop, (int voice), { KitchenWeb.soundStop(voice); });
EM_JS(void, kw_sound_set, (int voice, float volume, int paused), { KitchenWeb.soundSet(voice, volume, paused != 0); });
// 1 while the voice is playing, paused or waiting to start; 0 once it ended or was stopped.
EM_JS(int, kw_sound_alive, (int voice), { return KitchenWeb.soundAlive(voice) ? 1 : 0; });
// clang-format on

namespace platform::web {

namespace {
float Volume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

WebAudio::~WebAudio() { _channels.ForEach(HaltAll); }

void WebAudio::Halt(int& voice) {
    if (voice != 0) kw_sound_stop(voice);
    voice = 0;
}

void WebAudio::HaltAll(Channel& v) {
    Halt(v.main);
    for (auto& o : v.oneShots) Halt(o.voice);
    v.oneShots.clear();
}

void WebAudio::Update(Engine& engine) {
    _channels.Update(
        engine.AudioChannels(), [&](const AudioChannel& ch, Channel& v) { Reconcile(ch, v); }, HaltAll);
}

void WebAudio::Reconcile(const AudioChannel& ch, Channel& v) {
    float gain = ch.mute ? 0.0f : ch.volume;
    bool sounding = ch.IsClipPlaying();
    bool paused = ch.IsPaused() && ch.clip != nullptr;
    if (ch.PlaySerial() != v.playSerial) {
        v.playSerial = ch.PlaySerial();
        Halt(v.main);
        if ((sounding || paused) && ch.clip != nullptr && !ch.clip->file.empty())
            v.main = kw_sound_play(ch.clip->file.c_str(), ch.loop ? 1 : 0, Volume(gain), ch.clip->stream ? 1 : 0);
    } else if (!sounding && !paused) {
        Halt(v.main);
    }
    if (v.main != 0 && kw_sound_alive(v.main))
        kw_sound_set(v.main, Volume(gain), paused ? 1 : 0);
    else
        v.main = 0;

    for (const auto& shot : ch.OneShots()) {
        if (shot.serial <= v.lastOneShot) continue;
        v.lastOneShot = shot.serial;
        if (shot.clip == nullptr || shot.clip->file.empty()) continue;
        int voice = kw_sound_play(shot.clip->file.c_str(), 0, Volume(gain * shot.volumeScale), 0);
        if (voice != 0) v.oneShots.push_back({shot.serial, voice});
    }
    std::erase_if(v.oneShots, [&](OneShotVoice& o) {
        auto live = std::find_if(ch.OneShots().begin(), ch.OneShots().end(),
                                 [&](const AudioChannel::OneShot& s) { return s.serial == o.serial; });
        if (live == ch.OneShots().end() || !kw_sound_alive(o.voice)) {
            Halt(o.voice);
            return true;
        }
        kw_sound_set(o.voice, Volume(gain * live->volumeScale), 0);
        return false;
    });
}

}  // namespace platform::web
