// One ad network's operations per kind of ad. An empty tag stands for "no tag".
#pragma once

#include <string>

#include "framework/ads/AdEvents.h"

namespace Brindle::Ads::Api {

// Splits a network's work by kind of ad, so a caller can hold just the part it needs, as
// SingleAdvertisementHandler does. Each part inherits its events virtually, which lets IAdNetwork
// combine them without duplicates.
class IBannerAd : public virtual IBannerAdEvents {
public:
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void DestroyBannerAd() = 0;
    virtual bool IsBannerAdAvailable() = 0;
};

// Preload and show return nothing; their outcome arrives as events. Subscribe before calling,
// because a network may raise them inside the call, as NullAdNetwork does.
class IInterstitialAd : public virtual IInterstitialAdEvents {
public:
    virtual void PreloadInterstitialAd() = 0;
    virtual void PreloadInterstitialAd(const std::string& tag) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void ShowInterstitialAd(const std::string& tag) = 0;
    virtual bool IsInterstitialAdAvailable() = 0;
    virtual bool IsInterstitialAdAvailable(const std::string& tag) = 0;
};

class IRewardedVideoAd : public virtual IRewardedVideoAdEvents {
public:
    virtual void PreloadRewardedVideoAd() = 0;
    virtual void PreloadRewardedVideoAd(const std::string& tag) = 0;
    virtual void ShowRewardedVideoAds() = 0;
    virtual void ShowRewardedVideoAds(const std::string& tag) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual bool IsRewardedVideoAvailable(const std::string& tag) = 0;
};

}  // namespace Brindle::Ads::Api
