/*
 * Registers the component class and exposes its one event field by name.
 */
#include "stations/ScreenStart.h"

void ScreenStart::Bind(platform::ClassBuilder<ScreenStart>& b) {
    b.Field("OnScreenStart", &ScreenStart::OnScreenStart);
}

PLATFORM_COMPILE_CLASS(ScreenStart);
