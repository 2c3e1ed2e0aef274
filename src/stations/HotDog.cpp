// HotDog: sections: knife; machine.
#include "stations/HotDog.h"

#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "helpers/ExtensionMethods.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "stations/KnifeKit.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;

namespace {
constexpr float kHandSweepSeconds = 1;
}  // namespace

// [SECTION] Knife ----------------------------------------------------------------------------

void HotDog::OnStart() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), Need(*this, Knife), Need(*this, Hit), kHandSweepSeconds);
}

void HotDog::OnBeginDrag(SceneObject* Obj) {
    SceneObject& item = station_kit::DraggedItem(Obj);
    // Looked up before the drag is recorded, so an unset HandAnim leaves Currobj and pos as they
    // were.
    SceneObject& hand = Need(*this, HandAnim);

    ExtensionMethods::HideHand(hand);
    Currobj = &item;
    // The place to return to, read before the first move; OnEndDrag hands it to the guard that
    // puts the item back.
    pos = item.Position();
}

void HotDog::OnDrag() { ExtensionMethods::getMousePosition(Need(Currobj, "Currobj (no item is being dragged)")); }

void HotDog::OnEndDrag() {
    SceneObject& item = Need(Currobj, "Currobj (no item is being dragged)");
    // The return has to wait until the handler exits, because the drop test below still reads the
    // position where the item was let go.
    knife_kit::BackToPos back(item, pos);
    SceneObject& knife = Need(*this, Knife);
    // The bun is cut once: a later drop is only returned.
    if (&item == &knife && !_cut &&
        station_kit::WithinRadius(item.Position(), Need(*this, Hit).Position(), kDropRadius)) {
        // Both lookups come before _cut is set. If one throws, the cut is not used up and the
        // knife can be dropped again.
        SceneObject& anim = Need(*this, KnifeAnim);
        SettingsManager& sounds = station_kit::Sounds();

        // Set when the cut begins, not when it ends, so no second drop can start another animation
        // and timer.
        _cut = true;
        _loop.Play(sounds, kCutClip);
        // Dragging is not turned on again: StopKnifeAnim shows the knife back in its place, but as
        // a picture only.
        ExtensionMethods::EnableDrag(knife, false);
        knife.SetActive(false);
        anim.SetActive(true);
        InvokeLater("StopKnifeAnim", kCutSeconds);
    }
}

void HotDog::StopKnifeAnim() {
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& cutTop = Need(*this, FinalTop);
    SceneObject& top = Need(*this, Top);
    SceneObject& anim = Need(*this, KnifeAnim);
    SceneObject& knife = Need(*this, Knife);
    SceneObject& next = Need(*this, NextBtn);

    // Reached after every lookup has succeeded, so the sound, the bun and the knife change
    // together or not at all.
    _loop.Stop(sounds);
    cutTop.SetActive(true);
    top.SetActive(false);
    anim.SetActive(false);
    knife.SetActive(true);
    next.SetActive(true);
}

// [SECTION] Machine --------------------------------------------------------------------------

void HotDog::MachineOnFun() {
    if (_machineStarted) return;  // the machine runs once
    SettingsManager& sounds = station_kit::Sounds();
    SceneObject& on = Need(*this, OnBtn);
    SceneObject& dog = Need(*this, HotDogObj);
    auto& dogImage = station_kit::NeedImage(dog, "HotDogObj");
    // Fetched while _machineStarted is still false, so a content error here or in the lookups
    // below does not spend the machine's single run.
    const platform::Sprite* running = platform::Require(platform::At(HotDogSpr, 0, "HotDogSpr"), "HotDogSpr[0]");
    SceneObject& cooked = Need(*this, FinalHotDog);
    // Called only for its check, as the fade below needs an image on this object.
    station_kit::NeedImage(cooked, "FinalHotDog");
    SceneObject& marker = Need(*this, Loader);
    SceneObject& start = Need(*this, LoaderStartPos);
    SceneObject& end = Need(*this, LoaderEndPos);

    _machineStarted = true;
    sounds.BtnClickSnd();
    _loop.Play(sounds, sound_clip::kSizzle);
    ExtensionMethods::EnableDrag(on, false);
    dogImage.sprite = running;
    // The fade and the marker's run share kMachineSeconds, so the hot dog looks fully cooked when
    // the marker reaches its end and OnCompleteFry is called by name.
    ExtensionMethods::FadeTo(cooked, 0, 1, kMachineSeconds);
    ExtensionMethods::moveTo(marker, start, end, kMachineSeconds, Object(), "OnCompleteFry");
}

// The cut and the machine share _loop, so this one call covers a scene that ends during either.
void HotDog::OnDestroy() { _loop.StopIfStillPlaying(); }

void HotDog::OnCompleteFry() {
    SceneObject& arrow = Need(*this, Arrow);
    SceneObject& off = Need(*this, OffBtn);

    // Unlike StopKnifeAnim, this needs no sound manager lookup, so only the arrow and the off
    // button must be set for the step to finish.
    _loop.StopIfStillPlaying();
    arrow.SetActive(true);
    // The off button becomes usable only now, once the run is over.
    ExtensionMethods::EnableDrag(off, true);
}

void HotDog::Bind(platform::ClassBuilder<HotDog>& b) {
    b.Field("HandAnim", &HotDog::HandAnim);
    b.Field("ParentObj", &HotDog::ParentObj);
    b.Field("KnifeAnim", &HotDog::KnifeAnim);
    b.Field("Knife", &HotDog::Knife);
    b.Field("Hit", &HotDog::Hit);
    b.Field("Top", &HotDog::Top);
    b.Field("FinalTop", &HotDog::FinalTop);
    b.Field("NextBtn", &HotDog::NextBtn);
    b.Field("OnBtn", &HotDog::OnBtn);
    b.Field("OffBtn", &HotDog::OffBtn);
    b.Field("Loader", &HotDog::Loader);
    b.Field("LoaderStartPos", &HotDog::LoaderStartPos);
    b.Field("LoaderEndPos", &HotDog::LoaderEndPos);
    b.Field("HotDogObj", &HotDog::HotDogObj);
    b.Field("FinalHotDog", &HotDog::FinalHotDog);
    b.Field("Arrow", &HotDog::Arrow);
    b.Field("HotDogSpr", &HotDog::HotDogSpr);
    b.Method("OnBeginDrag", &HotDog::OnBeginDrag);
    b.Method("OnDrag", &HotDog::OnDrag);
    b.Method("OnEndDrag", &HotDog::OnEndDrag);
    b.Method("MachineOnFun", &HotDog::MachineOnFun);
    // This name and the next are also passed as strings to InvokeLater and moveTo, so they must
    // stay spelled the same in both places.
    b.Method("StopKnifeAnim", &HotDog::StopKnifeAnim);
    b.Method("OnCompleteFry", &HotDog::OnCompleteFry);
}

PLATFORM_COMPILE_CLASS(HotDog);
