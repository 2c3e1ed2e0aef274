// The sound side of the settings manager and the audio manager behind it: one-shots, loops,
// stopping, the on/off buttons and their stored state, the late lookup of the persistent
// audio manager and content errors in requests.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AudioSceneKit.h"

using namespace platform;
using namespace audio_test;

namespace {

// The tests send requests through the settings manager, which passes them to the audio manager,
// and then read the audio manager's channels directly. LoadLevel waits for the lookup that links
// the two, since requests made before it are lost unless the link was preset. Stored volumes must
// be written before LoadLevel, because they are applied as the scene comes up.
class SoundManagerTest : public AudioFixture {
protected:
    // A gameplay scene with the audio manager and a settings manager that has found it.
    void LoadLevel(SettingsOptions o = {}) {
        LoadBuilt("Level", [o](Scene& s) {
            AddAudioManager(s);
            AddSettings(s, o);
        });
        PastAudioLookup();
    }
};

TEST_F(SoundManagerTest, OneShotOnSpecialChannelIsDroppedWhileItPlaysAndTheOtherOverlaps) {
    LoadLevel();
    // Index 2 is the clip "shot" and index 0 is "loop0", so the clip name tells which of the two
    // requests got through.
    Settings().PlayAtOnce(2);
    Settings().PlayAtOnce(0);  // dropped: the first one still sounds
    ASSERT_EQ(Channel("specialSrc1").OneShots().size(), 1u);
    EXPECT_EQ(Channel("specialSrc1").OneShots()[0].clip->name, "shot");

    Settings().PlayAtOnce1(2);
    // Ten frames are shorter than the shot, so the first one still sounds when the second starts
    // and both are listed.
    Frames(10);
    Settings().PlayAtOnce1(2);
    EXPECT_EQ(Channel("specialSrc2").OneShots().size(), 2u);

    // One shot length is enough for specialSrc1, whose shot began before the ten frames above.
    Seconds(kShotLength);
    EXPECT_FALSE(Channel("specialSrc1").IsPlaying());
    Settings().PlayAtOnce(0);  // nothing plays any more: accepted
    ASSERT_EQ(Channel("specialSrc1").OneShots().size(), 1u);
    EXPECT_EQ(Channel("specialSrc1").OneShots()[0].clip->name, "loop0");
}

TEST_F(SoundManagerTest, LoopReplacementRestartsTheNewClipAndStoppingASilentLoopDoesNothing) {
    LoadLevel();
    AudioChannel& loop = Channel("LoopSnd");
    Settings().PlayLoopSnd(0);
    // Playback has to move off the start first, otherwise the position of 0 checked below would
    // not prove a restart.
    Seconds(1.5f);
    int serial = loop.PlaySerial();
    Settings().PlayLoopSnd(1);
    EXPECT_EQ(loop.clip->name, "loop1");
    EXPECT_EQ(loop.Time(), 0.0f);
    EXPECT_EQ(loop.PlaySerial(), serial + 1);
    // A clip played once would have ended well before three loop lengths have passed.
    Seconds(3 * kLoopLength);
    EXPECT_TRUE(loop.IsPlaying()) << "the loop channel loops";

    Settings().StopLoopSnd();
    EXPECT_FALSE(loop.IsPlaying());
    // The channel is already silent here. The second stop must neither start it again nor log an
    // error.
    Settings().StopLoopSnd();
    Frames(1);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
}

struct StopCase {
    const char* name;
    // A pointer to the member function lets one test body run any of the stop methods.
    void (SettingsManager::*stop)();
    // Names the channels that must fall silent. Every channel not listed has to play on.
    std::set<std::string> stopped;
};

class StopTest : public SoundManagerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopsExactlyItsChannels) {
    LoadLevel();
    SettingsManager& sm = Settings();
    // The eleven requests below start one channel each, from bgmSrc for ChangeBGM to specialSrc2
    // for PlayAtOnce1.
    sm.ChangeBGM(0);
    sm.PlayLoopSnd(0);
    sm.DropSnd();
    sm.RevealSnd();
    sm.LevelFinishSnd();
    sm.SettingBtnClickSnd();
    sm.BtnClickSnd();
    sm.PlayParticleSnd(0);
    Manager().PlayParticle2Snd(1);
    sm.PlayAtOnce(2);
    sm.PlayAtOnce1(2);
    Frames(2);
    // Without this check a channel that never started would pass as one that was stopped.
    for (const char* name : kChannelNames) ASSERT_TRUE(Channel(name).IsPlaying()) << name;

    (sm.*GetParam().stop)();
    // The comparison works both ways: a listed channel must be silent and an unlisted one must
    // still play. For StopPartSounds that means particleSrc2 is silent while particleSrc1 plays
    // on.
    for (const char* name : kChannelNames)
        EXPECT_EQ(Channel(name).IsPlaying(), GetParam().stopped.count(name) == 0) << name;
}

// StopSounds is narrower than its name: music, loop, drop, reveal, level finish and the settings
// click all play on after it.
INSTANTIATE_TEST_SUITE_P(
    Channels, StopTest,
    ::testing::Values(StopCase{"StopSounds",
                               &SettingsManager::StopSounds,
                               {"btnClickSrc", "particleSrc1", "particleSrc2", "specialSrc1", "specialSrc2"}},
                      StopCase{"StopPartSounds", &SettingsManager::StopPartSounds, {"particleSrc2"}},
                      StopCase{"StopLoopSnd", &SettingsManager::StopLoopSnd, {"LoopSnd"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- On/off buttons ----------------------------------------------------------------------------

struct ButtonCase {
    const char* key;
    const char* button;
    const char* onSprite;
    const char* offSprite;
    // The first entry must be a channel that the test starts itself, because it is also checked
    // for playing and for being audible.
    std::vector<std::string> channels;  // channels whose volume the button sets
    std::vector<std::string> untouched;
};

class OnOffButtonTest : public SoundManagerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(OnOffButtonTest, StoredZeroShowsOffPlaysSilentlyAndOnePressSwitchesOn) {
    const ButtonCase& c = GetParam();
    engine.Prefs().SetFloat("BGMVolume", 1.0f);
    engine.Prefs().SetFloat("SoundVolume", 1.0f);
    // This overwrites one of the two values just stored. The tested side starts off while the
    // other stays at 1, which the untouched channels are compared with at the end.
    engine.Prefs().SetFloat(c.key, 0.0f);
    LoadLevel();
    // These two requests start bgmSrc and LoopSnd, the first channels of the two cases.
    Settings().ChangeBGM(0);
    Settings().PlayLoopSnd(0);
    Frames(1);

    EXPECT_EQ(SpriteOf(c.button)->name, c.offSprite);
    // The flags run opposite to the sound: BGmOn and SFXOn are true while the stored volume is 0
    // and turn false once a press has switched the sound on.
    EXPECT_TRUE(std::string(c.key) == "BGMVolume" ? Settings().BGmOn : Settings().SFXOn);
    for (auto& name : c.channels) EXPECT_EQ(Channel(name).volume, 0.0f) << name;
    EXPECT_TRUE(Channel(c.channels[0]).IsPlaying()) << "plays at volume 0";
    // An off channel keeps running at volume 0, so playing and audible are separate questions.
    // That is why one press makes the sound heard without a new play request.
    EXPECT_FALSE(Channel(c.channels[0]).IsAudible());

    Tap(*engine.Find(c.button));
    EXPECT_EQ(engine.Prefs().GetFloat(c.key, -1), 1.0f);
    EXPECT_EQ(SpriteOf(c.button)->name, c.onSprite);
    EXPECT_FALSE(std::string(c.key) == "BGMVolume" ? Settings().BGmOn : Settings().SFXOn);
    for (auto& name : c.channels) EXPECT_EQ(Channel(name).volume, 1.0f) << name;
    EXPECT_TRUE(Channel(c.channels[0]).IsAudible());

    Tap(*engine.Find(c.button));
    EXPECT_EQ(engine.Prefs().GetFloat(c.key, -1), 0.0f);
    EXPECT_EQ(SpriteOf(c.button)->name, c.offSprite);
    for (auto& name : c.channels) EXPECT_EQ(Channel(name).volume, 0.0f) << name;
    // The channels of the other button must have kept their volume of 1 through both presses.
    for (auto& name : c.untouched) EXPECT_EQ(Channel(name).volume, 1.0f) << name;
    for (const char* name : kChannelNames) EXPECT_FALSE(Channel(name).mute) << "buttons work through volume";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, OnOffButtonTest,
    ::testing::Values(ButtonCase{"BGMVolume", "bgmBtn", "musicOn", "musicOff", {"bgmSrc"}, {"LoopSnd", "dropSrc"}},
                      ButtonCase{"SoundVolume",
                                 "soundBtn",
                                 "sfxOn",
                                 "sfxOff",
                                 {"LoopSnd", "btnClickSrc", "settingClickSrc", "dropSrc", "revealSrc", "levelFinishSrc",
                                  "particleSrc1", "particleSrc2", "specialSrc1", "specialSrc2"},
                                 {"bgmSrc"}}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(SoundManagerTest, StoredValuesOtherThanZeroCountAsOnAndAreAppliedUnchanged) {
    // The two values differ, so a mix-up between music and effects would show in the volumes and
    // in the sliders.
    engine.Prefs().SetFloat("BGMVolume", 0.4f);
    engine.Prefs().SetFloat("SoundVolume", 0.7f);
    LoadLevel({.sliders = true});
    EXPECT_EQ(SpriteOf("bgmBtn")->name, "musicOn");
    EXPECT_EQ(SpriteOf("soundBtn")->name, "sfxOn");
    EXPECT_EQ(Channel("bgmSrc").volume, 0.4f);
    EXPECT_EQ(Channel("dropSrc").volume, 0.7f);
    EXPECT_EQ(Settings().BGMSlider->Value(), 0.4f);
    EXPECT_EQ(Settings().soundSlider->Value(), 0.7f);
    // Switching off and on again restores full volume, not the stored one.
    Tap(*engine.Find("bgmBtn"));
    // The first tap takes the music from 0.4 to 0 and the second takes it to 1.
    Tap(*engine.Find("bgmBtn"));
    EXPECT_EQ(Channel("bgmSrc").volume, 1.0f);
}

TEST_F(SoundManagerTest, WithoutAudioManagerButtonsDoNothingButStoredStateIsShown) {
    engine.Prefs().SetFloat("BGMVolume", 0.0f);
    engine.Prefs().SetFloat("SoundVolume", 1.0f);
    // There is no audio manager in this scene, so the lookup finds nothing and the settings
    // manager has to live with an empty reference.
    LoadBuilt("Bare", [](Scene& s) { AddSettings(s, {.sliders = true}); });
    PastAudioLookup();
    EXPECT_EQ(SpriteOf("bgmBtn")->name, "musicOff");
    EXPECT_EQ(SpriteOf("soundBtn")->name, "sfxOn");
    EXPECT_TRUE(Settings().BGmOn);
    EXPECT_EQ(Settings().soundSlider->Value(), 1.0f);

    // With an audio manager this tap would store 1 and show musicOn. Here the sprite, the flag and
    // the stored 0 all stay as they were.
    Tap(*engine.Find("bgmBtn"));
    Settings().DropSnd();
    Settings().PlayLoopSnd(99);  // no manager: not even the index is looked at
    EXPECT_EQ(SpriteOf("bgmBtn")->name, "musicOff");
    EXPECT_TRUE(Settings().BGmOn);
    EXPECT_EQ(engine.Prefs().GetFloat("BGMVolume", -1), 0.0f);
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
}

TEST_F(SoundManagerTest, SliderListenersConfiguredInTheSceneAreNotifiedOfTheStoredValue) {
    engine.Prefs().SetFloat("SoundVolume", 0.25f);
    LoadBuilt("Level", [](Scene& s) {
        AudioManager& am = AddAudioManager(s);
        // The audio manager is preset because the listener fires while the settings manager sets
        // up its slider, before the delayed lookup could have supplied one.
        SettingsManager& sm = AddSettings(s, {.preset = &am, .sliders = true});
        // The listener carries its own argument, so it asks for clip 1 whatever the slider's value
        // is. It is added during building, in time for the stored value to be set.
        sm.soundSlider->onValueChanged.Add(&sm.Object(), "PlayLoopSnd", Value(1));
    });
    // The assertion also protects the next line, which reads the clip's name.
    ASSERT_NE(Channel("LoopSnd").clip, nullptr) << "listener ran when the stored value was set";
    EXPECT_EQ(Channel("LoopSnd").clip->name, "loop1");
}

// --- Mute and volume ---------------------------------------------------------------------------

TEST_F(SoundManagerTest, MuteAndVolumeAreIndependent) {
    engine.Prefs().SetFloat("SoundVolume", 1.0f);
    LoadLevel();
    AudioManager& am = Manager();
    // Passing 1 flips the effects and the return value tells whether they are now on. This first
    // call mutes them, so it returns false, and bgmSrc is left out.
    EXPECT_FALSE(am.SoundControl(1));
    for (const char* name : kChannelNames) {
        bool music = std::string(name) == "bgmSrc";
        EXPECT_EQ(Channel(name).mute, !music) << name;
        EXPECT_EQ(Channel(name).volume, 1.0f) << name;
    }
    Tap(*engine.Find("soundBtn"));  // effects off through volume
    EXPECT_EQ(Channel("dropSrc").volume, 0.0f);
    EXPECT_TRUE(Channel("dropSrc").mute);
    // The 0 leaves the muted state as it is and just returns it, hence false again.
    EXPECT_FALSE(am.SoundControl(0)) << "0 only re-applies";
    EXPECT_TRUE(Channel("dropSrc").mute);
    EXPECT_TRUE(am.SoundControl(1));
    EXPECT_FALSE(Channel("dropSrc").mute);
    // Unmuting does not bring the volume back. The effects stay silent because the button set
    // their volume to 0.
    EXPECT_EQ(Channel("dropSrc").volume, 0.0f);

    EXPECT_FALSE(am.BGMControl(1));
    EXPECT_TRUE(Channel("bgmSrc").mute);
    EXPECT_EQ(Channel("bgmSrc").volume, 1.0f);
    // The music switch mutes bgmSrc alone. LoopSnd counts as an effect and keeps the state it got
    // from SoundControl.
    EXPECT_FALSE(Channel("LoopSnd").mute);
}

// --- Finding the audio manager -----------------------------------------------------------------

class LookupTest : public SoundManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LookupTest, DropSoundInTheFirstPointThreeSecondsIsLostUnlessPreset) {
    bool preset = GetParam();
    LoadBuilt("Level", [preset](Scene& s) {
        AudioManager& am = AddAudioManager(s);
        AddSettings(s, {.preset = preset ? &am : nullptr});
    });
    // At 0.2 s the lookup at 0.3 s has not run yet, so the request gets through just in the preset
    // case. The further 0.15 s brings the time to 0.35 s, past the lookup.
    Seconds(0.2f);
    Settings().DropSnd();
    // Without a preset the request is lost, not held back until the manager is found.
    EXPECT_EQ(Channel("dropSrc").IsPlaying(), preset);
    Seconds(0.15f);
    Settings().DropSnd();
    EXPECT_TRUE(Channel("dropSrc").IsPlaying());
    EXPECT_EQ(Settings().audioMngr.Get(), &Manager());
}

INSTANTIATE_TEST_SUITE_P(Preset, LookupTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Preset" : "FoundLater"; });

TEST_F(SoundManagerTest, SecondAudioManagerRemovesItselfWhileTheFirstOnesMusicPlaysOn) {
    // The audio object comes first in both scenes: the objects after it must still start.
    auto scene = [](Scene& s) {
        AddAudioManager(s);
        AddSettings(s);
    };
    // Menu has the same builder as Home, so the switch creates a second audio manager next to the
    // one that persists.
    engine.Scenes().AddBuilder("Menu", scene);
    LoadBuilt("Home", scene);
    PastAudioLookup();
    AudioManager* first = &Manager();
    Settings().ChangeBGM(0);
    Seconds(1);
    AudioChannel& music = Channel("bgmSrc");
    // The serial is kept because a restart would raise it even if the music sounded without a
    // break.
    int serial = music.PlaySerial();
    SettingsManager* homeSettings = &Settings();

    engine.LoadScene("Menu");
    for (int i = 0; i < 30; ++i) {
        engine.Step();
        // Checking in each frame catches a gap of a single frame, which a check after the loop
        // would miss.
        ASSERT_TRUE(music.IsPlaying()) << "frame " << i;
    }
    EXPECT_EQ(engine.FindAllWithTag("Audio").size(), 1u);
    EXPECT_EQ(&Manager(), first);
    EXPECT_EQ(music.PlaySerial(), serial) << "not restarted";
    // The second played in Home counts towards this position, so the track has carried on across
    // the switch.
    EXPECT_GT(music.Time(), 1.4f);
    EXPECT_NE(&Settings(), homeSettings) << "the new scene's manager started";
    // The new settings manager was not given an audio manager, so it must have found the surviving
    // one by its own lookup.
    EXPECT_EQ(Settings().audioMngr.Get(), first);
}

// --- Content errors ----------------------------------------------------------------------------

struct BadIndexCase {
    const char* method;
    int index;
    // The expected text after the method and object name. It may be cut short, because the log is
    // searched for a fragment.
    const char* message;
};

class BadIndexTest : public SoundManagerTest, public ::testing::WithParamInterface<BadIndexCase> {};

TEST_P(BadIndexTest, IndexOutsideItsTableIsLoggedAndChangesNothing) {
    LoadLevel();
    // Music, loop and particles get a clip and are playing first, so that a bad request has
    // something it could wrongly replace or restart.
    Settings().ChangeBGM(0);
    Settings().PlayLoopSnd(0);
    Settings().PlayParticleSnd(0);
    Frames(1);
    std::map<std::string, std::pair<std::string, int>> before;
    for (const char* name : kChannelNames) {
        AudioChannel& c = Channel(name);
        // Packs two counters into one number, which works while a channel has fewer than 100
        // one-shots. A serial of 1 with 2 one-shots gives 102.
        before[name] = {c.clip ? c.clip->name : "", c.PlaySerial() * 100 + static_cast<int>(c.OneShots().size())};
    }
    // The request is run by the engine in the next frame, and the log entry then names this method
    // and the object it was called on.
    Settings().InvokeLater(GetParam().method, 0, Value(GetParam().index));
    Frames(1);
    EXPECT_TRUE(LogHasFragment(std::string("Content error in SettingsManager.") + GetParam().method +
                               " on 'Settings': " + GetParam().message))
        << LogText();
    for (const char* name : kChannelNames) {
        AudioChannel& c = Channel(name);
        EXPECT_EQ(before[name], std::make_pair(std::string(c.clip ? c.clip->name : ""),
                                               c.PlaySerial() * 100 + static_cast<int>(c.OneShots().size())))
            << name;
    }
    EXPECT_TRUE(Channel("LoopSnd").IsPlaying());
}

// Clips holds 3 entries and BGMClips 2, so indices 3 and 2 are the first ones past the end. The -1
// covers the lower bound.
INSTANTIATE_TEST_SUITE_P(
    Requests, BadIndexTest,
    ::testing::Values(BadIndexCase{"PlayLoopSnd", 3, "AudioManager.clips[3] is outside the array (length 3)"},
                      BadIndexCase{"PlayAtOnce", -1, "AudioManager.clips[-1] is outside"},
                      BadIndexCase{"PlayAtOnce1", 9, "AudioManager.clips[9] is outside"},
                      BadIndexCase{"ChangeBGM", 2, "AudioManager.BGMClips[2] is outside the array (length 2)"},
                      BadIndexCase{"PlayParticleSnd", 2, "AudioManager.particleClips[2] is outside"}),
    [](const auto& info) { return std::string(info.param.method); });

TEST_F(SoundManagerTest, UnsetChannelIsLoggedAndOtherChannelsKeepTheirState) {
    // At 0.5 a channel that was switched off to 0 or set to full volume would both stand out.
    engine.Prefs().SetFloat("SoundVolume", 0.5f);
    LoadLevel();  // volumes applied
    // The channel is removed after the volumes were applied. Earlier, the missing channel would
    // have disturbed the setup as well.
    Manager().specialSrc2.Reset();
    Settings().PlayLoopSnd(0);

    Settings().InvokeLater("PlayAtOnce1", 0, Value(0));
    Tap(*engine.Find("soundBtn"));  // effects off: needs all ten channels
    EXPECT_TRUE(
        LogHasFragment("Content error in SettingsManager.PlayAtOnce1 on 'Settings': missing "
                       "AudioManager.specialSrc2 (audio channel)"))
        << LogText();
    EXPECT_TRUE(LogHasFragment("Content error in SettingsManager.SoundVolumeControl")) << LogText();
    // The request stops at the missing channel before it changes these others, so no half of the
    // effects is left switched off.
    for (const char* name : {"btnClickSrc", "dropSrc", "LoopSnd", "specialSrc1"})
        EXPECT_EQ(Channel(name).volume, 0.5f) << name;
    EXPECT_TRUE(Channel("LoopSnd").IsPlaying());
    EXPECT_EQ(engine.Prefs().GetFloat("SoundVolume", -1), 0.5f) << "the stopped request stored nothing";
}

}  // namespace
