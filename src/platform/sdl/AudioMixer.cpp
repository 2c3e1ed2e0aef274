/*
 * Once a frame, Update hands the engine's audio channels to Reconcile, which compares the serial
 * numbers kept in a Voice with the channel's own and starts, halts, pauses or re-levels SDL_mixer
 * sounds to match. Start and StartStream stamp what they begin with a fresh token and record it as
 * the owner of the mixer channel or the music stream. Owns checks that token before a sound is
 * touched, so a stale Sound can't disturb whatever took over its channel. TrimChunks runs last,
 * when clips started in this frame already count as sounding. Log times come from _mixedFrames,
 * which the audio thread advances.
 */
#include "platform/sdl/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/components/AudioChannel.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {

namespace {
constexpr int kChannels = 32;

// Clamped before scaling, so with MIX_MAX_VOLUME at 128 a gain of 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// " at 12.345 s": a place in the mixed output.
std::string At(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, " at %.3f s", seconds);
    return text;
}
}  // namespace

AudioMixer::AudioMixer(DebugLog& log) {
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        // Kept apart from _open: if the subsystem starts but the device does not open, the
        // destructor still has to quit the subsystem.
        _audioStarted = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            why = Mix_GetError();
        } else {
            _open = true;
            Mix_AllocateChannels(kChannels);
            // Tokens count from 1, so 0 marks a mixer channel that no sound has had yet.
            _owner.assign(kChannels, 0);
            int rate = 0, channels = 0;
            Uint16 format = 0;
            // The device may settle on another rate or channel count than asked for, so the real
            // ones are read back.
            if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate > 0) {
                _rate = rate;
                // 16-bit stereo makes 2 * 2 = 4 bytes a frame, so a 4096-byte buffer counts as
                // 1024 frames. Set before the callback below is installed, as that reads it on the
                // audio thread.
                _frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
                log.Write("Audio: mixing " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels, " +
                          std::to_string(SDL_AUDIO_BITSIZE(format)) + "-bit" +
                          (SDL_AUDIO_ISFLOAT(format) ? " float" : "") + " on " + SDL_GetCurrentAudioDriver());
                // Counts what the device is given, on SDL's audio thread.
                Mix_SetPostMix(
                    [](void* self, Uint8*, int bytes) {
                        auto* mixer = static_cast<AudioMixer*>(self);
                        if (mixer->_frameBytes > 0)
                            mixer->_mixedFrames += static_cast<uint64_t>(bytes / mixer->_frameBytes);
                    },
                    this);
            }
        }
    }
    if (!_open) log.Write("Audio: no audio device (" + why + "); the game plays silent");
}

AudioMixer::~AudioMixer() {
    if (_open) {
        // The callback goes first because it writes to this object from the audio thread; then
        // sounds are halted before their memory is freed.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        for (auto& [file, chunk] : _chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioMixer::Chunk(const AudioClip& clip, DebugLog& log) {
    auto it = _chunks.find(clip.file);
    // A null entry is a hit too: a file that failed is neither retried nor logged again.
    if (it != _chunks.end()) {
        // _chunkAsks serves as a clock that ticks once per request, so a larger stamp means a more
        // recent start.
        if (it->second) _chunkUsed[it->second] = ++_chunkAsks;
        return it->second;
    }
    Mix_Chunk* chunk = clip.file.empty() ? nullptr : Mix_LoadWAV(clip.file.c_str());
    if (chunk == nullptr)
        log.Write("Audio: cannot load the clip \"" + clip.name + "\" from " +
                  (clip.file.empty() ? std::string("(no file)") : clip.file) + " (" +
                  (clip.file.empty() ? std::string("no file given") : std::string(Mix_GetError())) +
                  "); it plays silent");
    _chunks.emplace(clip.file, chunk);
    if (chunk) _chunkUsed[chunk] = ++_chunkAsks;
    return chunk;
}

// Counts bytes as converted for the device: a second of 16-bit stereo at 44100 Hz takes 176,400,
// so the bound holds nearly 12 seconds.
size_t AudioMixer::ChunkBytes() const {
    size_t bytes = 0;
    for (const auto& [file, chunk] : _chunks)
        if (chunk) bytes += chunk->alen;
    return bytes;
}

// May end above the bound, since sounding clips are left alone. With 2,600,000 bytes loaded and
// idle clips of 400,000 and 300,000, both go, leaving 1,900,000.
void AudioMixer::TrimChunks() {
    size_t bytes = ChunkBytes();
    if (bytes <= kKeptChunkBytes) return;
    std::set<Mix_Chunk*> sounding;
    // Passing -1 only asks for the channel count. Mix_Playing is true for paused channels as well,
    // so a paused clip keeps its chunk; freeing it would halt the channel.
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) sounding.insert(Mix_GetChunk(c));
    std::vector<std::pair<uint64_t, std::string>> idle;  // when last asked for, the file
    for (const auto& [file, chunk] : _chunks)
        if (chunk && !sounding.contains(chunk)) idle.emplace_back(_chunkUsed[chunk], file);
    std::sort(idle.begin(), idle.end());
    for (const auto& [used, file] : idle) {
        if (bytes <= kKeptChunkBytes) break;
        Mix_Chunk* chunk = _chunks[file];
        bytes -= chunk->alen;
        _chunkUsed.erase(chunk);
        Mix_FreeChunk(chunk);
        _chunks.erase(file);  // a file that loaded once is reported again only if it stops loading
    }
}

// A paused sound is still owned. One that played to its end is not, even if its token still
// matches.
bool AudioMixer::Owns(const Sound& s) const {
    if (s.channel == kStream) return s.token == _musicToken && Mix_PlayingMusic();
    return s.channel >= 0 && s.channel < static_cast<int>(_owner.size()) && _owner[s.channel] == s.token &&
           Mix_Playing(s.channel);
}

double AudioMixer::MixedSeconds() const { return _rate > 0 ? static_cast<double>(_mixedFrames) / _rate : 0.0; }

void AudioMixer::NoteStart(Sound& s, const AudioClip& clip, bool loop, int volume, DebugLog& log) const {
    if (s.channel == -1) return;
    if (loop) s.name = clip.name;
    log.Write("Audio: \"" + clip.name + "\" starts" + (loop ? " looping" : "") + At(MixedSeconds()) +
              (volume == 0 ? " (silent)" : ""));
}

// Resets `s` even when it is not owned: a sound that lost its channel is forgotten without halting
// the newcomer.
void AudioMixer::Halt(Sound& s, DebugLog* log) {
    if (Owns(s)) {
        if (log != nullptr && !s.name.empty()) log->Write("Audio: \"" + s.name + "\" stops" + At(MixedSeconds()));
        if (s.channel == kStream)
            Mix_HaltMusic();
        else
            Mix_HaltChannel(s.channel);
    }
    s = {};
}

// Call only for an owned sound: SDL_mixer takes channel -1 to mean all channels, here and in
// FollowPause.
void AudioMixer::SetVolume(const Sound& s, int volume) {
    if (s.channel == kStream)
        Mix_VolumeMusic(volume);
    else
        Mix_Volume(s.channel, volume);
}

void AudioMixer::FollowPause(const Sound& s, bool paused) {
    bool stream = s.channel == kStream;
    bool mixPaused = (stream ? Mix_PausedMusic() : Mix_Paused(s.channel)) != 0;
    if (paused && !mixPaused) stream ? Mix_PauseMusic() : Mix_Pause(s.channel);
    if (!paused && mixPaused) stream ? Mix_ResumeMusic() : Mix_Resume(s.channel);
}

AudioMixer::Sound AudioMixer::StartStream(const AudioClip& clip, bool loop, int volume, DebugLog& log) {
    // Another file closes the open one first, even while it sounds for a different channel. The
    // same file is reused and simply started again.
    if (clip.file != _musicFile) {
        Mix_HaltMusic();
        if (_music) Mix_FreeMusic(_music);
        _music = nullptr;
        _musicFile.clear();
        if (_badStreams.count(clip.file)) return {};
        _music = clip.file.empty() ? nullptr : Mix_LoadMUS(clip.file.c_str());
        if (_music == nullptr) {
            log.Write("Audio: cannot open the clip \"" + clip.name + "\" from " +
                      (clip.file.empty() ? std::string("(no file)") : clip.file) + " (" +
                      (clip.file.empty() ? std::string("no file given") : std::string(Mix_GetError())) +
                      "); it plays silent");
            _badStreams[clip.file] = true;
            return {};
        }
        // Set only after a successful open, so the path always names the file held in _music.
        _musicFile = clip.file;
    }
    Mix_VolumeMusic(volume);
    // Mix_PlayMusic counts plays, so 1 is once; Mix_PlayChannel in Start counts repeats, so there
    // 0 is once.
    if (Mix_PlayMusic(_music, loop ? -1 : 1) != 0) return {};
    Sound s{kStream, _nextToken++, {}};
    // From here the stream's previous holder fails Owns.
    _musicToken = s.token;
    return s;
}

AudioMixer::Sound AudioMixer::Start(Mix_Chunk* chunk, bool loop, int volume) {
    if (chunk == nullptr) return {};
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_owner.size())) return {};  // every channel busy
    // A mixer channel keeps the volume of its last sound, so it is set on every start.
    Mix_Volume(channel, volume);
    Sound s{channel, _nextToken++, {}};
    _owner[channel] = s.token;
    return s;
}

void AudioMixer::Update(Engine& engine) {
    if (!_open) return;
    _voices.Update(
        engine.AudioChannels(), [&](const AudioChannel& ch, Voice& v) { Reconcile(ch, v, engine.Log()); },
        [&](Voice& v) {
            Halt(v.main, &engine.Log());
            for (auto& o : v.oneShots) Halt(o.sound);
        });
    TrimChunks();
}

// The main sound is settled first, then the one-shots. Serials decide what is new: if PlaySerial
// moved from 3 to 5 since the last frame, the clip starts once, from the channel's present state.
void AudioMixer::Reconcile(const AudioChannel& ch, Voice& v, DebugLog& log) {
    float gain = ch.mute ? 0.0f : ch.volume;
    bool sounding = ch.IsClipPlaying();
    bool paused = ch.IsPaused() && ch.clip != nullptr;
    if (ch.PlaySerial() != v.playSerial) {
        v.playSerial = ch.PlaySerial();
        Halt(v.main, &log);
        // A clip that is already paused is started too and paused at once, so there is something
        // to resume later.
        if ((sounding || paused) && ch.clip != nullptr) {
            v.main = ch.clip->stream ? StartStream(*ch.clip, ch.loop, MixVolume(gain), log)
                                     : Start(Chunk(*ch.clip, log), ch.loop, MixVolume(gain));
            NoteStart(v.main, *ch.clip, ch.loop, MixVolume(gain), log);
            if (paused && Owns(v.main)) FollowPause(v.main, true);
        }
    } else if (!sounding && !paused) {
        Halt(v.main, &log);
    }
    // A sound that ended in the mixer before the engine's clock says so is dropped here, and not
    // restarted until PlaySerial changes.
    if (Owns(v.main)) {
        SetVolume(v.main, MixVolume(gain));
        FollowPause(v.main, paused);
    } else {
        v.main = {};
    }

    // One-shots: start the new ones, halt those the engine no longer plays.
    for (const auto& shot : ch.OneShots()) {
        // Relies on serials rising along the list: with lastOneShot at 4, shots 4, 5 and 6 start
        // only 5 and 6. The serial is noted before the clip is checked, so a shot without one is
        // passed over for good.
        if (shot.serial <= v.lastOneShot) continue;
        v.lastOneShot = shot.serial;
        if (shot.clip == nullptr) continue;
        int volume = MixVolume(gain * shot.volumeScale);
        v.oneShots.push_back({shot.serial, Start(Chunk(*shot.clip, log), false, volume)});
        NoteStart(v.oneShots.back().sound, *shot.clip, false, volume, log);
    }
    // Also removes shots that found no free mixer channel; as their serial is already noted, they
    // are not tried again.
    std::erase_if(v.oneShots, [&](OneShotSound& o) {
        auto live = std::find_if(ch.OneShots().begin(), ch.OneShots().end(),
                                 [&](const AudioChannel::OneShot& s) { return s.serial == o.serial; });
        if (live == ch.OneShots().end() || !Owns(o.sound)) {
            Halt(o.sound);
            return true;
        }
        Mix_Volume(o.sound.channel, MixVolume(gain * live->volumeScale));
        return false;
    });
}

// Paused sounds count, and so does the music stream.
int AudioMixer::SoundingChannels() const {
    int n = 0;
    _voices.ForEach([&](const Voice& v) {
        if (Owns(v.main)) ++n;
        for (const auto& o : v.oneShots)
            if (Owns(o.sound)) ++n;
    });
    return n;
}

}  // namespace platform::sdl
