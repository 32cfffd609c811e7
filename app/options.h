// Command-line flags of build/game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string data_dir;       // empty: SDL's per-user preference path
    std::string settings_path;  // JSON settings, every key optional
    bool headless = false;      // offscreen renderer and null audio, no window
    bool no_draw = false;       // with headless: the none renderer
    int display_w = 0, display_h = 0;  // 0: the default for the mode
    long long frames = -1;      // stop after this many frames; -1 runs until quit
    std::optional<uint64_t> seed;
    bool fixed_dt = false;      // every frame one sixtieth (always on when headless)
    std::string screenshot;
    std::string state_out;
    std::string log_path;
    std::string script_path;
    std::string dump_art;
    bool autoplay = false;      // the game plays its cycle by itself
    bool log_to_stderr = true;      // the harness turns it off
    bool record_services = false;   // the harness: platform services record instead of acting
};

struct ParseResult {
    bool ok = false;
    bool help = false;  // --help: print usage and exit 0
    Options options;
    std::string error;  // one line, for exit code 2
};

ParseResult parse_args(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
