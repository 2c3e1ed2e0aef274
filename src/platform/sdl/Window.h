// Window: the game's resizable SDL window and its renderer. The drawing keeps a 16:9 logical
// size, letterboxed to the window.
//
// The renderer is the accelerated one, presenting at the display's refresh rate (vsync), when
// the display server gives its clients the graphics card (direct rendering). Without that (a
// virtual frame buffer such as Xvfb, a remote display) OpenGL would rasterise on the CPU: it
// takes about 100 ms to set up and several times longer per frame than SDL's own software
// renderer, which then draws straight into the window and gives the same picture as the
// screenshots. SDL_RENDER_DRIVER in the environment chooses the renderer instead.
#pragma once

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform::sdl {

// The renderer for `window` as described above (`vsync`: the accelerated one waits for it).
// Null with `error` set when none can be made.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window, bool vsync, std::string& error);
// True when `renderer` waits for vsync itself when presenting (else the caller paces frames).
bool WaitsForVSync(SDL_Renderer* renderer);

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
    // The renderer's name ("opengl", "software", ...).
    std::string RendererName() const;
    void Present();

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
};

}  // namespace platform::sdl
