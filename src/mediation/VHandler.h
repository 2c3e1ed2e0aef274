// Rewarded-video relay of the menu reward buttons.
#pragma once

#include "mediation/RewardedVideoRelay.h"

class VHandler : public RewardedVideoRelay<VHandler> {};

PLATFORM_EXTERN_CLASS(VHandler);
