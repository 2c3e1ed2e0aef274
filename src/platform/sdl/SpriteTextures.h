// SpriteTextures: the textures of sprite files for one SDL renderer, loaded once per file.
// SVG files are rasterised at the size they are drawn at (again, larger, when a sprite is
// drawn clearly bigger later); other formats load as they are. Every file is kept in ARGB8888,
// the windows' and the screenshots' format, and a texture with no transparent pixel is marked
// opaque (drawn without blending). A file that fails to load is reported once in the log and
// drawn as a magenta checkerboard from then on.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {
class DebugLog;
struct Sprite;
}  // namespace platform

namespace platform::sdl {

class RasterCache;

class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    struct Found {
        SDL_Texture* texture = nullptr;  // null when the sprite has no file (draw a colour box)
        bool placeholder = false;        // the file failed to load
        bool opaque = false;             // every pixel fully opaque: drawn without blending
    };
    // The texture of `sprite`, rasterised for about `pixelW` x `pixelH` output pixels.
    Found Get(const Sprite& sprite, int pixelW, int pixelH, DebugLog& log);
    // A 1x1 white texture: colour boxes and untextured particles are it, tinted.
    SDL_Texture* White();
    // The checkerboard drawn for a sprite whose file did not load.
    SDL_Texture* Placeholder();
    // Number of files loaded (textures held), for tests.
    size_t Loaded() const { return _textures.size(); }
    // Whether `file` has a texture now.
    bool Holds(std::string_view file) const { return _textures.contains(file); }
    // Pixel bytes of the textures held.
    size_t Bytes() const { return _bytes; }
    // Releases the textures of every file not in `keep` (the sprites the loaded scenes show)
    // nor among the smallest of `mayKeep` (sprites they may show) that fit in `mayKeepBytes`
    // together; they are made again should they be drawn later. Returns how many were released.
    size_t KeepOnly(const std::set<std::string_view>& keep, const std::set<std::string_view>& mayKeep = {},
                    size_t mayKeepBytes = 0);

    // A sprite file decoded ahead of drawing, on any thread (no renderer needed).
    struct Raster {
        std::string file;
        int w = 0, h = 0;  // the size asked for (SVG: rasterised at it)
        SDL_Surface* surface = nullptr;
    };
    // Decodes `file` into ARGB8888, rasterising an SVG at `w` x `h` (or reading the raster the
    // disk cache keeps for the SVG's bytes); null with `error` set on failure.
    static SDL_Surface* LoadSurface(const std::string& file, int w, int h, std::string& error);
    // SVG rasters are kept in `cache` (null: none), for every SpriteTextures of the program;
    // the caller keeps it alive until it sets another.
    static void UseRasterCache(const RasterCache* cache);
    // Makes the texture of a raster decoded ahead and frees its surface; a file that already has
    // a texture keeps it.
    void Adopt(Raster& raster);

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int rasterW = 0, rasterH = 0;  // SVG: the size it was rasterised at
        bool vector = false;
        bool opaque = false;
    };
    // Makes the texture of `surface` and frees it; sets `opaque`.
    SDL_Texture* Load(const std::string& file, int w, int h, bool& opaque, std::string& error);
    SDL_Texture* ToTexture(SDL_Surface* surface, bool& opaque, std::string& error);
    void Hold(SDL_Texture* texture);
    void Drop(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    std::map<std::string, Entry, std::less<>> _textures;
    std::set<std::string, std::less<>> _failed;
    SDL_Texture* _white = nullptr;
    SDL_Texture* _placeholder = nullptr;
    size_t _bytes = 0;
};

}  // namespace platform::sdl
