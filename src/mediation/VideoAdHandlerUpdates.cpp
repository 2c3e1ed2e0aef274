/*
 * Source file of VideoAdHandlerUpdates, an empty class over its own RewardedVideoRelay.
 */
#include "mediation/VideoAdHandlerUpdates.h"

PLATFORM_COMPILE_CLASS(VideoAdHandlerUpdates);
