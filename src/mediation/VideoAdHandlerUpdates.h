// Rewarded-video relay kept for later callers; nothing uses it yet.
#pragma once

#include "mediation/RewardedVideoRelay.h"

class VideoAdHandlerUpdates : public RewardedVideoRelay<VideoAdHandlerUpdates> {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        RewardedVideoRelay::Bind(b);
    }
};
