// Scripts of player actions for the headless player, one action a line:
//
//   wait SECONDS                          let simulated time pass (60 frames a second)
//   tap OBJECT                            press and release on the object
//   drag OBJECT TARGET [steps N]          press on OBJECT, move onto TARGET (over N frames of
//                                         movement, 10 unless given), release there
//   drag OBJECT via POINT to TARGET       press on OBJECT, pass over POINT, release on TARGET
//   hold OBJECT SECONDS                   press on OBJECT, keep it pressed, release there
//   answer-gate                           answer the open parental gate as a grown-up: read
//                                         each question, type the product on its keys and
//                                         hold its tick, until the gate passes
//   back                                  press the back key
//   expect-log "TEXT" [within SECONDS]    some log line so far contains TEXT
//   expect-active OBJECT [within SECONDS]
//   expect-inactive OBJECT [within SECONDS]
//   expect-pref KEY VALUE [within SECONDS] the preference store holds VALUE under KEY (an int,
//                                         float or string key, compared as its own type)
//   expect-text OBJECT "TEXT" [within SECONDS]  the object's Text shows exactly TEXT
//   expect-state OBJECT STATE [within SECONDS]  the object's Animator plays STATE
//   expect-scene SCENE [within SECONDS]   the active scene is SCENE
//   open SCENE                            load the build-list scene SCENE, as --scene does at
//                                         the start (a set-up step, not a player's action)
//   screenshot NAME.png                   save the current frame as PNG
//   ads FORMAT OUTCOME                    script the stand-in ads SDK: the next load of FORMAT
//                                         (banner, interstitial, rewarded) fills or fails
//                                         (fill, fail); its next show is watched to the end or
//                                         closed early (watch, close-early)
//   allow-error "TEXT"                    a content error whose log line contains TEXT is
//                                         expected (anywhere in the script); any other one
//                                         fails the script at the action during which it came
//   stop                                  end the script here
//   # comment                             (also after an action)
//
// OBJECT is an object name (an active object first, then an inactive one) or a path from a
// scene root ("Canvas/Table/0"); expect-active and expect-inactive need the object to exist.
// An argument with spaces is written in double quotes ("Main Camera"); \" and \\ stand for "
// and \ inside quotes. With `within`, an expectation that does not hold yet lets frames pass
// until it does or the time is up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kitchen {

struct ScriptStep {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Hold,
        AnswerGate,
        Back,
        ExpectLog,
        ExpectActive,
        ExpectInactive,
        ExpectPref,
        ExpectText,
        ExpectState,
        ExpectScene,
        Open,
        Screenshot,
        Ads,
        AllowError,
        Stop
    };
    Kind kind = Kind::Wait;
    int line = 0;                   // 1-based line in the script
    std::string source;             // the line as written, without its comment
    std::vector<std::string> args;  // objects (a drag: from, [via,] to), texts, key and value, file
    float seconds = 0;              // wait or hold time, or the `within` time of an expectation
    int dragSteps = 0;              // frames of movement of a drag; 0: the player's default
};

struct Script {
    std::string name;  // file name, for messages
    std::vector<ScriptStep> steps;
};

// A script has at most this many bytes, is plain text (no control bytes but tab, line feed
// and the carriage return of a CR LF line end), and waits at most one simulated day in one action.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr double kMaxScriptSeconds = 24 * 60 * 60;

// Parses script text; false with `error` ("NAME:LINE: what is wrong") at the first bad line.
bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error);
// Reads and parses the script file at `path`.
bool LoadScript(const std::string& path, Script& script, std::string& error);

}  // namespace kitchen
