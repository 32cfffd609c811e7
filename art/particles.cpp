#include "art/particles.h"

#include "art/common.h"
#include "core/fx/particle_types.h"

namespace art {
namespace {

// A small bead in the look of the orb it came from, bright enough to read at full size: the
// particles start at size 1 and grow a little while they rise.
void bead(plat::Canvas& cv, double x, double y, double r, plat::Rgba glow, plat::Rgba dark,
          plat::Rgba bright) {
    cv.glow(x, y, r * 2.1, with_alpha(glow, 0.7), 2.2);
    plat::SphereLight l;
    l.ambient = 0.4;
    l.highlight = 0.9;
    l.rim_dark = 0.15;
    cv.shaded_sphere(
        x, y, r, plat::Paint::radial({x - r * 0.3, y - r * 0.3}, r * 1.4, {{0, bright}, {1, dark}}),
        l);
}

plat::Image counter_one() {
    plat::Canvas cv(28, 28);
    bead(cv, 14, 14, 6, rgb(0x9a5cff), rgb(0x6a3ad0), rgb(0xf0e0ff));
    return cv.take();
}

plat::Image counter_two() {
    plat::Canvas cv(40, 28);
    bead(cv, 13, 16, 5.5, rgb(0x4a8cff), rgb(0x1c4a9a), rgb(0xd0ecff));
    bead(cv, 27, 12, 5.5, rgb(0x4a8cff), rgb(0x1c4a9a), rgb(0xd0ecff));
    return cv.take();
}

}  // namespace

void plan_particles(Jobs& jobs) {
    add_sprite(jobs, core::kSprDrkMtrCounter1, counter_one, 14, 14);
    add_sprite(jobs, core::kSprDrkMtrCounter2, counter_two, 20, 14);
}

void register_particles() {
    register_planned(plan_particles);
}

}  // namespace art
