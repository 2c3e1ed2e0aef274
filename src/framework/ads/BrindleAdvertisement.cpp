/*
 * Passes each request straight to the handler and keeps no request state. Callbacks are moved
 * along, so the handler decides when they run: NullAdHandler calls them before the request
 * returns, SingleAdvertisementHandler when the network raises the matching event.
 */
#include "framework/ads/BrindleAdvertisement.h"

#include <utility>

#include "framework/common/Errors.h"

namespace Brindle::Ads::Api {

BrindleAdvertisement::BrindleAdvertisement(std::shared_ptr<IAdHandler> adHandler) : _adHandler(std::move(adHandler)) {
    // Tests the member, because the parameter is already empty after the move. The forwarding
    // methods dereference _adHandler unchecked and rely on this test.
    if (!_adHandler) throw Common::Api::ArgumentNullError("adHandler");
}

void BrindleAdvertisement::ShowInterstitialAd(AdCallback onClosed, AdCallback onFailed) {
    _adHandler->ShowInterstitialAd(std::move(onClosed), std::move(onFailed));
}

void BrindleAdvertisement::ShowInterstitialAd(const std::string& tag, AdCallback onClosed, AdCallback onFailed) {
    _adHandler->ShowInterstitialAd(tag, std::move(onClosed), std::move(onFailed));
}

// Empty callbacks are passed on as they are; testing them before a call is left to the handler.
void BrindleAdvertisement::ShowRewardedVideoAd(AdCallback onSucces, AdCallback onClosed, AdCallback onFailed) {
    _adHandler->ShowRewardedVideoAd(std::move(onSucces), std::move(onClosed), std::move(onFailed));
}

void BrindleAdvertisement::ShowRewardedVideoAd(const std::string& tag, AdCallback onSucces, AdCallback onClosed,
                                               AdCallback onFailed) {
    _adHandler->ShowRewardedVideoAd(tag, std::move(onSucces), std::move(onClosed), std::move(onFailed));
}

void BrindleAdvertisement::ShowBannerAd() { _adHandler->ShowBannerAd(); }
void BrindleAdvertisement::HideBannerAd() { _adHandler->HideBannerAd(); }
void BrindleAdvertisement::PreloadInterstitialAd() { _adHandler->PreloadInterstitialAd(); }
void BrindleAdvertisement::PreloadRewardedVideoAd() { _adHandler->PreloadRewardedVideoAd(); }

}  // namespace Brindle::Ads::Api
