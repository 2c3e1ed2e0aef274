// ChickenPotPie: ingredients and counted pieces dropped onto their places in the pie dish.
//
// Item k dropped within 2 of MixHitArr[k] (item 0 measured on its proxy RunObj, the item
// itself staying in place) disappears with the drop sound. An ingredient (k < 3) leaves
// FinalMix[k] (item 0 also locks itself) and hints HandStartArr[k] -> HandEndArr[k]. A
// counted piece (k >= 3) shows the next FinalMixArr picture; after the third MixNextBtn shows
// and the pieces still out are locked, otherwise the hint moves on and the pieces still out
// are draggable. MixHandFun gives the hint HandStartArr[3] -> HandEndArr[3]. RunObj shows at
// the pointer when item 0's drag begins and hides after every release of item 0.
//
// Each ingredient is placed once; a piece after the third is only returned. Handlers resolve
// everything first: a missing object, an array shorter than the index used or an item whose
// name is not a decimal index is a ContentError before anything changes.
#pragma once

#include <string>
#include <vector>

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stations/ProxyCarrier.h"
#include "stations/StationKit.h"

class ChickenPotPie : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ChickenPotPie>& b);

    static constexpr float kDropRadius = 2;
    static constexpr int kFirstPieceId = 3;  // ids below are ingredients
    static constexpr int kPieces = 3;        // counted pieces to place

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;      // hint hand
    platform::Ref<platform::SceneObject> ParentObj;     // drag layer
    platform::Ref<platform::SceneObject> Hit;           // not used
    platform::Ref<platform::SceneObject> CurrInvisObj;  // not used
    platform::Ref<platform::SceneObject> MixNextBtn;    // shown after the third piece
    platform::Ref<platform::SceneObject> RunObj;        // proxy carrier of item 0
    ObjectArray MixHitArr;                              // per item id: its drop target
    ObjectArray FinalMix;                               // per ingredient id 0-2: what it leaves
    ObjectArray HandStartArr;                           // per item id: hint start after it is placed
    ObjectArray HandEndArr;                             // per item id: hint end after it is placed
    ObjectArray MixArr;                                 // the draggable counted pieces
    ObjectArray FinalMixArr;                            // per placed-piece count: the piece in place
    // Per ingredient id, optional: a clip (sound_clip) played over the drop sound when it is
    // placed ("brush" for the glaze); "" or a missing entry plays the drop sound alone.
    std::vector<std::string> PlaceClips;

private:
    int MixCount = 0;  // counted pieces placed

public:
    // --- Operations ----------------------------------------------------------------------------
    // Hint HandStartArr[3] -> HandEndArr[3].
    void MixHandFun();
    // Hides the hint; item 0 stays and its proxy shows at the pointer; any other item is
    // picked up under the drag layer.
    void OnMixBeginDrag(platform::SceneObject* Obj);
    void OnMixDrag();
    // Drop onto MixHitArr[id]; RunObj hides (item 0), then the item goes back.
    void OnMixEndDrag();

    int Count() const { return MixCount; }

private:
    void PlaceIngredient(platform::SceneObject& item, platform::SceneObject& carried, int k);
    void PlacePiece(platform::SceneObject& item, int k);

    // Drag state: CurrObj, CurrId, TempParent, TempIndex, Pos (item 0 is only remembered).
    station_kit::PickUpDrag drag;
    station_kit::ProxyCarrier proxy;
    bool _placed[kFirstPieceId] = {};  // ingredients already in the dish
};

PLATFORM_EXTERN_CLASS(ChickenPotPie);
