// The mixer against SDL_mixer on the dummy audio driver: the engine's channel state decides
// what sounds, and a missing clip or a missing device is reported once and stays silent.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "headless/GameStart.h"
#include "platform/components/AudioChannel.h"
#include "platform/sdl/AudioMixer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // A five-second file at 22050 Hz, one channel and two bytes a sample has 110250 samples, so
    // 220500 bytes of sound data.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // The two writers copy the number's bytes as they lie in memory. WAV wants the low byte first,
    // so this gives a valid header on a little-endian host only.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk and 8 of the
    // data header make 36, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The sign flips every 50 samples, so a full wave takes 100 samples: a square tone of about
    // 220 Hz, at 800 of a possible 32767.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 800 : -800));
}

class AudioMixerTest : public kitchen_test::EngineFixture {
protected:
    // Declared before the mixer, so it is set up first and torn down last. The member does not
    // hide the namespace of the same name: a name before :: is looked up among namespaces and
    // types only.
    kitchen_test::SdlNoDisplay sdl;
    std::unique_ptr<sdl::AudioMixer> mixer;
    AudioChannel* music = nullptr;
    const AudioClip* song = nullptr;
    const AudioClip* click = nullptr;

    // Both clips last five seconds, far longer than the few frames of a test, so a sound that is
    // gone was stopped and did not run out.
    void SetUp() override {
        auto dir = kitchen_test::ScratchDir();
        WriteWav(dir / "song.wav", 5);
        WriteWav(dir / "click.wav", 5);
        song = &engine.GetResources().AddClip("song", 5, (dir / "song.wav").string());
        click = &engine.GetResources().AddClip("click", 5, (dir / "click.wav").string());
        mixer = std::make_unique<sdl::AudioMixer>(engine.Log());
        // A machine that cannot open even the dummy driver skips these tests instead of failing
        // them, and the log text gives the reason.
        if (!mixer->HasDevice()) GTEST_SKIP() << "no dummy audio device: " << LogText();
        LoadBuilt("S", [this](Scene& s) {
            music = s.CreateObject("Music").AddComponent<AudioChannel>();
            music->clip = song;
            music->loop = true;
        });
    }
    // The engine steps first, so the mixer sees the channel state that this very frame left
    // behind.
    void Frame() {
        engine.Step();
        mixer->Update(engine);
    }
    // Volume of the one mixer channel that sounds (-1 when none or several do).
    static int OnlyVolume() {
        int found = -1, n = 0;
        // Asking for -1 channels changes nothing and returns how many there are. In the same way a
        // volume of -1 only reads the volume.
        for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
            if (Mix_Playing(i)) {
                found = Mix_Volume(i, -1);
                ++n;
            }
        return n == 1 ? found : -1;
    }
};

TEST_F(AudioMixerTest, PlayStartsAndStopHaltsTheClip) {
    // A frame before Play shows that a channel with a clip does not sound by itself.
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 0);
    music->Play();
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 1);
    music->Play();  // a restart replaces the sound, it does not add one
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 1);
    music->Stop();
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 0);
}

TEST_F(AudioMixerTest, PauseAndUnPauseFollowTheChannel) {
    music->Play();
    Frame();
    music->Pause();
    Frame();
    int sounding = -1;
    // SDL_mixer counts a paused channel as playing, which is why this loop still finds it after
    // Pause.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
        if (Mix_Playing(i)) sounding = i;
    // Must stop the test when nothing was found: SDL_mixer takes channel -1 to mean all channels,
    // so the checks below would ask something else.
    ASSERT_GE(sounding, 0);
    EXPECT_TRUE(Mix_Paused(sounding));
    music->UnPause();
    Frame();
    EXPECT_FALSE(Mix_Paused(sounding));
}

TEST_F(AudioMixerTest, VolumeAndMuteSetTheMixerVolume) {
    music->volume = 0.5f;
    music->Play();
    Frame();
    // The 0.5 of the engine's scale becomes 64 of SDL_mixer's 128.
    EXPECT_EQ(OnlyVolume(), MIX_MAX_VOLUME / 2);
    music->mute = true;
    Frame();
    EXPECT_EQ(OnlyVolume(), 0);
    EXPECT_EQ(mixer->SoundingChannels(), 1) << "mute silences without stopping";
    music->mute = false;
    Frame();
    EXPECT_EQ(OnlyVolume(), MIX_MAX_VOLUME / 2);
}

TEST_F(AudioMixerTest, OneShotsPlayOnTopAndStopWithTheChannel) {
    music->Play();
    music->PlayOneShot(click, 0.5f);
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 2);
    // No new request is made before this frame, so a one-shot that stayed queued after starting
    // would show up as a third sound.
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 2) << "a one-shot starts once";
    music->PlayOneShot(click);
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 3);
    music->Stop();
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 0);
}

// The log lines a recording of the output is read against: each start, with " looping" for a
// loop and " (silent)" when muted, and the halt of a looping sound; a one-shot has no stop line.
TEST_F(AudioMixerTest, EachStartAndEachHaltedLoopIsLoggedWithItsPlaceInTheOutput) {
    music->Play();
    music->PlayOneShot(click);
    Frame();
    music->mute = true;
    music->Play();  // a restart: the loop halts and starts again, now silent
    Frame();
    music->Stop();
    Frame();
    // Each line with its place, a number of seconds with three decimals, written as T.
    std::vector<std::string> audio;
    for (std::string line : engine.Log().Lines()) {
        if (line.rfind("Audio: \"", 0) != 0) continue;
        size_t from = line.find(" at ") + 4, to = line.find(" s", from);
        ASSERT_NE(to, std::string::npos) << line;
        std::string place = line.substr(from, to - from);
        size_t dot = place.find('.');
        EXPECT_TRUE(dot != std::string::npos && dot > 0 && place.size() - dot == 4 &&
                    place.find_first_not_of("0123456789.") == std::string::npos)
            << line;
        audio.push_back(line.replace(from, to - from, "T"));
    }
    EXPECT_EQ(audio, (std::vector<std::string>{"Audio: \"song\" starts looping at T s",
                                               "Audio: \"click\" starts at T s", "Audio: \"song\" stops at T s",
                                               "Audio: \"song\" starts looping at T s (silent)",
                                               "Audio: \"song\" stops at T s"}))
        << LogText();
    EXPECT_GE(mixer->MixedSeconds(), 0.0);
}

// Decoded clips are kept within a bound: those sounding on no channel go, the longest unused
// first, and load again when played; a sounding one is never freed under its channel.
TEST_F(AudioMixerTest, DecodedClipsAreKeptWithinABoundAndLoadAgainWhenPlayed) {
    auto dir = std::filesystem::path(song->file).parent_path();  // the fixture's scratch folder
    std::vector<const AudioClip*> effects;
    for (const char* name : {"a", "b", "c"}) {
        WriteWav(dir / (std::string(name) + ".wav"), 5);  // 0.9 MB each once decoded for the device
        effects.push_back(&engine.GetResources().AddClip(name, 5, (dir / (std::string(name) + ".wav")).string()));
    }
    auto* fx = engine.CreateObject("Effects").AddComponent<AudioChannel>();
    music->Play();
    Frame();
    const size_t songBytes = mixer->ChunkBytes();
    ASSERT_GT(songBytes, 0u);
    for (const AudioClip* clip : effects) {
        fx->PlayOneShot(clip);
        Frame();
        EXPECT_EQ(mixer->SoundingChannels(), 2) << clip->name;
        fx->Stop();
        Frame();
        EXPECT_LE(mixer->ChunkBytes(), std::max(sdl::AudioMixer::kKeptChunkBytes, 2 * songBytes)) << clip->name;
    }
    EXPECT_GT(songBytes * 4, sdl::AudioMixer::kKeptChunkBytes) << "the four clips together are over the bound";
    EXPECT_EQ(mixer->SoundingChannels(), 1) << "the looping song sounds on";
    fx->PlayOneShot(effects[0]);  // freed by now: loaded again
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 2);
    EXPECT_EQ(LogText().find("cannot load"), std::string::npos) << LogText();
}

TEST_F(AudioMixerTest, ADestroyedChannelFallsSilent) {
    music->Play();
    music->PlayOneShot(click);
    Frame();
    ASSERT_EQ(mixer->SoundingChannels(), 2);
    // The channel goes with its object, so music is not used again after this line.
    engine.Destroy(&music->Object());
    Frame();
    EXPECT_EQ(mixer->SoundingChannels(), 0);
    // Asks SDL_mixer itself too, since the mixer's own count could drop to 0 while a channel
    // played on.
    for (int i = 0; i < Mix_AllocateChannels(-1); ++i) EXPECT_FALSE(Mix_Playing(i)) << "channel " << i;
}

TEST_F(AudioMixerTest, AMissingClipFileIsReportedOnceAndSilent) {
    const AudioClip& lost = engine.GetResources().AddClip("lost", 1, "/nonexistent/lost.wav");
    music->clip = &lost;
    // Each round asks for the file twice, through the channel's clip and as a one-shot: six
    // requests in all for a single report.
    for (int i = 0; i < 3; ++i) {
        music->Play();
        music->PlayOneShot(&lost);
        Frame();
    }
    EXPECT_EQ(mixer->SoundingChannels(), 0);
    int reports = 0;
    for (const auto& line : engine.Log().Lines())
        reports += line.rfind("Audio: cannot load the clip \"lost\" from /nonexistent/lost.wav", 0) == 0;
    EXPECT_EQ(reports, 1) << LogText();
}

// The game from its first scene with stored volumes: the mixer's output follows them from the
// very first frame, before any screen's sound manager has run.
struct StoredVolumes {
    float music, sound;
};
class FirstFramesTest : public kitchen_test::EngineFixture, public ::testing::WithParamInterface<StoredVolumes> {
protected:
    kitchen_test::SdlNoDisplay sdl;
    // The loudest of the mixer's sounding channels and its music stream, -1 when none sounds.
    static int Loudest() {
        int loudest = Mix_PlayingMusic() && !Mix_PausedMusic() ? Mix_VolumeMusic(-1) : -1;
        for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
            if (Mix_Playing(i) && !Mix_Paused(i)) loudest = std::max(loudest, Mix_Volume(i, -1));
        return loudest;
    }
};

TEST_P(FirstFramesTest, TheMixerOutputFollowsTheStoredVolumesFromTheFirstFrame) {
    const StoredVolumes stored = GetParam();
    engine.Prefs().SetInt("SetVolume", 1);
    engine.Prefs().SetFloat("BGMVolume", stored.music);
    engine.Prefs().SetFloat("SoundVolume", stored.sound);
    sdl::AudioMixer mixer(engine.Log());
    if (!mixer.HasDevice()) GTEST_SKIP() << "no dummy audio device: " << LogText();
    kitchen::StartGame(engine, std::string(KITCHEN_SOURCE_DIR) + "/content");
    engine.Step();
    mixer.Update(engine);
    ASSERT_GE(mixer.SoundingChannels(), 1) << "the first scene's music plays on start";
    EXPECT_EQ(Loudest(), stored.music > 0 ? MIX_MAX_VOLUME : 0) << "first frame";
    // On to Home and past its sound manager's start: nothing is heard with both switched off.
    int loudest = Loudest();
    for (int frame = 0; frame < 150; ++frame) {
        engine.Step();
        mixer.Update(engine);
        loudest = std::max(loudest, Loudest());
    }
    ASSERT_EQ(engine.ActiveScene().Name(), "Home");
    if (stored.music == 0 && stored.sound == 0) {
        EXPECT_EQ(loudest, 0) << "in the first 2.5 s";
    }
    if (stored.music > 0) {
        EXPECT_EQ(loudest, MIX_MAX_VOLUME);
    }
}

INSTANTIATE_TEST_SUITE_P(Stored, FirstFramesTest,
                         ::testing::Values(StoredVolumes{0, 0}, StoredVolumes{0, 1}, StoredVolumes{1, 0},
                                           StoredVolumes{1, 1}),
                         [](const auto& info) {
                             return std::string(info.param.music > 0 ? "MusicOn" : "MusicOff") +
                                    (info.param.sound > 0 ? "SoundOn" : "SoundOff");
                         });

TEST(AudioMixerWithoutDevice, IsSilentAndSaysSoOnce) {
    // Has to be set before the mixer is made, because SDL reads the variable when audio is opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    {
        // The inner block destroys the mixer before the driver name is put back and while the
        // engine, whose log it was given, still exists.
        sdl::AudioMixer mixer(engine.Log());
        EXPECT_FALSE(mixer.HasDevice());
        engine.CreateObject("Music").AddComponent<AudioChannel>()->Play();
        engine.Step();
        mixer.Update(engine);
        EXPECT_EQ(mixer.SoundingChannels(), 0);
    }
    // Put back ahead of the ASSERT, which leaves the test on failure and would otherwise pass the
    // bad driver on to later tests in this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(engine.Log().Lines().size(), 1u);
    EXPECT_EQ(engine.Log().Lines()[0].rfind("Audio: no audio device (", 0), 0u) << engine.Log().Lines()[0];
}

}  // namespace

// A streamed clip plays on the music stream, not on a mixer channel, with the same state
// following; a second channel starting a stream takes it over from the first.
TEST_F(AudioMixerTest, AStreamedClipPlaysOnTheMusicStream) {
    auto dir = kitchen_test::ScratchDir();
    WriteWav(dir / "long.wav", 5);
    WriteWav(dir / "other.wav", 5);
    AudioClip& piece = engine.GetResources().AddClip("piece", 5, (dir / "long.wav").string());
    piece.stream = true;
    AudioClip& other = engine.GetResources().AddClip("other", 5, (dir / "other.wav").string());
    other.stream = true;
    music->clip = &piece;
    music->volume = 0.5f;
    music->Play();
    Frame();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(OnlyVolume(), -1) << "no mixer channel plays it";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(mixer->SoundingChannels(), 1);
    music->Pause();
    Frame();
    EXPECT_TRUE(Mix_PausedMusic());
    music->UnPause();
    music->mute = true;
    Frame();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    AudioChannel* second = nullptr;
    LoadBuilt("T", [&](Scene& s) { second = s.CreateObject("Second").AddComponent<AudioChannel>(); });
    music = nullptr;  // the first scene went with the load
    second->clip = &other;
    second->Play();
    Frame();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(mixer->SoundingChannels(), 1);
    second->Stop();
    Frame();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(LogText().find("cannot"), std::string::npos) << LogText();
}
