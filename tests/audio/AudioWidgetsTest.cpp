// The small audio widgets: the volume panel over AudioControl, AudioControl's requests, the
// music player that restarts on "Home", and the mute buttons with their shared flags.
#include <gtest/gtest.h>

#include "AudioSceneKit.h"
#include "audio/AudioControl.h"
#include "audio/BgMusic.h"
#include "audio/BgMute.h"
#include "audio/CommonVars.h"
#include "audio/MuteSound.h"
#include "audio/SettingPanel.h"

using namespace platform;
using namespace audio_test;

namespace {

// AudioControl "Sound" with its channels as children; its channels start at `volume`.
AudioControl& AddAudioControl(Scene& s, float volume = 0.5f) {
    // The parameter sets a starting volume that differs from the panel's default of 1, so a test
    // can tell whether SettingPanel really wrote to the channels.
    auto& obj = s.CreateObject("Sound");
    auto* ac = obj.AddComponent<AudioControl>();
    // Each pair ties a child object's name to the field that refers to its channel, so
    // Channel("BGM") and ac->BGM reach the same component.
    for (auto [name, slot] : {std::pair{"BGM", &ac->BGM}, std::pair{"PlaySound", &ac->PlaySound},
                              std::pair{"PlayLoop", &ac->PlayLoop}, std::pair{"BtnClick", &ac->BtnClick}}) {
        auto* ch = s.CreateObject(name, &obj).AddComponent<AudioChannel>();
        ch->volume = volume;
        slot->Reset(ch);
    }
    ac->BtnClick->clip = ClipNamed("click");
    // The null second entry is the empty slot for index 1. With a length of 2, index 2 is the
    // first one outside the table.
    ac->SingleClips = {ClipNamed("shot"), nullptr};
    ac->LoopClips = {ClipNamed("loop0"), nullptr};
    return *ac;
}

// SettingPanel "Panel" whose sliders pass themselves to the adjust operations.
void AddPanel(Scene& s) {
    auto& panel = s.CreateObject("Panel");
    auto* sp = panel.AddComponent<SettingPanel>();
    auto& music = kitchen_test::AddBox(s, "MusicSlider", {-3, 0, 0}, {3, 0.5f});
    sp->MusicSlider = music.AddComponent<Slider>();
    // The slider's own object travels as a fixed argument of the callback, so AdjustMusicVolume
    // receives the object rather than the new value.
    sp->MusicSlider->onValueChanged.Add(&panel, "AdjustMusicVolume", Value(&music));
    auto& sfx = kitchen_test::AddBox(s, "SfxSlider", {3, 0, 0}, {3, 0.5f});
    sp->SfxSlider = sfx.AddComponent<Slider>();
    sp->SfxSlider->onValueChanged.Add(&panel, "AdjustSfxVolume", Value(&sfx));
}

class AudioWidgetsTest : public AudioFixture {
protected:
    Slider& SliderOn(const char* name) { return *engine.Find(name)->GetComponent<Slider>(); }
};

// --- SettingPanel and AudioControl -------------------------------------------------------------

TEST_F(AudioWidgetsTest, PanelStartsAtFullVolumeAndKeepsAMovedSliderAcrossAReload) {
    auto scene = [](Scene& s) {
        AddAudioControl(s);
        AddPanel(s);
    };
    LoadBuilt("Options", scene);
    // Nothing is stored yet, so both sliders fall back to 1. The channels were built at 0.5, which
    // means the 1.0 checked below came from the panel.
    EXPECT_EQ(SliderOn("MusicSlider").Value(), 1.0f);
    EXPECT_EQ(SliderOn("SfxSlider").Value(), 1.0f);
    for (const char* name : {"BGM", "PlaySound", "PlayLoop", "BtnClick"}) EXPECT_EQ(Channel(name).volume, 1.0f) << name;

    SliderOn("MusicSlider").SetValue(0.3f);
    SliderOn("SfxSlider").SetValue(0.6f);
    EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("MUSICVOL", -1), 0.3f);
    EXPECT_FLOAT_EQ(Channel("BGM").volume, 0.3f);
    EXPECT_FLOAT_EQ(Channel("PlayLoop").volume, 0.6f);
    // Getting the default of -1 back shows that BGMVolume was never written: the panel stores its
    // volume under MUSICVOL instead.
    EXPECT_EQ(engine.Prefs().GetFloat("BGMVolume", -1), -1) << "keys of its own";

    // The reload builds new sliders and new channels at 0.5 again, so 0.3 and 0.6 can only come
    // from the stored preferences. Music drives BGM alone; effects drive the other three channels.
    LoadBuilt("Options", scene);
    EXPECT_FLOAT_EQ(SliderOn("MusicSlider").Value(), 0.3f);
    EXPECT_FLOAT_EQ(SliderOn("SfxSlider").Value(), 0.6f);
    EXPECT_FLOAT_EQ(Channel("BGM").volume, 0.3f);
    for (const char* name : {"PlaySound", "PlayLoop", "BtnClick"}) EXPECT_FLOAT_EQ(Channel(name).volume, 0.6f) << name;
}

TEST_F(AudioWidgetsTest, PanelWithoutAudioControlStoresThenReportsTheMissingInstance) {
    LoadBuilt("Options", [](Scene& s) { AddPanel(s); });
    EXPECT_TRUE(LogHasFragment("Content error in SettingPanel.OnStart on 'Panel': missing AudioControl instance"))
        << LogText();
    // The value is stored before the missing instance is reported, so the preference holds 0.2
    // even though the same call ends in a content error.
    SliderOn("MusicSlider").SetValue(0.2f);
    EXPECT_FLOAT_EQ(engine.Prefs().GetFloat("MUSICVOL", -1), 0.2f);
    EXPECT_TRUE(LogHasFragment("Content error in SettingPanel.AdjustMusicVolume on 'Panel'")) << LogText();
}

TEST_F(AudioWidgetsTest, AudioControlSkipsEmptySlotsAndReportsIndicesOutsideItsTables) {
    LoadBuilt("Options", [](Scene& s) { AddAudioControl(s); });
    AudioControl& ac = *AudioControl::instance.Get();
    // Index 1 is inside both tables but holds null, so the request is dropped without starting a
    // channel.
    ac.Play(1);
    ac.PlayLoops(1);
    EXPECT_FALSE(Channel("PlaySound").IsPlaying());
    EXPECT_FALSE(Channel("PlayLoop").IsPlaying());

    ac.Play(0);
    ac.Play(0);
    EXPECT_EQ(Channel("PlaySound").OneShots().size(), 2u) << "one-shots overlap";
    ac.PlayLoops(0);
    ac.PlayBtnClick();
    EXPECT_TRUE(Channel("PlayLoop").IsPlaying());
    EXPECT_TRUE(Channel("BtnClick").IsPlaying());
    ac.StopAllSounds();
    EXPECT_TRUE(Channel("PlayLoop").IsPlaying()) << "stops nothing";
    ac.StopLoop();
    EXPECT_FALSE(Channel("PlayLoop").IsPlaying());

    // Called by name with no delay, the requests run during the next frame and their range errors
    // arrive in the log. One index lies past the end and one below zero, covering both bounds.
    ac.InvokeLater("Play", 0, Value(2));
    ac.InvokeLater("PlayLoops", 0, Value(-1));
    Frames(1);
    EXPECT_TRUE(LogHasFragment("AudioControl.SingleClips[2] is outside the array (length 2)")) << LogText();
    EXPECT_TRUE(LogHasFragment("AudioControl.LoopClips[-1] is outside the array")) << LogText();
    EXPECT_FALSE(Channel("PlayLoop").IsPlaying());
}

// --- BgMusic -----------------------------------------------------------------------------------

struct LoadCase {
    const char* scene;
    bool restarts;
};

class BgMusicTest : public AudioWidgetsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BgMusicTest, RestartsOnlyWhenHomeIsLoaded) {
    for (const char* name : {"Home", "Menu", "Level"}) engine.Scenes().AddBuilder(name, [](Scene&) {});
    LoadBuilt("Start", [](Scene& s) {
        auto& obj = s.CreateObject("Player");
        obj.AddComponent<BgMusic>();
        auto* ch = obj.AddComponent<AudioChannel>();
        ch->clip = ClipNamed("music0");
        ch->loop = true;
        ch->playOnStart = true;
    });
    // Two seconds of playback separate the outcomes: music that carries on reads more than 2 after
    // the next frame, restarted music reads almost 0. The clip lasts 30 seconds, so it cannot wrap
    // in between.
    Seconds(2);
    // This reference is used again after the scene change, which works because the player object
    // outlives its scene.
    AudioChannel& music = Channel("Player");
    int serial = music.PlaySerial();

    engine.LoadScene(GetParam().scene);
    Frames(1);
    // Stops here if the load did not happen; otherwise the cases that expect no restart would pass
    // without testing anything.
    ASSERT_EQ(engine.ActiveScene().Name(), GetParam().scene);
    EXPECT_TRUE(music.IsPlaying()) << "survives the load";
    // The serial goes up by one for each start, so it exposes a restart even where the playing
    // state looks the same before and after.
    EXPECT_EQ(music.PlaySerial(), serial + (GetParam().restarts ? 1 : 0));
    if (GetParam().restarts)
        EXPECT_LT(music.Time(), 0.05f);
    else
        EXPECT_GT(music.Time(), 2.0f);
}

// The last argument names each case after its scene, for example
// Scenes/BgMusicTest.RestartsOnlyWhenHomeIsLoaded/Home. Scene names added here must therefore be
// unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(Scenes, BgMusicTest,
                         ::testing::Values(LoadCase{"Home", true}, LoadCase{"Menu", false}, LoadCase{"Level", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

// --- Mute buttons and their shared flags -------------------------------------------------------

// A music object tagged `tag` that plays.
void AddMusic(Scene& s, const std::string& name, const std::string& tag) {
    auto& obj = s.CreateObject(name);
    obj.SetTag(tag);
    auto* ch = obj.AddComponent<AudioChannel>();
    ch->clip = ClipNamed("music0");
    ch->loop = true;
    ch->playOnStart = true;
}

// Works for both button classes because each has an SpSwap list and a muteSound method. SpSwap
// holds the sounding icon at index 0 and the muted one at index 1.
template <class MuteButton>
void AddMuteButton(Scene& s, const std::string& name, Vec3 pos) {
    auto& obj = kitchen_test::AddBox(s, name, pos);
    obj.AddComponent<MuteButton>()->SpSwap = {SpriteNamed("iconOn"), SpriteNamed("iconOff")};
    obj.AddComponent<Button>()->onClick.Add(&obj, "muteSound");
}

// Scene with one "BGM" object, two "Music" objects and both mute buttons.
void MusicScene(Scene& s) {
    // The tag decides which button reaches an object: BgMute acts on "BGM" and MuteSound on
    // "Music". The object name just serves the tests' lookups.
    AddMusic(s, "Bgm", "BGM");
    AddMusic(s, "SongA", "Music");
    AddMusic(s, "SongB", "Music");
    AddMuteButton<BgMute>(s, "BgMuteBtn", {-2, 0, 0});
    AddMuteButton<MuteSound>(s, "MuteSoundBtn", {2, 0, 0});
}

TEST_F(AudioWidgetsTest, BgMutePressedTwiceRestoresAndTheIconFollowsOnTheNextFrame) {
    LoadBuilt("Home", MusicScene);
    Frames(1);
    EXPECT_EQ(SpriteOf("BgMuteBtn")->name, "iconOn");

    // Called directly instead of through Tap, because Tap lets frames pass and would hide the
    // moment when the channel is already muted but the icon is still the old one.
    engine.Find("BgMuteBtn")->GetComponent<BgMute>()->muteSound();
    EXPECT_TRUE(Channel("Bgm").mute);
    EXPECT_FALSE(CommonVars::bgStat);
    EXPECT_EQ(SpriteOf("BgMuteBtn")->name, "iconOn") << "not yet";
    Frames(1);
    EXPECT_EQ(SpriteOf("BgMuteBtn")->name, "iconOff");
    EXPECT_FALSE(Channel("SongA").mute) << "the other button's objects";

    Tap(*engine.Find("BgMuteBtn"));
    EXPECT_FALSE(Channel("Bgm").mute);
    EXPECT_TRUE(CommonVars::bgStat);
    EXPECT_EQ(SpriteOf("BgMuteBtn")->name, "iconOn");
    EXPECT_TRUE(Channel("Bgm").IsPlaying());
}

TEST_F(AudioWidgetsTest, MuteFlagsAreCarriedIntoANewScene) {
    // The second scene uses the same builder, whose channels start unmuted. Muted channels there
    // prove that the shared CommonVars flags outlived the first scene and were applied again.
    engine.Scenes().AddBuilder("Menu", MusicScene);
    LoadBuilt("Home", MusicScene);
    Tap(*engine.Find("BgMuteBtn"));
    Tap(*engine.Find("MuteSoundBtn"));
    EXPECT_TRUE(Channel("SongA").mute);
    EXPECT_TRUE(Channel("SongB").mute);

    engine.LoadScene("Menu");
    Frames(2);
    EXPECT_TRUE(Channel("Bgm").mute) << "applied by the new BgMute";
    EXPECT_TRUE(Channel("SongA").mute) << "applied by the new MuteSound";
    EXPECT_TRUE(Channel("SongB").mute);
    EXPECT_EQ(SpriteOf("BgMuteBtn")->name, "iconOff");
    EXPECT_EQ(SpriteOf("MuteSoundBtn")->name, "iconOff");

    // A single press unmutes, since the new button starts from the carried flag and not from a
    // fresh "on" state.
    Tap(*engine.Find("MuteSoundBtn"));
    EXPECT_FALSE(Channel("SongA").mute);
    EXPECT_FALSE(Channel("SongB").mute);
    EXPECT_TRUE(CommonVars::musicStat);
}

TEST_F(AudioWidgetsTest, MuteSoundReachesOnlyObjectsPresentUntilTheNextPress) {
    LoadBuilt("Home", MusicScene);
    Tap(*engine.Find("MuteSoundBtn"));
    // Added while the flag is already off. The button applies the flag when it is created and when
    // it is pressed, not on every frame, so this object keeps playing aloud.
    AddMusic(engine.ActiveScene(), "Late", "Music");
    Frames(1);
    EXPECT_FALSE(Channel("Late").mute);
    Tap(*engine.Find("MuteSoundBtn"));  // on again
    Tap(*engine.Find("MuteSoundBtn"));  // off: now it reaches the late one
    EXPECT_TRUE(Channel("Late").mute);
    EXPECT_TRUE(Channel("SongA").mute);
}

TEST_F(AudioWidgetsTest, BgMuteWithoutMusicSkipsAtCreationAndReportsAPress) {
    LoadBuilt("Home", [](Scene& s) { AddMuteButton<BgMute>(s, "BgMuteBtn", {0, 0, 0}); });
    // At creation a missing music object is tolerated silently; only the press below turns it into
    // a content error.
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
    Tap(*engine.Find("BgMuteBtn"));
    EXPECT_TRUE(LogHasFragment("Content error in BgMute.muteSound on 'BgMuteBtn': missing object tagged 'BGM'"))
        << LogText();
    // The failed press leaves the flag as it was, so a later scene with music does not start muted
    // because of it.
    EXPECT_TRUE(CommonVars::bgStat);
}

TEST_F(AudioWidgetsTest, BgMuteLoadLevelSwitchesAfterATenthOfASecond) {
    engine.Scenes().AddBuilder("Menu", [](Scene&) {});
    LoadBuilt("Home", MusicScene);
    engine.Find("BgMuteBtn")->GetComponent<BgMute>()->LoadLevel("Menu");
    // The two waits bracket the delay: at 0.05 seconds the old scene is still active, and at about
    // 0.15 the switch has happened.
    Seconds(0.05f);
    EXPECT_EQ(engine.ActiveScene().Name(), "Home");
    Seconds(0.1f);
    EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
}

}  // namespace
