// Opens a web address in the system's browser (the engine's open-URL requests).
#pragma once

#include <string>

namespace platform::sdl {

// False with `error` set when the system could not open it.
bool OpenUrl(const std::string& url, std::string& error);

}  // namespace platform::sdl
