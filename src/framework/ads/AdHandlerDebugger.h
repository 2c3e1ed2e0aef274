// AdHandlerDebugger: writes every event of the framework's ad handler to the debug log, one
// line each: the event's name and a space, then the event's text ("OnInterstitialAdShowFailed
// NullAdNetwork"). When its scene starts it subscribes thirteen callbacks to the service root's
// ad handler: banner, then interstitial, then rewarded-video events. The callbacks are made
// once per program run, shared by every debugger and hold no component, so they stay valid
// when a debugger is destroyed; they are never unsubscribed, and each debugger that starts
// subscribes them again (two debuggers: every event logged twice).
#pragma once

#include "framework/ads/IAdHandler.h"
#include "platform/core/Component.h"

namespace Brindle::Ads::Debugging {

class AdHandlerDebugger final : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<AdHandlerDebugger>& b);

    void OnStart() override;

    // Subscribes the shared callbacks to `handler`, in the order above.
    static void Subscribe(Api::IAdHandler& handler);

    // For a diagnostics scene's buttons: ask the framework's advertisement for an ad, so that
    // its events show in the log.
    void ShowInterstitialAd();
    void ShowRewardedVideoAd();

private:
    static void SubscribeBannerEvents(Api::IAdHandler& handler);
    static void SubscribeInterstitialEvents(Api::IAdHandler& handler);
    static void SubscribeRewardedVideoEvents(Api::IAdHandler& handler);
};

}  // namespace Brindle::Ads::Debugging

PLATFORM_EXTERN_CLASS(Brindle::Ads::Debugging::AdHandlerDebugger);
