// ChocolateCake: the lava cake's steps. The bowl screen takes three ingredients ("0", "1", "2")
// dropped on Hit, each poured for 2 s (the first with the drop sound, the others with loop 0);
// after the second the bowl is tapped to shake (3 s) before the third; after the third
// OnComplete is raised. The oven screen: a tap opens the door and offers the cake tin ("0"),
// dropped where the closed door is it bakes for 3 s behind the shut door; the baked cake ("1") dropped on the plate
// gives the plated cake. A poured ingredient comes back to the counter, inert, when its pour ends; with `usedLeave` it
// stays away (it is in the dish now).
//
// A pour, the shake and the oven each act only in their own phase: a drop during a pour, a
// second tap on the bowl or the oven, or the baked cake before the bar is full change nothing.
// The pour loop stops when the pour ends, or with the scene. Every handler resolves what it
// needs before it changes anything (see StationKit.h).
#pragma once

#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneEvent.h"
#include "stations/OvenFlow.h"
#include "stations/StationKit.h"

class ChocolateCake : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ChocolateCake>& b);

    static constexpr float kDropRadius = 2.0f;
    static constexpr int kIngredients = 3;  // TableItems, MainContent and AnimArr hold at least this many

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;         // hint hand
    platform::Ref<platform::SceneObject> ParentObj;        // drag layer
    platform::Ref<platform::SceneObject> Hit;              // the bowl drop target
    platform::Ref<platform::SceneObject> Arrow;            // points at the shake control
    platform::Ref<platform::SceneObject> MainContentAnim;  // the bowl's shake control (animator)
    platform::Ref<platform::SceneObject> AnimContent;      // mixed contents, faded in while shaking (image)
    platform::Ref<platform::SceneObject> CakeMix;          // the cake tin to put in ("0")
    platform::Ref<platform::SceneObject> OwenMix;          // the baked cake to take out ("1")
    platform::Ref<platform::SceneObject> FinalCake;        // baked cake, faded in while baking (image)
    platform::Ref<platform::SceneObject> CloseDoor;        // closed-door picture, the drop target
    platform::Ref<platform::SceneObject> OpenDoor;         // open-door picture
    platform::Ref<platform::SceneObject> Loader;           // loader frame
    platform::Ref<platform::SceneObject> LoaderBar;        // its bar
    platform::Ref<platform::SceneObject> plate;            // drop target of the baked cake (image)
    platform::Ref<platform::SceneObject> Arrow1;           // shown at the end
    ObjectArray TableItems;                                // the three bowl ingredients, ids 0-2
    bool usedLeave = false;                                // a poured ingredient leaves the counter
    ObjectArray MainContent;                               // per id: contents in the bowl (image)
    ObjectArray AnimArr;                                   // per id: pouring animation
    std::vector<const platform::Sprite*> plateCake;        // [0]: the plate with the cake
    platform::SceneEvent OnComplete;                       // raised after the third ingredient

    // --- Operations ----------------------------------------------------------------------------
    // Bowl: pick-up drag of the ingredients (begin and moves hide the hint), drop on Hit.
    void OnBeginDrag(platform::SceneObject* obj);
    void OnDrag();
    void OnEndDrag();
    // Oven: pick-up drag of the tin and the baked cake (begin and moves hide the hint).
    void OnBeginDragOwen(platform::SceneObject* obj);
    void OnDragOwen();
    void OnEndDragOwen();
    // Bowl hint from the first ingredient.
    void ArrowFun();
    // Tap on the bowl after the second ingredient: the shake.
    void ClickFun();
    // Tap on the oven: the tin becomes draggable (the door pictures stay).
    void OwenClickFun();
    // End of a pour (2 s), of the shake (3 s), of the bake (bar full).
    void NextStep();
    void FinishShake();
    void OnCompleteOwen();
    // Scene end: a pour loop still playing stops.
    void OnDestroy() override;

    enum class Bowl { Idle, Pouring, ShakeOffered, Shaking, Done };
    struct WorkingState {
        const station_kit::PickUpDrag& drag;
        Bowl bowl;
        int nextId;
        station_kit::OvenCycle::Phase oven;
    };
    WorkingState State() const { return {_drag, _bowl, _nextId, _oven.Current()}; }

private:
    station_kit::OvenFlow Oven();
    void Begin(platform::SceneObject* obj, int ids, const char* what);
    void Drag();
    void CheckIngredientArrays() const;

    station_kit::PickUpDrag _drag;  // CurrObj, CurrId, TempParent, TempIndex, Pos
    station_kit::OvenCycle _oven;
    station_kit::StationLoop _loop;
    Bowl _bowl = Bowl::Idle;
    int _pourId = 0;  // id of the pouring ingredient
    int _nextId = 0;  // the ingredient the bowl takes next
};

PLATFORM_EXTERN_CLASS(ChocolateCake);
