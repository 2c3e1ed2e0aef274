// IceCream: sections: drag; cutting; freezer; scoop.
#include "stations/IceCream.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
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
// The knife has its own end handler; the tray, the frozen tray and the scoop share one, and these
// ids pick the branch there.
constexpr int kTrayId = 0;
constexpr int kFrozenTrayId = 1;
constexpr int kScoopId = 2;
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void IceCream::PickUp(SceneObject* obj) {
    // Both begin handlers end here, so the single drag state holds the knife or a freezer item,
    // whichever was picked up last.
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
    // Kept in a named variable: the return to the old place waits for the end of the handler,
    // after Within has measured where the item was released.
    auto home = drag.HomeOnExit();
    SceneObject& knife = Need(*this, KnifeObj);
    // The identity test keeps other items from cutting, and a knife that is hidden for a running
    // cut cannot start a second one.
    if (&item == &knife && knife.ActiveSelf() && drag.Within(Need(*this, HitObj), kDropRadius)) {
        station_kit::StartCountedCut(*this, CutCount, [](SettingsManager& s) { s.PlayAtOnce(kCutClip); });
    }
}

void IceCream::NextStep() { station_kit::FinishCountedCut(*this, CutCount, kHandSweepSeconds); }

// [SECTION] Freezer --------------------------------------------------------------------------

station_kit::OvenFlow IceCream::Freezer() {
    // The flow is built anew for each call and holds no progress of its own: the phase lives in
    // _freezer and the hum in _loop, which outlast it.
    station_kit::OvenParts p =
        station_kit::OvenFrame(&HandAnim, &CloseDoor, &OpenDoor, &Loader, &LoaderBar, kDropRadius, kHandSweepSeconds);
    p.doneClip = sound_clip::kOvenDing;
    p.bakingLoop = sound_clip::kFreezeHum;
    p.loop = &_loop;
    p.tapSound = station_kit::StepSound::None;
    p.offered = p.tapHintFrom = &FirstObj;
    // CloseDoor and FirstObj swap roles: the hint runs from tray to door before freezing and from
    // door to the tray's place after it, so FirstObj also marks the drop place of the frozen tray.
    p.tapHintTo = p.bakedHintFrom = &CloseDoor;
    p.showInside = p.hideWhenBaked = {&BeforeCook};
    p.cooked = &CookedObj;
    // Fade and freezing both last 5 s, so the frozen contents reach full strength as the bar
    // fills.
    p.cookedFadeSeconds = p.bakeSeconds = kFreezeSeconds;
    // Has to match the name registered in Bind; OnComplete then passes the event back to the flow.
    p.onFull = "OnComplete";
    p.bakedHintTo = p.place = &FirstObj;
    p.showServed = {&FinalObj, &NextFreeze};
    return {*this, _freezer, std::move(p)};
}

void IceCream::OnFreezer() { Freezer().Tap(); }

void IceCream::OnEndDragFreezer() {
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    if (item.ActiveSelf()) {
        const int id = drag.CurrId;
        // Each tray id is paired with the one phase that takes it; a frozen tray dropped while the
        // phase is still Baking just goes home.
        if (id == kTrayId && _freezer.Is(Phase::Open)) Freezer().DishIn(drag);
        if (id == kFrozenTrayId && _freezer.Is(Phase::Baked)) Freezer().DishOut(drag);
        if (id == kScoopId && drag.Within(Need(*this, FinalHit), kDropRadius)) Serve(item);
    }
}

void IceCream::OnComplete() { Freezer().BarFull(); }

// Covers a scene that ends during the 5 s of freezing, before the bar fills.
void IceCream::OnDestroy() { _loop.StopIfStillPlaying(); }

// [SECTION] Scoop ----------------------------------------------------------------------------

void IceCream::ArrowFun() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), Need(*this, ArrowObj), Need(*this, IceCreamBowl),
                                    kHandSweepSeconds);
}

void IceCream::OnDragFreezer() {
    SceneObject& item = drag.Item();
    const bool scoop = drag.CurrId == kScoopId;
    // Looked up before the item moves and only for the scoop; for a tray these pointers stay null,
    // and the test on scoop below keeps them from being used.
    SceneObject* tub = scoop ? &Need(*this, IceCreamBowl) : nullptr;
    SceneObject* scooped =
        scoop ? platform::Require(item.Child(0), "first child of the scoop '" + item.Name() + "'") : nullptr;
    SettingsManager* sounds = scoop ? &station_kit::Sounds() : nullptr;

    ExtensionMethods::getMousePosition(item);
    // The scoop fills once, with one sound, the first time it comes near the tub.
    if (!scoop || scooped->ActiveSelf() || !drag.Within(*tub, kScoopRadius)) return;
    sounds->BtnClickSnd();
    AudioManager::PlayEffect(sound_clip::kScoop);
    // The child's active flag is the record of a filled scoop; it outlives a release, so a scoop
    // dropped short of FinalHit stays filled for the next drag.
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
    // Raised last, so listeners find the scoop hidden and FinalIce shown.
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
