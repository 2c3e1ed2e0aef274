/*
 * Defines the two shared music flags, both starting as on.
 */
#include "audio/CommonVars.h"

platform::RunStatic<bool> CommonVars::bgStat(true);
platform::RunStatic<bool> CommonVars::musicStat(true);

PLATFORM_COMPILE_CLASS(CommonVars);
