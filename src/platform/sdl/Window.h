// Window: the game's resizable SDL window with a renderer that presents at the display's
// refresh rate (vsync). The drawing keeps a 16:9 logical size, letterboxed to the window.
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform::sdl {

class Window {
public:
    // Opens a window of `width` x `height` (the logical size). Null with `error` set when
    // there is no display or no renderer; video must have been started (SDL_INIT_VIDEO).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    // True when the renderer waits for vsync itself (else the caller paces frames).
    bool VSync() const { return _vsync; }
    void Present();

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
};

}  // namespace platform::sdl
