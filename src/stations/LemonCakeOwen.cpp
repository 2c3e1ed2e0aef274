// LemonCakeOwen: pour, bake, unmould.
#include "stations/LemonCakeOwen.h"

#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/core/ContentError.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;
using station_kit::OptionalAt;
using Phase = station_kit::OvenCycle::Phase;

namespace {

constexpr float kHandSweepSeconds = 1;
constexpr float kPourFadeSeconds = 2;
constexpr float kPourSeconds = 3;
constexpr float kBakeSeconds = 3;
constexpr float kCakeFadeSeconds = 2;
constexpr int kItemIds = 3;  // "0" first item, "1" filled bowl, "2" baked cake

}  // namespace

void LemonCakeOwen::OnStart() {
    SceneObject& hand = Need(*this, HandAnim);
    SceneObject& first = NeedAt(*this, InvisItem, 0);
    SceneObject& bowl = Need(*this, BowlHit);
    ExtensionMethods::arrowhandAnim(hand, first, bowl, kHandSweepSeconds);
}

void LemonCakeOwen::OnBeginDrag(SceneObject* obj) {
    // The count limits ids to 0, 1 and 2, which is why the default branch in OnEndDrag can stand
    // for the cake alone.
    const auto grab = station_kit::GrabItem(obj, kItemIds, "LemonCakeOwen (0 to 2)");
    station_kit::BeginDrag(*this, _drag, grab, ParentObj, &HandAnim);
}

void LemonCakeOwen::OnDrag() {
    if (!_drag.Dragging()) return;  // the begin stopped on a content error
    SceneObject& hand = Need(*this, HandAnim);
    ExtensionMethods::HideHand(hand);
    _drag.Follow();
}

void LemonCakeOwen::OnEndDrag() {
    if (!_drag.Dragging()) return;
    auto home = _drag.HomeOnExit();
    SceneObject& item = _drag.Item();
    switch (_drag.CurrId) {
        case 0:
            DropFirstItem(item);
            break;
        case 1:
            Oven().DishIn(_drag);
            break;
        default:
            // The cake comes out only once baked; an early drop returns it.
            if (Oven().DishOut(_drag)) OnComplete.Raise();
            break;
    }
}

void LemonCakeOwen::DropFirstItem(SceneObject& item) {
    SceneObject& bowl = Need(*this, BowlHit);
    // _poured is not reset once set, so one pour is the limit; _pouring, by contrast, is true only
    // until NextStep has run.
    if (_poured || !_drag.Within(bowl, kDropRadius)) return;
    SceneObject& anim = NeedAt(*this, CurrAnim, 0);
    SceneObject& contents = Need(*this, BowlItems);
    station_kit::NeedImage(contents, "BowlItems");
    SceneObject* fading = OptionalAt(*this, InvisAnimItem, 0);
    // Both faded objects are checked for an image ahead of the first change, as a failure between
    // the two fades would leave the pour half started.
    if (fading != nullptr) station_kit::NeedImage(*fading, "InvisAnimItem[0]");
    // The result is unused here; NextStep looks up the same entry when the pour ends.
    OptionalAt(*this, InvisItem, 0);
    SettingsManager& sounds = station_kit::Sounds();

    // Dragging is turned off before hiding because NextStep shows this item again, and by then it
    // must stay put.
    ExtensionMethods::EnableDrag(item, false);
    item.SetActive(false);
    anim.SetActive(true);
    ExtensionMethods::FadeTo(contents, 0, 1, kPourFadeSeconds);
    _loop.Play(sounds, 0);
    if (fading != nullptr) ExtensionMethods::FadeTo(*fading, 1, 0, kPourFadeSeconds);
    _poured = true;
    _pouring = true;
    _pourId = 0;
    // The fades take 2 s and NextStep comes at 3 s, so the animation and the sound go on for 1 s
    // after the bowl's contents are fully visible. The name must match the one in Bind.
    InvokeLater("NextStep", kPourSeconds);
}

void LemonCakeOwen::NextStep() {
    // NextStep is also bound for the scene, so a call with no pour running has to do nothing.
    if (!_pouring) return;
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& anim = NeedAt(*this, CurrAnim, _pourId);
    SceneObject* hide = OptionalAt(*this, InvisItem, _pourId);
    // The poured item is reached through the drag state, so CurrObj must still name it 3 s after
    // the release.
    SceneObject& item = Need(_drag.CurrObj, "CurrObj");
    SceneObject& arrow = Need(*this, Arrow);
    SceneObject& door = Need(*this, OwenCloseDoor);

    _loop.Stop(sounds);
    anim.SetActive(false);
    // Hidden before the item is shown: if InvisItem[0] is the dragged item itself, it must end up
    // visible.
    if (hide != nullptr) hide->SetActive(false);
    item.SetActive(true);  // back at its place, no longer draggable
    arrow.SetActive(true);
    ExtensionMethods::EnableDrag(door, true);
    _pouring = false;
    // Set last, when the arrow and the door are ready for the tap that opens the oven.
    _oven.MoveTo(Phase::Closed);
}

station_kit::OvenFlow LemonCakeOwen::Oven() {
    // The closed door is hidden while the oven is open; its place still counts.
    station_kit::OvenParts p = station_kit::OvenFrame(&HandAnim, &OwenCloseDoor, &OwenOpenDoor, &Loader, &LoaderBar,
                                                      kDropRadius, kHandSweepSeconds);
    p.doneClip = sound_clip::kOvenDing;
    p.tapClip = sound_clip::kOvenDoor;
    p.bakingLoop = sound_clip::kBake;
    p.loop = &_loop;
    p.tapUndragsClosed = true;
    p.hideOnTap = {&Arrow};
    p.offered = &Bowl1;
    // BowlHit, the pour target, serves again as the place where the cake is delivered, and both
    // hints use it as their end away from the oven.
    p.tapHintFrom = p.bakedHintTo = p.place = &BowlHit;
    p.tapHintTo = p.bakedHintFrom = &Owen;
    p.showInside = {&BowlOwen, &CookedCake};
    p.cooked = &CookedCake;
    // The cake is fully visible after 2 s of the 3 s bake, 1 s before the bar fills.
    p.cookedFadeSeconds = kCakeFadeSeconds;
    p.bakeSeconds = kBakeSeconds;
    // OnComplete is taken by the event field, so the bar's handler is bound as OnComplete1.
    p.onFull = "OnComplete1";
    p.bakedDraggable = &BowlOwen;
    p.showServed = {&FinalCake};
    return {*this, _oven, std::move(p)};
}

void LemonCakeOwen::OwenClickFun() { Oven().Tap(); }

void LemonCakeOwen::OnComplete1() { Oven().BarFull(); }

// One loop object carries both the pour and the bake sound, so this ends whichever is running.
void LemonCakeOwen::OnDestroy() { _loop.StopIfStillPlaying(); }

void LemonCakeOwen::Bind(platform::ClassBuilder<LemonCakeOwen>& b) {
    b.Field("HandAnim", &LemonCakeOwen::HandAnim);
    b.Field("ParentObj", &LemonCakeOwen::ParentObj);
    b.Field("BowlHit", &LemonCakeOwen::BowlHit);
    b.Field("NextBtn", &LemonCakeOwen::NextBtn);
    b.Field("BowlItems", &LemonCakeOwen::BowlItems);
    b.Field("Owen", &LemonCakeOwen::Owen);
    b.Field("Arrow", &LemonCakeOwen::Arrow);
    b.Field("OwenOpenDoor", &LemonCakeOwen::OwenOpenDoor);
    b.Field("OwenCloseDoor", &LemonCakeOwen::OwenCloseDoor);
    b.Field("Bowl1", &LemonCakeOwen::Bowl1);
    b.Field("BowlOwen", &LemonCakeOwen::BowlOwen);
    b.Field("Loader", &LemonCakeOwen::Loader);
    b.Field("LoaderBar", &LemonCakeOwen::LoaderBar);
    b.Field("CookedCake", &LemonCakeOwen::CookedCake);
    b.Field("FinalCake", &LemonCakeOwen::FinalCake);
    b.Field("CurrAnim", &LemonCakeOwen::CurrAnim);
    b.Field("InvisItem", &LemonCakeOwen::InvisItem);
    b.Field("InvisAnimItem", &LemonCakeOwen::InvisAnimItem);
    b.Field("OnComplete", &LemonCakeOwen::OnComplete);
    b.Method("OnBeginDrag", &LemonCakeOwen::OnBeginDrag);
    b.Method("OnDrag", &LemonCakeOwen::OnDrag);
    b.Method("OnEndDrag", &LemonCakeOwen::OnEndDrag);
    b.Method("OwenClickFun", &LemonCakeOwen::OwenClickFun);
    b.Method("NextStep", &LemonCakeOwen::NextStep);
    b.Method("OnComplete1", &LemonCakeOwen::OnComplete1);
}

PLATFORM_COMPILE_CLASS(LemonCakeOwen);
