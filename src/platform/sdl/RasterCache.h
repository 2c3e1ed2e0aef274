// RasterCache: sprite rasters kept on disk between launches, so a window at a tablet's size
// need not rasterise its SVGs again at every start. One entry per sprite file and raster size,
// named by a hash of both, holding a header (its format, size, the sprite's path, a hash of the
// SVG's bytes, a checksum of the pixels) and the ARGB8888 pixels. A read checks every part:
// an entry of other bytes than the SVG's now (stale), cut short or damaged is rebuilt, never
// trusted. Entries are written whole to a temporary file and renamed, so a crash leaves no half
// entry; the folder is trimmed to a byte bound, oldest first, when the cache opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace platform::sdl {

class RasterCache {
public:
    static constexpr uint64_t kDefaultBound = 256ull << 20;
    // Opens (makes) the cache in `folder`, trimmed to `maxBytes`.
    explicit RasterCache(std::filesystem::path folder, uint64_t maxBytes = kDefaultBound);

    // The raster of `file` at `w` x `h` kept for the SVG bytes `source`, or null when there is
    // no sound entry for them. Any thread.
    SDL_Surface* Load(const std::string& file, std::string_view source, int w, int h) const;
    // Keeps `surface` (ARGB8888) as the raster of `file` asked for at `w` x `h`, for `source`.
    // Any thread.
    void Store(const std::string& file, std::string_view source, int w, int h, SDL_Surface* surface) const;
    // The entry's file for `file` at `w` x `h` (tests damage it).
    std::filesystem::path EntryOf(const std::string& file, int w, int h) const;
    const std::filesystem::path& Folder() const { return _folder; }

    // The folder the window uses: the user's cache folder (XDG_CACHE_HOME or ~/.cache, then
    // kitchen/rasters), or empty when there is none.
    static std::filesystem::path UserFolder();

private:
    void Trim(uint64_t maxBytes) const;
    std::filesystem::path _folder;
};

}  // namespace platform::sdl
