// IceCream: sections: drag; cutting; freezer; scoop.
#include "stations/IceCream.h"

#include <string>

#include "audio/SettingsManager.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/CuttingKit.h"

using cutting_kit::Need;
using cutting_kit::NeedAt;
using platform::SceneObject;

namespace {
constexpr float kHandSweepSeconds = 1;
constexpr int kTrayId = 0;
constexpr int kFrozenTrayId = 1;
constexpr int kScoopId = 2;
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void IceCream::PickUp(SceneObject* obj) {
    SceneObject& item = *platform::Require(obj, "dragged item");
    const int id = cutting_kit::ParseId(item.Name());
    SceneObject& layer = Need(ParentObj, "ParentObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");

    ExtensionMethods::HideHand(hand);
    CurrObj = &item;
    CurrId = id;
    Pos = item.Position();
    TempIndex = item.SiblingIndex();
    TempParent = item.Parent();
    item.SetParent(&layer, true);
}

void IceCream::ReturnHome(SceneObject& item) {
    item.SetParent(TempParent.Get(), true);
    item.SetSiblingIndex(TempIndex);
    item.SetPosition(Pos);
}

void IceCream::OnBeginDrag(SceneObject* Obj) { PickUp(Obj); }
void IceCream::OnBeginDragFreezer(SceneObject* Obj) { PickUp(Obj); }
void IceCream::OnDrag() { ExtensionMethods::getMousePosition(Need(CurrObj, "CurrObj (no item is being dragged)")); }

// [SECTION] Cutting --------------------------------------------------------------------------

void IceCream::OnStart() {
    ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), Need(KnifeObj, "KnifeObj"), Need(HitObj, "HitObj"),
                                    kHandSweepSeconds);
}

void IceCream::OnEndDrag() {
    SceneObject& item = Need(CurrObj, "CurrObj (no item is being dragged)");
    SceneObject& knife = Need(KnifeObj, "KnifeObj");
    if (&item == &knife && knife.ActiveSelf() && cutting_kit::Within(item, Need(HitObj, "HitObj"), kDropRadius)) {
        if (TotalCut < 1)
            throw platform::ContentError("TotalCut is " + std::to_string(TotalCut) + "; it must be at least 1");
        if (CutCount < TotalCut) {
            SceneObject& anim = NeedAt(AnimArr, CutCount, "AnimArr");
            SettingsManager& sounds = cutting_kit::Sounds();

            sounds.PlayAtOnce(kCutClip);
            knife.SetActive(false);
            anim.SetActive(true);
            InvokeLater("NextStep", kCutSeconds);
        }
    }
    ReturnHome(item);
}

void IceCream::NextStep() {
    const int cut = CutCount;
    if (cut < 0 || cut >= TotalCut) return;  // every cut is done: nothing to finish
    SceneObject& anim = NeedAt(AnimArr, cut, "AnimArr");
    SceneObject& before = NeedAt(BeforeCutArr, cut, "BeforeCutArr");
    SceneObject& after = NeedAt(AfterCutArr, cut, "AfterCutArr");
    const bool last = cut + 1 >= TotalCut;
    SceneObject* next = last ? &Need(NextBtn, "NextBtn") : nullptr;
    SceneObject* hand = last ? nullptr : &Need(HandAnim, "HandAnim");
    SceneObject* knife = last ? nullptr : &Need(KnifeObj, "KnifeObj");
    SceneObject* hit = last ? nullptr : &Need(HitObj, "HitObj");

    anim.SetActive(false);
    before.SetActive(false);
    after.SetActive(true);
    CutCount = cut + 1;
    if (last) {
        next->SetActive(true);
        GetEngine().Log().Write("---------------------Finish--------------------");
        return;
    }
    ExtensionMethods::arrowhandAnim(*hand, *knife, *hit, kHandSweepSeconds);
    knife->SetActive(true);
}

// [SECTION] Freezer --------------------------------------------------------------------------

void IceCream::OnFreezer() {
    if (_freezer != Freezer::Shut) return;  // already opened in this cycle
    SceneObject& tray = Need(FirstObj, "FirstObj");
    SceneObject& open = Need(OpenDoor, "OpenDoor");
    SceneObject& shut = Need(CloseDoor, "CloseDoor");
    SceneObject& hand = Need(HandAnim, "HandAnim");

    ExtensionMethods::EnableDrag(tray, true);
    open.SetActive(true);
    shut.SetActive(false);
    ExtensionMethods::arrowhandAnim(hand, tray, shut, kHandSweepSeconds);
    _freezer = Freezer::Open;
}

void IceCream::OnEndDragFreezer() {
    SceneObject& item = Need(CurrObj, "CurrObj (no item is being dragged)");
    if (item.ActiveSelf()) {
        const int id = CurrId;
        if (id == kTrayId && _freezer == Freezer::Open &&
            cutting_kit::Within(item, Need(CloseDoor, "CloseDoor"), kDropRadius))
            FillFreezer(item);
        if (id == kFrozenTrayId && _freezer == Freezer::Frozen &&
            cutting_kit::Within(item, Need(FirstObj, "FirstObj"), kDropRadius))
            EmptyFreezer(item);
        if (id == kScoopId && cutting_kit::Within(item, Need(FinalHit, "FinalHit"), kDropRadius)) Serve(item);
    }
    ReturnHome(item);
}

void IceCream::FillFreezer(SceneObject& item) {
    SceneObject& shut = Need(CloseDoor, "CloseDoor");
    SceneObject& open = Need(OpenDoor, "OpenDoor");
    SceneObject& inside = Need(BeforeCook, "BeforeCook");
    SceneObject& frozen = Need(CookedObj, "CookedObj");
    platform::Require(frozen.GetComponent<platform::Image>(), "Image on CookedObj '" + frozen.Name() + "'");
    SceneObject& loader = Need(Loader, "Loader");
    SceneObject& bar = Need(LoaderBar, "LoaderBar");
    SettingsManager& sounds = cutting_kit::Sounds();

    sounds.DropSnd();
    item.SetActive(false);
    shut.SetActive(true);
    open.SetActive(false);
    inside.SetActive(true);
    ExtensionMethods::FadeTo(frozen, 0, 1, kFreezeSeconds);
    loader.SetActive(true);
    ExtensionMethods::scaleTo(bar, 1, 1, 1, kFreezeSeconds, Object(), "OnComplete");
    _freezer = Freezer::Freezing;
}

void IceCream::OnComplete() {
    if (_freezer != Freezer::Freezing) return;  // no freeze is running
    SceneObject& inside = Need(BeforeCook, "BeforeCook");
    SceneObject& loader = Need(Loader, "Loader");
    SceneObject& shut = Need(CloseDoor, "CloseDoor");
    SceneObject& open = Need(OpenDoor, "OpenDoor");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& place = Need(FirstObj, "FirstObj");

    inside.SetActive(false);
    loader.SetActive(false);
    shut.SetActive(false);
    open.SetActive(true);
    ExtensionMethods::arrowhandAnim(hand, shut, place, kHandSweepSeconds);
    _freezer = Freezer::Frozen;
}

void IceCream::EmptyFreezer(SceneObject& item) {
    SceneObject& placed = Need(FinalObj, "FinalObj");
    SceneObject& next = Need(NextFreeze, "NextFreeze");
    SettingsManager& sounds = cutting_kit::Sounds();

    sounds.DropSnd();
    item.SetActive(false);
    placed.SetActive(true);
    next.SetActive(true);
    _freezer = Freezer::Emptied;
}

// [SECTION] Scoop ----------------------------------------------------------------------------

void IceCream::ArrowFun() {
    ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), Need(ArrowObj, "ArrowObj"),
                                    Need(IceCreamBowl, "IceCreamBowl"), kHandSweepSeconds);
}

void IceCream::OnDragFreezer() {
    SceneObject& item = Need(CurrObj, "CurrObj (no item is being dragged)");
    ExtensionMethods::getMousePosition(item);
    if (CurrId != kScoopId || !cutting_kit::Within(item, Need(IceCreamBowl, "IceCreamBowl"), kScoopRadius)) return;
    SceneObject& scooped = *platform::Require(item.Child(0), "first child of the scoop '" + item.Name() + "'");
    if (scooped.ActiveSelf()) return;  // already full: one sound per scoop
    SettingsManager& sounds = cutting_kit::Sounds();

    sounds.BtnClickSnd();
    scooped.SetActive(true);
}

void IceCream::Serve(SceneObject& item) {
    SceneObject* scooped = item.Child(0);
    if (scooped == nullptr || !scooped->ActiveSelf()) return;  // an empty scoop is only returned
    SceneObject& served = Need(FinalIce, "FinalIce");
    SettingsManager& sounds = cutting_kit::Sounds();

    sounds.DropSnd();
    item.SetActive(false);
    served.SetActive(true);
    OnCompleteIce.Raise();
}
