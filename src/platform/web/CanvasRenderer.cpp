/*
 * Turns the engine's scenes, ads and GUI into drawing calls on the page. Draw sets up _view and
 * walks the scenes, which come back through DrawImage, DrawText and DrawParticles, then paints the
 * ads and the GUI over them. Prepare makes the same walk with _preparing set, so those three
 * methods hand over sprites and texts instead of drawing; both modes share the size arithmetic, so
 * what is prepared has the size that is drawn. _complete and _viewKey carry the outcome of one
 * drawing to the next NeedsDraw.
 */
#include "platform/web/CanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/ads/AdsSdk.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

// [SECTION] The page's drawing calls (kitchen-web.js) ---------------------------------------------
// Rectangles are in logical pixels, turned `angle` degrees clockwise about (cx, cy) relative to
// their top left; colours are 0..1.

// clang-format off
EM_JS(void, kw_begin, (float w, float h, float r, float g, float b), { KitchenWeb.begin(w, h, r, g, b); });
EM_JS(void, kw_rect, (float x, float y, float w, float h, float angle, float cx, float cy, float r, float g, float b, float a), {
    KitchenWeb.rect(x, y, w, h, angle, cx, cy, r, g, b, a);
});
EM_JS(void, kw_frame, (float x, float y, float w, float h, float r, float g, float b, float a), {
    KitchenWeb.frame(x, y, w, h, r, g, b, a);
});
EM_JS(void, kw_cross, (float x, float y, float w, float h), { KitchenWeb.cross(x, y, w, h); });
// The canvas's size in pixels as one number: a resized page draws again.
EM_JS(double, kw_view_key, (), { return KitchenWeb.viewKey(); });
// Ahead of a screen's first drawing: decode and rasterise a sprite for a box of w x h logical
// pixels (`later`: not waited for), measure a text; the page does it in tasks of its own.
// kw_preparing: 1 while any of those waited for is still to do.
EM_JS(void, kw_prepare_sprite, (const char* file, float w, float h, int later), {
    KitchenWeb.prepareSprite(UTF8ToString(file), w, h, later != 0);
});
EM_JS(void, kw_prepare_text, (const char* text, int px), { KitchenWeb.prepareText(UTF8ToString(text), px); });
EM_JS(int, kw_preparing, (), { return KitchenWeb.preparing() ? 1 : 0; });
// 1 when drawn, 0 while the browser still decodes the file (nothing drawn), -1 when it failed.
EM_JS(int, kw_image, (const char* file, float x, float y, float w, float h, float angle, float cx, float cy, int flip, float fill, float r, float g, float b, float a), {
    return KitchenWeb.image(UTF8ToString(file), x, y, w, h, angle, cx, cy, flip, fill, r, g, b, a);
});
// `out` is a byte address, while HEAPF32 is indexed in four-byte floats, hence the shift by two;
// the caller must provide room for two floats.
EM_JS(void, kw_text_size, (const char* text, int px, float* out), {
    var s = KitchenWeb.textSize(UTF8ToString(text), px);
    HEAPF32[out >> 2] = s[0];
    HEAPF32[(out >> 2) + 1] = s[1];
});
EM_JS(void, kw_text, (const char* text, int px, int align, float x, float y, float w, float h, float angle, float cx, float cy, float r, float g, float b, float a), {
    KitchenWeb.text(UTF8ToString(text), px, align, x, y, w, h, angle, cx, cy, r, g, b, a);
});
// clang-format on

namespace platform::web {

namespace {

// The numbers cross to the page as the `align` argument of kw_text, so they cannot be renumbered
// on this side alone.
enum Align { kLeft = 0, kCenter = 1, kRight = 2 };

// The match is exact and case-sensitive; an empty or unknown name falls back to centred.
Align AlignOf(const std::string& alignment) {
    if (alignment == "left") return kLeft;
    if (alignment == "right") return kRight;
    return kCenter;
}

// The point (x + cx, y + cy) stays put when the rectangle turns, so the test uses a square around
// it instead of the rotated corners. With the pivot inside the rectangle, |w| + |h| reaches past
// every corner at any angle: a 100 x 50 box turning about its centre gives 150, though its corners
// are only about 56 away. It therefore errs towards drawing.
bool OffScreen(float x, float y, float w, float h, float cx, float cy, Vec2 screen) {
    float r = std::fabs(w) + std::fabs(h);
    float ox = x + cx, oy = y + cy;
    return ox + r < 0 || oy + r < 0 || ox - r > screen.x || oy - r > screen.y;
}

struct Measured {
    float w = 0, h = 0;
};
Measured Measure(const std::string& text, int px) {
    float size[2] = {0, 0};
    kw_text_size(text.c_str(), px, size);
    return {size[0], size[1]};
}

}  // namespace

// [SECTION] Frame --------------------------------------------------------------------------------

bool CanvasRenderer::Draw(Engine& engine) {
    // Starts out true and is only ever cleared by the draw methods during the walk, so one
    // undecoded sprite is enough to make the result false.
    _complete = true;
    _viewKey = kw_view_key();
    const Camera* cam = SetUpDrawView(engine, _view);
    // Without a camera the background is that of a default-constructed Camera.
    Color bg = cam ? cam->background : Camera{}.background;
    kw_begin(_view.screen.x, _view.screen.y, bg.r, bg.g, bg.b);
    WalkScenes(engine, *this);
    DrawAds(engine);
    DrawGui(engine);
    _drawnOnce = true;
    return _complete;
}

// The flags are tested first, so the page is asked for its size only when they have not already
// settled the answer.
bool CanvasRenderer::NeedsDraw() { return !_drawnOnce || !_complete || kw_view_key() != _viewKey; }

bool CanvasRenderer::Prepare(Engine& engine) {
    // By name too: a scene loaded where the one before it was freed may have its address.
    std::vector<std::pair<const Scene*, std::string>> scenes;
    for (const auto& scene : engine.Director().Loaded()) scenes.emplace_back(scene.get(), scene->Name());
    // The lists are compared in order, so the same scenes in another order count as a change too.
    if (scenes == _scenesPrepared) return false;
    _scenesPrepared = std::move(scenes);
    kw_view_key();  // the page's scale for this screen
    // The sizes handed over are divided by _view.unitsPerPixel, so the view must be current before
    // the walk; Draw may not have run yet for these scenes.
    SetUpDrawView(engine, _view);
    _preparing = true;
    WalkScenes(engine, *this);
    _preparing = false;
    // Then, not waited for, the images not shown yet (a panel, a heap that pours in) at their
    // present size.
    engine.VisitObjects([&](SceneObject& obj) {
        bool shown = obj.ActiveInHierarchy();
        for (const auto& c : obj.Components()) {
            const auto* image = dynamic_cast<const Image*>(c.get());
            // An enabled image on an active object belongs to the walk above; what remains here is
            // inactive objects and disabled images that have a sprite file.
            if (image == nullptr || (shown && image->Enabled()) || image->sprite == nullptr ||
                image->sprite->file.empty())
                continue;
            WorldRect placed = PlacedRect(obj, image->Size());
            float w = placed.Width() / _view.unitsPerPixel, h = placed.Height() / _view.unitsPerPixel;
            // An image scaled to nothing has no size to rasterise at and is left out.
            if (w > 0 && h > 0) kw_prepare_sprite(image->sprite->file.c_str(), w, h, 1);
        }
    });
    return true;
}

bool CanvasRenderer::Preparing() { return kw_preparing() != 0; }

// [SECTION] Images, text, particles --------------------------------------------------------------

void CanvasRenderer::DrawImage(const Image& image, float groupAlpha) {
    float alpha = image.color.a * image.DisplayAlpha() * groupAlpha;
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (alpha <= 0 || fill <= 0) return;
    const SceneObject& obj = image.Object();
    Vec3 scale = obj.LossyScale();
    WorldRect placed = PlacedRect(obj, image.Size());
    // World units become logical pixels by division: at 0.01 units per pixel, an image 2 x 1 units
    // large is 200 x 100 pixels.
    float w = placed.Width() / _view.unitsPerPixel, h = placed.Height() / _view.unitsPerPixel;
    if (w <= 0 || h <= 0) return;
    Vec2 at = _view.ToScreen(obj.Position());
    // World y points up and screen y down, so the top left corner takes the smallest x and the
    // largest y. The offset (cx, cy) from there to the object's position is the point the image
    // turns about.
    Vec2 topLeft = _view.ToScreen({placed.min.x, placed.max.y, 0});
    float cx = at.x - topLeft.x, cy = at.y - topLeft.y;
    float angle = -RotationZDegrees(obj);
    if (OffScreen(topLeft.x, topLeft.y, w * fill, h, cx, cy, _view.screen)) return;
    Color c = image.color;
    if (const Sprite* sprite = image.sprite; sprite != nullptr && !sprite->file.empty()) {
        // Tested after the alpha, size and screen checks, so Prepare waits only for sprites the
        // drawing would reach.
        if (_preparing) {
            kw_prepare_sprite(sprite->file.c_str(), w, h, 0);
            return;
        }
        // Mirroring travels as two bits, 1 for horizontal and 2 for vertical, so both together
        // give 3; w and h are already known to be positive here.
        int flip = (scale.x < 0 ? 1 : 0) | (scale.y < 0 ? 2 : 0);
        int drawn =
            kw_image(sprite->file.c_str(), topLeft.x, topLeft.y, w, h, angle, cx, cy, flip, fill, c.r, c.g, c.b, alpha);
        // Only 0, still decoding, asks for another drawing. A failed file returns -1 and leaves
        // _complete alone, otherwise it would make the canvas redraw forever.
        if (drawn == 0) _complete = false;
        return;
    }
    if (_preparing) return;
    // A sprite without a file is drawn as a rectangle in its tint. The tint's alpha goes into
    // `alpha`, which already holds the image's own: 0.8 with a tint alpha of 0.5 gives 0.4.
    if (const Sprite* sprite = image.sprite) {
        c = {c.r * sprite->tint.r, c.g * sprite->tint.g, c.b * sprite->tint.b, c.a};
        alpha *= sprite->tint.a;
    }
    // Fill shortens the rectangle from the right: 200 pixels at 0.25 leave 50. The pivot still
    // counts from the full rectangle, so a partial fill turns about the same point.
    kw_rect(topLeft.x, topLeft.y, w * fill, h, angle, cx, cy, c.r, c.g, c.b, alpha);
}

void CanvasRenderer::DrawText(const Text& text, float groupAlpha) {
    float alpha = text.color.a * groupAlpha;
    if (alpha <= 0 || text.text.empty()) return;
    const SceneObject& obj = text.Object();
    Vec3 scale = obj.LossyScale();
    // The font follows the vertical scale alone: size 0.5 at scale 1 and 0.01 units per pixel
    // gives 50 pixels. A horizontal stretch widens the UiRect box below but not the letters.
    float pixels = text.fontSize * std::fabs(scale.y) / _view.unitsPerPixel;
    if (pixels < 1) return;
    Align align = AlignOf(text.alignment);
    int px = static_cast<int>(std::lround(pixels));
    // Comes before the screen test, unlike for images, because that test needs the measured size,
    // and measuring is the very work being handed over.
    if (_preparing) {
        kw_prepare_text(text.text.c_str(), px);
        return;
    }
    Measured m = Measure(text.text, px);
    Vec2 at = _view.ToScreen(obj.Position());
    float x = 0, y = 0;
    if (const auto* rect = obj.GetComponent<UiRect>()) {
        float rw = rect->size.x * std::fabs(scale.x) / _view.unitsPerPixel;
        float rh = rect->size.y * std::fabs(scale.y) / _view.unitsPerPixel;
        // The pivot's y counts from the bottom of the rectangle but screen y from the top, hence 1
        // - pivot.y: with a height of 200 and a pivot of 0.25, the top lies 150 pixels above the
        // object.
        float left = at.x - rect->pivot.x * rw, top = at.y - (1 - rect->pivot.y) * rh;
        x = align == kLeft ? left : align == kRight ? left + rw - m.w : left + (rw - m.w) / 2;
        y = top + (rh - m.h) / 2;
    } else {
        // Without a UiRect the object's position is itself the anchor: the text starts, ends or is
        // centred there, and is always centred vertically.
        x = align == kLeft ? at.x : align == kRight ? at.x - m.w : at.x - m.w / 2;
        y = at.y - m.h / 2;
    }
    if (OffScreen(x, y, m.w, m.h, at.x - x, at.y - y, _view.screen)) return;
    const Color& c = text.color;
    kw_text(text.text.c_str(), px, align, x, y, m.w, m.h, -RotationZDegrees(obj), at.x - x, at.y - y, c.r, c.g, c.b,
            alpha);
}

void CanvasRenderer::DrawParticles(const ParticleEmitter& emitter, float groupAlpha) {
    if (emitter.Particles().empty()) return;
    float side = emitter.size / _view.unitsPerPixel;
    if (side <= 0) return;
    Color c = emitter.color;
    const Sprite* sprite = emitter.sprite;
    bool file = sprite != nullptr && !sprite->file.empty();
    // All particles share one size, so a single request covers the whole emitter.
    if (_preparing) {
        if (file) kw_prepare_sprite(sprite->file.c_str(), side, side, 0);
        return;
    }
    if (sprite != nullptr && !file)
        c = {c.r * sprite->tint.r, c.g * sprite->tint.g, c.b * sprite->tint.b, c.a * sprite->tint.a};
    for (const auto& p : emitter.Particles()) {
        // Particles fade linearly with age: 1 second into a lifetime of 4 leaves 0.75. A lifetime
        // of zero or less gives 0, which avoids the division and hides the particle.
        float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        float alpha = c.a * life * groupAlpha;
        if (alpha <= 0) continue;
        Vec2 at = _view.ToScreen(p.position);
        float x = at.x - side / 2, y = at.y - side / 2;
        if (OffScreen(x, y, side, side, side / 2, side / 2, _view.screen)) continue;
        if (file) {
            if (kw_image(sprite->file.c_str(), x, y, side, side, 0, side / 2, side / 2, 0, 1, c.r, c.g, c.b, alpha) ==
                0)
                _complete = false;
        } else {
            kw_rect(x, y, side, side, 0, 0, 0, c.r, c.g, c.b, alpha);
        }
    }
}

// [SECTION] The ads stand-in and the GUI ----------------------------------------------------------

// As in the window: a light strip where a banner would sit; a card over the whole screen for an
// interstitial or a rewarded video, with its close button once the SDK shows it.
void CanvasRenderer::DrawAds(Engine& engine) {
    for (const auto& banner : engine.Ads().VisibleBanners()) {
        GuiRect r = banner->Rect();
        kw_rect(r.x, r.y, r.width, r.height, 0, 0, 0, 245 / 255.0f, 245 / 255.0f, 240 / 255.0f, 235 / 255.0f);
        kw_frame(r.x, r.y, r.width, r.height, 190 / 255.0f, 190 / 255.0f, 180 / 255.0f, 1);
    }
    auto ad = engine.Ads().ShowingAd();
    if (!ad) return;
    Vec2 s = engine.ScreenSize();
    kw_rect(0, 0, s.x, s.y, 0, 0, 0, 52 / 255.0f, 58 / 255.0f, 74 / 255.0f, 1);
    // The card is centred by its margins: on a 1000 x 500 screen it sits at (200, 150) and
    // measures 600 x 200.
    float cx = s.x * 0.2f, cy = s.y * 0.3f, cw = s.x * 0.6f, ch = s.y * 0.4f;
    kw_rect(cx, cy, cw, ch, 0, 0, 0, 236 / 255.0f, 238 / 255.0f, 244 / 255.0f, 1);
    const char* label = ad->Format() == AdFormat::Rewarded ? "Rewarded video (stand-in)" : "Advertisement (stand-in)";
    Measured m = Measure(label, 36);
    kw_text(label, 36, kCenter, cx + (cw - m.w) / 2, cy + (ch - m.h) / 2, m.w, m.h, 0, 0, 0, 0.2f, 0.22f, 0.3f, 1);
    if (!ad->CloseButtonShown()) return;
    GuiRect r = ad->CloseButtonRect();
    kw_rect(r.x, r.y, r.width, r.height, 0, 0, 0, 250 / 255.0f, 250 / 255.0f, 250 / 255.0f, 1);
    kw_cross(r.x, r.y, r.width, r.height);
}

void CanvasRenderer::DrawGui(Engine& engine) {
    constexpr float kPad = 6;
    for (const auto& cmd : engine.GetGui().Commands()) {
        const GuiRect& box = cmd.rect;
        // A button only adds a box and a frame; its label then takes the same path as the text of
        // any other command.
        if (cmd.kind == Gui::Command::Kind::Button) {
            kw_rect(box.x, box.y, box.width, box.height, 0, 0, 0, 40 / 255.0f, 44 / 255.0f, 56 / 255.0f, 220 / 255.0f);
            kw_frame(box.x, box.y, box.width, box.height, 1, 1, 1, 160 / 255.0f);
        }
        GuiAlign a = cmd.style.alignment;
        // One GuiAlign value is split into a horizontal part here and a vertical part at `y`
        // below; values not named in either test are centred on that axis.
        Align align = a == GuiAlign::UpperLeft || a == GuiAlign::MiddleLeft ? kLeft
                      : a == GuiAlign::LowerRight                           ? kRight
                                                                            : kCenter;
        int px = static_cast<int>(std::lround(cmd.style.fontSize));
        if (cmd.text.empty() || px < 1) continue;
        Measured m = Measure(cmd.text, px);
        // For a box at x 100, 200 wide, and a text 50 wide, left gives 106, centre 175 and right
        // 244.
        float x = align == kLeft    ? box.x + kPad
                  : align == kRight ? box.x + box.width - kPad - m.w
                                    : box.x + (box.width - m.w) / 2;
        float y = a == GuiAlign::UpperLeft || a == GuiAlign::UpperCenter    ? box.y + kPad
                  : a == GuiAlign::LowerCenter || a == GuiAlign::LowerRight ? box.y + box.height - kPad - m.h
                                                                            : box.y + (box.height - m.h) / 2;
        const Color& c = cmd.style.textColor;
        kw_text(cmd.text.c_str(), px, align, x, y, m.w, m.h, 0, 0, 0, c.r, c.g, c.b, c.a);
    }
}

}  // namespace platform::web
