// CommonVars: mute flags shared by the mute buttons for the program run (not stored). They
// carry the mute state from scene to scene.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ProgramStatic.h"

class CommonVars : public platform::Component {
public:
    // Music of the objects tagged "BGM" is on (not muted).
    static platform::RunStatic<bool> bgStat;
    // Music of the objects tagged "Music" is on.
    static platform::RunStatic<bool> musicStat;
};

PLATFORM_EXTERN_CLASS(CommonVars);
