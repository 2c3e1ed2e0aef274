#include "platform/sdl/Screenshot.h"

#include <SDL.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <vector>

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
    // Three bytes a pixel, no alpha: the screen is opaque. SDL's RGB24 is R, G, B in memory.
    const int stride = w * 3;
    std::vector<unsigned char> pixels(static_cast<size_t>(stride) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), stride) != 0) {
        error = std::string("reading the pixels: ") + SDL_GetError();
        return false;
    }
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // libpng's fast write: no row filters and light compression (a larger file, far sooner).
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), stride, nullptr) == 0) {
        error = std::string("writing ") + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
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
