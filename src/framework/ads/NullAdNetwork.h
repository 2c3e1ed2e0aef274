// NullAdNetwork: a network that never has an ad. Every preload and show fails at once,
// synchronously, raising the matching failure event with "NullAdNetwork"; the other events
// are never raised.
#pragma once

#include <string>

#include "framework/ads/AdEventLists.h"
#include "framework/ads/IAdNetwork.h"

namespace Brindle::Ads::Api {

class NullAdNetwork final : public IAdNetwork, public AdEventLists {
public:
    static constexpr const char* kEventText = "NullAdNetwork";

    std::string Identifier() const override { return "Null"; }
    void Init(const Common::Api::Parameters& parameters) override {}

    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void DestroyBannerAd() override {}
    bool IsBannerAdAvailable() override { return false; }

    // Raise OnInterstitialAdFetchFailed (tag ignored).
    void PreloadInterstitialAd() override;
    void PreloadInterstitialAd(const std::string& tag) override;
    // Raise OnInterstitialAdShowFailed.
    void ShowInterstitialAd() override;
    void ShowInterstitialAd(const std::string& tag) override;
    bool IsInterstitialAdAvailable() override { return false; }
    bool IsInterstitialAdAvailable(const std::string& tag) override { return false; }

    // Raise OnRewardedVideoAdFetchFailed.
    void PreloadRewardedVideoAd() override;
    void PreloadRewardedVideoAd(const std::string& tag) override;
    // Raise OnRewardedVideoAdShowFailed.
    void ShowRewardedVideoAds() override;
    void ShowRewardedVideoAds(const std::string& tag) override;
    bool IsRewardedVideoAvailable() override { return false; }
    bool IsRewardedVideoAvailable(const std::string& tag) override { return false; }
};

}  // namespace Brindle::Ads::Api
