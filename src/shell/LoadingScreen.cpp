/*
 * Keeps a cover up for a fixed time while an ad is asked for. Both LoadSceneWith methods go
 * through ShowLoader, which shows the cover and sets the timer that hides it, and only then call
 * the mediation handler.
 */
#include "shell/LoadingScreen.h"

#include "mediation/Tovo_MediationHandler.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

platform::RunStatic<platform::Ref<LoadingScreen>> LoadingScreen::Instance;

namespace {

// Looked up on each call, so a handler created later than this overlay is still found.
Tovo_MediationHandler& Handler() {
    return *platform::Require(Tovo_MediationHandler::Instance.Get().Get(), "Tovo_MediationHandler instance");
}

}  // namespace

void LoadingScreen::OnCreate() {
    // A newer overlay simply takes over the static from an older one.
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
}

void LoadingScreen::ShowLoader() {
    platform::Require(Loader.Get(), "LoadingScreen.Loader")->SetActive(true);
    // Names the method as Bind registers it, so the two strings have to stay the same.
    InvokeLater("HideLoader", timeout);
}

void LoadingScreen::LoadSceneWithAd() {
    ShowLoader();
    Handler().ShowInterstitial();
}

void LoadingScreen::LoadSceneWithRewardAd() {
    ShowLoader();
    Handler().ShowRewardBasedVideo();
}

void LoadingScreen::HideLoader() { platform::Require(Loader.Get(), "LoadingScreen.Loader")->SetActive(false); }

void LoadingScreen::Bind(platform::ClassBuilder<LoadingScreen>& b) {
    b.Field("Loader", &LoadingScreen::Loader);
    b.Method("LoadSceneWithAd", &LoadingScreen::LoadSceneWithAd);
    b.Method("LoadSceneWithRewardAd", &LoadingScreen::LoadSceneWithRewardAd);
    b.Method("HideLoader", &LoadingScreen::HideLoader);
}

PLATFORM_COMPILE_CLASS(LoadingScreen);
