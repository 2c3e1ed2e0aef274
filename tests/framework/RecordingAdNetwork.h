// Test double: an ad network that records every call and raises its events only when a test
// asks it to.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ads/AdEventLists.h"
#include "framework/ads/AdFactories.h"
#include "framework/ads/IAdNetwork.h"

namespace kitchen_test {

// Stands in for an ad network and lets a test observe one direction of traffic and drive the
// other. Show, hide, destroy and preload requests end up as text in calls, in the order they
// arrive, while availability questions answer false and leave no trace there. Nothing comes back
// by itself: the accessors hand out the inherited event lists, and a test calls Raise on one to
// play the network's answer. The factory below keeps hold of the same object it gives to the
// handler.
class RecordingAdNetwork final : public Brindle::Ads::Api::IAdNetwork, public Brindle::Ads::Api::AdEventLists {
public:
    std::vector<std::string> calls;
    size_t initParameterCount = 0;
    int initCalls = 0;

    std::string Identifier() const override { return "Recording"; }
    std::string ToString() const override { return "recording network"; }
    void Init(const Brindle::Common::Api::Parameters& parameters) override {
        ++initCalls;
        // Keeps the number of parameters, not their contents. A second Init overwrites this
        // number, while initCalls goes on counting.
        initParameterCount = parameters.size();
    }

    void ShowBannerAd() override { calls.push_back("ShowBannerAd()"); }
    void HideBannerAd() override { calls.push_back("HideBannerAd()"); }
    void DestroyBannerAd() override { calls.push_back("DestroyBannerAd()"); }
    bool IsBannerAdAvailable() override { return false; }

    void PreloadInterstitialAd() override { calls.push_back("PreloadInterstitialAd()"); }
    void PreloadInterstitialAd(const std::string& tag) override {
        // The tag is placed between the parentheses, so a request for "menu" is stored as
        // PreloadInterstitialAd(menu).
        calls.push_back("PreloadInterstitialAd(" + tag + ")");
    }
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitialAd()"); }
    void ShowInterstitialAd(const std::string& tag) override { calls.push_back("ShowInterstitialAd(" + tag + ")"); }
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsInterstitialAdAvailable(const std::string&) override { return false; }

    void PreloadRewardedVideoAd() override { calls.push_back("PreloadRewardedVideoAd()"); }
    void PreloadRewardedVideoAd(const std::string& tag) override {
        calls.push_back("PreloadRewardedVideoAd(" + tag + ")");
    }
    void ShowRewardedVideoAds() override { calls.push_back("ShowRewardedVideoAds()"); }
    void ShowRewardedVideoAds(const std::string& tag) override { calls.push_back("ShowRewardedVideoAds(" + tag + ")"); }
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsRewardedVideoAvailable(const std::string&) override { return false; }

    // The network's own event lists, for tests to raise.
    Brindle::Ads::Api::AdEventList& InterstitialAvailable() { return _onInterstitialAdAvailable; }
    Brindle::Ads::Api::AdEventList& InterstitialHide() { return _onInterstitialAdHide; }
    Brindle::Ads::Api::AdEventList& InterstitialFetchFailed() { return _onInterstitialAdFetchFailed; }
    Brindle::Ads::Api::AdEventList& RewardedHide() { return _onRewardedVideoAdHide; }
    Brindle::Ads::Api::AdEventList& RewardedResultComplete() { return _onRewardedVideoAdResultComplete; }
    Brindle::Ads::Api::AdEventList& BannerLoaded() { return _onBannerAdLoaded; }

    // Compares the whole stored text, tag included: after one show tagged "menu", asking for
    // "ShowInterstitialAd(menu)" gives 1 and asking for "ShowInterstitialAd" gives 0.
    int CallCount(std::string_view call) const {
        int n = 0;
        for (auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

// Hands out one shared recording network, so a test can keep it after the handler is gone.
class RecordingNetworkFactory final : public Brindle::Ads::Api::IAdNetworkFactory {
public:
    // Made together with the factory, so a test can take a reference to it before a handler has
    // asked for a network.
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    // Ignores both the key and the parameters. Two handlers built on one factory would therefore
    // write into the same calls list.
    std::shared_ptr<Brindle::Ads::Api::IAdNetwork> GetService(std::string_view,
                                                              const Brindle::Common::Api::Parameters&) override {
        return network;
    }
};

}  // namespace kitchen_test
