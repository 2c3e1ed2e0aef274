// Pumpkin: the mixer and the oven.
#include "stations/Pumpkin.h"

#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "helpers/ExtensionMethods.h"
#include "platform/components/Animator.h"
#include "platform/core/ContentError.h"

using platform::SceneObject;
using station_kit::Need;
using Phase = station_kit::OvenCycle::Phase;

namespace {

constexpr float kHandSweepSeconds = 1;
constexpr float kMixFadeSeconds = 4;
// One second longer than the fades: the juice is fully shown at 4 s, and the arrow and buttons
// follow at 5 s.
constexpr float kMixSeconds = 5;
constexpr float kBakeSeconds = 5;
// Shorter than the bake, so the cooked picture is complete at 4 s, a second before the bar fills
// and the door opens.
constexpr float kCookedFadeSeconds = 4;
constexpr int kItemIds = 2;  // "0" the dish to put in, "1" the cooked dish

}  // namespace

// [SECTION] Mixer ----------------------------------------------------------------------------

void Pumpkin::StartMix() {
    if (_mixer != Mixer::Idle) return;  // the mixer runs once
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& mixer = Need(*this, MixerAnim);
    platform::Animator& animator = station_kit::NeedAnimator(mixer, "MixerAnim");
    SceneObject& juice = Need(*this, JuiceObj);
    SceneObject& fruit = Need(*this, FruitObj);
    // Both images are checked before the loop starts, so a missing one cannot leave the mixer
    // sounding with no fade and no timer.
    station_kit::NeedImage(juice, "JuiceObj");
    station_kit::NeedImage(fruit, "FruitObj");

    _loop.Play(sounds, kMixClip);
    animator.SetEnabled(true);
    ExtensionMethods::FadeTo(juice, 0, 1, kMixFadeSeconds);
    ExtensionMethods::FadeTo(fruit, 1, 0, kMixFadeSeconds);
    _mixer = Mixer::Mixing;
    // StopMix is found by its name, so the string must match the one in Bind. It acts only in
    // Mixing, which is why the state is set before the timer.
    InvokeLater("StopMix", kMixSeconds);
}

void Pumpkin::StopMix() {
    if (_mixer != Mixer::Mixing) return;
    SceneObject& arrow = Need(*this, Arrow);
    SceneObject& buttons = Need(*this, Btns);
    // The loop and the mixer's animator go on until the scene ends.
    arrow.SetActive(true);
    buttons.SetActive(true);
    _mixer = Mixer::Mixed;
}

// The mixer and the oven share _loop, so this also covers a scene that ends in the middle of a
// bake.
void Pumpkin::OnDestroy() { _loop.StopIfStillPlaying(); }

// [SECTION] Oven -----------------------------------------------------------------------------

void Pumpkin::OwenBeginDrag(SceneObject* obj) {
    const auto grab = station_kit::GrabItem(obj, kItemIds, "Pumpkin (0 or 1)");
    station_kit::BeginDrag(*this, _drag, grab, ParentObj, &HandAnim);
}

void Pumpkin::OwenOnDrag() {
    if (_drag.Dragging()) _drag.Follow();
}

// Built anew for each handler. It holds addresses of this station's fields and of _loop, so it
// must not outlive the station.
station_kit::OvenParts Pumpkin::Oven() {
    station_kit::OvenParts p =
        station_kit::OvenFrame(&HandAnim, &CloseDoor, &OpenDoor, &Loader, &LoaderBar, kDropRadius, kHandSweepSeconds);
    p.doneClip = sound_clip::kOvenDing;
    p.tapClip = sound_clip::kOvenDoor;
    p.bakingLoop = sound_clip::kBake;
    p.loop = &_loop;
    p.offered = &BeforeCook;
    p.tapHintFrom = &BeforeCook;
    p.tapHintTo = &CloseDoor;
    p.showInside = {&OwenBeforeCook};
    p.cooked = &OwenAfterCook;
    p.cookedFadeSeconds = kCookedFadeSeconds;
    p.barFromEmpty = true;
    p.bakeSeconds = kBakeSeconds;
    // Must equal the name bound for OnCompleteOwen; a mismatch would compile, but the full bar
    // would not reach BarFull.
    p.onFull = "OnCompleteOwen";
    p.bakedHintFrom = &CloseDoor;
    p.bakedHintTo = &AfterCook;
    p.place = &AfterCook;
    // BeforeCook was hidden when DishIn took it as the dropped item, so it has to be listed to
    // appear again.
    p.showServed = {&BeforeCook, &AfterCook, &NextBtn};
    return p;
}

// The flow is a temporary; only _oven carries the phase from one handler to the next.
void Pumpkin::OwenOn() { station_kit::OvenFlow(*this, _oven, Oven()).Tap(); }

void Pumpkin::OwenEndDrag() {
    if (!_drag.Dragging()) return;
    // Held until the handler returns, so the item goes home on every way out: a hit, a miss or a
    // ContentError.
    auto home = _drag.HomeOnExit();
    station_kit::OvenFlow oven(*this, _oven, Oven());
    // OwenBeginDrag accepts only ids 0 and 1, so the else branch means the cooked dish. Dropped
    // before the bar is full, it is refused by DishOut.
    if (_drag.CurrId == 0)
        oven.DishIn(_drag);
    else
        oven.DishOut(_drag);
}

void Pumpkin::OnCompleteOwen() { station_kit::OvenFlow(*this, _oven, Oven()).BarFull(); }

void Pumpkin::Bind(platform::ClassBuilder<Pumpkin>& b) {
    b.Field("HandAnim", &Pumpkin::HandAnim);
    b.Field("ParentObj", &Pumpkin::ParentObj);
    b.Field("JuiceObj", &Pumpkin::JuiceObj);
    b.Field("MixerAnim", &Pumpkin::MixerAnim);
    b.Field("FruitObj", &Pumpkin::FruitObj);
    b.Field("Arrow", &Pumpkin::Arrow);
    b.Field("Btns", &Pumpkin::Btns);
    b.Field("JuiceNextBtn", &Pumpkin::JuiceNextBtn);
    b.Field("CloseDoor", &Pumpkin::CloseDoor);
    b.Field("OpenDoor", &Pumpkin::OpenDoor);
    b.Field("BeforeCook", &Pumpkin::BeforeCook);
    b.Field("AfterCook", &Pumpkin::AfterCook);
    b.Field("OwenBeforeCook", &Pumpkin::OwenBeforeCook);
    b.Field("OwenAfterCook", &Pumpkin::OwenAfterCook);
    b.Field("NextBtn", &Pumpkin::NextBtn);
    b.Field("Loader", &Pumpkin::Loader);
    b.Field("LoaderBar", &Pumpkin::LoaderBar);
    b.Field("AnimTime", &Pumpkin::AnimTime);
    b.Method("OwenBeginDrag", &Pumpkin::OwenBeginDrag);
    b.Method("OwenOnDrag", &Pumpkin::OwenOnDrag);
    b.Method("OwenEndDrag", &Pumpkin::OwenEndDrag);
    b.Method("StartMix", &Pumpkin::StartMix);
    b.Method("OwenOn", &Pumpkin::OwenOn);
    // StopMix and OnCompleteOwen are reached by name, from the timer and the loader bar, so their
    // entries must stay even though no code here calls them directly.
    b.Method("StopMix", &Pumpkin::StopMix);
    b.Method("OnCompleteOwen", &Pumpkin::OnCompleteOwen);
}

PLATFORM_COMPILE_CLASS(Pumpkin);
