// The house-ads scene switch: scene components that change scenes through the service root's
// loading-screen handler instead of loading scenes themselves. Registered as
// "Brindle.HouseAds.Api.SwitchScene" and "Brindle.HouseAds.Api.AutomaticSceneSwitch", beside
// the game's own SwitchScene and AutomaticSceneSwitch.
//
// What the player sees depends on the handler's screen: with the null screen every request
// asks for an interstitial and loads at once; with the visible LoadingScreen, LoadLevel loads
// with nothing shown and the other two show the screen (the last also with an interstitial).
#pragma once

#include <memory>
#include <string>

#include "framework/loading/ILoadingScreenHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TimedRoutine.h"

namespace Brindle::HouseAds::Api {

class SwitchScene final : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<SwitchScene>& b);

    void LoadLevel(std::string levelName);
    void LoadLevelWithLoadingScreen(std::string levelName);
    void LoadLevelWithLoadingScreenAndAd(std::string levelName);

private:
    // The handler, taken from the service root on first use.
    LoadingScreen::Api::ILoadingScreenHandler& Handler();

    std::shared_ptr<LoadingScreen::Api::ILoadingScreenHandler> _loadingScreenHandler;
};

// When its scene starts: waits `_waitTime` seconds, then asks `_switchScene` (set in the scene,
// else the SwitchScene of its own object) to LoadLevel(`_levelToLoad`). Without one it does
// nothing.
class AutomaticSceneSwitch final : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<AutomaticSceneSwitch>& b);

    void OnStart() override;

private:
    platform::TimedRoutine SwitchAfterWait();

    float _waitTime = 1.0f;
    std::string _levelToLoad = "Home";
    platform::Ref<SwitchScene> _switchScene;
};

}  // namespace Brindle::HouseAds::Api

PLATFORM_EXTERN_CLASS(Brindle::HouseAds::Api::SwitchScene);
PLATFORM_EXTERN_CLASS(Brindle::HouseAds::Api::AutomaticSceneSwitch);
