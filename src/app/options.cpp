/*
 * Turns the argument list into an Options value or a one-line error, and picks the default data
 * folder. The parser walks the arguments once, lets value-taking options consume the next
 * argument, and stops at the first mistake. Numbers go through strict helpers that accept the
 * whole text or nothing and write their output only on success. Conflicts between options are
 * checked after the walk, so their order on the command line does not matter.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace app {
namespace {

bool parseInt(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t& out) {
    // Twenty characters hold the longest 64-bit value, "-9223372036854775808".
    if (text.empty() || text.size() > 20) {
        return false;
    }
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so a stale value
    // would reject a good number.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // The end check refuses trailing text: for "12x" parsing stops at the x, short of the end.
    // Both bounds are inclusive.
    if (errno != 0 || end != text.c_str() + text.size() || v < low || v > high) {
        return false;
    }
    out = v;
    return true;
}

bool parseUnsigned(const std::string& text, std::uint64_t& out) {
    // strtoull accepts a minus sign and wraps, turning "-1" into 18446744073709551615, so signs
    // are refused beforehand.
    if (text.empty() || text.size() > 20 || text[0] == '-' || text[0] == '+') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return false;
    }
    out = v;
    return true;
}

// Splits at the first x: "640x1136" gives 640 and 1136, while "640x480x2" fails because "480x2" is
// not a number. Both sides must be from 16 to 16384, and w and h stay untouched unless both parse.
bool parseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    std::int64_t pw = 0, ph = 0;
    if (!parseInt(text.substr(0, x), 16, 16384, pw) ||
        !parseInt(text.substr(x + 1), 16, 16384, ph)) {
        return false;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

} // namespace

// Plain text that shares nothing with the parser, so an option, range or default changed there has
// to be changed here as well.
std::string usageText() {
    return "usage: skyhop [options]\n"
           "  --headless              no window, no audio device; virtual 60 Hz frames\n"
           "  --frames N              stop after N frames\n"
           "  --screen WxH            screen size in pixels (default 640x1136)\n"
           "  --fullscreen            start in full screen (F11 toggles)\n"
           "  --scale N               window scale of the 320x568 view (default: largest that "
           "fits)\n"
           "  --data-dir DIR          folder of the saved progress\n"
           "  --assets DIR            folder of the game's assets (default: beside the binary)\n"
           "  --scene NAME            start in this scene instead of the intro\n"
           "  --level N | --endless   play mode set before the first scene starts\n"
           "  --level-file PATH       build the level from this chunk file\n"
           "  --seed N                random seed\n"
           "  --input FILE            scripted input (\"<frame> down|move <x> <y>\", \"<frame> "
           "up|back|pause|resume\")\n"
           "  --record-input FILE     write every input event as an --input script\n"
           "  --autoplay              the built-in player steers\n"
           "  --trace FILE|-          JSON lines of what happens\n"
           "  --state FILE|-          JSON object of the final state\n"
           "  --screenshot FILE@FRAME PNG of the given frame (repeatable)\n"
           "  --ads-config-url URL    where the advert rules are fetched from (default: none)\n"
           "  --print-settings        print every stored key and value and exit\n"
           "  --help                  this text\n";
}

// On failure the result holds only the error and its options stay unset, which is how the caller
// tells the two apart. A repeated option overwrites its earlier value, except that screenshots add
// up.
ParseResult parseOptions(const std::vector<std::string>& args) {
    Options o;
    ParseResult result;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps the loop index past the value it takes. The next argument is taken whatever it
        // looks like, so "--scene --headless" names a scene "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--endless") {
            o.endless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--print-settings") {
            o.printSettings = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a later mistake is still reported instead of the help
            // text.
            o.help = true;
        } else if (arg == "--frames" || arg == "--level" || arg == "--scale" || arg == "--seed" ||
                   arg == "--screen" || arg == "--data-dir" || arg == "--assets" ||
                   arg == "--scene" || arg == "--level-file" || arg == "--input" ||
                   arg == "--record-input" || arg == "--trace" || arg == "--state" ||
                   arg == "--screenshot" || arg == "--ads-config-url") {
            if (!value(v)) {
                return fail(arg + " needs a value");
            }
            std::int64_t n = 0;
            if (arg == "--frames") {
                if (!parseInt(v, 0, std::numeric_limits<std::int64_t>::max(), n)) {
                    return fail("--frames wants a whole number of frames, not \"" + v + "\"");
                }
                o.frames = n;
            } else if (arg == "--level") {
                if (!parseInt(v, 1, 50, n)) {
                    return fail("--level wants a level number from 1 to 50, not \"" + v + "\"");
                }
                o.level = static_cast<int>(n);
            } else if (arg == "--scale") {
                if (!parseInt(v, 1, 16, n)) {
                    return fail("--scale wants a whole number from 1 to 16, not \"" + v + "\"");
                }
                o.scale = static_cast<int>(n);
            } else if (arg == "--seed") {
                // Writes straight into the options, which is fine because a failed parse leaves
                // the seed alone and ends the whole parse.
                if (!parseUnsigned(v, o.seed)) {
                    return fail("--seed wants a non-negative whole number, not \"" + v + "\"");
                }
                o.seedGiven = true;
            } else if (arg == "--screen") {
                if (!parseScreen(v, o.screenWidth, o.screenHeight)) {
                    return fail("--screen wants WIDTHxHEIGHT in pixels (16 to 16384), not \"" + v +
                                "\"");
                }
                o.screenGiven = true;
            } else if (arg == "--screenshot") {
                auto at = v.rfind('@');
                std::int64_t frame = 0;
                if (at == std::string::npos || at == 0 ||
                    !parseInt(v.substr(at + 1), 0, std::numeric_limits<std::int64_t>::max(),
                              frame)) {
                    return fail("--screenshot wants FILE@FRAME, not \"" + v + "\"");
                }
                o.screenshots.push_back({v.substr(0, at), frame});
            } else if (v.empty()) {
                return fail(arg + " needs a non-empty value");
            } else if (arg == "--data-dir") {
                o.dataDir = v;
            } else if (arg == "--assets") {
                o.assetsDir = v;
            } else if (arg == "--scene") {
                o.scene = v;
            } else if (arg == "--level-file") {
                o.levelFile = v;
            } else if (arg == "--input") {
                o.inputFile = v;
            } else if (arg == "--record-input") {
                o.recordInputFile = v;
            } else if (arg == "--trace") {
                o.traceFile = v;
            } else if (arg == "--state") {
                o.stateFile = v;
            } else if (arg == "--ads-config-url") {
                o.adsConfigUrl = v;
            }
        } else {
            return fail("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Level 0 stands for "not given", since the parser accepts only 1 to 50.
    if (o.level != 0 && o.endless) {
        return fail("--level and --endless exclude each other");
    }
    result.options = o;
    return result;
}

// Tries XDG_DATA_HOME, then HOME, and skips either when it is unset, empty or not an absolute
// path. With XDG_DATA_HOME unset and HOME at "/home/me" the result is
// "/home/me/.local/share/skyhop". The last resort is a folder relative to the working directory.
// Nothing is created here.
std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') {
        return std::string(xdg) + "/skyhop";
    }
    const char* home = std::getenv("HOME");
    if (home && *home == '/') {
        return std::string(home) + "/.local/share/skyhop";
    }
    return "skyhop-data";
}

} // namespace app
