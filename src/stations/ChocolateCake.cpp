// ChocolateCake: the bowl (three pours and a shake) and the oven (bake, plating).
#include "stations/ChocolateCake.h"

#include <string>

#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/components/Animator.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "stations/Ingredient.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;
using Phase = station_kit::OvenCycle::Phase;

namespace {

constexpr float kHandSweepSeconds = 1;
constexpr float kPourSeconds = 2;
// The mixed contents take the full 3 s to fade in, while the two poured contents fade out in 2 s,
// so the old pictures are gone one second before the new one is complete.
constexpr float kShakeSeconds = 3;
constexpr float kShakeFadeOutSeconds = 2;
// One value drives both the loader bar and the cake's fade-in, so the cake is fully visible just
// as the bar fills.
constexpr float kBakeSeconds = 3;
constexpr int kOvenItemIds = 2;  // "0" the tin, "1" the baked cake

}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void ChocolateCake::Begin(SceneObject* obj, int ids, const char* what) {
    // With ids 2 the label becomes "the ChocolateCake oven (0 to 1)", so a content error tells
    // which screen and which id range were expected.
    const auto grab = station_kit::GrabItem(obj, ids, std::string(what) + " (0 to " + std::to_string(ids - 1) + ")");
    station_kit::BeginDrag(*this, _drag, grab, ParentObj, &HandAnim);
}

void ChocolateCake::Drag() {
    if (!_drag.Dragging()) return;  // the begin stopped on a content error
    // Resolved before the item moves, so an unset HandAnim stops the handler with the item where
    // it was.
    SceneObject& hand = Need(*this, HandAnim);
    ExtensionMethods::HideHand(hand);
    _drag.Follow();
}

void ChocolateCake::OnBeginDrag(SceneObject* obj) { Begin(obj, kIngredients, "the ChocolateCake bowl"); }
void ChocolateCake::OnDrag() { Drag(); }
void ChocolateCake::OnBeginDragOwen(SceneObject* obj) { Begin(obj, kOvenItemIds, "the ChocolateCake oven"); }
void ChocolateCake::OnDragOwen() { Drag(); }

// [SECTION] Bowl -----------------------------------------------------------------------------

void ChocolateCake::CheckIngredientArrays() const {
    // Holds references, so the check copies none of the arrays.
    const struct {
        const ObjectArray& arr;
        const char* name;
    } arrays[] = {{TableItems, "TableItems"}, {MainContent, "MainContent"}, {AnimArr, "AnimArr"}};
    // Stops at the first array that is too short: AnimArr with two elements gives "AnimArr has 2
    // elements, needs 3". Longer arrays pass, and their extra elements are ignored.
    for (const auto& a : arrays)
        if (a.arr.size() < static_cast<size_t>(kIngredients))
            throw platform::ContentError(std::string(a.name) + " has " + std::to_string(a.arr.size()) +
                                         " elements, needs " + std::to_string(kIngredients));
}

void ChocolateCake::ArrowFun() {
    // The hint belongs to the first ingredient only. Once that is dropped _nextId is 1, and a
    // later call must not point at an item that is already used up.
    if (_bowl != Bowl::Idle || _nextId != 0) return;
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& first = NeedAt(*this, TableItems, 0);
    SceneObject& hit = Need(*this, Hit);
    ExtensionMethods::arrowhandAnim(hand, first, hit, kHandSweepSeconds);
}

void ChocolateCake::OnEndDrag() {
    if (!_drag.Dragging()) return;
    // Must stay a named local: it acts when the handler exits, which covers the early return, a
    // thrown content error and the accepted drop alike. An unnamed temporary would end on this
    // very line, before the drop test below has used the item's position.
    auto home = _drag.HomeOnExit();
    SceneObject& item = _drag.Item();
    SceneObject& hit = Need(*this, Hit);
    // One ingredient at a time, in order: a drop during a pour or out of turn returns the item.
    if (_bowl != Bowl::Idle || _drag.CurrId != _nextId || !_drag.Within(hit, kDropRadius)) return;
    CheckIngredientArrays();
    // The test above leaves only 0, 1 or 2 here: after the third pour starts _nextId is 3, but the
    // bowl is then Pouring and later Done, so it takes nothing.
    const int id = _drag.CurrId;
    SceneObject& anim = NeedAt(*this, AnimArr, id);
    SceneObject& content = NeedAt(*this, MainContent, id);
    // Called only for its check; the fade below works on this image, and a missing one has to be
    // reported before the item disappears.
    station_kit::NeedImage(content, station_kit::Slot("MainContent", id));
    SettingsManager& sounds = station_kit::Sounds();

    // Three cases: id 0 plays the one-shot drop sound whatever clip was found; ids 1 and 2 loop
    // the clip that belongs to the item, or loop 0 when the lookup gives null.
    const char* kindLoop = PourClipOfItem(item);
    if (id == 0)
        sounds.DropSnd();
    else if (kindLoop != nullptr)
        _loop.Play(sounds, kindLoop);
    else
        _loop.Play(sounds, 0);
    // Nothing turns this item's dragging on again, so when NextStep shows it back on the counter
    // it is only a picture.
    ExtensionMethods::EnableDrag(item, false);
    item.SetActive(false);
    anim.SetActive(true);
    ExtensionMethods::FadeTo(content, 0, 1, kPourSeconds);
    _bowl = Bowl::Pouring;
    // Kept apart from _drag.CurrId because the player may pick up another item during the pour,
    // which changes the drag's id before NextStep runs.
    _pourId = id;
    ++_nextId;
    // Same length as the fade above, so the content is fully shown when the pour ends. The method
    // is found by its bound name.
    InvokeLater("NextStep", kPourSeconds);
}

void ChocolateCake::NextStep() {
    // Only a running pour can be finished, so a stray or repeated call cannot advance the recipe.
    if (_bowl != Bowl::Pouring) return;
    CheckIngredientArrays();
    const int id = _pourId;
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& item = NeedAt(*this, TableItems, id);
    SceneObject& anim = NeedAt(*this, AnimArr, id);
    // Only what the coming branch uses is looked up; the other pointers stay null. Id 0 needs the
    // next item, the hand and the bowl, id 1 the shake control and its arrow, id 2 none of these.
    SceneObject* next = id <= 0 ? &NeedAt(*this, TableItems, 1) : nullptr;
    SceneObject* hand = id <= 0 ? &Need(*this, HandAnim) : nullptr;
    SceneObject* hit = id <= 0 ? &Need(*this, Hit) : nullptr;
    const bool shakeNext = id > 0 && id != 2;
    SceneObject* shake = shakeNext ? &Need(*this, MainContentAnim) : nullptr;
    SceneObject* arrow = shakeNext ? &Need(*this, Arrow) : nullptr;

    _loop.Stop(sounds);
    item.SetActive(!usedLeave);
    anim.SetActive(false);
    if (id <= 0) {
        ExtensionMethods::EnableDrag(*next, true);
        ExtensionMethods::arrowhandAnim(*hand, *next, *hit, kHandSweepSeconds);
        _bowl = Bowl::Idle;
    } else if (id == 2) {
        // Set before the event is raised, so listeners that read State() already see Done. No step
        // leaves Done, which closes the bowl to further drops.
        _bowl = Bowl::Done;
        OnComplete.Raise();
    } else {
        ExtensionMethods::EnableDrag(*shake, true);
        arrow->SetActive(true);
        _bowl = Bowl::ShakeOffered;
    }
}

void ChocolateCake::ClickFun() {
    if (_bowl != Bowl::ShakeOffered) return;  // one shake, and only when offered
    CheckIngredientArrays();
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& shake = Need(*this, MainContentAnim);
    // All lookups, down to the images of both poured contents, come before the first sound or
    // change, so a content error leaves the shake still on offer.
    platform::Animator& animator = station_kit::NeedAnimator(shake, "MainContentAnim");
    SceneObject& arrow = Need(*this, Arrow);
    SceneObject& mixed = Need(*this, AnimContent);
    station_kit::NeedImage(mixed, "AnimContent");
    SceneObject& first = NeedAt(*this, MainContent, 0);
    SceneObject& second = NeedAt(*this, MainContent, 1);
    station_kit::NeedImage(first, "MainContent[0]");
    station_kit::NeedImage(second, "MainContent[1]");

    sounds.BtnClickSnd();
    _loop.Play(sounds, sound_clip::kShake);
    ExtensionMethods::EnableDrag(shake, false);
    arrow.SetActive(false);
    // The animator runs only for the shake; FinishShake turns it off again.
    animator.SetEnabled(true);
    ExtensionMethods::FadeTo(mixed, 0, 1, kShakeSeconds);
    ExtensionMethods::FadeTo(first, 1, 0, kShakeFadeOutSeconds);
    ExtensionMethods::FadeTo(second, 1, 0, kShakeFadeOutSeconds);
    // From here a second tap fails the ShakeOffered test, so neither the fades nor the timer can
    // start twice.
    _bowl = Bowl::Shaking;
    InvokeLater("FinishShake", kShakeSeconds);
}

void ChocolateCake::FinishShake() {
    if (_bowl != Bowl::Shaking) return;
    CheckIngredientArrays();
    SceneObject& shake = Need(*this, MainContentAnim);
    platform::Animator& animator = station_kit::NeedAnimator(shake, "MainContentAnim");
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& third = NeedAt(*this, TableItems, 2);
    SceneObject& hit = Need(*this, Hit);
    SettingsManager& sounds = station_kit::Sounds();

    _loop.Stop(sounds);
    animator.SetEnabled(false);
    ExtensionMethods::arrowhandAnim(hand, third, hit, kHandSweepSeconds);
    ExtensionMethods::EnableDrag(third, true);
    // Idle opens the bowl again, but _nextId is already 2, so only the third ingredient is
    // accepted.
    _bowl = Bowl::Idle;
}

// [SECTION] Oven -----------------------------------------------------------------------------

station_kit::OvenFlow ChocolateCake::Oven() {
    // The parts are put together afresh on each call. Progress lives in _oven, so the tap, the
    // drops and the full bar all continue the same bake although each builds its own flow.
    station_kit::OvenParts p =
        station_kit::OvenFrame(&HandAnim, &CloseDoor, &OpenDoor, &Loader, &LoaderBar, kDropRadius, kHandSweepSeconds);
    p.doneClip = sound_clip::kOvenDing;
    p.tapClip = sound_clip::kOvenDoor;
    p.bakingLoop = sound_clip::kBake;
    p.loop = &_loop;
    // The door opens for the tin; the drop still counts at the closed door's place.
    p.offered = p.tapHintFrom = &CakeMix;
    p.tapHintTo = &CloseDoor;
    p.inSound = station_kit::StepSound::Click;
    p.showInside = {&OwenMix};
    p.cooked = &FinalCake;
    p.cookedFadeSeconds = kBakeSeconds;
    p.bakeSeconds = kBakeSeconds;
    // Must match the name given in Bind, since the end of the bar is reported by name.
    p.onFull = "OnCompleteOwen";
    // The object shown inside during the bake is the same one that is later dragged out as item
    // "1".
    p.bakedDraggable = p.bakedHintFrom = &OwenMix;
    // The plate is both where the hint hand points and where the drop counts, so the two cannot
    // drift apart.
    p.bakedHintTo = p.place = &plate;
    p.outSound = station_kit::StepSound::Click;
    p.outClip = sound_clip::kPlateDown;
    p.placeSprites = &plateCake;
    p.placeDraggable = true;
    p.showServed = {&Arrow1};
    return {*this, _oven, std::move(p)};
}

void ChocolateCake::OwenClickFun() { Oven().Tap(); }

void ChocolateCake::OnEndDragOwen() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    // Begin is given two ids for this screen, so the other branch stands for "1", the baked cake.
    if (_drag.CurrId == 0)
        Oven().DishIn(_drag);
    else
        Oven().DishOut(_drag);
}

void ChocolateCake::OnCompleteOwen() { Oven().BarFull(); }

void ChocolateCake::OnDestroy() { _loop.StopIfStillPlaying(); }

void ChocolateCake::Bind(platform::ClassBuilder<ChocolateCake>& b) {
    b.Field("HandAnim", &ChocolateCake::HandAnim);
    b.Field("ParentObj", &ChocolateCake::ParentObj);
    b.Field("Hit", &ChocolateCake::Hit);
    b.Field("Arrow", &ChocolateCake::Arrow);
    b.Field("MainContentAnim", &ChocolateCake::MainContentAnim);
    b.Field("AnimContent", &ChocolateCake::AnimContent);
    b.Field("CakeMix", &ChocolateCake::CakeMix);
    b.Field("OwenMix", &ChocolateCake::OwenMix);
    b.Field("FinalCake", &ChocolateCake::FinalCake);
    b.Field("CloseDoor", &ChocolateCake::CloseDoor);
    b.Field("OpenDoor", &ChocolateCake::OpenDoor);
    b.Field("Loader", &ChocolateCake::Loader);
    b.Field("LoaderBar", &ChocolateCake::LoaderBar);
    b.Field("plate", &ChocolateCake::plate);
    b.Field("Arrow1", &ChocolateCake::Arrow1);
    b.Field("TableItems", &ChocolateCake::TableItems);
    b.Field("MainContent", &ChocolateCake::MainContent);
    b.Field("AnimArr", &ChocolateCake::AnimArr);
    b.Field("plateCake", &ChocolateCake::plateCake);
    b.Field("OnComplete", &ChocolateCake::OnComplete);
    b.Field("usedLeave", &ChocolateCake::usedLeave);
    b.Method("OnBeginDrag", &ChocolateCake::OnBeginDrag);
    b.Method("OnDrag", &ChocolateCake::OnDrag);
    b.Method("OnEndDrag", &ChocolateCake::OnEndDrag);
    b.Method("OnBeginDragOwen", &ChocolateCake::OnBeginDragOwen);
    b.Method("OnDragOwen", &ChocolateCake::OnDragOwen);
    b.Method("OnEndDragOwen", &ChocolateCake::OnEndDragOwen);
    b.Method("ArrowFun", &ChocolateCake::ArrowFun);
    b.Method("ClickFun", &ChocolateCake::ClickFun);
    b.Method("OwenClickFun", &ChocolateCake::OwenClickFun);
    // This name and the two below are also used as strings, in InvokeLater and in onFull. Renaming
    // one means changing both places, or the pour, shake or bake never ends.
    b.Method("NextStep", &ChocolateCake::NextStep);
    b.Method("FinishShake", &ChocolateCake::FinishShake);
    b.Method("OnCompleteOwen", &ChocolateCake::OnCompleteOwen);
}

PLATFORM_COMPILE_CLASS(ChocolateCake);
