// SingleAdvertisementHandler: the ad handler over exactly one ad network.
//
// It takes its network from an ad-network factory ("default"), starts loading an interstitial
// and a rewarded video at once, and never hands its callers' callbacks to the network: it
// subscribes one-shot relays instead, each of which removes itself (and only itself) from its
// network event after it has run once.
//   - Standing relays, one per network event, made at construction, forward the first such
//     event to this handler's event of the same name; later ones no longer reach it.
//   - Per-request relays, made by each show, call that request's callbacks. They are
//     independent: a request that failed to show leaves its fetch-failed and closed relays
//     subscribed, and a later fetch failure or close still calls that request's callbacks.
// A fetch failure re-loads while its kind's retry counter is below RetryTimes; only a show
// with a non-empty tag resets the counter.
//
// The handler owns the network. Its relays stay on the network when the handler ends (it does
// not unsubscribe them) but from then on do nothing, in case something else keeps the network.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ads/AdEventLists.h"
#include "framework/ads/AdFactories.h"
#include "framework/ads/IAdHandler.h"

namespace Brindle::Ads::Impl {

class SingleAdvertisementHandler final : public Api::IAdHandler, public Api::AdEventLists {
public:
    static constexpr int32_t RetryTimes = 5;

    // Obtains the network, subscribes the standing relays, preloads both kinds and logs
    // "SingleAdvertisementHandler - network " + the network's descriptive text.
    explicit SingleAdvertisementHandler(std::shared_ptr<Api::IAdNetworkFactory> adNetworkFactory);
    // Drops every subscriber of this handler's events: banner, interstitial, rewarded video.
    ~SingleAdvertisementHandler() override;

    std::string Identifier() const override { return "Single"; }

    void ShowInterstitialAd(Api::AdCallback onClosed, Api::AdCallback onFailed) override;
    // Subscribes the request's fetch-failed, show-failed and closed relays, then asks the
    // network to show (with the tag when not empty, then resetting the retry counter).
    void ShowInterstitialAd(const std::string& tag, Api::AdCallback onClosed, Api::AdCallback onFailed) override;
    void ShowRewardedVideoAd(Api::AdCallback onSucces, Api::AdCallback onClosed, Api::AdCallback onFailed) override;
    // Like the interstitial form, with a result-complete relay calling onSucces.
    void ShowRewardedVideoAd(const std::string& tag, Api::AdCallback onSucces, Api::AdCallback onClosed,
                             Api::AdCallback onFailed) override;

    void ShowBannerAd() override;
    void HideBannerAd() override;
    void PreloadInterstitialAd() override { PreloadInterstitialAd(std::string()); }
    // The network's form without a tag when `tag` is empty.
    void PreloadInterstitialAd(const std::string& tag);
    void PreloadRewardedVideoAd() override { PreloadRewardedVideoAd(std::string()); }
    void PreloadRewardedVideoAd(const std::string& tag);

private:
    using RelayBody = std::function<void(const std::string&)>;

    // Subscribes to `networkEvent` a relay that runs `body` (while this handler lives) and then
    // removes itself.
    void SubscribeOnce(Api::AdEvent& networkEvent, RelayBody body);
    // A standing relay: forwards to `own` once.
    void Forward(Api::AdEvent& networkEvent, Api::AdEventList& own);

    void ClearBannerEvents();
    void ClearInterstitialEvents();
    void ClearRewardedVideoEvents();

    std::shared_ptr<Api::IAdNetwork> _network;  // keeps the network the three views share alive
    std::shared_ptr<Api::IBannerAd> _bannerAd;
    std::shared_ptr<Api::IInterstitialAd> _interstitialAd;
    std::shared_ptr<Api::IRewardedVideoAd> _rewardedVideoAd;
    int32_t _interstitialFetchRetryCounter = 0;
    int32_t _rewardedVideoFetchRetryCounter = 0;
    std::shared_ptr<char> _life = std::make_shared<char>();  // relays hold it weakly
};

}  // namespace Brindle::Ads::Impl
