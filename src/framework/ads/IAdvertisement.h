// The advertisement facade the service root hands out; it forwards to one ad handler.
#pragma once

#include <memory>
#include <string>

#include "framework/ads/IAdHandler.h"

namespace Brindle::Ads::Api {

// Lets the application request ads without choosing a handler or network. Show requests for
// interstitial and rewarded ads report through callbacks, and the handler's events stay reachable
// through AdHandler().
class IAdvertisement {
public:
    virtual ~IAdvertisement() = default;
    virtual std::shared_ptr<IAdHandler> AdHandler() const = 0;
    virtual void ShowInterstitialAd(AdCallback onClosed, AdCallback onFailed) = 0;
    virtual void ShowInterstitialAd(const std::string& tag, AdCallback onClosed, AdCallback onFailed) = 0;
    virtual void ShowRewardedVideoAd(AdCallback onSucces, AdCallback onClosed, AdCallback onFailed) = 0;
    virtual void ShowRewardedVideoAd(const std::string& tag, AdCallback onSucces, AdCallback onClosed,
                                     AdCallback onFailed) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    // Takes no callback, so a caller that needs the outcome listens to the events of AdHandler().
    virtual void PreloadInterstitialAd() = 0;
    virtual void PreloadRewardedVideoAd() = 0;
};

}  // namespace Brindle::Ads::Api
