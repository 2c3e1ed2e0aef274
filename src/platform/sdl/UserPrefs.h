// The preference file in the folder SDL gives for the user's data
// (SDL_GetPrefPath("kitchen", "kitchen"), e.g. ~/.local/share/kitchen/kitchen/prefs.json).
#pragma once

#include <string>

namespace platform::sdl {

// Path of the user's preference file; empty with `error` set when SDL gives no folder.
std::string UserPrefsFile(std::string& error);

}  // namespace platform::sdl
