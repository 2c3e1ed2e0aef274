/*
 * Supplies textures for sprite files, one kept per file, with a running count of their bytes. Get
 * is the way in while drawing: it returns a kept texture, rasterises an SVG again when it is drawn
 * clearly larger, or decodes a new file through LoadSurface and uploads it through ToTexture.
 * LoadSurface needs no renderer, so files can also be decoded ahead and handed to Adopt for the
 * upload. ToArgb, FitToBox and ToTexture each take over the surface they are given. The raster
 * cache pointer is shared by the whole program; textures, failures and the byte count belong to
 * one object.
 */
#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/DebugLog.h"
#include "platform/core/Resources.h"
#include "platform/sdl/RasterCache.h"

namespace platform::sdl {

namespace {

// A 2560 x 1600 screen's backdrop is 2560 pixels wide: rasterised any smaller, it would be
// stretched on every frame.
constexpr int kMaxRaster = 4096;
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// A sprite drawn this much larger than its texture is rasterised again.
constexpr float kGrowth = 1.25f;

// Goes by the last four characters in either letter case, so "Knife.SVG" counts. Shorter names are
// turned away first, because size() - 4 would wrap around.
bool IsSvg(const std::string& file) {
    if (file.size() < 4) return false;
    std::string ext = file.substr(file.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// True when every pixel of `surface` is fully opaque (a backdrop): such a texture is copied
// without blending, several times faster in the software renderer.
bool Opaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0) return true;
    // Pixels that can't be read as 32-bit words count as not opaque, which costs only speed: the
    // texture is then blended.
    if (surface->format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return false;
    Uint32 amask = surface->format->Amask;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        // The alpha bits are ANDed along the row, so one pixel short of full alpha shows: 0xff &
        // 0xfe leaves 0xfe, which differs from the mask and ends the scan.
        Uint32 all = amask;
        for (int x = 0; x < surface->w; ++x) all &= row[x];
        opaque = all == amask;
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// An SVG is rasterised in its own proportions; drawn in a box of others it is stretched, and
// the software renderer would stretch it again on every frame. Stretched here once instead
// (the same linear stretch), unless it is within a pixel or two of the box.
SDL_Surface* FitToBox(SDL_Surface* surface, int w, int h) {
    // For a 200 x 100 box, a 199 x 98 raster stays as it is (1 and 2 pixels off), while a 100 x
    // 100 one is stretched.
    constexpr int kClose = 2;
    if (std::abs(surface->w - w) <= kClose && std::abs(surface->h - h) <= kClose) return surface;
    // The stretch needs both surfaces in the same 32-bit format, so ToArgb has to run before this.
    SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kTextureFormat);
    if (fitted == nullptr || SDL_SoftStretchLinear(surface, nullptr, fitted, nullptr) != 0) {
        SDL_FreeSurface(fitted);
        return surface;  // drawn stretched, as it would be anyway
    }
    SDL_FreeSurface(surface);
    return fitted;
}

// The windows' and the screenshots' own format: the software renderer blends a texture of
// another byte order through a slow per-pixel path.
SDL_Surface* ToArgb(SDL_Surface* surface, std::string& error) {
    if (surface->format->format == kTextureFormat) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kTextureFormat, 0);
    // The input is freed whether or not the conversion worked; the caller goes on with the
    // returned surface only, which is null on failure.
    SDL_FreeSurface(surface);
    if (converted == nullptr) error = SDL_GetError();
    return converted;
}

bool ReadFile(const std::string& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Atomic because LoadSurface may read it on a decoding thread while another thread sets it.
std::atomic<const RasterCache*> gRasterCache{nullptr};

SDL_Texture* FromPixels(SDL_Renderer* renderer, int w, int h, const Uint32* pixels, SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t == nullptr) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

}  // namespace

// The textures go with their renderer, so this object has to be destroyed before the renderer is.
SpriteTextures::~SpriteTextures() {
    for (auto& [file, e] : _textures) SDL_DestroyTexture(e.texture);
    if (_white) SDL_DestroyTexture(_white);
    if (_placeholder) SDL_DestroyTexture(_placeholder);
}

// Counts four bytes a pixel, as kTextureFormat has: 256 x 128 gives 131072. Null, or a texture SDL
// can't query, counts as 0.
static size_t TextureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

// The white texture and the placeholder don't pass through here, so Bytes() leaves them out.
void SpriteTextures::Hold(SDL_Texture* texture) { _bytes += TextureBytes(texture); }

void SpriteTextures::Drop(SDL_Texture* texture) {
    // The size has to be read before the texture is destroyed. The std::min keeps the unsigned
    // total from wrapping below zero.
    _bytes -= std::min(_bytes, TextureBytes(texture));
    SDL_DestroyTexture(texture);
}

size_t SpriteTextures::KeepOnly(const std::set<std::string_view>& keep, const std::set<std::string_view>& mayKeep,
                                size_t mayKeepBytes) {
    std::vector<std::pair<size_t, std::string_view>> optional;
    for (const auto& [file, e] : _textures)
        if (!keep.contains(file) && mayKeep.contains(file)) optional.emplace_back(TextureBytes(e.texture), file);
    // Smallest first, with ties settled by file name, so that the byte budget keeps as many files
    // as it can.
    std::sort(optional.begin(), optional.end());
    std::set<std::string_view> kept;
    for (const auto& [bytes, file] : optional) {
        // Later files are at least as large, so none of them would fit either. With sizes 100, 300
        // and 500 and a budget of 450, the first two are kept, 50 is left and the third is
        // released.
        if (bytes > mayKeepBytes) break;
        mayKeepBytes -= bytes;
        // These are views of the keys in _textures; they stay valid through the loop below because
        // the entries they name are not erased.
        kept.insert(file);
    }
    size_t released = 0;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (keep.contains(it->first) || kept.contains(it->first)) {
            ++it;
            continue;
        }
        Drop(it->second.texture);
        it = _textures.erase(it);
        ++released;
    }
    return released;
}

SDL_Texture* SpriteTextures::White() {
    if (_white == nullptr) {
        Uint32 white = 0xffffffff;
        _white = FromPixels(_renderer, 1, 1, &white, SDL_ScaleModeNearest);
    }
    return _white;
}

SDL_Texture* SpriteTextures::Placeholder() {
    if (_placeholder == nullptr) {
        constexpr int kCells = 4;
        Uint32 pixels[kCells * kCells];
        // Neighbouring cells differ in the parity of x + y, which makes the checkerboard; nearest
        // scaling keeps its edges hard when it is drawn large.
        for (int y = 0; y < kCells; ++y)
            for (int x = 0; x < kCells; ++x) pixels[y * kCells + x] = (x + y) % 2 ? 0xffff00ff : 0xff202020;
        _placeholder = FromPixels(_renderer, kCells, kCells, pixels, SDL_ScaleModeNearest);
    }
    return _placeholder;
}

void SpriteTextures::UseRasterCache(const RasterCache* cache) { gRasterCache = cache; }

// The caller owns the returned surface. Only an SVG uses `w` and `h`; other formats come back at
// their own size.
SDL_Surface* SpriteTextures::LoadSurface(const std::string& file, int w, int h, std::string& error) {
    SDL_Surface* surface = nullptr;
    if (IsSvg(file)) {
        w = std::clamp(w, 1, kMaxRaster);
        h = std::clamp(h, 1, kMaxRaster);
        std::string source;
        if (!ReadFile(file, source)) {
            error = "Couldn't open " + file;  // as SDL says it
            return nullptr;
        }
        // Read once, so that the lookup and the later Store use the same cache even if
        // UseRasterCache is called in between.
        const RasterCache* cache = gRasterCache;
        if (cache != nullptr)
            if (SDL_Surface* kept = cache->Load(file, source, w, h)) return kept;
        // The stream reads directly from `source` without copying it, so `source` must outlive it.
        // The SVG loader leaves the stream open, hence the close here.
        if (SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()))) {
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
        if (surface != nullptr) surface = ToArgb(surface, error);
        if (surface != nullptr) surface = FitToBox(surface, w, h);
        if (surface == nullptr) {
            // A failed conversion has already set its own message, which is kept.
            if (error.empty()) error = IMG_GetError();
            return nullptr;
        }
        // Stored after the conversion and the fit, so a later hit can be returned without either
        // step.
        if (cache != nullptr) cache->Store(file, source, w, h, surface);
        return surface;
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (surface == nullptr) {
        error = IMG_GetError();
        if (error.empty()) error = SDL_GetError();
        return nullptr;
    }
    return ToArgb(surface, error);
}

SDL_Texture* SpriteTextures::ToTexture(SDL_Surface* surface, bool& opaque, std::string& error) {
    // Has to look at the pixels before the surface is freed below, which happens even when the
    // texture could not be made.
    opaque = Opaque(surface);
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (t == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* SpriteTextures::Load(const std::string& file, int w, int h, bool& opaque, std::string& error) {
    SDL_Surface* surface = LoadSurface(file, w, h, error);
    return surface ? ToTexture(surface, opaque, error) : nullptr;
}

void SpriteTextures::Adopt(Raster& raster) {
    // Taking the pointer out of `raster` leaves it null, so adopting the same raster twice does
    // nothing the second time.
    SDL_Surface* surface = std::exchange(raster.surface, nullptr);
    if (surface == nullptr) return;
    if (_textures.contains(raster.file) || _failed.contains(raster.file)) {
        SDL_FreeSurface(surface);
        return;
    }
    std::string error;
    bool opaque = false;
    SDL_Texture* t = ToTexture(surface, opaque, error);
    // The file is not marked as failed here, so Get will still try to load it itself.
    if (t == nullptr) return;
    Hold(t);
    // The size is clamped as LoadSurface clamps it, so Get's growth test compares against what was
    // really rasterised.
    _textures.emplace(raster.file, Entry{t, std::clamp(raster.w, 1, kMaxRaster), std::clamp(raster.h, 1, kMaxRaster),
                                         IsSvg(raster.file), opaque});
}

// A returned texture is only lent: a later Get that rasterises the file larger, or a KeepOnly that
// releases it, destroys it.
SpriteTextures::Found SpriteTextures::Get(const Sprite& sprite, int pixelW, int pixelH, DebugLog& log) {
    if (sprite.file.empty()) return {};
    if (_failed.contains(sprite.file)) return {Placeholder(), true};
    pixelW = std::clamp(pixelW, 1, kMaxRaster);
    pixelH = std::clamp(pixelH, 1, kMaxRaster);
    auto it = _textures.find(sprite.file);
    if (it != _textures.end()) {
        Entry& e = it->second;
        // A raster 100 wide still serves a sprite 125 wide, but 126 makes a new one. Sizes are
        // clamped before this, so a raster already at kMaxRaster can't grow again.
        bool grew = e.vector && (pixelW > e.rasterW * kGrowth || pixelH > e.rasterH * kGrowth);
        if (!grew) return {e.texture, false, e.opaque};
        std::string error;
        // Neither side ever shrinks: 100 x 100 asked for at 126 x 80 becomes 126 x 100, so a
        // sprite drawn at two sizes doesn't swap rasters back and forth.
        int w = std::max(pixelW, e.rasterW), h = std::max(pixelH, e.rasterH);
        bool opaque = false;
        // The old texture is dropped only once the new one exists; if the load fails, the smaller
        // one goes on being drawn.
        if (SDL_Texture* t = Load(sprite.file, w, h, opaque, error)) {
            Drop(e.texture);
            Hold(t);
            e = {t, w, h, true, opaque};
        }
        return {e.texture, false, e.opaque};
    }
    std::string error;
    bool opaque = false;
    SDL_Texture* t = Load(sprite.file, pixelW, pixelH, opaque, error);
    if (t == nullptr) {
        // Remembering the failure keeps the file from being read, and the message logged, on every
        // frame.
        _failed.insert(sprite.file);
        log.Write("Renderer: cannot load the sprite \"" + sprite.name + "\" from " + sprite.file + " (" + error +
                  "); drawing a placeholder");
        return {Placeholder(), true};
    }
    Hold(t);
    _textures.emplace(sprite.file, Entry{t, pixelW, pixelH, IsSvg(sprite.file), opaque});
    return {t, false, opaque};
}

}  // namespace platform::sdl
