/*
 * Turns scene-change calls into requests to one loading-screen handler, fetched on first use and
 * then kept by the component. The automatic switch goes the same way, calling LoadLevel on a
 * SwitchScene after its delay.
 */
#include "framework/loading/HouseAdsSceneSwitch.h"

#include "framework/common/BrindleManager.h"
#include "platform/core/SceneObject.h"

namespace Brindle::HouseAds::Api {

LoadingScreen::Api::ILoadingScreenHandler& SwitchScene::Handler() {
    if (!_loadingScreenHandler) _loadingScreenHandler = BrindleManager::LoadingScreenHandler();
    return *_loadingScreenHandler;
}

void SwitchScene::LoadLevel(std::string levelName) { Handler().LoadSceneWithoutLoadingScreen(levelName); }

void SwitchScene::LoadLevelWithLoadingScreen(std::string levelName) {
    Handler().LoadSceneAndShowLoadingScreen(levelName, false);
}

void SwitchScene::LoadLevelWithLoadingScreenAndAd(std::string levelName) {
    Handler().LoadSceneAndShowLoadingScreen(levelName, true);
}

void AutomaticSceneSwitch::OnStart() { StartRoutine(SwitchAfterWait()); }

platform::TimedRoutine AutomaticSceneSwitch::SwitchAfterWait() {
    co_await platform::WaitSeconds{_waitTime};
    // Looked up after the wait, so a SwitchScene added to the object in the meantime is still
    // found.
    if (!_switchScene) _switchScene = Object().GetComponent<SwitchScene>();
    if (SwitchScene* target = _switchScene.Get()) target->LoadLevel(_levelToLoad);
}

}  // namespace Brindle::HouseAds::Api
