/*
 * Compiles the class registration of MenuRewardAD, whose behaviour is inline in its header.
 */
#include "shell/MenuRewardAD.h"

PLATFORM_COMPILE_CLASS(MenuRewardAD);
