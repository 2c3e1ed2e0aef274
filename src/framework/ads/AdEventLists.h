// The thirteen event lists of the ad contracts, for a network or handler to own and raise.
// Deriving from it implements every event accessor of IAdNetwork and IAdHandler.
#pragma once

#include "framework/ads/AdEvents.h"

namespace Brindle::Ads::Api {

// Gives a network or handler the storage behind the thirteen event accessors, so a class such as
// NullAdNetwork writes none of them itself. The event interfaces are inherited virtually, here and
// in IAdNetwork and IAdHandler, so a class deriving from both sides holds one copy of each and the
// overrides here implement the accessors of both.
class AdEventLists : public virtual IBannerAdEvents,
                     public virtual IInterstitialAdEvents,
                     public virtual IRewardedVideoAdEvents {
public:
    AdEvent& OnBannerAdLoaded() override { return _onBannerAdLoaded; }
    AdEvent& OnBannerAdError() override { return _onBannerAdError; }
    AdEvent& OnInterstitialAdAvailable() override { return _onInterstitialAdAvailable; }
    AdEvent& OnInterstitialAdShow() override { return _onInterstitialAdShow; }
    AdEvent& OnInterstitialAdHide() override { return _onInterstitialAdHide; }
    AdEvent& OnInterstitialAdShowFailed() override { return _onInterstitialAdShowFailed; }
    AdEvent& OnInterstitialAdFetchFailed() override { return _onInterstitialAdFetchFailed; }
    AdEvent& OnRewardedVideoAdAvailable() override { return _onRewardedVideoAdAvailable; }
    AdEvent& OnRewardedVideoAdShow() override { return _onRewardedVideoAdShow; }
    AdEvent& OnRewardedVideoAdHide() override { return _onRewardedVideoAdHide; }
    AdEvent& OnRewardedVideoAdShowFailed() override { return _onRewardedVideoAdShowFailed; }
    AdEvent& OnRewardedVideoAdFetchFailed() override { return _onRewardedVideoAdFetchFailed; }
    AdEvent& OnRewardedVideoAdResultComplete() override { return _onRewardedVideoAdResultComplete; }

protected:
    // Accessors hand these out as AdEvent&, the type that subscribers use, while the deriving
    // class reaches the lists directly and raises or clears them. The references point into this
    // object, so a subscriber must not use one after the object is gone.
    AdEventList _onBannerAdLoaded;
    AdEventList _onBannerAdError;
    AdEventList _onInterstitialAdAvailable;
    AdEventList _onInterstitialAdShow;
    AdEventList _onInterstitialAdHide;
    AdEventList _onInterstitialAdShowFailed;
    AdEventList _onInterstitialAdFetchFailed;
    AdEventList _onRewardedVideoAdAvailable;
    AdEventList _onRewardedVideoAdShow;
    AdEventList _onRewardedVideoAdHide;
    AdEventList _onRewardedVideoAdShowFailed;
    AdEventList _onRewardedVideoAdFetchFailed;
    AdEventList _onRewardedVideoAdResultComplete;
};

}  // namespace Brindle::Ads::Api
