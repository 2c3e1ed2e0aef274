// Renderer: draws one frame of the engine onto an SDL renderer (a window's or a software one):
// the loaded scenes in hierarchy order, the persistent scene last, through the main camera;
// every visible Image, Text and ParticleEmitter, then the immediate-mode GUI on top. The
// drawing area is the engine's screen size as the renderer's logical size, letterboxed.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

struct SDL_Renderer;

namespace platform {
class Camera;
class Engine;
class Image;
class ParticleEmitter;
class SceneObject;
class Text;
struct Sprite;
}  // namespace platform

namespace platform::sdl {

class Renderer {
public:
    // Draws onto `target` (not owned; it must outlive the Renderer).
    explicit Renderer(SDL_Renderer* target);

    // Clears and draws the current state of `engine`; does not present.
    void Draw(Engine& engine);
    SDL_Renderer* Target() const { return _target; }
    SpriteTextures& Sprites() { return _sprites; }

    // Start-up: the sprite files the next Draw of `engine` would load, with the raster sizes
    // it would ask for at `outputScale` (output pixels per logical pixel). Draws nothing and
    // calls no SDL function, so it may run on another thread (on an engine nothing else uses
    // meanwhile), on a Renderer made without a target.
    std::vector<SpriteTextures::Raster> SpritesToDraw(Engine& engine, float outputScale);
    // Decodes the listed files into their surfaces, on a few threads at once; any thread.
    static void Decode(std::vector<SpriteTextures::Raster>& rasters);
    // Makes textures of rasters decoded ahead, so the next Draw need not decode them.
    void Adopt(std::vector<SpriteTextures::Raster>& rasters);

private:
    // World -> logical pixels through the main camera (or the engine's default view).
    struct View {
        Vec3 centre;
        float unitsPerPixel = 1;
        Vec2 screen;
        Vec2 ToScreen(const Vec3& w) const {
            return {(w.x - centre.x) / unitsPerPixel + screen.x / 2, screen.y / 2 - (w.y - centre.y) / unitsPerPixel};
        }
    };

    // Looks up the main camera (a walk over every object) once a frame; returns it, or null.
    const Camera* SetUpView(const Engine& engine);
    void DrawTree(SceneObject& obj, float groupAlpha);
    void UseSprite(const Sprite& sprite, float w, float h);
    void DrawImage(const Image& image, float groupAlpha);
    void DrawText(const Text& text, float groupAlpha);
    void DrawParticles(const ParticleEmitter& emitter, float groupAlpha);
    void DrawGui(Engine& engine);
    void DrawBanners(Engine& engine);
    void DrawFullScreenAd(Engine& engine);

    SDL_Renderer* _target;
    SpriteTextures _sprites;
    TextTextures _texts;
    Engine* _engine = nullptr;
    View _view;
    float _outputScale = 1;  // output pixels per logical pixel
    Vec2 _logicalSize;
    std::vector<SpriteTextures::Raster>* _uses = nullptr;  // set while listing sprites, not drawing
};

}  // namespace platform::sdl
