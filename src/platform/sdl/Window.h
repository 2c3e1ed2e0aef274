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
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Window;

namespace platform::sdl {

// The renderer for `window` as described above (`vsync`: the accelerated one waits for it).
// Null with `error` set when none can be made.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window, bool vsync, std::string& error);
// True when `renderer` waits for vsync itself when presenting (else the caller paces frames).
bool WaitsForVSync(SDL_Renderer* renderer);

// How the window opens: the whole screen, or a size in pixels (0: the drawing's logical size).
struct WindowShape {
    bool fullscreen = false;
    int width = 0, height = 0;
};

// Output pixels per logical pixel of a window of `shape` for a drawing of `width` x `height`
// (the full screen: the desktop's size); 1 when it cannot be told. Video must have been started.
float OutputScaleOf(const WindowShape& shape, int width, int height);

class Window {
public:
    // Opens a window of `shape` for a drawing of `width` x `height` (the logical size). Null
    // with `error` set when there is no display or no renderer; video must have been started
    // (SDL_INIT_VIDEO).
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error,
                                        const WindowShape& shape = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* Handle() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    // True when the renderer waits for vsync itself (else the caller paces frames).
    bool VSync() const { return _vsync; }
    // The renderer's name ("opengl", "software", ...).
    std::string RendererName() const;
    // Shows the frame drawn; given the boxes that changed (output pixels), a software renderer
    // that keeps its picture updates only those parts of the window.
    void Present(const std::vector<SDL_Rect>* changed = nullptr);
    // Frames presented so far.
    long Presents() const { return _presents; }

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
    long _presents = 0;
};

}  // namespace platform::sdl
