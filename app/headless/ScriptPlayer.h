// ScriptPlayer: plays a Script against an engine the way a player would, at a fixed frame
// time: taps and drags go through the engine's real pointer input at the objects' screen
// points, the back key through PressBack; expectations read the log and the objects. The
// parental gate is answered by reading its question and tapping the right answer button.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "headless/ContentErrorWatch.h"
#include "headless/Script.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace kitchen {

class ScriptPlayer {
public:
    // Saves the current frame of the engine as a PNG at `path`; false with `error` set.
    using Screenshooter = std::function<bool(platform::Engine&, const std::string& path, std::string& error)>;

    struct Options {
        std::string screenshotDir;      // where `screenshot NAME` is written ("" = current folder)
        Screenshooter screenshot;       // null: screenshot lines are skipped with a note
        std::ostream* trace = nullptr;  // each action as it runs ("> 3: tap Play")
        float frameTime = 1.0f / 60.0f;
        int dragFrames = 10;  // frames of pointer movement in a drag
        // Lets `frames` frames of `frameTime` pass; null steps the engine at once. The window
        // passes the time through its own frame loop, in real time.
        std::function<void(int frames, float frameTime)> frames;
        // A content error in the log fails the script unless the script expects it (an
        // `expect-log` or `allow-error` text it contains).
        bool strict = true;
    };

    struct Result {
        bool ok = true;
        int line = 0;         // line of the failed action
        std::string message;  // "SCRIPT:LINE: ACTION: what went wrong"
    };

    ScriptPlayer(platform::Engine& engine, Options options);

    // Runs the script from the engine's current state (one frame first when it has not run any,
    // so the first scene is there). Stops at the first failed action, and (strict) at the
    // first action during which an unexpected content error was logged.
    Result Run(const Script& script);
    // Files written by `screenshot` so far.
    const std::vector<std::string>& Screenshots() const { return _screenshots; }

    // The object a script names: a path from a scene root when it has a '/', else a name
    // (an active object first, then an inactive one). Null when there is none.
    static platform::SceneObject* FindObject(const platform::Engine& engine, std::string_view nameOrPath);

private:
    // Each returns an empty string on success, else what went wrong.
    std::string Tap(const ScriptStep& step);
    std::string Drag(const ScriptStep& step);
    std::string Hold(const ScriptStep& step);
    std::string AnswerGate();
    void Click(platform::Vec2 at);
    void MovePointer(platform::Vec2 from, platform::Vec2 to, int frames);
    std::string Release(platform::Vec2 at, std::string why);
    std::string Expect(const ScriptStep& step);
    std::string Screenshot(const ScriptStep& step);
    void Ads(const ScriptStep& step);
    std::string PointOf(const std::string& name, const char* role, platform::Vec2& point);
    std::string PointOf(const platform::SceneObject& obj, const std::string& name, const char* role,
                        platform::Vec2& point);
    void Frames(int n);
    void Note(const std::string& line);
    // The first content error logged since the last call that `script` does not expect; "" if none.
    std::string UnexpectedContentError(const Script& script);

    platform::Engine& _engine;
    Options _options;
    std::vector<std::string> _screenshots;
    ContentErrorWatch _errors;
};

}  // namespace kitchen
