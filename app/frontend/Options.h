// The kitchen command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kitchen {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;          // --version
    std::string script;            // --script FILE (headless)
    std::string screenshots;       // --screenshots DIR (headless: where `screenshot` lines write)
    std::string content;           // --content DIR
    std::string prefs;             // --prefs FILE (default: window: the user's data folder; headless: memory)
    std::string scene;             // --scene NAME (the build-list scene to start on, after the first frame)
    bool adsOffline = false;       // --ads-offline: the stand-in ads SDK has no network (every load fails)
    float quitAfter = 0;           // --quit-after SECONDS (window; 0 = run until closed)
    std::string quitScreenshot;    // --screenshot-on-quit FILE (window)
    double monkey = 0;             // --monkey SECONDS (headless: random play instead of a script)
    bool child = false;            // --child: the monkey plays as a child, following the hint hand
    std::optional<uint64_t> seed;  // --seed N (random numbers; default: window: the clock; headless: fixed)
    std::string frameLog;          // --frame-log FILE (window: a line per drawn frame, for benchmarks)
    bool fullscreen = false;       // --fullscreen (window: the whole screen)
    int windowWidth = 0;           // --window WxH (window: its size in pixels; 0 = 1280 x 720)
    int windowHeight = 0;
};

// Parses the arguments after the program name; false with `error` set.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);
// The help text.
const char* Usage();

}  // namespace kitchen
