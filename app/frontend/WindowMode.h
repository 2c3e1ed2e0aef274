// The window front end: the game in a resizable SDL window, stepping real frame time, with
// sound, mouse and touch, the back key and the user's preference file.
#pragma once

#include "frontend/Options.h"

namespace kitchen {

// Runs the game until the window closes or the game quits; returns the exit code. Without a
// display it says so on stderr and plays content/scripts/demo.txt headless, its screenshots
// going to out/screenshots.
int RunWindow(const Options& options);

}  // namespace kitchen
