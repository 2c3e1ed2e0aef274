// CanvasRenderer: draws one frame of the engine on the page's canvas, as the window's renderer
// does: the loaded scenes in hierarchy order, the persistent scene last, through the main
// camera; every visible Image, Text and ParticleEmitter, the ads stand-in and the immediate-mode
// GUI on top. The page (kitchen-web.js) fills the screen with the canvas and letterboxes the
// engine's logical screen in it; the browser draws the SVG sprites itself at the canvas's own
// resolution (sharp at any screen density) and the text with the canvas's fonts.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/engine/SceneWalk.h"

namespace platform::web {

class CanvasRenderer final : private SceneDrawer {
public:
    // Draws the current state of `engine`, unless the canvas already shows exactly that (the
    // same calls with the same values on a canvas of the same size). False while a sprite
    // drawn is still being decoded by the browser (it is left out and drawn next time).
    bool Draw(Engine& engine);
    // Whether the last Draw drew (false: nothing visible had changed).
    bool Drew() const { return _drawn; }

private:
    static constexpr uint64_t kHashSeed = 1469598103934665603ull;
    // Calls the page's drawing function `fn`, or in the first pass only mixes its arguments
    // into the frame's hash.
    template <class F, class... A>
    int Emit(F fn, A... args) {
        if (_hashing) {
            MixBits(reinterpret_cast<uintptr_t>(fn));  // which call, then its arguments
            (Mix(args), ...);
            return 1;
        }
        if constexpr (std::is_void_v<std::invoke_result_t<F, A...>>) {
            fn(args...);
            return 1;
        } else {
            return fn(args...);
        }
    }
    template <class T>
    void Mix(T v) {
        if constexpr (std::is_pointer_v<T>) {
            for (const char* c = v; *c != 0; ++c) MixBits(static_cast<unsigned char>(*c));
            MixBits(0x100);
        } else {
            double d = static_cast<double>(v);
            uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            MixBits(bits);
        }
    }
    void MixBits(uint64_t bits) { _hash = (_hash ^ bits) * 1099511628211ull; }
    void Walk(Engine& engine);

    void DrawImage(const Image& image, float groupAlpha) override;
    void DrawText(const Text& text, float groupAlpha) override;
    void DrawParticles(const ParticleEmitter& emitter, float groupAlpha) override;
    void DrawAds(Engine& engine);
    void DrawGui(Engine& engine);

    DrawView _view;
    bool _complete = true;
    bool _hashing = false;
    bool _redraw = true;
    bool _drawn = false;
    uint64_t _hash = kHashSeed;
    uint64_t _shown = 0;
};

}  // namespace platform::web
