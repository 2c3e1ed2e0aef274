// LoadingScreen: the framework's visible loading screen, a scene component kept across scene
// loads. When its scene starts it registers with the service root's loading-screen handler,
// so every scene change made through the handler shows it from then on.
//
// A show covers the game: canvas with background and black overlay; after the load (or the
// fake time) only the black overlay; then, when asked, an interstitial from the game's
// mediation handler with a fixed 0.5 s wait; a 0.5 s settle; then nothing. A real load waits
// 1.0 s before it starts loading; a fake one lasts at least 1.0 s. One show at a time: requests
// during a show are dropped. However a show ends (done, a scene that is not in the build list,
// a content error, its component destroyed), the overlay and canvas come off.
//
// A second LoadingScreen (its scene loaded again) destroys its own object at creation; the
// first stays registered. Unset canvas, overlay or background references are skipped.
#pragma once

#include <memory>
#include <string>

#include "framework/loading/ILoadingScreen.h"
#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TimedRoutine.h"

namespace Brindle::LoadingScreen::Impl {

class LoadingScreen final : public platform::Component, public Api::ILoadingScreen {
public:
    static void Bind(platform::ClassBuilder<LoadingScreen>& b);

    static constexpr float _waitTime = 0.5f;   // settle at the end of every show
    static constexpr float _adTimeOut = 0.5f;  // wait after asking for the interstitial
    static constexpr float kWaitBeforeLoad = 1.0f;
    static constexpr float kMinimumFakeTime = 1.0f;

    // The registered loading screen (the first one created in this run that is still alive).
    static platform::Ref<LoadingScreen> Instance() { return _instance; }

    float Progress() override { return _currentProgress; }
    void Init(std::shared_ptr<Api::ISceneLoader> sceneLoader, std::shared_ptr<Ads::Api::IAdHandler> adHandler,
              std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) override;
    // Loads asynchronously with nothing shown, whether or not a show is running.
    void LoadSceneWithoutLoadingScreen(const std::string& name) override;
    void LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) override;
    // A non-finite duration, or one under 1.0 s, is taken as 1.0 s.
    void ShowFakeLoadingScreen(float duration, bool showAd) override;
    // Canvas on, then background on.
    void ShowLoadingScreen() override;
    // Canvas off only: background and overlay keep their state.
    void HideLoadingScreen() override;

    bool IsLoading() const { return _isLoading; }

    void OnCreate() override;
    void OnStart() override;

private:
    friend class ShowEnd;

    void ShowBlackOverlay() { SetActive(_blackOverlay, true); }
    void HideBlackOverlay() { SetActive(_blackOverlay, false); }
    void ShowBackground() { SetActive(_background, true); }
    void HideBackground() { SetActive(_background, false); }
    static void SetActive(const platform::Ref<platform::SceneObject>& obj, bool active);
    void BeginShow();

    platform::TimedRoutine Loading(std::string name, bool showAd);
    platform::TimedRoutine FakeLoading(float duration, bool showAd);
    // The end of every show: background off, optional interstitial, settle, cover off.
    platform::TimedRoutine EndShow(bool showAd);
    platform::TimedRoutine LoadScene(std::string name);
    platform::TimedRoutine FakeWait(float duration);
    platform::TimedRoutine Wait(float waitTime);
    platform::TimedRoutine ShowAd();
    float FrameTime() const;

    static platform::RunStatic<platform::Ref<LoadingScreen>> _instance;

    platform::Ref<platform::SceneObject> _canvas;
    platform::Ref<platform::SceneObject> _blackOverlay;
    platform::Ref<platform::SceneObject> _background;
    float _currentProgress = 0;
    std::shared_ptr<Api::ISceneLoader> _sceneLoader;
    std::shared_ptr<Ads::Api::IAdHandler> _adHandler;  // kept; the interstitial comes from the mediation handler
    std::shared_ptr<Analytics::Api::IAnalyticsHandler> _analyticsHandler;
    bool _isLoading = false;
    bool _loadFailed = false;  // the last LoadScene found no such scene
    bool _duplicate = false;   // destroyed itself at creation
};

}  // namespace Brindle::LoadingScreen::Impl

PLATFORM_EXTERN_CLASS(Brindle::LoadingScreen::Impl::LoadingScreen);
