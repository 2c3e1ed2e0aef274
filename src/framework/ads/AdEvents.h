// The events of the ad contracts. Each carries one string: a message or an ad tag.
#pragma once

#include <string>

#include "framework/common/EventList.h"

namespace Brindle::Ads::Api {

using AdEvent = Common::Api::IEvent<const std::string&>;
using AdEventList = Common::Api::EventList<const std::string&>;
using AdEventCallback = Common::Api::Callback<const std::string&>;

class IBannerAdEvents {
public:
    virtual ~IBannerAdEvents() = default;
    virtual AdEvent& OnBannerAdLoaded() = 0;
    virtual AdEvent& OnBannerAdError() = 0;
};

class IInterstitialAdEvents {
public:
    virtual ~IInterstitialAdEvents() = default;
    virtual AdEvent& OnInterstitialAdAvailable() = 0;    // an ad finished loading
    virtual AdEvent& OnInterstitialAdShow() = 0;         // an ad appeared
    virtual AdEvent& OnInterstitialAdHide() = 0;         // an ad was closed
    virtual AdEvent& OnInterstitialAdShowFailed() = 0;   // a show request was not served
    virtual AdEvent& OnInterstitialAdFetchFailed() = 0;  // a load failed
};

class IRewardedVideoAdEvents {
public:
    virtual ~IRewardedVideoAdEvents() = default;
    virtual AdEvent& OnRewardedVideoAdAvailable() = 0;
    virtual AdEvent& OnRewardedVideoAdShow() = 0;
    virtual AdEvent& OnRewardedVideoAdHide() = 0;
    virtual AdEvent& OnRewardedVideoAdShowFailed() = 0;
    virtual AdEvent& OnRewardedVideoAdFetchFailed() = 0;
    virtual AdEvent& OnRewardedVideoAdResultComplete() = 0;  // the player earned the reward
};

}  // namespace Brindle::Ads::Api
