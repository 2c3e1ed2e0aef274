/*
 * Sends both kinds of load request down one direct path, with no routine and no waiting. The scene
 * loader must have been set through Init, while the ad and analytics handlers may be null and are
 * then skipped.
 */
#include "framework/loading/NullLoadingScreen.h"

#include <utility>

#include "platform/core/ContentError.h"

namespace Brindle::LoadingScreen::Api {

namespace {

// The interstitial's closed and failed callbacks: one pair for every null screen.
const Ads::Api::AdCallback& DoNothing() {
    // Built on first use and kept until the program ends, so the reference handed out does not
    // depend on the life of a screen.
    static const Ads::Api::AdCallback callback = [] {};
    return callback;
}

}  // namespace

void NullLoadingScreen::Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                             std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) {
    _sceneLoader = std::move(sceneLoader);
    _adHandler = std::move(adHandler);
    _analyticsHandler = std::move(analyticsHandler);
}

void NullLoadingScreen::LoadSceneWithoutLoadingScreen(const std::string& name) {
    // Checked first, so a missing loader is reported before an ad is requested or a screen logged.
    platform::Require(_sceneLoader.get(), "scene loader of the NullLoadingScreen (not initialised)");
    if (_adHandler) _adHandler->ShowInterstitialAd(DoNothing(), DoNothing());
    if (_analyticsHandler) _analyticsHandler->LogScreen(name);
    _sceneLoader->LoadScene(name, LoadMode::Single);
}

void NullLoadingScreen::LoadSceneAndShowLoadingScreen(const std::string& name, bool) {
    LoadSceneWithoutLoadingScreen(name);
}

}  // namespace Brindle::LoadingScreen::Api
