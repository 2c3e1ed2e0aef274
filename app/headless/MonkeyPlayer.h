// MonkeyPlayer: plays the game at random for a stretch of simulated time, as a child would
// who taps everything: taps and drags on what is on screen and takes the pointer (objects
// with bindings first, so it gets past the menus), now and then the back key or a pause.
// Child-like (`childLike`), it mostly does what the hint hand shows (drags from where the
// hand starts to where it goes; with no hand, taps what does something, or waits for the
// hand to come back) and the rest of the time makes a child's mistakes: the wrong item, a
// drop that misses, a long wait, the back key, the settings button, a wrong answer at the
// parental gate.
// Every action goes through the engine's real pointer input and is written to the trace with
// the simulated time; the seed is written first, so a run can be played again exactly.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "headless/ContentErrorWatch.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace kitchen {

class MonkeyPlayer {
public:
    struct Options {
        double seconds = 60;            // simulated time to play
        uint64_t seed = 1;              // the player's choices
        std::ostream* trace = nullptr;  // the seed, each action and the summary
        float frameTime = 1.0f / 60.0f;
        bool childLike = false;
    };

    struct Result {
        long actions = 0;
        std::set<std::string> scenes;       // every scene that was active
        long memoryAfterFirstMinuteKb = 0;  // resident memory; 0 when the run is shorter
        long memoryAtEndKb = 0;
        std::string contentError;  // the first content error logged (the run stops there); "" if none
    };

    MonkeyPlayer(platform::Engine& engine, Options options);

    // Plays from the engine's current state (one frame first when it has run none). A content
    // error in the log ends the run (Result::contentError).
    Result Run();

    // What the player may touch now: active objects with a pointer handler that the pointer
    // reaches at their screen point (nothing above them takes it), on the screen.
    struct Target {
        platform::SceneObject* object;
        platform::Vec2 point;
        bool bound;      // has bindings (a button that does something, a drag)
        bool draggable;  // has drag bindings
    };
    std::vector<Target> Targets() const;

private:
    void Tap(const Target& t);
    void Drag(const Target& t);
    void DragTo(platform::Vec2 from, platform::Vec2 to, int steps, bool rub, const std::string& what);
    void RandomStep(const std::vector<Target>& targets);
    void ChildStep(const std::vector<Target>& targets);
    void ChildMistake(const std::vector<Target>& targets, platform::Vec2 from, platform::Vec2 to, bool hinted);
    void Wait(int frames);
    void Frames(int n);
    void Note(const std::string& action);
    platform::Vec2 RandomPoint();
    const Target& Pick(const std::vector<Target>& targets);
    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(_rng); }

    platform::Engine& _engine;
    Options _options;
    std::mt19937_64 _rng;
    Result _result;
    ContentErrorWatch _errors;
    std::string _scene;  // the active scene after the last frame
};

// Resident memory of this process in KB (0 where it cannot be read).
long ResidentMemoryKb();

}  // namespace kitchen
