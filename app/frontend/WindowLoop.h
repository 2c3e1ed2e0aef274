// WindowLoop: the frame loop of the window. Each turn takes the input, runs one game frame,
// opens the URLs the game asked for, and draws and presents only when something visible
// changed (Engine::VisibleChange); then it paces to 60 frames a second while something
// moves, or sleeps until the next input or the next timed event (Engine::SecondsToNextFrame).
// After a sleep the game catches up on the frames it missed, undrawn, so its time keeps up
// with the clock. The clock and the sleeping are a LoopTime, so tests run the loop on
// simulated time.
#pragma once

#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "platform/sdl/InputBridge.h"
#include "platform/sdl/Renderer.h"

namespace platform {
class Engine;
class Scene;
}  // namespace platform
namespace platform::sdl {
class AudioMixer;
class Window;
}  // namespace platform::sdl

namespace kitchen {

// The loop's clock and sleep.
class LoopTime {
public:
    virtual ~LoopTime() = default;
    // Seconds on a steady clock.
    virtual double Now() = 0;
    // Sleeps up to `seconds` (infinity: with no end), less when an input or window event comes.
    virtual void WaitForEvent(double seconds) = 0;
    // Sleeps `seconds` (pacing between frames).
    virtual void Delay(double seconds) = 0;
};

// The real clock, SDL's event wait and SDL_Delay.
class SdlLoopTime final : public LoopTime {
public:
    double Now() override;
    void WaitForEvent(double seconds) override;
    void Delay(double seconds) override;
};

class WindowLoop {
public:
    struct Settings {
        float quitAfter = 0;         // seconds after `started` (0: until the window closes)
        std::string quitScreenshot;  // saved from the last frame drawn
        bool sound = true;           // opens the sound device after the first frame
        bool report = true;          // prints the first frame's time and, at the end, frame counts
        std::string frameLog;        // a line per drawn frame (see --frame-log), when not empty
    };
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();

    WindowLoop(platform::Engine& engine, platform::sdl::Window& window, Settings settings, LoopTime& time,
               double started);
    ~WindowLoop();

    platform::sdl::Renderer& Renderer() { return _renderer; }
    // One turn (see above); no wait reaches past `until` (LoopTime seconds). False once the
    // window closed, the game quit or the quit time came.
    bool Turn(double until = kInfinity);
    // Turns until the window closes or the game quits.
    void Run();
    // Turns until `seconds` more of frame time have passed; false when the game ended first.
    bool Advance(double seconds);
    // Frames stepped and frames drawn and presented so far.
    long Stepped() const { return _stepped; }
    long Drawn() const { return _drawn; }
    // Prints the frame counts (at the end of a run).
    void PrintCounts() const;

private:
    bool PollInput(bool& screenshot);
    void Step(float dt);
    void CatchUp();
    void OpenRequestedUrls();
    bool QuitTimeReached();
    void SaveScreenshot(bool asked, bool quitting);
    void FirstFrameShown();
    void Wait(double frameStart, bool drew, double until);

    platform::Engine& _engine;
    platform::sdl::Window& _window;
    Settings _settings;
    LoopTime& _time;
    double _started;
    platform::sdl::Renderer _renderer;
    platform::sdl::InputBridge _input;
    std::unique_ptr<platform::sdl::AudioMixer> _mixer;
    double _last = 0;  // LoopTime of the last frame stepped
    bool _slept = false;
    bool _redraw = true;  // the window was exposed or resized: its picture is gone
    bool _running = true;
    size_t _urlsOpened = 0;
    int _shots = 0;
    bool _firstFrame = true;
    long _stepped = 0, _drawn = 0;
    std::unique_ptr<std::ofstream> _frameLog;
    double _lastPresent = -1;
    double _longestTurn = 0;  // the longest time between two frames stepped since the last drawn
    bool _moving = false;     // the frame before wanted this one at once
    const platform::Scene* _loggedScene = nullptr;
};

}  // namespace kitchen
