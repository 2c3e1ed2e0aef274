#include "shell/SwitchScene.h"

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/AdPacing.h"
#include "shell/LoadingScreen.h"

namespace {

constexpr float kSwitchDelay = 0.3f;

LoadingScreen& Overlay() {
    return *platform::Require(LoadingScreen::Instance.Get().Get(), "LoadingScreen instance (the loader overlay)");
}

}  // namespace

void SwitchScene::LoadLevel(std::string str) {
    levelName = std::move(str);
    InvokeLater("LoadScene", kSwitchDelay);
}

// The load is scheduled before the overlay is asked for, so a missing overlay stops only the
// cover and the advertisement, never the switch. An advertisement the run's pacing skips
// brings no cover: the switch goes on at once.
void SwitchScene::LoadLevelwithAd(std::string str) {
    LoadLevel(std::move(str));
    if (!AdPacing::AllowsInterstitial(levelName)) return SwitchNow();
    Overlay().LoadSceneWithAd();
}

void SwitchScene::LoadLevelwithRewardAd(std::string str) {
    LoadLevel(std::move(str));
    if (!AdPacing::AllowsRewardedVideo()) return SwitchNow();
    Overlay().LoadSceneWithRewardAd();
}

void SwitchScene::SwitchNow() {
    CancelInvokes("LoadScene");
    LoadScene();
}

void SwitchScene::LoadCurrentScene() {
    platform::Engine& engine = GetEngine();
    engine.LoadScene(engine.ActiveScene().Name());
}

void SwitchScene::LoadScene() { GetEngine().LoadScene(levelName); }

void SwitchScene::Bind(platform::ClassBuilder<SwitchScene>& b) {
    b.Method("LoadLevel", &SwitchScene::LoadLevel);
    b.Method("LoadLevelwithAd", &SwitchScene::LoadLevelwithAd);
    b.Method("LoadLevelwithRewardAd", &SwitchScene::LoadLevelwithRewardAd);
    b.Method("LoadCurrentScene", &SwitchScene::LoadCurrentScene);
    b.Method("LoadScene", &SwitchScene::LoadScene);
}

PLATFORM_COMPILE_CLASS(SwitchScene);
