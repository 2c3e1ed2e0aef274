// What the application asks of advertising: show an ad and hear when it closed or failed.
#pragma once

#include <functional>
#include <string>

#include "framework/ads/AdEvents.h"

namespace Brindle::Ads::Api {

// A request's callback; an empty one is "not given".
using AdCallback = std::function<void()>;

class IAdHandler : public virtual IBannerAdEvents,
                   public virtual IInterstitialAdEvents,
                   public virtual IRewardedVideoAdEvents {
public:
    virtual std::string Identifier() const = 0;
    // onClosed when the ad closes, onFailed when loading or showing fails.
    virtual void ShowInterstitialAd(AdCallback onClosed, AdCallback onFailed) = 0;
    virtual void ShowInterstitialAd(const std::string& tag, AdCallback onClosed, AdCallback onFailed) = 0;
    // Also onSucces when the reward is earned.
    virtual void ShowRewardedVideoAd(AdCallback onSucces, AdCallback onClosed, AdCallback onFailed) = 0;
    virtual void ShowRewardedVideoAd(const std::string& tag, AdCallback onSucces, AdCallback onClosed,
                                     AdCallback onFailed) = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBannerAd() = 0;
    virtual void PreloadInterstitialAd() = 0;
    virtual void PreloadRewardedVideoAd() = 0;
};

}  // namespace Brindle::Ads::Api
