/*
 * Alternates between a knife drop and a delayed step until the cuts run out. CutCount ties the two
 * together: it picks the slot in all three arrays, the drop handler only reads it, and the delayed
 * step advances it. The drag handlers share the item and start position recorded when the drag
 * begins, so that has to come first. While a cut runs the knife is inactive, which keeps a second
 * one from starting.
 */
#include "stations/TomatoCut.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SettingsManager.h"
#include "audio/SoundClips.h"
#include "platform/components/Image.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/KnifeKit.h"
#include "stations/StationKit.h"

using platform::SceneObject;
using station_kit::Need;
using station_kit::NeedAt;

namespace {
constexpr float kHandSweepSeconds = 1;
constexpr float kFirstPieceFadeSeconds = 1;
}  // namespace

void TomatoCut::OnStart() {
    ExtensionMethods::arrowhandAnim(Need(*this, HandAnim), Need(*this, Knife), Need(*this, Hit), kHandSweepSeconds);
}

// Accepts whatever item the binding passes; only OnEndDrag checks that it is the knife. A null
// item throws before CurrObj or Pos changes.
void TomatoCut::OnBeginDrag(SceneObject* obj) {
    SceneObject& item = station_kit::DraggedItem(obj);
    CurrObj = &item;
    Pos = item.Position();
}

void TomatoCut::OnDrag() {
    SceneObject& item = Need(CurrObj, "CurrObj (no item is being dragged)");
    SceneObject& hand = Need(*this, HandAnim);
    ExtensionMethods::getMousePosition(item);
    ExtensionMethods::HideHand(hand);
}

void TomatoCut::OnEndDrag() {
    SceneObject& item = Need(CurrObj, "CurrObj (no item is being dragged)");
    knife_kit::BackToPos back(item, Pos);
    SceneObject& knife = Need(*this, Knife);
    // A cut is only started by the knife while it is out and cuts remain.
    if (&item == &knife && knife.ActiveSelf() && CutCount >= 0 && CutCount < kCuts &&
        station_kit::WithinRadius(item.Position(), Need(*this, Hit).Position(), kDropRadius)) {
        // Looked up only for a drop that counts, yet before the sounds and the knife change, so an
        // empty slot throws with the scene untouched.
        SceneObject& anim = NeedAt(*this, CutAnim, CutCount);
        SettingsManager& sounds = station_kit::Sounds();

        sounds.DropSnd();
        AudioManager::PlayEffect(sound_clip::kChop);
        // Fails the ActiveSelf test above until NextStep shows the knife again, so one cut cannot
        // be started twice.
        knife.SetActive(false);
        ExtensionMethods::EnableDrag(knife, false);
        anim.SetActive(true);
        InvokeLater("NextStep", kCutSeconds);
    }
}

void TomatoCut::NextStep() {
    const int cut = CutCount;
    if (cut < 0 || cut >= kCuts) return;  // every cut is done: nothing to finish
    SceneObject& anim = NeedAt(*this, CutAnim, cut);
    SceneObject& uncut = NeedAt(*this, TomatoCutArr, cut);
    SceneObject& piece = NeedAt(*this, TomatoFinalArr, cut);
    // For cut 3 the hint goes to slot 4; cut 4 is the last (4 + 1 >= 5), so slot 5 is never asked
    // for and Arrow is needed instead.
    const bool last = cut + 1 >= kCuts;
    SceneObject* arrow = last ? &Need(*this, Arrow) : nullptr;
    SceneObject* next = last ? nullptr : &NeedAt(*this, TomatoCutArr, cut + 1);
    SceneObject& knife = Need(*this, Knife);
    SceneObject& hand = Need(*this, HandAnim);
    // The result is dropped: the call is here to throw before any change if the piece that fades
    // in below has no Image.
    if (cut == 0) station_kit::NeedImage(piece, "TomatoFinalArr[0]");

    anim.SetActive(false);
    uncut.SetActive(false);
    piece.SetActive(true);
    if (cut == 0) ExtensionMethods::FadeTo(piece, 1, 0, kFirstPieceFadeSeconds);
    // After the fifth cut this is 5, which fails the range tests here and in OnEndDrag.
    CutCount = cut + 1;
    if (last) {
        arrow->SetActive(true);
    } else {
        ExtensionMethods::arrowhandAnim(hand, knife, *next, kHandSweepSeconds);
        knife.SetActive(true);
        ExtensionMethods::EnableDrag(knife, true);
    }
    GetEngine().Log().Write("--------------------count--------:" + std::to_string(CutCount));
}

void TomatoCut::Bind(platform::ClassBuilder<TomatoCut>& b) {
    b.Field("HandAnim", &TomatoCut::HandAnim);
    b.Field("Hit", &TomatoCut::Hit);
    b.Field("Knife", &TomatoCut::Knife);
    b.Field("Arrow", &TomatoCut::Arrow);
    b.Field("TomatoCutArr", &TomatoCut::TomatoCutArr);
    b.Field("TomatoFinalArr", &TomatoCut::TomatoFinalArr);
    b.Field("CutAnim", &TomatoCut::CutAnim);
    // Bound like the references, so the count can start from a configured value; hence the tests
    // for negative counts.
    b.Field("CutCount", &TomatoCut::CutCount);
    b.Method("OnBeginDrag", &TomatoCut::OnBeginDrag);
    b.Method("OnDrag", &TomatoCut::OnDrag);
    b.Method("OnEndDrag", &TomatoCut::OnEndDrag);
    b.Method("NextStep", &TomatoCut::NextStep);
}

PLATFORM_COMPILE_CLASS(TomatoCut);
