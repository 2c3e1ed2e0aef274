// BananaFritters: sections: choosing and cutting; frying.
#include "stations/BananaFritters.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;

namespace {
constexpr float kHandSweepSeconds = 1;
constexpr int kNoId = -1;  // the knife's drag
}  // namespace

// [SECTION] Choosing and cutting -------------------------------------------------------------

void BananaFritters::BananaClick(int n) {
    const int count = static_cast<int>(BananaPiece.size());
    if (n < 0 || n >= count)
        throw platform::ContentError("BananaClick(" + std::to_string(n) + "): BananaPiece has " +
                                     std::to_string(count) + " pictures");
    // Checks the whole array before the first change, so an empty entry cannot stop the hiding
    // loop below with some pictures already gone.
    for (int i = 0; i < count; ++i) NeedAt(*this, BananaPiece, i);
    const bool board = n == kBoardPicture;
    // Knife, hand and table are looked up for the board picture only; the other choices work
    // without them.
    SceneObject* knife = board ? &Need(*this, Knife) : nullptr;
    SceneObject* hand = board ? &Need(*this, HandAnim) : nullptr;
    SceneObject* table = board ? &Need(*this, Table) : nullptr;
    SettingsManager& sounds = station_kit::Sounds();

    sounds.BtnClickSnd();
    for (int i = 0; i < count; ++i) NeedAt(*this, BananaPiece, i).SetActive(false);
    NeedAt(*this, BananaPiece, n).SetActive(true);
    if (!board) return;
    ExtensionMethods::EnableDrag(*knife, true);
    ExtensionMethods::arrowhandAnim(*hand, *knife, *table, kHandSweepSeconds);
}

void BananaFritters::OnBeginDrag(SceneObject* Obj) {
    // The knife gets kNoId directly, while GrabItem, used for the frying items, takes the id from
    // the object's name.
    station_kit::BeginDrag(*this, drag, {station_kit::DraggedItem(Obj), kNoId}, ParentObj, &HandAnim);
}

void BananaFritters::OnDrag() {
    if (drag.Dragging()) drag.Follow();
}

void BananaFritters::OnEndDrag() {
    if (!drag.Dragging()) return;
    SceneObject& item = drag.Item();
    // Holds until the function ends, so every exit below, a thrown error included, returns the
    // item. It therefore has to stand before the first Need and the first return.
    auto home = drag.HomeOnExit();
    SceneObject& knife = Need(*this, Knife);
    // The banana is cut once: a later drop is only returned.
    if (&item != &knife || _cut || !drag.Within(Need(*this, Table), kDropRadius)) return;
    SceneObject& anim = Need(*this, KnifeAnim);
    platform::AudioChannel& cutSound = *platform::Require(KnifeCutSnd.Get(), "KnifeCutSnd");
    SettingsManager& sounds = station_kit::Sounds();

    // Set at the drop and not in NextFun, so that another drop during the 2 s of cutting cannot
    // start a second cut.
    _cut = true;
    // The station's own channel is none of the audio manager's effect channels: it takes the
    // effects volume here, so the effects switch silences it too.
    AudioManager* audio = sounds.audioMngr.Get();
    // Without an audio manager the saved effects volume is used, or 1 if none was saved.
    cutSound.volume = audio != nullptr ? audio->soundVolume : GetEngine().Prefs().GetFloat(PrefKeys::kSoundVolume, 1);
    cutSound.Play();
    knife.SetActive(false);
    anim.SetActive(true);
    InvokeLater("NextFun", kCutSeconds);
}

void BananaFritters::NextFun() {
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& before = Need(*this, Piece1);
    SceneObject& after = Need(*this, Piece2);
    SceneObject& anim = Need(*this, KnifeAnim);
    SceneObject& next = Need(*this, NextBtn);

    sounds.StopLoopSnd();
    before.SetActive(false);
    after.SetActive(true);
    anim.SetActive(false);
    next.SetActive(true);
}

// [SECTION] Frying ---------------------------------------------------------------------------

void BananaFritters::ArrowFun() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), NeedAt(*this, TableItems, kOilId), Need(*this, PanHit),
                                    kHandSweepSeconds);
}

void BananaFritters::OnBananaBeginDrag(SceneObject* Obj) {
    SceneObject& item = station_kit::DraggedItem(Obj);
    // The fritters are recognised by address because their name is no number, which GrabItem would
    // reject. With Fritters unset the comparison fails, and the item goes the usual way by name.
    const station_kit::Grab grab =
        &item == Fritters.Get() ? station_kit::Grab{item, kFrittersId} : station_kit::GrabItem(&item);
    station_kit::BeginDrag(*this, drag, grab, ParentObj, &HandAnim);
}

void BananaFritters::OnBananaDrag() {
    if (drag.Dragging()) drag.Follow();
}

// Relies on Dip hiding each piece it takes: with piece 1 dipped and 2 and 3 showing, piece 2 is
// returned. The fallback gives the hint hand a starting object even when no piece is left showing.
SceneObject& BananaFritters::NextPieceToDip() const {
    for (int i = 1; i <= kPieces; ++i)
        if (SceneObject& piece = NeedAt(*this, TableItems, i); piece.ActiveSelf()) return piece;
    return NeedAt(*this, TableItems, 1);
}

// Compares objects and not ids, so the answer does not depend on how the pieces are named.
bool BananaFritters::IsPieceToDip(const SceneObject& item) const {
    for (int i = 1; i <= kPieces; ++i)
        if (&NeedAt(*this, TableItems, i) == &item) return true;
    return false;
}

void BananaFritters::OnBananaEndDrag() {
    if (!drag.Dragging()) return;
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    const int id = drag.CurrId;
    SceneObject& pan = Need(*this, PanHit);
    SceneObject& bowl = Need(*this, BowlHit);
    SceneObject& dipped = Need(*this, BananaMix);

    // At most one branch runs. Each joins the item's identity with the progress made so far, and
    // an item that fits none is only returned by the guard above.
    if (id == kOilId && !_oilIn && drag.Within(pan, kDropRadius))
        PourOil(item);
    else if (IsPieceToDip(item) && !dipped.ActiveSelf() && drag.Within(bowl, kDropRadius))
        Dip(item);
    else if (id == kDippedId && &item == &dipped)
        PutInPan(item);  // no distance test: the dipped piece goes into the pan from anywhere
    else if (id == kFrittersId && _fried && !_served && drag.Within(Need(*this, ServePlate), kDropRadius))
        Serve(item);
}

void BananaFritters::Serve(SceneObject& fritters) {
    SceneObject& onPlate = Need(*this, Served);
    SceneObject& done = Need(*this, NextBananaFry);
    // Run only for its error on a missing piece; the hiding loop below can then use the entries
    // unchecked.
    for (int i = 0; i < kPieces; ++i) NeedAt(*this, PanObj1, i);
    SettingsManager& sounds = station_kit::Sounds();

    _served = true;
    sounds.DropSnd();
    ExtensionMethods::EnableDrag(fritters, false);
    fritters.SetActive(false);
    for (int i = 0; i < kPieces; ++i) PanObj1[static_cast<size_t>(i)]->SetActive(false);
    onPlate.SetActive(true);
    done.SetActive(true);
}

void BananaFritters::PourOil(SceneObject& oil) {
    SceneObject& smoke = Need(*this, SmokePart);
    SceneObject& pour = Need(*this, OilAnim);
    SceneObject& oilInPan = NeedAt(*this, MainBowlItems, 0);
    SettingsManager& sounds = station_kit::Sounds();

    // Closes the pouring branch of OnBananaEndDrag at once, before the 2 s of pouring have passed.
    _oilIn = true;
    _loop.Play(sounds, kPourClip);
    smoke.SetActive(true);
    ExtensionMethods::EnableDrag(oil, false);
    oil.SetActive(false);
    pour.SetActive(true);
    // The fade and the delayed call share kPourSeconds, so the oil has fully appeared about when
    // the pieces become draggable. Keep the two equal.
    ExtensionMethods::FadeTo(oilInPan, 0, 1, kPourSeconds);
    InvokeLater("NextProps", kPourSeconds);
}

void BananaFritters::NextProps() {
    SceneObject& oil = NeedAt(*this, TableItems, kOilId);
    SceneObject& pour = Need(*this, OilAnim);
    for (int i = 1; i <= kPieces; ++i) NeedAt(*this, TableItems, i);
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& bowl = Need(*this, BowlHit);
    SettingsManager& sounds = station_kit::Sounds();

    // _loop is used again for the sizzle, so the pouring sound ends here, before any piece is
    // released for dragging.
    _loop.Stop(sounds);
    // The oil shows on the table again, but PourOil switched its drag off and nothing here
    // switches it back on.
    oil.SetActive(true);
    pour.SetActive(false);
    for (int i = 1; i <= kPieces; ++i) ExtensionMethods::EnableDrag(NeedAt(*this, TableItems, i), true);
    ExtensionMethods::arrowhandAnim(hand, NextPieceToDip(), bowl, kHandSweepSeconds);
}

void BananaFritters::Dip(SceneObject& piece) {
    SceneObject& dipped = Need(*this, BananaMix);
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& pan = Need(*this, PanHit);
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    AudioManager::PlayEffect(sound_clip::kDip);
    // These two lines carry the state the other methods read: a showing BananaMix blocks the next
    // dip, and a hidden piece is skipped by NextPieceToDip.
    dipped.SetActive(true);
    piece.SetActive(false);
    ExtensionMethods::arrowhandAnim(hand, dipped, pan, kHandSweepSeconds);
}

void BananaFritters::PutInPan(SceneObject& dipped) {
    // Every place in the pan is taken: a stray dipped piece is only returned.
    if (ObjCount < 0 || ObjCount >= kPieces) return;
    SceneObject& inPan = NeedAt(*this, PanObj1, ObjCount);
    // ObjCount is still the count before this piece. For the third piece it is 2, so the piece
    // goes to PanObj1[2] and 2 + 1 == kPieces makes it the last.
    const bool last = ObjCount + 1 == kPieces;
    if (last)
        for (int i = 0; i < kPieces; ++i) NeedAt(*this, PanObj2, i);
    // The last piece needs the loader, the earlier ones need the hint. Only the set that will be
    // used is looked up, and the other pointers stay null.
    SceneObject* frame = last ? &Need(*this, loader) : nullptr;
    SceneObject* bar = last ? &Need(*this, LoaderBar) : nullptr;
    SceneObject* hand = last ? nullptr : &Need(*this, HandAnim);
    SceneObject* nextPiece = last ? nullptr : &NextPieceToDip();
    SceneObject* bowl = last ? nullptr : &Need(*this, BowlHit);
    SettingsManager& sounds = station_kit::Sounds();

    // Hiding the dipped piece frees the bowl for the next one.
    dipped.SetActive(false);
    inPan.SetActive(true);
    // Started with the first piece only and left running through the later ones; OnComplete stops
    // it.
    if (ObjCount == 0) _loop.Play(sounds, sound_clip::kSizzle);
    ++ObjCount;
    sounds.DropSnd();
    if (!last) {
        ExtensionMethods::arrowhandAnim(*hand, *nextPiece, *bowl, kHandSweepSeconds);
        return;
    }
    // The fade takes 4 s and the bar 5 s, so the fried pieces are fully visible about a second
    // before OnComplete runs.
    for (int i = 0; i < kPieces; ++i) ExtensionMethods::FadeTo(NeedAt(*this, PanObj2, i), 0, 1, kFadeSeconds);
    station_kit::StartLoaderBar(*frame, *bar, false, kFrySeconds, *this, "OnComplete");
}

void BananaFritters::OnComplete() {
    SceneObject& frame = Need(*this, loader);
    SceneObject& done = Need(*this, NextBananaFry);
    // Fritters decides how the station ends: unset, NextBananaFry shows at once; set, it waits for
    // Serve.
    SceneObject* fritters = Fritters.Get();
    SceneObject* plate = fritters != nullptr ? &Need(*this, ServePlate) : nullptr;
    SceneObject* hand = fritters != nullptr ? &Need(*this, HandAnim) : nullptr;
    // The result is not used here: a missing Served object is reported now, and not first when the
    // player drops the fritters on the plate.
    if (fritters != nullptr) Need(*this, Served);
    _loop.StopIfStillPlaying();

    frame.SetActive(false);
    // Opens the serving branch of OnBananaEndDrag; until then a drop of the fritters on the plate
    // only returns them.
    _fried = true;
    if (fritters == nullptr) {
        done.SetActive(true);
        return;
    }
    ExtensionMethods::EnableDrag(*fritters, true);
    ExtensionMethods::arrowhandAnim(*hand, *fritters, *plate, kHandSweepSeconds);
}

// The same _loop carries the sizzle, so leaving the scene while the pieces fry stops that sound
// too.
void BananaFritters::OnDestroy() { _loop.StopIfStillPlaying(); }

void BananaFritters::Bind(platform::ClassBuilder<BananaFritters>& b) {
    b.Field("HandAnim", &BananaFritters::HandAnim);
    b.Field("ParentObj", &BananaFritters::ParentObj);
    b.Field("Knife", &BananaFritters::Knife);
    b.Field("Table", &BananaFritters::Table);
    b.Field("KnifeAnim", &BananaFritters::KnifeAnim);
    b.Field("Piece1", &BananaFritters::Piece1);
    b.Field("Piece2", &BananaFritters::Piece2);
    b.Field("NextBtn", &BananaFritters::NextBtn);
    b.Field("OilAnim", &BananaFritters::OilAnim);
    b.Field("PanHit", &BananaFritters::PanHit);
    b.Field("BowlHit", &BananaFritters::BowlHit);
    b.Field("BananaMix", &BananaFritters::BananaMix);
    b.Field("SmokePart", &BananaFritters::SmokePart);
    b.Field("loader", &BananaFritters::loader);
    b.Field("LoaderBar", &BananaFritters::LoaderBar);
    b.Field("NextBananaFry", &BananaFritters::NextBananaFry);
    b.Field("BananaPiece", &BananaFritters::BananaPiece);
    b.Field("TableItems", &BananaFritters::TableItems);
    b.Field("MainBowlItems", &BananaFritters::MainBowlItems);
    b.Field("PanObj1", &BananaFritters::PanObj1);
    b.Field("PanObj2", &BananaFritters::PanObj2);
    b.Field("KnifeCutSnd", &BananaFritters::KnifeCutSnd);
    b.Field("Fritters", &BananaFritters::Fritters);
    b.Field("ServePlate", &BananaFritters::ServePlate);
    b.Field("Served", &BananaFritters::Served);
    b.Method("OnBeginDrag", &BananaFritters::OnBeginDrag);
    b.Method("OnDrag", &BananaFritters::OnDrag);
    b.Method("OnEndDrag", &BananaFritters::OnEndDrag);
    b.Method("OnBananaBeginDrag", &BananaFritters::OnBananaBeginDrag);
    b.Method("OnBananaDrag", &BananaFritters::OnBananaDrag);
    b.Method("OnBananaEndDrag", &BananaFritters::OnBananaEndDrag);
    b.Method("BananaClick", &BananaFritters::BananaClick);
    b.Method("ArrowFun", &BananaFritters::ArrowFun);
    // NextFun, NextProps and OnComplete are called by name, from InvokeLater and StartLoaderBar.
    // These strings must match the ones passed there, so a rename has to change both places.
    b.Method("NextFun", &BananaFritters::NextFun);
    b.Method("NextProps", &BananaFritters::NextProps);
    b.Method("OnComplete", &BananaFritters::OnComplete);
}

PLATFORM_COMPILE_CLASS(BananaFritters);
