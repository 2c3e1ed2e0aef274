// AudioMixer: plays the engine's AudioChannel components through SDL_mixer. The engine keeps
// the sound state in simulated time; each frame the mixer brings its SDL_mixer channels in
// line with it: a new PlaySerial (re)starts the clip, looping when the channel loops; stop,
// pause and the end of a clip halt or pause it; volume and mute follow; every new one-shot
// plays once on a channel of its own. Clip files load once; a file that does not load is
// reported once and stays silent. A streamed clip (long music) is not kept decoded: it plays
// from its file on SDL_mixer's one music stream, taken over by whichever channel starts one. Without an audio device
// the mixer is silent and says so once in the log. Decoded clips are kept within a bound. Every
// sound it starts, and every looping or streamed one it halts while sounding, is a log line
// with the place in the mixed output (seconds of sound since the device opened), so a
// recording of the output can be read against what played:
//   Audio: "sizzle_loop" starts looping at 12.345 s
//   Audio: "cheer" starts at 15.000 s (silent)      muted or at volume 0
//   Audio: "sizzle_loop" stops at 14.200 s
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/components/ChannelVoices.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {
class AudioChannel;
class DebugLog;
class Engine;
struct AudioClip;
}  // namespace platform

namespace platform::sdl {

class AudioMixer {
public:
    // Opens the default audio device (starting SDL's audio subsystem); reports to `log` when
    // there is none.
    explicit AudioMixer(DebugLog& log);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool HasDevice() const { return _open; }
    // Reconciles the mixer with every AudioChannel of `engine`.
    void Update(Engine& engine);
    // Mixer channels currently sounding for the engine's channels (tests).
    int SoundingChannels() const;
    // Seconds of sound mixed since the device opened: the place in its output.
    double MixedSeconds() const;
    // Decoded bytes of the clips kept loaded. Past kKeptChunkBytes, the clips sounding on no
    // channel are freed, the longest unused first, and loaded again when next played.
    size_t ChunkBytes() const;
    static constexpr size_t kKeptChunkBytes = 2 << 20;

private:
    struct Sound {
        int channel = -1;  // mixer channel, kStream for the music stream, -1 when not sounding
        uint64_t token = 0;
        std::string name;  // a looping sound's clip name, logged when it is halted
    };
    static constexpr int kStream = -2;
    struct OneShotSound {
        int serial;
        Sound sound;
    };
    struct Voice {
        int playSerial = 0;
        int lastOneShot = 0;
        Sound main;
        std::vector<OneShotSound> oneShots;
    };

    void Reconcile(const AudioChannel& ch, Voice& v, DebugLog& log);
    Mix_Chunk* Chunk(const AudioClip& clip, DebugLog& log);
    void TrimChunks();
    Sound Start(Mix_Chunk* chunk, bool loop, int volume);
    Sound StartStream(const AudioClip& clip, bool loop, int volume, DebugLog& log);
    // Writes the start line of a sound that began; keeps its name when it loops.
    void NoteStart(Sound& s, const AudioClip& clip, bool loop, int volume, DebugLog& log) const;
    bool Owns(const Sound& s) const;
    // Halts an owned sound; a named one (looping) is logged as stopped.
    void Halt(Sound& s, DebugLog* log = nullptr);
    void SetVolume(const Sound& s, int volume);
    // Pauses or resumes an owned sound to match `paused`.
    void FollowPause(const Sound& s, bool paused);

    bool _open = false;
    bool _audioStarted = false;
    std::map<std::string, Mix_Chunk*> _chunks;  // null: the file did not load
    std::map<Mix_Chunk*, uint64_t> _chunkUsed;  // when each chunk was last asked for
    uint64_t _chunkAsks = 0;
    Mix_Music* _music = nullptr;              // the stream's open file, kept while it may replay
    std::string _musicFile;                   // its path ("" when none is open)
    std::map<std::string, bool> _badStreams;  // stream files that did not open (reported once)
    uint64_t _musicToken = 0;                 // token of the sound the stream was last started for
    ChannelVoices<Voice> _voices;
    std::vector<uint64_t> _owner;  // token of the sound each mixer channel was last started for
    uint64_t _nextToken = 1;
    // Sample frames mixed so far (counted on SDL's audio thread) and the device's rate.
    std::atomic<uint64_t> _mixedFrames{0};
    int _rate = 0;
    int _frameBytes = 0;
};

}  // namespace platform::sdl
