// The counted cut that CheeseSticks and IceCream share: the knife dropped on the board plays
// the next cut (its sound, the cut animation, NextStep after `Station::kCutSeconds`); NextStep
// shows the cut piece and either offers the knife again with the hint hand or, after the last
// cut, shows NextBtn. Counts compare with >=, so an extra drop or a stray NextStep never runs
// past the last cut; every table read is checked before anything changes.
#pragma once

#include <string>

#include "audio/SettingsManager.h"
#include "helpers/ExtensionMethods.h"
#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "stations/StationKit.h"

namespace station_kit {

// The knife, dropped on the board: the next cut begins unless every cut is done.
template <class Station, class PlaySound>
void StartCountedCut(Station& s, int cutCount, PlaySound playSound) {
    if (s.TotalCut < 1)
        throw platform::ContentError("TotalCut is " + std::to_string(s.TotalCut) + "; it must be at least 1");
    if (cutCount >= s.TotalCut) return;  // the board is done: the drop is only returned
    platform::SceneObject& knife = Need(s, s.KnifeObj);
    platform::SceneObject& anim = NeedAt(s, s.AnimArr, cutCount);
    SettingsManager& sounds = Sounds();

    playSound(sounds);
    knife.SetActive(false);
    anim.SetActive(true);
    s.InvokeLater("NextStep", Station::kCutSeconds);
}

// The cut under way ends: the piece shows cut, then the knife again or, after the last, NextBtn.
template <class Station>
void FinishCountedCut(Station& s, int& cutCount, float handSweepSeconds) {
    const int cut = cutCount;
    if (cut < 0 || cut >= s.TotalCut) return;  // every cut is done: nothing to finish
    platform::SceneObject& anim = NeedAt(s, s.AnimArr, cut);
    platform::SceneObject& before = NeedAt(s, s.BeforeCutArr, cut);
    platform::SceneObject& after = NeedAt(s, s.AfterCutArr, cut);
    const bool last = cut + 1 >= s.TotalCut;
    platform::SceneObject* next = last ? &Need(s, s.NextBtn) : nullptr;
    platform::SceneObject* hand = last ? nullptr : &Need(s, s.HandAnim);
    platform::SceneObject* knife = last ? nullptr : &Need(s, s.KnifeObj);
    platform::SceneObject* hit = last ? nullptr : &Need(s, s.HitObj);

    anim.SetActive(false);
    before.SetActive(false);
    after.SetActive(true);
    cutCount = cut + 1;
    if (last) {
        next->SetActive(true);
        s.GetEngine().Log().Write("---------------------Finish--------------------");
        return;
    }
    ExtensionMethods::arrowhandAnim(*hand, *knife, *hit, handSweepSeconds);
    knife->SetActive(true);
}

}  // namespace station_kit
