/*
 * Runs a drag-and-drop assembly in which two paths share the dragged-item reference, the done
 * flags and the placed count. The drag handlers run in the order begin, move, end: begin stores
 * the item and its position, end clears the reference, judges the drop and updates the flags and
 * the count. The per-frame update reads the same state to choose a hint and does nothing while an
 * item is held. Objects a drop needs are looked up before its first visible effect, so a failed
 * lookup leaves the flags and the count as they were.
 */
#include "stations/HotDogLevel3.h"

#include "audio/SettingsManager.h"
#include "helpers/ExtensionMethods.h"
#include "helpers/HintReturn.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/KnifeKit.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;

namespace {
constexpr float kHandSweepSeconds = 1.2f;
}  // namespace

void HotDogLevel3::OnStart() { ExtensionMethods::setAlpha(Need(*this, Hand), 0); }

SceneObject* HotDogLevel3::NextHint() const {
    // b11, leaf1, roll1, b22: the order a hot dog is built in.
    const platform::Ref<SceneObject>* order[kParts] = {&b11, &leaf1, &roll1, &b22};
    // Translates the build order to the slots of _done, which follow OnEndDrag's order b11, b22,
    // leaf1, roll1; with b11 and leaf1 placed, k = 2 reads _done[3] and offers roll1.
    const int index[kParts] = {0, 2, 3, 1};
    for (int k = 0; k < kParts; ++k) {
        if (_done[index[k]]) continue;
        SceneObject* part = order[k]->Get();
        // A next part that is absent or hidden yields null, not the part after it, so no hint
        // shows.
        return part != nullptr && part->ActiveInHierarchy() ? part : nullptr;
    }
    return plate.Get();
}

void HotDogLevel3::OnUpdate() {
    SceneObject* hand = Hand.Get();
    const HintReturn* watcher = HintReturn::Instance.Get().Get();
    if (hand == nullptr || hand->ActiveSelf() || CurrObj.Get() != nullptr || watcher == nullptr || !watcher->Enabled())
        return;
    // With idleSeconds at 5 and 3 quiet seconds so far, the next frame is asked for 2 s from now.
    if (watcher->QuietSeconds() < watcher->idleSeconds) {
        // A front end that sleeps while nothing moves wakes for the hint.
        GetEngine().RequestFrameAt(GetEngine().Time() + watcher->idleSeconds - watcher->QuietSeconds());
        return;
    }
    SceneObject* from = NextHint();
    SceneObject* to = a >= kParts ? DoneBtn.Get() : plate.Get();
    if (from == nullptr || to == nullptr || !to->ActiveInHierarchy()) return;
    ExtensionMethods::setAlpha(*hand, 1);
    ExtensionMethods::arrowhandAnim(*hand, *from, *to, kHandSweepSeconds);
}

void HotDogLevel3::OnBeginDrag(SceneObject* obj) {
    SceneObject& item = station_kit::DraggedItem(obj);
    // A hint that shows makes room for the drag; the invisible hand of the start stays as it is.
    if (SceneObject* hand = Hand.Get(); hand != nullptr && hand->ActiveSelf() && ExtensionMethods::getAlpha(*hand) > 0)
        ExtensionMethods::HideHand(*hand);
    CurrObj = &item;
    Pos = item.Position();
    if (SceneObject* parent = item.Parent()) item.SetSiblingIndex(parent->ChildCount() - 1);
}

void HotDogLevel3::OnDrag() {
    if (SceneObject* item = CurrObj.Get()) ExtensionMethods::getMousePosition(*item);
}

void HotDogLevel3::OnEndDrag() {
    SceneObject* dragged = CurrObj.Get();
    if (dragged == nullptr) return;  // no drag began
    SceneObject& item = *dragged;
    // Cleared before the lookups, so a throw below cannot leave a drag open that blocks the hint.
    CurrObj = nullptr;
    // Declared before the lookups so that its destructor returns the item on every way out, the
    // throwing ones included; the distance test still sees the release point.
    knife_kit::BackToPos back(item, Pos);
    SceneObject& dish = Need(*this, plate);
    if (!station_kit::WithinRadius(item.Position(), dish.Position(), kDropRadius)) return;
    SceneObject& burstObj = Need(*this, DropPart);
    auto& burst = *platform::Require(burstObj.GetComponent<platform::ParticleEmitter>(),
                                     "ParticleEmitter on DropPart '" + burstObj.Name() + "'");
    const platform::Ref<SceneObject>* parts[kParts] = {&b11, &b22, &leaf1, &roll1};
    const platform::Ref<SceneObject>* shown[kParts] = {&B1, &B2, &Leaf, &Roll};
    const char* shownNames[kParts] = {"B1", "B2", "Leaf", "Roll"};
    int match = -1;
    for (int i = 0; i < kParts; ++i)
        if (parts[i]->Get() == &item) match = i;
    SceneObject* onPlate = match >= 0 ? &Need(*shown[match], shownNames[match]) : nullptr;
    const bool counts = match >= 0 && !_done[match];
    // DoneBtn is needed only when a is 3 before this drop: 3 + 1 > 3. A part already counted does
    // not get this far.
    SceneObject* done = counts && a + 1 > kParts - 1 ? &Need(*this, DoneBtn) : nullptr;
    SettingsManager& sounds = station_kit::Sounds();

    burstObj.SetPosition(dish.Position());
    burst.Emit(kBurst);
    sounds.DropSnd();
    if (onPlate != nullptr) onPlate->SetActive(true);
    if (counts) {
        _done[match] = true;
        ++a;
        if (done != nullptr) done->SetActive(true);
    }
    item.SetActive(false);
}

void HotDogLevel3::Bind(platform::ClassBuilder<HotDogLevel3>& b) {
    b.Field("DropPart", &HotDogLevel3::DropPart);
    b.Field("Hand", &HotDogLevel3::Hand);
    b.Field("DoneBtn", &HotDogLevel3::DoneBtn);
    b.Field("plate", &HotDogLevel3::plate);
    b.Field("b11", &HotDogLevel3::b11);
    b.Field("b22", &HotDogLevel3::b22);
    b.Field("leaf1", &HotDogLevel3::leaf1);
    b.Field("roll1", &HotDogLevel3::roll1);
    b.Field("B1", &HotDogLevel3::B1);
    b.Field("B2", &HotDogLevel3::B2);
    b.Field("Leaf", &HotDogLevel3::Leaf);
    b.Field("Roll", &HotDogLevel3::Roll);
    b.Method("OnBeginDrag", &HotDogLevel3::OnBeginDrag);
    b.Method("OnDrag", &HotDogLevel3::OnDrag);
    b.Method("OnEndDrag", &HotDogLevel3::OnEndDrag);
}

PLATFORM_COMPILE_CLASS(HotDogLevel3);
