// The settings strip of the settings manager and the stand-alone settings button: open and
// close timing, the mask, the per-frame spin and missing content. Both owners run the same
// sequence with their own animation states; only the settings manager plays a click.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AudioSceneKit.h"
#include "audio/SettingBtn.h"

using namespace platform;
using namespace audio_test;

namespace {

// The stand-alone settings button "Gear" with the same object names as the manager's strip.
void AddSettingBtn(Scene& s) {
    // The component sits on Gear while the button, the strip and the mask are objects of their
    // own, tied to it by the references set below.
    auto& obj = s.CreateObject("Gear");
    auto* sb = obj.AddComponent<SettingBtn>();
    auto& gear = kitchen_test::AddBox(s, "SettingsButton", {0, 3, 0});
    // The listener names a target object and a method, so a press on the SettingsButton box runs
    // SettingsControl on Gear.
    gear.AddComponent<Button>()->onClick.Add(&obj, "SettingsControl");
    sb->settingsBtn = &gear;
    auto& strip = s.CreateObject("Strip");
    auto& res = Engine::Current()->GetResources();
    // The two states are looked up in the engine's resources, so the animations have to be
    // registered before this builder runs.
    strip.AddComponent<Animator>()->states = {res.FindAnimation("SettingIn"), res.FindAnimation("SettingOut")};
    sb->btns = &strip;
    auto& mask = s.CreateObject("Mask");
    // The mask starts hidden, as the tests expect of a closed strip.
    mask.SetActive(false);
    sb->btnsMask = &mask;
}

// Holds what differs between the two owners, so that one test body can run against both of them.
struct StripCase {
    const char* name;
    std::function<void(Scene&)> build;
    const char* inState;
    const char* outState;
    bool clicks;
    const char* missingBtns;  // log fragment when the strip object is missing
};

const StripCase kManagerStrip{"SettingsManager",
                              [](Scene& s) {
                                  // This owner plays a click, so its scene needs an audio manager.
                                  // The stand-alone button's builder adds none.
                                  AddAudioManager(s);
                                  AddSettings(s);
                              },
                              "SettingsAnimIn",
                              "SettingsAnimOut",
                              true,
                              "Content error in SettingsManager.SettingsControl on 'Settings': missing "
                              "SettingsManager.btns"};
const StripCase kStandAloneButton{
    "SettingBtn", AddSettingBtn, "SettingIn",
    "SettingOut", false,         "Content error in SettingBtn.SettingsControl on 'Gear': missing SettingBtn.btns"};

class StripTest : public AudioFixture, public ::testing::WithParamInterface<StripCase> {
protected:
    // The extra step runs after the owner's builder but still within scene building, so a test can
    // remove a reference before the scene's first press.
    void Load(std::function<void(Scene&)> extra = {}) {
        auto build = GetParam().build;
        LoadBuilt("Level", [build, extra](Scene& s) {
            build(s);
            if (extra) extra(s);
        });
        // Without this wait the settings manager might not know its audio manager yet, and the
        // first click would be lost.
        PastAudioLookup();
    }
    SceneObject& Gear() { return *engine.Find("SettingsButton"); }
    bool GearEnabled() { return Gear().GetComponent<Button>()->Enabled(); }
    const std::string& StripState() { return engine.Find("Strip")->GetComponent<Animator>()->CurrentState(); }
    bool MaskShown() { return engine.FindIncludingInactive("Mask")->ActiveSelf(); }
    // The stand-alone button's scene has no audio channels to look up, so its count is fixed at 0.
    int Clicks() { return GetParam().clicks ? Channel("settingClickSrc").PlaySerial() : 0; }
};

TEST_P(StripTest, SecondPressWithinPointEightSecondsIsIgnored) {
    Load();
    Tap(Gear());
    EXPECT_EQ(StripState(), GetParam().inState);
    EXPECT_FALSE(GearEnabled());
    EXPECT_EQ(Clicks(), GetParam().clicks ? 1 : 0);

    // The waits of 0.5 s and 0.3 s add up to the 0.8 s lock. The press between them falls inside
    // it; had it been accepted, the out state and a second click would show.
    Seconds(0.5f);
    Tap(Gear());
    EXPECT_EQ(StripState(), GetParam().inState) << "ignored while the strip moves";
    EXPECT_EQ(Clicks(), GetParam().clicks ? 1 : 0);

    Seconds(0.3f);
    EXPECT_TRUE(GearEnabled());
    Tap(Gear());
    EXPECT_EQ(StripState(), GetParam().outState);
    EXPECT_EQ(Clicks(), GetParam().clicks ? 2 : 0);
}

TEST_P(StripTest, MaskShowsAtOnceWhenOpeningAndGoesPointEightSecondsAfterClosingStarts) {
    Load();
    EXPECT_FALSE(MaskShown());
    Tap(Gear());
    EXPECT_TRUE(MaskShown());
    Seconds(1);
    EXPECT_TRUE(MaskShown()) << "stays while the strip is out";

    Tap(Gear());
    // The checks at 0.75 s and 0.85 s sit on either side of the 0.8 s at which the mask goes.
    Seconds(0.75f);
    EXPECT_TRUE(MaskShown());
    Seconds(0.1f);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(StripState(), GetParam().outState);
}

TEST_P(StripTest, MissingStripIsAContentErrorThatLeavesTheButtonDisabled) {
    Load([](Scene& s) {
        // Each scene holds just one of the two owners. The path lookup gives null for the other,
        // so the same step serves both cases.
        if (auto* sm = s.FindPath("Settings")) sm->GetComponent<SettingsManager>()->btns.Reset();
        if (auto* sb = s.FindPath("Gear")) sb->GetComponent<SettingBtn>()->btns.Reset();
    });
    Tap(Gear());
    EXPECT_TRUE(LogHasFragment(GetParam().missingBtns)) << LogText();
    // One second is longer than the 0.8 s lock, so a button still disabled now is one that will
    // not be re-enabled by the usual delay.
    Seconds(1);
    EXPECT_FALSE(GearEnabled()) << "stopped before the button was re-enabled";
    EXPECT_TRUE(MaskShown()) << "the mask shown before the error stays";
}

INSTANTIATE_TEST_SUITE_P(Owners, StripTest, ::testing::Values(kManagerStrip, kStandAloneButton),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Spin --------------------------------------------------------------------------------------

struct SpinCase {
    const char* name;
    const StripCase* owner;
    int fps;
    // At 60 frames a second 0.8 s is 48 frames, which makes 240 degrees. At 30 it is 24 frames and
    // 120 degrees, so the turn depends on the frame rate.
    float degrees;  // total turn of one open: 5 degrees a frame for 0.8 s
};

// Steps the engine with the frame time of the case, since the turn under test is counted in frames
// and not in seconds.
class SpinTest : public AudioFixture, public ::testing::WithParamInterface<SpinCase> {
protected:
    float dt() const { return 1.0f / static_cast<float>(GetParam().fps); }
    float ZDegrees() { return engine.Find("SettingsButton")->LocalRotation().ToEulerDegrees().z; }
    // Presses the button and adds up the turn over the next `seconds`, frame by frame.
    float PressAndMeasure(float seconds) {
        SceneObject& gear = *engine.Find("SettingsButton");
        Vec2 p = ScreenOf(gear);
        float total = 0, last = ZDegrees();
        auto step = [&] {
            engine.Step(dt());
            float now = ZDegrees();
            // The angle wraps, so the plain difference can be off by a full turn. Going from 2 to
            // 357 degrees gives 355, which the remainder turns into -5.
            float d = std::remainder(now - last, 360.0f);
            // Within a frame the button either rests or turns by 5 degrees in one direction. The
            // small tolerance covers the conversion to Euler angles.
            EXPECT_TRUE(d == 0 || std::fabs(std::fabs(d) - 5) < 1e-3f) << d;
            total += d;
            last = now;
        };
        // The two pointer frames are measured as well, because the spin may start as soon as the
        // press is handled.
        engine.PointerDown(p);
        step();
        engine.PointerUp(p);
        step();
        // Rounding keeps a quotient just below a whole number from losing a frame: 1.2 s at 60
        // frames a second has to give 72 steps, not 71.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / dt())); ++i) step();
        return total;
    }
};

TEST_P(SpinTest, TurnIsCountedPerFrameBackwardsWhenOpeningAndForwardsWhenClosing) {
    const StripCase& owner = *GetParam().owner;
    LoadBuilt("Level", owner.build);
    // This passes the 0.3 s after which the audio manager is looked up, at the frame rate of the
    // case.
    engine.RunFor(0.35f, dt());
    // One frame of slack: the frame in which the delayed re-enable falls due still turns.
    float opening = PressAndMeasure(1.2f);
    // The tolerance allows one extra frame of 5 degrees and half a degree of rounding. The 1.2 s
    // measured also outlasts the 0.8 s lock, so the closing press below is accepted.
    EXPECT_NEAR(opening, -GetParam().degrees, 5.5f);
    float closing = PressAndMeasure(1.2f);
    EXPECT_NEAR(closing, GetParam().degrees, 5.5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SpinTest,
                         ::testing::Values(SpinCase{"Manager60", &kManagerStrip, 60, 240},
                                           SpinCase{"Manager30", &kManagerStrip, 30, 120},
                                           SpinCase{"Button60", &kStandAloneButton, 60, 240}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
