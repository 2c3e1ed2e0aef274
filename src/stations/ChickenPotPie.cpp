// ChickenPotPie: sections: drag; placing.
#include "stations/ChickenPotPie.h"

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;

namespace {
constexpr float kHandSweepSeconds = 1;

// Hides the proxy when the end-drag handler leaves (before the item goes back).
class ProxyEnd {
public:
    explicit ProxyEnd(station_kit::ProxyCarrier& proxy) : _proxy(proxy) {}
    ProxyEnd(const ProxyEnd&) = delete;
    ProxyEnd& operator=(const ProxyEnd&) = delete;
    // Runs for each released item, not just item 0, without asking whether the proxy was in use.
    ~ProxyEnd() { _proxy.End(); }

private:
    station_kit::ProxyCarrier& _proxy;
};
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void ChickenPotPie::MixHandFun() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), NeedAt(*this, HandStartArr, kFirstPieceId),
                                    NeedAt(*this, HandEndArr, kFirstPieceId), kHandSweepSeconds);
}

// Resolves the objects before hiding the hint or touching the drag record, so a failed begin
// leaves both as they were.
void ChickenPotPie::OnMixBeginDrag(SceneObject* Obj) {
    const auto [item, id] = station_kit::GrabItem(Obj);
    SceneObject& layer = Need(*this, ParentObj);
    SceneObject& hand = Need(*this, HandAnim);
    // RunObj is demanded for item 0 alone; the other items can be dragged without it.
    if (id == station_kit::ProxyCarrier::kCarriedId) Need(*this, RunObj);

    ExtensionMethods::HideHand(hand);
    // When the proxy takes the item, drag.Begin is skipped because it would lift the item itself.
    // The record is filled by hand instead, as the end handler still reads the item, its id and
    // its home from it.
    if (proxy.Begin(id, RunObj)) {
        // Item 0 never moves: it is only remembered.
        drag.CurrObj = &item;
        drag.CurrId = id;
        drag.TempParent = item.Parent();
        drag.TempIndex = item.SiblingIndex();
        drag.Pos = item.Position();
        return;
    }
    drag.Begin(item, id, layer);
}

// The proxy is asked first, since with item 0 the item must stay put while the proxy moves. If
// neither is active, the begin handler stopped early and there is nothing to move.
void ChickenPotPie::OnMixDrag() {
    if (proxy.Carrying())
        proxy.Follow(drag.Item());
    else if (drag.Dragging())
        drag.Follow();
}

void ChickenPotPie::OnMixEndDrag() {
    if (!proxy.Carrying() && !drag.Dragging()) return;  // no drag began
    SceneObject& item = drag.Item();
    // The two guards end in reverse order of declaration: the proxy is hidden first, then the item
    // goes home. They also run when a lookup below throws.
    auto home = drag.HomeOnExit();
    ProxyEnd hideProxy(proxy);
    const int k = drag.CurrId;
    SceneObject& target = NeedAt(*this, MixHitArr, k);
    // The object that was seen moving: the proxy for item 0, otherwise the item.
    SceneObject& carried = proxy.Moved(item);
    // Two different objects are tested here: the item must be active, but the distance is taken
    // from the carried object. Item 0 never leaves its spot, so measuring the item would compare
    // the wrong position.
    if (!item.ActiveSelf() || !station_kit::WithinRadius(carried.Position(), target.Position(), kDropRadius)) return;
    if (k < kFirstPieceId)
        PlaceIngredient(item, carried, k);
    else
        PlacePiece(item, k);
}

// [SECTION] Placing --------------------------------------------------------------------------

void ChickenPotPie::PlaceIngredient(SceneObject& item, SceneObject& carried, int k) {
    // The flag is needed because item 0 stays visible after it is placed, so the ActiveSelf test
    // in OnMixEndDrag would let it through again. The caller passes ids below kFirstPieceId, which
    // is the size of the array.
    if (_placed[k]) return;  // already in the dish
    SceneObject& left = NeedAt(*this, FinalMix, k);
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& from = NeedAt(*this, HandStartArr, k);
    SceneObject& to = NeedAt(*this, HandEndArr, k);
    SettingsManager& sounds = station_kit::Sounds();

    // A list shorter than the id is allowed: with one entry, ingredient 0 plays it and ingredients
    // 1 and 2 get the drop sound alone.
    const std::string clip = k < static_cast<int>(PlaceClips.size()) ? PlaceClips[static_cast<size_t>(k)] : "";

    _placed[k] = true;
    // For item 0 this hides the proxy and leaves the item in view; any other ingredient disappears
    // itself.
    carried.SetActive(false);
    sounds.DropSnd();
    if (!clip.empty()) AudioManager::PlayEffect(clip);
    // Item 0 was not hidden, so it is locked instead.
    if (k == station_kit::ProxyCarrier::kCarriedId) ExtensionMethods::EnableDrag(item, false);
    left.SetActive(true);
    ExtensionMethods::arrowhandAnim(hand, from, to, kHandSweepSeconds);
}

// Shows the FinalMixArr entries in order of arrival, whichever piece is dropped: the first one
// placed shows entry 0.
void ChickenPotPie::PlacePiece(SceneObject& item, int k) {
    // Every piece is in place: the rest stay locked, a stray drop is only returned.
    if (MixCount < 0 || MixCount >= kPieces) return;
    SceneObject& placed = NeedAt(*this, FinalMixArr, MixCount);
    // With MixCount at 2, this is the third and last piece. It needs MixNextBtn but no hint
    // points; the earlier pieces need the reverse.
    const bool last = MixCount + 1 >= kPieces;
    SceneObject* next = last ? &Need(*this, MixNextBtn) : nullptr;
    SceneObject* hand = last ? nullptr : &Need(*this, HandAnim);
    SceneObject* from = last ? nullptr : &NeedAt(*this, HandStartArr, k);
    SceneObject* to = last ? nullptr : &NeedAt(*this, HandEndArr, k);
    // Finds an empty entry before anything changes, so that neither the locking nor the unlocking
    // below stops halfway.
    for (int i = 0; i < static_cast<int>(MixArr.size()); ++i) NeedAt(*this, MixArr, i);
    SettingsManager& sounds = station_kit::Sounds();

    item.SetActive(false);
    sounds.DropSnd();
    placed.SetActive(true);
    ++MixCount;
    if (last) {
        ExtensionMethods::EnableDrag(MixArr, false);
        next->SetActive(true);
        GetEngine().Log().Write("-------------------Finish--------------");
        return;
    }
    ExtensionMethods::arrowhandAnim(*hand, *from, *to, kHandSweepSeconds);
    // The piece just placed is already inactive and is skipped, as are those placed before it.
    for (int i = 0; i < static_cast<int>(MixArr.size()); ++i)
        if (SceneObject& piece = NeedAt(*this, MixArr, i); piece.ActiveSelf())
            ExtensionMethods::EnableDrag(piece, true);
}

// MixCount and _placed are not bound, so they start at zero and false and are changed by the
// placing methods alone.
void ChickenPotPie::Bind(platform::ClassBuilder<ChickenPotPie>& b) {
    b.Field("HandAnim", &ChickenPotPie::HandAnim);
    b.Field("ParentObj", &ChickenPotPie::ParentObj);
    b.Field("Hit", &ChickenPotPie::Hit);
    b.Field("CurrInvisObj", &ChickenPotPie::CurrInvisObj);
    b.Field("MixNextBtn", &ChickenPotPie::MixNextBtn);
    b.Field("RunObj", &ChickenPotPie::RunObj);
    b.Field("MixHitArr", &ChickenPotPie::MixHitArr);
    b.Field("FinalMix", &ChickenPotPie::FinalMix);
    b.Field("HandStartArr", &ChickenPotPie::HandStartArr);
    b.Field("HandEndArr", &ChickenPotPie::HandEndArr);
    b.Field("MixArr", &ChickenPotPie::MixArr);
    b.Field("FinalMixArr", &ChickenPotPie::FinalMixArr);
    b.Field("PlaceClips", &ChickenPotPie::PlaceClips);
    b.Method("OnMixBeginDrag", &ChickenPotPie::OnMixBeginDrag);
    b.Method("OnMixDrag", &ChickenPotPie::OnMixDrag);
    b.Method("OnMixEndDrag", &ChickenPotPie::OnMixEndDrag);
    b.Method("MixHandFun", &ChickenPotPie::MixHandFun);
}

PLATFORM_COMPILE_CLASS(ChickenPotPie);
