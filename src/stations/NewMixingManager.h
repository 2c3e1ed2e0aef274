// NewMixingManager: the mixing station. Ingredients stand on the table and are dragged one at
// a time, in drag order, into the bowl while the hint hand loops from the next one to the bowl.
// A drop closer than 3.0 (planar) to the bowl hides the item, plays its pour animation, fades
// its layer of bowl content in (optionally draining another image's fill) and plays a loop
// sound for the pour time. Items can come in batches. After the last one the station finishes
// at once or runs the loader phase (the bar fills in 5 s while the dish fades in), then raises
// OnComplete.
//
// Every handler first resolves everything it needs; a missing object, an array shorter than
// the index used with it or an item whose name is not its index is a ContentError thrown
// before the handler changes anything. The recipe variants (NewMixingManagerVariants.h)
// change the steps marked as hooks below.
#pragma once

#include <string>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "stations/StationKit.h"

class SettingsManager;
namespace platform {
class Image;
}

class NewMixingManager : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<NewMixingManager>& b);

    // Planar distance to the bowl below which a drop is accepted.
    static constexpr float kDropRadius = 3.0f;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;     // the hint hand
    platform::Ref<platform::SceneObject> ParentObj;    // drag layer
    platform::Ref<platform::SceneObject> BowlHit;      // drop target; its position is the bowl centre
    platform::Ref<platform::SceneObject> NextBtn;      // shown at the end of the loader phase
    platform::Ref<platform::SceneObject> Loader;       // progress bar frame
    platform::Ref<platform::SceneObject> LoaderBar;    // local x scale runs 0 -> 1
    platform::Ref<platform::SceneObject> FinalOutPut;  // image faded in during the loader phase
    platform::Ref<platform::SceneObject> Mixpart;      // shown while a mixing ingredient pours
    platform::Ref<platform::SceneObject> LoaderPart;   // optional: shown during the loader phase
    ObjectArray TableItems;                            // in drag order; element i is named "i"
    ObjectArray MainContent;                           // per item: its layer of bowl content (image)
    ObjectArray CurrAnim;                              // per item: its pour animation
    ObjectArray InVisCurrItems;                        // per item, optional elements: hidden when its pour ends
    ObjectArray MixInc;                                // per item, optional: mixed image that replaces earlier layers
    ObjectArray AnimContentInVis;                      // per item, optional: image whose fill drains during the pour
    ObjectArray OtherInVisObj;                         // per item, optional: shown and hidden with the table item
    ObjectArray TextArr;                               // per item, optional: label shown while the item is next
    std::vector<int> MixVal;                           // per item: 1 = mixing ingredient
    std::vector<int> SeparateArr;                      // batch sizes; empty = one batch of all items
    std::vector<int> LoaderArr;                        // per item, read for the last one: 1 = run the loader phase
    std::vector<float> AnimTime;                       // per item: pour seconds; 0 = instant
    std::string LoaderClip;                            // loop while the loader bar fills (a clip name); "" silent
    platform::SceneEvent OnComplete;                   // raised once when the station is finished

    // --- Operations ----------------------------------------------------------------------------
    // Scene start: hides the items, their companions and the content layers; InitLevel in 1 s.
    void OnStart() override;
    // Shows the first batch and offers its first item.
    void InitLevel();
    // Offers the next item (drag enabled, hand, label) or ends the batch.
    void ShowNextItem();
    // Switches to the next batch or finishes (at once or through the loader phase).
    void checkLevelEnd();
    // Pick-up drag of a table item: begin (the item itself), follow the pointer, drop.
    void OnBeginDrag(platform::SceneObject* obj);
    void OnDrag();
    void OnEndDrag();
    // Number-tween update of a pour: the drain image's fill := 1 - the content's display alpha.
    void ValueUpdateFun();
    // Ends a pour: loop sound off, mixed layers, the item back in place (inert).
    void NextStep();
    // End of the loader phase: loader hidden, NextBtn shown, OnComplete.
    void FryComplete();
    // Scene end: a pour loop still playing stops with the screen.
    void OnDestroy() override;

    // Read-only copy of the working state, for tests and diagnostics.
    struct WorkingState {
        platform::SceneObject* CurrObj;
        int CurrId;
        platform::SceneObject* TempParent;
        int TempIndex;
        platform::Vec3 Pos;
        int curCount, setCount, startIndx, endIndx;
        friend bool operator==(const WorkingState&, const WorkingState&) = default;
    };
    WorkingState State() const;

protected:
    // A pour sound: the drop effect, the loop of the ingredient's kind (named), or loop clip `clip`.
    struct PourSound {
        bool drop = false;
        int clip = 0;
        const char* named = nullptr;
    };

    // --- Variant settings and hooks ------------------------------------------------------------
    // Plain ingredients play loop 0 also when their pour time is 0 (never the drop sound).
    bool _plainAlwaysLoops = false;
    // OnBeginDrag hides the hand before anything else.
    bool _hideHandOnPress = false;
    // Loop clip of a mixing ingredient / of a timed plain ingredient (may check arrays).
    virtual int MixLoopClip() const { return 1; }
    virtual int PlainLoopClip() const { return 0; }
    // Accepted drop: checks for the hooks below, run before anything changes.
    virtual void CheckDropExtras(bool mixing) const {}
    // Accepted drop: after the MixInc fade of a mixing ingredient.
    virtual void AfterMixFade() {}
    // Accepted drop: after the sound, before the pour's end is scheduled.
    virtual void AfterPourSound() {}
    // NextStep: checks for AfterMixStep, then the hook itself (after the mixing step).
    virtual void CheckNextStepExtras() const {}
    virtual void AfterMixStep() {}
    // Loader phase: checks, then the step between showing LoaderPart and Loader.
    virtual void CheckLoaderExtras() const {}
    virtual void BeforeLoaderShown() {}

    int CurrentId() const { return _drag.CurrId; }

private:
    // Accepted drop (steps 1-8): everything checked first.
    void Pour(platform::SceneObject& item);
    // A plain ingredient that pours (not an instant drop) with an Ingredient on its table item
    // plays the loop of its kind instead of the station's own loop.
    PourSound ChoosePourSound(bool mixing, float animTime, const platform::SceneObject& item) const;
    // Items [from, to) and their companions; all checked before any changes.
    void CheckItems(int from, int to) const;
    void SetItemsActive(int from, int to, bool active);
    // What ShowNextItem needs to offer item curCount of a batch ending at `end`.
    void CheckOffer(int end) const;

    // --- Working state ---------------------------------------------------------------------------
    // CurrObj (last pressed), CurrId (its index; after a drop the last dropped), TempParent,
    // TempIndex, Pos.
    station_kit::PickUpDrag _drag;
    station_kit::StationLoop _loop;  // the pour loop this station started
    int curCount = 0;                // items dropped = index offered next
    int setCount = 0;                // current batch in SeparateArr
    int startIndx = 0;               // first item of the current batch
    int endIndx = 0;                 // one past its last item
};

PLATFORM_EXTERN_CLASS(NewMixingManager);
