#include "platform/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace platform::sdl {

SdlLibraries::SdlLibraries(uint32_t subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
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
