/*
 * Loads scenes through the loading-screen handler, either on a direct call or automatically after
 * a delay. The automatic component starts a timed routine that ends in the other component's plain
 * load, so the timed path asks for no loading screen.
 */
#include "framework/loading/HouseAdsSceneSwitch.h"

#include "framework/common/BrindleManager.h"
#include "platform/core/SceneObject.h"

namespace Brindle::HouseAds::Api {

LoadingScreen::Api::ILoadingScreenHandler& SwitchScene::Handler() {
    // Fetched on first use and kept; the manager is asked again only if the stored handler tests
    // false.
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
    // A target already set wins. The lookup runs after the wait, so a component added to this
    // object meanwhile is still found.
    if (!_switchScene) _switchScene = Object().GetComponent<SwitchScene>();
    // With no target the routine ends without loading anything.
    if (SwitchScene* target = _switchScene.Get()) target->LoadLevel(_levelToLoad);
}

}  // namespace Brindle::HouseAds::Api

void Brindle::HouseAds::Api::SwitchScene::Bind(platform::ClassBuilder<SwitchScene>& b) {
    // The bound names are separate strings, so renaming a method does not change them.
    b.Method("LoadLevel", &SwitchScene::LoadLevel);
    b.Method("LoadLevelWithLoadingScreen", &SwitchScene::LoadLevelWithLoadingScreen);
    b.Method("LoadLevelWithLoadingScreenAndAd", &SwitchScene::LoadLevelWithLoadingScreenAndAd);
}

void Brindle::HouseAds::Api::AutomaticSceneSwitch::Bind(platform::ClassBuilder<AutomaticSceneSwitch>& b) {
    b.Field("_waitTime", &AutomaticSceneSwitch::_waitTime);
    b.Field("_levelToLoad", &AutomaticSceneSwitch::_levelToLoad);
    b.Field("_switchScene", &AutomaticSceneSwitch::_switchScene);
}

PLATFORM_COMPILE_CLASS(Brindle::HouseAds::Api::SwitchScene);
PLATFORM_COMPILE_CLASS(Brindle::HouseAds::Api::AutomaticSceneSwitch);
