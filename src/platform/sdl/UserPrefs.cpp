/*
 * Builds the preference file's path from SDL's folder string, which ends in a separator and must
 * be released with SDL_free.
 */
#include "platform/sdl/UserPrefs.h"

#include <SDL.h>

namespace platform::sdl {

std::string UserPrefsFile(std::string& error) {
    char* folder = SDL_GetPrefPath("kitchen", "kitchen");
    if (folder == nullptr) {
        error = SDL_GetError();
        return {};
    }
    std::string path = std::string(folder) + "prefs.json";
    SDL_free(folder);
    return path;
}

}  // namespace platform::sdl
