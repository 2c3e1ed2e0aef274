// A loading screen: loads scenes with or without covering the game, and shows fake loads.
#pragma once

#include <memory>
#include <string>

#include "framework/ads/IAdHandler.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/loading/ISceneLoader.h"

namespace Brindle::LoadingScreen::Api {

class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;
    // Progress of the current show, 0..100.
    virtual float Progress() = 0;
    // The services the screen works with; the loading-screen handler passes its own.
    virtual void Init(std::shared_ptr<ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                      std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) = 0;
    virtual void LoadSceneWithoutLoadingScreen(const std::string& name) = 0;
    virtual void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) = 0;
    // Covers the game for `duration` seconds without loading anything.
    virtual void ShowFakeLoadingScreen(float duration, bool showAd) = 0;
    virtual void ShowLoadingScreen() = 0;
    virtual void HideLoadingScreen() = 0;
};

}  // namespace Brindle::LoadingScreen::Api
