// BananaFritters: sections: choosing and cutting; frying.
#include "stations/BananaFritters.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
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
    for (int i = 0; i < count; ++i) NeedAt(BananaPiece, i, "BananaPiece");
    const bool board = n == kBoardPicture;
    SceneObject* knife = board ? &Need(Knife, "Knife") : nullptr;
    SceneObject* hand = board ? &Need(HandAnim, "HandAnim") : nullptr;
    SceneObject* table = board ? &Need(Table, "Table") : nullptr;
    SettingsManager& sounds = station_kit::Sounds();

    sounds.BtnClickSnd();
    for (int i = 0; i < count; ++i) NeedAt(BananaPiece, i, "BananaPiece").SetActive(false);
    NeedAt(BananaPiece, n, "BananaPiece").SetActive(true);
    if (!board) return;
    ExtensionMethods::EnableDrag(*knife, true);
    ExtensionMethods::arrowhandAnim(*hand, *knife, *table, kHandSweepSeconds);
}

void BananaFritters::OnBeginDrag(SceneObject* Obj) {
    SceneObject& item = *platform::Require(Obj, "dragged item");
    SceneObject& layer = Need(ParentObj, "ParentObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");

    ExtensionMethods::HideHand(hand);
    drag.Begin(item, kNoId, layer);
}

void BananaFritters::OnDrag() {
    if (drag.Dragging()) drag.Follow();
}

void BananaFritters::OnEndDrag() {
    if (!drag.Dragging()) return;
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    SceneObject& knife = Need(Knife, "Knife");
    // The banana is cut once: a later drop is only returned.
    if (&item != &knife || _cut || !drag.Within(Need(Table, "Table"), kDropRadius)) return;
    SceneObject& anim = Need(KnifeAnim, "KnifeAnim");
    platform::AudioChannel& cutSound = *platform::Require(KnifeCutSnd.Get(), "KnifeCutSnd");
    SettingsManager& sounds = station_kit::Sounds();

    _cut = true;
    // The station's own channel is none of the audio manager's effect channels: it takes the
    // effects volume here, so the effects switch silences it too.
    AudioManager* audio = sounds.audioMngr.Get();
    cutSound.volume = audio != nullptr ? audio->soundVolume : GetEngine().Prefs().GetFloat(PrefKeys::kSoundVolume, 1);
    cutSound.Play();
    knife.SetActive(false);
    anim.SetActive(true);
    InvokeLater("NextFun", kCutSeconds);
}

void BananaFritters::NextFun() {
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& before = Need(Piece1, "Piece1");
    SceneObject& after = Need(Piece2, "Piece2");
    SceneObject& anim = Need(KnifeAnim, "KnifeAnim");
    SceneObject& next = Need(NextBtn, "NextBtn");

    sounds.StopLoopSnd();
    before.SetActive(false);
    after.SetActive(true);
    anim.SetActive(false);
    next.SetActive(true);
}

// [SECTION] Frying ---------------------------------------------------------------------------

void BananaFritters::ArrowFun() {
    ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), NeedAt(TableItems, kOilId, "TableItems"),
                                    Need(PanHit, "PanHit"), kHandSweepSeconds);
}

void BananaFritters::OnBananaBeginDrag(SceneObject* Obj) {
    SceneObject& item = *platform::Require(Obj, "dragged item");
    const int id = &item == Fritters.Get() ? kFrittersId : station_kit::ParseId(item.Name());
    SceneObject& layer = Need(ParentObj, "ParentObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");

    ExtensionMethods::HideHand(hand);
    drag.Begin(item, id, layer);
}

void BananaFritters::OnBananaDrag() {
    if (drag.Dragging()) drag.Follow();
}

SceneObject& BananaFritters::NextPieceToDip() const {
    for (int i = 1; i <= kPieces; ++i)
        if (SceneObject& piece = NeedAt(TableItems, i, "TableItems"); piece.ActiveSelf()) return piece;
    return NeedAt(TableItems, 1, "TableItems");
}

bool BananaFritters::IsPieceToDip(const SceneObject& item) const {
    for (int i = 1; i <= kPieces; ++i)
        if (&NeedAt(TableItems, i, "TableItems") == &item) return true;
    return false;
}

void BananaFritters::OnBananaEndDrag() {
    if (!drag.Dragging()) return;
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    const int id = drag.CurrId;
    SceneObject& pan = Need(PanHit, "PanHit");
    SceneObject& bowl = Need(BowlHit, "BowlHit");
    SceneObject& dipped = Need(BananaMix, "BananaMix");

    if (id == kOilId && !_oilIn && drag.Within(pan, kDropRadius))
        PourOil(item);
    else if (IsPieceToDip(item) && !dipped.ActiveSelf() && drag.Within(bowl, kDropRadius))
        Dip(item);
    else if (id == kDippedId && &item == &dipped)
        PutInPan(item);  // no distance test: the dipped piece goes into the pan from anywhere
    else if (id == kFrittersId && _fried && !_served && drag.Within(Need(ServePlate, "ServePlate"), kDropRadius))
        Serve(item);
}

void BananaFritters::Serve(SceneObject& fritters) {
    SceneObject& onPlate = Need(Served, "Served");
    SceneObject& done = Need(NextBananaFry, "NextBananaFry");
    for (int i = 0; i < kPieces; ++i) NeedAt(PanObj1, i, "PanObj1");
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
    SceneObject& smoke = Need(SmokePart, "SmokePart");
    SceneObject& pour = Need(OilAnim, "OilAnim");
    SceneObject& oilInPan = NeedAt(MainBowlItems, 0, "MainBowlItems");
    SettingsManager& sounds = station_kit::Sounds();

    _oilIn = true;
    _loop.Play(sounds, kPourClip);
    smoke.SetActive(true);
    ExtensionMethods::EnableDrag(oil, false);
    oil.SetActive(false);
    pour.SetActive(true);
    ExtensionMethods::FadeTo(oilInPan, 0, 1, kPourSeconds);
    InvokeLater("NextProps", kPourSeconds);
}

void BananaFritters::NextProps() {
    SceneObject& oil = NeedAt(TableItems, kOilId, "TableItems");
    SceneObject& pour = Need(OilAnim, "OilAnim");
    for (int i = 1; i <= kPieces; ++i) NeedAt(TableItems, i, "TableItems");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& bowl = Need(BowlHit, "BowlHit");
    SettingsManager& sounds = station_kit::Sounds();

    _loop.Stop(sounds);
    oil.SetActive(true);
    pour.SetActive(false);
    for (int i = 1; i <= kPieces; ++i) ExtensionMethods::EnableDrag(NeedAt(TableItems, i, "TableItems"), true);
    ExtensionMethods::arrowhandAnim(hand, NextPieceToDip(), bowl, kHandSweepSeconds);
}

void BananaFritters::Dip(SceneObject& piece) {
    SceneObject& dipped = Need(BananaMix, "BananaMix");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& pan = Need(PanHit, "PanHit");
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    dipped.SetActive(true);
    piece.SetActive(false);
    ExtensionMethods::arrowhandAnim(hand, dipped, pan, kHandSweepSeconds);
}

void BananaFritters::PutInPan(SceneObject& dipped) {
    // Every place in the pan is taken: a stray dipped piece is only returned.
    if (ObjCount < 0 || ObjCount >= kPieces) return;
    SceneObject& inPan = NeedAt(PanObj1, ObjCount, "PanObj1");
    const bool last = ObjCount + 1 == kPieces;
    if (last)
        for (int i = 0; i < kPieces; ++i) NeedAt(PanObj2, i, "PanObj2");
    SceneObject* frame = last ? &Need(loader, "loader") : nullptr;
    SceneObject* bar = last ? &Need(LoaderBar, "LoaderBar") : nullptr;
    SceneObject* hand = last ? nullptr : &Need(HandAnim, "HandAnim");
    SceneObject* nextPiece = last ? nullptr : &NextPieceToDip();
    SceneObject* bowl = last ? nullptr : &Need(BowlHit, "BowlHit");
    SettingsManager& sounds = station_kit::Sounds();

    dipped.SetActive(false);
    inPan.SetActive(true);
    ++ObjCount;
    sounds.DropSnd();
    if (!last) {
        ExtensionMethods::arrowhandAnim(*hand, *nextPiece, *bowl, kHandSweepSeconds);
        return;
    }
    for (int i = 0; i < kPieces; ++i) ExtensionMethods::FadeTo(NeedAt(PanObj2, i, "PanObj2"), 0, 1, kFadeSeconds);
    station_kit::StartLoaderBar(*frame, *bar, false, kFrySeconds, *this, "OnComplete");
}

void BananaFritters::OnComplete() {
    SceneObject& frame = Need(loader, "loader");
    SceneObject& done = Need(NextBananaFry, "NextBananaFry");
    SceneObject* fritters = Fritters.Get();
    SceneObject* plate = fritters != nullptr ? &Need(ServePlate, "ServePlate") : nullptr;
    SceneObject* hand = fritters != nullptr ? &Need(HandAnim, "HandAnim") : nullptr;
    if (fritters != nullptr) Need(Served, "Served");

    frame.SetActive(false);
    _fried = true;
    if (fritters == nullptr) {
        done.SetActive(true);
        return;
    }
    ExtensionMethods::EnableDrag(*fritters, true);
    ExtensionMethods::arrowhandAnim(*hand, *fritters, *plate, kHandSweepSeconds);
}

void BananaFritters::OnDestroy() { _loop.StopIfStillPlaying(); }
