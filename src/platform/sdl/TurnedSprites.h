// TurnedSprites: the software renderer turns a texture again on every copy drawn at an angle,
// the whole texture even where a clip leaves a few pixels of it, and a sprite drawn turned and
// still (the cutting board's knife) is copied on every frame whose redrawn box touches it.
// This keeps each such picture turned once, in a texture of its own that is then copied
// straight: the same pixels, a fraction of the cost. A picture is kept from the second frame
// in a row it is drawn the same way, so one that turns or moves on every frame costs nothing
// more; one not drawn for a while, or that of a scene gone, is let go.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

#include "platform/core/Math.h"

namespace platform::sdl {

struct Quad;

class TurnedSprites {
public:
    explicit TurnedSprites(SDL_Renderer* target) : _target(target) {}
    ~TurnedSprites() { Clear(); }
    TurnedSprites(const TurnedSprites&) = delete;
    TurnedSprites& operator=(const TurnedSprites&) = delete;

    // Copies texture `t` (its part `src`, or all of it) onto the turned quad, tinted by `c`
    // and faded by `alpha`, from a kept turned picture where there is one; false when it
    // drew nothing (the caller copies it turned itself).
    bool Draw(SDL_Texture* t, const SDL_Rect* src, const Quad& q, Color c, float alpha);
    // After a drawn frame: lets go of pictures not drawn in the last kKeepFrames frames.
    void EndFrame();
    // Lets go of every kept picture (their textures may be gone).
    void Clear();

private:
    static constexpr uint64_t kKeepFrames = 120;
    // A picture as the software renderer would turn it: the texture, its part and size, and
    // the quad in output pixels relative to the whole pixel the kept picture starts at.
    using Key =
        std::tuple<SDL_Texture*, int, int, int, int, int, int, float, float, float, float, float, float, double, int>;
    struct Kept {
        SDL_Texture* turned = nullptr;  // none yet: seen once
        SDL_FRect at{};                 // where it is copied, in logical pixels
        uint64_t used = 0;              // the frame it was last drawn in
    };

    SDL_Renderer* _target;
    std::map<Key, Kept> _kept;
    uint64_t _frame = 1;
};

}  // namespace platform::sdl
