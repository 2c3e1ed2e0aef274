/*
 * Splits start-up over two threads: the caller's opens SDL video and the window while a second one
 * starts the game, steps one frame and decodes its sprites. They meet at one value, the output
 * scale, which goes from OpenDisplay through a promise to PrepareFirstFrame. FirstFrame owns the
 * decoded surfaces until AdoptFirstFrame passes them to a renderer, once both halves are done.
 */
#include "frontend/WindowStart.h"

#include <SDL.h>

#include <future>
#include <thread>
#include <utility>

#include "headless/GameStart.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/Window.h"

namespace kitchen {

Display OpenDisplay(const platform::sdl::WindowShape& shape, const std::function<void(float)>& scale) {
    Display d;
    d.video = std::make_unique<platform::sdl::SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!d.video->Ok()) {
        d.why = d.video->Error();
        // Without video there is no scale to compute, but the game thread may be waiting for one,
        // so 1 is reported.
        if (scale) scale(1);
        return d;
    }
    if (scale) scale(platform::sdl::OutputScaleOf(shape, kScreenWidth, kScreenHeight));
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::string error;
    if (driver == "dummy" || driver == "offscreen")
        d.why = "SDL found only its " + driver + " video driver";
    else if (!(d.window = platform::sdl::Window::Open("kitchen", kScreenWidth, kScreenHeight, error, shape)))
        d.why = error;
    return d;
}

void FirstFrame::Free() {
    for (auto& r : rasters) SDL_FreeSurface(r.surface);
    rasters.clear();
}

FirstFrame& FirstFrame::operator=(FirstFrame&& other) {
    if (this != &other) {
        Free();
        rasters = std::move(other.rasters);
        // Surfaces are raw pointers: an entry left in both vectors would be freed twice.
        other.rasters.clear();
        sceneFound = other.sceneFound;
    }
    return *this;
}

FirstFrame PrepareFirstFrame(platform::Engine& engine, const std::string& content, const std::string& scene,
                             const std::function<float()>& scale) {
    FirstFrame first;
    StartGame(engine, content);
    engine.Step(1.0f / 60.0f);
    if (!scene.empty()) first.sceneFound = GoToScene(engine, scene);
    platform::sdl::Renderer lister(nullptr);
    // The scale is asked for only here, after the game has started and stepped, so a slow display
    // holds up just the listing and decoding.
    first.rasters = lister.SpritesToDraw(engine, scale ? scale() : 1.0f);
    platform::sdl::Renderer::Decode(first.rasters);
    return first;
}

WindowStart StartWindowAndGame(platform::Engine& engine, const std::string& content, const std::string& scene,
                               const platform::sdl::WindowShape& shape) {
    WindowStart start;
    std::promise<float> scale;
    std::shared_future<float> scaleKnown = scale.get_future().share();
    std::thread starting(
        [&] { start.first = PrepareFirstFrame(engine, content, scene, [&] { return scaleKnown.get(); }); });
    bool told = false;
    start.display = OpenDisplay(shape, [&](float s) {
        scale.set_value(s);
        told = true;
    });
    // A promise takes one value: a second set_value throws, and with none the game thread would
    // wait in get() and the join below would not return.
    if (!told) scale.set_value(1);
    starting.join();
    return start;
}

void AdoptFirstFrame(FirstFrame& first, platform::sdl::Renderer& renderer) { renderer.Adopt(first.rasters); }

}  // namespace kitchen
