// Layer bench (cmake/layers.cmake): uses every folder.
// The whole game booted for a benchmark: headless, fixed clock, services recording instead of
// acting, and a quiet log.
#pragma once

#include <cstdint>
#include <string>

#include "app/program.h"

namespace bench {

// False when the program did not boot. `draw`: offscreen drawing, else none.
inline bool game_boot(app::Program& p, bool draw, std::uint64_t seed,
                      const std::string& data_dir) {
    app::Options o;
    o.headless = true;
    o.no_draw = !draw;
    o.fixed_dt = true;
    o.seed = seed;
    o.data_dir = data_dir;
    o.log_to_stderr = false;
    o.record_services = true;
    return p.boot(o);
}

}  // namespace bench
