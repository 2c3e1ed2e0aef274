/*
 * Compiles the class registration of RewardManager, whose behaviour is inline in its header.
 */
#include "shell/RewardManager.h"

PLATFORM_COMPILE_CLASS(RewardManager);
