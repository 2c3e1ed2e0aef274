/*
 * Starts a timed routine with the component; the routine suspends for `_waitTime` seconds, then
 * asks the engine to load `_levelToLoad`, so the wait does not block the frame.
 */
#include "shell/AutomaticSceneSwitch.h"

#include "platform/engine/Engine.h"

void AutomaticSceneSwitch::OnStart() { StartRoutine(SwitchAfterWait()); }

platform::TimedRoutine AutomaticSceneSwitch::SwitchAfterWait() {
    co_await platform::WaitSeconds{_waitTime};
    GetEngine().LoadScene(_levelToLoad);
}

void AutomaticSceneSwitch::Bind(platform::ClassBuilder<AutomaticSceneSwitch>& b) {
    b.Field("_waitTime", &AutomaticSceneSwitch::_waitTime);
    b.Field("_levelToLoad", &AutomaticSceneSwitch::_levelToLoad);
}

PLATFORM_COMPILE_CLASS(AutomaticSceneSwitch);
