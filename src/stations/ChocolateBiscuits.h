// ChocolateBiscuits: the biscuit recipe's steps, on one or more screens. The first oven bakes
// a tray (tap the door, drop the tray in, the bar fills in 5 s while the baked tray fades in,
// then drop the baked tray at its place); the plating spoons dough from the bowl onto the plate,
// three biscuits; the second oven bakes like the first but always fills the bar from empty.
//
// Each oven runs one OvenCycle: a tap or drop outside its phase changes nothing, so a second
// tap never restarts the bar and the baked tray cannot come out before the bar is full. After
// the third biscuit the plating takes no more drops. Items are named with their id: the tray
// to put in "0", the baked tray "1"; in the plating the spoon "0" and the dough portion "1".
// Every handler resolves what it needs before it changes anything (see StationKit.h).
#pragma once

#include <string>

#include "audio/SoundClips.h"
#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stations/OvenFlow.h"
#include "stations/StationKit.h"

class ChocolateBiscuits : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ChocolateBiscuits>& b);

    static constexpr float kDropRadius = 3.0f;
    static constexpr int kBiscuits = 3;  // FinalObj holds at least this many

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;    // hint hand
    platform::Ref<platform::SceneObject> ParentObj;   // drag layer
    platform::Ref<platform::SceneObject> Owen;        // the oven (kept for the scenes)
    platform::Ref<platform::SceneObject> CloseDoor;   // first oven: closed-door picture, tap and drop target
    platform::Ref<platform::SceneObject> OpenDoor;    // first oven: open-door picture
    platform::Ref<platform::SceneObject> BeforeOwen;  // first oven: raw tray inside while baking
    platform::Ref<platform::SceneObject> AfterOwen;   // first oven: baked tray, faded in (image)
    platform::Ref<platform::SceneObject> FirstObj1;   // first oven: the tray to put in ("0")
    platform::Ref<platform::SceneObject> FirstObj2;   // first oven: place of the baked tray
    platform::Ref<platform::SceneObject> Loader;      // loader frame (both ovens)
    platform::Ref<platform::SceneObject> LoaderBar;   // its bar
    platform::Ref<platform::SceneObject> NextBtn;     // after the first bake
    platform::Ref<platform::SceneObject> NextBtn1;    // after the plating
    platform::Ref<platform::SceneObject> BowlHit;     // plating: the bowl
    platform::Ref<platform::SceneObject> Plate;       // plating: the plate
    platform::Ref<platform::SceneObject> MixDragObj;  // plating: a dough portion ("1")
    platform::Ref<platform::SceneObject> FirstBowl;   // plating: draggable again after each biscuit
    platform::Ref<platform::SceneObject> Arrow;       // plating: shown after each of the first two biscuits
    platform::Ref<platform::SceneObject> FirstDrag;   // plating: the first item to the bowl ("0")
    ObjectArray FinalObj;                             // plating: the biscuits on the plate, in order
    platform::Ref<platform::SceneObject> CloseDoor1;  // second oven: as the first
    platform::Ref<platform::SceneObject> OpenDoor1;
    platform::Ref<platform::SceneObject> BeforeOwen1;
    platform::Ref<platform::SceneObject> AfterOwen1;
    platform::Ref<platform::SceneObject> FinalObj1;  // second oven: place of the baked tray
    platform::Ref<platform::SceneObject> NextBtn2;   // after the second bake
    platform::Ref<platform::SceneObject> FirstObj3;  // second oven: the tray to put in ("0")
    // Played over the drop: the spoon through the dough, a spoonful set on the tray.
    std::string scoopClip = sound_clip::kScoop;
    std::string portionClip = sound_clip::kDollop;

    // --- Operations ----------------------------------------------------------------------------
    // Pick-up drag shared by the three stages; the drag hides the hint on every move.
    void OnBeginDrag(platform::SceneObject* obj);
    void OnDrag();
    // Drops of the first oven, the plating and the second oven.
    void OnEndDrag();
    void OnFinalEndDrag();
    void OnOwenEndDrag();
    // Taps on the first / second oven: the door opens, the tray becomes draggable.
    void OwenClickFun();
    void OwenClickFun1();
    // Plating hint from the first item to the bowl.
    void ArrowFun();
    // Bar full in the first / second oven: door open, hint to the baked tray's place.
    void OnComplete();
    void OnComplete1();
    // Scene end: an oven still baking stops its loop with the screen.
    void OnDestroy() override;

    // Read-only working state, for tests and diagnostics.
    struct WorkingState {
        const station_kit::PickUpDrag& drag;
        int Finalcount;
        station_kit::OvenCycle::Phase oven, oven1;
        bool portionOut;  // a dough portion waits to be carried to the plate
    };
    WorkingState State() const { return {_drag, Finalcount, _oven.Current(), _oven1.Current(), _portionOut}; }

private:
    // The two ovens: one flow over each one's parts.
    station_kit::OvenFlow First();
    station_kit::OvenFlow Second();

    station_kit::PickUpDrag _drag;                // CurrObj, CurrId, TempParent, TempIndex, Pos
    int Finalcount = 0;                           // biscuits placed
    station_kit::OvenCycle _oven, _oven1;         // the first and the second oven
    station_kit::StationLoop _loop;               // the baking loop of the oven at work
    bool _portionOut = false;                     // MixDragObj is out, waiting for the plate
    platform::Ref<platform::SceneObject> _spoon;  // the "0" item last put into the bowl
};

PLATFORM_EXTERN_CLASS(ChocolateBiscuits);
