// The do-nothing ad network and handler, and the advertisement facade.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdEventLists.h"
#include "framework/ads/BrindleAdvertisement.h"
#include "framework/ads/NullAdHandler.h"
#include "framework/ads/NullAdNetwork.h"

namespace {

using namespace Brindle::Ads::Api;

TEST(NullAdNetwork, EveryRequestFailsAtOnceWithItsName) {
    // Pairs a request with the event that must report its failure. The pointers are plain function
    // pointers, which lambdas without captures convert to. The event lambdas spell out their
    // return type, since a deduced one would drop the reference and no longer match.
    struct Case {
        const char* what;
        AdEvent& (*event)(NullAdNetwork&);
        void (*request)(NullAdNetwork&);
    };
    const Case cases[] = {
        {"preload interstitial", [](NullAdNetwork& n) -> AdEvent& { return n.OnInterstitialAdFetchFailed(); },
         [](NullAdNetwork& n) { n.PreloadInterstitialAd(); }},
        {"preload interstitial, tagged", [](NullAdNetwork& n) -> AdEvent& { return n.OnInterstitialAdFetchFailed(); },
         [](NullAdNetwork& n) { n.PreloadInterstitialAd("menu"); }},
        {"show interstitial", [](NullAdNetwork& n) -> AdEvent& { return n.OnInterstitialAdShowFailed(); },
         [](NullAdNetwork& n) { n.ShowInterstitialAd("menu"); }},
        {"preload rewarded", [](NullAdNetwork& n) -> AdEvent& { return n.OnRewardedVideoAdFetchFailed(); },
         [](NullAdNetwork& n) { n.PreloadRewardedVideoAd(); }},
        {"show rewarded", [](NullAdNetwork& n) -> AdEvent& { return n.OnRewardedVideoAdShowFailed(); },
         [](NullAdNetwork& n) { n.ShowRewardedVideoAds(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new network for each case, so no subscriber of an earlier case can hear this one. That
        // matters because both interstitial preloads report through the same event.
        NullAdNetwork network;
        c.request(network);  // nobody listens: nothing happens
        std::vector<std::string> got;
        c.event(network).Subscribe(AdEventCallback([&](const std::string& m) { got.push_back(m); }));
        c.request(network);
        // Exactly one entry: the failure is raised within the request, and the one from before the
        // subscription is not kept for late listeners. The message is the class name, while
        // Identifier() below gives "Null".
        EXPECT_EQ(got, std::vector<std::string>{"NullAdNetwork"});
    }
    NullAdNetwork network;
    EXPECT_EQ(network.Identifier(), "Null");
    EXPECT_FALSE(network.IsInterstitialAdAvailable());
    EXPECT_FALSE(network.IsRewardedVideoAvailable("menu"));
    EXPECT_EQ(network.ToString(), "Brindle.Ads.Api.NullAdNetwork");
}

TEST(NullAdNetwork, CallbackSubscribedTwiceAndRemovedOnceStillRuns) {
    NullAdNetwork network;
    int calls = 0;
    AdEventCallback callback([&](const std::string&) { ++calls; });
    network.OnInterstitialAdFetchFailed().Subscribe(callback);
    network.OnInterstitialAdFetchFailed().Subscribe(callback);
    // Removes one of the two entries, not both. Two requests then give 2 calls; it would be 4 if
    // nothing had been removed and 0 if both had gone.
    network.OnInterstitialAdFetchFailed().Unsubscribe(callback);
    network.PreloadInterstitialAd();
    network.PreloadInterstitialAd();
    EXPECT_EQ(calls, 2);
}

TEST(NullAdHandler, ShowsCallClosedThenFailedAndNeverSuccess) {
    NullAdHandler handler;
    // Each callback adds its own letter, so one string shows which callbacks ran, how often and in
    // what order.
    std::string calls;
    AdCallback closed = [&] { calls += "c"; };
    AdCallback failed = [&] { calls += "f"; };
    AdCallback succes = [&] { calls += "s"; };

    handler.ShowInterstitialAd(closed, failed);
    EXPECT_EQ(calls, "cf");
    calls.clear();
    // An empty closed callback is skipped and the failed one still runs, so a caller may leave it
    // out.
    handler.ShowInterstitialAd(nullptr, failed);
    EXPECT_EQ(calls, "f");
    calls.clear();
    // Rewarded shows take the success callback first, before closed and failed. An "s" in the
    // result would mean that a reward was granted without a video.
    handler.ShowRewardedVideoAd("menu", succes, closed, failed);
    EXPECT_EQ(calls, "cf");
    calls.clear();
    handler.ShowRewardedVideoAd(succes, closed, failed);
    EXPECT_EQ(calls, "cf");
    EXPECT_EQ(handler.Identifier(), "Null");
}

// Records the calls that reach it.
class RecordingHandler final : public IAdHandler, public AdEventLists {
public:
    // One list for all operations, so the order between different kinds of call can be checked as
    // well.
    std::vector<std::string> calls;

    std::string Identifier() const override { return "Recording"; }
    // Runs the closed callback at once and without checking it, so a test has to pass a real one
    // here. The failed callback is ignored and may be null.
    void ShowInterstitialAd(AdCallback onClosed, AdCallback) override {
        calls.push_back("interstitial");
        onClosed();
    }
    void ShowInterstitialAd(const std::string& tag, AdCallback onClosed, AdCallback) override {
        calls.push_back("interstitial " + tag);
        onClosed();
    }
    // Runs the success callback, the first of the three; the other two are ignored.
    void ShowRewardedVideoAd(AdCallback onSucces, AdCallback, AdCallback) override {
        calls.push_back("rewarded");
        onSucces();
    }
    void ShowRewardedVideoAd(const std::string& tag, AdCallback onSucces, AdCallback, AdCallback) override {
        calls.push_back("rewarded " + tag);
        onSucces();
    }
    void ShowBannerAd() override { calls.push_back("show banner"); }
    void HideBannerAd() override { calls.push_back("hide banner"); }
    void PreloadInterstitialAd() override { calls.push_back("preload interstitial"); }
    void PreloadRewardedVideoAd() override { calls.push_back("preload rewarded"); }
};

TEST(BrindleAdvertisement, ForwardsEveryOperationWithItsArguments) {
    auto handler = std::make_shared<RecordingHandler>();
    BrindleAdvertisement advertisement(handler);
    // The facade hands back the very handler it was given, not a wrapper around it.
    EXPECT_EQ(advertisement.AdHandler(), handler);

    int callbacks = 0;
    // The counter goes only into the position that the recording handler calls, and the others get
    // nullptr. If the facade mixed up the order of the callbacks, an empty one would be called
    // instead.
    AdCallback count = [&] { ++callbacks; };
    advertisement.ShowInterstitialAd(count, nullptr);
    advertisement.ShowInterstitialAd("menu", count, nullptr);
    advertisement.ShowRewardedVideoAd(count, nullptr, nullptr);
    advertisement.ShowRewardedVideoAd("level", count, nullptr, nullptr);
    advertisement.ShowBannerAd();
    advertisement.HideBannerAd();
    advertisement.PreloadInterstitialAd();
    advertisement.PreloadRewardedVideoAd();
    // Compares the full list, so a missing, repeated or reordered call fails, and so does a lost
    // tag.
    EXPECT_EQ(handler->calls,
              (std::vector<std::string>{"interstitial", "interstitial menu", "rewarded", "rewarded level",
                                        "show banner", "hide banner", "preload interstitial", "preload rewarded"}));
    // One for each of the four show calls; banner and preload calls take no callback.
    EXPECT_EQ(callbacks, 4);
}

}  // namespace
