#include "platform/sdl/Url.h"

#include <SDL.h>
#include <unistd.h>

#include <sstream>

namespace platform::sdl {

namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// True when an executable `name` lies in one of the folders of `path` (':' separated).
bool OnPath(const char* name, const char* path) {
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

}  // namespace

std::string UrlProblem(const std::string& url, const char* path) {
    if (!StartsWith(url, "https://") && !StartsWith(url, "http://"))
        return "only web links (https) open on this computer";
#if defined(__linux__)
    // SDL starts xdg-open without waiting for it, so a missing one would pass unnoticed.
    if (!OnPath("xdg-open", path)) return "no program to open links (xdg-open) is installed";
#else
    (void)path;
#endif
    return {};
}

bool OpenUrl(const std::string& url, std::string& error) {
    error = UrlProblem(url, SDL_getenv("PATH"));
    if (!error.empty()) return false;
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    error = SDL_GetError();
    return false;
}

}  // namespace platform::sdl
