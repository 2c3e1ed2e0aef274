/*
 * Translates SDL events into calls on the engine's single pointer and its back key. Mouse and
 * finger exclude each other: whichever presses first holds the pointer until its own release. Each
 * press is offered to the ads first; one they take sets no flag, so the motion and release that
 * follow it are dropped as well.
 */
#include "platform/sdl/InputBridge.h"

#include <SDL.h>

#include "platform/ads/AdsSdk.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {

Vec2 InputBridge::FingerToLogical(float nx, float ny) const {
    Vec2 screen = _engine.ScreenSize();
    if (_renderer != nullptr) {
        SDL_Window* window = SDL_RenderGetWindow(_renderer);
        if (window != nullptr) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            float lx = 0, ly = 0;
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // pixels before the renderer maps them to logical ones.
            SDL_RenderWindowToLogical(_renderer, static_cast<int>(nx * static_cast<float>(w)),
                                      static_cast<int>(ny * static_cast<float>(h)), &lx, &ly);
            return {lx, ly};
        }
    }
    // On an 800x600 screen, (0.5, 0.25) becomes (400, 150).
    return {nx * screen.x, ny * screen.y};
}

InputBridge::Action InputBridge::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return Action::Quit;
        case SDL_KEYDOWN:
            // A held key sends repeats; dropping them makes one hold a single back press or
            // screenshot.
            if (e.key.repeat) return Action::None;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) _engine.PressBack();
            if (e.key.keysym.sym == SDLK_F12) return Action::Screenshot;
            return Action::None;
        // Touch screens also send mouse events made from the touches; the fingers are used.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || _fingerDown) break;
            // A full-screen ad takes every press (its close button among them); the game gets none.
            if (_engine.Ads().PressAt({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})) break;
            _mouseDown = true;
            _engine.PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only during a press, so the engine gets no hover moves.
            if (!_mouseDown || e.motion.which == SDL_TOUCH_MOUSEID) break;
            _engine.PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            _mouseDown = false;
            _engine.PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            if (_fingerDown || _mouseDown) break;
            if (_engine.Ads().PressAt(FingerToLogical(e.tfinger.x, e.tfinger.y))) break;
            _fingerDown = true;
            // The id ties later events to this finger. A second finger is refused at its press and
            // stays ignored even after the first lifts, until it touches down again.
            _finger = e.tfinger.fingerId;
            _engine.PointerDown(FingerToLogical(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            _engine.PointerMove(FingerToLogical(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!_fingerDown || e.tfinger.fingerId != _finger) break;
            _fingerDown = false;
            _engine.PointerUp(FingerToLogical(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
    return Action::None;
}

}  // namespace platform::sdl
