/*
 * Measures play time against the stored limit and brings up the rest panel once the limit has run
 * out. OnUpdate works in two stages: it first marks the rest as due, noting the time and scene,
 * and then calls Rest on a resting screen, after a scene change or when the grace is over. Rest
 * and Lift switch the resting state on and off; the panel's active flag holds it, and the
 * preference store carries it to the next run.
 */
#include "safety/PlayTimeLimit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"
#include "safety/ScreenCovers.h"

platform::RunStatic<platform::Ref<PlayTimeLimit>> PlayTimeLimit::Instance;

namespace {

constexpr float kWaveRadians = 0.45f;
constexpr double kWavesPerSecond = 1.5;

}  // namespace

void PlayTimeLimit::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
    ScreenCovers::Add(restPanel.Get());
    // Hidden before the stored flag is read; a rest that still holds shows it again through Rest,
    // which also raises onRest.
    if (auto* p = restPanel.Get()) p->SetActive(false);
    _playStart = GetEngine().Time();
    if (GetEngine().Prefs().GetInt(kRestingKey, 0) != 0) Rest("still resting from the last time");
}

int PlayTimeLimit::Minutes() const { return std::max(0, GetEngine().Prefs().GetInt(kMinutesKey, 0)); }
double PlayTimeLimit::PlayedSeconds() const { return GetEngine().Time() - _playStart; }
// The panel itself is the state, so without a panel this is false.
bool PlayTimeLimit::IsResting() const { return restPanel.Get() != nullptr && restPanel->ActiveSelf(); }

void PlayTimeLimit::Restart() {
    _playStart = GetEngine().Time();
    _due = false;
}

void PlayTimeLimit::OnUpdate() {
    platform::Engine& engine = GetEngine();
    if (auto* paw = waver.Get()) {
        const double waving = engine.Time() - _waveStart;
        if (IsResting() && waving < waveSeconds) engine.RequestFrame();
        // With the defaults, 1.5 waves per second over 4 s make six full swings, so the sine is
        // back near zero when the angle is set to 0 and the paw does not jump.
        const float angle =
            IsResting() && waving < waveSeconds
                ? kWaveRadians * static_cast<float>(std::sin(waving * kWavesPerSecond * 2 * std::numbers::pi))
                : 0.0f;
        paw->SetLocalRotation(platform::Quat::FromEuler(0, 0, angle));
    }
    if (IsResting()) return;
    const int minutes = Minutes();
    // Switching the limit off also drops a rest that was already due.
    if (minutes <= 0) {
        _due = false;
        return;
    }
    // The address is only compared, never followed, to notice that another scene is active.
    const void* scene = &engine.ActiveScene();
    if (!_due) {
        // A front end that sleeps while nothing moves wakes when the time is up.
        engine.RequestFrameAt(_playStart + minutes * 60.0);
        if (PlayedSeconds() < minutes * 60.0) return;
        _due = true;
        _dueAt = engine.Time();
        _sceneAtDue = scene;
        engine.Log().Write("Play-time limit: " + std::to_string(minutes) +
                           " min played; the game rests once this step is done");
    }
    const std::string& name = engine.ActiveScene().Name();
    // Reached in the same update that sets `_due`, so a limit that runs out on "Home" rests at
    // once.
    if (std::find(restScenes.begin(), restScenes.end(), name) != restScenes.end())
        return Rest("on the '" + name + "' screen");
    if (scene != _sceneAtDue) return Rest("the step is done ('" + name + "')");
    // Due at 1200 s with 180 s of grace, the rest comes at 1380 s at the latest.
    engine.RequestFrameAt(_dueAt + graceSeconds);
    if (engine.Time() - _dueAt >= graceSeconds)
        return Rest("the step took over " + std::to_string(static_cast<int>(graceSeconds)) + " s");
}

void PlayTimeLimit::Rest(const std::string& why) {
    platform::Require(restPanel.Get(), "PlayTimeLimit.restPanel")->SetActive(true);
    _due = false;
    GetEngine().Prefs().SetInt(kRestingKey, 1);
    GetEngine().Log().Write("Play-time limit: resting (" + why + ") until a grown-up passes the gate");
    Wave();
    // Raised last, so listeners already find the panel shown and the flag stored.
    onRest.Raise();
}

void PlayTimeLimit::Wave() { _waveStart = GetEngine().Time(); }

void PlayTimeLimit::AskToLift() {
    if (!IsResting()) return;
    platform::Ref<PlayTimeLimit> self(this);
    ParentalGate::Ask(
        [self] {
            if (PlayTimeLimit* limit = self.Get()) limit->Lift();
        },
        "lifting the play-time limit");
}

void PlayTimeLimit::Lift() {
    if (auto* p = restPanel.Get()) p->SetActive(false);
    GetEngine().Prefs().SetInt(kRestingKey, 0);
    // Without a new start the old play time would still exceed the limit and the next update would
    // mark the rest as due again.
    Restart();
    onLift.Raise();
    GetEngine().Log().Write("Play-time limit lifted by a grown-up; " + std::to_string(Minutes()) +
                            " min from now (0: off)");
}

void PlayTimeLimit::Bind(platform::ClassBuilder<PlayTimeLimit>& b) {
    b.Field("restPanel", &PlayTimeLimit::restPanel);
    b.Field("waver", &PlayTimeLimit::waver);
    b.Field("restScenes", &PlayTimeLimit::restScenes);
    b.Field("graceSeconds", &PlayTimeLimit::graceSeconds);
    b.Field("waveSeconds", &PlayTimeLimit::waveSeconds);
    b.Field("onRest", &PlayTimeLimit::onRest);
    b.Field("onLift", &PlayTimeLimit::onLift);
    b.Method("AskToLift", &PlayTimeLimit::AskToLift);
    b.Method("Wave", &PlayTimeLimit::Wave);
}

PLATFORM_COMPILE_CLASS(PlayTimeLimit);
