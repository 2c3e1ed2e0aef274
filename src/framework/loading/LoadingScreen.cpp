/*
 * Runs every show as a routine that advances frame by frame, switching three scene objects and
 * updating one progress number. Loading and FakeLoading share a frame: BeginShow puts the cover
 * on, a ShowEnd guard watches over the routine, the middle part loads or just counts time, and
 * EndShow takes the cover off in stages. `_isLoading` keeps a second show out, and `_loadFailed`
 * carries LoadScene's result back to Loading. OnStart hands the screen to the handler, which calls
 * Init in return; LoadScene needs the services from that call.
 */
#include "framework/loading/LoadingScreen.h"

#include <cmath>
#include <utility>

#include "framework/common/BrindleManager.h"
#include "mediation/Tovo_MediationHandler.h"
#include "platform/engine/Engine.h"

namespace Brindle::LoadingScreen::Impl {

using platform::NextFrame;
using platform::TimedRoutine;

platform::RunStatic<platform::Ref<LoadingScreen>> LoadingScreen::_instance;

// Takes the cover off (background, overlay, canvas) when a show's routine ends, whichever way: finished, ended by a
// content error, or destroyed with its component. Holds references that read empty once their targets are gone, so it
// is safe however late it runs.
class ShowEnd {
public:
    // Copies the three references now, because the destructor may run after the screen itself is
    // gone and could not read them from it.
    explicit ShowEnd(LoadingScreen& screen)
        : _screen(&screen),
          _life(screen.LifeToken()),
          _background(screen._background),
          _overlay(screen._blackOverlay),
          _canvas(screen._canvas) {}
    // Not copyable: destroying a copy would uncover the game while the show is still running.
    ShowEnd(const ShowEnd&) = delete;
    ShowEnd& operator=(const ShowEnd&) = delete;
    ~ShowEnd() {
        LoadingScreen::SetActive(_background, false);
        LoadingScreen::SetActive(_overlay, false);
        LoadingScreen::SetActive(_canvas, false);
        // `_screen` is a raw pointer, so it is followed only while the life token shows that the
        // component still exists.
        if (!_life.expired()) _screen->_isLoading = false;
    }

private:
    LoadingScreen* _screen;
    std::weak_ptr<char> _life;
    platform::Ref<platform::SceneObject> _background;
    platform::Ref<platform::SceneObject> _overlay;
    platform::Ref<platform::SceneObject> _canvas;
};

void LoadingScreen::OnCreate() {
    LoadingScreen* registered = _instance.Get().Get();
    // A registered screen that is already being destroyed does not count, so its successor can
    // take the place.
    if (registered != nullptr && registered != this && !registered->Object().IsDestroying()) {
        // Remembered so that OnStart, if it still runs on this object, does not replace the first
        // screen in the handler.
        _duplicate = true;
        GetEngine().Destroy(&Object());
        return;
    }
    _instance = this;
    GetEngine().KeepAcrossLoads(&Object());
}

void LoadingScreen::OnStart() {
    if (_duplicate) return;
    // The life token lets the handler notice when this component is gone and fall back to its own
    // screen.
    BrindleManager::LoadingScreenHandler()->SetLoadingScreenInstance(Api::LoadingScreenRef(*this, LifeToken()));
}

void LoadingScreen::Init(std::shared_ptr<Api::ISceneLoader> sceneLoader,
                         std::shared_ptr<Ads::Api::IAdHandler> adHandler,
                         std::shared_ptr<Analytics::Api::IAnalyticsHandler> analyticsHandler) {
    _sceneLoader = std::move(sceneLoader);
    _adHandler = std::move(adHandler);
    _analyticsHandler = std::move(analyticsHandler);
}

void LoadingScreen::LoadSceneWithoutLoadingScreen(const std::string& name) { StartRoutine(LoadScene(name)); }

void LoadingScreen::LoadSceneAndShowLoadingScreen(const std::string& name, bool showAd) {
    if (!_isLoading) StartRoutine(Loading(name, showAd));
}

void LoadingScreen::ShowFakeLoadingScreen(float duration, bool showAd) {
    if (!_isLoading) StartRoutine(FakeLoading(duration, showAd));
}

void LoadingScreen::ShowLoadingScreen() {
    SetActive(_canvas, true);
    ShowBackground();
}

void LoadingScreen::HideLoadingScreen() { SetActive(_canvas, false); }

void LoadingScreen::SetActive(const platform::Ref<platform::SceneObject>& obj, bool active) {
    if (platform::SceneObject* o = obj.Get()) o->SetActive(active);
}

float LoadingScreen::FrameTime() const { return GetEngine().DeltaTime(); }

// The overlay goes on together with the background, so it is already in place when EndShow removes
// the background.
void LoadingScreen::BeginShow() {
    _isLoading = true;
    ShowLoadingScreen();
    ShowBlackOverlay();
    _currentProgress = 0;
}

// Takes the name by value: the routine outlives the call that started it, so a reference could
// dangle after the first wait.
TimedRoutine LoadingScreen::Loading(std::string name, bool showAd) {
    BeginShow();
    // Lives in the routine's own frame, so its destructor runs on return, on an exception and when
    // the suspended routine is destroyed.
    ShowEnd end(*this);
    co_await Wait(kWaitBeforeLoad);
    co_await LoadScene(name);
    // Leaves without EndShow, so a failed load asks for no interstitial and has no settle time;
    // `end` removes the cover.
    if (_loadFailed) {
        GetEngine().Log().Write("LoadingScreen - scene '" + name + "' could not be loaded; the loading screen closes");
        co_return;
    }
    co_await EndShow(showAd);
}

TimedRoutine LoadingScreen::FakeLoading(float duration, bool showAd) {
    BeginShow();
    ShowEnd end(*this);
    co_await FakeWait(duration);
    co_await EndShow(showAd);
}

// The overlay stays on until the last wait is over, hiding the new scene meanwhile. With an ad
// that is 0.5 + 0.5 = 1.0 s, without one 0.5 s.
TimedRoutine LoadingScreen::EndShow(bool showAd) {
    HideBackground();
    if (showAd) co_await ShowAd();
    co_await Wait(_waitTime);
    HideBlackOverlay();
    HideLoadingScreen();
    _isLoading = false;
}

TimedRoutine LoadingScreen::LoadScene(std::string name) {
    _loadFailed = false;
    // Logged before the load is requested, so a scene that turns out to be missing is logged too.
    platform::Require(_analyticsHandler.get(), "analytics handler of the LoadingScreen (not initialised)")
        ->LogScreen(name);
    auto operation = platform::Require(_sceneLoader.get(), "scene loader of the LoadingScreen (not initialised)")
                         ->LoadSceneAsync(name, Api::LoadMode::Single);
    if (!operation) {
        _loadFailed = true;
        co_return;
    }
    while (!operation->IsDone()) {
        // Turns the engine's fraction into percent: 0.42 becomes 42. The loop ends without storing
        // a final value, hence the 100 after it.
        _currentProgress = 100.0f * operation->Progress();
        co_await NextFrame{};
    }
    _currentProgress = 100;
}

TimedRoutine LoadingScreen::FakeWait(float duration) {
    // NaN must be caught here: `counter > NaN` is never true, so the loop below would not end.
    // Infinity has the same effect.
    if (!std::isfinite(duration) || duration < kMinimumFakeTime) duration = kMinimumFakeTime;
    float counter = 0;
    bool done = false;
    while (!done) {
        counter += FrameTime();
        // With a duration of 2 s and frames of 0.5 s, the third frame gives 1.5 / 2 * 100 = 75.
        _currentProgress = counter / duration * 100.0f;
        if (counter > duration) done = true;
        co_await NextFrame{};
    }
    _currentProgress = 100;
}

// Counts whole frames, so it can run over by part of one: 0.5 s at 0.2 s per frame takes three
// frames. Zero or less returns at once.
TimedRoutine LoadingScreen::Wait(float waitTime) {
    float counter = 0;
    while (counter < waitTime) {
        counter += FrameTime();
        co_await NextFrame{};
    }
}

TimedRoutine LoadingScreen::ShowAd() {
    float counter = 0;
    if (Tovo_MediationHandler* mediation = Tovo_MediationHandler::Instance.Get().Get())
        mediation->ShowInterstitial();
    else
        GetEngine().Log().Write("LoadingScreen - no mediation handler; no interstitial");
    // The wait is the same whether or not a mediation handler was found, and it does not depend on
    // the ad's outcome.
    while (counter < _adTimeOut) {
        counter += FrameTime();
        co_await NextFrame{};
    }
}

}  // namespace Brindle::LoadingScreen::Impl

void Brindle::LoadingScreen::Impl::LoadingScreen::Bind(platform::ClassBuilder<LoadingScreen>& b) {
    b.Field("_canvas", &LoadingScreen::_canvas);
    b.Field("_blackOverlay", &LoadingScreen::_blackOverlay);
    b.Field("_background", &LoadingScreen::_background);
    b.Method("LoadSceneWithoutLoadingScreen", &LoadingScreen::LoadSceneWithoutLoadingScreen);
    b.Method("ShowLoadingScreen", &LoadingScreen::ShowLoadingScreen);
    b.Method("HideLoadingScreen", &LoadingScreen::HideLoadingScreen);
}

PLATFORM_COMPILE_CLASS(Brindle::LoadingScreen::Impl::LoadingScreen);
