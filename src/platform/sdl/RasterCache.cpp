/*
 * Store writes an entry as a 48-byte header, the sprite's path and the pixel rows without padding,
 * and Load reads the same layout back, returning null at the first mismatch. Both derive the file
 * name from EntryOf and the hashes from Fnv and Checksum, so a change to any of these has to suit
 * both sides. Failures are silent: a failed Load is just a miss, and a failed Store leaves the old
 * entry as it was. Trimming happens only in the constructor, so the folder can outgrow its bound
 * while the program runs.
 */
#include "platform/sdl/RasterCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace platform::sdl {

namespace fs = std::filesystem;

namespace {

// Give this another value when the layout or a hash changes, so that Load turns older entries
// away.
constexpr char kMagic[8] = {'K', 'R', 'A', 'S', 'T', 'E', 'R', '1'};
// Bounds the sizes read from disk before memory is allocated for them: 8192 x 8192 at 4 bytes is
// 256 MiB.
constexpr int kMaxSide = 8192;

// Written to disk as it lies in memory, in the machine's byte order. `unused` fills what would
// otherwise be four bytes of padding at the end.
struct Header {
    char magic[8];
    int32_t w, h;     // the size asked for
    int32_t sw, sh;   // the raster's own (an SVG keeps its shape within a pixel or two)
    uint64_t source;  // hash of the SVG's bytes
    uint64_t pixels;  // checksum of the pixels
    uint32_t pathLength;
    uint32_t unused;
};
static_assert(sizeof(Header) == 48);

// FNV-1a. The bytes are taken as unsigned, so values above 127 are not sign-extended; `h` lets
// Checksum carry on from its own state.
uint64_t Fnv(std::string_view bytes, uint64_t h = 0xcbf29ce484222325ULL) {
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}

// A checksum of the pixels in four lanes, so the multiplies overlap: about a millisecond for
// a full 2560 x 1600 backdrop.
uint64_t Checksum(const uint8_t* data, size_t n) {
    uint64_t lane[4] = {0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL, 0x165667b19e3779f9ULL, 0x27d4eb2f165667c5ULL};
    // Rounds take 32 bytes and Fnv takes the rest: for 44 bytes, words is 5, one round runs, and
    // the last 12 bytes go to Fnv.
    size_t words = n / 8, i = 0;
    for (; i + 4 <= words; i += 4)
        for (int k = 0; k < 4; ++k) {
            uint64_t v;
            std::memcpy(&v, data + (i + k) * 8, 8);
            lane[k] = (lane[k] ^ v) * 0x100000001b3ULL;
        }
    // The differing shifts make the result depend on which lane held which value.
    uint64_t h = lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3);
    return Fnv(std::string_view(reinterpret_cast<const char*>(data) + i * 8, n - i * 8), h);
}

std::string Hex(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

}  // namespace

RasterCache::RasterCache(fs::path folder, uint64_t maxBytes) : _folder(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(_folder, ec);
    Trim(maxBytes);
}

fs::path RasterCache::UserFolder() {
    fs::path base;
    // Only absolute paths count: a relative or empty XDG_CACHE_HOME falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        base = fs::path(home) / ".cache";
    return base.empty() ? base : base / "kitchen" / "rasters";
}

fs::path RasterCache::EntryOf(const std::string& file, int w, int h) const {
    // The newline keeps path and size apart: without it "icon1" at 2x3 and "icon" at 12x3 would
    // share the key "icon12x3".
    std::string key = file + '\n' + std::to_string(w) + 'x' + std::to_string(h);
    return _folder / (Hex(Fnv(key)) + ".raster");
}

SDL_Surface* RasterCache::Load(const std::string& file, std::string_view source, int w, int h) const {
    std::ifstream in(EntryOf(file, w, h), std::ios::binary);
    if (!in) return nullptr;
    Header head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
    // The sizes must pass here before they are used to allocate. The path length is checked as
    // well, so the read below takes exactly the expected number of bytes.
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.w != w || head.h != h || head.sw <= 0 ||
        head.sh <= 0 || head.sw > kMaxSide || head.sh > kMaxSide || head.source != Fnv(source) ||
        head.pathLength != file.size())
        return nullptr;
    const int sw = head.sw, sh = head.sh;
    std::string path(file.size(), '\0');
    // Two keys may hash to the same file name; comparing the stored path turns that into a miss
    // instead of the wrong picture.
    if (!in.read(path.data(), static_cast<std::streamsize>(path.size())) || path != file) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    const size_t row = static_cast<size_t>(sw) * 4;
    const size_t bytes = row * static_cast<size_t>(sh);
    // Read straight into the surface when its rows are packed (ARGB8888 rows always are),
    // else through a buffer: a tablet's backdrop is 16 MB, copied once less.
    const bool packed = static_cast<size_t>(s->pitch) == row;
    std::vector<uint8_t> buffer(packed ? 0 : bytes);
    uint8_t* pixels = packed ? static_cast<uint8_t*>(s->pixels) : buffer.data();
    bool ok = static_cast<bool>(in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes)));
    // Nothing may follow the pixels: a longer file is not the entry that was written.
    ok = ok && in.peek() == std::char_traits<char>::eof() && Checksum(pixels, bytes) == head.pixels;
    // From here the surface is owned by this function until it is returned, so a failure has to
    // free it.
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    if (!packed)
        for (int y = 0; y < sh; ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                        pixels + static_cast<size_t>(y) * row, row);
    return s;
}

// The surface stays the caller's. Other formats are skipped, as Load assumes four bytes a pixel in
// ARGB8888 order.
void RasterCache::Store(const std::string& file, std::string_view source, int w, int h, SDL_Surface* surface) const {
    if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const int sw = surface->w, sh = surface->h;
    const size_t row = static_cast<size_t>(sw) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(sh));
    // Copied row by row to drop any padding the pitch adds, so that the checksum covers pixels
    // alone.
    for (int y = 0; y < sh; ++y)
        std::memcpy(
            pixels.data() + static_cast<size_t>(y) * row,
            static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
            row);
    Header head{};
    std::memcpy(head.magic, kMagic, sizeof kMagic);
    head.w = w;
    head.h = h;
    head.sw = sw;
    head.sh = sh;
    head.source = Fnv(source);
    head.pixels = Checksum(pixels.data(), pixels.size());
    head.pathLength = static_cast<uint32_t>(file.size());
    fs::path entry = EntryOf(file, w, h);
    // With the thread's id, this gives each write in the process its own temporary file: two
    // threads storing the same entry don't mix their bytes, and the later rename wins.
    static std::atomic<unsigned> serial{0};
    fs::path temporary = entry;
    temporary += ".tmp" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
                 std::to_string(serial++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
        out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        // Flushed before the rename so that a write error, such as a full disk, shows while the
        // old entry is still in place.
        if (!out.flush()) {
            out.close();
            std::error_code ec;
            fs::remove(temporary, ec);
            return;
        }
    }
    std::error_code ec;
    fs::rename(temporary, entry, ec);
    if (ec) fs::remove(temporary, ec);
}

// Deletes regular files without the .raster extension, whatever the bound, so the folder must
// belong to the cache alone.
void RasterCache::Trim(uint64_t maxBytes) const {
    struct Entry {
        fs::path path;
        fs::file_time_type when;
        uint64_t bytes;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(_folder, ec)) {
        std::error_code ignored;
        if (!e.is_regular_file(ignored)) continue;
        // A temporary file is what a crash left behind.
        if (e.path().extension() != ".raster") {
            fs::remove(e.path(), ignored);
            continue;
        }
        uint64_t bytes = e.file_size(ignored);
        entries.push_back({e.path(), e.last_write_time(ignored), bytes});
        total += bytes;
    }
    if (total <= maxBytes) return;
    // Ordered by when entries were written; Load does not renew that time, so a raster in daily
    // use can still be the first to go.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.when < b.when; });
    for (const Entry& e : entries) {
        if (total <= maxBytes) break;
        std::error_code ignored;
        // Only a file that was really removed lowers the total; otherwise the loop moves on to the
        // next oldest.
        if (fs::remove(e.path, ignored)) total -= e.bytes;
    }
}

}  // namespace platform::sdl
