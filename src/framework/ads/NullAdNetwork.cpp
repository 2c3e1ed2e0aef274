/*
 * Raises the matching failure list before a preload or show returns; tagged forms drop the tag and
 * call the untagged ones.
 */
#include "framework/ads/NullAdNetwork.h"

namespace Brindle::Ads::Api {

// The event passes a reference to a temporary string made from kEventText, so a subscriber must
// copy text it keeps.
void NullAdNetwork::PreloadInterstitialAd() { _onInterstitialAdFetchFailed.Raise(kEventText); }
void NullAdNetwork::PreloadInterstitialAd(const std::string&) { PreloadInterstitialAd(); }
void NullAdNetwork::ShowInterstitialAd() { _onInterstitialAdShowFailed.Raise(kEventText); }
void NullAdNetwork::ShowInterstitialAd(const std::string&) { ShowInterstitialAd(); }

void NullAdNetwork::PreloadRewardedVideoAd() { _onRewardedVideoAdFetchFailed.Raise(kEventText); }
void NullAdNetwork::PreloadRewardedVideoAd(const std::string&) { PreloadRewardedVideoAd(); }
void NullAdNetwork::ShowRewardedVideoAds() { _onRewardedVideoAdShowFailed.Raise(kEventText); }
void NullAdNetwork::ShowRewardedVideoAds(const std::string&) { ShowRewardedVideoAds(); }

}  // namespace Brindle::Ads::Api
