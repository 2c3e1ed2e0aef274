// Scripts of player actions for the headless player, one action a line:
//
//   wait SECONDS                          let simulated time pass (60 frames a second)
//   tap OBJECT                            press and release on the object
//   drag OBJECT TARGET                    press on OBJECT, move onto TARGET, release there
//   back                                  press the back key
//   expect-log "TEXT" [within SECONDS]    some log line so far contains TEXT
//   expect-active OBJECT [within SECONDS]
//   expect-inactive OBJECT [within SECONDS]
//   screenshot NAME.png                   save the current frame as PNG
//   ads FORMAT OUTCOME                    script the stand-in ads SDK: the next load of FORMAT
//                                         (banner, interstitial, rewarded) fills or fails
//                                         (fill, fail); its next show is watched to the end or
//                                         closed early (watch, close-early)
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
    enum class Kind { Wait, Tap, Drag, Back, ExpectLog, ExpectActive, ExpectInactive, Screenshot, Ads, Stop };
    Kind kind = Kind::Wait;
    int line = 0;                   // 1-based line in the script
    std::string source;             // the line as written, without its comment
    std::vector<std::string> args;  // objects, the log text or the file name
    float seconds = 0;              // wait time, or the `within` time of an expectation
};

struct Script {
    std::string name;  // file name, for messages
    std::vector<ScriptStep> steps;
};

// Parses script text; false with `error` ("NAME:LINE: what is wrong") at the first bad line.
bool ParseScript(std::string_view text, const std::string& name, Script& script, std::string& error);
// Reads and parses the script file at `path`.
bool LoadScript(const std::string& path, Script& script, std::string& error);

}  // namespace kitchen
