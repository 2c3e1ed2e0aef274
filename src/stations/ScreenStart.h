// ScreenStart: raises OnScreenStart once when its scene starts, so a step screen can bind the
// first call of its controller (the first hint, say) or an unlock without waiting for a tap.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

class ScreenStart : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<ScreenStart>& b);

    platform::SceneEvent OnScreenStart;  // raised once, when the scene starts

    void OnStart() override { OnScreenStart.Raise(); }
};

PLATFORM_EXTERN_CLASS(ScreenStart);
