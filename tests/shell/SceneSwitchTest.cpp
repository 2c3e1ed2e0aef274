// Scene switching: the delayed switch, the loader overlay's half second around an ad request,
// reloading the active scene, the automatic switch of the first scene, the old switcher, and
// scene names the build does not contain.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/content/SceneFile.h"
#include "shell/AutomaticSceneSwitch.h"
#include "shell/LoadingScreen.h"
#include "shell/ShellKit.h"
#include "shell/SwitchScene.h"
#include "shell/SwitchSceneOld.h"

using namespace platform;

namespace {

// Drives scene switchers by method name and checks, at chosen moments of engine time, which scene
// is active and whether the overlay covers it. SetUp registers the target scenes and counts each
// load, and OpenFrom supplies a scene holding both kinds of switcher. A test notes the time, sends
// a Request, and uses RunTo to stop just before and just after a change is due. Where a test needs
// the overlay or the ads, StartGame has to come before OpenFrom, since those outlive the scene
// that made them.
class SwitchTest : public shell_test::ShellFixture {
protected:
    // Reveals a scene loaded twice, which the active scene's name alone can't show. Asking for a
    // scene that was not loaded gives 0.
    std::map<std::string, int> loads;  // scene-loaded notifications by scene name

    void SetUp() override {
        ShellFixture::SetUp();
        // A switch succeeds only to a scene known to the build. "Nowhere" is left out for the test
        // of unknown names.
        for (const char* name : {"Home", "Menu", "Level"}) AddScene(name);
        engine.Director().SubscribeLoaded([this](Scene& s, LoadMode) { ++loads[s.Name()]; });
    }

    // Loads "From", holding the switchers "Switch" and "Old".
    void OpenFrom() {
        LoadBuilt("From", [](Scene& s) {
            s.CreateObject("Switch").AddComponent<SwitchScene>();
            s.CreateObject("Old").AddComponent<SwitchSceneOld>();
        });
    }
    // Relies on the switcher being the first component of its object, so OpenFrom adds nothing
    // before it.
    Component& Switcher(const char* object) { return *engine.Find(object)->Components().front(); }
    // Calls `method` of a switcher with a scene name, inside the engine's boundary.
    void Request(const char* object, const std::string& method, const std::string& scene) {
        // Errors raised by the switcher are logged with the label "test request", which some tests
        // look for. A failed assertion here leaves only the lambda, so the test goes on.
        engine.Guard("test request", [&] { ASSERT_TRUE(Switcher(object).Call(method, Value(scene))) << method; });
    }
    // The format name appears in both the call and the ad unit, as in "show rewarded
    // test-rewarded".
    int Shows(const char* format) { return sdk.CallCount(std::string("show ") + format + " test-" + format); }
};

// --- SwitchScene ---------------------------------------------------------------------------

TEST_F(SwitchTest, ALaterRequestWithinTheDelayDecidesTheScene) {
    StartGame();
    OpenFrom();
    double mark = engine.Time();
    Request("Switch", "LoadLevel", "Menu");
    RunTo(mark, 0.1);
    Request("Switch", "LoadLevel", "Home");
    // Just short of the 0.3 second delay counted from the first request, so neither request may
    // have switched yet.
    RunTo(mark, 0.297);
    EXPECT_EQ(Active(), "From");
    // Late enough for both delays to have run out, at 0.3 and 0.4 seconds. If each request led to
    // its own load, Menu would be counted or Home counted twice.
    RunTo(mark, 0.6);
    EXPECT_EQ(Active(), "Home");
    EXPECT_EQ(loads["Home"], 1);
    EXPECT_EQ(loads["Menu"], 0);
    EXPECT_FALSE(Cover()->ActiveSelf());
}

struct AdSwitch {
    const char* method;
    AdFormat format;
    bool loaded;
    const char* notReadyLine;  // the handler's line when nothing is loaded
};

// The test framework finds this by its name and uses it in messages, in place of printing the raw
// bytes of the parameter.
void PrintTo(const AdSwitch& c, std::ostream* os) { *os << c.method << (c.loaded ? " loaded" : " nothing loaded"); }

class SwitchWithAd : public SwitchTest, public testing::WithParamInterface<AdSwitch> {};

TEST_P(SwitchWithAd, OverlayAtOnceSwitchAtPointThreeOverlayOffAtHalfASecondInTheNewScene) {
    const AdSwitch& c = GetParam();
    // Scripted before the game starts, so the first request fails too. Several failures are queued
    // so that repeated requests can't load an ad in the meantime.
    if (!c.loaded)
        for (int i = 0; i < 3; ++i) sdk.ScriptLoad(c.format, LoadOutcome::Fail("No fill"));
    StartGame();
    OpenFrom();
    double mark = engine.Time();
    Request("Switch", c.method, "Menu");
    // Checked before any frame has run: the overlay must be up as soon as the request returns.
    EXPECT_TRUE(Cover()->ActiveSelf());
    RunTo(mark, 0.297);
    EXPECT_EQ(Active(), "From");
    EXPECT_TRUE(Cover()->ActiveSelf());
    // Together with the check at 0.297 this brackets the switch at 0.3 seconds. The overlay has to
    // survive it, as it still covers the new scene.
    RunTo(mark, 0.33);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(Cover()->ActiveSelf());
    RunTo(mark, 0.48);  // the last frame before 0.5 s
    EXPECT_TRUE(Cover()->ActiveSelf());
    RunTo(mark, 0.5);
    EXPECT_FALSE(Cover()->ActiveSelf());
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(loads["Menu"], 1);

    const char* format = AdFormatName(c.format);
    // Exactly one of the two happens: a loaded ad is shown once, or the handler logs once that it
    // isn't ready. The timing above is the same either way.
    EXPECT_EQ(Shows(format), c.loaded ? 1 : 0);
    EXPECT_EQ(LogCount(c.notReadyLine), c.loaded ? 0 : 1) << LogText();
}

// The loaded cases carry the handler's line as well, because there the test proves that it is
// absent.
INSTANTIATE_TEST_SUITE_P(
    Requests, SwitchWithAd,
    testing::Values(
        AdSwitch{"LoadLevelwithAd", AdFormat::Interstitial, false, "Interstitial is not ready yet"},
        AdSwitch{"LoadLevelwithAd", AdFormat::Interstitial, true, "Interstitial is not ready yet"},
        AdSwitch{"LoadLevelwithRewardAd", AdFormat::Rewarded, false, "Reward based video ad is not ready yet"},
        AdSwitch{"LoadLevelwithRewardAd", AdFormat::Rewarded, true, "Reward based video ad is not ready yet"}),
    [](const auto& info) { return std::string(info.param.method) + (info.param.loaded ? "Loaded" : "NothingLoaded"); });

TEST_F(SwitchTest, WithoutAnOverlayTheSwitchStillHappensAndTheMissingOverlayIsReported) {
    // Starts the game without the overlay. The error ends the ad part of the request, so no
    // interstitial is shown, but the delayed switch must not depend on it.
    StartGame(false);
    OpenFrom();
    double mark = engine.Time();
    Request("Switch", "LoadLevelwithAd", "Menu");
    EXPECT_TRUE(LogHas("Content error in test request: missing LoadingScreen instance (the loader overlay)"))
        << LogText();
    RunTo(mark, 0.33);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_EQ(Shows("interstitial"), 0);
}

TEST_F(SwitchTest, WithoutTheMediationHandlerTheOverlayStillComesAndGoes) {
    // Builds the overlay by hand and leaves out StartGame, so no mediation handler exists.
    LoadBuilt("Start", [](Scene& s) {
        auto& root = s.CreateObject("Overlay");
        auto& cover = s.CreateObject("Cover", &root);
        cover.SetActive(false);
        root.AddComponent<LoadingScreen>()->Loader = &cover;
    });
    OpenFrom();
    double mark = engine.Time();
    Request("Switch", "LoadLevelwithRewardAd", "Menu");
    EXPECT_TRUE(Cover()->ActiveSelf());
    // The failed ad request must not keep the overlay from being taken down at half a second, or
    // it would cover the new scene for good.
    EXPECT_TRUE(LogHasFragment("missing Tovo_MediationHandler instance")) << LogText();
    RunTo(mark, 0.5);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_FALSE(Cover()->ActiveSelf());
}

TEST_F(SwitchTest, LoadCurrentSceneReloadsTheActiveSceneAtOnce) {
    StartGame();
    OpenFrom();
    // Kept only for comparison and not dereferenced later, since the reload replaces the object.
    SceneObject* before = engine.Find("Switch");
    engine.Guard("test", [&] { Switcher("Switch").Call("LoadCurrentScene"); });
    // A single step is enough because this operation doesn't use the 0.3 second delay.
    engine.Step(kDt);
    // One load from OpenFrom and one from the reload.
    EXPECT_EQ(loads["From"], 2);
    EXPECT_EQ(Active(), "From");
    SceneObject* after = engine.Find("Switch");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FALSE(Cover()->ActiveSelf());
}

// --- Overlay -------------------------------------------------------------------------------

TEST_F(SwitchTest, TheOverlaySurvivesLoadsAndTheLatestOneServesWhileTheFirstStays) {
    StartGame();
    LoadingScreen* first = LoadingScreen::Instance.Get().Get();
    ASSERT_NE(first, nullptr);
    LoadBuilt("Second", [](Scene& s) {
        auto& root = s.CreateObject("Overlay2");
        root.AddComponent<LoadingScreen>()->Loader = &s.CreateObject("Cover2", &root);
    });
    LoadingScreen* second = LoadingScreen::Instance.Get().Get();
    EXPECT_NE(second, first);
    // One more load shows that both overlays live in the persistent scene and that the instance
    // still refers to the later one.
    LoadBuilt("Home", [](Scene&) {});
    EXPECT_TRUE(first->IsAlive());
    EXPECT_EQ(first->Object().GetScene(), &engine.Director().Persistent());
    EXPECT_EQ(LoadingScreen::Instance.Get().Get(), second);
    EXPECT_EQ(second->Object().GetScene(), &engine.Director().Persistent());
}

// --- AutomaticSceneSwitch ------------------------------------------------------------------

TEST_F(SwitchTest, TheFirstSceneMovesOnToHomeOneSecondAfterItStarts) {
    // The component keeps its defaults here, which the times and the scene name below pin down:
    // one second, then Home.
    LoadBuilt("Splash", [](Scene& s) { s.CreateObject("Auto").AddComponent<AutomaticSceneSwitch>(); });
    double started = engine.Time();
    RunTo(started, 0.98);
    EXPECT_EQ(Active(), "Splash");
    RunTo(started, 1.04);
    EXPECT_EQ(Active(), "Home");
    // Leaves two more seconds in which a repeated switch would raise the count.
    RunTo(started, 3);
    EXPECT_EQ(loads["Home"], 1);  // the routine runs once
}

TEST_F(SwitchTest, ASceneFileSetsTheWaitAndTheSceneOfTheAutomaticSwitch) {
    // The scene text names the component by its class, so the class must be registered before the
    // text is read.
    engine.Classes().Register<AutomaticSceneSwitch>();
    // Both values differ from the defaults of one second and Home, so the checks below pass only
    // if they were read from the text.
    const char* text = R"json({ "objects": [ { "name": "Auto", "components": [
        { "class": "AutomaticSceneSwitch", "_waitTime": 0.5, "_levelToLoad": "Menu" } ] } ] })json";
    LoadBuilt("Splash", [this, text](Scene& s) {
        std::string error;
        ASSERT_TRUE(scenefile::ReadText(engine, s, text, "Splash", error)) << error;
    });
    double started = engine.Time();
    RunTo(started, 0.48);
    EXPECT_EQ(Active(), "Splash");
    RunTo(started, 0.54);
    EXPECT_EQ(Active(), "Menu");
}

// --- SwitchSceneOld ------------------------------------------------------------------------

TEST_F(SwitchTest, EveryOldSwitcherOperationSwitchesAtOnceWithoutOverlayOrAd) {
    StartGame();
    for (const char* method : {"LoadLevel", "LoadLevelWithLoadingScreen", "LoadLevelWithLoadingScreenAndAd"}) {
        SCOPED_TRACE(method);
        // Each pass loads Menu again, so the count has to start from zero.
        loads.clear();
        // The previous pass ended in Menu, which has no switcher, so the starting scene is opened
        // again.
        OpenFrom();
        Request("Old", method, "Menu");
        EXPECT_FALSE(Cover()->ActiveSelf());
        engine.Step(kDt);
        EXPECT_EQ(Active(), "Menu");
        EXPECT_EQ(loads["Menu"], 1);
    }
    EXPECT_EQ(Shows("interstitial") + Shows("rewarded"), 0);
    EXPECT_FALSE(LogHasFragment("not ready")) << LogText();
}

// --- Names not in the build ----------------------------------------------------------------

TEST_F(SwitchTest, ASceneNameNotInTheBuildIsLoggedAndNothingSwitches) {
    StartGame();
    struct Case {
        const char* object;
        const char* method;
    } cases[] = {{"Switch", "LoadLevel"},
                 {"Switch", "LoadLevelwithAd"},
                 {"Switch", "LoadLevelwithRewardAd"},
                 {"Old", "LoadLevel"},
                 {"Old", "LoadLevelWithLoadingScreenAndAd"}};
    // Opened once for all cases, because a failed switch leaves this scene active. The final count
    // of one load confirms it.
    OpenFrom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Without this the count of exactly one message would include those of earlier cases.
        engine.Log().Clear();
        double mark = engine.Time();
        Request(c.object, c.method, "Nowhere");
        // Runs past both the delayed switch and the overlay's half second, so the overlay must be
        // gone again even though no scene was loaded.
        RunTo(mark, 0.6);
        EXPECT_EQ(Active(), "From");
        EXPECT_EQ(LogCount("Scene 'Nowhere' couldn't be loaded because it is not in the build list"), 1) << LogText();
        EXPECT_FALSE(Cover()->ActiveSelf());
    }
    EXPECT_EQ(loads["From"], 1);
}

}  // namespace
