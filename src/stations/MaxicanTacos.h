// MaxicanTacos: the tortilla's layer rubbed away, the fork, then the taco onto the plate.
//
// ArrowFun hints from item 0 to MainObj. Item 0 is carried by its proxy (RunObj): dropped
// with the proxy within 2 of Table, it shows the layer MainObj and locks itself. Item 1 moved
// over the layer rubs it: every pointer move within 2 of MainObj adds 0.01 to AlphaVal, sets
// the layer's group alpha to 1 - AlphaVal and grows the result MainObj1 to AlphaVal; once
// AlphaVal is not below 1.09 (the 110th move in 32-bit floats) item 1 locks and item 2 is
// offered. Item 2 dropped within 2 of Table plays the fork and fades the taco FinalObj in;
// 2 s later (NextStep) the taco (named "5") may go to the plate, where it shows the plate's
// first child and NextBtn. The objects of FoldAway (the flat tortilla, the used spatula) fade
// out while the taco folds (those with an image) and are gone once it is folded.
//
// The group alpha stored keeps falling below 0 while the rubbing goes on (the renderer draws
// it as 0). Each step happens once and in this order; a drop out of turn is only returned.
// Handlers resolve everything first: a missing object, a short TableItems, MainObj without a
// ViewGroup or an item name that is not a decimal index is a ContentError before anything
// changes.
#pragma once

#include "helpers/ExtensionMethods.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "stations/ProxyCarrier.h"
#include "stations/StationKit.h"

class MaxicanTacos : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<MaxicanTacos>& b);

    static constexpr float kDropRadius = 2;
    static constexpr float kRubStep = 0.01f;
    static constexpr float kRubbedAt = 1.09f;  // AlphaVal from which the layer is rubbed away
    static constexpr float kForkSeconds = 2;
    static constexpr int kLayerId = 0;  // carried by RunObj
    static constexpr int kRubId = 1;
    static constexpr int kForkId = 2;
    static constexpr int kTacoId = 5;  // FinalObj

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> ParentObj;  // drag layer
    platform::Ref<platform::SceneObject> HandAnim;   // hint hand
    platform::Ref<platform::SceneObject> Table;      // target of item 0 (its proxy) and item 2
    platform::Ref<platform::SceneObject> MainObj;    // the layer (with a ViewGroup), rubbed away
    platform::Ref<platform::SceneObject> MainObj1;   // the rubbed result; grows
    platform::Ref<platform::SceneObject> RunObj;     // proxy carrier of item 0
    platform::Ref<platform::SceneObject> FinalObj;   // the finished taco (named "5")
    platform::Ref<platform::SceneObject> plate;      // the plate; its first child is the taco on it
    platform::Ref<platform::SceneObject> NextBtn;    // next button
    platform::Ref<platform::SceneObject> ForkAnim;   // fork animation
    ObjectArray TableItems;                          // items 0, 1 and 2
    ObjectArray FoldAway;                            // optional elements: gone once the taco is folded

private:
    float AlphaVal = 0;  // rubbing progress
    float ScaleVal = 0;  // grows with AlphaVal; not read

public:
    // --- Operations ----------------------------------------------------------------------------
    // First hint: item 0 to MainObj.
    void ArrowFun();
    // Hides the hint; item 0 stays and its proxy shows at the pointer; any other item is
    // picked up under the drag layer.
    void OnBeginDrag(platform::SceneObject* Obj);
    // Follows the pointer (the proxy for item 0); item 1 over the layer rubs it.
    void OnDrag();
    // Drop tests; the item goes back (parent, position, sibling index), then RunObj hides.
    void OnEndDrag();
    // End of the fork: the taco may go to the plate.
    void NextStep();

    float Alpha() const { return AlphaVal; }
    float Scale() const { return ScaleVal; }

    void OnDestroy() override;

private:
    void Rub(platform::SceneObject& item);
    void StopScraping();

    // Drag state.
    platform::Ref<platform::SceneObject> CurrObj;     // item being dragged
    int currId = 0;                                   // its id
    platform::Ref<platform::SceneObject> TempParent;  // its parent before the drag
    int TempIndex = 0;                                // its sibling index before the drag
    platform::Vec3 pos;                               // its world position before the drag

    station_kit::ProxyCarrier proxy;
    bool _layerShown = false;  // item 0 is on the table
    bool _forked = false;      // item 2 has been dropped
    bool _ready = false;       // NextStep ran: the taco may go to the plate
    bool _served = false;      // the taco is on the plate
    bool _scraping = false;    // the spatula's scrape plays
    station_kit::StationLoop _loop;
};

PLATFORM_EXTERN_CLASS(MaxicanTacos);
