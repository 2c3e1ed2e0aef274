// NullAdHandler: an ad handler with no ads. Every show request calls onClosed and then
// onFailed (those given) at once, inside the call; onSucces is never called. Its events are
// never raised.
#pragma once

#include <string>

#include "framework/ads/AdEventLists.h"
#include "framework/ads/IAdHandler.h"

namespace Brindle::Ads::Api {

class NullAdHandler final : public IAdHandler, public AdEventLists {
public:
    std::string Identifier() const override { return "Null"; }
    void ShowInterstitialAd(AdCallback onClosed, AdCallback onFailed) override;
    void ShowInterstitialAd(const std::string& tag, AdCallback onClosed, AdCallback onFailed) override;
    // Answers like the tagged form, so a caller waiting for closed or failed is never left hanging.
    void ShowRewardedVideoAd(AdCallback onSucces, AdCallback onClosed, AdCallback onFailed) override;
    void ShowRewardedVideoAd(const std::string& tag, AdCallback onSucces, AdCallback onClosed,
                             AdCallback onFailed) override;
    void ShowBannerAd() override {}
    void HideBannerAd() override {}
    void PreloadInterstitialAd() override {}
    void PreloadRewardedVideoAd() override {}
};

}  // namespace Brindle::Ads::Api
