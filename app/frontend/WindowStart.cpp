/*
 * Splits start-up between two threads that fill separate halves of one WindowStart: the new thread
 * writes `first`, the calling thread writes `display`, and both are complete before the result is
 * returned. AdoptFirstFrame then passes the decoded sprites to the window's renderer.
 */
#include "frontend/WindowStart.h"

#include <SDL.h>

#include <thread>
#include <utility>

#include "headless/GameStart.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/Window.h"

namespace kitchen {

Display OpenDisplay() {
    Display d;
    d.video = std::make_unique<platform::sdl::SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!d.video->Ok()) {
        d.why = d.video->Error();
        return d;
    }
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::string error;
    // These drivers start without any display, so SDL's success alone does not prove that a window
    // can be seen.
    if (driver == "dummy" || driver == "offscreen")
        d.why = "SDL found only its " + driver + " video driver";
    else if (!(d.window = platform::sdl::Window::Open("kitchen", kScreenWidth, kScreenHeight, error)))
        d.why = error;
    return d;
}

void FirstFrame::Free() {
    for (auto& r : rasters) SDL_FreeSurface(r.surface);
    rasters.clear();
}

FirstFrame& FirstFrame::operator=(FirstFrame&& other) {
    if (this != &other) {
        // Surfaces already held are freed first, or the move would lose their pointers. The source
        // list is emptied afterwards so that two destructors cannot free one surface.
        Free();
        rasters = std::move(other.rasters);
        other.rasters.clear();
        sceneFound = other.sceneFound;
    }
    return *this;
}

FirstFrame PrepareFirstFrame(platform::Engine& engine, const std::string& content, const std::string& scene) {
    FirstFrame first;
    StartGame(engine, content);
    engine.Step(1.0f / 60.0f);
    if (!scene.empty()) first.sceneFound = GoToScene(engine, scene);
    // Built on no SDL renderer, since it just lists sprites here; textures wait for the real one.
    platform::sdl::Renderer lister(nullptr);
    first.rasters = lister.SpritesToDraw(engine, 1.0f);
    platform::sdl::Renderer::Decode(first.rasters);
    return first;
}

WindowStart StartWindowAndGame(platform::Engine& engine, const std::string& content, const std::string& scene) {
    WindowStart start;
    std::thread starting([&] { start.first = PrepareFirstFrame(engine, content, scene); });
    start.display = OpenDisplay();
    // The thread writes into `start` by reference, so it must finish before the return.
    starting.join();
    return start;
}

void AdoptFirstFrame(FirstFrame& first, platform::sdl::Renderer& renderer) { renderer.Adopt(first.rasters); }

}  // namespace kitchen
