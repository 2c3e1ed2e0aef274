#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

namespace platform::sdl {

bool SaveRenderedPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
    // The drawing area in output pixels: the logical viewport times the scale.
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int w = static_cast<int>(std::lround(view.w * sx)), h = static_cast<int>(std::lround(view.h * sy));
    if (w <= 0 || h <= 0) {
        error = "nothing drawn (empty viewport)";
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("reading the pixels: ") + SDL_GetError();
    if (ok) {
        std::error_code ec;
        auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
        if (!ok) error = std::string("writing ") + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface == nullptr) {
        _error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (_renderer == nullptr) {
        _error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    _drawer = std::make_unique<Renderer>(_renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
    _drawer.reset();  // its textures belong to the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::Draw(Engine& engine) {
    if (!_drawer) return;
    _drawer->Draw(engine);
    SDL_RenderFlush(_renderer);  // the surface holds the whole frame from here on
}

bool OffscreenRenderer::Shoot(Engine& engine, const std::string& path, std::string& error) {
    if (!Ok()) {
        error = _error;
        return false;
    }
    Draw(engine);
    return SaveRenderedPng(_renderer, path, error);
}

}  // namespace platform::sdl
