/*
 * Draws turned textures from pictures that were turned once and kept. The first Draw of a given
 * arrangement only records it and returns false, so the caller does the turning; a Draw in a later
 * frame renders the picture into a target texture, and those after it just copy that. EndFrame
 * must follow each drawn frame, because its counter tells a repeat within one frame from a new
 * frame and sets the age at which entries are dropped.
 */
#include "platform/sdl/TurnedSprites.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/Renderer.h"

namespace platform::sdl {

namespace {

// Out-of-range values are clamped before scaling, so they can't wrap in the cast; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

bool TurnedSprites::Draw(SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c, float alpha) {
    int tw = 0, th = 0;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_target, &sx, &sy);
    // Written as !(sx > 0) so that a NaN scale is refused along with zero and negative ones.
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || !(sx > 0) || !(sy > 0)) return false;
    const SDL_Rect part = src != nullptr ? *src : SDL_Rect{0, 0, tw, th};
    // The quad in output pixels, and the whole pixels its bounding circle's square covers.
    const SDL_FRect dest{q.dest.x * sx, q.dest.y * sy, q.dest.w * sx, q.dest.h * sy};
    const SDL_FPoint centre{q.centre.x * sx, q.centre.y * sy};
    // The distance from the turning point to the farthest corner, so the square holds the quad at
    // any angle. A 100 x 40 quad turned about (50, 20) gives about 53.85, and a side of 108 + 3 =
    // 111 pixels.
    const float r = std::hypot(std::max(centre.x, dest.w - centre.x), std::max(centre.y, dest.h - centre.y));
    const float ox = std::floor(dest.x + centre.x - r) - 1, oy = std::floor(dest.y + centre.y - r) - 1;
    const int w = static_cast<int>(std::ceil(2 * r)) + 3, h = w;
    const SDL_FRect inner{dest.x - ox, dest.y - oy, dest.w, dest.h};
    const Key key{t,       tw,       th,       part.x,  part.y,
                  part.w,  part.h,   inner.x,  inner.y, inner.w,
                  inner.h, centre.x, centre.y, q.angle, static_cast<int>(q.flip)};
    auto found = _kept.find(key);
    if (found == _kept.end()) {
        _kept.emplace(key, Kept{nullptr, {}, _frame});
        return false;
    }
    Kept& kept = found->second;
    if (kept.turned == nullptr) {
        // A second copy in the frame that first recorded the entry doesn't count as a repeat;
        // `used` stays as it was, so the next frame can make the picture.
        if (kept.used == _frame) return false;
        // Drawn the same way a frame before: turned once into a picture of its own, straight
        // (no blending into the empty picture), exactly as the copy would turn it.
        SDL_Texture* turned = SDL_CreateTexture(_target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (turned == nullptr) return false;
        SDL_Texture* was = SDL_GetRenderTarget(_target);
        SDL_SetRenderTarget(_target, turned);
        SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_NONE);
        // The turned quad doesn't fill the square, so the rest has to be cleared to transparent.
        SDL_SetRenderDrawColor(_target, 0, 0, 0, 0);
        SDL_RenderClear(_target);
        // Turned without tint or fade: those are applied to the kept picture on each copy, so one
        // picture serves every colour and alpha, and neither is in the key.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopyExF(_target, t, &part, &inner, q.angle, &centre, q.flip);
        SDL_SetRenderTarget(_target, was);
        SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
        // Blending lets the transparent corners leave what is behind them untouched.
        SDL_SetTextureBlendMode(turned, SDL_BLENDMODE_BLEND);
        kept.turned = turned;
        // A quarter pixel in, so that the renderer's cut to whole pixels lands on ox, oy, w, h.
        kept.at = {(ox + 0.25f) / sx, (oy + 0.25f) / sy, (static_cast<float>(w) + 0.25f) / sx,
                   (static_cast<float>(h) + 0.25f) / sy};
    }
    kept.used = _frame;
    SDL_SetTextureColorMod(kept.turned, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(kept.turned, Byte(alpha));
    SDL_RenderCopyF(_target, kept.turned, nullptr, &kept.at);
    return true;
}

void TurnedSprites::EndFrame() {
    for (auto it = _kept.begin(); it != _kept.end();) {
        // An entry last used in frame 10 survives the end of frame 129 and goes at the end of
        // frame 130. Arrangements seen only once age out the same way.
        if (_frame - it->second.used >= kKeepFrames) {
            if (it->second.turned != nullptr) SDL_DestroyTexture(it->second.turned);
            it = _kept.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

// Forgets first sightings as well as pictures, so an arrangement has to be seen in two frames
// again. The destructor calls this too, so the renderer must still exist then.
void TurnedSprites::Clear() {
    for (auto& [key, kept] : _kept)
        if (kept.turned != nullptr) SDL_DestroyTexture(kept.turned);
    _kept.clear();
}

}  // namespace platform::sdl
