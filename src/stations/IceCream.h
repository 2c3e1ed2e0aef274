// IceCream: fruit cut TotalCut times, then a freezer and a scoop.
//
// Cutting: the knife dropped within 2 of HitObj disappears while the cut animation plays;
// 1.3 s later the uncut piece gives way to the cut one and the knife comes back, or, after the
// last cut, NextBtn shows. Freezer: OnFreezer opens the door; the tray (id 0) dropped on the
// closed-door picture closes it and freezes for 5 s under the loader bar (OnComplete); the
// frozen tray (id 1) dropped at the tray's place shows FinalObj and NextFreeze. Scoop: after
// ArrowFun the scoop (id 2) carried within 1 of IceCreamBowl fills (its first child shows,
// with one click sound); dropped filled within 2 of FinalHit it serves FinalIce and raises
// OnCompleteIce.
//
// The freezer runs once: it opens only while shut, takes the tray only while open and gives
// the frozen tray only once frozen. Handlers resolve everything first: a missing object, an
// array shorter than the index used or an item whose name is not its id is a ContentError
// before anything changes.
#pragma once

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "stations/OvenFlow.h"
#include "stations/StationKit.h"

class IceCream : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<IceCream>& b);

    static constexpr float kDropRadius = 2;
    static constexpr float kScoopRadius = 1;
    static constexpr float kCutSeconds = 1.3f;
    static constexpr float kFreezeSeconds = 5;
    static constexpr int kCutClip = 3;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;      // hint hand
    platform::Ref<platform::SceneObject> ParentObj;     // drag layer
    platform::Ref<platform::SceneObject> NextBtn;       // shown after the last cut
    platform::Ref<platform::SceneObject> KnifeObj;      // the knife
    platform::Ref<platform::SceneObject> HitObj;        // the knife's drop target
    platform::Ref<platform::SceneObject> OpenDoor;      // freezer, door open
    platform::Ref<platform::SceneObject> CloseDoor;     // freezer, door shut; the tray's drop target
    platform::Ref<platform::SceneObject> FinalObj;      // the frozen tray in its final place
    platform::Ref<platform::SceneObject> FirstObj;      // the tray (id 0); its place takes the frozen tray
    platform::Ref<platform::SceneObject> CookedObj;     // frozen contents, faded in while freezing
    platform::Ref<platform::SceneObject> BeforeCook;    // the tray inside while freezing
    platform::Ref<platform::SceneObject> Loader;        // loader bar frame
    platform::Ref<platform::SceneObject> LoaderBar;     // its bar
    platform::Ref<platform::SceneObject> NextFreeze;    // shown when the frozen tray is placed
    platform::Ref<platform::SceneObject> IceCreamBowl;  // where the scoop fills
    platform::Ref<platform::SceneObject> FinalIce;      // the served ice cream
    platform::Ref<platform::SceneObject> FinalHit;      // drop target of the filled scoop
    platform::Ref<platform::SceneObject> ArrowObj;      // start of the scoop hint
    ObjectArray BeforeCutArr;                           // per cut: uncut piece
    ObjectArray AfterCutArr;                            // per cut: cut piece
    ObjectArray AnimArr;                                // per cut: cutting animation

private:
    int CutCount = 0;  // cuts done

public:
    int TotalCut = 0;                    // number of cuts
    platform::SceneEvent OnCompleteIce;  // raised when the ice cream is served

    // --- Operations ----------------------------------------------------------------------------
    // Scene start: hint from the knife to HitObj.
    void OnStart() override;
    // Knife: pick-up drag (hides the hint), follow the pointer, drop within 2 of HitObj.
    void OnBeginDrag(platform::SceneObject* Obj);
    void OnDrag();
    void OnEndDrag();
    // Tray, frozen tray and scoop: pick-up drag; the scoop fills near IceCreamBowl.
    void OnBeginDragFreezer(platform::SceneObject* Obj);
    void OnDragFreezer();
    void OnEndDragFreezer();
    // Opens the shut freezer: the tray becomes draggable, hint tray -> door.
    void OnFreezer();
    // Hint from ArrowObj to IceCreamBowl.
    void ArrowFun();
    // Ends a cut: cut piece shown; the knife returns, or NextBtn after the last cut.
    void NextStep();
    // End of freezing (loader-bar completion): door open, hint door -> tray place.
    void OnComplete();
    void OnDestroy() override;

    int Cuts() const { return CutCount; }
    // Closed, Open, Baking (freezing), Baked (frozen) or Served (the tray is out).
    station_kit::OvenCycle::Phase FreezerStep() const { return _freezer.Current(); }

private:
    void PickUp(platform::SceneObject* obj);
    station_kit::OvenFlow Freezer();
    station_kit::StationLoop _loop;  // the freezer's hum
    void Serve(platform::SceneObject& item);

    // Drag state: CurrObj, CurrId, TempParent, TempIndex, Pos.
    station_kit::PickUpDrag drag;
    station_kit::OvenCycle _freezer;  // the freezer's one cycle
};

PLATFORM_EXTERN_CLASS(IceCream);
