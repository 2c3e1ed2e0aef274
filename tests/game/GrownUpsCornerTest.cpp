// The grown-ups' corner on the shipped content, through the pointer: behind the gate from the
// home screen's lock button; its settings kept in the store across a restart; a play-time
// limit that lets the current step finish, then rests on the calm screen until a grown-up
// passes the gate; and clearing the progress only after the second confirmation, settings kept.
#include "audio/AudioManager.h"
#include "framework/common/BrindleManager.h"
#include "game/GameKit.h"
#include "platform/ads/AdsSdk.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/store/FilePrefStore.h"
#include "safety/PlayTimeLimit.h"
#include "shell/GrownUpsCorner.h"

using namespace platform;

namespace {

// Each test runs the shipped game on a preference file in its own temporary folder, waits for the
// home screen and then works the corner through pointer taps. OpenCorner goes through the parental
// gate, and ChooseLimit builds on it to set a play-time limit, which the tests then run out in
// simulated time. Tests about a restart give the first engine a memory store and start a second
// engine on the same file, so whatever that one shows must have been saved.
class GrownUpsCornerTest : public kitchen_test::GameFixture {
protected:
    kitchen_test::TempFolder folder;
    // Members are initialised in the order they are declared, so folder has to stay above this
    // line, which already calls it.
    std::string prefsPath = folder.File("prefs.json");

    void SetUp() override {
        // Set before the content loads and the first scene starts, so that preferences read on the
        // way up come from this file.
        engine.SetPrefStore(std::make_unique<FilePrefStore>(prefsPath));
        ASSERT_TRUE(kitchen_test::LoadGameContent(engine)) << LogText();
        engine.LoadScene(0);
        engine.Step();
        Seconds(3);
        ASSERT_EQ(Scene(), "Home") << LogText();
    }

    // Needs the home screen, where the lock button is. A failed ASSERT only leaves this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void OpenCorner() {
        Tap(At("Canvas/GrownUpsButton"));
        ASSERT_TRUE(At("ParentalGate/Panel").ActiveSelf()) << LogText();
        EXPECT_FALSE(At("GrownUpsCorner/Panel").ActiveSelf());
        ASSERT_NO_FATAL_FAILURE(PassParentalGate());
        ASSERT_TRUE(At("GrownUpsCorner/Panel").ActiveSelf());
    }
    // The minutes become part of the button's name, 10 giving "Limit10", so a number without such
    // a button makes At throw.
    void ChooseLimit(int minutes) {
        ASSERT_NO_FATAL_FAILURE(OpenCorner());
        Tap(At("GrownUpsCorner/Panel/Limit" + std::to_string(minutes)));
        Tap(At("GrownUpsCorner/Panel/Close"));
        ASSERT_FALSE(At("GrownUpsCorner/Panel").ActiveSelf());
    }
    bool Resting() { return At("PlayTimeLimit/Rest").ActiveSelf(); }
    // Takes the engine because the restart test also asks about its second one, while At looks
    // only in the fixture's. An object without an image or sprite gives "", which fails the
    // comparison instead of crashing; a missing object throws.
    static std::string SpriteOf(Engine& e, const std::string& path) {
        const Image* image = kitchen_test::ObjectAt(e, path).GetComponent<Image>();
        return image != nullptr && image->sprite != nullptr ? image->sprite->name : "";
    }
};

TEST_F(GrownUpsCornerTest, TheCornerIsBehindTheGateAndItsSettingsOutliveARestart) {
    Tap(At("Canvas/GrownUpsButton"));
    Tap(At("ParentalGate/Panel/Close"));
    EXPECT_FALSE(At("GrownUpsCorner/Panel").ActiveSelf());  // a child's tap: nothing
    Seconds(30);
    ASSERT_NO_FATAL_FAILURE(OpenCorner());
    EXPECT_TRUE(engine.Ads().VisibleBanners().empty());
    EXPECT_EQ(SpriteOf(engine, "GrownUpsCorner/Panel/Music"), "btn_music");
    // Nothing is stored yet in the fresh file, so the mark starts on Limit0 and has to move when
    // Limit20 is tapped.
    EXPECT_TRUE(At("GrownUpsCorner/Panel/Limit0/Mark").ActiveSelf());
    for (const char* button : {"Music", "Sound", "Reminders", "Limit20"})
        Tap(At(std::string("GrownUpsCorner/Panel/") + button));
    EXPECT_EQ(SpriteOf(engine, "GrownUpsCorner/Panel/Music"), "btn_music_off");
    EXPECT_EQ(SpriteOf(engine, "GrownUpsCorner/Panel/Sound"), "btn_sound_off");
    EXPECT_EQ(SpriteOf(engine, "GrownUpsCorner/Panel/Reminders"), "btn_bell_off");
    EXPECT_FALSE(At("GrownUpsCorner/Panel/Limit0/Mark").ActiveSelf());
    EXPECT_TRUE(At("GrownUpsCorner/Panel/Limit20/Mark").ActiveSelf());
    EXPECT_EQ(At("Audio/bgmSrc").GetComponent<AudioChannel>()->volume, 0.0f);
    // The strip's own music button shows the corner's choice.
    EXPECT_EQ(SpriteOf(engine, "Canvas/Strip/MusicButton"), "btn_music_off");
    Tap(At("GrownUpsCorner/Panel/Close"));
    Frames(2);
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
    engine.SetPrefStore(std::make_unique<MemoryPrefStore>());  // the first run lets go of the file

    // The fixture's engine is still alive beside this one, so objects of the second run are looked
    // up through next.
    Engine next(std::make_unique<FilePrefStore>(prefsPath));
    ASSERT_TRUE(kitchen_test::LoadGameContent(next));
    next.LoadScene(0);
    next.RunFor(1.5f);
    ASSERT_EQ(next.ActiveScene().Name(), "Home");
    GrownUpsCorner* corner = GrownUpsCorner::Instance.Get().Get();
    ASSERT_NE(corner, nullptr);
    // Opened without the gate, as this part is only about what was stored.
    corner->Open();
    EXPECT_EQ(SpriteOf(next, "GrownUpsCorner/Panel/Music"), "btn_music_off");
    EXPECT_EQ(SpriteOf(next, "GrownUpsCorner/Panel/Sound"), "btn_sound_off");
    EXPECT_EQ(SpriteOf(next, "GrownUpsCorner/Panel/Reminders"), "btn_bell_off");
    EXPECT_TRUE(kitchen_test::ObjectAt(next, "GrownUpsCorner/Panel/Limit20/Mark").ActiveSelf());
    // The stored choices must reach the reminders, the limit and the music channel too, not just
    // the buttons' pictures.
    EXPECT_FALSE(Brindle::BrindleManager::NotificationHandler()->GetEnabledState());
    EXPECT_EQ(PlayTimeLimit::Instance.Get()->Minutes(), 20);
    EXPECT_EQ(AudioManager::instance.Get()->bgmSrc->volume, 0.0f);
    EXPECT_EQ(kitchen_test::ContentProblems(next), "");
}

TEST_F(GrownUpsCornerTest, TheLimitLetsTheStepFinishThenRestsUntilAGrownUpPassesTheGate) {
    ASSERT_NO_FATAL_FAILURE(ChooseLimit(10));
    engine.LoadScene("Level1_Mix");  // in the middle of a level
    Frames(1);
    // Ten minutes are 600 s: 599 s and the few frames before stay below it, and the next 2 s cross
    // it.
    Seconds(599);
    EXPECT_FALSE(Resting());
    Seconds(2);
    EXPECT_TRUE(LogHas("Play-time limit: 10 min played; the game rests once this step is done")) << LogText();
    EXPECT_FALSE(Resting());  // the step goes on
    // Well inside the 180 s a step may still take once the limit is reached.
    Seconds(30);
    EXPECT_FALSE(Resting());
    engine.LoadScene("Level1_Done");  // the step is done
    Frames(2);
    ASSERT_TRUE(Resting()) << LogText();
    EXPECT_TRUE(LogHas("Play-time limit: resting (the step is done ('Level1_Done')) until a grown-up passes the gate"));
    // The calm screen takes every touch; the friend waves again when tapped; no banner.
    EXPECT_EQ(engine.HitTest({640, 360})->Name(), "Rest");
    EXPECT_FALSE(At("Audio/bgmSrc").GetComponent<AudioChannel>()->IsClipPlaying());  // quiet
    EXPECT_TRUE(engine.Ads().VisibleBanners().empty());
    // Gives the friend's wave time to end, so that the paw's turn after the tap comes from the
    // tap.
    Seconds(5);
    const Quat still = At("PlayTimeLimit/Rest/Friend/Paw").LocalRotation();
    Tap(At("PlayTimeLimit/Rest/Friend"));
    Seconds(0.15f);
    EXPECT_NE(At("PlayTimeLimit/Rest/Friend/Paw").LocalRotation().z, still.z);
    // Only through the gate: closing it leaves the rest; passing it lifts it.
    Tap(At("PlayTimeLimit/Rest/Lift"));
    ASSERT_TRUE(At("ParentalGate/Panel").ActiveSelf());
    Tap(At("ParentalGate/Panel/Close"));
    EXPECT_TRUE(Resting());
    Seconds(31);
    Tap(At("PlayTimeLimit/Rest/Lift"));
    ASSERT_NO_FATAL_FAILURE(PassParentalGate());
    EXPECT_FALSE(Resting());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine.Prefs().GetInt(PlayTimeLimit::kRestingKey, -1), 0);
    EXPECT_TRUE(At("Audio/bgmSrc").GetComponent<AudioChannel>()->IsClipPlaying());
    // Counting starts again from the lift; on the home screen the rest comes at once.
    engine.LoadScene("Home");
    // 590 s stays under the limit and 12 s more make 602. Had the old count been kept, the rest
    // would have come long before.
    Seconds(590);
    EXPECT_FALSE(Resting());
    Seconds(12);
    EXPECT_TRUE(Resting());
    EXPECT_TRUE(LogHas("Play-time limit: resting (on the 'Home' screen) until a grown-up passes the gate"));
}

TEST_F(GrownUpsCornerTest, AStepThatGoesOnRestsAfterTheGraceAndARestartKeepsTheRest) {
    ASSERT_NO_FATAL_FAILURE(ChooseLimit(10));
    engine.LoadScene("Level1_Mix");
    Frames(1);
    // Steps by single seconds to stop within about one second of the limit; the cap ends the loop
    // if the line is never logged.
    for (int i = 0; i < 700 && !LogHasFragment("min played"); ++i) Seconds(1);
    ASSERT_FALSE(Resting());
    // Up to 1 s of the 180 s grace may be gone by now, so this reaches 179 s at most, and the 2 s
    // after it at least 180.
    Seconds(178);
    EXPECT_FALSE(Resting());
    Seconds(2);
    EXPECT_TRUE(Resting());
    EXPECT_TRUE(LogHas("Play-time limit: resting (the step took over 180 s) until a grown-up passes the gate"));
    engine.SetPrefStore(std::make_unique<MemoryPrefStore>());

    Engine next(std::make_unique<FilePrefStore>(prefsPath));
    ASSERT_TRUE(kitchen_test::LoadGameContent(next));
    next.LoadScene(0);
    next.RunFor(1.5f);
    // The second run has played only 1.5 s, so this rest can only come from the stored state.
    EXPECT_TRUE(kitchen_test::ObjectAt(next, "PlayTimeLimit/Rest").ActiveSelf());
}

TEST_F(GrownUpsCornerTest, ClearingTheProgressTakesASecondConfirmationAndKeepsTheSettings) {
    engine.Prefs().SetInt("Level_2", 1);
    engine.Prefs().SetString("MenuRewards", "100");
    ASSERT_NO_FATAL_FAILURE(OpenCorner());
    // Both settings are moved off their starting values, so that the checks after clearing can't
    // pass on defaults.
    Tap(At("GrownUpsCorner/Panel/Limit30"));
    Tap(At("GrownUpsCorner/Panel/Music"));
    Tap(At("GrownUpsCorner/Panel/Clear"));
    ASSERT_TRUE(At("GrownUpsCorner/Confirm").ActiveSelf());
    Tap(At("GrownUpsCorner/Confirm/No"));
    EXPECT_EQ(engine.Prefs().GetInt("Level_2"), 1);  // the first tap alone clears nothing
    Tap(At("GrownUpsCorner/Panel/Clear"));
    Tap(At("GrownUpsCorner/Confirm/Yes"));
    EXPECT_FALSE(At("GrownUpsCorner/Confirm").ActiveSelf());
    EXPECT_FALSE(engine.Prefs().HasKey("Level_2"));
    EXPECT_FALSE(engine.Prefs().HasKey("MenuRewards"));
    EXPECT_EQ(engine.Prefs().GetInt(PlayTimeLimit::kMinutesKey), 30);
    // A cleared key would read as the default 1, so 0 shows that the music choice was kept.
    EXPECT_EQ(engine.Prefs().GetFloat("BGMVolume", 1), 0.0f);
    EXPECT_EQ(SpriteOf(engine, "GrownUpsCorner/Panel/Music"), "btn_music_off");
    EXPECT_TRUE(LogHas("Grown-ups' corner: progress cleared (levels, stars and rewards); settings kept"));
    EXPECT_EQ(kitchen_test::ContentProblems(engine), "");
}

}  // namespace
