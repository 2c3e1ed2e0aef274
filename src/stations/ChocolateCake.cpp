// ChocolateCake: the bowl (three pours and a shake) and the oven (bake, plating).
#include "stations/ChocolateCake.h"

#include <string>

#include "audio/SettingsManager.h"
#include "platform/components/Animator.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;
using Phase = station_kit::OvenCycle::Phase;

namespace {

constexpr float kHandSweepSeconds = 1;
constexpr float kPourSeconds = 2;
constexpr float kShakeSeconds = 3;
constexpr float kShakeFadeOutSeconds = 2;
constexpr float kBakeSeconds = 3;
constexpr int kOvenItemIds = 2;  // "0" the tin, "1" the baked cake

}  // namespace

// [SECTION] Drag -----------------------------------------------------------------------------

void ChocolateCake::Begin(SceneObject* obj, int ids, const char* what) {
    SceneObject& item = *platform::Require(obj, "dragged item");
    const int id = station_kit::ParseId(item.Name());
    if (id < 0 || id >= ids)
        throw platform::ContentError("item '" + item.Name() + "' is not an item id of " + what + " (0 to " +
                                     std::to_string(ids - 1) + ")");
    SceneObject& layer = Need(ParentObj, "ParentObj");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    ExtensionMethods::HideHand(hand);
    _drag.Begin(item, id, layer);
}

void ChocolateCake::Drag() {
    if (!_drag.Dragging()) return;  // the begin stopped on a content error
    SceneObject& hand = Need(HandAnim, "HandAnim");
    ExtensionMethods::HideHand(hand);
    _drag.Follow();
}

void ChocolateCake::OnBeginDrag(SceneObject* obj) { Begin(obj, kIngredients, "the ChocolateCake bowl"); }
void ChocolateCake::OnDrag() { Drag(); }
void ChocolateCake::OnBeginDragOwen(SceneObject* obj) { Begin(obj, kOvenItemIds, "the ChocolateCake oven"); }
void ChocolateCake::OnDragOwen() { Drag(); }

// [SECTION] Bowl -----------------------------------------------------------------------------

void ChocolateCake::CheckIngredientArrays() const {
    const struct {
        const ObjectArray& arr;
        const char* name;
    } arrays[] = {{TableItems, "TableItems"}, {MainContent, "MainContent"}, {AnimArr, "AnimArr"}};
    for (const auto& a : arrays)
        if (a.arr.size() < static_cast<size_t>(kIngredients))
            throw platform::ContentError(std::string(a.name) + " has " + std::to_string(a.arr.size()) +
                                         " elements, needs " + std::to_string(kIngredients));
}

void ChocolateCake::ArrowFun() {
    if (_bowl != Bowl::Idle || _nextId != 0) return;
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& first = NeedAt(TableItems, 0, "TableItems");
    SceneObject& hit = Need(Hit, "Hit");
    ExtensionMethods::arrowhandAnim(hand, first, hit, kHandSweepSeconds);
}

void ChocolateCake::OnEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    SceneObject& item = _drag.Item();
    SceneObject& hit = Need(Hit, "Hit");
    // One ingredient at a time, in order: a drop during a pour or out of turn returns the item.
    if (_bowl != Bowl::Idle || _drag.CurrId != _nextId || !_drag.Within(hit, kDropRadius)) return;
    CheckIngredientArrays();
    const int id = _drag.CurrId;
    SceneObject& anim = NeedAt(AnimArr, id, "AnimArr");
    SceneObject& content = NeedAt(MainContent, id, "MainContent");
    station_kit::NeedImage(content, station_kit::Slot("MainContent", id));
    SettingsManager& sounds = station_kit::Sounds();

    if (id == 0)
        sounds.DropSnd();
    else
        _loop.Play(sounds, 0);
    ExtensionMethods::EnableDrag(item, false);
    item.SetActive(false);
    anim.SetActive(true);
    ExtensionMethods::FadeTo(content, 0, 1, kPourSeconds);
    _bowl = Bowl::Pouring;
    _pourId = id;
    ++_nextId;
    InvokeLater("NextStep", kPourSeconds);
}

void ChocolateCake::NextStep() {
    if (_bowl != Bowl::Pouring) return;
    CheckIngredientArrays();
    const int id = _pourId;
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& item = NeedAt(TableItems, id, "TableItems");
    SceneObject& anim = NeedAt(AnimArr, id, "AnimArr");
    SceneObject* next = id <= 0 ? &NeedAt(TableItems, 1, "TableItems") : nullptr;
    SceneObject* hand = id <= 0 ? &Need(HandAnim, "HandAnim") : nullptr;
    SceneObject* hit = id <= 0 ? &Need(Hit, "Hit") : nullptr;
    const bool shakeNext = id > 0 && id != 2;
    SceneObject* shake = shakeNext ? &Need(MainContentAnim, "MainContentAnim") : nullptr;
    SceneObject* arrow = shakeNext ? &Need(Arrow, "Arrow") : nullptr;

    _loop.Stop(sounds);
    item.SetActive(!usedLeave);
    anim.SetActive(false);
    if (id <= 0) {
        ExtensionMethods::EnableDrag(*next, true);
        ExtensionMethods::arrowhandAnim(*hand, *next, *hit, kHandSweepSeconds);
        _bowl = Bowl::Idle;
    } else if (id == 2) {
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
    SceneObject& shake = Need(MainContentAnim, "MainContentAnim");
    platform::Animator& animator = station_kit::NeedAnimator(shake, "MainContentAnim");
    SceneObject& arrow = Need(Arrow, "Arrow");
    SceneObject& mixed = Need(AnimContent, "AnimContent");
    station_kit::NeedImage(mixed, "AnimContent");
    SceneObject& first = NeedAt(MainContent, 0, "MainContent");
    SceneObject& second = NeedAt(MainContent, 1, "MainContent");
    station_kit::NeedImage(first, "MainContent[0]");
    station_kit::NeedImage(second, "MainContent[1]");

    sounds.BtnClickSnd();
    ExtensionMethods::EnableDrag(shake, false);
    arrow.SetActive(false);
    animator.SetEnabled(true);
    ExtensionMethods::FadeTo(mixed, 0, 1, kShakeSeconds);
    ExtensionMethods::FadeTo(first, 1, 0, kShakeFadeOutSeconds);
    ExtensionMethods::FadeTo(second, 1, 0, kShakeFadeOutSeconds);
    _bowl = Bowl::Shaking;
    InvokeLater("FinishShake", kShakeSeconds);
}

void ChocolateCake::FinishShake() {
    if (_bowl != Bowl::Shaking) return;
    CheckIngredientArrays();
    SceneObject& shake = Need(MainContentAnim, "MainContentAnim");
    platform::Animator& animator = station_kit::NeedAnimator(shake, "MainContentAnim");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& third = NeedAt(TableItems, 2, "TableItems");
    SceneObject& hit = Need(Hit, "Hit");

    animator.SetEnabled(false);
    ExtensionMethods::arrowhandAnim(hand, third, hit, kHandSweepSeconds);
    ExtensionMethods::EnableDrag(third, true);
    _bowl = Bowl::Idle;
}

// [SECTION] Oven -----------------------------------------------------------------------------

void ChocolateCake::OwenClickFun() {
    if (!_oven.Is(Phase::Closed)) return;  // one tap per bake
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& tin = Need(CakeMix, "CakeMix");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& door = Need(CloseDoor, "CloseDoor");
    SceneObject& open = Need(OpenDoor, "OpenDoor");

    sounds.BtnClickSnd();
    // The door opens for the tin; the drop still counts at the closed door's place.
    door.SetActive(false);
    open.SetActive(true);
    ExtensionMethods::EnableDrag(tin, true);
    ExtensionMethods::arrowhandAnim(hand, tin, door, kHandSweepSeconds);
    _oven.MoveTo(Phase::Open);
}

void ChocolateCake::OnEndDragOwen() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    SceneObject& item = _drag.Item();
    if (_drag.CurrId == 0) {
        SceneObject& door = Need(CloseDoor, "CloseDoor");
        if (!_oven.Is(Phase::Open) || !_drag.Within(door, kDropRadius)) return;
        SettingsManager& sounds = station_kit::Sounds();
        SceneObject& baked = Need(OwenMix, "OwenMix");
        SceneObject& open = Need(OpenDoor, "OpenDoor");
        SceneObject& loader = Need(Loader, "Loader");
        SceneObject& bar = Need(LoaderBar, "LoaderBar");
        SceneObject& cake = Need(FinalCake, "FinalCake");
        station_kit::NeedImage(cake, "FinalCake");

        sounds.BtnClickSnd();
        item.SetActive(false);
        baked.SetActive(true);
        open.SetActive(false);
        door.SetActive(true);
        ExtensionMethods::FadeTo(cake, 0, 1, kBakeSeconds);
        station_kit::StartLoaderBar(loader, bar, false, kBakeSeconds, *this, "OnCompleteOwen");
        _oven.MoveTo(Phase::Baking);
        return;
    }
    // The baked cake: only once the bar is full; an early drop returns it.
    SceneObject& dish = Need(plate, "plate");
    if (!_oven.Is(Phase::Baked) || !_drag.Within(dish, kDropRadius)) return;
    SettingsManager& sounds = station_kit::Sounds();
    platform::Image& image = station_kit::NeedImage(dish, "plate");
    const platform::Sprite* plated = platform::At(plateCake, 0, "plateCake");
    SceneObject& arrow = Need(Arrow1, "Arrow1");

    sounds.BtnClickSnd();
    item.SetActive(false);
    image.sprite = plated;
    ExtensionMethods::EnableDrag(dish, true);
    arrow.SetActive(true);
    _oven.MoveTo(Phase::Served);
}

void ChocolateCake::OnCompleteOwen() {
    if (!_oven.Is(Phase::Baking)) return;
    SceneObject& loader = Need(Loader, "Loader");
    SceneObject& open = Need(OpenDoor, "OpenDoor");
    SceneObject& door = Need(CloseDoor, "CloseDoor");
    SceneObject& baked = Need(OwenMix, "OwenMix");
    SceneObject& hand = Need(HandAnim, "HandAnim");
    SceneObject& dish = Need(plate, "plate");

    loader.SetActive(false);
    open.SetActive(true);
    door.SetActive(false);
    ExtensionMethods::EnableDrag(baked, true);
    ExtensionMethods::arrowhandAnim(hand, baked, dish, kHandSweepSeconds);
    _oven.MoveTo(Phase::Baked);
}

void ChocolateCake::OnDestroy() { _loop.StopIfStillPlaying(); }
