// IceCream: sections: drag; cutting; freezer; scoop.
#include "stations/IceCream.h"

#include <string>

#include "audio/SettingsManager.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/CountedCut.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;
using Phase = station_kit::OvenCycle::Phase;

namespace {
constexpr float kHandSweepSeconds = 1;
constexpr int kTrayId = 0;
constexpr int kFrozenTrayId = 1;
constexpr int kScoopId = 2;
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void IceCream::PickUp(SceneObject* obj) {
    station_kit::BeginDrag(*this, drag, station_kit::GrabItem(obj), ParentObj, &HandAnim);
}

void IceCream::OnBeginDrag(SceneObject* Obj) { PickUp(Obj); }
void IceCream::OnBeginDragFreezer(SceneObject* Obj) { PickUp(Obj); }
void IceCream::OnDrag() { drag.Follow(); }

// [SECTION] Cutting --------------------------------------------------------------------------

void IceCream::OnStart() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), Need(*this, KnifeObj), Need(*this, HitObj),
                                    kHandSweepSeconds);
}

void IceCream::OnEndDrag() {
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    SceneObject& knife = Need(*this, KnifeObj);
    if (&item == &knife && knife.ActiveSelf() && drag.Within(Need(*this, HitObj), kDropRadius)) {
        station_kit::StartCountedCut(*this, CutCount, [](SettingsManager& s) { s.PlayAtOnce(kCutClip); });
    }
}

void IceCream::NextStep() { station_kit::FinishCountedCut(*this, CutCount, kHandSweepSeconds); }

// [SECTION] Freezer --------------------------------------------------------------------------

void IceCream::OnFreezer() {
    if (!_freezer.Is(Phase::Closed)) return;  // already opened in this cycle
    SceneObject& tray = Need(*this, FirstObj);
    SceneObject& open = Need(*this, OpenDoor);
    SceneObject& shut = Need(*this, CloseDoor);
    SceneObject& hand = Need(*this, HandAnim);

    ExtensionMethods::EnableDrag(tray, true);
    open.SetActive(true);
    shut.SetActive(false);
    ExtensionMethods::arrowhandAnim(hand, tray, shut, kHandSweepSeconds);
    _freezer.MoveTo(Phase::Open);
}

void IceCream::OnEndDragFreezer() {
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    if (item.ActiveSelf()) {
        const int id = drag.CurrId;
        if (id == kTrayId && _freezer.Is(Phase::Open) && drag.Within(Need(*this, CloseDoor), kDropRadius))
            FillFreezer(item);
        if (id == kFrozenTrayId && _freezer.Is(Phase::Baked) && drag.Within(Need(*this, FirstObj), kDropRadius))
            EmptyFreezer(item);
        if (id == kScoopId && drag.Within(Need(*this, FinalHit), kDropRadius)) Serve(item);
    }
}

void IceCream::FillFreezer(SceneObject& item) {
    SceneObject& shut = Need(*this, CloseDoor);
    SceneObject& open = Need(*this, OpenDoor);
    SceneObject& inside = Need(*this, BeforeCook);
    SceneObject& frozen = Need(*this, CookedObj);
    station_kit::NeedImage(frozen, "CookedObj");
    SceneObject& loader = Need(*this, Loader);
    SceneObject& bar = Need(*this, LoaderBar);
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    item.SetActive(false);
    shut.SetActive(true);
    open.SetActive(false);
    inside.SetActive(true);
    ExtensionMethods::FadeTo(frozen, 0, 1, kFreezeSeconds);
    station_kit::StartLoaderBar(loader, bar, false, kFreezeSeconds, *this, "OnComplete");
    _freezer.MoveTo(Phase::Baking);
}

void IceCream::OnComplete() {
    if (!_freezer.Is(Phase::Baking)) return;  // no freeze is running
    SceneObject& inside = Need(*this, BeforeCook);
    SceneObject& loader = Need(*this, Loader);
    SceneObject& shut = Need(*this, CloseDoor);
    SceneObject& open = Need(*this, OpenDoor);
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& place = Need(*this, FirstObj);

    inside.SetActive(false);
    loader.SetActive(false);
    shut.SetActive(false);
    open.SetActive(true);
    ExtensionMethods::arrowhandAnim(hand, shut, place, kHandSweepSeconds);
    _freezer.MoveTo(Phase::Baked);
}

void IceCream::EmptyFreezer(SceneObject& item) {
    SceneObject& placed = Need(*this, FinalObj);
    SceneObject& next = Need(*this, NextFreeze);
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    item.SetActive(false);
    placed.SetActive(true);
    next.SetActive(true);
    _freezer.MoveTo(Phase::Served);
}

// [SECTION] Scoop ----------------------------------------------------------------------------

void IceCream::ArrowFun() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), Need(*this, ArrowObj), Need(*this, IceCreamBowl),
                                    kHandSweepSeconds);
}

void IceCream::OnDragFreezer() {
    SceneObject& item = drag.Item();
    const bool scoop = drag.CurrId == kScoopId;
    SceneObject* tub = scoop ? &Need(*this, IceCreamBowl) : nullptr;
    SceneObject* scooped =
        scoop ? platform::Require(item.Child(0), "first child of the scoop '" + item.Name() + "'") : nullptr;
    SettingsManager* sounds = scoop ? &station_kit::Sounds() : nullptr;

    ExtensionMethods::getMousePosition(item);
    // The scoop fills once, with one sound, the first time it comes near the tub.
    if (!scoop || scooped->ActiveSelf() || !drag.Within(*tub, kScoopRadius)) return;
    sounds->BtnClickSnd();
    scooped->SetActive(true);
}

void IceCream::Serve(SceneObject& item) {
    SceneObject* scooped = item.Child(0);
    if (scooped == nullptr || !scooped->ActiveSelf()) return;  // an empty scoop is only returned
    SceneObject& served = Need(*this, FinalIce);
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    item.SetActive(false);
    served.SetActive(true);
    OnCompleteIce.Raise();
}

void IceCream::Bind(platform::ClassBuilder<IceCream>& b) {
    b.Field("HandAnim", &IceCream::HandAnim);
    b.Field("ParentObj", &IceCream::ParentObj);
    b.Field("NextBtn", &IceCream::NextBtn);
    b.Field("KnifeObj", &IceCream::KnifeObj);
    b.Field("HitObj", &IceCream::HitObj);
    b.Field("OpenDoor", &IceCream::OpenDoor);
    b.Field("CloseDoor", &IceCream::CloseDoor);
    b.Field("FinalObj", &IceCream::FinalObj);
    b.Field("FirstObj", &IceCream::FirstObj);
    b.Field("CookedObj", &IceCream::CookedObj);
    b.Field("BeforeCook", &IceCream::BeforeCook);
    b.Field("Loader", &IceCream::Loader);
    b.Field("LoaderBar", &IceCream::LoaderBar);
    b.Field("NextFreeze", &IceCream::NextFreeze);
    b.Field("IceCreamBowl", &IceCream::IceCreamBowl);
    b.Field("FinalIce", &IceCream::FinalIce);
    b.Field("FinalHit", &IceCream::FinalHit);
    b.Field("ArrowObj", &IceCream::ArrowObj);
    b.Field("BeforeCutArr", &IceCream::BeforeCutArr);
    b.Field("AfterCutArr", &IceCream::AfterCutArr);
    b.Field("AnimArr", &IceCream::AnimArr);
    b.Field("TotalCut", &IceCream::TotalCut);
    b.Field("OnCompleteIce", &IceCream::OnCompleteIce);
    b.Method("OnBeginDrag", &IceCream::OnBeginDrag);
    b.Method("OnDrag", &IceCream::OnDrag);
    b.Method("OnEndDrag", &IceCream::OnEndDrag);
    b.Method("OnBeginDragFreezer", &IceCream::OnBeginDragFreezer);
    b.Method("OnDragFreezer", &IceCream::OnDragFreezer);
    b.Method("OnEndDragFreezer", &IceCream::OnEndDragFreezer);
    b.Method("OnFreezer", &IceCream::OnFreezer);
    b.Method("ArrowFun", &IceCream::ArrowFun);
    b.Method("NextStep", &IceCream::NextStep);
    b.Method("OnComplete", &IceCream::OnComplete);
}

PLATFORM_COMPILE_CLASS(IceCream);
