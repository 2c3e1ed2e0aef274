// NullLoadingScreen: a loading screen that shows nothing. Every load asks the ad handler for
// an interstitial (without waiting for it), logs the screen and loads the scene at once;
// fake shows, showing and hiding do nothing. Loading before Init is a content error.
#pragma once

#include <memory>
#include <string>

#include "framework/loading/ILoadingScreen.h"

namespace Brindle::LoadingScreen::Api {

class NullLoadingScreen final : public ILoadingScreen {
public:
    float Progress() override { return 0; }
    void Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
              std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) override;
    // Interstitial request, screen log, then the load in single mode.
    void LoadSceneWithoutLoadingScreen(const std::string& name) override;
    // The same; `showAd` is not looked at.
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override;
    void ShowFakeLoadingScreen(float, bool) override {}
    void ShowLoadingScreen() override {}
    void HideLoadingScreen() override {}

private:
    std::shared_ptr<ISceneLoader> _sceneLoader;
    std::shared_ptr<Ads::Api::IAdHandler> _adHandler;
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
};

}  // namespace Brindle::LoadingScreen::Api
