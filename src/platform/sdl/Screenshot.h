// Screenshots: what a renderer has drawn, saved as PNG; and an offscreen software renderer
// that draws frames of an engine without any display (works under the dummy and offscreen
// video drivers, or with video not started at all).
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {
class Engine;
}

namespace platform::sdl {

// Saves the drawing area of `renderer` (what its last Draw produced, before present) as a PNG
// file at `path`, creating its folder. False with `error` set on failure.
bool SaveRenderedPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

class OffscreenRenderer {
public:
    // A software renderer over a `width` x `height` surface (the engine's screen size is the
    // logical size drawn into it).
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface or renderer could not be made; Error() says why.
    bool Ok() const { return _renderer != nullptr; }
    const std::string& Error() const { return _error; }
    // Draws the current state of `engine`.
    void Draw(Engine& engine);
    // Draws the current state of `engine` and saves it as a PNG.
    bool Shoot(Engine& engine, const std::string& path, std::string& error);
    SDL_Surface* Surface() const { return _surface; }
    // The drawing of its frames (null when not Ok()).
    Renderer* Drawer() const { return _drawer.get(); }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<Renderer> _drawer;
    std::string _error;
};

}  // namespace platform::sdl
