/*
 * Turns the argument list into an options record, or into an error text that the caller prints.
 * One pass handles the flags from left to right, and a repeated flag overwrites its earlier value.
 * Rules that involve two flags are applied after the pass, so their order on the command line
 * doesn't matter.
 */
#include "app/options.h"

#include <charconv>

namespace app {
namespace {

// Accepts the string only if the number uses all of it. "12x", "+5", an empty string and a value
// too big for long long all fail.
bool parse_int(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first 'x': "1080x1920" gives 1080 and 1920, while in "10x20x30" the second half is
// "20x30" and fails. The outputs are written only on success.
bool parse_size(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!parse_int(s.substr(0, x), a) || !parse_int(s.substr(x + 1), b)) return false;
    // Checked while the numbers are still long long, so the narrowing to int below can't lose
    // anything.
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}

}  // namespace

std::string usage() {
    return "usage: game [flags]\n"
           "  --data-dir DIR      save files (default: the per-user preference folder)\n"
           "  --settings FILE     JSON settings\n"
           "  --display WxH       the display size the game sizes itself to\n"
           "  --headless          offscreen renderer and null audio, no window\n"
           "  --no-draw           with --headless: draw nothing (fast simulation)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed of the random source at start\n"
           "  --fixed-dt          every frame counts as one sixtieth of a second\n"
           "  --screenshot FILE   PNG of the last frame\n"
           "  --state-out FILE    JSON state at exit\n"
           "  --log FILE          the debug log to a file as well\n"
           "  --script FILE       timed input (FRAME down X Y | move X Y | up |\n"
           "                      ospause 1|0 | shot FILE)\n"
           "  --autoplay          play by itself: accept the agreement, start runs, let\n"
           "                      the autopilot play, quit each after 2 min, return to\n"
           "                      the menu\n"
           "  --dump-art DIR      write every sprite to PNG and exit\n";
}

ParseResult parse_args(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // A following argument that begins with "--" counts as the next flag, so "--log
            // --headless" reports a missing value instead of logging to a file called
            // "--headless". A single dash passes, which lets "--frames -5" reach the range check.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = a + " needs a value";
                return false;
            }
            // Steps the loop's own index, so the value isn't read again as a flag.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Returns at once: later arguments aren't looked at, and the --no-draw rule isn't
            // applied.
            r.help = true;
            r.ok = true;
            return r;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-draw") {
            o.no_draw = true;
        } else if (a == "--fixed-dt") {
            o.fixed_dt = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--data-dir") {
            if (!value(o.data_dir)) return r;
        } else if (a == "--settings") {
            if (!value(o.settings_path)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--state-out") {
            if (!value(o.state_out)) return r;
        } else if (a == "--log") {
            if (!value(o.log_path)) return r;
        } else if (a == "--script") {
            if (!value(o.script_path)) return r;
        } else if (a == "--dump-art") {
            if (!value(o.dump_art)) return r;
        } else if (a == "--display") {
            if (!value(v)) return r;
            if (!parse_size(v, o.display_w, o.display_h)) {
                r.error = "--display wants WxH (16 to 16384 each), got \"" + v + "\"";
                return r;
            }
        } else if (a == "--frames") {
            if (!value(v)) return r;
            if (!parse_int(v, o.frames) || o.frames < 0) {
                r.error = "--frames wants a whole number of 0 or more, got \"" + v + "\"";
                return r;
            }
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            // Parsed as unsigned rather than through parse_int, so seeds up to the full 64 bits
            // work. A minus sign isn't accepted for an unsigned type, so "-1" is refused.
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size()) {
                r.error = "--seed wants a whole number of 0 or more, got \"" + v + "\"";
                return r;
            }
            o.seed = s;
        } else {
            r.error = "unknown flag \"" + a + "\" (try --help)";
            return r;
        }
    }
    if (o.no_draw && !o.headless) {
        r.error = "--no-draw needs --headless";
        return r;
    }
    // Headless runs get the fixed time step even when --fixed-dt isn't given.
    if (o.headless) o.fixed_dt = true;
    r.ok = true;
    return r;
}

}  // namespace app
