/*
 * Turns the command line into an Options value in one pass from left to right, then refuses
 * options that do not fit together. Each option writes its field as it is met, so a repeated
 * option keeps its last value, and a failure leaves the fields set so far in place. The checks on
 * combinations wait until the pass is over, so the order of the options does not matter to them.
 * The first problem found ends the parse with one message in `error`.
 */
#include "frontend/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kitchen {

// The defaults in the text, such as 12345 for the headless seed, are typed in and not read from
// the constants, so a changed default must be changed here too.
const char* Usage() {
    return "usage: kitchen [OPTION...]                     the game in a window\n"
           "       kitchen --headless --script FILE [OPTION...]   a script of player actions, no window\n"
           "       kitchen --headless --monkey SECONDS [OPTION...] random play, no window\n"
           "\n"
           "  --help, -h                 this text\n"
           "  --version                  the game's version and the commit it was built from\n"
           "  --content DIR              the content folder (default: found from the program's own location)\n"
           "  --prefs FILE               the preference file (default: window: the user's data folder;\n"
           "                             headless: kept in memory)\n"
           "  --scene NAME               run the first scene's first frame, then go to the build-list scene NAME\n"
           "  --ads-offline              the stand-in ads SDK has no network: no ad fills, every load fails\n"
           "  --seed N                   fix the random numbers (default: window: the clock; headless: 12345)\n"
           "  --quit-after SECONDS       window: close after that many seconds\n"
           "  --screenshot-on-quit FILE  window: save the last frame as a PNG when closing\n"
           "  --fullscreen               window: fill the screen (the default on a handheld)\n"
           "  --window WxH               window: W x H pixels (default 1280x720); the picture keeps its 16:9\n"
           "                             shape, with bars where the window's differs\n"
           "  --frame-log FILE           window: a line per drawn frame: the scene, ms since the frame before,\n"
           "                             ms of CPU its drawing took, 1 when moving, 1 when a new scene's first,\n"
           "                             the longest ms between two frames stepped since the frame before\n"
           "  --headless                 no window and no sound, 60 simulated frames a second, the debug log printed\n"
           "  --script FILE              play a script of player actions (in the window: in real time); exits 1\n"
           "                             when an expectation fails or a content error is logged that it does not\n"
           "                             expect, 2 on bad input\n"
           "  --screenshots DIR          headless: where the script's screenshot lines write\n"
           "  --monkey SECONDS           headless: tap, drag and press back at random for that much simulated\n"
           "                             time, printing the seed and each action; exits 1 on a content error\n"
           "  --child                    with --monkey: play as a child, following the hint hand most of the\n"
           "                             time and making a child's mistakes the rest\n"
           "\n"
           "Without a display the window plays content/scripts/demo.txt headless instead, writing its\n"
           "screenshots to out/screenshots. F12 in the window saves a screenshot to out/screenshots.\n";
}

namespace {

// Sizes --window takes, in pixels.
constexpr long kMinWindowSide = 160;
constexpr long kMaxWindowSide = 16384;

// The field an option that takes a text value fills, or null for any other argument.
std::string* TextOption(Options& o, const std::string& arg) {
    // Each row pairs an option with a pointer to its member, so a new text option needs just a row
    // here, its field and its line in the help.
    static constexpr struct {
        const char* name;
        std::string Options::*field;
    } kTextOptions[] = {
        {"--script", &Options::script},      {"--screenshots", &Options::screenshots},
        {"--content", &Options::content},    {"--prefs", &Options::prefs},
        {"--scene", &Options::scene},        {"--screenshot-on-quit", &Options::quitScreenshot},
        {"--frame-log", &Options::frameLog},
    };
    // The whole argument must match: --script=a.txt finds no row and ends as an unknown argument.
    for (const auto& t : kTextOptions)
        if (arg == t.name) return &(o.*t.field);
    return nullptr;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves `i` on to it, so the loop does not read
        // it again as an option. Whatever follows is taken, dashes or not: `--script --child` sets
        // the script to "--child".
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
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            errno = 0;
            // For "1280x720" this call gives 1280 and stops at the 'x'; the second gives 720 and
            // stops at the end. Base 10 matters: with the base found from the text, "0x500" would
            // be one hexadecimal number.
            long w = std::strtol(s.c_str(), &end, 10), h = 0;
            // strtol takes a leading sign, so signs are refused by hand; errno, cleared above,
            // catches a number too large for a long.
            bool ok = end != s.c_str() && *end == 'x' && s[0] != '-' && s[0] != '+' && errno == 0;
            if (ok) {
                const char* rest = end + 1;
                h = std::strtol(rest, &end, 10);
                // With no digits after the 'x', `end` stays at `rest`, so "1280x" fails;
                // "1280x720p" fails for what trails.
                ok = end != rest && *end == '\0' && *rest != '-' && *rest != '+' && errno == 0;
            }
            if (!ok || w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
                error = "--window needs a size WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) +
                        " to " + std::to_string(kMaxWindowSide) + ", not \"" + s + "\"";
                return false;
            }
            // Both sides are set together, fit an int and are at least 160, so a width of 0 still
            // means that no --window was given.
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--child") {
            o.child = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (std::string* into = TextOption(o, a)) {
            if (!value(*into)) return false;
        } else if (a == "--quit-after") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            double v = std::strtod(s.c_str(), &end);
            // strtod also reads "inf" and "nan", and turns 1e999 into infinity; isfinite refuses
            // all three. Zero is refused because 0 in the field means no time limit.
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
            // The limit is 86400 s, itself allowed. Zero is refused because 0 in `monkey` stands
            // for no monkey, which the checks at the end rely on.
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
            // strtoull would take "-1" and wrap it to 18446744073709551615, so only digits pass;
            // 18446744073709551616, one above the largest, sets ERANGE.
            if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + s + "\"";
                return false;
            }
            // The field is an optional, so --seed 0 is a seed of its own and not the same as none.
            o.seed = static_cast<uint64_t>(v);
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    // A script without --headless passes, as it can play in the window; --headless alone has
    // nothing to play, which matters unless the help or the version is asked for.
    if (o.headless && o.script.empty() && o.monkey == 0 && !o.help && !o.version) {
        error = "--headless needs --script FILE or --monkey SECONDS";
        return false;
    }
    if (o.fullscreen && o.windowWidth > 0) {
        error = "--fullscreen and --window do not go together";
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
