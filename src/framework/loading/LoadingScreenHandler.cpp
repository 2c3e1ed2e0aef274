/*
 * Resolves the current screen at the moment of each request and calls it directly, so no request
 * relies on an earlier lookup. Replacing the screen hands the newcomer the same three shared
 * services that the fallback got at construction, so a swap changes what is shown but not what
 * loads scenes or logs.
 */
#include "framework/loading/LoadingScreenHandler.h"

#include <utility>

#include "platform/core/DebugLog.h"

namespace Brindle::LoadingScreen::Api {

LoadingScreenHandler::LoadingScreenHandler(std::shared_ptr<ISceneLoader> sceneLoader,
                                           std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                                           std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler)
    : _sceneLoader(std::move(sceneLoader)),
      _adHandler(std::move(adHandler)),
      _analyticsHandler(std::move(analyticsHandler)) {
    // Copies are passed rather than moved, because the handler needs its own pointers again for
    // each later screen.
    _fallback.Init(_sceneLoader, _adHandler, _analyticsHandler);
}

ILoadingScreen& LoadingScreenHandler::LoadingScreen() {
    // A watched screen can vanish between two calls, so the returned reference is for immediate
    // use and should not be kept.
    if (ILoadingScreen* screen = _loadingScreen.Get()) return *screen;
    return _fallback;
}

void LoadingScreenHandler::SetLoadingScreenInstance(LoadingScreenRef instance) {
    // A watched component that is already gone also counts as empty here, so it cannot displace a
    // working screen.
    if (!instance) {
        platform::Log("LoadingScreenHandler - no loading screen given; the current one stays");
        return;
    }
    _loadingScreen = std::move(instance);
    _loadingScreen.Get()->Init(_sceneLoader, _adHandler, _analyticsHandler);
}

void LoadingScreenHandler::LoadSceneWithoutLoadingScreen(const std::string& name) {
    LoadingScreen().LoadSceneWithoutLoadingScreen(name);
}

void LoadingScreenHandler::LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) {
    LoadingScreen().LoadSceneAndShowLoadingScreen(name, showAd);
}

void LoadingScreenHandler::ShowFakeLoadingScreen(float duration, bool showAd) {
    LoadingScreen().ShowFakeLoadingScreen(duration, showAd);
}

void LoadingScreenHandler::ShowLoadingScreen() { LoadingScreen().ShowLoadingScreen(); }
void LoadingScreenHandler::HideLoadingScreen() { LoadingScreen().HideLoadingScreen(); }

}  // namespace Brindle::LoadingScreen::Api
