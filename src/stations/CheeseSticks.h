// CheeseSticks: a cheese block cut TotalCut times, then a screen where three ingredients
// (ids 0-2) and the cheese sticks (ids 3 and up) are dropped onto their places.
//
// Cutting: the knife dropped within 2 of HitObj disappears while the cut animation plays;
// 1.5 s later the uncut piece gives way to the cut one and the knife comes back, or, after the
// last cut, NextBtn shows. Placing: item k dropped within 2 of MixHitArr[k] disappears; an
// ingredient shows FinalMix[k] (ingredient 0 also locks the cheese sticks); a stick shows the
// next FinalCheeseArr picture and unlocks the sticks still on the board. After the fourth
// stick MixNextBtn shows and the remaining sticks stay locked.
//
// With DipArr set, a stick first goes through those bowls in turn (flour, egg, crumbs): dropped
// within 2 of the next one, once that bowl shows (it is filled), it is dipped (drop sound, its picture becomes
// DipPictures[bowl]) and comes back to the board, the hand leading on to its next bowl; only after the last bowl does
// its place take it.
//
// Handlers resolve everything first: a missing object, an array shorter than the index used
// or an item whose name is not its id is a ContentError before anything changes. A drop
// after the last cut or the fourth stick is only returned.
#pragma once

#include <map>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "stations/StationKit.h"

class CheeseSticks : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<CheeseSticks>& b);

    static constexpr float kDropRadius = 2;
    static constexpr float kCutSeconds = 1.5f;
    // Ids below this are ingredients; from it on, cheese sticks.
    static constexpr int kFirstCheeseId = 3;
    static constexpr int kSticks = 4;

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;     // hint hand
    platform::Ref<platform::SceneObject> ParentObj;    // drag layer
    platform::Ref<platform::SceneObject> KnifeObj;     // the knife
    platform::Ref<platform::SceneObject> HitObj;       // the knife's drop target
    platform::Ref<platform::SceneObject> NextBtn;      // shown after the last cut
    platform::Ref<platform::SceneObject> MixNextBtn;   // shown after the fourth stick
    ObjectArray BeforeCutArr;                          // per cut: uncut piece
    ObjectArray AfterCutArr;                           // per cut: cut piece
    ObjectArray AnimArr;                               // per cut: cutting animation
    ObjectArray MixHitArr;                             // per item id: its drop target
    ObjectArray FinalMix;                              // per ingredient id 0-2: what it leaves in place
    ObjectArray HandStartArr;                          // per item id: hint start after it is placed
    ObjectArray HandEndArr;                            // per item id: hint end after it is placed
    ObjectArray FinalCheeseArr;                        // per placed-stick count: the stick in place
    ObjectArray CheeseArr;                             // the draggable cheese sticks
    ObjectArray DipArr;                                // optional: bowls every stick goes through first
    std::vector<const platform::Sprite*> DipPictures;  // per bowl: the stick's picture after it

private:
    int CutCount = 0;  // cuts done

public:
    int TotalCut = 0;     // number of cuts
    int CheeseCount = 0;  // sticks placed

    // --- Operations ----------------------------------------------------------------------------
    // Scene start: hint from the knife to HitObj.
    void OnStart() override;
    // Knife: pick-up drag (hides the hint), follow the pointer, drop within 2 of HitObj.
    void OnBeginDrag(platform::SceneObject* Obj);
    void OnDrag();
    void OnEndDrag();
    // Ingredients and sticks: pick-up drag onto MixHitArr[id].
    void OnCheseBeginDrag(platform::SceneObject* Obj);
    void OnCheseDrag();
    void OnCheseEndDrag();
    // First hint of the placing screen: HandStartArr[3] -> HandEndArr[3].
    void MixHandFun();
    // Ends a cut: cut piece shown; the knife returns, or NextBtn after the last cut.
    void NextStep();

    int Cuts() const { return CutCount; }
    // Bowls stick `id` has been through.
    int Dips(int id) const;

private:
    // A stick dropped in its next bowl (checked by the caller); returns where it goes next.
    platform::SceneObject& Dip(platform::SceneObject& item, int k, size_t bowl);
    std::map<int, size_t> _dips;  // per stick id: bowls passed

    // Pick-up drag shared by both begin handlers.
    void PickUp(platform::SceneObject* obj);
    // Returns a placing item when it goes out of scope (also on a ContentError): sibling
    // index, position, then parent, so the item ends last among its siblings.
    class ReturnLast {
    public:
        explicit ReturnLast(const station_kit::PickUpDrag& drag) : _drag(drag) {}
        ReturnLast(const ReturnLast&) = delete;
        ReturnLast& operator=(const ReturnLast&) = delete;
        ~ReturnLast();

    private:
        const station_kit::PickUpDrag& _drag;
    };
    void PlaceIngredient(platform::SceneObject& item, int k);
    void PlaceStick(platform::SceneObject& item, int k);

    // Drag state: CurrObj, CurrId, TempParent, TempIndex, Pos.
    station_kit::PickUpDrag drag;
};

PLATFORM_EXTERN_CLASS(CheeseSticks);
