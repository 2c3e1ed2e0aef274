#include "frontend/WindowMode.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "frontend/HeadlessMode.h"
#include "frontend/RunSeed.h"
#include "headless/GameStart.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/InputBridge.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/Url.h"
#include "platform/sdl/UserPrefs.h"
#include "platform/sdl/Window.h"
#include "platform/store/FilePrefStore.h"

namespace kitchen {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Longest frame time the game is stepped by: after a stall the game slows down rather than
// jumping ahead.
constexpr float kMaxFrameTime = 1.0f / 20.0f;
// Frame pacing when the renderer does not wait for vsync.
constexpr double kFramePeriod = 1.0 / 60.0;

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

std::unique_ptr<platform::PrefStore> OpenPrefs(const Options& options) {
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
    return std::make_unique<platform::FilePrefStore>(path);
}

}  // namespace

int RunWindow(const Options& options) {
    auto started = Clock::now();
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

    // The game starts, runs its first frame and decodes the sprites of that frame on a second
    // thread while this one connects to the display and sets up the renderer: the two take
    // about as long, and the first frame comes up sooner. Nothing else touches the engine
    // until the thread is joined.
    uint64_t seed = RunSeed(options, Front::Window, std::chrono::system_clock::now());
    auto engine = std::make_unique<platform::Engine>(nullptr, seed);
    // Flushed line by line, so a program reading the log sees each line as it happens.
    engine->Log().SetSink([](const std::string& line) { std::cout << line << std::endl; });
    engine->Log().Write("Random seed: " + std::to_string(seed));
    engine->Clock().UseSystemClock();
    engine->SetPrefStore(OpenPrefs(options));
    ConfigureAds(*engine, options.adsOffline, true);
    std::vector<platform::sdl::SpriteTextures::Raster> rasters;
    bool sceneFound = true;
    std::thread starting([&] {
        StartGame(*engine, content);
        engine->Step(1.0f / 60.0f);
        if (!options.scene.empty()) sceneFound = GoToScene(*engine, options.scene);
        platform::sdl::Renderer lister(nullptr);
        rasters = lister.SpritesToDraw(*engine, 1.0f);
        platform::sdl::Renderer::Decode(rasters);
    });

    std::string why, error;
    auto video = std::make_unique<platform::sdl::SdlLibraries>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    std::unique_ptr<platform::sdl::Window> window;
    std::string driver;
    if (!video->Ok()) {
        why = video->Error();
    } else {
        driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "dummy" || driver == "offscreen")
            why = "SDL found only its " + driver + " video driver";
        else if (!(window = platform::sdl::Window::Open("kitchen", kScreenWidth, kScreenHeight, error)))
            why = error;
    }
    starting.join();
    if (!sceneFound) {
        for (auto& r : rasters) SDL_FreeSurface(r.surface);
        std::cerr << "kitchen: no scene \"" << options.scene << "\" in the build list" << std::endl;
        return 2;
    }
    if (!why.empty()) {
        for (auto& r : rasters) SDL_FreeSurface(r.surface);
        engine.reset();  // this run ends before the headless one begins
        window.reset();
        video.reset();
        return PlayDemoHeadless(options, why);
    }

    platform::sdl::Renderer renderer(window->Renderer());
    renderer.Adopt(rasters);
    platform::sdl::InputBridge input(*engine, window->Renderer());
    // Opened after the first frame is on the screen: finding a sound device can take a while.
    std::unique_ptr<platform::sdl::AudioMixer> mixer;

    size_t urlsOpened = 0;
    int shots = 0;
    bool running = true;
    bool firstFrame = true;
    auto last = Clock::now();
    while (running) {
        bool screenshot = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            auto action = input.Handle(e);
            if (action == platform::sdl::InputBridge::Action::Quit) running = false;
            if (action == platform::sdl::InputBridge::Action::Screenshot) screenshot = true;
        }
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        engine->Step(firstFrame ? 1.0f / 60.0f : std::clamp(dt, 0.0f, kMaxFrameTime));
        if (mixer) mixer->Update(*engine);
        for (; urlsOpened < engine->OpenedUrls().size(); ++urlsOpened)
            if (!platform::sdl::OpenUrl(engine->OpenedUrls()[urlsOpened], error))
                engine->Log().Write("kitchen: cannot open " + engine->OpenedUrls()[urlsOpened] + " (" + error + ")");
        renderer.Draw(*engine);

        bool quitting = !running || engine->QuitRequested() ||
                        (options.quitAfter > 0 &&
                         std::chrono::duration<float>(Clock::now() - started).count() >= options.quitAfter);
        std::string shotPath;
        if (screenshot) shotPath = "out/screenshots/window-" + std::to_string(++shots) + ".png";
        if (quitting && !options.quitScreenshot.empty()) shotPath = options.quitScreenshot;
        if (!shotPath.empty()) {
            if (platform::sdl::SaveRenderedPng(window->Renderer(), shotPath, error))
                engine->Log().Write("kitchen: saved " + shotPath);
            else
                engine->Log().Write("kitchen: cannot save a screenshot: " + error);
        }
        window->Present();
        if (firstFrame) {
            firstFrame = false;
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
            std::cout << "kitchen: first frame drawn " << ms << " ms after start (" << SDL_GetCurrentVideoDriver()
                      << ", " << (window->VSync() ? "vsync" : "paced") << ")" << std::endl;
            mixer = std::make_unique<platform::sdl::AudioMixer>(engine->Log());
            mixer->Update(*engine);
        }
        if (quitting) running = false;
        if (!window->VSync()) {
            double spent = std::chrono::duration<double>(Clock::now() - now).count();
            if (spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
        }
    }
    std::cout.flush();
    return 0;
}

}  // namespace kitchen
