// The sprite raster cache on disk: a raster kept for an SVG's bytes is read back as it was
// written; an entry that is stale (the SVG changed), cut short, damaged or of another size is
// never trusted: the sprite is rasterised again and the entry written anew.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "SdlTestSupport.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SpriteTextures.h"

using namespace platform::sdl;
using kitchen_test::PixelAt;
using kitchen_test::Rgb;
namespace fs = std::filesystem;

namespace {

// One colour from edge to edge, so the centre pixel identifies the file's content at whatever size
// it is rasterised.
std::string Square(const char* colour) {
    return std::string(
               "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' "
               "fill='") +
           colour + "'/></svg>";
}

class RasterCacheTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so SDL is there before the cache
    // and outlives it. The svg path is built from dir and must follow it.
    kitchen_test::SdlNoDisplay sdl;
    fs::path dir = kitchen_test::ScratchDir();
    std::string svg = (dir / "square.svg").string();
    std::unique_ptr<RasterCache> cache;

    // The cache is handed over as a raw pointer that SpriteTextures holds for the whole process.
    // TearDown has to take it back before the fixture destroys the cache, or the next load would
    // use a dangling pointer.
    void SetUp() override {
        std::ofstream(svg) << Square("#ff0000");
        cache = std::make_unique<RasterCache>(dir / "cache");
        SpriteTextures::UseRasterCache(cache.get());
    }
    void TearDown() override { SpriteTextures::UseRasterCache(nullptr); }

    // The sprite's raster at 40 x 40 as the renderer gets it, and its centre pixel.
    Rgb Centre() {
        std::string error;
        SDL_Surface* s = SpriteTextures::LoadSurface(svg, 40, 40, error);
        EXPECT_NE(s, nullptr) << error;
        if (s == nullptr) return {};
        Rgb c = PixelAt(s, 20, 20);
        SDL_FreeSurface(s);
        return c;
    }
    // Read in binary, because the cache compares against the exact bytes of the file.
    std::string Source() {
        std::ifstream in(svg, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Asks the cache directly and not through SpriteTextures, so a miss is not repaired by
    // rasterising. Afterwards the freed pointer is only compared with null, and SDL_FreeSurface
    // accepts null.
    bool Kept() {
        SDL_Surface* s = cache->Load(svg, Source(), 40, 40);
        SDL_FreeSurface(s);
        return s != nullptr;
    }
};

TEST_F(RasterCacheTest, ARasterIsKeptAndReadBackAsItWasWritten) {
    EXPECT_FALSE(Kept());
    // The first call finds no entry, rasterises the sprite and writes one. The same call two lines
    // down is served from it.
    EXPECT_TRUE(kitchen_test::Near(Centre(), {255, 0, 0}, 2));
    ASSERT_TRUE(Kept()) << "written on the first rasterising";
    EXPECT_TRUE(kitchen_test::Near(Centre(), {255, 0, 0}, 2)) << "read back";
    SDL_Surface* other = cache->Load(svg, Source(), 80, 80);
    EXPECT_EQ(other, nullptr) << "another size is another entry";
    SDL_FreeSurface(other);
}

struct Spoil {
    const char* name;
    // Gets both paths, because a stale entry comes from changing the SVG while the other cases
    // change the entry itself.
    std::function<void(const fs::path& entry, const std::string& svg)> spoil;
};

class ASpoiltEntry : public RasterCacheTest, public ::testing::WithParamInterface<Spoil> {};

TEST_P(ASpoiltEntry, IsRebuiltNeverTrusted) {
    // Called for its effect: it rasterises the sprite, so there is an entry to spoil.
    Centre();
    fs::path entry = cache->EntryOf(svg, 40, 40);
    ASSERT_TRUE(fs::exists(entry));
    GetParam().spoil(entry, svg);
    EXPECT_FALSE(Kept()) << "the spoilt entry is not read";
    // In the stale case the SVG has become blue, so red would mean the old entry was used. In the
    // others the SVG is still red.
    Rgb expected = GetParam().name == std::string("Stale") ? Rgb{0, 0, 255} : Rgb{255, 0, 0};
    EXPECT_TRUE(kitchen_test::Near(Centre(), expected, 2)) << kitchen_test::Describe(Centre());
    EXPECT_TRUE(Kept()) << "written anew";
}

// Changes one byte in place and leaves the length as it was, so a check of the size alone would
// not notice. A XOR with a value other than zero is sure to change the byte.
void FlipByte(const fs::path& entry, std::streamoff at) {
    std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.get(c);
    // Reading moved the position on, and a file stream needs a seek between reading and writing.
    f.seekp(at);
    f.put(static_cast<char>(c ^ 0x5a));
}

INSTANTIATE_TEST_SUITE_P(
    RasterCache, ASpoiltEntry,
    ::testing::Values(
        Spoil{"Stale", [](const fs::path&, const std::string& svg) { std::ofstream(svg) << Square("#0000ff"); }},
        Spoil{"PixelDamaged",
              [](const fs::path& e, const std::string&) {
                  // Counted from the end, so the place does not depend on how long the header is.
                  FlipByte(e, static_cast<std::streamoff>(fs::file_size(e)) - 100);
              }},
        Spoil{"HeaderDamaged", [](const fs::path& e, const std::string&) { FlipByte(e, 3); }},
        Spoil{"CutShort", [](const fs::path& e, const std::string&) { fs::resize_file(e, fs::file_size(e) - 7); }},
        Spoil{"LongerThanWritten",
              [](const fs::path& e, const std::string&) {
                  std::ofstream(e, std::ios::app | std::ios::binary) << "more";
              }},
        Spoil{"Empty", [](const fs::path& e, const std::string&) { fs::resize_file(e, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RasterCacheBound, OpeningTrimsTheFolderOldestFirstAndDropsLeftoverTemporaries) {
    fs::path dir = kitchen_test::ScratchDir();
    fs::create_directories(dir);
    // The stream closes before the time is set. Otherwise its final write would make the file new
    // again.
    auto write = [&](const char* name, size_t bytes, int age) {
        std::ofstream(dir / name) << std::string(bytes, 'x');
        fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::hours(age));
    };
    write("old.raster", 600, 3);
    write("mid.raster", 600, 2);
    write("new.raster", 600, 1);
    // Ten bytes and the newest of all: it would fit the bound, so it is its name that gets it
    // removed.
    write("new.raster.tmp12-0", 10, 0);
    // The three rasters take 1800 bytes against a bound of 1300. Dropping the oldest leaves 1200,
    // which fits, so the middle one must stay.
    RasterCache cache(dir, 1300);
    EXPECT_FALSE(fs::exists(dir / "old.raster"));
    EXPECT_TRUE(fs::exists(dir / "mid.raster"));
    EXPECT_TRUE(fs::exists(dir / "new.raster"));
    EXPECT_FALSE(fs::exists(dir / "new.raster.tmp12-0"));
}

}  // namespace
