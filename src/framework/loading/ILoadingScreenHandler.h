// What callers use to change scenes: every request goes to the handler's current loading screen.
#pragma once

#include <string>

#include "framework/loading/ILoadingScreen.h"
#include "framework/loading/LoadingScreenRef.h"

namespace Brindle::LoadingScreen::Api {

class ILoadingScreenHandler {
public:
    virtual ~ILoadingScreenHandler() = default;
    // The screen requests go to; never missing.
    virtual ILoadingScreen& LoadingScreen() = 0;
    virtual float Progress() = 0;
    // Makes `instance` the current screen and gives it the handler's services.
    virtual void SetLoadingScreenInstance(LoadingScreenRef instance) = 0;
    virtual void LoadSceneWithoutLoadingScreen(const std::string& name) = 0;
    virtual void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) = 0;
    virtual void ShowFakeLoadingScreen(float duration, bool showAd) = 0;
    virtual void ShowLoadingScreen() = 0;
    virtual void HideLoadingScreen() = 0;
};

}  // namespace Brindle::LoadingScreen::Api
