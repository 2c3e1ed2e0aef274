// LemonCakeOwen: the lemon cake's bowl step, bake and unmoulding on one screen. The first item
// ("0") is poured into the bowl (loop sound, 3 s); the arrow then points at the oven, whose
// closed door is tapped to open it; the filled bowl ("1") dropped on the door bakes for 3 s;
// the baked cake ("2") dropped on the bowl is unmoulded and OnComplete is raised.
//
// The oven runs one OvenCycle that starts Waiting and is offered when the pour ends: a tap
// before that or during the bake changes nothing, and the cake cannot come out before the bar
// is full. The pour loop stops when the pour ends, or with the scene. Every handler resolves
// what it needs before it changes anything (see StationKit.h).
#pragma once

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "stations/OvenFlow.h"
#include "stations/StationKit.h"

class LemonCakeOwen : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<LemonCakeOwen>& b);

    static constexpr float kDropRadius = 3.0f;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;       // hint hand
    platform::Ref<platform::SceneObject> ParentObj;      // drag layer
    platform::Ref<platform::SceneObject> BowlHit;        // the bowl; also the unmoulding target
    platform::Ref<platform::SceneObject> NextBtn;        // kept for the scenes
    platform::Ref<platform::SceneObject> BowlItems;      // bowl contents, faded in (image)
    platform::Ref<platform::SceneObject> Owen;           // the oven (hint end point)
    platform::Ref<platform::SceneObject> Arrow;          // points at the oven
    platform::Ref<platform::SceneObject> OwenOpenDoor;   // open-door picture
    platform::Ref<platform::SceneObject> OwenCloseDoor;  // closed door: tap and drop target
    platform::Ref<platform::SceneObject> Bowl1;          // the filled bowl to put in ("1")
    platform::Ref<platform::SceneObject> BowlOwen;       // the baked cake to take out ("2")
    platform::Ref<platform::SceneObject> Loader;         // loader frame
    platform::Ref<platform::SceneObject> LoaderBar;      // its bar
    platform::Ref<platform::SceneObject> CookedCake;     // cake in the oven, faded in (image)
    platform::Ref<platform::SceneObject> FinalCake;      // the finished cake
    ObjectArray CurrAnim;                                // per id: pouring animation (id 0 used)
    ObjectArray InvisItem;                               // per id, optional: [0] is the first item
    ObjectArray InvisAnimItem;                           // per id, optional: faded out during the pour
    platform::SceneEvent OnComplete;                     // raised when the cake is unmoulded

    // --- Operations ----------------------------------------------------------------------------
    // Scene start: hint from the first item to the bowl.
    void OnStart() override;
    // Pick-up drag; the begin and every move hide the hint.
    void OnBeginDrag(platform::SceneObject* obj);
    void OnDrag();
    // The three drops: "0" on the bowl, "1" on the closed door, "2" on the bowl.
    void OnEndDrag();
    // Tap on the closed door: it opens, the filled bowl becomes draggable.
    void OwenClickFun();
    // End of the pour: loop off, the arrow points at the oven, the door takes taps.
    void NextStep();
    // Bar full: door open, the cake draggable, hint from the oven to the bowl.
    void OnComplete1();
    // Scene end: a pour loop still playing stops.
    void OnDestroy() override;

    struct WorkingState {
        const station_kit::PickUpDrag& drag;
        bool pouring, poured;
        station_kit::OvenCycle::Phase oven;
    };
    WorkingState State() const { return {_drag, _pouring, _poured, _oven.Current()}; }

private:
    void DropFirstItem(platform::SceneObject& item);
    station_kit::OvenFlow Oven();

    station_kit::PickUpDrag _drag;  // CurrObj, CurrId, TempParent, TempIndex, Pos
    station_kit::OvenCycle _oven{station_kit::OvenCycle::Phase::Waiting};
    station_kit::StationLoop _loop;
    bool _pouring = false;  // the first item pours; NextStep is due
    bool _poured = false;   // the first item is in the bowl
    int _pourId = 0;        // id of the pouring item
};

PLATFORM_EXTERN_CLASS(LemonCakeOwen);
