// CanvasRenderer: draws one frame of the engine on the page's canvas, as the window's renderer
// does: the loaded scenes in hierarchy order, the persistent scene last, through the main
// camera; every visible Image, Text and ParticleEmitter, the ads stand-in and the immediate-mode
// GUI on top. The page (kitchen-web.js) fills the screen with the canvas and letterboxes the
// engine's logical screen in it; the browser draws the SVG sprites itself at the canvas's own
// resolution (sharp at any screen density) and the text with the canvas's fonts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/SceneWalk.h"

namespace platform {
class Scene;
}  // namespace platform

namespace platform::web {

class CanvasRenderer final : private SceneDrawer {
public:
    // Draws the current state of `engine`. False while a sprite drawn is still being decoded by
    // the browser (it is left out; NeedsDraw then asks for another drawing).
    bool Draw(Engine& engine);
    // Whether the canvas wants drawing though nothing in the game changed: never drawn,
    // resized, or a sprite of the last drawing was still decoding.
    bool NeedsDraw();
    // When the loaded scenes changed since the last call: hands the page every sprite (at its
    // drawn size) and text the next drawing shows, for the page to decode, rasterise and measure
    // in tasks of their own before that drawing, and returns true. Draws nothing.
    bool Prepare(Engine& engine);
    // Whether the page is still preparing what Prepare handed it.
    static bool Preparing();

private:
    void DrawImage(const Image& image, float groupAlpha) override;
    void DrawText(const Text& text, float groupAlpha) override;
    void DrawParticles(const ParticleEmitter& emitter, float groupAlpha) override;
    void DrawAds(Engine& engine);
    void DrawGui(Engine& engine);

    DrawView _view;
    bool _complete = true;
    bool _preparing = false;  // the walk lists what to prepare instead of drawing
    bool _drawnOnce = false;
    double _viewKey = 0;  // the canvas's size at the last drawing
    std::vector<std::pair<const Scene*, std::string>> _scenesPrepared;
};

}  // namespace platform::web
