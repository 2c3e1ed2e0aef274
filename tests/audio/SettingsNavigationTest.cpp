// The settings manager's stored toggles and sliders across scene loads, and its navigation
// buttons with the click that plays on across the switch.
#include <gtest/gtest.h>

#include "AudioSceneKit.h"

using namespace platform;
using namespace audio_test;

namespace {

// Home, Menu and Level are built the same way, so whichever scene a navigation button leads to has
// a settings manager for Settings() to find. Load brings one up and waits until the audio manager
// has been looked up, so a test can go straight to taps and channel checks.
class SettingsNavigationTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        for (const char* name : {"Home", "Menu", "Level"})
            engine.Scenes().AddBuilder(name, [](Scene& s) {
                AddAudioManager(s);
                AddSettings(s, {.toggles = true, .sliders = true});
            });
    }
    void Load(const char* name) {
        engine.LoadScene(name);
        Frames(1);
        PastAudioLookup();
    }
    Toggle& ToggleOn(const char* name) { return *engine.Find(name)->GetComponent<Toggle>(); }
};

TEST_F(SettingsNavigationTest, MissingToggleKeysShowOnAndLoadTheFlags) {
    Load("Level");
    EXPECT_TRUE(ToggleOn("VibrateToggle").IsOn()) << "built off, loaded on";
    EXPECT_TRUE(ToggleOn("TutorialToggle").IsOn());
    EXPECT_TRUE(Settings().isVibrate);
    EXPECT_TRUE(Settings().isTutorial);
}

TEST_F(SettingsNavigationTest, TogglesAndSlidersKeepTheirStoredStateAcrossASceneReload) {
    // Both volumes are stored as 1 so that the later tap on soundBtn is a switch from on to off
    // and stores 0.
    engine.Prefs().SetFloat("BGMVolume", 1.0f);
    engine.Prefs().SetFloat("SoundVolume", 1.0f);
    Load("Level");
    Tap(*engine.Find("VibrateToggle"));
    EXPECT_EQ(engine.Prefs().GetInt("Vibrate", -1), 0) << "stored at once";
    EXPECT_TRUE(Settings().isVibrate) << "the flag follows on the next load";
    Tap(*engine.Find("soundBtn"));

    // The toggle and slider checks below need just the one frame of the switch, because those
    // widgets are filled from the stored values and not from the audio manager.
    Settings().GotoRestart();
    Frames(1);
    EXPECT_FALSE(ToggleOn("VibrateToggle").IsOn());
    EXPECT_TRUE(ToggleOn("TutorialToggle").IsOn());
    EXPECT_FALSE(Settings().isVibrate);
    EXPECT_TRUE(Settings().isTutorial);
    EXPECT_EQ(Settings().soundSlider->Value(), 0.0f);
    EXPECT_EQ(Settings().BGMSlider->Value(), 1.0f);
    EXPECT_EQ(SpriteOf("soundBtn")->name, "sfxOff");
    // Channel volumes are set once the new settings manager has found the audio manager, so this
    // check has to wait longer than the widget checks.
    PastAudioLookup();
    EXPECT_EQ(Channel("dropSrc").volume, 0.0f) << "the stored volume reaches the persistent manager";

    // The reloaded toggle shows off, so this tap turns it on and stores 1, which completes the
    // round trip.
    Tap(*engine.Find("VibrateToggle"));
    EXPECT_EQ(engine.Prefs().GetInt("Vibrate", -1), 1);
}

struct NavCase {
    const char* method;
    const char* scene;
    bool takesInt;  // home and menu take the button's int; restart takes nothing
};

class NavigationTest : public SettingsNavigationTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigationTest, LoadsTheSceneAndTheClickPlaysOnAcrossTheSwitch) {
    Load("Level");
    SettingsManager* before = &Settings();
    AudioChannel& click = Channel("btnClickSrc");
    int serial = click.PlaySerial();
    // The handler is queued by name with no delay and runs inside the next frame. It asks for the
    // load there, so the switch itself falls in the frame after that. Restart gets an empty Value.
    Settings().InvokeLater(GetParam().method, 0, GetParam().takesInt ? Value(0) : Value());
    Frames(1);
    EXPECT_EQ(click.PlaySerial(), serial + 1) << "click started in the handler that asked for the load";
    EXPECT_EQ(engine.ActiveScene().Name(), "Level") << "the switch waits for the next frame";
    Frames(1);
    EXPECT_EQ(engine.ActiveScene().Name(), GetParam().scene);
    // For GotoRestart the scene is called Level before and after, so the new address is what
    // proves that a load took place.
    EXPECT_NE(&Settings(), before) << "a fresh scene, from its beginning";
    EXPECT_TRUE(click.IsPlaying());
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
}

INSTANTIATE_TEST_SUITE_P(Buttons, NavigationTest,
                         ::testing::Values(NavCase{"GotoHome", "Home", true}, NavCase{"GotoMenu", "Menu", true},
                                           NavCase{"GotoRestart", "Level", false}),
                         [](const auto& info) { return std::string(info.param.method); });

}  // namespace
