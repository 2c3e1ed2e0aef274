#include "platform/sdl/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {

// Whether the display server of `window` lets its clients draw on the graphics card. Only an
// X server can say no here (its direct rendering extensions, or NVIDIA's own GLX, are missing);
// every other display is taken to have a GPU.
bool DirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(KITCHEN_HAVE_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    int opcode = 0, event = 0, error = 0;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    return false;
#else
    (void)window;
    return true;
#endif
}

// SDL's software renderer drawing into the window's own frame buffer (not through a texture
// of a hidden OpenGL renderer, which would cost the OpenGL set-up after all).
SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* MakeWindowRenderer(SDL_Window* window, bool vsync, std::string& error) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool software = asked && *asked ? std::strcmp(asked, "software") == 0 : !DirectRendering(window);
    SDL_Renderer* renderer = nullptr;
    if (!software)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (renderer == nullptr) renderer = SoftwareRenderer(window);
    if (renderer == nullptr) error = std::string("cannot make a renderer: ") + SDL_GetError();
    return renderer;
}

bool WaitsForVSync(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    // The software renderer reports the vsync it was asked for but presents at once.
    return (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

float OutputScaleOf(const WindowShape& shape, int width, int height) {
    int w = shape.width > 0 ? shape.width : width, h = shape.height > 0 ? shape.height : height;
    SDL_DisplayMode mode;
    if (shape.fullscreen && SDL_GetDesktopDisplayMode(0, &mode) == 0) w = mode.w, h = mode.h;
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) return 1;
    return std::min(static_cast<float>(w) / static_cast<float>(width),
                    static_cast<float>(h) / static_cast<float>(height));
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error,
                                     const WindowShape& shape) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Touches come as finger events; the mouse events SDL would make from them are not needed.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (shape.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int ww = shape.width > 0 ? shape.width : width, wh = shape.height > 0 ? shape.height : height;
    w->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, flags);
    if (w->_window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!(w->_renderer = MakeWindowRenderer(w->_window, true, error))) return nullptr;
    w->_vsync = WaitsForVSync(w->_renderer);
    SDL_RenderSetLogicalSize(w->_renderer, width, height);
    return w;
}

Window::~Window() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

std::string Window::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(_renderer, &info) == 0 && info.name ? info.name : "";
}

void Window::Present(const std::vector<SDL_Rect>* changed) {
    // The software renderer's present copies the whole window surface to the display;
    // flushed, the part that changed is enough (nothing when nothing did).
    SDL_RendererInfo info;
    bool part = changed != nullptr && SDL_GetRendererInfo(_renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0 && SDL_RenderFlush(_renderer) == 0;
    if (!part || (!changed->empty() &&
                  SDL_UpdateWindowSurfaceRects(_window, changed->data(), static_cast<int>(changed->size())) != 0))
        SDL_RenderPresent(_renderer);
    ++_presents;
}

}  // namespace platform::sdl
