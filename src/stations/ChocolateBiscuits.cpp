// ChocolateBiscuits: the two ovens share one flow over their own parts; the plating counts
// the biscuits.
#include "stations/ChocolateBiscuits.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::OvenCycle;
using Phase = station_kit::OvenCycle::Phase;

namespace {

// Item "0" goes into the oven; the baked tray goes to its place.
void DropInOven(station_kit::OvenFlow oven, const station_kit::PickUpDrag& drag) {
    // OnBeginDrag lets through ids 0 and 1 only, so the other branch means item 1.
    if (drag.CurrId == 0)
        oven.DishIn(drag);
    else
        oven.DishOut(drag);
}

constexpr float kHandSweepSeconds = 1;
constexpr float kBakeSeconds = 5;
constexpr float kBakedFadeSeconds = 4;
constexpr int kItemIds = 2;  // "0" and "1" in every stage

}  // namespace

namespace {
// The parts both ovens share, with one oven's doors; each adds its trays and places.
station_kit::OvenParts BiscuitOven(const ChocolateBiscuits& s, station_kit::Part closed, station_kit::Part open,
                                   station_kit::StationLoop& loop) {
    // The station's fields are handed over by address and nothing is looked up here. The parts
    // also point to the station's sound loop, so they must not outlive the station.
    station_kit::OvenParts p = station_kit::OvenFrame(&s.HandAnim, closed, open, &s.Loader, &s.LoaderBar,
                                                      ChocolateBiscuits::kDropRadius, kHandSweepSeconds);
    p.doneClip = sound_clip::kOvenDing;
    p.tapClip = sound_clip::kOvenDoor;
    p.bakingLoop = sound_clip::kBake;
    p.loop = &loop;
    p.cookedFadeSeconds = kBakedFadeSeconds;
    p.bakeSeconds = kBakeSeconds;
    return p;
}
}  // namespace

// Builds the first oven's flow anew for each event. That works because the progress is kept in
// _oven, not in the returned object, so a tap, a drop and a full bar all continue the same cycle.
station_kit::OvenFlow ChocolateBiscuits::First() {
    station_kit::OvenParts p = BiscuitOven(*this, &CloseDoor, &OpenDoor, _loop);
    p.offered = p.tapHintFrom = &FirstObj1;
    p.tapHintTo = p.bakedHintFrom = &CloseDoor;
    // One object plays both roles: it appears inside the oven and is hidden again once baked.
    p.showInside = p.hideWhenBaked = {&BeforeOwen};
    p.cooked = &AfterOwen;
    // Has to match the name registered in Bind, whose method passes the event back to
    // First().BarFull().
    p.onFull = "OnComplete";
    // In this oven the hint after baking leads to FirstObj1, while the tray is accepted at
    // FirstObj2. The second oven uses FinalObj1 for both.
    p.bakedHintTo = &FirstObj1;
    p.place = &FirstObj2;
    p.showServed = {&FirstObj2, &NextBtn};
    return {*this, _oven, std::move(p)};
}

// Same flow over the second set of parts. Its own cycle, _oven1, keeps its progress apart from the
// first oven, though both share _loop and the drag record.
station_kit::OvenFlow ChocolateBiscuits::Second() {
    station_kit::OvenParts p = BiscuitOven(*this, &CloseDoor1, &OpenDoor1, _loop);
    p.offered = p.tapHintFrom = &FirstObj3;
    p.tapHintTo = p.bakedHintFrom = &CloseDoor1;
    p.showInside = p.hideWhenBaked = {&BeforeOwen1};
    p.cooked = &AfterOwen1;
    // Set for this oven only; the first one keeps the default.
    p.barFromEmpty = true;
    // Must differ from the first oven's name, or the full bar would advance the wrong cycle.
    p.onFull = "OnComplete1";
    p.bakedHintTo = &FinalObj1;
    p.place = &FinalObj1;
    p.showServed = {&FinalObj1, &NextBtn2};
    return {*this, _oven1, std::move(p)};
}

// [SECTION] Drag -----------------------------------------------------------------------------

void ChocolateBiscuits::OnBeginDrag(SceneObject* obj) {
    // Accepts ids from 0 up to kItemIds - 1, so an item named "2" is refused. No hand is passed,
    // so the hint stays up at pick-up and is hidden by OnDrag when the item first moves.
    const auto grab = station_kit::GrabItem(obj, kItemIds, "ChocolateBiscuits (0 or 1)");
    station_kit::BeginDrag(*this, _drag, grab, ParentObj, nullptr);
}

// Repeats the hiding on each drag event, so a hint started in the middle of a drag disappears at
// the next move.
void ChocolateBiscuits::OnDrag() {
    if (!_drag.Dragging()) return;  // the begin stopped on a content error
    SceneObject& hand = Need(*this, HandAnim);
    ExtensionMethods::HideHand(hand);
    _drag.Follow();
}

// [SECTION] Ovens ----------------------------------------------------------------------------

void ChocolateBiscuits::OwenClickFun() { First().Tap(); }
void ChocolateBiscuits::OwenClickFun1() { Second().Tap(); }
void ChocolateBiscuits::OnComplete() { First().BarFull(); }
void ChocolateBiscuits::OnComplete1() { Second().BarFull(); }
// The baking loop could otherwise go on after the station is gone. One call covers both ovens
// because they share _loop.
void ChocolateBiscuits::OnDestroy() { _loop.StopIfStillPlaying(); }

// The guard is taken before the flow is built, so the item returns home whether the oven accepts
// it, ignores it or throws.
void ChocolateBiscuits::OnEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    DropInOven(First(), _drag);
}

// Differs from OnEndDrag only in the oven it feeds. Nothing in the drag record tells the ovens
// apart, so the handler that is called decides.
void ChocolateBiscuits::OnOwenEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    DropInOven(Second(), _drag);
}

// [SECTION] Plating --------------------------------------------------------------------------

void ChocolateBiscuits::ArrowFun() {
    // A full plate needs no hint, and returning first means no objects are required by then.
    if (Finalcount >= kBiscuits) return;
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& first = Need(*this, FirstDrag);
    SceneObject& bowl = Need(*this, BowlHit);
    ExtensionMethods::arrowhandAnim(hand, first, bowl, kHandSweepSeconds);
}

// Plating alternates between two drops. Item 0 dropped at BowlHit brings out a portion and hides
// itself; item 1 dropped at the plate turns that portion into the next biscuit. _portionOut tells
// which of the two is due, and a drop out of turn is only returned.
void ChocolateBiscuits::OnFinalEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    SceneObject& item = _drag.Item();
    if (Finalcount >= kBiscuits) return;  // the plate is full
    if (_drag.CurrId == 0) {
        SceneObject& bowl = Need(*this, BowlHit);
        // While a portion is waiting, another scoop is refused; otherwise it would play the sounds
        // and hint again without adding a portion.
        if (_portionOut || !_drag.Within(bowl, kDropRadius)) return;
        // Resolved before the first sound, so a missing object leaves the spoon and the portion as
        // they were.
        SettingsManager& sounds = station_kit::Sounds();
        SceneObject& portion = Need(*this, MixDragObj);
        SceneObject& plate = Need(*this, Plate);
        SceneObject& hand = Need(*this, HandAnim);

        sounds.DropSnd();
        AudioManager::PlayEffect(scoopClip);
        ExtensionMethods::arrowhandAnim(hand, portion, plate, kHandSweepSeconds);
        portion.SetActive(true);
        item.SetActive(false);
        // The next drop carries a different item, so the hidden spoon has to be remembered here to
        // be shown again.
        _spoon = &item;
        _portionOut = true;
        return;
    }
    SceneObject& plate = Need(*this, Plate);
    // Without a scoop first, item 1 does not count, even right on the plate.
    if (!_portionOut || !_drag.Within(plate, kDropRadius)) return;
    // Checks the whole list on each accepted drop, although one entry is used. A list that is too
    // short thus fails at the first biscuit rather than partway through the plate.
    if (FinalObj.size() < static_cast<size_t>(kBiscuits))
        throw platform::ContentError("FinalObj has " + std::to_string(FinalObj.size()) + " biscuits, needs " +
                                     std::to_string(kBiscuits));
    SettingsManager& sounds = station_kit::Sounds();
    // Finalcount is still the number already plated, which is the index of the biscuit to show; it
    // goes up only after that.
    SceneObject& biscuit = station_kit::NeedAt(*this, FinalObj, Finalcount);
    SceneObject& again = Need(*this, FirstBowl);
    // True when this drop fills the plate. Only then is NextBtn1 required; before that Arrow is.
    const bool last = Finalcount + 1 == kBiscuits;
    SceneObject* next = last ? &Need(*this, NextBtn1) : nullptr;
    SceneObject* arrow = last ? nullptr : &Need(*this, Arrow);

    sounds.DropSnd();
    AudioManager::PlayEffect(portionClip);
    item.SetActive(false);
    biscuit.SetActive(true);
    ++Finalcount;
    // Opens the next round: item 0 is accepted again and item 1 refused.
    _portionOut = false;
    if (last) {
        // After the last biscuit the bowl is locked, and the return below leaves the spoon hidden.
        ExtensionMethods::EnableDrag(again, false);
        next->SetActive(true);
        GetEngine().Log().Write("finish-------------");
        return;
    }
    // FirstBowl is made draggable again for the next round.
    ExtensionMethods::EnableDrag(again, true);
    arrow->SetActive(true);
    // The spoon went into the bowl and was hidden: it comes back for the next biscuit.
    if (SceneObject* spoon = _spoon.Get()) spoon->SetActive(true);
}

// "OnComplete" and "OnComplete1" are also written as onFull strings in First and Second, so a
// rename has to be made in both places. _portionOut, _spoon and the oven cycles are run-time state
// and stay unbound.
void ChocolateBiscuits::Bind(platform::ClassBuilder<ChocolateBiscuits>& b) {
    b.Field("HandAnim", &ChocolateBiscuits::HandAnim);
    b.Field("ParentObj", &ChocolateBiscuits::ParentObj);
    b.Field("Owen", &ChocolateBiscuits::Owen);
    b.Field("CloseDoor", &ChocolateBiscuits::CloseDoor);
    b.Field("OpenDoor", &ChocolateBiscuits::OpenDoor);
    b.Field("BeforeOwen", &ChocolateBiscuits::BeforeOwen);
    b.Field("AfterOwen", &ChocolateBiscuits::AfterOwen);
    b.Field("FirstObj1", &ChocolateBiscuits::FirstObj1);
    b.Field("FirstObj2", &ChocolateBiscuits::FirstObj2);
    b.Field("Loader", &ChocolateBiscuits::Loader);
    b.Field("LoaderBar", &ChocolateBiscuits::LoaderBar);
    b.Field("NextBtn", &ChocolateBiscuits::NextBtn);
    b.Field("NextBtn1", &ChocolateBiscuits::NextBtn1);
    b.Field("BowlHit", &ChocolateBiscuits::BowlHit);
    b.Field("Plate", &ChocolateBiscuits::Plate);
    b.Field("MixDragObj", &ChocolateBiscuits::MixDragObj);
    b.Field("FirstBowl", &ChocolateBiscuits::FirstBowl);
    b.Field("Arrow", &ChocolateBiscuits::Arrow);
    b.Field("FirstDrag", &ChocolateBiscuits::FirstDrag);
    b.Field("FinalObj", &ChocolateBiscuits::FinalObj);
    b.Field("CloseDoor1", &ChocolateBiscuits::CloseDoor1);
    b.Field("OpenDoor1", &ChocolateBiscuits::OpenDoor1);
    b.Field("BeforeOwen1", &ChocolateBiscuits::BeforeOwen1);
    b.Field("AfterOwen1", &ChocolateBiscuits::AfterOwen1);
    b.Field("FinalObj1", &ChocolateBiscuits::FinalObj1);
    b.Field("NextBtn2", &ChocolateBiscuits::NextBtn2);
    b.Field("FirstObj3", &ChocolateBiscuits::FirstObj3);
    b.Field("scoopClip", &ChocolateBiscuits::scoopClip);
    b.Field("portionClip", &ChocolateBiscuits::portionClip);
    b.Method("OnBeginDrag", &ChocolateBiscuits::OnBeginDrag);
    b.Method("OnDrag", &ChocolateBiscuits::OnDrag);
    b.Method("OnEndDrag", &ChocolateBiscuits::OnEndDrag);
    b.Method("OnFinalEndDrag", &ChocolateBiscuits::OnFinalEndDrag);
    b.Method("OnOwenEndDrag", &ChocolateBiscuits::OnOwenEndDrag);
    b.Method("OwenClickFun", &ChocolateBiscuits::OwenClickFun);
    b.Method("OwenClickFun1", &ChocolateBiscuits::OwenClickFun1);
    b.Method("ArrowFun", &ChocolateBiscuits::ArrowFun);
    b.Method("OnComplete", &ChocolateBiscuits::OnComplete);
    b.Method("OnComplete1", &ChocolateBiscuits::OnComplete1);
}

PLATFORM_COMPILE_CLASS(ChocolateBiscuits);
