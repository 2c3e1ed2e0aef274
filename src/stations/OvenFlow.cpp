// OvenFlow: tap, dish in, bar full and dish out of a station's oven.
#include "stations/OvenFlow.h"

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "helpers/ExtensionMethods.h"
#include "platform/components/Image.h"
#include "platform/core/Component.h"
#include "platform/core/ContentError.h"

using platform::SceneObject;
using Phase = station_kit::OvenCycle::Phase;

namespace station_kit {

namespace {

// The sound manager when the step plays a sound, resolved with everything else.
SettingsManager* SoundsFor(StepSound sound) { return sound == StepSound::None ? nullptr : &Sounds(); }

// With None neither branch runs, so the null pointer that SoundsFor returns for it is never used.
void PlayOn(SettingsManager* sounds, StepSound sound) {
    if (sound == StepSound::Click) sounds->BtnClickSnd();
    if (sound == StepSound::Drop) sounds->DropSnd();
}

}  // namespace

// Fills only the seven common fields. The rest keep the defaults of OvenParts, so a station that
// sets no sounds still gets Click on the tap and Drop for both dish steps.
OvenParts OvenFrame(Part hand, Part closed, Part open, Part loader, Part bar, float dropRadius, float hintSeconds) {
    OvenParts p;
    p.hand = hand;
    p.closed = closed;
    p.open = open;
    p.loader = loader;
    p.bar = bar;
    p.dropRadius = dropRadius;
    p.hintSeconds = hintSeconds;
    return p;
}

// The Part pointer itself must not be null, since it is dereferenced before Need sees the field.
// Optional parts are therefore compared with nullptr before they are passed here.
SceneObject& OvenFlow::Get(Part part) const { return Need(_station, *part); }

void OvenFlow::Tap() {
    if (!_cycle.Is(Phase::Closed)) return;  // one tap per bake
    const OvenParts& p = _parts;
    SettingsManager* sounds = SoundsFor(p.tapSound);
    std::vector<SceneObject*> hidden;
    // Collected first and hidden later: if the third field turned out to be unset, the first two
    // would still be visible and the tap could be repeated.
    for (Part part : p.hideOnTap) hidden.push_back(&Get(part));
    SceneObject& closed = Get(p.closed);
    // Resolved only when the tap opens the door, so a station that keeps its pictures needs no
    // open-door field for this step.
    SceneObject* open = p.tapOpensDoor ? &Get(p.open) : nullptr;
    SceneObject& hand = Get(p.hand);
    SceneObject& from = Get(p.tapHintFrom);
    SceneObject& to = Get(p.tapHintTo);
    SceneObject& offered = Get(p.offered);

    PlayOn(sounds, p.tapSound);
    if (p.tapClip != nullptr) AudioManager::PlayEffect(p.tapClip);
    for (SceneObject* obj : hidden) obj->SetActive(false);
    if (p.tapUndragsClosed) ExtensionMethods::EnableDrag(closed, false);
    if (open != nullptr) {
        open->SetActive(true);
        closed.SetActive(false);
    }
    ExtensionMethods::EnableDrag(offered, true);
    ExtensionMethods::arrowhandAnim(hand, from, to, p.hintSeconds);
    // The phase moves last. An error while resolving leaves the cycle at Closed, and the tap can
    // be tried again.
    _cycle.MoveTo(Phase::Open);
}

bool OvenFlow::DishIn(const PickUpDrag& drag) {
    const OvenParts& p = _parts;
    SceneObject& item = drag.Item();
    SceneObject& closed = Get(p.closed);
    // The closed door is resolved before this test because the distance is measured to it. With
    // dropRadius 2, a drop at 1.9 starts the bake and one at exactly 2 returns false with nothing
    // changed.
    if (!_cycle.Is(Phase::Open) || !drag.Within(closed, p.dropRadius)) return false;
    // Both the loop object and the clip are needed; with only one of them set the oven bakes
    // silently. BarFull repeats this condition so that each Play gets its Stop.
    const bool loops = p.loop != nullptr && p.bakingLoop != nullptr;
    // A looping bake needs the sound manager even when inSound is None, so the loop case is
    // decided first.
    SettingsManager* sounds = loops ? &Sounds() : SoundsFor(p.inSound);
    SceneObject& open = Get(p.open);
    std::vector<SceneObject*> inside;
    for (Part part : p.showInside) inside.push_back(&Get(part));
    SceneObject& cooked = Get(p.cooked);
    // Checked before any change, because the fade further down needs the image; the field name is
    // passed along for the error.
    NeedImage(cooked, FieldName(_station, p.cooked));
    SceneObject& loader = Get(p.loader);
    SceneObject& bar = Get(p.bar);

    PlayOn(sounds, p.inSound);
    item.SetActive(false);
    closed.SetActive(true);
    open.SetActive(false);
    for (SceneObject* obj : inside) obj->SetActive(true);
    ExtensionMethods::FadeTo(cooked, 0, 1, p.cookedFadeSeconds);
    // The bar reports back through the method named by onFull. That method has to call BarFull,
    // the only step that leaves Baking; otherwise the baked dish could never be taken out.
    StartLoaderBar(loader, bar, p.barFromEmpty, p.bakeSeconds, _station, p.onFull);
    if (loops) p.loop->Play(*sounds, p.bakingLoop);
    _cycle.MoveTo(Phase::Baking);
    return true;
}

void OvenFlow::BarFull() {
    // A completion arriving in another phase is ignored. The phase lives in the station's
    // OvenCycle, not in this object, so a flow built afresh for each handler still sees where the
    // bake stands.
    if (!_cycle.Is(Phase::Baking)) return;
    const OvenParts& p = _parts;
    const bool loops = p.loop != nullptr && p.bakingLoop != nullptr;
    SettingsManager* sounds = loops ? &Sounds() : nullptr;
    SceneObject& loader = Get(p.loader);
    SceneObject& open = Get(p.open);
    SceneObject& closed = Get(p.closed);
    std::vector<SceneObject*> hidden;
    for (Part part : p.hideWhenBaked) hidden.push_back(&Get(part));
    // Optional: with bakedDraggable null, no item's drag setting changes when the bar is full.
    SceneObject* draggable = p.bakedDraggable != nullptr ? &Get(p.bakedDraggable) : nullptr;
    SceneObject& hand = Get(p.hand);
    SceneObject& from = Get(p.bakedHintFrom);
    SceneObject& to = Get(p.bakedHintTo);

    if (loops) p.loop->Stop(*sounds);
    if (p.doneClip != nullptr) AudioManager::PlayEffect(p.doneClip);
    loader.SetActive(false);
    open.SetActive(true);
    closed.SetActive(false);
    for (SceneObject* obj : hidden) obj->SetActive(false);
    if (draggable != nullptr) ExtensionMethods::EnableDrag(*draggable, true);
    ExtensionMethods::arrowhandAnim(hand, from, to, p.hintSeconds);
    _cycle.MoveTo(Phase::Baked);
}

bool OvenFlow::DishOut(const PickUpDrag& drag) {
    const OvenParts& p = _parts;
    SceneObject& item = drag.Item();
    SceneObject& place = Get(p.place);
    // The baked dish: only once the bar is full; an early drop returns it.
    if (!_cycle.Is(Phase::Baked) || !drag.Within(place, p.dropRadius)) return false;
    SettingsManager* sounds = SoundsFor(p.outSound);
    // Image and sprite are looked up together, only when the station gives a sprite list. Element
    // 0 is the one used, so a given list needs at least one entry.
    platform::Image* image = p.placeSprites != nullptr ? &NeedImage(place, FieldName(_station, p.place)) : nullptr;
    const platform::Sprite* sprite = p.placeSprites != nullptr
                                         ? platform::At(*p.placeSprites, 0, FieldName(_station, p.placeSprites).c_str())
                                         : nullptr;
    std::vector<SceneObject*> served;
    for (Part part : p.showServed) served.push_back(&Get(part));

    PlayOn(sounds, p.outSound);
    if (p.outClip != nullptr) AudioManager::PlayEffect(p.outClip);
    item.SetActive(false);
    if (image != nullptr) image->sprite = sprite;
    if (p.placeDraggable) ExtensionMethods::EnableDrag(place, true);
    // Runs after the dragged item is hidden, so an object that is both the item and listed in
    // showServed ends up visible.
    for (SceneObject* obj : served) obj->SetActive(true);
    _cycle.MoveTo(Phase::Served);
    return true;
}

}  // namespace station_kit
