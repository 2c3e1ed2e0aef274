// Rewarded-video relay of the decoration boards and the menu reward manager.
#pragma once

#include "mediation/RewardedVideoRelay.h"

class VideoAdHandler : public RewardedVideoRelay<VideoAdHandler> {};

PLATFORM_EXTERN_CLASS(VideoAdHandler);
