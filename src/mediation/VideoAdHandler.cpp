/*
 * Source file of VideoAdHandler, which adds nothing to its RewardedVideoRelay base.
 */
#include "mediation/VideoAdHandler.h"

PLATFORM_COMPILE_CLASS(VideoAdHandler);
