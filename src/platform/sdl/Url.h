// Opens a web address in the system's browser (the engine's open-URL requests).
#pragma once

#include <string>

namespace platform::sdl {

// Why `url` cannot go to the system's browser here, or "" when it can: only http and https
// links do (a store link such as market:// has nothing on a computer to open it), and on
// Linux only when xdg-open, which SDL hands links to, is on the PATH given.
std::string UrlProblem(const std::string& url, const char* path);

// Opens an http(s) link in the system's browser; false with `error` set when it cannot.
bool OpenUrl(const std::string& url, std::string& error);

}  // namespace platform::sdl
