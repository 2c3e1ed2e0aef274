// StationKit: lookups, id parse, pick-up drag, loader bar and the station's loop sound.
#include "stations/StationKit.h"

#include <charconv>
#include <cmath>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "platform/components/Animator.h"
#include "platform/components/AudioChannel.h"
#include "platform/components/Image.h"
#include "platform/core/Component.h"
#include "platform/core/ContentError.h"

using platform::ContentError;
using platform::SceneObject;

namespace station_kit {

std::string Slot(const char* field, std::int64_t i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// Compares addresses along the owner's bind table, so `field` must point at the member itself; a
// copy matches nothing. No match gives a fallback phrase, not a throw, as callers use the result
// inside an error message.
std::string FieldName(const platform::Component& owner, const void* field) {
    auto& self = const_cast<platform::Component&>(owner);
    for (const platform::FieldInfo& f : owner.Class().fields)
        if (f.address(self) == field) return f.name;
    return "a field " + owner.Class().name + " does not bind";
}

// FieldName walks the bind table only when the reference is empty; a set one costs a single test.
SceneObject& Need(const platform::Component& owner, const platform::Ref<SceneObject>& field) {
    if (SceneObject* obj = field.Get()) return *obj;
    return Need(field, FieldName(owner, &field).c_str());
}

SceneObject& NeedAt(const platform::Component& owner, const ObjectArray& arr, std::int64_t i) {
    if (i >= 0 && static_cast<size_t>(i) < arr.size() && arr[static_cast<size_t>(i)].Get() != nullptr)
        return *arr[static_cast<size_t>(i)].Get();
    return NeedAt(arr, i, FieldName(owner, &arr).c_str());
}

// An empty slot inside the array returns null here; only an index outside it goes on to the
// overload that reports it.
SceneObject* OptionalAt(const platform::Component& owner, const ObjectArray& arr, std::int64_t i) {
    if (i >= 0 && static_cast<size_t>(i) < arr.size()) return arr[static_cast<size_t>(i)].Get();
    return OptionalAt(arr, i, FieldName(owner, &arr).c_str());
}

SceneObject& Need(const platform::Ref<SceneObject>& ref, const char* field) {
    return *platform::Require(ref.Get(), field);
}

// An index outside the array stops in OptionalAt; an empty slot passes that as null and stops in
// Require, named like CutAnim[2].
SceneObject& NeedAt(const ObjectArray& arr, std::int64_t i, const char* field) {
    return *platform::Require(OptionalAt(arr, i, field), Slot(field, i));
}

SceneObject* OptionalAt(const ObjectArray& arr, std::int64_t i, const char* field) {
    return platform::At(arr, i, field).Get();
}

platform::Image& NeedImage(const SceneObject& obj, const std::string& what) {
    return *platform::Require(obj.GetComponent<platform::Image>(), "Image on " + what + " '" + obj.Name() + "'");
}

platform::Animator& NeedAnimator(const SceneObject& obj, const std::string& what) {
    return *platform::Require(obj.GetComponent<platform::Animator>(), "Animator on " + what + " '" + obj.Name() + "'");
}

SettingsManager& Sounds() {
    return *platform::Require(SettingsManager::Instance.Get().Get(),
                              "SettingsManager.Instance (no SettingsManager in the scene)");
}

int ParseId(const std::string& name) {
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // from_chars stops at the first character it cannot use, so "3a" leaves ptr short of end, and
    // a number too big for int sets ec. A leading minus is accepted: "-1" gives -1, so range
    // checks are the caller's.
    if (name.empty() || ec != std::errc() || ptr != end)
        throw ContentError("item name '" + name + "' is not a decimal index");
    return value;
}

bool WithinRadius(platform::Vec3 a, platform::Vec3 b, float radius) {
    // Offsets of 3 and 4 make a distance of 5: inside radius 5.1, not inside 5.
    return std::hypot(a.x - b.x, a.y - b.y) < radius;
}

// [SECTION] Pick-up drag ---------------------------------------------------------------------

void PickUpDrag::Begin(SceneObject& item, std::int64_t id, SceneObject& layer) {
    CurrObj = &item;
    CurrId = id;
    // Position, index and parent are read before SetParent; read after it, index and parent would
    // describe the drag layer and the old place would be lost.
    Pos = item.Position();
    TempIndex = item.SiblingIndex();
    TempParent = item.Parent();
    item.SetParent(&layer, true);
    _dragging = true;
}

// Tests CurrObj, not _dragging: ReturnHome leaves CurrObj set, so after a finished drag this still
// gives the last item. Dragging() tells whether one is running.
SceneObject& PickUpDrag::Item() const {
    if (SceneObject* item = CurrObj.Get()) return *item;
    return Need(CurrObj, ("CurrObj (no " + std::string(_what) + " is being dragged)").c_str());
}

void PickUpDrag::Follow() const { ExtensionMethods::getMousePosition(Item()); }

bool PickUpDrag::Within(const SceneObject& target, float radius) const {
    return WithinRadius(Item().Position(), target.Position(), radius);
}

void PickUpDrag::ReturnHome() const {
    SceneObject& item = Item();
    // The parent comes first because a sibling index counts within the current parent. SetPosition
    // then replaces the drop position that SetParent kept.
    item.SetParent(TempParent.Get(), true);
    item.SetSiblingIndex(TempIndex);
    item.SetPosition(Pos);
    // The flag is mutable so that this const method can end the drag; a HomeGuard destroyed
    // afterwards then does nothing.
    _dragging = false;
}

// [SECTION] Begin drag -----------------------------------------------------------------------

SceneObject& DraggedItem(SceneObject* obj) { return *platform::Require(obj, "dragged item"); }

Grab GrabItem(SceneObject* obj) {
    SceneObject& item = DraggedItem(obj);
    return {item, ParseId(item.Name())};
}

Grab GrabItem(SceneObject* obj, int ids, const std::string& of) {
    const Grab grab = GrabItem(obj);
    // With ids = 2, 0 and 1 pass; 2 is refused, and so is -1, which ParseId lets through.
    if (grab.id < 0 || grab.id >= ids) throw ContentError("item '" + grab.item.Name() + "' is not an item id of " + of);
    return grab;
}

void BeginDrag(const platform::Component& station, PickUpDrag& drag, const Grab& grab,
               const platform::Ref<SceneObject>& layer, const platform::Ref<SceneObject>* hand) {
    SceneObject& dragLayer = Need(station, layer);
    // A null `hand` means there is no hint to hide; a pointer to an empty reference throws, still
    // before the hand or the drag has changed.
    SceneObject* hintHand = hand != nullptr ? &Need(station, *hand) : nullptr;
    if (hintHand != nullptr) ExtensionMethods::HideHand(*hintHand);
    drag.Begin(grab.item, grab.id, dragLayer);
}

// [SECTION] Loader bar -----------------------------------------------------------------------

void StartLoaderBar(SceneObject& loader, SceneObject& bar, bool fromEmpty, float seconds,
                    const platform::Component& station, const std::string& onFull) {
    loader.SetActive(true);
    if (fromEmpty) ExtensionMethods::SetScale(bar, 0, 1, 1);
    ExtensionMethods::scaleTo(bar, 1, 1, 1, seconds, station.Object(), onFull);
}

// [SECTION] Loop sound -----------------------------------------------------------------------

void StationLoop::Play(SettingsManager& sounds, int clip) {
    sounds.PlayLoopSnd(clip);
    _audio = sounds.audioMngr.Get();
    AudioManager* audio = _audio.Get();
    // Read after PlayLoopSnd, so it is the clip now on the loop channel. Without a manager or
    // channel it is null, and StopIfStillPlaying does nothing.
    _clip = audio != nullptr && audio->LoopSnd.Get() != nullptr ? audio->LoopSnd->clip : nullptr;
}

void StationLoop::Play(SettingsManager& sounds, const char* clip) {
    AudioManager* audio = sounds.audioMngr.Get();
    if (audio == nullptr) return;
    audio->PlayLoopClip(clip);
    _audio = audio;
    _clip = audio->LoopSnd.Get() != nullptr ? audio->LoopSnd->clip : nullptr;
}

void StationLoop::Stop(SettingsManager& sounds) {
    sounds.StopLoopSnd();
    _audio = nullptr;
    _clip = nullptr;
}

void StationLoop::StopIfStillPlaying() {
    AudioManager* audio = _audio.Get();
    if (audio == nullptr || _clip == nullptr) return;
    platform::AudioChannel* channel = audio->LoopSnd.Get();
    // Clips are compared by pointer: a different one on the channel means a newer loop took over,
    // and it plays on.
    if (channel != nullptr && channel->IsClipPlaying() && channel->clip == _clip) channel->Stop();
    _audio = nullptr;
    _clip = nullptr;
}

}  // namespace station_kit
