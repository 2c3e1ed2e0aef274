// NewMixingManager: the station's flow. Sections: content lookups; scene start and batches;
// drag; pour; loader phase.
#include "stations/NewMixingManager.h"

#include <string>

#include "audio/SettingsManager.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/Ingredient.h"

using platform::ContentError;
using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;
using station_kit::NeedImage;
using station_kit::OptionalAt;
using station_kit::Slot;
using station_kit::Sounds;

namespace {

constexpr float kHandSweepSeconds = 1;
constexpr float kFirstBatchDelay = 1;
constexpr float kLoaderSeconds = 5;
// One second shorter than the loader bar, so the dish is fully visible before the bar is full.
constexpr float kDishFadeSeconds = 4;

}  // namespace

NewMixingManager::WorkingState NewMixingManager::State() const {
    // The values are matched to WorkingState by position. The last four are all ints, so a swapped
    // pair would compile without a complaint.
    return {_drag.CurrObj.Get(),
            static_cast<int>(_drag.CurrId),
            _drag.TempParent.Get(),
            _drag.TempIndex,
            _drag.Pos,
            curCount,
            setCount,
            startIndx,
            endIndx};
}

// [SECTION] Scene start and batches ----------------------------------------------------------

void NewMixingManager::CheckItems(int from, int to) const {
    // The range is half open and may be empty. The results are dropped because the calls serve for
    // their ContentErrors: TableItems needs an object at each index, while OtherInVisObj must be
    // long enough but may hold an empty element.
    for (int i = from; i < to; ++i) {
        NeedAt(*this, TableItems, i);
        OptionalAt(*this, OtherInVisObj, i);
    }
}

// Indexes both arrays without a check, so CheckItems must have passed for the same range first.
void NewMixingManager::SetItemsActive(int from, int to, bool active) {
    for (int i = from; i < to; ++i) {
        TableItems[static_cast<size_t>(i)]->SetActive(active);
        if (SceneObject* other = OtherInVisObj[static_cast<size_t>(i)].Get()) other->SetActive(active);
    }
}

void NewMixingManager::OnStart() {
    const int items = static_cast<int>(TableItems.size());
    CheckItems(0, items);
    // Checked here because the loop that hides the layers uses each element directly.
    for (int i = 0; i < static_cast<int>(MainContent.size()); ++i) NeedAt(*this, MainContent, i);

    for (int i = 0; i < items; ++i) {
        SceneObject& item = *TableItems[static_cast<size_t>(i)];
        item.SetActive(false);
        // Items appear a whole batch at a time, but only ShowNextItem turns dragging on, and for
        // one item. This is what keeps the pouring in order.
        ExtensionMethods::EnableDrag(item, false);
        if (SceneObject* other = OtherInVisObj[static_cast<size_t>(i)].Get()) other->SetActive(false);
    }
    for (auto& layer : MainContent) layer->SetActive(false);
    InvokeLater("InitLevel", kFirstBatchDelay);
}

void NewMixingManager::InitLevel() {
    int end = static_cast<int>(TableItems.size());
    // The first batch starts at index 0, so its size is also its end: sizes 3 and 2 give the end 3
    // here. An empty SeparateArr keeps the end at the number of items.
    if (!SeparateArr.empty()) end = platform::At(SeparateArr, setCount, "SeparateArr");
    CheckItems(0, end);
    CheckOffer(end);

    endIndx = end;
    SetItemsActive(0, end, true);
    ShowNextItem();
}

void NewMixingManager::ShowNextItem() {
    // Also true for a batch of size 0, which is therefore ended at once without offering anything.
    if (curCount >= endIndx) {
        checkLevelEnd();
        return;
    }
    CheckOffer(endIndx);
    SceneObject& item = *TableItems[static_cast<size_t>(curCount)];
    ExtensionMethods::EnableDrag(item, true);
    ExtensionMethods::arrowhandAnim(HandAnim, item, BowlHit, kHandSweepSeconds);
    // CheckOffer has made sure that TextArr reaches this index; the element itself may be empty,
    // and then no label is shown.
    if (SceneObject* label = TextArr[static_cast<size_t>(curCount)].Get()) label->SetActive(true);
}

void NewMixingManager::CheckOffer(int end) const {
    // With nothing left to offer there is nothing to check, because ShowNextItem will end the
    // batch instead.
    if (curCount >= end) return;
    NeedAt(*this, TableItems, curCount);
    Need(*this, HandAnim);
    Need(*this, BowlHit);
    OptionalAt(*this, TextArr, curCount);
}

void NewMixingManager::checkLevelEnd() {
    // With batch sizes 3 and 2, the first call has next 1, hides items 0 to 2, shows 3 and 4 and
    // sets the range to 3 up to 5. The second has next 2, finds no further batch and goes on to
    // the finish. An empty SeparateArr goes straight to the finish.
    const int next = setCount + 1;
    if (next < static_cast<int>(SeparateArr.size())) {
        const int finished = platform::At(SeparateArr, next - 1, "SeparateArr");
        const int coming = platform::At(SeparateArr, next, "SeparateArr");
        const int from = endIndx - finished;
        CheckItems(from, endIndx);
        CheckItems(endIndx, endIndx + coming);
        // Tests the offer against the coming end, so that the ShowNextItem call below does not
        // fail after the batches have been switched.
        CheckOffer(endIndx + coming);

        setCount = next;
        GetEngine().Log().Write(std::to_string(from) + " / " + std::to_string(endIndx));
        SetItemsActive(from, endIndx, false);
        SetItemsActive(endIndx, endIndx + coming, true);
        // Must take the old end before coming is added to it, or the new batch would lose its
        // first index.
        startIndx = endIndx;
        endIndx += coming;
        ShowNextItem();
        return;
    }

    CheckItems(startIndx, endIndx);
    // CurrId is still the index of the last dropped item, so only that item's entry decides. Any
    // value other than 1 finishes without the loader.
    const bool runLoader = platform::At(LoaderArr, _drag.CurrId, "LoaderArr") == 1;
    // Stays null unless the loader runs and has a clip, so the single null test further down
    // covers both conditions.
    SettingsManager* sounds = nullptr;
    if (runLoader) {
        Need(*this, Loader);
        Need(*this, LoaderBar);
        NeedImage(Need(*this, FinalOutPut), "FinalOutPut");
        CheckLoaderExtras();
        if (!LoaderClip.empty()) sounds = &Sounds();
    }

    setCount = next;
    SetItemsActive(startIndx, endIndx, false);
    if (!runLoader) {
        // This is the finish without a loader; with one, FryComplete raises the event instead, so
        // it is raised on only one of the two paths.
        OnComplete.Raise();
        return;
    }
    if (SceneObject* part = LoaderPart.Get()) part->SetActive(true);
    BeforeLoaderShown();
    // The last stir goes on while the bar fills.
    if (sounds != nullptr) _loop.Play(*sounds, LoaderClip.c_str());
    // FryComplete is handed over by name and carries on from here when the bar is full.
    station_kit::StartLoaderBar(*Loader, *LoaderBar, true, kLoaderSeconds, *this, "FryComplete");
    ExtensionMethods::FadeTo(FinalOutPut, 0, 1, kDishFadeSeconds);
}

// [SECTION] Drag -----------------------------------------------------------------------------

void NewMixingManager::OnBeginDrag(SceneObject* obj) {
    const auto grab = station_kit::GrabItem(obj);
    // The name alone is not enough: an object named "2" that is not the one held in TableItems[2]
    // is refused before the drag state changes.
    if (platform::At(TableItems, grab.id, "TableItems").Get() != &grab.item)
        throw ContentError("item '" + grab.item.Name() + "' is not TableItems[" + std::to_string(grab.id) + "]");
    // Without the variant flag no hand is passed, so a press leaves the hint running and the first
    // OnDrag hides it.
    station_kit::BeginDrag(*this, _drag, grab, ParentObj, _hideHandOnPress ? &HandAnim : nullptr);
}

void NewMixingManager::OnDrag() {
    _drag.Item();
    SceneObject& hand = Need(*this, HandAnim);
    // The pointer follow goes first: without a "Main Camera" it throws and the hand stays.
    _drag.Follow();
    ExtensionMethods::HideHand(hand);
}

void NewMixingManager::OnEndDrag() {
    SceneObject& item = _drag.Item();
    // Pour runs before the return, so an accepted item is already hidden when it travels home, and
    // NextStep later shows it in its old place.
    if (_drag.Within(Need(*this, BowlHit), kDropRadius)) Pour(item);
    _drag.ReturnHome();
}

// [SECTION] Pour -----------------------------------------------------------------------------

NewMixingManager::PourSound NewMixingManager::ChoosePourSound(bool mixing, float animTime,
                                                              const SceneObject& item) const {
    // The first match wins. A mixing ingredient uses its mixing loop even at time 0; a plain one
    // at time 0 gets the drop sound, unless _plainAlwaysLoops is set. After that the item's own
    // clip goes before the station's loop.
    if (mixing) return {false, MixLoopClip()};
    if (!_plainAlwaysLoops && animTime == 0) return {true, 0};
    if (const char* clip = PourClipOfItem(item)) return {false, 0, clip};
    return {false, _plainAlwaysLoops ? 0 : PlainLoopClip()};
}

void NewMixingManager::Pour(SceneObject& item) {
    const int id = _drag.CurrId;
    // The label belongs to the item on offer, so it is looked up while curCount still points at
    // it; the other arrays use the id of the dropped item.
    SceneObject* label = OptionalAt(*this, TextArr, curCount);
    SceneObject& anim = NeedAt(*this, CurrAnim, id);
    SceneObject& content = NeedAt(*this, MainContent, id);
    NeedImage(content, Slot("MainContent", id));
    const float time = platform::At(AnimTime, id, "AnimTime");
    SceneObject* drain = OptionalAt(*this, AnimContentInVis, id);
    if (drain != nullptr) NeedImage(*drain, Slot("AnimContentInVis", id));
    const bool mixing = platform::At(MixVal, id, "MixVal") == 1;
    SceneObject* mixed = nullptr;
    if (mixing) {
        Need(*this, Mixpart);
        mixed = OptionalAt(*this, MixInc, id);
        if (mixed != nullptr) NeedImage(*mixed, Slot("MixInc", id));
    }
    // Chosen before any change, because the clip hooks of a variant may check arrays and throw.
    const PourSound sound = ChoosePourSound(mixing, time, item);
    SettingsManager& sounds = Sounds();
    CheckDropExtras(mixing);

    if (label != nullptr) label->SetActive(false);
    ++curCount;
    // Dragging is not turned on again when NextStep shows the item, so the same ingredient cannot
    // be poured twice.
    ExtensionMethods::EnableDrag(item, false);
    item.SetActive(false);
    anim.SetActive(true);
    ExtensionMethods::FadeTo(content, 0, 1, time);
    // Runs over the same time as the content's fade and calls ValueUpdateFun, which reads the
    // alpha reached by that fade.
    if (drain != nullptr) ExtensionMethods::ValueUpdate(content, 0, 1, time, Object(), "ValueUpdateFun");
    if (mixing) {
        _loop.Play(sounds, sound.clip);
        Mixpart->SetActive(true);
        if (mixed != nullptr) ExtensionMethods::FadeTo(mixed, 0, 1, time);
        AfterMixFade();
    } else if (sound.drop) {
        sounds.DropSnd();
    } else if (sound.named != nullptr) {
        _loop.Play(sounds, sound.named);
    } else {
        _loop.Play(sounds, sound.clip);
    }
    AfterPourSound();
    // Due together, NextStep runs first: calls due at the same time keep the order asked.
    InvokeLater("NextStep", time);
    // The order matters after the last item. ShowNextItem may then hide the batch and start the
    // loader loop; a NextStep running after it would stop that loop and show the poured item
    // again.
    InvokeLater("ShowNextItem", time);
}

void NewMixingManager::ValueUpdateFun() {
    // Still the item being poured, because no other item is made draggable until ShowNextItem runs
    // at the end of the pour.
    const int id = _drag.CurrId;
    auto& drain = NeedImage(NeedAt(*this, AnimContentInVis, id), Slot("AnimContentInVis", id));
    auto& content = NeedImage(NeedAt(*this, MainContent, id), Slot("MainContent", id));
    // A content alpha of 0.25 leaves the drain image three quarters full; at alpha 1 it is empty.
    drain.fillAmount = 1 - content.DisplayAlpha();
}

void NewMixingManager::NextStep() {
    SettingsManager& sounds = Sounds();
    const int id = _drag.CurrId;
    const bool mixing = platform::At(MixVal, id, "MixVal") == 1;
    bool replaceLayers = false;
    if (mixing) {
        replaceLayers = OptionalAt(*this, MixInc, id) != nullptr;
        // A mixed image stands for what was poured before it: with id 3 the layers 0, 1 and 2 are
        // checked here and hidden below, while layer 3 stays.
        if (replaceLayers)
            for (int i = 0; i < id; ++i) NeedAt(*this, MainContent, i);
        Need(*this, Mixpart);
    }
    SceneObject& item = Need(_drag.CurrObj, "CurrObj");
    SceneObject& anim = NeedAt(*this, CurrAnim, id);
    SceneObject* hide = OptionalAt(*this, InVisCurrItems, id);
    CheckNextStepExtras();

    // The first change of this handler; the lookups above have all passed, so an error there
    // leaves the loop and the layers as they were.
    _loop.Stop(sounds);
    if (mixing) {
        if (replaceLayers)
            for (int i = 0; i < id; ++i) MainContent[static_cast<size_t>(i)]->SetActive(false);
        Mixpart->SetActive(false);
    }
    AfterMixStep();
    item.SetActive(true);
    anim.SetActive(false);
    if (hide != nullptr) hide->SetActive(false);
}

// [SECTION] Loader phase ---------------------------------------------------------------------

void NewMixingManager::FryComplete() {
    SceneObject& loader = Need(*this, Loader);
    SceneObject& next = Need(*this, NextBtn);

    // The same condition under which checkLevelEnd started the loop, so a station with a silent
    // loader leaves the sound alone.
    if (!LoaderClip.empty()) _loop.StopIfStillPlaying();
    if (SceneObject* part = LoaderPart.Get()) part->SetActive(false);
    loader.SetActive(false);
    next.SetActive(true);
    // Raised last, so that listeners find the loader hidden and NextBtn already shown.
    OnComplete.Raise();
}

// The loader's clip plays through the same _loop as the pours, so this also ends a loader phase
// that is cut short.
void NewMixingManager::OnDestroy() { _loop.StopIfStillPlaying(); }

void NewMixingManager::Bind(platform::ClassBuilder<NewMixingManager>& b) {
    b.Field("HandAnim", &NewMixingManager::HandAnim);
    b.Field("ParentObj", &NewMixingManager::ParentObj);
    b.Field("BowlHit", &NewMixingManager::BowlHit);
    b.Field("NextBtn", &NewMixingManager::NextBtn);
    b.Field("Loader", &NewMixingManager::Loader);
    b.Field("LoaderBar", &NewMixingManager::LoaderBar);
    b.Field("FinalOutPut", &NewMixingManager::FinalOutPut);
    b.Field("Mixpart", &NewMixingManager::Mixpart);
    b.Field("LoaderPart", &NewMixingManager::LoaderPart);
    b.Field("TableItems", &NewMixingManager::TableItems);
    b.Field("MainContent", &NewMixingManager::MainContent);
    b.Field("CurrAnim", &NewMixingManager::CurrAnim);
    b.Field("InVisCurrItems", &NewMixingManager::InVisCurrItems);
    b.Field("MixInc", &NewMixingManager::MixInc);
    b.Field("AnimContentInVis", &NewMixingManager::AnimContentInVis);
    b.Field("OtherInVisObj", &NewMixingManager::OtherInVisObj);
    b.Field("TextArr", &NewMixingManager::TextArr);
    b.Field("MixVal", &NewMixingManager::MixVal);
    b.Field("SeparateArr", &NewMixingManager::SeparateArr);
    b.Field("LoaderArr", &NewMixingManager::LoaderArr);
    b.Field("AnimTime", &NewMixingManager::AnimTime);
    b.Field("LoaderClip", &NewMixingManager::LoaderClip);
    b.Field("OnComplete", &NewMixingManager::OnComplete);
    // InitLevel, ShowNextItem, ValueUpdateFun, NextStep and FryComplete are also passed as strings
    // to timers and tweens above, so a renamed method needs both strings changed.
    b.Method("InitLevel", &NewMixingManager::InitLevel);
    b.Method("ShowNextItem", &NewMixingManager::ShowNextItem);
    b.Method("checkLevelEnd", &NewMixingManager::checkLevelEnd);
    b.Method("OnBeginDrag", &NewMixingManager::OnBeginDrag);
    b.Method("OnDrag", &NewMixingManager::OnDrag);
    b.Method("OnEndDrag", &NewMixingManager::OnEndDrag);
    b.Method("ValueUpdateFun", &NewMixingManager::ValueUpdateFun);
    b.Method("NextStep", &NewMixingManager::NextStep);
    b.Method("FryComplete", &NewMixingManager::FryComplete);
}

PLATFORM_COMPILE_CLASS(NewMixingManager);
