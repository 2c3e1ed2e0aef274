/*
 * Runs the settings panel for grown-ups, reached through the parental gate. Each change goes first
 * to the store or the notification handler, then to the live objects that use it, and ends in
 * Show, which draws the panel again from the kept values. Clearing the progress takes two steps:
 * AskClear shows the question, and ConfirmClear acts only while it is showing. GrownUpsButton
 * finds the corner through Instance, so OnCreate must have run before the gate is passed.
 */
#include "shell/GrownUpsCorner.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "framework/common/BrindleManager.h"
#include "platform/components/Widgets.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/ParentalGate.h"
#include "safety/PlayTimeLimit.h"
#include "safety/PrefKeys.h"
#include "safety/ScreenCovers.h"
#include "shell/SavedGame.h"

platform::RunStatic<platform::Ref<GrownUpsCorner>> GrownUpsCorner::Instance;

namespace {

constexpr const char* kMusicKey = PrefKeys::kMusicVolume;
constexpr const char* kSoundKey = PrefKeys::kSoundVolume;

// Settings that clearing the progress keeps: the corner's own and the gate's rests.
constexpr const char* kKeptKeys[] = {kMusicKey,
                                     kSoundKey,
                                     PrefKeys::kRemindersOn,
                                     PrefKeys::kPlayTimeLimitMinutes,
                                     PrefKeys::kGateDay,
                                     PrefKeys::kGateFails,
                                     PrefKeys::kGateRestUntil};

// A missing image or an icon list that is too short leaves the picture as it is.
void SetIcon(platform::Image* image, const std::vector<const platform::Sprite*>& icons, size_t index) {
    if (image != nullptr && index < icons.size()) image->sprite = icons[index];
}

// The stored volume flipped between off and on, applied to the audio manager and shown again by
// every sound manager of the scene.
void FlipVolume(platform::Engine& engine, const char* key, bool music) {
    // Anything above 0 counts as on, and a volume not yet stored counts as 1. A stored 0.4
    // therefore becomes 0, and the next flip gives 1, not 0.4 again.
    const float now = engine.Prefs().GetFloat(key, 1.0f) > 0 ? 0.0f : 1.0f;
    engine.Prefs().SetFloat(key, now);
    // The store is already written, so the setting is kept even when no audio manager is alive.
    // The field is set before the control call, which is given no value of its own.
    if (AudioManager* audio = AudioManager::instance.Get().Get()) {
        (music ? audio->BGMvolume : audio->soundVolume) = now;
        music ? audio->BGMVolumeControl() : audio->SoundVolumeControl();
    }
    for (SettingsManager* settings : engine.FindComponents<SettingsManager>()) settings->VolumeControl();
}

}  // namespace

void GrownUpsCorner::OnCreate() {
    Instance = this;
    GetEngine().KeepAcrossLoads(&Object());
    if (auto* p = panel.Get()) p->SetActive(false);
    if (auto* c = confirmPanel.Get()) c->SetActive(false);
    // A cover for the same reason as the exit panel: no banner over it.
    ScreenCovers::Add(panel.Get());
}

// Reads the panel's own active flag instead of keeping a second one that could differ from what is
// shown. Without a panel the corner counts as closed.
bool GrownUpsCorner::IsOpen() const { return panel.Get() != nullptr && panel->ActiveSelf(); }

void GrownUpsCorner::Open() {
    platform::Require(panel.Get(), "GrownUpsCorner.panel")->SetActive(true);
    // Close does not touch the confirmation, so a question left unanswered is dropped here.
    if (auto* c = confirmPanel.Get()) c->SetActive(false);
    Show();
    GetEngine().Log().Write("Grown-ups' corner open");
}

void GrownUpsCorner::Close() {
    if (auto* p = panel.Get()) p->SetActive(false);
}

// Draws from the kept values, not from what was clicked. The default of 1 for both volumes matches
// FlipVolume, so a volume never stored shows as on and its first toggle turns it off.
void GrownUpsCorner::Show() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    SetIcon(musicIcon.Get(), icons, prefs.GetFloat(kMusicKey, 1.0f) > 0 ? 0 : 1);
    SetIcon(soundIcon.Get(), icons, prefs.GetFloat(kSoundKey, 1.0f) > 0 ? 2 : 3);
    // The reminder state comes from the handler, the same place ToggleReminders changes it.
    SetIcon(bellIcon.Get(), icons, Brindle::BrindleManager::NotificationHandler()->GetEnabledState() ? 4 : 5);
    // A negative stored limit is shown as off: -5 becomes 0 and lights the mark of choice 0.
    const int minutes = std::max(0, prefs.GetInt(PlayTimeLimit::kMinutesKey, 0));
    // Marks and choices pair up by index. With the default choices a stored 20 lights only mark 2,
    // a stored 15 lights none, and a mark without a choice stays hidden.
    for (size_t i = 0; i < limitMarks.size(); ++i)
        if (auto* mark = limitMarks[i].Get()) mark->SetActive(i < limitChoices.size() && limitChoices[i] == minutes);
}

void GrownUpsCorner::ToggleMusic() {
    FlipVolume(GetEngine(), kMusicKey, true);
    Show();
}

void GrownUpsCorner::ToggleSound() {
    FlipVolume(GetEngine(), kSoundKey, false);
    Show();
}

void GrownUpsCorner::ToggleReminders() {
    auto handler = Brindle::BrindleManager::NotificationHandler();
    handler->SetEnabledState(!handler->GetEnabledState());
    Show();
}

void GrownUpsCorner::SetLimit(int minutes) {
    // Checked before anything is written, so a wrong number from a button leaves the old limit in
    // place.
    if (std::find(limitChoices.begin(), limitChoices.end(), minutes) == limitChoices.end())
        throw platform::ContentError("GrownUpsCorner.SetLimit: " + std::to_string(minutes) +
                                     " is not one of limitChoices");
    GetEngine().Prefs().SetInt(PlayTimeLimit::kMinutesKey, minutes);
    // Restarted after the store is written, so the new minutes are already there when counting
    // begins again.
    if (PlayTimeLimit* limit = PlayTimeLimit::Instance.Get().Get()) limit->Restart();
    GetEngine().Log().Write("Grown-ups' corner: play-time limit " +
                            (minutes > 0 ? std::to_string(minutes) + " min" : std::string("off")));
    Show();
}

void GrownUpsCorner::AskClear() {
    platform::Require(confirmPanel.Get(), "GrownUpsCorner.confirmPanel")->SetActive(true);
}

void GrownUpsCorner::CancelClear() {
    if (auto* c = confirmPanel.Get()) c->SetActive(false);
}

void GrownUpsCorner::ConfirmClear() {
    // Also makes a repeated confirmation harmless: the first one hides the question, so the next
    // call returns here.
    if (confirmPanel.Get() == nullptr || !confirmPanel->ActiveSelf()) return;  // the second step only
    platform::Engine& engine = GetEngine();
    // Holds copies of the values, since the entries in the store do not outlast DeleteAll. A key
    // that was never stored is left out and keeps falling back to its default.
    std::vector<std::pair<std::string, platform::PrefStore::Entry>> kept;
    for (const char* key : kKeptKeys)
        if (auto it = engine.Prefs().All().find(key); it != engine.Prefs().All().end())
            kept.emplace_back(key, it->second);
    SavedGame::DeleteAll(engine, this);
    for (const auto& [key, value] : kept) {
        // At most one of these three tests matches, so each value goes back with the type it had;
        // a volume stored as a float returns as a float.
        if (const auto* i = std::get_if<int32_t>(&value)) engine.Prefs().SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value)) engine.Prefs().SetFloat(key, *f);
        if (const auto* s = std::get_if<std::string>(&value)) engine.Prefs().SetString(key, *s);
    }
    // Must follow the loop above; earlier, the sound managers would be refreshed while the kept
    // volumes were still missing from the store.
    for (SettingsManager* settings : engine.FindComponents<SettingsManager>()) settings->VolumeControl();
    if (AudioManager* audio = AudioManager::instance.Get().Get()) {
        // The audio manager holds its own copies of both volumes, so they are set again from the
        // restored store before VolumeControl applies them.
        audio->BGMvolume = engine.Prefs().GetFloat(kMusicKey, 1.0f);
        audio->soundVolume = engine.Prefs().GetFloat(kSoundKey, 1.0f);
        audio->VolumeControl();
    }
    confirmPanel->SetActive(false);
    engine.Log().Write("Grown-ups' corner: progress cleared (levels, stars and rewards); settings kept");
    Show();
}

void GrownUpsButton::OnButtonClick() {
    auto* button = Object().GetComponent<platform::Button>();
    // The click reaches this component directly, so it checks for itself that the button is
    // enabled; otherwise a locked button would still bring up the gate.
    if (button == nullptr || !button->IsInteractable()) return;
    // The callback captures nothing and looks up the corner only once the gate calls it, so it
    // does not depend on this button still existing by then.
    ParentalGate::Ask(
        [] {
            if (GrownUpsCorner* corner = GrownUpsCorner::Instance.Get().Get()) corner->Open();
        },
        "the grown-ups' corner");
}

void GrownUpsCorner::Bind(platform::ClassBuilder<GrownUpsCorner>& b) {
    b.Field("panel", &GrownUpsCorner::panel);
    b.Field("confirmPanel", &GrownUpsCorner::confirmPanel);
    b.Field("musicIcon", &GrownUpsCorner::musicIcon);
    b.Field("soundIcon", &GrownUpsCorner::soundIcon);
    b.Field("bellIcon", &GrownUpsCorner::bellIcon);
    b.Field("icons", &GrownUpsCorner::icons);
    b.Field("limitChoices", &GrownUpsCorner::limitChoices);
    b.Field("limitMarks", &GrownUpsCorner::limitMarks);
    b.Method("Open", &GrownUpsCorner::Open);
    b.Method("Close", &GrownUpsCorner::Close);
    b.Method("ToggleMusic", &GrownUpsCorner::ToggleMusic);
    b.Method("ToggleSound", &GrownUpsCorner::ToggleSound);
    b.Method("ToggleReminders", &GrownUpsCorner::ToggleReminders);
    b.Method("SetLimit", &GrownUpsCorner::SetLimit);
    b.Method("AskClear", &GrownUpsCorner::AskClear);
    b.Method("ConfirmClear", &GrownUpsCorner::ConfirmClear);
    b.Method("CancelClear", &GrownUpsCorner::CancelClear);
}

PLATFORM_COMPILE_CLASS(GrownUpsCorner);
PLATFORM_COMPILE_CLASS(GrownUpsButton);
