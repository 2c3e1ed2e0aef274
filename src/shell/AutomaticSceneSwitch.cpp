/*
 * Starts one routine that suspends for the configured delay and then requests the scene load.
 */
#include "shell/AutomaticSceneSwitch.h"

#include "platform/engine/Engine.h"

void AutomaticSceneSwitch::OnStart() { StartRoutine(SwitchAfterWait()); }

platform::TimedRoutine AutomaticSceneSwitch::SwitchAfterWait() {
    co_await platform::WaitSeconds{_waitTime};
    GetEngine().LoadScene(_levelToLoad);
}
