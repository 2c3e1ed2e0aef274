// AutomaticSceneSwitch: moves on from the scene that holds it to `_levelToLoad` once
// `_waitTime` seconds have passed since the scene started (by default "Home" after 1 s).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/TimedRoutine.h"

class AutomaticSceneSwitch : public platform::Component {
public:
    template <class Self>
    static void Bind(platform::ClassBuilder<Self>& b) {
        b.Field("_waitTime", &AutomaticSceneSwitch::_waitTime);
        b.Field("_levelToLoad", &AutomaticSceneSwitch::_levelToLoad);
    }

    void OnStart() override;

private:
    platform::TimedRoutine SwitchAfterWait();

    float _waitTime = 1.0f;
    std::string _levelToLoad = "Home";
};
