/*
 * Serves show requests with one network and turns that network's events into the callbacks of each
 * request. The constructor obtains the network, attaches relays to its events and starts loading
 * an interstitial and a rewarded ad. A show request first subscribes its callbacks and then asks
 * the network; a closed ad, or within a limit a failed load, starts another preload. Subscriptions
 * all go through SubscribeOnce, which tests _life before touching the handler, because the network
 * may outlive it.
 */
#include "framework/ads/SingleAdvertisementHandler.h"

#include <utility>

#include "framework/common/Errors.h"
#include "platform/core/DebugLog.h"

namespace Brindle::Ads::Impl {

SingleAdvertisementHandler::SingleAdvertisementHandler(std::shared_ptr<Api::IAdNetworkFactory> adNetworkFactory) {
    if (!adNetworkFactory) throw Common::Api::ArgumentNullError("adNetworkFactory");
    _network = adNetworkFactory->GetService("default", {});
    // Stops construction on a null network, which is dereferenced without further checks from here
    // on.
    if (!_network) throw Common::Api::ArgumentNullError("network");
    // One network seen through three interfaces; each pointer shares its ownership.
    _bannerAd = _network;
    _interstitialAd = _network;
    _rewardedVideoAd = _network;

    Forward(_bannerAd->OnBannerAdError(), _onBannerAdError);
    Forward(_bannerAd->OnBannerAdLoaded(), _onBannerAdLoaded);

    Forward(_interstitialAd->OnInterstitialAdAvailable(), _onInterstitialAdAvailable);
    Forward(_interstitialAd->OnInterstitialAdFetchFailed(), _onInterstitialAdFetchFailed);
    Forward(_interstitialAd->OnInterstitialAdHide(), _onInterstitialAdHide);
    Forward(_interstitialAd->OnInterstitialAdShow(), _onInterstitialAdShow);
    Forward(_interstitialAd->OnInterstitialAdShowFailed(), _onInterstitialAdShowFailed);
    // Comes after the interstitial relays because a network may answer inside this call:
    // NullAdNetwork raises OnInterstitialAdFetchFailed before it returns.
    _interstitialAd->PreloadInterstitialAd();

    Forward(_rewardedVideoAd->OnRewardedVideoAdAvailable(), _onRewardedVideoAdAvailable);
    Forward(_rewardedVideoAd->OnRewardedVideoAdFetchFailed(), _onRewardedVideoAdFetchFailed);
    Forward(_rewardedVideoAd->OnRewardedVideoAdHide(), _onRewardedVideoAdHide);
    Forward(_rewardedVideoAd->OnRewardedVideoAdResultComplete(), _onRewardedVideoAdResultComplete);
    Forward(_rewardedVideoAd->OnRewardedVideoAdShow(), _onRewardedVideoAdShow);
    Forward(_rewardedVideoAd->OnRewardedVideoAdShowFailed(), _onRewardedVideoAdShowFailed);
    _rewardedVideoAd->PreloadRewardedVideoAd();

    platform::Log("SingleAdvertisementHandler - network " + _network->ToString());
}

// Drops the subscribers of the handler's own lists. Relays still attached to the network are not
// removed here; they find _life expired and skip their body.
SingleAdvertisementHandler::~SingleAdvertisementHandler() {
    ClearBannerEvents();
    ClearInterstitialEvents();
    ClearRewardedVideoEvents();
}

// WithSelf passes the relay to its own lambda, which needs it to unsubscribe. The relay holds
// _life weakly, so it does not prolong it. It stays subscribed while its body runs and is removed
// afterwards, also when the handler is gone and the body was skipped.
void SingleAdvertisementHandler::SubscribeOnce(Api::AdEvent& networkEvent, RelayBody body) {
    auto relay =
        Api::AdEventCallback::WithSelf([&networkEvent, life = std::weak_ptr<char>(_life), body = std::move(body)](
                                           const Api::AdEventCallback& self, const std::string& message) {
            if (!life.expired()) body(message);
            networkEvent.Unsubscribe(self);
        });
    networkEvent.Subscribe(relay);
}

// The lambda refers to a list inside this handler, so it depends on the _life test in
// SubscribeOnce.
void SingleAdvertisementHandler::Forward(Api::AdEvent& networkEvent, Api::AdEventList& own) {
    SubscribeOnce(networkEvent, [&own](const std::string& message) { own.Raise(message); });
}

void SingleAdvertisementHandler::ShowInterstitialAd(Api::AdCallback onClosed, Api::AdCallback onFailed) {
    ShowInterstitialAd(std::string(), std::move(onClosed), std::move(onFailed));
}

// Subscriptions precede the show call because a network may answer inside it: with NullAdNetwork,
// onFailed runs before this method returns. Both failure relays hold their own copy of onFailed,
// so a failed load and a failed show can each report.
void SingleAdvertisementHandler::ShowInterstitialAd(const std::string& tag, Api::AdCallback onClosed,
                                                    Api::AdCallback onFailed) {
    SubscribeOnce(_interstitialAd->OnInterstitialAdFetchFailed(), [this, tag, onFailed](const std::string&) {
        if (onFailed) onFailed();
        if (_interstitialFetchRetryCounter < RetryTimes) {
            // Counted before the preload, because a network that fails inside that call re-enters
            // the failure path and must find the raised count. Starting from 0, the first retry
            // runs with the counter at 1.
            ++_interstitialFetchRetryCounter;
            PreloadInterstitialAd(tag);
        }
    });
    SubscribeOnce(_interstitialAd->OnInterstitialAdShowFailed(), [onFailed](const std::string&) {
        if (onFailed) onFailed();
    });
    SubscribeOnce(_interstitialAd->OnInterstitialAdHide(), [this, tag, onClosed](const std::string&) {
        if (onClosed) onClosed();
        // Loads the next ad under the same tag, after onClosed has returned.
        PreloadInterstitialAd(tag);
    });

    if (tag.empty()) {
        _interstitialAd->ShowInterstitialAd();
    } else {
        _interstitialAd->ShowInterstitialAd(tag);
        _interstitialFetchRetryCounter = 0;
    }
}

void SingleAdvertisementHandler::ShowRewardedVideoAd(Api::AdCallback onSucces, Api::AdCallback onClosed,
                                                     Api::AdCallback onFailed) {
    ShowRewardedVideoAd(std::string(), std::move(onSucces), std::move(onClosed), std::move(onFailed));
}

// Works like the interstitial form but with its own retry counter, so failed interstitial loads do
// not use up rewarded-video retries.
void SingleAdvertisementHandler::ShowRewardedVideoAd(const std::string& tag, Api::AdCallback onSucces,
                                                     Api::AdCallback onClosed, Api::AdCallback onFailed) {
    SubscribeOnce(_rewardedVideoAd->OnRewardedVideoAdFetchFailed(), [this, tag, onFailed](const std::string&) {
        if (onFailed) onFailed();
        if (_rewardedVideoFetchRetryCounter < RetryTimes) {
            ++_rewardedVideoFetchRetryCounter;
            PreloadRewardedVideoAd(tag);
        }
    });
    SubscribeOnce(_rewardedVideoAd->OnRewardedVideoAdShowFailed(), [onFailed](const std::string&) {
        if (onFailed) onFailed();
    });
    // Independent of the hide relay below: one viewing can bring both onSucces and onClosed, in
    // the order in which the network raises the events.
    SubscribeOnce(_rewardedVideoAd->OnRewardedVideoAdResultComplete(), [onSucces](const std::string&) {
        if (onSucces) onSucces();
    });
    SubscribeOnce(_rewardedVideoAd->OnRewardedVideoAdHide(), [this, tag, onClosed](const std::string&) {
        if (onClosed) onClosed();
        PreloadRewardedVideoAd(tag);
    });

    if (tag.empty()) {
        _rewardedVideoAd->ShowRewardedVideoAds();
    } else {
        _rewardedVideoAd->ShowRewardedVideoAds(tag);
        _rewardedVideoFetchRetryCounter = 0;
    }
}

void SingleAdvertisementHandler::ShowBannerAd() { _bannerAd->ShowBannerAd(); }
void SingleAdvertisementHandler::HideBannerAd() { _bannerAd->HideBannerAd(); }

// Turns an empty tag back into the network's untagged call, so retries and reloads can pass on the
// request's tag unchanged.
void SingleAdvertisementHandler::PreloadInterstitialAd(const std::string& tag) {
    if (tag.empty())
        _interstitialAd->PreloadInterstitialAd();
    else
        _interstitialAd->PreloadInterstitialAd(tag);
}

void SingleAdvertisementHandler::PreloadRewardedVideoAd(const std::string& tag) {
    if (tag.empty())
        _rewardedVideoAd->PreloadRewardedVideoAd();
    else
        _rewardedVideoAd->PreloadRewardedVideoAd(tag);
}

void SingleAdvertisementHandler::ClearBannerEvents() {
    _onBannerAdLoaded.Clear();
    _onBannerAdError.Clear();
}

void SingleAdvertisementHandler::ClearInterstitialEvents() {
    _onInterstitialAdAvailable.Clear();
    _onInterstitialAdShow.Clear();
    _onInterstitialAdHide.Clear();
    _onInterstitialAdShowFailed.Clear();
    _onInterstitialAdFetchFailed.Clear();
}

void SingleAdvertisementHandler::ClearRewardedVideoEvents() {
    _onRewardedVideoAdAvailable.Clear();
    _onRewardedVideoAdShow.Clear();
    _onRewardedVideoAdHide.Clear();
    _onRewardedVideoAdShowFailed.Clear();
    _onRewardedVideoAdFetchFailed.Clear();
    _onRewardedVideoAdResultComplete.Clear();
}

}  // namespace Brindle::Ads::Impl
