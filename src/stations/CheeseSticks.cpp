// CheeseSticks: sections: drag; cutting; placing.
#include "stations/CheeseSticks.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/CountedCut.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;

namespace {
// Seconds given to each hint sweep started here, and to FinishCountedCut when a cut ends.
constexpr float kHandSweepSeconds = 1;
}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void CheeseSticks::PickUp(SceneObject* obj) {
    // Both begin handlers fill the same drag record, so one item is in flight at a time and either
    // end handler finds it through drag.Item() and drag.CurrId.
    station_kit::BeginDrag(*this, drag, station_kit::GrabItem(obj), ParentObj, &HandAnim);
}

// Puts the item back from the values saved at pick-up. An item that no longer exists gives null
// and there is nothing to return.
CheeseSticks::ReturnLast::~ReturnLast() {
    SceneObject* item = _drag.CurrObj.Get();
    if (item == nullptr) return;
    item->SetSiblingIndex(_drag.TempIndex);
    item->SetPosition(_drag.Pos);
    // The parent comes last on purpose: the sibling index above was applied while the item still
    // hung under the drag layer, so it does not restore the old slot. Setting the parent first
    // would put the item back in its old place in the order.
    item->SetParent(_drag.TempParent.Get(), true);
}

void CheeseSticks::OnBeginDrag(SceneObject* Obj) { PickUp(Obj); }
void CheeseSticks::OnCheseBeginDrag(SceneObject* Obj) { PickUp(Obj); }

void CheeseSticks::OnDrag() { drag.Follow(); }
void CheeseSticks::OnCheseDrag() { OnDrag(); }

// [SECTION] Cutting --------------------------------------------------------------------------

void CheeseSticks::OnStart() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), Need(*this, KnifeObj), Need(*this, HitObj),
                                    kHandSweepSeconds);
}

// Starts a cut when the knife is released near HitObj. Any other item, a hidden knife or a drop
// too far away changes nothing and the item just goes home.
void CheeseSticks::OnEndDrag() {
    SceneObject& item = drag.Item();
    // Taken before the Need calls, so the item also goes back when one of them throws.
    auto home = drag.HomeOnExit();
    SceneObject& knife = Need(*this, KnifeObj);
    // Items are compared by address, not by name or id. The ActiveSelf test keeps a knife hidden
    // by a running cut from starting a second one.
    if (&item == &knife && knife.ActiveSelf() && drag.Within(Need(*this, HitObj), kDropRadius)) {
        station_kit::StartCountedCut(*this, CutCount, [](SettingsManager& s) {
            s.DropSnd();
            AudioManager::PlayEffect(sound_clip::kChop);
        });
    }
}

// Second half of the cut that OnEndDrag starts; both halves work on the same CutCount.
void CheeseSticks::NextStep() { station_kit::FinishCountedCut(*this, CutCount, kHandSweepSeconds); }

// [SECTION] Placing --------------------------------------------------------------------------

void CheeseSticks::MixHandFun() {
    // Slot 3 is also the entry PlaceStick reads after stick 3 is placed, so editing that pair of
    // hint points changes both hints.
    const int slot = kFirstCheeseId;
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), NeedAt(*this, HandStartArr, slot),
                                    NeedAt(*this, HandEndArr, slot), kHandSweepSeconds);
}

// Decides between a dip and a placement. A stick with bowls still ahead of it can only be dipped;
// ingredients and sticks that are through all bowls go to MixHitArr[k].
void CheeseSticks::OnCheseEndDrag() {
    SceneObject& item = drag.Item();
    const int k = drag.CurrId;
    SceneObject* nextBowl = nullptr;  // after a dip: where the hand leads once the stick is back
    {
        // The inner block exists for this guard: it ends before the last line of the handler, so
        // the stick is back on the board when the dip hint takes the stick itself as its starting
        // point.
        ReturnLast home(drag);
        if (k >= kFirstCheeseId && !DipArr.empty()) {
            // A stick that was never dipped gets an entry of 0 here, which is the first bowl. With
            // three bowls the value runs 0, 1, 2; at 3 the size test below fails and the stick
            // falls through to placing.
            const size_t bowl = _dips[k];
            if (bowl < DipArr.size()) {
                SceneObject& into = NeedAt(*this, DipArr, bowl);
                // A bowl takes a stick once it is filled (shown).
                if (item.ActiveSelf() && into.ActiveInHierarchy() && drag.Within(into, kDropRadius))
                    nextBowl = &Dip(item, k, bowl);
                // The stick missed its next bowl, or that bowl is not shown yet. Leaving here
                // keeps it from being placed early, even when it was released right over its final
                // place.
                if (nextBowl == nullptr) return;
            }
        }
        if (nextBowl == nullptr) {
            SceneObject& target = NeedAt(*this, MixHitArr, k);
            if (item.ActiveSelf() && drag.Within(target, kDropRadius)) {
                if (k < kFirstCheeseId)
                    PlaceIngredient(item, k);
                else
                    PlaceStick(item, k);
            }
        }
    }
    // Only a dip sets nextBowl. PlaceIngredient and PlaceStick start their own hints from
    // HandStartArr, which do not depend on where the item is.
    if (nextBowl != nullptr) ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), item, *nextBowl, kHandSweepSeconds);
}

// Uses find, not the index operator, so asking about an unknown stick gives 0 without adding an
// entry.
int CheeseSticks::Dips(int id) const {
    auto it = _dips.find(id);
    return it == _dips.end() ? 0 : static_cast<int>(it->second);
}

// Everything that can throw is resolved in the upper half; the sounds, the picture and the count
// change only after that.
SceneObject& CheeseSticks::Dip(SceneObject& item, int k, size_t bowl) {
    const platform::Sprite* picture = platform::At(DipPictures, bowl, "DipPictures");
    // The picture may sit on the stick itself or on a child called "Picture"; the stick's own
    // image wins. With neither, the Require below reports the stick by name.
    SceneObject* shown = item.GetComponent<platform::Image>() != nullptr ? &item : item.FindChild("Picture");
    platform::Image& image = station_kit::NeedImage(*platform::Require(shown, "picture of '" + item.Name() + "'"),
                                                    "picture of '" + item.Name() + "'");
    // With three bowls, a dip in bowl 0 leads to DipArr[1], and a dip in bowl 2 leads to the
    // stick's own place in MixHitArr.
    SceneObject& next = bowl + 1 < DipArr.size() ? NeedAt(*this, DipArr, bowl + 1) : NeedAt(*this, MixHitArr, k);
    // The result is dropped: the caller uses the hand after the dip, and this check makes a
    // missing hand fail before the stick has changed.
    Need(*this, HandAnim);
    SettingsManager& sounds = station_kit::Sounds();

    sounds.DropSnd();
    AudioManager::PlayEffect(sound_clip::kDip);
    image.sprite = picture;
    // Stored as a count, which is also the index of the next bowl: after bowl 0 it is 1.
    _dips[k] = bowl + 1;
    return next;
}

void CheeseSticks::PlaceIngredient(SceneObject& item, int k) {
    SceneObject& left = NeedAt(*this, FinalMix, k);
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& from = NeedAt(*this, HandStartArr, k);
    SceneObject& to = NeedAt(*this, HandEndArr, k);
    // Checks each stick in advance, since EnableDrag below runs over the whole array once the
    // ingredient is already hidden.
    if (k == 0)
        for (int i = 0; i < static_cast<int>(CheeseArr.size()); ++i) NeedAt(*this, CheeseArr, i);
    SettingsManager& sounds = station_kit::Sounds();

    // Hiding the item also prevents a second placement, because OnCheseEndDrag ignores items that
    // are not active.
    item.SetActive(false);
    sounds.DropSnd();
    if (k == 0) ExtensionMethods::EnableDrag(CheeseArr, false);
    left.SetActive(true);
    ExtensionMethods::arrowhandAnim(hand, from, to, kHandSweepSeconds);
}

// Fills the places in order of arrival, not by id: if stick 5 is the first one placed,
// FinalCheeseArr[0] is shown.
void CheeseSticks::PlaceStick(SceneObject& item, int k) {
    // Every stick place is taken: the sticks stay locked, a stray drop is only returned.
    if (CheeseCount < 0 || CheeseCount >= kSticks) return;
    SceneObject& placed = NeedAt(*this, FinalCheeseArr, CheeseCount);
    // With CheeseCount at 3, 3 + 1 reaches kSticks and this stick is the last. Just the objects of
    // the branch that will run are resolved, so the last stick needs no hint points and the
    // earlier ones need no MixNextBtn.
    const bool last = CheeseCount + 1 >= kSticks;
    SceneObject* next = last ? &Need(*this, MixNextBtn) : nullptr;
    SceneObject* hand = last ? nullptr : &Need(*this, HandAnim);
    SceneObject* from = last ? nullptr : &NeedAt(*this, HandStartArr, k);
    SceneObject* to = last ? nullptr : &NeedAt(*this, HandEndArr, k);
    // The unlocking loop at the end dereferences the entries without a check, so an empty one has
    // to fail here.
    for (int i = 0; i < static_cast<int>(CheeseArr.size()); ++i) NeedAt(*this, CheeseArr, i);
    SettingsManager& sounds = station_kit::Sounds();

    // Must come before the unlocking loop, which skips inactive sticks and so leaves this one
    // locked.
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

// These names are how the handlers and fields are found from outside, so a rename has to be
// matched there. CutCount, _dips and the drag state are not bound and start from their initial
// values.
void CheeseSticks::Bind(platform::ClassBuilder<CheeseSticks>& b) {
    b.Field("HandAnim", &CheeseSticks::HandAnim);
    b.Field("ParentObj", &CheeseSticks::ParentObj);
    b.Field("KnifeObj", &CheeseSticks::KnifeObj);
    b.Field("HitObj", &CheeseSticks::HitObj);
    b.Field("NextBtn", &CheeseSticks::NextBtn);
    b.Field("MixNextBtn", &CheeseSticks::MixNextBtn);
    b.Field("BeforeCutArr", &CheeseSticks::BeforeCutArr);
    b.Field("AfterCutArr", &CheeseSticks::AfterCutArr);
    b.Field("AnimArr", &CheeseSticks::AnimArr);
    b.Field("MixHitArr", &CheeseSticks::MixHitArr);
    b.Field("FinalMix", &CheeseSticks::FinalMix);
    b.Field("HandStartArr", &CheeseSticks::HandStartArr);
    b.Field("HandEndArr", &CheeseSticks::HandEndArr);
    b.Field("FinalCheeseArr", &CheeseSticks::FinalCheeseArr);
    b.Field("CheeseArr", &CheeseSticks::CheeseArr);
    b.Field("TotalCut", &CheeseSticks::TotalCut);
    b.Field("CheeseCount", &CheeseSticks::CheeseCount);
    b.Field("DipArr", &CheeseSticks::DipArr);
    b.Field("DipPictures", &CheeseSticks::DipPictures);
    b.Method("OnBeginDrag", &CheeseSticks::OnBeginDrag);
    b.Method("OnDrag", &CheeseSticks::OnDrag);
    b.Method("OnEndDrag", &CheeseSticks::OnEndDrag);
    b.Method("OnCheseBeginDrag", &CheeseSticks::OnCheseBeginDrag);
    b.Method("OnCheseDrag", &CheeseSticks::OnCheseDrag);
    b.Method("OnCheseEndDrag", &CheeseSticks::OnCheseEndDrag);
    b.Method("MixHandFun", &CheeseSticks::MixHandFun);
    b.Method("NextStep", &CheeseSticks::NextStep);
}

PLATFORM_COMPILE_CLASS(CheeseSticks);
