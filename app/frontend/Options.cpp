#include "frontend/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kitchen {

const char* Usage() {
    return "usage: kitchen [--content DIR] [--prefs FILE] [--scene NAME] [--ads-offline] [--quit-after SECONDS]\n"
           "               [--screenshot-on-quit FILE] [--seed N]\n"
           "       kitchen --headless --script FILE [--screenshots DIR] [--content DIR] [--prefs FILE] [--scene NAME]\n"
           "               [--ads-offline] [--seed N]\n"
           "       kitchen --headless --monkey SECONDS [--child] [--seed N] [--content DIR] [--prefs FILE] [--scene "
           "NAME]\n"
           "\n"
           "Without --headless the game opens a window; where there is no display it plays\n"
           "content/scripts/demo.txt headless instead and writes its screenshots to out/screenshots.\n"
           "--headless plays a script of player actions at 60 simulated frames a second with no window\n"
           "and no sound, printing the debug log; it exits 1 when an expectation fails, 2 on bad input.\n"
           "--scene NAME runs the first scene's first frame (its persistent objects), then goes to NAME.\n"
           "--ads-offline puts the stand-in ads SDK offline: no ad fills, every load fails.\n"
           "--seed N fixes the random numbers (default: the window seeds from the clock, headless from 12345).\n"
           "--monkey SECONDS plays at random (taps, drags, back) for that much simulated time, printing the\n"
           "seed and each action; with --seed N the same run again. With --child it plays as a child: it\n"
           "follows the hint hand most of the time and makes a child's mistakes the rest.\n"
           "F12 in the window saves a screenshot to out/screenshots.\n";
}

namespace {

// The field an option that takes a text value fills, or null for any other argument.
std::string* TextOption(Options& o, const std::string& arg) {
    static constexpr struct {
        const char* name;
        std::string Options::*field;
    } kTextOptions[] = {
        {"--script", &Options::script},   {"--screenshots", &Options::screenshots},
        {"--content", &Options::content}, {"--prefs", &Options::prefs},
        {"--scene", &Options::scene},     {"--screenshot-on-quit", &Options::quitScreenshot},
    };
    for (const auto& t : kTextOptions)
        if (arg == t.name) return &(o.*t.field);
    return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--ads-offline") {
            o.adsOffline = true;
        } else if (a == "--child") {
            o.child = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (std::string* into = TextOption(o, a)) {
            if (!value(*into)) return false;
        } else if (a == "--quit-after") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            if (end == s.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0) {
                error = "--quit-after needs a number of seconds above 0, not \"" + s + "\"";
                return false;
            }
            o.quitAfter = static_cast<float>(v);
        } else if (a == "--monkey") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            if (end == s.c_str() || *end != '\0' || !std::isfinite(v) || v <= 0 || v > 24 * 60 * 60) {
                error = "--monkey needs a number of seconds above 0, at most a day, not \"" + s + "\"";
                return false;
            }
            o.monkey = v;
        } else if (a == "--seed") {
            std::string s;
            if (!value(s)) return false;
            errno = 0;
            char* end = nullptr;
            unsigned long long v = std::strtoull(s.c_str(), &end, 10);
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + s + "\"";
                return false;
            }
            o.seed = static_cast<uint64_t>(v);
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    if (o.headless && o.script.empty() && o.monkey == 0 && !o.help) {
        error = "--headless needs --script FILE or --monkey SECONDS";
        return false;
    }
    if (o.child && o.monkey == 0) {
        error = "--child goes with --monkey SECONDS";
        return false;
    }
    if (!o.script.empty() && o.monkey > 0) {
        error = "--script and --monkey do not go together";
        return false;
    }
    return true;
}

}  // namespace kitchen
