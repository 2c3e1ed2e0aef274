// CanvasRenderer: draws one frame of the engine on the page's canvas, as the window's renderer
// does: the loaded scenes in hierarchy order, the persistent scene last, through the main
// camera; every visible Image, Text and ParticleEmitter, the ads stand-in and the immediate-mode
// GUI on top. The page (kitchen-web.js) fills the screen with the canvas and letterboxes the
// engine's logical screen in it; the browser draws the SVG sprites itself at the canvas's own
// resolution (sharp at any screen density) and the text with the canvas's fonts.
#pragma once

#include "platform/core/Math.h"

namespace platform {
class Camera;
class Engine;
class Image;
class ParticleEmitter;
class SceneObject;
class Text;
}  // namespace platform

namespace platform::web {

class CanvasRenderer {
public:
    // Draws the current state of `engine`. False while a sprite drawn is still being decoded by
    // the browser (it is left out): the frame should be drawn again.
    bool Draw(Engine& engine);

private:
    struct View {
        Vec3 centre;
        float unitsPerPixel = 1;
        Vec2 screen;
        Vec2 ToScreen(const Vec3& w) const {
            return {(w.x - centre.x) / unitsPerPixel + screen.x / 2, screen.y / 2 - (w.y - centre.y) / unitsPerPixel};
        }
    };
    const Camera* SetUpView(const Engine& engine);
    void DrawTree(SceneObject& obj, float groupAlpha);
    void DrawImage(const Image& image, float groupAlpha);
    void DrawText(const Text& text, float groupAlpha);
    void DrawParticles(const ParticleEmitter& emitter, float groupAlpha);
    void DrawAds(Engine& engine);
    void DrawGui(Engine& engine);

    View _view;
    bool _complete = true;
};

}  // namespace platform::web
