// BrindleAdvertisement: the advertisement facade; every operation goes to one ad handler,
// given at construction and never replaced.
#pragma once

#include <memory>
#include <string>

#include "framework/ads/IAdvertisement.h"

namespace Brindle::Ads::Api {

// Stands between the application and a shared ad handler. Outcomes reach the caller through the
// callbacks of its request or through the events of the handler that AdHandler() returns.
class BrindleAdvertisement final : public IAdvertisement {
public:
    explicit BrindleAdvertisement(std::shared_ptr<IAdHandler> adHandler);

    // Returns the same handler that serves the requests, so a subscriber such as AdHandlerDebugger
    // hears about ads requested here. It is not null, since the constructor throws on null.
    std::shared_ptr<IAdHandler> AdHandler() const override { return _adHandler; }
    void ShowInterstitialAd(AdCallback onClosed, AdCallback onFailed) override;
    void ShowInterstitialAd(const std::string& tag, AdCallback onClosed, AdCallback onFailed) override;
    void ShowRewardedVideoAd(AdCallback onSucces, AdCallback onClosed, AdCallback onFailed) override;
    void ShowRewardedVideoAd(const std::string& tag, AdCallback onSucces, AdCallback onClosed,
                             AdCallback onFailed) override;
    void ShowBannerAd() override;
    void HideBannerAd() override;
    void PreloadInterstitialAd() override;
    void PreloadRewardedVideoAd() override;

private:
    std::shared_ptr<IAdHandler> _adHandler;
};

}  // namespace Brindle::Ads::Api
