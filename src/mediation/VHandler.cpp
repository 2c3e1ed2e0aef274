/*
 * Source file of VHandler, whose behaviour all comes from RewardedVideoRelay<VHandler>.
 */
#include "mediation/VHandler.h"

PLATFORM_COMPILE_CLASS(VHandler);
