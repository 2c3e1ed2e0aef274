// For tests of the ads plumbing beneath the safety layer: a run's AdPacing switched off by
// its scene and a ParentalGate that does not gate videos. Without them the run fails closed
// (no interstitial, no video), which the safety tests check on their own.
#pragma once

#include "platform/core/Scene.h"
#include "safety/AdPacing.h"
#include "safety/ParentalGate.h"

namespace kitchen_test {

inline void AddOpenSafety(platform::Scene& s) {
    auto& safety = s.CreateObject("OpenSafety");
    safety.AddComponent<AdPacing>()->enabled = false;
    safety.AddComponent<ParentalGate>()->gateRewardedVideos = false;
}

}  // namespace kitchen_test
