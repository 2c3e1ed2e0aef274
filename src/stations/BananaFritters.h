// BananaFritters: choose the banana picture, cut it, pour the oil into the pan, dip three
// pieces in the batter bowl and fry them under the loader bar.
//
// Choosing and cutting: BananaClick(n) shows picture n only; picture 3 (the banana on the
// board) makes the knife draggable. The knife dropped within 2 of Table plays the knife's
// cut sound and the cut animation; 2 s later (NextFun) the cut banana and NextBtn show.
// Frying: ArrowFun hints from the oil to the pan. The oil (id 0) dropped within 2 of PanHit
// pours (loop 0, smoke, the oil fades in); 2 s later (NextProps) the three pieces (ids 1-3)
// become draggable. A piece dropped within 2 of BowlHit while no dipped piece shows is
// dipped: BananaMix (id 4) shows at the bowl. BananaMix released anywhere goes into the pan
// as the next PanObj1 piece; the third starts the 4 s fade of the fried pieces and the 5 s
// bar, whose end (OnComplete) shows NextBananaFry. With Fritters set, the fried pieces are served
// first: at the bar's end the fritters (Fritters, carried as one) may be dragged, with the hand
// showing the way, onto ServePlate; dropped within 2 of it they show there (Served), leave the
// pan, and NextBananaFry shows.
//
// The bowl takes only the three pieces (not the oil, not the knife). The knife cuts once and
// the oil pours once; a fourth dipped piece is only returned. The knife's own sound channel
// follows the effects switch like every other effect. Handlers resolve everything first: a
// missing object, a short array, a picture index outside BananaPiece or an item name that is
// not a decimal index is a ContentError before anything changes.
#pragma once

#include "helpers/ExtensionMethods.h"
#include "platform/components/AudioChannel.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "stations/StationKit.h"

class BananaFritters : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<BananaFritters>& b);

    static constexpr float kDropRadius = 2;
    static constexpr float kCutSeconds = 2;
    static constexpr float kPourSeconds = 2;
    static constexpr float kFadeSeconds = 4;
    static constexpr float kFrySeconds = 5;
    static constexpr int kBoardPicture = 3;  // the picture that brings the knife
    static constexpr int kOilId = 0;
    static constexpr int kDippedId = 4;    // BananaMix
    static constexpr int kPieces = 3;      // pieces dipped and fried
    static constexpr int kPourClip = 0;    // loop clip of the pouring oil
    static constexpr int kFrittersId = 5;  // Fritters, which carries no number of its own

    // --- Configuration (scene) ---------------------------------------------------------------
    platform::Ref<platform::SceneObject> HandAnim;       // hint hand
    platform::Ref<platform::SceneObject> ParentObj;      // drag layer
    platform::Ref<platform::SceneObject> Knife;          // the knife
    platform::Ref<platform::SceneObject> Table;          // its drop target
    platform::Ref<platform::SceneObject> KnifeAnim;      // the cutting animation
    platform::Ref<platform::SceneObject> Piece1;         // the banana before the cut
    platform::Ref<platform::SceneObject> Piece2;         // the banana after the cut
    platform::Ref<platform::SceneObject> NextBtn;        // shown after the cut
    platform::Ref<platform::SceneObject> OilAnim;        // the oil pouring
    platform::Ref<platform::SceneObject> PanHit;         // the pan: drop target of the oil
    platform::Ref<platform::SceneObject> BowlHit;        // the batter bowl: dipping target
    platform::Ref<platform::SceneObject> BananaMix;      // a dipped piece (named "4")
    platform::Ref<platform::SceneObject> SmokePart;      // smoke once the oil is in
    platform::Ref<platform::SceneObject> loader;         // loader frame
    platform::Ref<platform::SceneObject> LoaderBar;      // its bar
    platform::Ref<platform::SceneObject> NextBananaFry;  // shown when frying ends
    ObjectArray BananaPiece;                             // banana pictures, one shown at a time
    ObjectArray TableItems;                              // [0] the oil, [1]-[3] the pieces to dip
    ObjectArray MainBowlItems;                           // [0] the oil in the pan
    ObjectArray PanObj1;                                 // per fried-piece count: a piece in the pan
    ObjectArray PanObj2;                                 // the three fried pieces
    platform::Ref<platform::AudioChannel> KnifeCutSnd;   // this station's knife sound
    platform::Ref<platform::SceneObject> Fritters;       // optional: the fried pieces, carried as one
    platform::Ref<platform::SceneObject> ServePlate;     // where they are served
    platform::Ref<platform::SceneObject> Served;         // the fritters shown on it

private:
    [[maybe_unused]] int BananaCount = 0;  // not used
    int ObjCount = 0;                      // pieces put in the pan

public:
    // --- Operations ----------------------------------------------------------------------------
    // Shows BananaPiece[n] only (click sound); n == 3 also offers the knife.
    void BananaClick(int n);
    // Knife: pick-up drag (hides the hint), follow, drop within 2 of Table.
    void OnBeginDrag(platform::SceneObject* Obj);
    void OnDrag();
    void OnEndDrag();
    // End of the cut: cut banana and NextBtn.
    void NextFun();
    // First hint of the frying: the oil to the pan.
    void ArrowFun();
    // Oil, pieces and the dipped piece: pick-up drag by id.
    void OnBananaBeginDrag(platform::SceneObject* Obj);
    void OnBananaDrag();
    void OnBananaEndDrag();
    // End of the pour: the pieces become draggable.
    void NextProps();
    // End of the frying bar.
    void OnComplete();
    // The pour loop stops with the scene if it still plays.
    void OnDestroy() override;

    int PiecesInPan() const { return ObjCount; }
    bool Cut() const { return _cut; }
    bool OilIn() const { return _oilIn; }
    bool ServedOnPlate() const { return _served; }

private:
    bool IsPieceToDip(const platform::SceneObject& item) const;
    // The first of the pieces still on the table (the hint starts there), else TableItems[1].
    platform::SceneObject& NextPieceToDip() const;
    void PourOil(platform::SceneObject& oil);
    void Dip(platform::SceneObject& piece);
    void PutInPan(platform::SceneObject& dipped);
    void Serve(platform::SceneObject& fritters);

    // Drag state: CurrObj, CurrId (-1 for the knife, which has no id), TempParent, TempIndex, Pos.
    station_kit::PickUpDrag drag;
    bool _cut = false;    // the knife has been dropped on the banana
    bool _oilIn = false;  // the oil has been poured
    bool _fried = false;  // the bar is full: the fritters may be served
    bool _served = false;
    station_kit::StationLoop _loop;
};

PLATFORM_EXTERN_CLASS(BananaFritters);
