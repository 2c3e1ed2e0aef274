// AutomaticSceneSwitch: moves on from the scene that holds it to `_levelToLoad` once
// `_waitTime` seconds have passed since the scene started (by default "Home" after 1 s).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TimedRoutine.h"

class AutomaticSceneSwitch : public platform::Component {
public:
    static void Bind(platform::ClassBuilder<AutomaticSceneSwitch>& b);

    void OnStart() override;

private:
    platform::TimedRoutine SwitchAfterWait();

    float _waitTime = 1.0f;
    std::string _levelToLoad = "Home";
};

PLATFORM_EXTERN_CLASS(AutomaticSceneSwitch);
