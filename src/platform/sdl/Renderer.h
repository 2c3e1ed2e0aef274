// Renderer: draws one frame of the engine onto an SDL renderer (a window's or a software one):
// the loaded scenes in hierarchy order, the persistent scene last, through the main camera;
// every visible Image, Text and ParticleEmitter, then the immediate-mode GUI on top. The
// drawing area is the engine's screen size as the renderer's logical size, letterboxed.
//
// Drawn by the software renderer, whose picture stays between frames, a frame redraws only
// the part that changed: each frame's pictures are listed first (texture, place, colour), and
// the boxes of the pictures that differ from the frame before, or came or went, are drawn
// again, each clipped to its box, from the last picture that covers the box. A frame in which
// unchanged pictures change order, or the boxes cover more than half the screen, is drawn
// whole; a whole drawing leaves out the clearing below a backdrop that covers it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/SceneWalk.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"
#include "platform/sdl/TurnedSprites.h"

namespace platform {
class Scene;
struct Sprite;
}  // namespace platform

namespace platform::sdl {

// A rectangle in logical pixels with its rotation (degrees clockwise) about `centre`
// (relative to the rectangle's top left).
struct Quad {
    SDL_FRect dest;
    SDL_FPoint centre;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

class Renderer final : private SceneDrawer {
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
    // The next Draw draws everything (the window's picture was lost: exposed, resized).
    void Invalidate() { _shownValid = false; }
    // Whether the last Draw drew the whole picture (else only what changed).
    bool DrewWhole() const { return _drewWhole; }
    // Where the last Draw that did not draw whole redrew, in output pixels (none: nowhere).
    const std::vector<SDL_Rect>& Redrawn() const { return _redrawn; }
    // Whether the last Draw released textures (after a scene change): the moment to hand
    // the freed memory back.
    bool ReleasedSprites() const { return _released; }

private:
    void UseSprite(const Sprite& sprite, float w, float h);
    void DrawImage(const Image& image, float groupAlpha) override;
    void DrawText(const Text& text, float groupAlpha) override;
    void DrawParticles(const ParticleEmitter& emitter, float groupAlpha) override;
    void DrawGui(Engine& engine);
    void ListBanners(Engine& engine);
    void DrawFullScreenAd(Engine& engine);

    // One picture of a frame, as Blit draws it; `look` sums up everything it is drawn with.
    struct Item {
        const void* owner;  // the component drawn
        SDL_Texture* texture;
        bool hasSrc;
        SDL_Rect src;
        Quad q;
        Color color;
        float alpha;
        bool solid, opaque;
        SDL_FRect box;  // the screen box it covers
        uint64_t look;
    };
    // What besides the pictures makes a frame: drawn whole when it differs from the last one's.
    struct Shown {
        Color background;
        float outputScale = 0;
        Vec2 screen;
        bool overlays = false;
        bool operator==(const Shown& o) const {
            return background.r == o.background.r && background.g == o.background.g && background.b == o.background.b &&
                   outputScale == o.outputScale && screen == o.screen && !overlays && !o.overlays;
        }
    };
    void Put(SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c, float alpha, bool solid, bool opaque = false);
    void BlitItem(const Item& item);
    // Lists in _damage the boxes of what differs from the last frame drawn; false when the frame
    // is better drawn whole.
    bool Damage();
    void DrawDamage(Color bg);
    // A box of logical pixels in whole output pixels, a pixel more on each side, within the output.
    SDL_Rect OutputRect(const SDL_Rect& logical) const;
    // Whether `item` hides everything below it in `area`.
    bool Covers(const Item& item, const SDL_Rect& area) const;
    // Clears the picture for a whole drawing, but not where the first picture covers it.
    void ClearUncovered(Color bg);
    // After a scene change, the textures of sprites no loaded scene uses are released.
    void ReleaseUnusedSprites(Engine& engine);
    std::vector<std::pair<const Scene*, std::string>> _scenesSeen;

    SDL_Renderer* _target;
    bool _keepsPicture = false;
    TurnedSprites _turned{_target};         // turned sprites, turned once (software renderer)
    std::vector<Item> _items, _shownItems;  // this frame's pictures and the last drawn frame's
    std::vector<SDL_FRect> _damage;         // the boxes drawn again, in logical pixels
    std::vector<SDL_Rect> _redrawn;         // and in output pixels, whole ones
    std::map<std::pair<const void*, size_t>, size_t> _shownIndex;
    Shown _shown;
    bool _shownValid = false;
    bool _drewWhole = true;
    bool _released = false;
    const void* _drawing = nullptr;  // the component whose pictures Put lists
    SpriteTextures _sprites;
    TextTextures _texts;
    Engine* _engine = nullptr;
    DrawView _view;
    float _outputScale = 1;  // output pixels per logical pixel
    Vec2 _logicalSize;
    std::vector<SpriteTextures::Raster>* _uses = nullptr;  // set while listing sprites, not drawing
};

}  // namespace platform::sdl
