/*
 * Passes the address to SDL and hands back SDL's error text on failure.
 */
#include "platform/sdl/Url.h"

#include <SDL.h>

namespace platform::sdl {

bool OpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace platform::sdl
