// LoadingScreenHandler: forwards every request to its current loading screen. Until a screen
// is given, and again once a watched screen's object is destroyed, that is the handler's own
// NullLoadingScreen, initialised with the handler's services.
#pragma once

#include <memory>
#include <string>

#include "framework/loading/ILoadingScreenHandler.h"
#include "framework/loading/NullLoadingScreen.h"

namespace Brindle::LoadingScreen::Api {

class LoadingScreenHandler final : public ILoadingScreenHandler {
public:
    LoadingScreenHandler(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                         std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler);

    ILoadingScreen& LoadingScreen() override;
    // Always 0: the handler does not ask its screen.
    float Progress() override { return 0; }
    // Replaces the current screen (without telling the old one) and calls its Init with the
    // handler's scene loader, ad handler and analytics handler. An empty instance is ignored.
    void SetLoadingScreenInstance(LoadingScreenRef instance) override;
    void LoadSceneWithoutLoadingScreen(const std::string& name) override;
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override;
    void ShowFakeLoadingScreen(float duration, bool showAd) override;
    void ShowLoadingScreen() override;
    void HideLoadingScreen() override;

private:
    LoadingScreenRef _loadingScreen;
    std::shared_ptr<ISceneLoader> _sceneLoader;
    std::shared_ptr<Ads::Api::IAdHandler> _adHandler;
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
    NullLoadingScreen _fallback;
};

}  // namespace Brindle::LoadingScreen::Api
