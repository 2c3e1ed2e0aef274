// The loading-screen handler and its screens: forwarding to the current screen, the null
// screen's loads, the scene loaders over the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LoadingKit.h"
#include "framework/loading/LoadingScreenHandler.h"
#include "framework/loading/NullLoadingScreen.h"
#include "framework/loading/SceneLoaders.h"

namespace {

using Brindle::LoadingScreen::Api::LoadingScreenHandler;
using Brindle::LoadingScreen::Api::LoadingScreenRef;
using Brindle::LoadingScreen::Api::LoadMode;
using Brindle::LoadingScreen::Api::NullLoadingScreen;
using Brindle::LoadingScreen::Api::NullSceneLoader;
using Brindle::LoadingScreen::Api::SceneLoader;
using kitchen_test::Calls;
using kitchen_test::NewCalls;
using kitchen_test::RaisingAdHandler;
using kitchen_test::RecordingAnalytics;
using kitchen_test::RecordingLoadingScreen;

// A scene component that is a loading screen, as the visible one is.
class ComponentScreen final : public platform::Component, public Brindle::LoadingScreen::Api::ILoadingScreen {
public:
    // The component is created by AddComponent without arguments, so it makes its own list.
    // Keeping it apart from the fixture's list shows whether a request reached this screen or the
    // null screen.
    Calls calls = NewCalls();
    float Progress() override { return 0; }
    void Init(std::shared_ptr<Brindle::LoadingScreen::Api::ISceneLoader>,
              std::shared_ptr<Brindle::Ads::Api::IAdHandler>,
              std::shared_ptr<Brindle::Analytics::Api::IAnalyticsHandler>) override {
        // The three services are dropped; this double proves just that Init comes before the
        // requests.
        calls->push_back("Init");
    }
    void LoadSceneWithoutLoadingScreen(const std::string& name) override { calls->push_back("Without " + name); }
    // The ad flag is left out of the line, so tests that care about it use RecordingLoadingScreen
    // instead.
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool) override { calls->push_back("With " + name); }
    void ShowFakeLoadingScreen(float, bool) override { calls->push_back("Fake"); }
    void ShowLoadingScreen() override {}
    void HideLoadingScreen() override {}
};

// Builds a handler directly, without the root, over the real scene loader and recording doubles.
// Members are initialised in the order they are declared: the list must precede the two doubles
// that write to it, and the handler must come last because it takes the other three.
class LoadingScreenHandlerTest : public kitchen_test::RootFixture {
protected:
    Calls calls = NewCalls();
    std::shared_ptr<RaisingAdHandler> adHandler = std::make_shared<RaisingAdHandler>(calls);
    std::shared_ptr<Brindle::Analytics::Api::IAnalyticsHandler> analytics = std::make_shared<RecordingAnalytics>(calls);
    std::shared_ptr<SceneLoader> sceneLoader = std::make_shared<SceneLoader>();
    LoadingScreenHandler handler{sceneLoader, adHandler, analytics};
};

TEST_F(LoadingScreenHandlerTest, ForwardsToNullThenTheRegisteredScreenThenNullAgain) {
    LoadBuilt("Start", [](platform::Scene&) {});

    // No screen yet: the handler's own null screen loads at once, after an interstitial request.
    EXPECT_NE(dynamic_cast<NullLoadingScreen*>(&handler.LoadingScreen()), nullptr);
    // The ad flag makes no difference on the null screen: the later load without a loading screen
    // records an interstitial too.
    handler.LoadSceneAndShowLoadingScreen("Home", true);
    EXPECT_EQ(*calls, (std::vector<std::string>{"ShowInterstitialAd", "LogScreen(Home)"}));
    // The request is recorded at once, but the active scene is checked after a frame has passed.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Home");

    // The component screen: Init first, then every request.
    LoadBuilt("WithScreen", [](platform::Scene& s) { s.CreateObject("Screen").AddComponent<ComponentScreen>(); });
    auto* screen = engine.Find("Screen")->GetComponent<ComponentScreen>();
    // The reference pairs the component with its life token and does not own it, which is how the
    // handler can notice that the object has gone.
    handler.SetLoadingScreenInstance(LoadingScreenRef(*screen, screen->LifeToken()));
    handler.LoadSceneAndShowLoadingScreen("Other", false);
    handler.ShowFakeLoadingScreen(2, false);
    EXPECT_EQ(*screen->calls, (std::vector<std::string>{"Init", "With Other", "Fake"}));
    // Comparing addresses proves the handler returns this very component and not a wrapper around
    // it.
    EXPECT_EQ(&handler.LoadingScreen(), screen);

    // Its object destroyed: the reference reads empty and the null screen takes over again.
    engine.Destroy(&screen->Object());
    // After this frame the `screen` pointer dangles, so the test asks the handler from here on and
    // no longer reads the component.
    Frames(1);
    EXPECT_NE(dynamic_cast<NullLoadingScreen*>(&handler.LoadingScreen()), nullptr);
    // The list still holds the two lines of the first load, which would spoil the exact comparison
    // below.
    calls->clear();
    handler.LoadSceneWithoutLoadingScreen("Other");
    EXPECT_EQ(*calls, (std::vector<std::string>{"ShowInterstitialAd", "LogScreen(Other)"}));
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Other");
}

TEST_F(LoadingScreenHandlerTest, GivesEveryScreenItsOwnServicesBeforeAnyRequest) {
    auto screen = std::make_shared<RecordingLoadingScreen>(calls);
    handler.SetLoadingScreenInstance(screen);
    handler.LoadSceneWithoutLoadingScreen("Home");
    handler.LoadSceneAndShowLoadingScreen("Home", true);
    handler.ShowFakeLoadingScreen(0.5f, true);
    handler.ShowLoadingScreen();
    handler.HideLoadingScreen();
    // One comparison checks order, arguments and the absence of extra calls. The duration reads
    // 0.500000 because std::to_string prints a float with six decimals.
    EXPECT_EQ(*calls, (std::vector<std::string>{
                          "Init", "LoadSceneWithoutLoadingScreen(Home)", "LoadSceneAndShowLoadingScreen(Home,true)",
                          "ShowFakeLoadingScreen(0.500000,true)", "ShowLoadingScreen", "HideLoadingScreen"}));
    // These compare pointers, so the screen must receive the same objects the handler was built
    // with, not copies.
    EXPECT_EQ(screen->sceneLoader, sceneLoader);
    EXPECT_EQ(screen->adHandler, adHandler);
    EXPECT_EQ(screen->analyticsHandler, analytics);
    EXPECT_EQ(handler.Progress(), 0);  // the screen says 42; the handler does not ask it
}

TEST_F(LoadingScreenHandlerTest, IgnoresAnEmptyInstance) {
    auto screen = std::make_shared<RecordingLoadingScreen>(calls);
    handler.SetLoadingScreenInstance(screen);
    // The typed null pointer picks the shared-pointer form of the call; the next line gives an
    // empty reference. Both must leave the earlier screen in place.
    handler.SetLoadingScreenInstance(std::shared_ptr<RecordingLoadingScreen>());
    handler.SetLoadingScreenInstance(LoadingScreenRef());
    EXPECT_EQ(&handler.LoadingScreen(), screen.get());
    EXPECT_TRUE(LogHas("LoadingScreenHandler - no loading screen given; the current one stays"));
}

TEST_F(LoadingScreenHandlerTest, NullScreenIgnoresShowsAndFakes) {
    // Although an ad is asked for, the null screen requests none for a fake show, so the list
    // stays empty.
    handler.ShowFakeLoadingScreen(3, true);
    handler.ShowLoadingScreen();
    handler.HideLoadingScreen();
    EXPECT_TRUE(calls->empty());
    EXPECT_EQ(handler.LoadingScreen().Progress(), 0);
}

TEST_F(LoadingScreenHandlerTest, NullScreenBeforeInitIsAContentError) {
    // This screen is made alone and not by a handler, so Init has not run and it has no services
    // to load with.
    NullLoadingScreen screen;
    EXPECT_THROW(screen.LoadSceneWithoutLoadingScreen("Home"), platform::ContentError);
}

TEST_F(LoadingScreenHandlerTest, UnknownSceneThroughTheNullScreenKeepsTheCurrentScene) {
    LoadBuilt("Start", [](platform::Scene&) {});
    handler.LoadSceneWithoutLoadingScreen("Nowhere");
    // Two frames leave time for a load that was wrongly accepted to take effect before the active
    // scene is checked.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(LogHas("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
}

// --- Scene loaders --------------------------------------------------------------------------

TEST_F(LoadingScreenHandlerTest, SceneLoaderReadsAndLoadsTheEnginesScenes) {
    engine.LoadScene("Home");
    Frames(1);
    EXPECT_EQ(sceneLoader->LoadedLevelName(), "Home");
    EXPECT_EQ(sceneLoader->LoadedLevelIndex(), 0);
    // The count is of loaded scenes: it is 1 here although the build list already holds "Home" and
    // "Other".
    EXPECT_EQ(sceneLoader->LevelCount(), 1);

    sceneLoader->LoadScene("Other", LoadMode::Additive);
    Frames(1);
    EXPECT_EQ(sceneLoader->LevelCount(), 2);
    EXPECT_EQ(sceneLoader->LoadedLevelName(), "Home");  // an additive scene does not become active

    // Index 1 is "Other", the second scene the fixture adds. Single mode replaces both loaded
    // scenes, so the count falls from 2 to 1.
    sceneLoader->LoadScene(1, LoadMode::Single);
    Frames(1);
    EXPECT_EQ(sceneLoader->LoadedLevelName(), "Other");
    EXPECT_EQ(sceneLoader->LevelCount(), 1);
}

TEST_F(LoadingScreenHandlerTest, SceneLoaderLoadsAsynchronouslyByNameAndByIndex) {
    LoadBuilt("Start", [](platform::Scene&) {});
    // The plus turns each lambda, which captures nothing, into a plain function pointer; without
    // it the two would have different types and could not share one list.
    for (auto load : {+[](SceneLoader& l) { return l.LoadSceneAsync("Home", LoadMode::Single); },
                      +[](SceneLoader& l) { return l.LoadSceneAsync(0, LoadMode::Single); }}) {
        // The first pass ends in "Home"; without going back to "Start", the last check of the
        // second pass would hold even if nothing had loaded.
        LoadBuilt("Start", [](platform::Scene&) {});
        auto operation = load(*sceneLoader);
        ASSERT_NE(operation, nullptr);
        EXPECT_FALSE(operation->IsDone());
        int frames = 0;
        // The limit of ten frames makes a load that does not finish fail the test instead of
        // hanging it.
        while (!operation->IsDone() && frames < 10) {
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(operation->IsDone());
        EXPECT_GT(frames, 1);  // progress rises over several frames
        EXPECT_EQ(ActiveScene(), "Home");
    }
}

TEST_F(LoadingScreenHandlerTest, SceneLoaderGivesNoOperationForAnUnknownScene) {
    LoadBuilt("Start", [](platform::Scene&) {});
    // An unknown scene gives a null operation, by name as by index, so a caller has to test the
    // result before waiting on it.
    EXPECT_EQ(sceneLoader->LoadSceneAsync("Nowhere", LoadMode::Single), nullptr);
    EXPECT_EQ(sceneLoader->LoadSceneAsync(99, LoadMode::Single), nullptr);
    EXPECT_TRUE(LogHas("Scene with build index 99 couldn't be loaded because it is not in the build list"));
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(LoadingScreenHandlerTest, NullSceneLoaderLoadsNothingAndIsDoneAtOnce) {
    LoadBuilt("Start", [](platform::Scene&) {});
    NullSceneLoader loader;
    EXPECT_EQ(loader.LoadedLevelName(), "NullSceneLoader");
    EXPECT_EQ(loader.LoadedLevelIndex(), 0);
    EXPECT_EQ(loader.LevelCount(), 0);
    loader.LoadScene("Home", LoadMode::Single);
    loader.LoadScene(1, LoadMode::Additive);
    // Unlike the real loader's answer for an unknown scene, these operations exist and are already
    // done, so code that waits on one goes on without a null check.
    for (auto operation :
         {loader.LoadSceneAsync("Home", LoadMode::Single), loader.LoadSceneAsync(1, LoadMode::Single)}) {
        ASSERT_NE(operation, nullptr);
        EXPECT_TRUE(operation->IsDone());
    }
    Frames(3);
    EXPECT_EQ(ActiveScene(), "Start");
}

}  // namespace
