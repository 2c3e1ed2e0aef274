#include "frontend/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/engine/Engine.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/Url.h"
#include "platform/sdl/Window.h"

namespace kitchen {

namespace {

// Longest frame time the game is stepped by: after a stall the game slows down rather than
// jumping ahead; the frames missed while the loop slept are caught up in steps of it.
constexpr float kMaxFrameTime = 1.0f / 20.0f;
// Frame pacing while something moves and the renderer does not wait for vsync.
constexpr double kFramePeriod = 1.0 / 60.0;
// Frames missed while asleep are caught up to this much; past it the game's time falls behind.
constexpr double kMaxCatchUp = 600;

// CPU time of the calling thread: what a frame's drawing costs, apart from other threads.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

// [SECTION] The clock and sleep -------------------------------------------------------------------

double SdlLoopTime::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SdlLoopTime::WaitForEvent(double seconds) {
    // SDL leaves the event in its queue for the next poll.
    if (!std::isfinite(seconds) || seconds * 1000 >= INT_MAX)
        SDL_WaitEvent(nullptr);
    else if (seconds > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

void SdlLoopTime::Delay(double seconds) {
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

// [SECTION] The loop ------------------------------------------------------------------------------

WindowLoop::WindowLoop(platform::Engine& engine, platform::sdl::Window& window, Settings settings, LoopTime& time,
                       double started)
    : _engine(engine),
      _window(window),
      _settings(std::move(settings)),
      _time(time),
      _started(started),
      _renderer(window.Renderer()),
      _input(engine, window.Renderer()) {
    if (!_settings.frameLog.empty()) _frameLog = std::make_unique<std::ofstream>(_settings.frameLog);
}

WindowLoop::~WindowLoop() = default;

void WindowLoop::Run() {
    while (Turn()) {
    }
}

bool WindowLoop::Advance(double seconds) {
    double target = _engine.Time() + seconds - 1e-6;
    while (_running && _engine.Time() < target) {
        // The wait ends when the frame time reaches the target, as the clock moves with it.
        double until = _time.Now() + (target - _engine.Time());
        if (!Turn(until)) return false;
    }
    return _running;
}

bool WindowLoop::Turn(double until) {
    if (!_running) return false;
    if (_firstFrame) _last = _time.Now();
    if (_slept) CatchUp();
    bool screenshot = false;
    bool open = PollInput(screenshot);
    double frameStart = _time.Now();
    float dt = static_cast<float>(frameStart - _last);
    _longestTurn = std::max(_longestTurn, _firstFrame ? 0.0 : frameStart - _last);
    _last = frameStart;
    Step(_firstFrame ? 1.0f / 60.0f : std::clamp(dt, 0.0f, kMaxFrameTime));
    OpenRequestedUrls();
    bool quitting = !open || _engine.QuitRequested() || QuitTimeReached();
    // Asked every frame, so the next answer compares with this frame.
    bool changed = _engine.VisibleChange();
    bool draw = changed || _redraw || screenshot || _firstFrame || (quitting && !_settings.quitScreenshot.empty());
    if (draw) {
        if (_redraw) _renderer.Invalidate();
        double cpu = ThreadCpuSeconds();
        _renderer.Draw(_engine);
        SaveScreenshot(screenshot, quitting);
        _window.Present(_renderer.DrewWhole() ? nullptr : &_renderer.Redrawn());
        ++_drawn;
        _redraw = false;
        if (_frameLog) {
            double at = _time.Now();
            const platform::Scene* scene = &_engine.ActiveScene();
            *_frameLog << scene->Name() << ' ' << (_lastPresent < 0 ? 0 : (at - _lastPresent) * 1000) << ' '
                       << (ThreadCpuSeconds() - cpu) * 1000 << ' ' << (_moving ? 1 : 0) << ' '
                       << (scene != _loggedScene ? 1 : 0) << ' ' << _longestTurn * 1000 << '\n';
            _lastPresent = at;
            _loggedScene = scene;
        }
        _longestTurn = 0;
#ifdef __GLIBC__
        // The textures of the scenes gone are freed: their heap pages go back to the system.
        if (_renderer.ReleasedSprites()) malloc_trim(0);
#endif
    }
    if (_firstFrame) FirstFrameShown();
    if (quitting) {
        _running = false;
        return false;
    }
    Wait(frameStart, draw, until);
    return true;
}

void WindowLoop::Wait(double frameStart, bool drew, double until) {
    double next = _engine.SecondsToNextFrame();
    _moving = next <= 0;
    double spent = _time.Now() - frameStart;
    if (_settings.quitAfter > 0) until = std::min(until, _started + _settings.quitAfter);
    if (next <= 0) {
        // Something moves: the next frame at the display's rate.
        if (!(drew && _window.VSync())) _time.Delay(std::min(kFramePeriod, until - frameStart) - spent);
        return;
    }
    double wait = std::min(next + frameStart, until) - frameStart - spent;
    _time.WaitForEvent(std::max(0.0, wait));
    _slept = true;
}

void WindowLoop::CatchUp() {
    _slept = false;
    double behind = std::min(_time.Now() - _last, kMaxCatchUp);
    // The last part of the time is the coming frame's own.
    for (; behind > kMaxFrameTime + kFramePeriod; behind -= kMaxFrameTime) Step(kMaxFrameTime);
    _last = _time.Now() - behind;
}

bool WindowLoop::PollInput(bool& screenshot) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
            _redraw = true;
        auto action = _input.Handle(e);
        if (action == platform::sdl::InputBridge::Action::Quit) open = false;
        if (action == platform::sdl::InputBridge::Action::Screenshot) screenshot = true;
    }
    return open;
}

void WindowLoop::Step(float dt) {
    _engine.Step(dt);
    ++_stepped;
    if (_mixer) _mixer->Update(_engine);
}

void WindowLoop::OpenRequestedUrls() {
    std::string error;
    for (; _urlsOpened < _engine.OpenedUrls().size(); ++_urlsOpened)
        if (!platform::sdl::OpenUrl(_engine.OpenedUrls()[_urlsOpened], error))
            _engine.UrlNotOpened(_engine.OpenedUrls()[_urlsOpened], error);
}

bool WindowLoop::QuitTimeReached() { return _settings.quitAfter > 0 && _time.Now() - _started >= _settings.quitAfter; }

// F12 (numbered files in out/screenshots), and --screenshot-on-quit on the last frame.
void WindowLoop::SaveScreenshot(bool asked, bool quitting) {
    std::string path;
    if (asked) path = "out/screenshots/window-" + std::to_string(++_shots) + ".png";
    if (quitting && !_settings.quitScreenshot.empty()) path = _settings.quitScreenshot;
    if (path.empty()) return;
    std::string error;
    if (platform::sdl::SaveRenderedPng(_window.Renderer(), path, error))
        _engine.Log().Write("kitchen: saved " + path);
    else
        _engine.Log().Write("kitchen: cannot save a screenshot: " + error);
}

void WindowLoop::FirstFrameShown() {
    _firstFrame = false;
    if (_settings.report) {
        auto ms = std::lround((_time.Now() - _started) * 1000);
        std::cout << "kitchen: first frame drawn " << ms << " ms after start (" << SDL_GetCurrentVideoDriver() << ", "
                  << _window.RendererName() << ", " << (_window.VSync() ? "vsync" : "paced") << ")" << std::endl;
    }
    if (!_settings.sound) return;
    // Opened now: finding a sound device can take a while.
    _mixer = std::make_unique<platform::sdl::AudioMixer>(_engine.Log());
    _mixer->Update(_engine);
}

void WindowLoop::PrintCounts() const {
    std::cout << "kitchen: " << _stepped << " frames stepped, " << _drawn << " drawn and presented" << std::endl;
}

}  // namespace kitchen
