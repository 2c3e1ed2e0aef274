// ChocolateBiscuits: the two ovens share one flow over their own parts; the plating counts
// the biscuits.
#include "stations/ChocolateBiscuits.h"

#include <string>

#include "audio/SettingsManager.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::OvenCycle;
using Phase = station_kit::OvenCycle::Phase;

namespace {

constexpr float kHandSweepSeconds = 1;
constexpr float kBakeSeconds = 5;
constexpr float kBakedFadeSeconds = 4;
constexpr int kItemIds = 2;  // "0" and "1" in every stage

}  // namespace

// The fields one oven works with, and their names for messages.
struct ChocolateBiscuits::OvenParts {
    struct Part {
        const platform::Ref<SceneObject>& ref;
        const char* name;
        SceneObject& Get() const { return Need(ref, name); }
    };
    Part close, open, before, after, tray, place, next, hintEnd;
    bool barFromEmpty;
    const char* onFull;
};

ChocolateBiscuits::OvenParts ChocolateBiscuits::First() {
    return {{CloseDoor, "CloseDoor"},
            {OpenDoor, "OpenDoor"},
            {BeforeOwen, "BeforeOwen"},
            {AfterOwen, "AfterOwen"},
            {FirstObj1, "FirstObj1"},
            {FirstObj2, "FirstObj2"},
            {NextBtn, "NextBtn"},
            {FirstObj1, "FirstObj1"},
            false,
            "OnComplete"};
}

ChocolateBiscuits::OvenParts ChocolateBiscuits::Second() {
    return {{CloseDoor1, "CloseDoor1"},
            {OpenDoor1, "OpenDoor1"},
            {BeforeOwen1, "BeforeOwen1"},
            {AfterOwen1, "AfterOwen1"},
            {FirstObj3, "FirstObj3"},
            {FinalObj1, "FinalObj1"},
            {NextBtn2, "NextBtn2"},
            {FinalObj1, "FinalObj1"},
            true,
            "OnComplete1"};
}

// [SECTION] Drag -----------------------------------------------------------------------------

void ChocolateBiscuits::OnBeginDrag(SceneObject* obj) {
    const auto grab = station_kit::GrabItem(obj, kItemIds, "ChocolateBiscuits (0 or 1)");
    station_kit::BeginDrag(*this, _drag, grab, ParentObj, nullptr);
}

void ChocolateBiscuits::OnDrag() {
    if (!_drag.Dragging()) return;  // the begin stopped on a content error
    SceneObject& hand = Need(*this, HandAnim);
    ExtensionMethods::HideHand(hand);
    _drag.Follow();
}

// [SECTION] Ovens ----------------------------------------------------------------------------

void ChocolateBiscuits::OwenClickFun() { OpenOven(_oven, First()); }
void ChocolateBiscuits::OwenClickFun1() { OpenOven(_oven1, Second()); }
void ChocolateBiscuits::OnComplete() { BarFull(_oven, First()); }
void ChocolateBiscuits::OnComplete1() { BarFull(_oven1, Second()); }

void ChocolateBiscuits::OnEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    DropInOven(_oven, First());
}

void ChocolateBiscuits::OnOwenEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    DropInOven(_oven1, Second());
}

void ChocolateBiscuits::OpenOven(OvenCycle& oven, const OvenParts& p) {
    // One tap per bake: while the oven is open, baking or done, a tap changes nothing.
    if (!oven.Is(Phase::Closed)) return;
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& close = p.close.Get();
    SceneObject& open = p.open.Get();
    SceneObject& tray = p.tray.Get();
    SceneObject& hand = Need(*this, HandAnim);

    sounds.BtnClickSnd();
    close.SetActive(false);
    open.SetActive(true);
    ExtensionMethods::arrowhandAnim(hand, tray, close, kHandSweepSeconds);
    ExtensionMethods::EnableDrag(tray, true);
    oven.MoveTo(Phase::Open);
}

void ChocolateBiscuits::DropInOven(OvenCycle& oven, const OvenParts& p) {
    SceneObject& item = _drag.Item();
    if (_drag.CurrId == 0) {
        SceneObject& close = p.close.Get();
        if (!oven.Is(Phase::Open) || !_drag.Within(close, kDropRadius)) return;
        SettingsManager& sounds = station_kit::Sounds();
        SceneObject& open = p.open.Get();
        SceneObject& before = p.before.Get();
        SceneObject& after = p.after.Get();
        station_kit::NeedImage(after, p.after.name);
        SceneObject& loader = Need(*this, Loader);
        SceneObject& bar = Need(*this, LoaderBar);

        sounds.DropSnd();
        close.SetActive(true);
        open.SetActive(false);
        before.SetActive(true);
        item.SetActive(false);
        ExtensionMethods::FadeTo(after, 0, 1, kBakedFadeSeconds);
        station_kit::StartLoaderBar(loader, bar, p.barFromEmpty, kBakeSeconds, *this, p.onFull);
        oven.MoveTo(Phase::Baking);
        return;
    }
    // The baked tray: only once the bar is full; an early drop just returns it.
    SceneObject& place = p.place.Get();
    if (!oven.Is(Phase::Baked) || !_drag.Within(place, kDropRadius)) return;
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& next = p.next.Get();

    sounds.DropSnd();
    item.SetActive(false);
    place.SetActive(true);
    next.SetActive(true);
    oven.MoveTo(Phase::Served);
}

void ChocolateBiscuits::BarFull(OvenCycle& oven, const OvenParts& p) {
    if (!oven.Is(Phase::Baking)) return;
    SceneObject& loader = Need(*this, Loader);
    SceneObject& close = p.close.Get();
    SceneObject& open = p.open.Get();
    SceneObject& before = p.before.Get();
    SceneObject& end = p.hintEnd.Get();
    SceneObject& hand = Need(*this, HandAnim);

    loader.SetActive(false);
    close.SetActive(false);
    open.SetActive(true);
    before.SetActive(false);
    ExtensionMethods::arrowhandAnim(hand, close, end, kHandSweepSeconds);
    oven.MoveTo(Phase::Baked);
}

// [SECTION] Plating --------------------------------------------------------------------------

void ChocolateBiscuits::ArrowFun() {
    if (Finalcount >= kBiscuits) return;
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& first = Need(*this, FirstDrag);
    SceneObject& bowl = Need(*this, BowlHit);
    ExtensionMethods::arrowhandAnim(hand, first, bowl, kHandSweepSeconds);
}

void ChocolateBiscuits::OnFinalEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    SceneObject& item = _drag.Item();
    if (Finalcount >= kBiscuits) return;  // the plate is full
    if (_drag.CurrId == 0) {
        SceneObject& bowl = Need(*this, BowlHit);
        if (_portionOut || !_drag.Within(bowl, kDropRadius)) return;
        SettingsManager& sounds = station_kit::Sounds();
        SceneObject& portion = Need(*this, MixDragObj);
        SceneObject& plate = Need(*this, Plate);
        SceneObject& hand = Need(*this, HandAnim);

        sounds.DropSnd();
        ExtensionMethods::arrowhandAnim(hand, portion, plate, kHandSweepSeconds);
        portion.SetActive(true);
        item.SetActive(false);
        _spoon = &item;
        _portionOut = true;
        return;
    }
    SceneObject& plate = Need(*this, Plate);
    if (!_portionOut || !_drag.Within(plate, kDropRadius)) return;
    if (FinalObj.size() < static_cast<size_t>(kBiscuits))
        throw platform::ContentError("FinalObj has " + std::to_string(FinalObj.size()) + " biscuits, needs " +
                                     std::to_string(kBiscuits));
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& biscuit = station_kit::NeedAt(*this, FinalObj, Finalcount);
    SceneObject& again = Need(*this, FirstBowl);
    const bool last = Finalcount + 1 == kBiscuits;
    SceneObject* next = last ? &Need(*this, NextBtn1) : nullptr;
    SceneObject* arrow = last ? nullptr : &Need(*this, Arrow);

    sounds.DropSnd();
    item.SetActive(false);
    biscuit.SetActive(true);
    ++Finalcount;
    _portionOut = false;
    if (last) {
        ExtensionMethods::EnableDrag(again, false);
        next->SetActive(true);
        GetEngine().Log().Write("finish-------------");
        return;
    }
    ExtensionMethods::EnableDrag(again, true);
    arrow->SetActive(true);
    // The spoon went into the bowl and was hidden: it comes back for the next biscuit.
    if (SceneObject* spoon = _spoon.Get()) spoon->SetActive(true);
}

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
