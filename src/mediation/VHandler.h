// Rewarded-video relay of the menu reward buttons.
#pragma once

#include "mediation/RewardedVideoRelay.h"

class VHandler : public RewardedVideoRelay<VHandler> {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        RewardedVideoRelay::Bind(b);
    }
};
