/*
 * Turns ad events into debug log lines. On start, the component passes the service root's ad
 * handler to Subscribe, which attaches one callback per event from a set shared by the whole
 * program run. That set is built on first use, and each callback owns nothing but its text prefix.
 * The two show methods request ads without callbacks of their own, so their outcome is seen only
 * through the logged events.
 */
#include "framework/ads/AdHandlerDebugger.h"

#include <memory>
#include <string>

#include "framework/common/BrindleManager.h"
#include "platform/core/DebugLog.h"
#include "platform/core/ProgramStatic.h"

namespace Brindle::Ads::Debugging {

namespace {

// The order of these members matters: Callbacks() fills them by position. All have the same type,
// so a swapped pair would still compile and log events under the wrong names.
struct SharedCallbacks {
    Api::AdEventCallback onBannerAdError, onBannerAdLoaded;
    Api::AdEventCallback onInterstitialAdAvailable, onInterstitialAdFetchFailed, onInterstitialAdHide,
        onInterstitialAdShow, onInterstitialAdShowFailed;
    Api::AdEventCallback onRewardedVideoAdAvailable, onRewardedVideoAdFetchFailed, onRewardedVideoAdHide,
        onRewardedVideoAdResultComplete, onRewardedVideoAdShow, onRewardedVideoAdShowFailed;
};

// The prefix is moved into the callback, which therefore depends on no outside object. Nothing is
// inserted between prefix and text, so the prefix must end in its own space: "OnBannerAdLoaded "
// with "main" logs "OnBannerAdLoaded main".
Api::AdEventCallback LogLine(std::string prefix) {
    return Api::AdEventCallback(
        [prefix = std::move(prefix)](const std::string& text) { platform::Log(prefix + text); });
}

platform::RunStatic<std::shared_ptr<const SharedCallbacks>> gCallbacks;

// The callbacks of this program run, made on first use.
const SharedCallbacks& Callbacks() {
    // Bound by reference so that the assignment below fills the shared holder; with a local copy,
    // each call would build a new set.
    std::shared_ptr<const SharedCallbacks>& callbacks = gCallbacks;
    if (!callbacks)
        callbacks = std::make_shared<const SharedCallbacks>(SharedCallbacks{
            LogLine("OnBannerAdError "),
            LogLine("OnBannerAdLoaded "),
            LogLine("OnInterstitialAdAvailable "),
            LogLine("OnInterstitialAdFetchFailed "),
            LogLine("OnInterstitialAdHide "),
            LogLine("OnInterstitialAdShow "),
            LogLine("OnInterstitialAdShowFailed "),
            LogLine("OnRewardedVideoAdAvailable "),
            LogLine("OnRewardedVideoAdFetchFailed "),
            LogLine("OnRewardedVideoAdHide "),
            LogLine("OnRewardedVideoAdResultComplete "),
            LogLine("OnRewardedVideoAdShow "),
            LogLine("OnRewardedVideoAdShowFailed "),
        });
    return *callbacks;
}

}  // namespace

// The service root must already have its advertisement and ad handler when the scene starts, since
// both are dereferenced here.
void AdHandlerDebugger::OnStart() { Subscribe(*BrindleManager::Advertisement()->AdHandler()); }

// Works on whichever handler is passed in and keeps no record of it, so a second call with the
// same handler adds the callbacks again.
void AdHandlerDebugger::Subscribe(Api::IAdHandler& handler) {
    SubscribeBannerEvents(handler);
    SubscribeInterstitialEvents(handler);
    SubscribeRewardedVideoEvents(handler);
}

void AdHandlerDebugger::SubscribeBannerEvents(Api::IAdHandler& handler) {
    const SharedCallbacks& c = Callbacks();
    handler.OnBannerAdError().Subscribe(c.onBannerAdError);
    handler.OnBannerAdLoaded().Subscribe(c.onBannerAdLoaded);
}

void AdHandlerDebugger::SubscribeInterstitialEvents(Api::IAdHandler& handler) {
    const SharedCallbacks& c = Callbacks();
    handler.OnInterstitialAdAvailable().Subscribe(c.onInterstitialAdAvailable);
    handler.OnInterstitialAdFetchFailed().Subscribe(c.onInterstitialAdFetchFailed);
    handler.OnInterstitialAdHide().Subscribe(c.onInterstitialAdHide);
    handler.OnInterstitialAdShow().Subscribe(c.onInterstitialAdShow);
    handler.OnInterstitialAdShowFailed().Subscribe(c.onInterstitialAdShowFailed);
}

void AdHandlerDebugger::SubscribeRewardedVideoEvents(Api::IAdHandler& handler) {
    const SharedCallbacks& c = Callbacks();
    handler.OnRewardedVideoAdAvailable().Subscribe(c.onRewardedVideoAdAvailable);
    handler.OnRewardedVideoAdFetchFailed().Subscribe(c.onRewardedVideoAdFetchFailed);
    handler.OnRewardedVideoAdHide().Subscribe(c.onRewardedVideoAdHide);
    handler.OnRewardedVideoAdResultComplete().Subscribe(c.onRewardedVideoAdResultComplete);
    handler.OnRewardedVideoAdShow().Subscribe(c.onRewardedVideoAdShow);
    handler.OnRewardedVideoAdShowFailed().Subscribe(c.onRewardedVideoAdShowFailed);
}

void AdHandlerDebugger::ShowInterstitialAd() { BrindleManager::Advertisement()->ShowInterstitialAd({}, {}); }

// The three empty callbacks stand for reward, closed and failed; an earned reward therefore shows
// up as a log line and grants nothing from here.
void AdHandlerDebugger::ShowRewardedVideoAd() { BrindleManager::Advertisement()->ShowRewardedVideoAd({}, {}, {}); }

}  // namespace Brindle::Ads::Debugging

void Brindle::Ads::Debugging::AdHandlerDebugger::Bind(platform::ClassBuilder<AdHandlerDebugger>& b) {
    b.Method("ShowInterstitialAd", &AdHandlerDebugger::ShowInterstitialAd);
    b.Method("ShowRewardedVideoAd", &AdHandlerDebugger::ShowRewardedVideoAd);
}

PLATFORM_COMPILE_CLASS(Brindle::Ads::Debugging::AdHandlerDebugger);
