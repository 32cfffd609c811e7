/*
 * Fills a glint as a single eight-cornered polygon, and runs a topic's jobs once its plan function
 * has listed them all.
 */
#include "art/common.h"

namespace art {

void sparkle(plat::Canvas& cv, double x, double y, double r, plat::Rgba c) {
    // The inner corners' offset: 1.8 for r = 10, which keeps the points thin.
    const double t = r * 0.18;
    cv.fill_polygon({{x, y - r},
                     {x + t, y - t},
                     {x + r, y},
                     {x + t, y + t},
                     {x, y + r},
                     {x - t, y + t},
                     {x - r, y},
                     {x - t, y - t}},
                    c);
}

void register_planned(void (*plan)(Jobs&)) {
    Jobs jobs;
    plan(jobs);
    jobs.run();
}

void register_orbs() {
    register_planned(plan_orbs);
}

}  // namespace art
