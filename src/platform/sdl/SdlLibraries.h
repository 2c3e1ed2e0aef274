// SdlLibraries: keeps SDL and SDL_ttf initialised for as long as it lives. Subsystems are
// reference-counted by SDL, so several of these may live at once (tests, the app).
#pragma once

#include <cstdint>
#include <string>

namespace platform::sdl {

class SdlLibraries {
public:
    // Starts the SDL subsystems in `subsystems` (SDL_INIT_* flags, 0 for none) and SDL_ttf.
    explicit SdlLibraries(uint32_t subsystems = 0);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    // False when a subsystem or SDL_ttf did not start; Error() says why.
    bool Ok() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

private:
    uint32_t _subsystems = 0;
    bool _ttf = false;
    std::string _error;
};

}  // namespace platform::sdl
