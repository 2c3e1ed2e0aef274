#include "platform/sdl/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <set>
#include <thread>

#include "platform/ads/AdsSdk.h"
#include "platform/components/Animator.h"
#include "platform/components/Camera.h"
#include "platform/components/Image.h"
#include "platform/components/ParticleEmitter.h"
#include "platform/components/UiRect.h"
#include "platform/components/Widgets.h"
#include "platform/engine/Engine.h"

namespace platform::sdl {

// [SECTION] Helpers ------------------------------------------------------------------------------

namespace {

// Bytes of the textures of sprites only inactive objects use (a closed panel) kept after a
// scene change: a settings panel at 1280x720 (2 MB), not at a tablet's 2560x1600 (7.5 MB).
constexpr size_t kHiddenSpriteBytes = 4 << 20;

// Threads that decode the sprites of a first frame together (the calling one among them).
constexpr size_t kDecodeThreads = 4;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool OffScreen(const Quad& q, Vec2 screen) {
    // Bounding circle test: rotation keeps a quad within its diagonal around the centre.
    float r = std::fabs(q.dest.w) + std::fabs(q.dest.h);
    float cx = q.dest.x + q.centre.x, cy = q.dest.y + q.centre.y;
    return cx + r < 0 || cy + r < 0 || cx - r > screen.x || cy - r > screen.y;
}

// `dest` for a copy of texture `t` (its part `src`): within kSnap output pixels of the
// texture's own size it becomes that size, centred on where it was (half a pixel over, as the
// software renderer cuts sizes down to whole pixels). The software renderer would otherwise
// resample the whole texture, through a scratch copy, to gain or lose a pixel or two: an SVG
// rasterised to fit its box keeps its own shape, so its size is a little off the box's.
SDL_FRect WholePixels(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, SDL_FRect dest) {
    constexpr float kSnap = 2;
    int w = 0, h = 0;
    if (src != nullptr) {
        w = src->w;
        h = src->h;
    } else {
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    }
    float sx = 1, sy = 1;
    SDL_RenderGetScale(r, &sx, &sy);
    float dw = dest.w * sx - static_cast<float>(w), dh = dest.h * sy - static_cast<float>(h);
    if (sx > 0 && sy > 0 && std::fabs(dw) <= kSnap && std::fabs(dh) <= kSnap) {
        dest.x += dw / 2 / sx;
        dest.y += dh / 2 / sy;
        dest.w = (static_cast<float>(w) + 0.5f) / sx;
        dest.h = (static_cast<float>(h) + 0.5f) / sy;
    }
    return dest;
}

// Draws texture `t` on the quad, tinted by `c` and faded by `alpha` (`opaque`: every pixel of
// `t` is opaque); with `solid`, `t` is the white texture and the quad a plain colour box.
// Colour boxes are filled rectangles, or two triangles when rotated: the software renderer
// (screenshots) has no fast path for scaled or rotated copies of a texture.
void Blit(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c, float alpha, bool solid,
          bool opaque = false) {
    if (!solid) {
        SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(t, Byte(alpha));
        // An opaque texture drawn whole and unturned covers what is below it: no blending.
        bool cover = opaque && Byte(alpha) == 255 && q.angle == 0;
        SDL_SetTextureBlendMode(t, cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // Unturned and unflipped: a plain copy, at whole pixels when that is close (see above).
        if (q.angle == 0 && q.flip == SDL_FLIP_NONE) {
            SDL_FRect dest = WholePixels(r, t, src, q.dest);
            SDL_RenderCopyF(r, t, src, &dest);
        } else {
            SDL_RenderCopyExF(r, t, src, &q.dest, q.angle, &q.centre, q.flip);
        }
        return;
    }
    SDL_SetRenderDrawBlendMode(r, alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha));
    if (q.angle == 0) {
        SDL_RenderFillRectF(r, &q.dest);
        return;
    }
    // Corners turned clockwise (screen y points down) about the rotation centre.
    double rad = q.angle * 3.14159265358979 / 180.0;
    float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    float ox = q.dest.x + q.centre.x, oy = q.dest.y + q.centre.y;
    SDL_Color colour{Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha)};
    auto corner = [&](float x, float y) {
        float dx = x - ox, dy = y - oy;
        return SDL_Vertex{{ox + dx * cs - dy * sn, oy + dx * sn + dy * cs}, colour, {0, 0}};
    };
    float x0 = q.dest.x, y0 = q.dest.y, x1 = q.dest.x + q.dest.w, y1 = q.dest.y + q.dest.h;
    SDL_Vertex v[4] = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v, 4, indices, 6);
}

TextTextures::Align AlignOf(const std::string& alignment) {
    if (alignment == "left") return TextTextures::Align::Left;
    if (alignment == "right") return TextTextures::Align::Right;
    return TextTextures::Align::Center;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : _target(target), _sprites(target), _texts(target) {
    // The software renderer draws into a picture that stays between frames (a window's own
    // surface, or an offscreen one): a frame may redraw just what changed. An accelerated
    // one's back buffer does not keep the last frame.
    SDL_RendererInfo info;
    _keepsPicture =
        target != nullptr && SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// [SECTION] Frame --------------------------------------------------------------------------------

void Renderer::Draw(Engine& engine) {
    _engine = &engine;
    Vec2 screen = engine.ScreenSize();
    if (screen != _logicalSize) {
        SDL_RenderSetLogicalSize(_target, static_cast<int>(screen.x), static_cast<int>(screen.y));
        _logicalSize = screen;
    }
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_target, &sx, &sy);
    _outputScale = std::max(0.01f, std::min(sx, sy));

    const Camera* cam = SetUpDrawView(engine, _view);
    Color bg = cam ? cam->background : Camera{}.background;

    _items.clear();
    WalkScenes(engine, *this);

    ListBanners(engine);
    // The GUI and a full-screen ad are drawn straight, over a whole picture.
    bool overlays = !engine.GetGui().Commands().empty() || engine.Ads().ShowingAd();
    Shown shown{bg, _outputScale, screen, overlays};
    _damage.clear();
    _redrawn.clear();
    bool partial = _keepsPicture && _shownValid && !overlays && shown == _shown && Damage();
    if (partial) {
        DrawDamage(bg);
    } else {
        ClearUncovered(bg);
        for (const Item& item : _items) BlitItem(item);
        DrawFullScreenAd(engine);
        DrawGui(engine);
    }
    _drewWhole = !partial;
    _shown = shown;
    _shownValid = true;
    _shownItems.swap(_items);
    _texts.EndFrame();
    _released = false;
    _turned.EndFrame();
    ReleaseUnusedSprites(engine);
    _engine = nullptr;
}

// [SECTION] Textures of scenes gone ---------------------------------------------------------------

void Renderer::ReleaseUnusedSprites(Engine& engine) {
    // By name too: a scene loaded where the one before it was freed may have its address.
    std::vector<std::pair<const Scene*, std::string>> scenes;
    for (const auto& scene : engine.Director().Loaded()) scenes.emplace_back(scene.get(), scene->Name());
    if (scenes == _scenesSeen) return;
    _scenesSeen = std::move(scenes);
    _turned.Clear();
    // Every sprite an object of the loaded scenes may show: images, particles and the sprite
    // keys of animations. Those of active objects are kept; those of inactive ones (a closed
    // panel) only within a bound, as they may never be shown again before the next change.
    std::set<std::string_view> shown, hidden;
    auto use = [&](const SceneObject& obj, const Sprite* s) {
        if (s != nullptr && !s->file.empty()) (obj.ActiveInHierarchy() ? shown : hidden).insert(s->file);
    };
    engine.VisitObjects([&](SceneObject& obj) {
        for (const auto& c : obj.Components()) {
            if (const auto* image = dynamic_cast<const Image*>(c.get())) {
                use(obj, image->sprite);
            } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get())) {
                use(obj, emitter->sprite);
            } else if (const auto* animator = dynamic_cast<const Animator*>(c.get())) {
                for (const AnimationClip* clip : animator->states)
                    if (clip != nullptr)
                        for (const auto& curve : clip->curves)
                            for (const auto& key : curve.keys) use(obj, key.sprite);
            }
        }
    });
    _released = _sprites.KeepOnly(shown, hidden, kHiddenSpriteBytes) > 0;
}

// [SECTION] Drawing only what changed -------------------------------------------------------------

namespace {

uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ULL; }
uint64_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// The screen box a quad covers, turned or not: its bounding circle's square.
SDL_FRect BoxOf(const Quad& q) {
    if (q.angle == 0) return q.dest;
    float r = std::hypot(std::max(q.centre.x, q.dest.w - q.centre.x), std::max(q.centre.y, q.dest.h - q.centre.y));
    return {q.dest.x + q.centre.x - r, q.dest.y + q.centre.y - r, 2 * r, 2 * r};
}

SDL_FRect Union(const SDL_FRect& a, const SDL_FRect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const SDL_FRect& a, const SDL_Rect& b) {
    return a.x < static_cast<float>(b.x + b.w) && a.x + a.w > static_cast<float>(b.x) &&
           a.y < static_cast<float>(b.y + b.h) && a.y + a.h > static_cast<float>(b.y);
}

}  // namespace

void Renderer::Put(SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c, float alpha, bool solid, bool opaque) {
    Item item{_drawing, t, src != nullptr, src ? *src : SDL_Rect{}, q, c, alpha, solid, opaque, BoxOf(q), 0};
    uint64_t h = 0xcbf29ce484222325ULL;
    h = Mix(h, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t)));
    for (int v : {item.src.x, item.src.y, item.src.w, item.src.h, item.hasSrc ? 1 : 0, solid ? 1 : 0, opaque ? 1 : 0,
                  static_cast<int>(q.flip)})
        h = Mix(h, static_cast<uint64_t>(v));
    for (float v : {q.dest.x, q.dest.y, q.dest.w, q.dest.h, q.centre.x, q.centre.y, static_cast<float>(q.angle), c.r,
                    c.g, c.b, c.a, alpha})
        h = Mix(h, Bits(v));
    item.look = h;
    _items.push_back(item);
}

void Renderer::BlitItem(const Item& item) {
    if (_keepsPicture && !item.solid && item.q.angle != 0 &&
        _turned.Draw(item.texture, item.hasSrc ? &item.src : nullptr, item.q, item.color, item.alpha))
        return;
    Blit(_target, item.texture, item.hasSrc ? &item.src : nullptr, item.q, item.color, item.alpha, item.solid,
         item.opaque);
}

namespace {

// Boxes of what changed that are drawn again one by one; past it, neighbours are merged.
constexpr size_t kMaxDamageBoxes = 16;

float Area(const SDL_FRect& r) { return r.w * r.h; }

bool Touch(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Adds `box` to `boxes`, merged with the boxes it touches; beyond kMaxDamageBoxes it joins the
// one it grows least.
void AddBox(std::vector<SDL_FRect>& boxes, SDL_FRect box) {
    if (box.w <= 0 || box.h <= 0) return;
    for (size_t i = 0; i < boxes.size();) {
        if (Touch(boxes[i], box)) {
            box = Union(box, boxes[i]);
            boxes[i] = boxes.back();
            boxes.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    if (boxes.size() < kMaxDamageBoxes) {
        boxes.push_back(box);
        return;
    }
    size_t best = 0;
    float growth = INFINITY;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (float g = Area(Union(boxes[i], box)) - Area(boxes[i]); g < growth) growth = g, best = i;
    SDL_FRect merged = Union(boxes[best], box);
    boxes[best] = boxes.back();
    boxes.pop_back();
    AddBox(boxes, merged);
}

}  // namespace

bool Renderer::Damage() {
    // Each picture is known by its component and its place among that component's pictures:
    // one found in both frames with the same look is unchanged; a changed one's box, old and
    // new, is drawn again. A picture that comes or goes, or unchanged ones out of their order
    // (one drawn over another outside those boxes would now be under it), make the frame drawn
    // whole: boxes of pictures that came and went left traces at a tablet's scale.
    auto keyOf = [](const std::vector<Item>& items, size_t i, size_t& run) {
        run = i > 0 && items[i - 1].owner == items[i].owner ? run + 1 : 0;
        return std::pair{items[i].owner, run};
    };
    if (_shownItems.size() != _items.size()) return false;
    _shownIndex.clear();
    size_t run = 0;
    for (size_t i = 0; i < _shownItems.size(); ++i) _shownIndex.emplace(keyOf(_shownItems, i, run), i);
    std::vector<bool> kept(_shownItems.size(), false);
    size_t lastKept = 0;
    bool anyKept = false;
    run = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        auto found = _shownIndex.find(keyOf(_items, i, run));
        if (found == _shownIndex.end()) return false;
        size_t old = found->second;
        if (_shownItems[old].look != _items[i].look) {
            AddBox(_damage, _items[i].box);
            continue;
        }
        if (anyKept && old < lastKept) return false;
        kept[old] = true;
        lastKept = old;
        anyKept = true;
    }
    for (size_t i = 0; i < _shownItems.size(); ++i)
        if (!kept[i]) AddBox(_damage, _shownItems[i].box);
    // Past half the screen, drawing it whole costs about as much.
    float area = 0;
    for (const SDL_FRect& box : _damage) area += Area(box);
    return area <= 0.5f * _logicalSize.x * _logicalSize.y;
}

bool Renderer::Covers(const Item& item, const SDL_Rect& area) const {
    // An opaque picture, or a colour box, drawn whole, unturned and at full alpha.
    if (!(item.opaque || item.solid) || item.hasSrc || item.q.angle != 0 || item.q.flip != SDL_FLIP_NONE ||
        Byte(item.alpha) != 255 || (item.solid && Byte(item.color.a) != 255))
        return false;
    // Where Blit puts it: a texture's copy may be snapped to its own size, a pixel short.
    SDL_FRect d =
        item.solid ? item.q.dest : WholePixels(_target, item.texture, item.hasSrc ? &item.src : nullptr, item.q.dest);
    return d.x <= static_cast<float>(area.x) && d.y <= static_cast<float>(area.y) &&
           d.x + d.w >= static_cast<float>(area.x + area.w) && d.y + d.h >= static_cast<float>(area.y + area.h);
}

void Renderer::ClearUncovered(Color bg) {
    // The first picture may cover the whole drawing area (a backdrop): then the background is
    // not filled below it, nor, when the output has no bars, cleared black first. At a
    // tablet's size each of those is a pass over 16 MB.
    SDL_Rect all{0, 0, static_cast<int>(_logicalSize.x), static_cast<int>(_logicalSize.y)};
    bool covered = !_items.empty() && Covers(_items.front(), all);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(_target, &ow, &oh);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_target, &sx, &sy);
    bool bars = std::lround(_logicalSize.x * sx) < ow || std::lround(_logicalSize.y * sy) < oh;
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_NONE);
    if (bars || !covered) {
        // Letterbox bars black, the drawing area in the camera's background colour.
        SDL_SetRenderDrawColor(_target, 0, 0, 0, 255);
        SDL_RenderClear(_target);
    }
    if (!covered) {
        SDL_SetRenderDrawColor(_target, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderFillRectF(_target, nullptr);
    }
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
}

SDL_Rect Renderer::OutputRect(const SDL_Rect& logical) const {
    SDL_Rect view{};
    SDL_RenderGetViewport(_target, &view);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_target, &sx, &sy);
    auto out = [](int at, int offset, float scale) { return static_cast<int>(std::floor((at + offset) * scale)); };
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_target, &w, &h);
    // Within the output: the window's update refuses a box that reaches past it.
    int x0 = std::max(0, out(logical.x, view.x, sx) - 1), y0 = std::max(0, out(logical.y, view.y, sy) - 1);
    int x1 = std::min(w, out(logical.x + logical.w, view.x, sx) + 2);
    int y1 = std::min(h, out(logical.y + logical.h, view.y, sy) + 2);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::DrawDamage(Color bg) {
    for (const SDL_FRect& damage : _damage) {
        // Whole logical pixels, a pixel more on each side for the linear filter's reach.
        int x0 = std::max(0, static_cast<int>(std::floor(damage.x)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(damage.y)) - 1);
        int x1 = std::min(static_cast<int>(_logicalSize.x), static_cast<int>(std::ceil(damage.x + damage.w)) + 1);
        int y1 = std::min(static_cast<int>(_logicalSize.y), static_cast<int>(std::ceil(damage.y + damage.h)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(_target, &clip);
        _redrawn.push_back(OutputRect(clip));
        // Drawn from the last picture that covers the box: what is below it is hidden.
        size_t first = 0;
        for (size_t i = 0; i < _items.size(); ++i)
            if (Overlap(_items[i].box, clip) && Covers(_items[i], clip)) first = i + 1;
        if (first == 0) {
            SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_target, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderFillRect(_target, &clip);
            SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
        } else {
            BlitItem(_items[first - 1]);
        }
        for (size_t i = first; i < _items.size(); ++i)
            if (Overlap(_items[i].box, clip)) BlitItem(_items[i]);
    }
    SDL_RenderSetClipRect(_target, nullptr);
}

// The stand-in SDK's banners: a plain light strip where a real banner would sit, so a
// developer sees the space the layout must leave free. Listed as pictures over the game's,
// so a screen with a banner still redraws only what changed.
void Renderer::ListBanners(Engine& engine) {
    const Color fill{245 / 255.0f, 245 / 255.0f, 240 / 255.0f, 1}, edge{190 / 255.0f, 190 / 255.0f, 180 / 255.0f, 1};
    for (const auto& banner : engine.Ads().VisibleBanners()) {
        _drawing = banner.get();
        GuiRect r = banner->Rect();
        auto box = [&](float x, float y, float w, float h, Color c, float alpha) {
            Quad q;
            q.dest = {x, y, w, h};
            q.centre = {0, 0};
            Put(_sprites.White(), nullptr, q, c, alpha, true);
        };
        box(r.x, r.y, r.width, r.height, fill, 235 / 255.0f);
        // Its outline, a logical pixel wide.
        box(r.x, r.y, r.width, 1, edge, 1);
        box(r.x, r.y + r.height - 1, r.width, 1, edge, 1);
        box(r.x, r.y + 1, 1, r.height - 2, edge, 1);
        box(r.x + r.width - 1, r.y + 1, 1, r.height - 2, edge, 1);
    }
}

// The stand-in SDK's interstitial or rewarded video: a plain card over the whole screen, and
// its close button in the top right corner once the SDK shows it.
void Renderer::DrawFullScreenAd(Engine& engine) {
    auto ad = engine.Ads().ShowingAd();
    if (!ad) return;
    Vec2 screen = engine.ScreenSize();
    SDL_FRect all{0, 0, screen.x, screen.y};
    SDL_SetRenderDrawColor(_target, 52, 58, 74, 255);
    SDL_RenderFillRectF(_target, &all);
    SDL_FRect card{screen.x * 0.2f, screen.y * 0.3f, screen.x * 0.6f, screen.y * 0.4f};
    SDL_SetRenderDrawColor(_target, 236, 238, 244, 255);
    SDL_RenderFillRectF(_target, &card);
    const char* label = ad->Format() == AdFormat::Rewarded ? "Rewarded video (stand-in)" : "Advertisement (stand-in)";
    auto text =
        _texts.Get(label, static_cast<int>(std::lround(36 * _outputScale)), TextTextures::Align::Center, engine.Log());
    if (text.texture != nullptr) {
        float w = static_cast<float>(text.w) / _outputScale, h = static_cast<float>(text.h) / _outputScale;
        Quad q;
        q.dest = {card.x + (card.w - w) / 2, card.y + (card.h - h) / 2, w, h};
        q.centre = {0, 0};
        Color ink{0.2f, 0.22f, 0.3f, 1};
        Blit(_target, text.texture, nullptr, q, ink, 1, false);
    }
    if (!ad->CloseButtonShown()) return;
    GuiRect r = ad->CloseButtonRect();
    SDL_FRect button{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawColor(_target, 250, 250, 250, 255);
    SDL_RenderFillRectF(_target, &button);
    SDL_SetRenderDrawColor(_target, 40, 40, 48, 255);
    for (float d = -2; d <= 2; d += 1) {
        float m = r.width * 0.25f;
        SDL_RenderDrawLineF(_target, r.x + m + d, r.y + m, r.x + r.width - m + d, r.y + r.height - m);
        SDL_RenderDrawLineF(_target, r.x + r.width - m + d, r.y + m, r.x + m + d, r.y + r.height - m);
    }
}

// [SECTION] Images, text, particles --------------------------------------------------------------

void Renderer::DrawImage(const Image& image, float groupAlpha) {
    _drawing = &image;
    float alpha = image.color.a * image.DisplayAlpha() * groupAlpha;
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (alpha <= 0 || fill <= 0) return;
    const SceneObject& obj = image.Object();
    Vec3 scale = obj.LossyScale();
    Vec2 size = image.Size();
    WorldRect placed = PlacedRect(obj, size);
    float w = placed.Width() / _view.unitsPerPixel;
    float h = placed.Height() / _view.unitsPerPixel;
    if (w <= 0 || h <= 0) return;
    Vec2 at = _view.ToScreen(obj.Position());
    Vec2 topLeft = _view.ToScreen({placed.min.x, placed.max.y, 0});

    Quad q;
    q.centre = {at.x - topLeft.x, at.y - topLeft.y};  // the object's position: it turns about it
    q.dest = {topLeft.x, topLeft.y, w * fill, h};
    q.angle = -RotationZDegrees(obj);
    q.flip =
        static_cast<SDL_RendererFlip>((scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
    if (OffScreen(q, _view.screen)) return;

    // Rasterised for at least its unscaled size, so a sprite popping in from a small scale is
    // not rasterised again and again as it grows.
    float rw = std::max(w, size.x / _view.unitsPerPixel), rh = std::max(h, size.y / _view.unitsPerPixel);
    if (_uses != nullptr) {
        if (image.sprite != nullptr) UseSprite(*image.sprite, rw, rh);
        return;
    }
    Color c = image.color;
    SDL_Texture* texture = _sprites.White();
    bool whole = true, opaque = false;
    if (const Sprite* sprite = image.sprite) {
        auto found = _sprites.Get(*sprite, static_cast<int>(std::ceil(rw * _outputScale)),
                                  static_cast<int>(std::ceil(rh * _outputScale)), _engine->Log());
        if (found.placeholder) {
            c = {1, 1, 1, 1};
            texture = found.texture;
        } else if (found.texture != nullptr) {
            texture = found.texture;
            whole = false;
            opaque = found.opaque;
        } else {
            c = {c.r * sprite->tint.r, c.g * sprite->tint.g, c.b * sprite->tint.b, c.a};
            alpha *= sprite->tint.a;
        }
    }
    if (texture == nullptr) return;
    SDL_Rect src;
    const SDL_Rect* srcPtr = nullptr;
    if (fill < 1 && !whole) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        src = {0, 0, std::max(1, static_cast<int>(std::lround(tw * fill))), th};
        srcPtr = &src;
    }
    Put(texture, srcPtr, q, c, alpha, texture == _sprites.White(), opaque);
}

void Renderer::DrawText(const Text& text, float groupAlpha) {
    _drawing = &text;
    float alpha = text.color.a * groupAlpha;
    if (alpha <= 0 || text.text.empty() || _uses != nullptr) return;
    const SceneObject& obj = text.Object();
    Vec3 scale = obj.LossyScale();
    float pixels = text.fontSize * std::fabs(scale.y) / _view.unitsPerPixel;
    if (pixels < 1) return;
    auto align = AlignOf(text.alignment);
    auto r = _texts.Get(text.text, static_cast<int>(std::lround(pixels * _outputScale)), align, _engine->Log());
    if (r.texture == nullptr) return;
    float w = static_cast<float>(r.w) / _outputScale, h = static_cast<float>(r.h) / _outputScale;
    Vec2 at = _view.ToScreen(obj.Position());
    float x = 0, y = 0;
    if (const auto* rect = obj.GetComponent<UiRect>()) {
        float rw = rect->size.x * std::fabs(scale.x) / _view.unitsPerPixel;
        float rh = rect->size.y * std::fabs(scale.y) / _view.unitsPerPixel;
        float left = at.x - rect->pivot.x * rw, top = at.y - (1 - rect->pivot.y) * rh;
        x = align == TextTextures::Align::Left    ? left
            : align == TextTextures::Align::Right ? left + rw - w
                                                  : left + (rw - w) / 2;
        y = top + (rh - h) / 2;
    } else {
        x = align == TextTextures::Align::Left ? at.x : align == TextTextures::Align::Right ? at.x - w : at.x - w / 2;
        y = at.y - h / 2;
    }
    Quad q;
    q.dest = {x, y, w, h};
    q.centre = {at.x - x, at.y - y};
    q.angle = -RotationZDegrees(obj);
    if (OffScreen(q, _view.screen)) return;
    Put(r.texture, nullptr, q, text.color, alpha, false);
}

void Renderer::DrawParticles(const ParticleEmitter& emitter, float groupAlpha) {
    _drawing = &emitter;
    if (emitter.Particles().empty()) return;
    float side = emitter.size / _view.unitsPerPixel;
    if (side <= 0) return;
    if (_uses != nullptr) {
        if (emitter.sprite != nullptr) UseSprite(*emitter.sprite, side, side);
        return;
    }
    SDL_Texture* texture = _sprites.White();
    Color c = emitter.color;
    if (const Sprite* sprite = emitter.sprite) {
        auto found = _sprites.Get(*sprite, static_cast<int>(std::ceil(side * _outputScale)),
                                  static_cast<int>(std::ceil(side * _outputScale)), _engine->Log());
        if (found.texture != nullptr) {
            texture = found.texture;
            if (found.placeholder) c = {1, 1, 1, c.a};
        } else {
            c = {c.r * sprite->tint.r, c.g * sprite->tint.g, c.b * sprite->tint.b, c.a * sprite->tint.a};
        }
    }
    for (const auto& p : emitter.Particles()) {
        float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        float alpha = c.a * life * groupAlpha;
        if (alpha <= 0) continue;
        Vec2 at = _view.ToScreen(p.position);
        Quad q;
        q.dest = {at.x - side / 2, at.y - side / 2, side, side};
        q.centre = {side / 2, side / 2};
        if (OffScreen(q, _view.screen)) continue;
        Put(texture, nullptr, q, c, alpha, texture == _sprites.White());
    }
}

// [SECTION] Start-up: sprites decoded ahead -------------------------------------------------------

void Renderer::UseSprite(const Sprite& sprite, float w, float h) {
    if (sprite.file.empty()) return;
    int pw = static_cast<int>(std::ceil(w * _outputScale)), ph = static_cast<int>(std::ceil(h * _outputScale));
    for (auto& r : *_uses)
        if (r.file == sprite.file) {
            r.w = std::max(r.w, pw);
            r.h = std::max(r.h, ph);
            return;
        }
    _uses->push_back({sprite.file, pw, ph, nullptr});
}

std::vector<SpriteTextures::Raster> Renderer::SpritesToDraw(Engine& engine, float outputScale) {
    std::vector<SpriteTextures::Raster> uses;
    _uses = &uses;
    _outputScale = outputScale;
    SetUpDrawView(engine, _view);
    WalkScenes(engine, *this);
    _uses = nullptr;
    return uses;
}

void Renderer::Decode(std::vector<SpriteTextures::Raster>& rasters) {
    // Largest first, each taken by the next free thread: a full-screen backdrop costs more
    // than all the small sprites together.
    std::vector<SpriteTextures::Raster*> order;
    for (auto& r : rasters) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        return static_cast<long>(a->w) * a->h > static_cast<long>(b->w) * b->h;
    });
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::string error;  // a file that fails is left to Draw, which reports it
        for (size_t i; (i = next++) < order.size();)
            order[i]->surface = SpriteTextures::LoadSurface(order[i]->file, order[i]->w, order[i]->h, error);
    };
    size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t helpers = std::min({order.size(), cores, kDecodeThreads});
    // SDL keeps one shared record per pixel format, made by the first surface that needs it.
    // Made here, before the threads start, the records of the SVG rasters (ABGR) and of the
    // textures (ARGB) are never first filled by one decoder while another reads them.
    SDL_PixelFormat* held[] = {SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888), SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)};
    std::vector<std::thread> threads;
    for (size_t i = 1; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    for (SDL_PixelFormat* format : held)
        if (format != nullptr) SDL_FreeFormat(format);
}

void Renderer::Adopt(std::vector<SpriteTextures::Raster>& rasters) {
    for (auto& r : rasters) _sprites.Adopt(r);
}

// [SECTION] Immediate-mode GUI -------------------------------------------------------------------

void Renderer::DrawGui(Engine& engine) {
    constexpr float kPad = 6;
    for (const auto& cmd : engine.GetGui().Commands()) {
        SDL_FRect box{cmd.rect.x, cmd.rect.y, cmd.rect.width, cmd.rect.height};
        if (cmd.kind == Gui::Command::Kind::Button) {
            SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_target, 40, 44, 56, 220);
            SDL_RenderFillRectF(_target, &box);
            SDL_SetRenderDrawColor(_target, 255, 255, 255, 160);
            SDL_RenderDrawRectF(_target, &box);
        }
        GuiAlign a = cmd.style.alignment;
        auto align = a == GuiAlign::UpperLeft || a == GuiAlign::MiddleLeft ? TextTextures::Align::Left
                     : a == GuiAlign::LowerRight                           ? TextTextures::Align::Right
                                                                           : TextTextures::Align::Center;
        auto r =
            _texts.Get(cmd.text, static_cast<int>(std::lround(cmd.style.fontSize * _outputScale)), align, engine.Log());
        if (r.texture == nullptr) continue;
        float w = static_cast<float>(r.w) / _outputScale, h = static_cast<float>(r.h) / _outputScale;
        float x = align == TextTextures::Align::Left    ? box.x + kPad
                  : align == TextTextures::Align::Right ? box.x + box.w - kPad - w
                                                        : box.x + (box.w - w) / 2;
        float y = a == GuiAlign::UpperLeft || a == GuiAlign::UpperCenter    ? box.y + kPad
                  : a == GuiAlign::LowerCenter || a == GuiAlign::LowerRight ? box.y + box.h - kPad - h
                                                                            : box.y + (box.h - h) / 2;
        Quad q;
        q.dest = {x, y, w, h};
        q.centre = {0, 0};
        const Color& c = cmd.style.textColor;
        Blit(_target, r.texture, nullptr, q, c, c.a, false);
    }
}

}  // namespace platform::sdl
