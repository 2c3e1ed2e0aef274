#include "frontend/WindowMode.h"

#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "frontend/HeadlessMode.h"
#include "frontend/RunSeed.h"
#include "frontend/WindowLoop.h"
#include "frontend/WindowStart.h"
#include "headless/GameStart.h"
#include "headless/Script.h"
#include "headless/ScriptPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/RasterCache.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/UserPrefs.h"
#include "platform/sdl/Window.h"
#include "platform/store/FilePrefStore.h"
#include "platform/store/StoreLock.h"

namespace kitchen {

namespace {

namespace fs = std::filesystem;

// The user's raster cache, used by every sprite decoder while it lives.
struct RasterCacheInUse {
    std::unique_ptr<platform::sdl::RasterCache> cache;
    RasterCacheInUse() {
        if (auto folder = platform::sdl::RasterCache::UserFolder(); !folder.empty()) {
            cache = std::make_unique<platform::sdl::RasterCache>(folder);
            platform::sdl::SpriteTextures::UseRasterCache(cache.get());
        }
    }
    ~RasterCacheInUse() { platform::sdl::SpriteTextures::UseRasterCache(nullptr); }
    RasterCacheInUse(const RasterCacheInUse&) = delete;
    RasterCacheInUse& operator=(const RasterCacheInUse&) = delete;
};

platform::sdl::WindowShape ShapeOf(const Options& o) {
    platform::sdl::WindowShape shape{o.fullscreen, o.windowWidth, o.windowHeight};
#ifdef __ANDROID__
    shape.fullscreen = o.windowWidth == 0;  // a handheld's screen is the game's
#endif
    return shape;
}

int PlayDemoHeadless(const Options& options, const std::string& why) {
    std::string content = FindContentDir(options.content);
    if (content.empty()) {
        std::cerr << "kitchen: no display (" << why << ") and no content folder found" << std::endl;
        return 2;
    }
    Options demo = options;
    demo.headless = true;
    demo.script = (fs::path(content) / "scripts" / "demo.txt").string();
    demo.screenshots = fs::absolute("out/screenshots").lexically_normal().string();
    demo.content = content;
    demo.scene.clear();  // the demo script starts from the first scene
    std::cerr << "kitchen: no display (" << why << "); playing " << demo.script << " headless instead, screenshots in "
              << demo.screenshots << std::endl;
    return RunHeadless(demo, std::cout, std::cerr);
}

// The preference file of a window run: --prefs, else the user's data folder.
std::string PrefsPath(const Options& options) {
    std::string path = options.prefs;
    if (path.empty()) {
        std::string error;
        path = platform::sdl::UserPrefsFile(error);
        if (path.empty()) {
            path = "kitchen-prefs.json";
            std::cerr << "kitchen: no folder for user data (" << error << "); keeping preferences in " << path
                      << std::endl;
        }
    }
    return path;
}

// The engine of a window run: seeded from the clock (or --seed), the log printed line by
// line, the system clock, the user's preference file, the ads stand-in configured.
std::unique_ptr<platform::Engine> MakeEngine(const Options& options, const std::string& prefs) {
    uint64_t seed = RunSeed(options, Front::Window, std::chrono::system_clock::now());
    auto engine = std::make_unique<platform::Engine>(nullptr, seed);
    // Flushed line by line, so a program reading the log sees each line as it happens.
    engine->Log().SetSink([](const std::string& line) { std::cout << line << std::endl; });
    engine->Log().Write("Random seed: " + std::to_string(seed));
    engine->Clock().UseSystemClock();
    engine->SetPrefStore(std::make_unique<platform::FilePrefStore>(prefs));
    ConfigureAds(*engine, options.adsOffline, true);
    return engine;
}

// A script played in the window: its frames pass through the loop in real time, so the
// window sleeps through its waits as it would for a player.
int PlayScriptInWindow(const Options& options, platform::Engine& engine, WindowLoop& loop) {
    Script script;
    std::string error;
    if (!LoadScript(options.script, script, error)) {
        std::cerr << "kitchen: " << error << std::endl;
        return 2;
    }
    ScriptPlayer::Options po;
    po.screenshotDir = options.screenshots;
    po.screenshot = MakeOffscreenShooter();
    po.trace = &std::cout;
    bool ended = false;
    po.frames = [&](int frames, float frameTime) {
        if (!ended && !loop.Advance(frames * static_cast<double>(frameTime))) ended = true;
    };
    ScriptPlayer player(engine, std::move(po));
    ScriptPlayer::Result result = player.Run(script);
    loop.PrintCounts();
    std::cout.flush();
    if (ended && result.ok) result = {false, 0, script.name + ": the window closed before the script ended"};
    if (!result.ok) {
        std::cerr << "kitchen: FAILED " << result.message << std::endl;
        return 1;
    }
    std::cout << "kitchen: " << script.name << " passed in the window after " << engine.FrameCount() << " frames"
              << std::endl;
    return 0;
}

}  // namespace

int RunWindow(const Options& options) {
    SdlLoopTime time;
    double started = time.Now();
#ifdef __GLIBC__
    // Blocks of a megabyte or more (rasters and textures at a tablet's size) always from their
    // own mappings, given back when freed; otherwise glibc raises this threshold to the largest
    // block freed so far, and later rasters stay in the heap after their scene has gone.
    // Smaller ones (small sprites, the software renderer's scratch copy of a sprite drawn
    // scaled, made and freed on every frame) reuse heap memory instead of mapping and zeroing
    // fresh pages each time; the window loop trims the heap after a scene's textures go.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
#if defined(__linux__) && !defined(__ANDROID__)
    // No display server to talk to: say so before SDL tries every video driver it knows.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        return PlayDemoHeadless(options, "neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    std::string content = FindContentDir(options.content);
    if (content.empty()) {
        std::cerr << "kitchen: no content folder found (give one with --content DIR)" << std::endl;
        return 2;
    }
    if (std::string problem = StartProblem(options, content); !problem.empty()) {
        std::cerr << "kitchen: " << problem << std::endl;
        return 2;
    }

    // One game per preference file: a second window on the same store says so and ends,
    // rather than saving its stale copy over the first one's.
    const std::string prefs = PrefsPath(options);
    auto lock = std::make_unique<platform::StoreLock>(prefs);
    if (!lock->Held()) {
        std::cerr << "kitchen: " << lock->Problem() << std::endl;
        return 2;
    }
    // Rasters of the sprites kept between launches, for the window's size.
    RasterCacheInUse rasters;
    auto engine = MakeEngine(options, prefs);
    WindowStart start = StartWindowAndGame(*engine, content, options.scene, ShapeOf(options));
    if (!start.first.sceneFound) {
        std::cerr << "kitchen: no scene \"" << options.scene << "\" in the build list" << std::endl;
        return 2;
    }
    if (!start.display.why.empty()) {
        std::string why = start.display.why;
        start = {};
        engine.reset();  // this run ends before the headless one begins
        lock.reset();
        return PlayDemoHeadless(options, why);
    }

    WindowLoop::Settings settings;
    settings.quitAfter = options.quitAfter;
    settings.quitScreenshot = options.quitScreenshot;
    settings.frameLog = options.frameLog;
    WindowLoop loop(*engine, *start.display.window, settings, time, started);
    AdoptFirstFrame(start.first, loop.Renderer());
    if (!options.script.empty()) return PlayScriptInWindow(options, *engine, loop);
    loop.Run();
    loop.PrintCounts();
    std::cout.flush();
    return 0;
}

}  // namespace kitchen
