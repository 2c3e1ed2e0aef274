#include "frontend/WindowMode.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "frontend/HeadlessMode.h"
#include "frontend/RunSeed.h"
#include "frontend/WindowStart.h"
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
#include "platform/store/StoreLock.h"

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

// The frame loop of the window: input, one game frame, the requests the game made (URLs),
// drawing, screenshots, pacing; the sound device is opened after the first frame is shown.
class WindowLoop {
public:
    WindowLoop(platform::Engine& engine, platform::sdl::Window& window, const Options& options,
               Clock::time_point started)
        : _engine(engine),
          _window(window),
          _options(options),
          _started(started),
          _renderer(window.Renderer()),
          _input(engine, window.Renderer()) {}

    platform::sdl::Renderer& Renderer() { return _renderer; }

    void Run() {
        _last = Clock::now();
        bool running = true;
        while (running) {
            bool screenshot = false;
            running = PollInput(screenshot);
            auto frameStart = Clock::now();
            StepGame(frameStart);
            OpenRequestedUrls();
            _renderer.Draw(_engine);
            bool quitting = !running || _engine.QuitRequested() || QuitTimeReached();
            SaveScreenshot(screenshot, quitting);
            _window.Present();
            if (_firstFrame) FirstFrameShown();
            if (quitting) running = false;
            Pace(frameStart);
        }
    }

private:
    // False when the window was closed.
    bool PollInput(bool& screenshot) {
        bool running = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            auto action = _input.Handle(e);
            if (action == platform::sdl::InputBridge::Action::Quit) running = false;
            if (action == platform::sdl::InputBridge::Action::Screenshot) screenshot = true;
        }
        return running;
    }

    void StepGame(Clock::time_point now) {
        float dt = std::chrono::duration<float>(now - _last).count();
        _last = now;
        _engine.Step(_firstFrame ? 1.0f / 60.0f : std::clamp(dt, 0.0f, kMaxFrameTime));
        if (_mixer) _mixer->Update(_engine);
    }

    void OpenRequestedUrls() {
        std::string error;
        for (; _urlsOpened < _engine.OpenedUrls().size(); ++_urlsOpened)
            if (!platform::sdl::OpenUrl(_engine.OpenedUrls()[_urlsOpened], error))
                _engine.UrlNotOpened(_engine.OpenedUrls()[_urlsOpened], error);
    }

    bool QuitTimeReached() const {
        return _options.quitAfter > 0 &&
               std::chrono::duration<float>(Clock::now() - _started).count() >= _options.quitAfter;
    }

    // F12 (numbered files in out/screenshots), and --screenshot-on-quit on the last frame.
    void SaveScreenshot(bool asked, bool quitting) {
        std::string path;
        if (asked) path = "out/screenshots/window-" + std::to_string(++_shots) + ".png";
        if (quitting && !_options.quitScreenshot.empty()) path = _options.quitScreenshot;
        if (path.empty()) return;
        std::string error;
        if (platform::sdl::SaveRenderedPng(_window.Renderer(), path, error))
            _engine.Log().Write("kitchen: saved " + path);
        else
            _engine.Log().Write("kitchen: cannot save a screenshot: " + error);
    }

    void FirstFrameShown() {
        _firstFrame = false;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _started).count();
        std::cout << "kitchen: first frame drawn " << ms << " ms after start (" << SDL_GetCurrentVideoDriver() << ", "
                  << _window.RendererName() << ", " << (_window.VSync() ? "vsync" : "paced") << ")" << std::endl;
        // Opened now: finding a sound device can take a while.
        _mixer = std::make_unique<platform::sdl::AudioMixer>(_engine.Log());
        _mixer->Update(_engine);
    }

    void Pace(Clock::time_point frameStart) const {
        if (_window.VSync()) return;
        double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
        if (spent < kFramePeriod) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
    }

    platform::Engine& _engine;
    platform::sdl::Window& _window;
    const Options& _options;
    Clock::time_point _started;
    platform::sdl::Renderer _renderer;
    platform::sdl::InputBridge _input;
    std::unique_ptr<platform::sdl::AudioMixer> _mixer;
    Clock::time_point _last;
    size_t _urlsOpened = 0;
    int _shots = 0;
    bool _firstFrame = true;
};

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

    // One game per preference file: a second window on the same store says so and ends,
    // rather than saving its stale copy over the first one's.
    const std::string prefs = PrefsPath(options);
    auto lock = std::make_unique<platform::StoreLock>(prefs);
    if (!lock->Held()) {
        std::cerr << "kitchen: " << lock->Problem() << std::endl;
        return 2;
    }
    auto engine = MakeEngine(options, prefs);
    WindowStart start = StartWindowAndGame(*engine, content, options.scene);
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

    WindowLoop loop(*engine, *start.display.window, options, started);
    AdoptFirstFrame(start.first, loop.Renderer());
    loop.Run();
    std::cout.flush();
    return 0;
}

}  // namespace kitchen
