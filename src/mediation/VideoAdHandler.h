// Rewarded-video relay of the decoration boards and the menu reward manager.
#pragma once

#include "mediation/RewardedVideoRelay.h"

class VideoAdHandler : public RewardedVideoRelay<VideoAdHandler> {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        RewardedVideoRelay::Bind(b);
    }
};
