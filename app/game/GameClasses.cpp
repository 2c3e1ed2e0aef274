#include "game/GameClasses.h"

#include "platform/Reflection.h"

void RegisterGameClasses(platform::ClassRegistry& classes) { (void)classes; }
