/*
 * Gives a timestamp in seconds and draws an outline for an object's box. The outline comes either
 * from the collision shape, reduced to an upright rectangle in room space, or from the object's w
 * and h around its position.
 */
#include "core/draw/small_routines.h"

#include <cmath>

#include "core/transform/positioned.h"
#include "platform/clock/clock.h"
#include "platform/collide/collide.h"
#include "platform/render/render.h"

namespace core {
namespace {

constexpr uint32_t kBBoxColour = plat::make_colour_rgb(182, 18, 18);

struct Rect {
    double x1, y1, x2, y2;
};

// The room-space box around an instance's collision shape; a point when it has none.
Rect collision_rect(const plat::Instance& inst) {
    const plat::Shape s = plat::instance_shape(inst);
    double hw = 0, hh = 0;
    if (s.form == plat::Shape::Form::circle) {
        hw = hh = s.radius;
    } else if (s.form == plat::Shape::Form::box) {
        // (ax, ay) is the direction of the box's own width axis, so each half extent sums both
        // sides' projections. With half_w 40, half_h 10 and a quarter turn (0, 1), hw is 10 and hh
        // is 40.
        hw = std::abs(s.ax) * s.half_w + std::abs(s.ay) * s.half_h;
        hh = std::abs(s.ay) * s.half_w + std::abs(s.ax) * s.half_h;
    } else {
        return {inst.x, inst.y, inst.x, inst.y};
    }
    return {s.cx - hw, s.cy - hh, s.cx + hw, s.cy + hh};
}

}  // namespace

int64_t epoch_second_span() {
    return plat::local_epoch_seconds();
}

void draw_bbox(const Positioned& self, bool use_collision_box) {
    const Rect r = use_collision_box ? collision_rect(self)
                                     : Rect{self.x - self.w / 2, self.y - self.h / 2,
                                            self.x + self.w / 2, self.y + self.h / 2};
    // The draw colour is shared state, so it is saved here and put back after the dot.
    const uint32_t before = plat::draw_get_colour();
    plat::draw_set_colour(kBBoxColour);
    plat::draw_rectangle(r.x1, r.y1, r.x2, r.y2, true);
    plat::draw_circle(self.x, self.y, 3, false);
    plat::draw_set_colour(before);
}

}  // namespace core
