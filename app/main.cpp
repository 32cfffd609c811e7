/*
 * Reads the command line and either prints the help, writes the sprites to disk, or boots, runs
 * and shuts down the program. The exit code is 2 for bad arguments or a bad script, 1 for a failed
 * dump or boot, and otherwise 0 or what the run returned.
 */
#include <cstdio>

#include "app/options.h"
#include "app/program.h"
#include "art/art.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/font.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_args(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "game: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    const app::Options& o = parsed.options;
    if (!o.dump_art.empty()) {
        if (!o.log_path.empty()) plat::log_open_file(o.log_path);
        art::register_all();
        int n = art::dump_all(o.dump_art);
        plat::font_registry_clear();  // the fonts art opened, as the program's shutdown does
        if (n < 0) return 1;
        std::printf("wrote %d images to %s\n", n, o.dump_art.c_str());
        return 0;
    }
    // Loaded here only for its error: the parsed script is dropped, and a bad one ends the program
    // before anything boots.
    if (!o.script_path.empty()) {
        plat::ScriptParse sp = plat::script_load(o.script_path);
        if (!sp.ok) {
            std::fprintf(stderr, "game: --script: %s\n", sp.error.c_str());
            return 2;
        }
    }
    app::Program program;
    if (!program.boot(o)) return 1;
    int code = program.run();
    program.shutdown();
    return code;
}
