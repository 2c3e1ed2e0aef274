// The visible loading screen: its waits stepped frame by frame, the interstitial at the end,
// fake shows, and every way a show ends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "LoadingKit.h"
#include "framework/loading/LoadingScreen.h"
#include "mediation/Tovo_MediationHandler.h"
#include "platform/ads/AdsSdk.h"
#include "support/OpenSafety.h"

namespace {

using Brindle::BrindleManager;
using Brindle::LoadingScreen::Impl::LoadingScreen;
using kitchen_test::Calls;
using kitchen_test::NewCalls;

// Frames of exactly 1/8 s, so that every wait is a whole number of frames.
constexpr float kDt = 0.125f;

// Sets a component's object reference through its reflected field, found by name at run time. The
// cast is unchecked, so the named field has to be a Ref to a SceneObject. On an unknown name the
// assertion marks the test failed and returns from this helper only, so the scene builder carries
// on with the field unset.
void SetObjectField(platform::Component& c, const std::string& field, platform::SceneObject* obj) {
    const auto* info = c.Class().FindField(field);
    ASSERT_NE(info, nullptr) << field;
    static_cast<platform::Ref<platform::SceneObject>*>(info->address(c))->Reset(obj);
}

// Builds the loading screen: a canvas (off) holding the black overlay and the background.
void AddLoadingScreen(platform::Scene& s, bool withCover = true) {
    auto& root = s.CreateObject("LoadingScreen");
    auto* screen = root.AddComponent<LoadingScreen>();
    // Without the cover the three reference fields stay unset, which UnsetCoverObjectsAreSkipped
    // relies on.
    if (!withCover) return;
    auto& canvas = s.CreateObject("Canvas", &root);
    auto& overlay = s.CreateObject("BlackOverlay", &canvas);
    auto& background = s.CreateObject("Background", &canvas);
    // Each object is switched off by its own flag, since Cover() reads the three flags separately
    // and a test expects "---" before a show.
    canvas.SetActive(false);
    overlay.SetActive(false);
    background.SetActive(false);
    SetObjectField(*screen, "_canvas", &canvas);
    SetObjectField(*screen, "_blackOverlay", &overlay);
    SetObjectField(*screen, "_background", &background);
}

class LoadingScreenTest : public kitchen_test::RootFixture {
protected:
    Calls calls = NewCalls();
    LoadingScreen* screen = nullptr;

    // The recording services are put in place before any scene is built, because the root builds
    // its services when first read. The ad settings give a fill and a watched ad after one frame
    // each, so ads add little to the frame counts.
    void SetUp() override {
        RootFixture::SetUp();
        UseRecordingServices(calls);
        platform::AdsSettings fast;
        fast.fillAfterFrames = 1;
        fast.watchFrames = 1;
        engine.Ads().Configure(fast);
    }

    // Builds and enters the "Start" scene, then finds the screen through its singleton. A test
    // that needs other ad settings or another start-up has to set them before this call, because
    // the frames stepped here already use them.
    void Start(bool withMediation = true, bool withCover = true) {
        LoadBuilt("Start", [=](platform::Scene& s) {
            AddLoadingScreen(s, withCover);
            if (withMediation) s.CreateObject("Mediation").AddComponent<Tovo_MediationHandler>()->ShowTestSuite = false;
            kitchen_test::AddOpenSafety(s);
        });
        screen = LoadingScreen::Instance().Get();
        ASSERT_NE(screen, nullptr);
        Step(2);  // frames of kDt from here on; the mediation handler has its first ads
        // Forgets what was recorded while starting, so that a test sees only the calls it causes
        // itself.
        calls->clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Steps until `done` holds; the number of frames it took (-1 after `limit`).
    template <class F>
    int StepUntil(F&& done, int limit = 100) {
        // Steps before it checks, so the smallest result is 1 and a condition that already holds
        // still costs a frame. Tests that compare frame counts depend on this.
        for (int i = 1; i <= limit; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    }

    // Canvas, background and overlay by their own flags: "CBO" all on, "---" all off.
    std::string Cover() {
        // Looks in the persistent scene, where the screen lives once it has started. An object
        // that is not found reads as '-', so "---" alone does not prove that the cover exists.
        auto flag = [&](const char* path, char on) {
            auto* o = engine.Director().Persistent().FindPath(path);
            return o != nullptr && o->ActiveSelf() ? on : '-';
        };
        return std::string{flag("LoadingScreen/Canvas", 'C'), flag("LoadingScreen/Canvas/Background", 'B'),
                           flag("LoadingScreen/Canvas/BlackOverlay", 'O')};
    }
    // Compares the whole recorded text, arguments included: "LogScreen(Home)" does not count a
    // LogScreen of another scene.
    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : *calls) n += c == call ? 1 : 0;
        return n;
    }
};

TEST_F(LoadingScreenTest, RegistersWithTheRootsHandlerAndSurvivesSceneLoads) {
    Start();
    EXPECT_EQ(&BrindleManager::LoadingScreenHandler()->LoadingScreen(), screen);
    EXPECT_EQ(screen->Object().GetScene(), &engine.Director().Persistent());
    EXPECT_EQ(Cover(), "---");
}

TEST_F(LoadingScreenTest, RealLoadWaitsOneSecondLoadsThenSettlesHalfASecond) {
    Start();
    screen->LoadSceneAndShowLoadingScreen("Home", false);
    EXPECT_EQ(Cover(), "CBO");
    EXPECT_TRUE(screen->IsLoading());
    EXPECT_EQ(screen->Progress(), 0);

    // Seven frames of 0.125 s make 0.875 s, one frame short of the wait; the eighth reaches 1.0 s.
    Step(7);  // 0.875 s: still waiting before the load
    EXPECT_EQ(Count("LogScreen(Home)"), 0);
    Step();  // 1.0 s: the screen is logged and the load starts
    EXPECT_EQ(Count("LogScreen(Home)"), 1);
    EXPECT_EQ(Cover(), "CBO");

    // Keeps only values below 100, so the final 100 cannot by itself satisfy the check that
    // progress moved during the load.
    float highest = 0;
    int loadFrames = StepUntil([&] {
        if (screen->Progress() < 100) highest = std::max(highest, screen->Progress());
        return ActiveScene() == "Home";
    });
    EXPECT_GT(loadFrames, 1);
    EXPECT_GT(highest, 0);  // progress follows the load
    EXPECT_EQ(screen->Progress(), 100);
    EXPECT_EQ(Cover(), "C-O");  // the load done: only the black overlay

    // Three frames are 0.375 s of the settle, so the overlay must still be on; the fourth
    // completes 0.5 s.
    Step(3);
    EXPECT_EQ(Cover(), "C-O");
    Step();  // 0.5 s settle
    EXPECT_EQ(Cover(), "---");
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(engine.Ads().CallCount("show interstitial test-interstitial"), 0);
}

struct AdCase {
    const char* name;
    bool ready;               // the mediation handler has an interstitial loaded
    const char* expectedLog;  // what the mediation handler says to the request
};

class LoadingScreenAdTest : public LoadingScreenTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(LoadingScreenAdTest, AsksForTheInterstitialAfterTheLoadAndWaitsHalfASecondWhateverItDoes) {
    const AdCase& c = GetParam();
    // Has to come before Start(), whose two frames give the mediation handler its first ads.
    // Configured later, an interstitial could already be loaded and the case would not be "not
    // ready".
    if (!c.ready) {
        platform::AdsSettings offline;
        offline.offline = true;
        engine.Ads().Configure(offline);
    }
    Start();
    screen->LoadSceneAndShowLoadingScreen("Home", true);
    ASSERT_GT(StepUntil([&] { return ActiveScene() == "Home"; }), 0);
    // The request comes in the frame the load is done, after the background went off.
    EXPECT_EQ(Cover(), "C-O");
    // When no ad is ready the mediation handler answers by itself and the ads SDK gets no show
    // call, hence 0.
    EXPECT_EQ(engine.Ads().CallCount("show interstitial test-interstitial"), c.ready ? 1 : 0);

    // Four of these frames are the wait for the ad and three belong to the settle; the eighth ends
    // the show. The count is the same for both cases, so the wait does not depend on the ad's
    // outcome.
    Step(7);  // 0.5 s for the ad, then 0.375 s of the settle
    EXPECT_TRUE(LogHas(c.expectedLog)) << LogText();
    EXPECT_EQ(Cover(), "C-O");
    Step();
    EXPECT_EQ(Cover(), "---");
    EXPECT_FALSE(screen->IsLoading());
}

INSTANTIATE_TEST_SUITE_P(Interstitial, LoadingScreenAdTest,
                         ::testing::Values(AdCase{"Ready", true, "HandleInterstitialOpened event received"},
                                           AdCase{"NotReady", false, "Interstitial is not ready yet"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScreenTest, WithoutAMediationHandlerTheAdStepOnlyWaits) {
    Start(false);
    screen->ShowFakeLoadingScreen(1, true);
    ASSERT_GT(StepUntil([&] { return Cover() == "C-O"; }), 0);
    EXPECT_TRUE(LogHas("LoadingScreen - no mediation handler; no interstitial"));
    // The ad step still takes its 0.5 s with nobody to ask: 4 frames for it and 4 for the settle
    // make 8.
    EXPECT_EQ(StepUntil([&] { return Cover() == "---"; }), 8);
}

// Frames from the call until the cover is off, for a fake show of `duration` seconds.
struct FakeCase {
    const char* name;
    float duration;
};

class LoadingScreenFakeTest : public LoadingScreenTest, public ::testing::WithParamInterface<FakeCase> {};

TEST_P(LoadingScreenFakeTest, ShortOrUnusableDurationsLastOneSecond) {
    Start();
    screen->ShowFakeLoadingScreen(1.0f, false);
    // The length of a one-second show is measured instead of written as a number, so the cases
    // below compare with it even if the settle time changes. The same screen is then used again,
    // which also shows that a finished show leaves it ready.
    const int oneSecond = StepUntil([&] { return Cover() == "---"; });
    ASSERT_GT(oneSecond, 0);

    screen->ShowFakeLoadingScreen(GetParam().duration, false);
    EXPECT_EQ(Cover(), "CBO");
    EXPECT_EQ(StepUntil([&] { return Cover() == "---"; }), oneSecond);
    EXPECT_FALSE(screen->IsLoading());
}

// NaN makes every ordered comparison false, so it can slip past a plain lower limit, and a wait of
// infinite length would never end. That is why these values stand beside the short and negative
// ones.
INSTANTIATE_TEST_SUITE_P(Durations, LoadingScreenFakeTest,
                         ::testing::Values(FakeCase{"Short", 0.3f}, FakeCase{"Zero", 0.0f}, FakeCase{"Negative", -2.0f},
                                           FakeCase{"NaN", std::numeric_limits<float>::quiet_NaN()},
                                           FakeCase{"Infinite", std::numeric_limits<float>::infinity()},
                                           FakeCase{"MinusInfinite", -std::numeric_limits<float>::infinity()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingScreenTest, FakeShowRaisesProgressOverTheFirstSecondThenSettles) {
    Start();
    screen->ShowFakeLoadingScreen(0.3f, false);
    // The first sample is taken before any frame. Nine frames follow until the background goes
    // off, which gives the ten samples expected below: indices 1 to 8 rise, and the last one is
    // 100.
    std::vector<float> progress{screen->Progress()};
    while (Cover() == "CBO") {
        Step();
        progress.push_back(screen->Progress());
    }
    // 1.0 s of rising progress (the frame past it ends the wait), then only the overlay.
    ASSERT_EQ(progress.size(), 10u);
    for (size_t i = 1; i < 9; ++i) EXPECT_GT(progress[i], progress[i - 1]) << i;
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(Cover(), "C-O");
    EXPECT_EQ(StepUntil([&] { return Cover() == "---"; }), 4);  // the 0.5 s settle
    EXPECT_EQ(Count("LogScreen(Home)"), 0);
    EXPECT_TRUE(calls->empty());  // a fake show logs no screen
}

TEST_F(LoadingScreenTest, RequestsDuringAShowAreDropped) {
    Start();
    screen->LoadSceneAndShowLoadingScreen("Home", false);
    Step(2);
    // Differs from the running show in both scene and ad flag, so if it got through it would show
    // up as a second logged screen or as another active scene.
    screen->LoadSceneAndShowLoadingScreen("Other", true);
    screen->ShowFakeLoadingScreen(3, false);
    ASSERT_GT(StepUntil([&] { return Cover() == "---"; }), 0);
    // Ten frames are 1.25 s, longer than the one-second wait before a load. A request that had
    // been queued instead of dropped would have logged its screen by now.
    Step(10);
    EXPECT_EQ(*calls, std::vector<std::string>{"LogScreen(Home)"});
    EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(LoadingScreenTest, LoadWithoutTheScreenLogsOnceAndShowsNothing) {
    Start();
    screen->LoadSceneWithoutLoadingScreen("Home");
    // Checked before any frame is stepped: the screen is logged within the call itself. The count
    // at the end shows that finishing the load does not log it again.
    EXPECT_EQ(*calls, std::vector<std::string>{"LogScreen(Home)"});
    ASSERT_GT(StepUntil([&] { return ActiveScene() == "Home"; }), 0);
    EXPECT_EQ(Cover(), "---");
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(Count("LogScreen(Home)"), 1);
}

TEST_F(LoadingScreenTest, UnknownSceneEndsTheShowAndKeepsTheCurrentScene) {
    Start();
    for (int attempt = 0; attempt < 2; ++attempt) {  // the screen stays usable
        screen->LoadSceneAndShowLoadingScreen("Nowhere", true);
        // Eight frames are just the one-second wait. A failed load skips both the ad step and the
        // settle, although the ad was requested.
        EXPECT_EQ(StepUntil([&] { return Cover() == "---"; }), 8) << Cover();  // as soon as the load is asked
        EXPECT_FALSE(screen->IsLoading());
    }
    EXPECT_EQ(LogCount("LoadingScreen - scene 'Nowhere' could not be loaded; the loading screen closes"), 2);
    EXPECT_TRUE(LogHas("Scene 'Nowhere' couldn't be loaded because it is not in the build list"));
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_EQ(engine.Ads().CallCount("show interstitial test-interstitial"), 0);
}

TEST_F(LoadingScreenTest, ShowWithoutServicesEndsWithTheCoverOff) {
    // Replaces the start-up chosen in SetUp(). This works only because nothing has read the root's
    // services yet.
    Brindle::BrindleManager::UseStartUp([]() -> Brindle::BrindleServices { throw std::runtime_error("broken"); });
    Start();
    EXPECT_TRUE(LogHasFragment("Brindle.LoadingScreen.Impl.LoadingScreen.OnStart"));
    screen->LoadSceneAndShowLoadingScreen("Home", false);
    // The show still runs its one-second wait and then fails on the analytics handler it never
    // received. The failure must end the show too, or the cover would stay on and block later
    // requests.
    EXPECT_EQ(StepUntil([&] { return Cover() == "---"; }), 8);
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_TRUE(LogHasFragment("missing analytics handler of the LoadingScreen (not initialised)"));
}

TEST_F(LoadingScreenTest, HideLoadingScreenLeavesBackgroundAndOverlay) {
    Start();
    screen->ShowFakeLoadingScreen(2, false);
    // Only the canvas is switched off. Background and overlay keep their own flags, so showing the
    // canvas again brings back the full "CBO".
    screen->HideLoadingScreen();
    EXPECT_EQ(Cover(), "-BO");
    screen->ShowLoadingScreen();
    EXPECT_EQ(Cover(), "CBO");
}

TEST_F(LoadingScreenTest, UnsetCoverObjectsAreSkipped) {
    Start(true, false);
    screen->ShowFakeLoadingScreen(1, true);
    // Waits on IsLoading() because Cover() reads "---" from the start when there are no cover
    // objects.
    ASSERT_GT(StepUntil([&] { return !screen->IsLoading(); }), 0);
    EXPECT_FALSE(LogHasFragment("Content error"));
}

TEST_F(LoadingScreenTest, SecondScreenDestroysItselfAndTheFirstStaysRegistered) {
    Start();
    // The first screen lives in the persistent scene and outlasts this load, so two screens exist
    // for a moment. The frames after the load let the second one remove itself.
    engine.Scenes().AddBuilder("Again", [](platform::Scene& s) { AddLoadingScreen(s); });
    engine.LoadScene("Again");
    Step(2);
    EXPECT_EQ(LoadingScreen::Instance().Get(), screen);
    EXPECT_EQ(engine.FindComponents<LoadingScreen>().size(), 1u);
    EXPECT_EQ(&BrindleManager::LoadingScreenHandler()->LoadingScreen(), screen);
}

TEST_F(LoadingScreenTest, DestroyedScreenLeavesTheHandlerOnTheNullScreen) {
    Start();
    screen->ShowFakeLoadingScreen(1, false);
    Step(2);
    // Destroyed 0.25 s into a show, so a wait is still pending. From here on the fixture's
    // `screen` pointer must not be used; the test goes on through the handler.
    engine.Destroy(&screen->Object());
    Step(2);
    auto handler = BrindleManager::LoadingScreenHandler();
    EXPECT_NE(dynamic_cast<Brindle::LoadingScreen::Api::NullLoadingScreen*>(&handler->LoadingScreen()), nullptr);
    handler->LoadSceneAndShowLoadingScreen("Home", true);  // the null screen loads at once
    Step();
    EXPECT_EQ(ActiveScene(), "Home");
}

}  // namespace
