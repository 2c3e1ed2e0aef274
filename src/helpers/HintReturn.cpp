/*
 * Remembers the last hint and replays it once its hand has been hidden long enough. NoteHint
 * records the hint and the item's home, NoteHidden and Touched restart the quiet time, and
 * OnUpdate watches the pointer and the item. A drag is inferred from the item leaving its home,
 * and its return starts the separate miss wait.
 */
#include "helpers/HintReturn.h"

#include <algorithm>
#include <cmath>

#include "helpers/ExtensionMethods.h"
#include "platform/components/ViewGroup.h"
#include "platform/engine/Engine.h"

using platform::SceneObject;

platform::RunStatic<platform::Ref<HintReturn>> HintReturn::Instance;

namespace {

// How far (world units) an item may be from its home and still count as at home.
constexpr float kHomeTolerance = 1e-3f;

}  // namespace

void HintReturn::OnCreate() {
    Instance = this;
    if (keepAcrossLoads) GetEngine().KeepAcrossLoads(&Object());
}

void HintReturn::NoteHint(SceneObject& hand, SceneObject& item, SceneObject& target, float time, Sweep sweep) {
    HintReturn* self = Instance.Get().Get();
    // A replay runs the same animations that report hints, so it must not overwrite the recorded
    // home and times.
    if (self == nullptr || self->_replaying) return;
    self->_hand = &hand;
    self->_item = &item;
    self->_target = &target;
    self->_time = time;
    self->_sweep = sweep;
    // Home is wherever the item stands at this moment, so a hint has to be noted before the item
    // is moved.
    self->_home = item.Position();
    self->_homeParent = item.Parent();
    self->_away = false;
    self->_missAt = -1;
    self->_quietSince = self->GetEngine().Time();
}

void HintReturn::NoteHidden(const SceneObject& hand) {
    HintReturn* self = Instance.Get().Get();
    if (self != nullptr && self->_hand.Get() == &hand) self->_quietSince = self->GetEngine().Time();
}

bool HintReturn::ArcsOverItems() {
    const HintReturn* self = Instance.Get().Get();
    return self != nullptr && self->arcOverItems;
}

bool HintReturn::ShownHint(SceneObject*& from, SceneObject*& to) const {
    const SceneObject* hand = _hand.Get();
    if (hand == nullptr || !hand->ActiveInHierarchy() || _item.Get() == nullptr || _target.Get() == nullptr)
        return false;
    from = _item.Get();
    to = _target.Get();
    return true;
}

void HintReturn::Touched() { _quietSince = GetEngine().Time(); }

double HintReturn::QuietSeconds() const { return GetEngine().Time() - _quietSince; }

SceneObject* HintReturn::HintedItem() const {
    SceneObject* item = _item.Get();
    if (item == nullptr || item->IsDestroying() || !item->ActiveInHierarchy()) return nullptr;
    if (!platform::GroupBlocksPointer(*item) || !platform::GroupInteractable(*item)) return nullptr;
    return item;
}

bool HintReturn::ItemAtHome(const SceneObject& item) const {
    // A changed parent counts as away even at the same position; a change in z alone does not.
    if (item.Parent() != _homeParent.Get()) return false;
    platform::Vec3 p = item.Position();
    return std::fabs(p.x - _home.x) < kHomeTolerance && std::fabs(p.y - _home.y) < kHomeTolerance;
}

void HintReturn::OnUpdate() {
    platform::Engine& engine = GetEngine();
    const double now = engine.Time();
    // Checked before the early returns, so the quiet time stays current even while no hint can be
    // replayed.
    if (platform::Vec2 p = engine.PointerPosition(); p.x != _pointer.x || p.y != _pointer.y) {
        _pointer = p;
        _quietSince = now;
    }
    SceneObject* hand = _hand.Get();
    if (hand == nullptr) return;
    if (hand->ActiveSelf()) return;
    SceneObject* item = HintedItem();
    if (item == nullptr || _target.Get() == nullptr) return;
    if (!ItemAtHome(*item)) {
        _away = true;
        return;
    }
    // Runs once per return, so the miss wait counts from the moment the item is first seen back
    // home.
    if (_away) {
        _away = false;
        _missAt = now;
    }
    // Whichever wait ends first wins: with the defaults, an item back at 10 and a pointer last
    // moved at 10 replay at 11, not 14. A negative _missAt means no miss is pending.
    const bool missDue = _missAt >= 0 && now - _missAt >= missSeconds;
    if (missDue || now - _quietSince >= idleSeconds) {
        Replay();
        return;
    }
    // A front end that sleeps while nothing moves wakes for the hint's return.
    engine.RequestFrameAt(_missAt >= 0 ? std::min(_missAt + missSeconds, _quietSince + idleSeconds)
                                       : _quietSince + idleSeconds);
}

void HintReturn::Replay() {
    _replaying = true;
    if (_sweep == Sweep::Rub)
        ExtensionMethods::rubHandAnim(_hand, _item, _target, _time);
    else
        ExtensionMethods::arrowhandAnim(_hand, _item, _target, _time);
    _replaying = false;
    // Left set, the same miss would be due again as soon as the hand hides.
    _missAt = -1;
}

void HintReturn::Bind(platform::ClassBuilder<HintReturn>& b) {
    b.Field("idleSeconds", &HintReturn::idleSeconds);
    b.Field("missSeconds", &HintReturn::missSeconds);
    b.Field("keepAcrossLoads", &HintReturn::keepAcrossLoads);
    b.Field("arcOverItems", &HintReturn::arcOverItems);
}

PLATFORM_COMPILE_CLASS(HintReturn);
