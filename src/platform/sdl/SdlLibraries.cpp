#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

namespace platform::sdl {

namespace {

// Video started on SDL's stand-in driver although an X display is named and no driver was
// asked for: a busy X server refuses a connection now and then (Xvfb does, a few in a hundred).
bool MissedTheDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool standIn = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return standIn && std::getenv("DISPLAY") != nullptr && (asked == nullptr || *asked == 0);
}

}  // namespace

SdlLibraries::SdlLibraries(uint32_t subsystems) {
    constexpr int kDisplayTries = 3;
    bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    int started = SDL_InitSubSystem(subsystems);
    // Video that missed the display gets another try (while this is the one that started it),
    // rather than the game going on without its window.
    for (int tries = 1;
         started == 0 && (subsystems & SDL_INIT_VIDEO) && !videoWasUp && tries < kDisplayTries && MissedTheDisplay();
         ++tries) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(10);
        if ((started = SDL_InitSubSystem(SDL_INIT_VIDEO)) != 0) {
            SDL_QuitSubSystem(subsystems & ~SDL_INIT_VIDEO);
        }
    }
    if (started != 0) {
        _error = std::string("SDL_Init: ") + SDL_GetError();
    } else {
        _subsystems = subsystems;
    }
    if (TTF_Init() != 0) {
        if (_error.empty()) _error = std::string("TTF_Init: ") + TTF_GetError();
    } else {
        _ttf = true;
    }
}

SdlLibraries::~SdlLibraries() {
    if (_ttf) TTF_Quit();
    if (_subsystems != 0) SDL_QuitSubSystem(_subsystems);
    // With nothing left running, SDL also lets go of what it holds for the whole program
    // (its system bus connection, hints).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace platform::sdl
