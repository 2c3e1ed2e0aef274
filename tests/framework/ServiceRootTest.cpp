// The service root: start-up order and wiring, the loading factories, failure and re-entry,
// one start-up per program run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LoadingKit.h"
#include "framework/ads/NullAdHandler.h"
#include "framework/analytics/AnalyticsBehaviour.h"
#include "framework/common/BrindleManager.h"
#include "framework/common/Errors.h"
#include "framework/loading/LoadingFactories.h"
#include "framework/loading/NullLoadingScreen.h"
#include "framework/loading/SceneLoaders.h"

namespace {

using Brindle::BrindleManager;
using Brindle::BrindleServices;
using Brindle::ServiceRootError;
using Brindle::LoadingScreen::Api::NullLoadingScreen;
using Brindle::LoadingScreen::Api::NullSceneLoader;
using Brindle::LoadingScreen::Api::SceneLoader;
using kitchen_test::RootFixture;

// The list is compared as a whole, so a missing, extra or reordered line fails. The loading screen
// handler comes last; tests below show it holding the ad and analytics handlers, which are ready
// by then.
const std::vector<std::string> kStartUpLines = {
    "BrindleManager - Advertisement ready",
    "BrindleManager - NotificationHandler ready",
    "BrindleManager - AnalyticsHandler ready",
    "BrindleManager - LoadingScreenHandler ready",
};

class ServiceRootTest : public RootFixture {};

struct FirstRead {
    const char* name;
    // Each lambda reduces its getter's result to a bool, so getters for different services fit one
    // table.
    std::function<bool()> read;  // true when it handed out a service
};

TEST_F(ServiceRootTest, ReadingAnyServiceFirstBuildsAllFourInOrder) {
    const FirstRead reads[] = {
        {"Advertisement", [] { return BrindleManager::Advertisement() != nullptr; }},
        {"LoadingScreenHandler", [] { return BrindleManager::LoadingScreenHandler() != nullptr; }},
        {"NotificationHandler", [] { return BrindleManager::NotificationHandler() != nullptr; }},
        {"AnalyticsHandler", [] { return BrindleManager::AnalyticsHandler() != nullptr; }},
    };
    for (const auto& first : reads) {
        // It goes away at the end of each pass, so every getter gets its turn as the very first
        // read. Without a new engine the second pass would find the root already built.
        platform::Engine run;  // a fresh program run: the root is unbuilt again
        EXPECT_FALSE(BrindleManager::IsInitialized()) << first.name;
        EXPECT_TRUE(first.read()) << first.name;
        EXPECT_TRUE(BrindleManager::IsInitialized()) << first.name;

        std::vector<std::string> lines;
        // Start-up logs other lines too, such as the ad handler's own, so only lines with the
        // root's prefix go into the exact comparison.
        for (auto& line : run.Log().Lines())
            if (line.starts_with("BrindleManager")) lines.push_back(line);
        EXPECT_EQ(lines, kStartUpLines) << first.name;
        // The single ad handler over the null network comes first, inside the advertising step.
        ASSERT_FALSE(run.Log().Lines().empty());
        EXPECT_EQ(run.Log().Lines().front(), "SingleAdvertisementHandler - network Brindle.Ads.Api.NullAdNetwork");
    }
}

TEST_F(ServiceRootTest, StartsOncePerRunAndHandsOutTheSameServices) {
    auto advertisement = BrindleManager::Advertisement();
    auto handler = BrindleManager::LoadingScreenHandler();
    EXPECT_EQ(BrindleManager::Advertisement(), advertisement);
    EXPECT_EQ(BrindleManager::LoadingScreenHandler(), handler);
    // Four reads came before this one and only the first may build; a second start-up would log
    // the line again.
    EXPECT_EQ(LogCount("BrindleManager - Advertisement ready"), 1);
    EXPECT_EQ(advertisement->AdHandler()->Identifier(), "Single");
}

TEST_F(ServiceRootTest, LoadingScreenHandlerUsesTheAdvertisementsAdHandler) {
    // Through the handler's null screen, a load asks the very ad handler the facade wraps for an
    // interstitial: over the null network that raises its show-failed event.
    int showFailed = 0;
    Brindle::Ads::Api::AdEventCallback counter([&](const std::string&) { ++showFailed; });
    // The subscription must come before the load, because the event is raised inside that call and
    // a later subscriber would miss it.
    BrindleManager::Advertisement()->AdHandler()->OnInterstitialAdShowFailed().Subscribe(counter);
    BrindleManager::LoadingScreenHandler()->LoadSceneWithoutLoadingScreen("Home");
    EXPECT_EQ(showFailed, 1);
    // The event count was checked with no frame in between, but the scene change is looked for
    // only after a frame has run.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Home");
}

TEST_F(ServiceRootTest, LoadingScreenHandlerHoldsTheRootsAdAndAnalyticsHandlers) {
    auto screen = std::make_shared<kitchen_test::RecordingLoadingScreen>(kitchen_test::NewCalls());
    // Installing a screen is what hands it the handler's own collaborators. The recording screen
    // keeps them, so they can be compared by identity with the root's.
    BrindleManager::LoadingScreenHandler()->SetLoadingScreenInstance(screen);
    EXPECT_EQ(screen->adHandler, BrindleManager::Advertisement()->AdHandler());
    EXPECT_EQ(screen->analyticsHandler, BrindleManager::AnalyticsHandler());
    // Casting an empty pointer also gives null, so this catches a missing loader as well as one of
    // an unrelated type.
    EXPECT_NE(dynamic_cast<SceneLoader*>(screen->sceneLoader.get()), nullptr);
}

TEST_F(ServiceRootTest, StartUpLeavesOnePersistentSessionObject) {
    // Read only for its effect: the first read of any service runs the whole start-up, which
    // creates the session object.
    BrindleManager::AnalyticsHandler();
    engine.LoadScene("Home");
    Frames(2);
    engine.LoadScene("Other");
    Frames(2);
    int sessions = 0;
    // Only roots of the persistent scene are searched, so a session object in an ordinary scene,
    // or under a parent, would not be counted.
    for (auto& root : engine.Director().Persistent().Roots())
        if (root->Name() == "AnalyticsBehaviourSession" &&
            root->GetComponent<Brindle::Analytics::Api::AnalyticsBehaviourSession>() != nullptr)
            ++sessions;
    EXPECT_EQ(sessions, 1);
    EXPECT_TRUE(engine.Find("AnalyticsBehaviourSession")
                    ->GetComponent<Brindle::Analytics::Api::AnalyticsBehaviourSession>()
                    ->IsSessionOpen());
}

TEST_F(ServiceRootTest, FailedStartUpIsReportedOnceAndNotRetried) {
    int startUps = 0;
    // The return type is spelled out because the body only throws; left to deduction it would be
    // void.
    BrindleManager::UseStartUp([&]() -> BrindleServices {
        ++startUps;
        throw std::runtime_error("no network factory");
    });
    try {
        BrindleManager::Advertisement();
        // ADD_FAILURE records a failure without throwing, so it is reached only if the read
        // returned normally.
        ADD_FAILURE() << "the first read gets the start-up's error";
    } catch (const std::runtime_error& e) {
        // The first reader gets the original exception with its bare text; later readers get a
        // ServiceRootError with the start-up prefix in front.
        EXPECT_STREQ(e.what(), "no network factory");
    }
    for (int i = 0; i < 3; ++i) {
        try {
            BrindleManager::LoadingScreenHandler();
            ADD_FAILURE() << "a later read fails too";
        } catch (const ServiceRootError& e) {
            EXPECT_STREQ(e.what(), "BrindleManager start-up failed: no network factory");
        }
    }
    // Four reads, one start-up: later reads are answered from the remembered failure, which is why
    // the log line also appears once.
    EXPECT_EQ(startUps, 1);
    EXPECT_EQ(LogCount("BrindleManager start-up failed: no network factory"), 1);
    EXPECT_FALSE(BrindleManager::IsInitialized());
}

TEST_F(ServiceRootTest, StartUpThatLeavesAServiceUnbuiltHandsOutNone) {
    BrindleManager::UseStartUp([] {
        BrindleServices partial;
        partial.advertisement = std::make_shared<Brindle::Ads::Api::BrindleAdvertisement>(
            std::make_shared<Brindle::Ads::Api::NullAdHandler>());
        // Three of the four services are still empty here, and nothing has thrown; the root itself
        // has to notice the gap.
        return partial;
    });
    EXPECT_THROW(BrindleManager::NotificationHandler(), ServiceRootError);
    // Not even the advertisement that was built: a half-built root hands out nothing.
    EXPECT_THROW(BrindleManager::Advertisement(), ServiceRootError);
    // The first read asked for NotificationHandler, which is empty too, yet the message names
    // LoadingScreenHandler. The check covers the whole set, not just the service being read.
    EXPECT_TRUE(LogHas("BrindleManager start-up failed: LoadingScreenHandler was not built"));
}

TEST_F(ServiceRootTest, ReadDuringStartUpFailsAtOnceInsteadOfWaitingOnItself) {
    std::string inner;
    BrindleManager::UseStartUp([&] {
        // The error is caught here because one that escaped would make the whole start-up fail,
        // and the outer read with it.
        try {
            BrindleManager::AnalyticsHandler();
        } catch (const ServiceRootError& e) {
            inner = e.what();
        }
        // Init builds the regular services, so the outer read succeeds although the inner one was
        // refused.
        return BrindleManager::Init();
    });
    EXPECT_NE(BrindleManager::AnalyticsHandler(), nullptr);
    EXPECT_EQ(inner, "BrindleManager was read during its own start-up");
    EXPECT_TRUE(BrindleManager::IsInitialized());
}

TEST_F(ServiceRootTest, EveryProgramRunStartsItsOwnRoot) {
    auto first = BrindleManager::Advertisement();
    // The fixture's engine is still alive; constructing another is enough to make the root read as
    // unbuilt.
    platform::Engine secondRun;
    EXPECT_FALSE(BrindleManager::IsInitialized());
    EXPECT_NE(BrindleManager::Advertisement(), first);
}

// --- The loading factories ------------------------------------------------------------------

TEST_F(ServiceRootTest, LoadingScreenFactoryGivesTheNullScreenForEveryRequest) {
    LoadingScreenFactory factory;
    std::vector<std::string> keys;
    for (auto& entry : factory.Types()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"loadingscreen", "nullloadingscreen"}));
    // GetService does not throw for a description it has no entry for: "nowhere" still yields the
    // null screen. Get, tested below, throws for the same word.
    for (const char* description : {"nullloadingscreen", "default", "", "LoadingScreen", "nowhere"}) {
        auto screen = factory.GetService(description, {});
        EXPECT_NE(dynamic_cast<NullLoadingScreen*>(screen.get()), nullptr) << description;
    }
}

TEST_F(ServiceRootTest, SceneLoaderFactoryPicksBySelectionRules) {
    SceneLoaderFactory factory;
    EXPECT_NE(dynamic_cast<SceneLoader*>(factory.GetService("default", {}).get()), nullptr);
    EXPECT_NE(dynamic_cast<NullSceneLoader*>(factory.GetService("nullsceneloader", {}).get()), nullptr);
    // Case matters for this word in GetService: "default" gives the real loader, "Default" the
    // null one.
    EXPECT_NE(dynamic_cast<NullSceneLoader*>(factory.GetService("Default", {}).get()), nullptr);
    // Get ignores case: the mixed-case name finds its entry, and the error text below shows
    // "Nowhere" in lower case.
    EXPECT_NE(dynamic_cast<NullSceneLoader*>(factory.Get("NullSceneLoader", {}).get()), nullptr);
}

TEST_F(ServiceRootTest, UnknownFactoryIdentifiersGiveTheFixedErrorText) {
    SceneLoaderFactory scenes;
    LoadingScreenFactory screens;
    const std::function<void()> gets[] = {
        [&] { scenes.Get("Nowhere", {}); },
        [&] { screens.Get("Nowhere", {}); },
    };
    for (const auto& get : gets) {
        try {
            get();
            ADD_FAILURE() << "an unknown identifier fails";
        } catch (const Brindle::Common::Api::KeyNotFoundError& e) {
            EXPECT_STREQ(e.what(), "id : nowhere");
        }
    }
    // An absent identifier is told apart from an unknown one by its error type.
    EXPECT_THROW(scenes.Get(std::nullopt, {}), Brindle::Common::Api::ArgumentNullError);
}

}  // namespace
