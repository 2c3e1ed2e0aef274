// CheeseSticks: sections: drag; cutting; placing.
#include "stations/CheeseSticks.h"

#include <string>

#include "audio/SettingsManager.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/CountedCut.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;

namespace {
constexpr float kHandSweepSeconds = 1;
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void CheeseSticks::PickUp(SceneObject* obj) {
    SceneObject& item = *platform::Require(obj, "dragged item");
    const int id = station_kit::ParseId(item.Name());
    SceneObject& layer = Need(ParentObj, "ParentObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");

    ExtensionMethods::HideHand(hand);
    drag.Begin(item, id, layer);
}

CheeseSticks::ReturnLast::~ReturnLast() {
    SceneObject* item = _drag.CurrObj.Get();
    if (item == nullptr) return;
    item->SetSiblingIndex(_drag.TempIndex);
    item->SetPosition(_drag.Pos);
    item->SetParent(_drag.TempParent.Get(), true);
}

void CheeseSticks::OnBeginDrag(SceneObject* Obj) { PickUp(Obj); }
void CheeseSticks::OnCheseBeginDrag(SceneObject* Obj) { PickUp(Obj); }

void CheeseSticks::OnDrag() { drag.Follow(); }
void CheeseSticks::OnCheseDrag() { OnDrag(); }

// [SECTION] Cutting --------------------------------------------------------------------------

void CheeseSticks::OnStart() {
    ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), Need(KnifeObj, "KnifeObj"), Need(HitObj, "HitObj"),
                                    kHandSweepSeconds);
}

void CheeseSticks::OnEndDrag() {
    SceneObject& item = drag.Item();
    auto home = drag.HomeOnExit();
    SceneObject& knife = Need(KnifeObj, "KnifeObj");
    if (&item == &knife && knife.ActiveSelf() && drag.Within(Need(HitObj, "HitObj"), kDropRadius)) {
        station_kit::StartCountedCut(*this, CutCount, [](SettingsManager& s) { s.DropSnd(); });
    }
}

void CheeseSticks::NextStep() { station_kit::FinishCountedCut(*this, CutCount, kHandSweepSeconds); }

// [SECTION] Placing --------------------------------------------------------------------------

void CheeseSticks::MixHandFun() {
    const int slot = kFirstCheeseId;
    ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), NeedAt(HandStartArr, slot, "HandStartArr"),
                                    NeedAt(HandEndArr, slot, "HandEndArr"), kHandSweepSeconds);
}

void CheeseSticks::OnCheseEndDrag() {
    SceneObject& item = drag.Item();
    const int k = drag.CurrId;
    SceneObject* nextBowl = nullptr;  // after a dip: where the hand leads once the stick is back
    {
        ReturnLast home(drag);
        if (k >= kFirstCheeseId && !DipArr.empty()) {
            const size_t bowl = _dips[k];
            if (bowl < DipArr.size()) {
                SceneObject& into = NeedAt(DipArr, bowl, "DipArr");
                // A bowl takes a stick once it is filled (shown).
                if (item.ActiveSelf() && into.ActiveInHierarchy() && drag.Within(into, kDropRadius))
                    nextBowl = &Dip(item, k, bowl);
                if (nextBowl == nullptr) return;
            }
        }
        if (nextBowl == nullptr) {
            SceneObject& target = NeedAt(MixHitArr, k, "MixHitArr");
            if (item.ActiveSelf() && drag.Within(target, kDropRadius)) {
                if (k < kFirstCheeseId)
                    PlaceIngredient(item, k);
                else
                    PlaceStick(item, k);
            }
        }
    }
    if (nextBowl != nullptr)
        ExtensionMethods::arrowhandAnim(Need(HandAnim, "HandAnim"), item, *nextBowl, kHandSweepSeconds);
}

int CheeseSticks::Dips(int id) const {
    auto it = _dips.find(id);
    return it == _dips.end() ? 0 : static_cast<int>(it->second);
}

SceneObject& CheeseSticks::Dip(SceneObject& item, int k, size_t bowl) {
    const platform::Sprite* picture = platform::At(DipPictures, bowl, "DipPictures");
    SceneObject* shown = item.GetComponent<platform::Image>() != nullptr ? &item : item.FindChild("Picture");
    platform::Image& image = station_kit::NeedImage(*platform::Require(shown, "picture of '" + item.Name() + "'"),
                                                    "picture of '" + item.Name() + "'");
    SceneObject& next =
        bowl + 1 < DipArr.size() ? NeedAt(DipArr, bowl + 1, "DipArr") : NeedAt(MixHitArr, k, "MixHitArr");
    Need(HandAnim, "HandAnim");
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    image.sprite = picture;
    _dips[k] = bowl + 1;
    return next;
}

void CheeseSticks::PlaceIngredient(SceneObject& item, int k) {
    SceneObject& left = NeedAt(FinalMix, k, "FinalMix");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& from = NeedAt(HandStartArr, k, "HandStartArr");
    SceneObject& to = NeedAt(HandEndArr, k, "HandEndArr");
    if (k == 0)
        for (int i = 0; i < static_cast<int>(CheeseArr.size()); ++i) NeedAt(CheeseArr, i, "CheeseArr");
    SettingsManager& sounds = station_kit::Sounds();

    item.SetActive(false);
    sounds.DropSnd();
    if (k == 0) ExtensionMethods::EnableDrag(CheeseArr, false);
    left.SetActive(true);
    ExtensionMethods::arrowhandAnim(hand, from, to, kHandSweepSeconds);
}

void CheeseSticks::PlaceStick(SceneObject& item, int k) {
    // Every stick place is taken: the sticks stay locked, a stray drop is only returned.
    if (CheeseCount < 0 || CheeseCount >= kSticks) return;
    SceneObject& placed = NeedAt(FinalCheeseArr, CheeseCount, "FinalCheeseArr");
    const bool last = CheeseCount + 1 >= kSticks;
    SceneObject* next = last ? &Need(MixNextBtn, "MixNextBtn") : nullptr;
    SceneObject* hand = last ? nullptr : &Need(HandAnim, "HandAnim");
    SceneObject* from = last ? nullptr : &NeedAt(HandStartArr, k, "HandStartArr");
    SceneObject* to = last ? nullptr : &NeedAt(HandEndArr, k, "HandEndArr");
    for (int i = 0; i < static_cast<int>(CheeseArr.size()); ++i) NeedAt(CheeseArr, i, "CheeseArr");
    SettingsManager& sounds = station_kit::Sounds();

    item.SetActive(false);
    sounds.DropSnd();
    placed.SetActive(true);
    ++CheeseCount;
    if (last) {
        next->SetActive(true);
        ExtensionMethods::EnableDrag(CheeseArr, false);
        GetEngine().Log().Write("-------------------Finish--------------");
        return;
    }
    ExtensionMethods::arrowhandAnim(*hand, *from, *to, kHandSweepSeconds);
    for (auto& stick : CheeseArr)
        if (stick->ActiveSelf()) ExtensionMethods::EnableDrag(stick, true);
}
