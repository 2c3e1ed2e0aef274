/*
 * Answers all four show requests through one helper, so tagged and untagged forms behave alike.
 */
#include "framework/ads/NullAdHandler.h"

namespace Brindle::Ads::Api {

namespace {

// Each callback is tested first, because calling an empty std::function throws
// std::bad_function_call. A caller that gives both hears both, closed first.
void ClosedThenFailed(const AdCallback& onClosed, const AdCallback& onFailed) {
    if (onClosed) onClosed();
    if (onFailed) onFailed();
}

}  // namespace

void NullAdHandler::ShowInterstitialAd(AdCallback onClosed, AdCallback onFailed) {
    ClosedThenFailed(onClosed, onFailed);
}

void NullAdHandler::ShowInterstitialAd(const std::string&, AdCallback onClosed, AdCallback onFailed) {
    ClosedThenFailed(onClosed, onFailed);
}

void NullAdHandler::ShowRewardedVideoAd(AdCallback, AdCallback onClosed, AdCallback onFailed) {
    ClosedThenFailed(onClosed, onFailed);
}

void NullAdHandler::ShowRewardedVideoAd(const std::string&, AdCallback, AdCallback onClosed, AdCallback onFailed) {
    ClosedThenFailed(onClosed, onFailed);
}

}  // namespace Brindle::Ads::Api
