// Helpers for the tests of the SDL back ends: SDL started without a display, pixels of an
// offscreen frame, and a scratch folder per test.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlLibraries.h"

namespace kitchen_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Rgb c;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
    Uint32 v = 0;
    SDL_LockSurface(s);
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    std::memcpy(&v, row + static_cast<ptrdiff_t>(x) * s->format->BytesPerPixel, sizeof v);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return {r, g, b};
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// A fresh, empty folder for the running test.
inline std::filesystem::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& ch : name)
        if (ch == '/') ch = '_';
    auto dir = std::filesystem::temp_directory_path() / "kitchen_app_tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// SDL with the drivers that need no hardware.
class SdlNoDisplay {
public:
    SdlNoDisplay() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    platform::sdl::SdlLibraries libraries{0};
};

}  // namespace kitchen_test
