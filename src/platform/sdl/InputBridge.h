// InputBridge: turns SDL events into engine input. The left mouse button and the first finger
// on a touch screen are the pointer (logical pixels, the engine's screen coordinates); Escape
// and the Android back key are the back key; closing the window quits.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

struct SDL_Renderer;
union SDL_Event;

namespace platform {
class Engine;
}

namespace platform::sdl {

class InputBridge {
public:
    // `renderer` maps window positions to logical pixels; without one (tests) the window is
    // taken to be the engine's screen size.
    InputBridge(Engine& engine, SDL_Renderer* renderer) : _engine(engine), _renderer(renderer) {}

    enum class Action { None, Quit, Screenshot };
    // Hands one event to the engine; says when the program should quit or save a screenshot
    // (F12).
    Action Handle(const SDL_Event& event);

private:
    Vec2 FingerToLogical(float nx, float ny) const;

    Engine& _engine;
    SDL_Renderer* _renderer;
    bool _mouseDown = false;
    bool _fingerDown = false;
    int64_t _finger = 0;
};

}  // namespace platform::sdl
