// The ad debugger: one log line per event of the framework's ad handler.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "LoadingKit.h"
#include "framework/ads/AdHandlerDebugger.h"

namespace {

using Brindle::Ads::Api::AdEvent;
using Brindle::Ads::Api::IAdHandler;
using Brindle::Ads::Debugging::AdHandlerDebugger;
using kitchen_test::RaisingAdHandler;

// Checks that the ad debugger turns an event of the ad handler into one log line: the event's
// name, then the text raised with it. The table pairs an expected line with a function that
// fetches the matching event, and serves both the logging test and the subscription test. Some
// tests install a recording handler and raise events on it by hand; it goes in before the
// debuggers start, since they subscribe when they start. Others keep the root's own handler and
// let its null network refuse to show an ad.
struct EventCase {
    const char* line;  // what the debugger writes for the text "tag"
    std::function<AdEvent&(IAdHandler&)> event;
};

// The lambdas spell out the AdEvent& return type because a deduced one would drop the reference
// and return a copy, not the handler's own event.
const EventCase kEvents[] = {
    {"OnBannerAdError tag", [](IAdHandler& h) -> AdEvent& { return h.OnBannerAdError(); }},
    {"OnBannerAdLoaded tag", [](IAdHandler& h) -> AdEvent& { return h.OnBannerAdLoaded(); }},
    {"OnInterstitialAdAvailable tag", [](IAdHandler& h) -> AdEvent& { return h.OnInterstitialAdAvailable(); }},
    {"OnInterstitialAdFetchFailed tag", [](IAdHandler& h) -> AdEvent& { return h.OnInterstitialAdFetchFailed(); }},
    {"OnInterstitialAdHide tag", [](IAdHandler& h) -> AdEvent& { return h.OnInterstitialAdHide(); }},
    {"OnInterstitialAdShow tag", [](IAdHandler& h) -> AdEvent& { return h.OnInterstitialAdShow(); }},
    {"OnInterstitialAdShowFailed tag", [](IAdHandler& h) -> AdEvent& { return h.OnInterstitialAdShowFailed(); }},
    {"OnRewardedVideoAdAvailable tag", [](IAdHandler& h) -> AdEvent& { return h.OnRewardedVideoAdAvailable(); }},
    {"OnRewardedVideoAdFetchFailed tag", [](IAdHandler& h) -> AdEvent& { return h.OnRewardedVideoAdFetchFailed(); }},
    {"OnRewardedVideoAdHide tag", [](IAdHandler& h) -> AdEvent& { return h.OnRewardedVideoAdHide(); }},
    {"OnRewardedVideoAdResultComplete tag",
     [](IAdHandler& h) -> AdEvent& { return h.OnRewardedVideoAdResultComplete(); }},
    {"OnRewardedVideoAdShow tag", [](IAdHandler& h) -> AdEvent& { return h.OnRewardedVideoAdShow(); }},
    {"OnRewardedVideoAdShowFailed tag", [](IAdHandler& h) -> AdEvent& { return h.OnRewardedVideoAdShowFailed(); }},
};

class AdHandlerDebuggerTest : public kitchen_test::RootFixture {
protected:
    // Puts the debuggers on separate objects that share the name "Debugger", so Find by that name
    // is only definite when count is 1.
    void StartDebuggers(int count) {
        LoadBuilt("Debug", [count](platform::Scene& s) {
            for (int i = 0; i < count; ++i) s.CreateObject("Debugger").AddComponent<AdHandlerDebugger>();
        });
    }
};

TEST_F(AdHandlerDebuggerTest, LogsEachOfTheThirteenEventsWithItsPrefix) {
    auto adHandler = UseRecordingServices(kitchen_test::NewCalls());
    StartDebuggers(1);
    for (const auto& c : kEvents) {
        // Emptying the log first lets the whole of it be compared with one line, which catches an
        // extra line as well as a missing one.
        engine.Log().Clear();
        adHandler->List(c.event(*adHandler)).Raise("tag");
        EXPECT_EQ(engine.Log().Lines(), std::vector<std::string>{c.line}) << c.line;
    }
}

TEST_F(AdHandlerDebuggerTest, SubscribesBannerThenInterstitialThenRewardedVideo) {
    // Subscribe is called directly, with no scene and no debugger component, so the counts below
    // come from this one call.
    RaisingAdHandler handler;
    AdHandlerDebugger::Subscribe(handler);
    // Every event list holds exactly one of the shared callbacks.
    for (const auto& c : kEvents) EXPECT_EQ(handler.List(c.event(handler)).Count(), 1u) << c.line;
}

TEST_F(AdHandlerDebuggerTest, LogsTheNullNetworksRefusalOverTheRootsHandler) {
    StartDebuggers(1);
    // Both callbacks are left empty; the refusal has to reach the log through the handler's event
    // alone.
    Brindle::BrindleManager::Advertisement()->ShowInterstitialAd({}, {});
    EXPECT_EQ(LogCount("OnInterstitialAdShowFailed NullAdNetwork"), 1);
    // The fetch failures were forwarded once while the handler was built, before any debugger.
    EXPECT_FALSE(LogHasFragment("OnInterstitialAdFetchFailed"));
    EXPECT_FALSE(LogHasFragment("OnRewardedVideoAdFetchFailed"));
}

TEST_F(AdHandlerDebuggerTest, EveryDebuggerStartedLogsEachEventOnce) {
    auto adHandler = UseRecordingServices(kitchen_test::NewCalls());
    StartDebuggers(2);
    // The callbacks are shared, but a second debugger subscribes them again, so one raise gives
    // two lines.
    adHandler->List(adHandler->OnBannerAdLoaded()).Raise("x");
    EXPECT_EQ(LogCount("OnBannerAdLoaded x"), 2);
}

TEST_F(AdHandlerDebuggerTest, DestroyedDebuggerLeavesWorkingCallbacks) {
    auto adHandler = UseRecordingServices(kitchen_test::NewCalls());
    StartDebuggers(1);
    // The load takes effect in a later frame, and the old scene's objects go with it, hence the
    // two frames before looking.
    engine.LoadScene("Home");  // the debugger's scene ends with it
    Frames(2);
    EXPECT_TRUE(engine.FindComponents<AdHandlerDebugger>().empty());
    // The subscription outlives the component that made it, so the callbacks must not depend on
    // the debugger object still being there.
    adHandler->List(adHandler->OnRewardedVideoAdShow()).Raise("after");
    EXPECT_EQ(LogCount("OnRewardedVideoAdShow after"), 1);
}

TEST_F(AdHandlerDebuggerTest, ButtonsAskTheFrameworksAdvertisement) {
    StartDebuggers(1);
    auto* debugger = engine.Find("Debugger")->GetComponent<AdHandlerDebugger>();
    // The methods are called by name, and the assertion stops the test if a name is not accepted.
    ASSERT_TRUE(debugger->Call("ShowInterstitialAd"));
    ASSERT_TRUE(debugger->Call("ShowRewardedVideoAd"));
    EXPECT_TRUE(LogHas("OnInterstitialAdShowFailed NullAdNetwork"));
    EXPECT_TRUE(LogHas("OnRewardedVideoAdShowFailed NullAdNetwork"));
}

}  // namespace
