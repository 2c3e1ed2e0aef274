// Pumpkin: the pumpkin soup's mixer and oven. StartMix runs the mixer (loop 2, the fruit fades
// into juice over 4 s) and shows the arrow and buttons after 5 s, leaving the mixer and its
// loop running; the loop stops with the scene. The oven: OwenOn opens the door and offers the
// dish ("0"); dropped on the closed door it bakes for 5 s (the bar from empty); the cooked dish
// ("1") dropped at AfterCook ends the step with the next button.
//
// The mixer runs once; the oven runs one OvenCycle, so a second tap never restarts the bar and
// the cooked dish cannot leave before the bar is full. Every handler resolves what it needs
// before it changes anything (see StationKit.h).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stations/OvenFlow.h"
#include "stations/StationKit.h"

class Pumpkin : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<Pumpkin>& b);

    static constexpr float kDropRadius = 2.0f;
    static constexpr int kMixClip = 2;  // the machine loop

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;        // hint hand
    platform::Ref<platform::SceneObject> ParentObj;       // drag layer
    platform::Ref<platform::SceneObject> JuiceObj;        // juice in the jug, faded in (image)
    platform::Ref<platform::SceneObject> MixerAnim;       // the mixer (animator)
    platform::Ref<platform::SceneObject> FruitObj;        // fruit in the jug, faded out (image)
    platform::Ref<platform::SceneObject> Arrow;           // shown when mixing ends
    platform::Ref<platform::SceneObject> Btns;            // shown when mixing ends
    platform::Ref<platform::SceneObject> JuiceNextBtn;    // kept for the scenes
    platform::Ref<platform::SceneObject> CloseDoor;       // closed-door picture, the drop target
    platform::Ref<platform::SceneObject> OpenDoor;        // open-door picture
    platform::Ref<platform::SceneObject> BeforeCook;      // the dish to put in ("0"); shown again at the end
    platform::Ref<platform::SceneObject> AfterCook;       // place of the cooked dish; shown at the end
    platform::Ref<platform::SceneObject> OwenBeforeCook;  // raw dish inside the oven
    platform::Ref<platform::SceneObject> OwenAfterCook;   // cooked dish, faded in while baking (image)
    platform::Ref<platform::SceneObject> NextBtn;         // next button
    platform::Ref<platform::SceneObject> Loader;          // loader frame
    platform::Ref<platform::SceneObject> LoaderBar;       // its bar
    std::vector<float> AnimTime;                          // kept for the scenes

    // --- Operations ----------------------------------------------------------------------------
    // Pick-up drag of the oven items: the begin hides the hint, moves only follow the pointer.
    void OwenBeginDrag(platform::SceneObject* obj);
    void OwenOnDrag();
    void OwenEndDrag();
    // The mixer: start (once), and 5 s later the arrow and buttons.
    void StartMix();
    void StopMix();
    // Tap on the oven: door open, the dish draggable.
    void OwenOn();
    // Bar full: door open, hint from the oven to AfterCook.
    void OnCompleteOwen();
    // Scene end: the mixer's loop, left running by StopMix, stops.
    void OnDestroy() override;

    enum class Mixer { Idle, Mixing, Mixed };
    struct WorkingState {
        const station_kit::PickUpDrag& drag;
        Mixer mixer;
        station_kit::OvenCycle::Phase oven;
    };
    WorkingState State() const { return {_drag, _mixer, _oven.Current()}; }

private:
    station_kit::OvenParts Oven();

    station_kit::PickUpDrag _drag;  // CurrObj, CurrId, TempParent, TempIndex, Pos
    station_kit::OvenCycle _oven;
    station_kit::StationLoop _loop;
    Mixer _mixer = Mixer::Idle;
};

PLATFORM_EXTERN_CLASS(Pumpkin);
