// Rewarded-video relay kept for later callers; nothing uses it yet.
#pragma once

#include "mediation/RewardedVideoRelay.h"

class VideoAdHandlerUpdates : public RewardedVideoRelay<VideoAdHandlerUpdates> {};

PLATFORM_EXTERN_CLASS(VideoAdHandlerUpdates);
