// The single advertisement handler: standing and per-request relays, retries after fetch
// failures, and what reaches the network.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingAdNetwork.h"
#include "framework/ads/AdNetworkFactory.h"
#include "framework/ads/SingleAdvertisementHandler.h"
#include "platform/engine/Engine.h"

namespace {

using Brindle::Ads::Api::AdCallback;
using Brindle::Ads::Api::AdEventCallback;
using Brindle::Ads::Impl::SingleAdvertisementHandler;

// The callbacks capture this object's address, so a Counts must stay in place for as long as a
// relay holding one of them can still run.
struct Counts {
    int closed = 0, failed = 0, succes = 0;
    AdCallback Closed() {
        return [this] { ++closed; };
    }
    AdCallback Failed() {
        return [this] { ++failed; };
    }
    AdCallback Succes() {
        return [this] { ++succes; };
    }
};

// Over the null network, as the service root builds it.
class SingleOverNullTest : public ::testing::Test {
protected:
    platform::Engine engine;
    // Declared after the engine because its constructor already logs to it; members are built in
    // this order and destroyed in reverse.
    SingleAdvertisementHandler handler{std::make_shared<Brindle::Ads::Api::AdNetworkFactory>()};
};

TEST_F(SingleOverNullTest, ConstructionLogsTheNetwork) {
    EXPECT_TRUE(engine.Log().Contains("SingleAdvertisementHandler - network Brindle.Ads.Api.NullAdNetwork"));
    EXPECT_EQ(handler.Identifier(), "Single");
    EXPECT_EQ(SingleAdvertisementHandler::RetryTimes, 5);
}

TEST_F(SingleOverNullTest, FetchFailedStandingRelaysWereUsedUpDuringConstruction) {
    int forwarded = 0;
    AdEventCallback count([&](const std::string&) { ++forwarded; });
    // Too late to hear anything: the constructor preloads both kinds, the null network fails each
    // fetch inside the call, and that used up the one event each standing relay forwards. The
    // preloads below fail again, but nothing is left to pass it on.
    handler.OnInterstitialAdFetchFailed().Subscribe(count);
    handler.OnRewardedVideoAdFetchFailed().Subscribe(count);
    handler.PreloadInterstitialAd();
    handler.PreloadRewardedVideoAd();
    EXPECT_EQ(forwarded, 0);
}

TEST_F(SingleOverNullTest, StandingRelayForwardsOnlyTheFirstEvent) {
    std::vector<std::string> forwarded;
    handler.OnInterstitialAdShowFailed().Subscribe(
        AdEventCallback([&](const std::string& m) { forwarded.push_back(m); }));
    handler.ShowInterstitialAd(nullptr, nullptr);
    handler.ShowInterstitialAd(nullptr, nullptr);
    // Both shows fail, yet one message arrives, because the relay is spent after the first. The
    // text is the null network's own.
    EXPECT_EQ(forwarded, std::vector<std::string>{"NullAdNetwork"});
}

// The same retry story for both kinds of ad.
struct Kind {
    const char* name;
    std::function<void(SingleAdvertisementHandler&, const std::string& tag, Counts&)> show;
    std::function<void(SingleAdvertisementHandler&)> preload;
};

// Both kinds go through the same handler in turn. The interstitial pass ends with its retry
// counter at 5, so the rewarded pass can reach six failures after an untagged show only because
// each kind has a counter of its own.
const Kind kKinds[] = {
    {"interstitial",
     [](SingleAdvertisementHandler& h, const std::string& tag, Counts& c) {
         h.ShowInterstitialAd(tag, c.Closed(), c.Failed());
     },
     [](SingleAdvertisementHandler& h) { h.PreloadInterstitialAd(); }},
    {"rewarded video",
     [](SingleAdvertisementHandler& h, const std::string& tag, Counts& c) {
         // The rewarded form takes the success callback first, then closed and failed. All three
         // have the same type, so a swapped pair would still compile.
         h.ShowRewardedVideoAd(tag, c.Succes(), c.Closed(), c.Failed());
     },
     [](SingleAdvertisementHandler& h) { h.PreloadRewardedVideoAd(); }},
};

TEST_F(SingleOverNullTest, FailedShowLeavesRelaysThatRetryFiveTimesAtMost) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Counts first;
        kind.show(handler, "", first);
        EXPECT_EQ(first.failed, 1);  // the show failed; nothing closed, nothing earned
        EXPECT_EQ(first.closed, 0);
        EXPECT_EQ(first.succes, 0);

        // The lingering fetch-failed relay fails the request again and re-loads; the null
        // network fails each re-load inside the call, until the counter stands at 5.
        kind.preload(handler);
        // The 1 is the failed show. The preload's failure then runs the relay with the counter at
        // 0, 1, 2, 3 and 4, each time re-loading, and a sixth time at 5, where it stops: six more
        // failures, five re-loads.
        EXPECT_EQ(first.failed, 1 + 6);
        kind.preload(handler);
        EXPECT_EQ(first.failed, 1 + 6);  // that relay is gone

        // An untagged show leaves the counter at 5: its relay fails once, no re-load.
        Counts second;
        kind.show(handler, "", second);
        kind.preload(handler);
        EXPECT_EQ(second.failed, 1 + 1);

        // A tagged show resets the counter after asking the network.
        Counts third;
        kind.show(handler, "level", third);
        kind.preload(handler);
        // The show's own failure counts 1; with the counter back at 0 the preload then runs the
        // full six again.
        EXPECT_EQ(third.failed, 1 + 6);
        EXPECT_EQ(third.closed, 0);
    }
}

// Over a recording network, which raises only when told to.
class SingleOverRecordingTest : public ::testing::Test {
protected:
    platform::Engine engine;
    std::shared_ptr<kitchen_test::RecordingNetworkFactory> factory =
        std::make_shared<kitchen_test::RecordingNetworkFactory>();
    // Held by pointer so that a test can destroy the handler while the network lives on.
    std::unique_ptr<SingleAdvertisementHandler> handler = std::make_unique<SingleAdvertisementHandler>(factory);
    // Must follow the factory, which it is read from. The factory member also outlives a handler
    // reset, so the reference stays valid.
    kitchen_test::RecordingAdNetwork& network = *factory->network;
};

TEST_F(SingleOverRecordingTest, PreloadsBothKindsAtConstructionAndUsesTheNetworksText) {
    // This network raises nothing by itself, so no fetch fails and no re-load joins the two calls
    // made by the constructor.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"PreloadInterstitialAd()", "PreloadRewardedVideoAd()"}));
    EXPECT_TRUE(engine.Log().Contains("SingleAdvertisementHandler - network recording network"));
}

TEST_F(SingleOverRecordingTest, EmptyTagMeansTheNetworksFormWithoutTag) {
    // Drops the two preloads made at construction, so the list below holds only this test's calls.
    network.calls.clear();
    handler->PreloadInterstitialAd("");
    handler->PreloadInterstitialAd("menu");
    handler->PreloadRewardedVideoAd("");
    handler->PreloadRewardedVideoAd();
    handler->PreloadRewardedVideoAd("menu");
    handler->ShowInterstitialAd("", nullptr, nullptr);
    handler->ShowRewardedVideoAd("menu", nullptr, nullptr, nullptr);
    handler->ShowBannerAd();
    handler->HideBannerAd();
    // An empty tag and no tag are recorded alike, so the handler picks the network's untagged form
    // for both. The rewarded show is recorded under a plural name, unlike the handler's method.
    EXPECT_EQ(network.calls, (std::vector<std::string>{
                                 "PreloadInterstitialAd()", "PreloadInterstitialAd(menu)", "PreloadRewardedVideoAd()",
                                 "PreloadRewardedVideoAd()", "PreloadRewardedVideoAd(menu)", "ShowInterstitialAd()",
                                 "ShowRewardedVideoAds(menu)", "ShowBannerAd()", "HideBannerAd()"}));
}

TEST_F(SingleOverRecordingTest, ClosedAndCompleteRelaysRunOnceAndReloadWithTheRequestsTag) {
    Counts interstitial, rewarded;
    handler->ShowInterstitialAd("menu", interstitial.Closed(), interstitial.Failed());
    handler->ShowRewardedVideoAd("shop", rewarded.Succes(), rewarded.Closed(), rewarded.Failed());
    // The construction preloads and both shows are dropped, leaving only re-loads triggered by the
    // events below.
    network.calls.clear();

    network.RewardedResultComplete().Raise("");
    network.RewardedHide().Raise("");
    network.InterstitialHide().Raise("");
    // This raise and the next repeat earlier events. Their relays have already removed themselves,
    // so neither a count nor a call may be added.
    network.InterstitialHide().Raise("");
    network.RewardedResultComplete().Raise("");

    EXPECT_EQ(interstitial.closed, 1);
    EXPECT_EQ(rewarded.succes, 1);
    EXPECT_EQ(rewarded.closed, 1);
    EXPECT_EQ(interstitial.failed + rewarded.failed, 0);
    // Two rewarded events bring a single re-load, and it comes before the interstitial one because
    // its events were raised first. Each carries the tag given to its show.
    EXPECT_EQ(network.calls, (std::vector<std::string>{"PreloadRewardedVideoAd(shop)", "PreloadInterstitialAd(menu)"}));
}

TEST_F(SingleOverRecordingTest, StandingRelaysForwardTheNetworksMessage) {
    std::vector<std::string> got;
    AdEventCallback record([&](const std::string& m) { got.push_back(m); });
    handler->OnInterstitialAdAvailable().Subscribe(record);
    handler->OnBannerAdLoaded().Subscribe(record);
    network.InterstitialAvailable().Raise("ready");
    network.InterstitialAvailable().Raise("again");
    network.BannerLoaded().Raise("banner");
    // "again" is missing because the availability relay was spent on "ready"; the banner event has
    // a separate relay, so its message still gets through.
    EXPECT_EQ(got, (std::vector<std::string>{"ready", "banner"}));
}

TEST_F(SingleOverRecordingTest, RelaysLeftOnTheNetworkDoNothingOnceTheHandlerIsGone) {
    Counts counts;
    handler->ShowInterstitialAd("menu", counts.Closed(), counts.Failed());
    // The relays stay subscribed on the network after this, so the raises below still reach them
    // and they must cope without their handler.
    handler.reset();
    network.calls.clear();
    network.InterstitialFetchFailed().Raise("late");
    network.InterstitialHide().Raise("late");
    // The counters only go up, so a zero sum means that neither callback ran.
    EXPECT_EQ(counts.failed + counts.closed, 0);
    EXPECT_TRUE(network.calls.empty());
    EXPECT_EQ(network.InterstitialHide().Count(), 0u);  // each relay still removed itself
}

}  // namespace
