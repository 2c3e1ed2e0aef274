// The settings strip as authored content: the demo scene file loads through the engine's
// reader, opens and closes its strip and keeps its toggles across a reload.
#include <gtest/gtest.h>

#include "AudioSceneKit.h"

using namespace platform;
using namespace audio_test;

namespace {

// SetUp registers the two component classes, the sprites, clips and animations, and the scene
// file, all before the test loads the scene. The test then drives the strip by taps alone and
// reads the results from the animator, the mask, the audio channels and the stored values.
class SettingsSceneFileTest : public AudioFixture {
protected:
    void SetUp() override {
        engine.Classes().Register<AudioManager>();
        engine.Classes().Register<SettingsManager>();
        Resources& res = engine.GetResources();
        for (const char* name : {"btn_music", "btn_music_off", "btn_sound", "btn_sound_off", "btn_settings", "btn_home",
                                 "btn_menu", "btn_back", "panel", "star"})
            res.AddSprite(name, {1, 1});
        res.AddClip("music_main", 20);
        for (const char* name : {"click", "settings_click", "reveal", "drop", "level_finish"}) res.AddClip(name, 0.3f);
        // Both animations last 0.8 s, the same time the test waits before it presses the settings
        // button again.
        res.AddAnimation("SettingsAnimIn").length = 0.8f;
        res.AddAnimation("SettingsAnimOut").length = 0.8f;
        engine.Scenes().AddFile("SettingsDemo", KITCHEN_SOURCE_DIR "/content/scenes/SettingsDemo.json");
    }
    // The mask is inactive while the strip is closed, so the lookup has to include inactive
    // objects.
    bool MaskShown() { return engine.FindIncludingInactive("Mask")->ActiveSelf(); }
    const std::string& StripState() { return engine.Find("Strip")->GetComponent<Animator>()->CurrentState(); }
    Toggle& ToggleOf(const char* name) { return *engine.Find(name)->GetComponent<Toggle>(); }
};

TEST_F(SettingsSceneFileTest, SettingsStripInASceneFileOpensClosesAndPersistsItsToggles) {
    engine.LoadScene("SettingsDemo");
    Frames(1);
    ASSERT_EQ(engine.ActiveScene().Name(), "SettingsDemo") << LogText();
    PastAudioLookup();
    EXPECT_TRUE(ToggleOf("VibrateToggle").IsOn()) << "stored default, though the file says off";
    EXPECT_TRUE(Channel("Music").IsPlaying());

    Tap(*engine.Find("SettingsButton"));
    EXPECT_EQ(StripState(), "SettingsAnimIn");
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(Channel("SettingsClick").IsPlaying());
    // The toggles take taps straight after opening, while the strip is still moving.
    Tap(*engine.Find("VibrateToggle"));
    Tap(*engine.Find("TutorialToggle"));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine.Prefs().GetInt("Vibrate", -1), 0);
    EXPECT_EQ(engine.Prefs().GetInt("MiniTutor", -1), 0);

    Seconds(0.8f);
    Tap(*engine.Find("SettingsButton"));
    EXPECT_EQ(StripState(), "SettingsAnimOut");
    // The mask goes 0.8 s after closing starts, and the extra 0.05 s keeps the check clear of that
    // edge.
    Seconds(0.85f);
    EXPECT_FALSE(MaskShown());

    Tap(*engine.Find("SettingsButton"));  // open again to reach the restart button
    Tap(*engine.Find("RestartButton"));
    Frames(1);
    EXPECT_FALSE(ToggleOf("VibrateToggle").IsOn());
    EXPECT_FALSE(ToggleOf("TutorialToggle").IsOn());
    EXPECT_FALSE(Settings().isVibrate);
    EXPECT_FALSE(MaskShown()) << "each load starts closed";
    // The reload builds the scene again from the file, audio object included, so a count of one
    // shows that no second audio manager stayed behind.
    EXPECT_EQ(engine.FindAllWithTag("Audio").size(), 1u);
    EXPECT_FALSE(LogHasFragment("Content error")) << LogText();
}

}  // namespace
