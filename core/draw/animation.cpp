/*
 * Advances a sprite animation held in an AnimRecord and switches its sprite. A switch only changes
 * ani_sprtCrnt; the next cycle notices that it differs from ani_sprtPrev, reads the new frame
 * count and starts from frame 0. Changing ani_sprtPrev anywhere else would therefore restart or
 * suppress that start.
 */
#include "core/draw/animation.h"

#include <cmath>

#include "core/globals.h"
#include "core/transform/positioned.h"

namespace core {
namespace {

// Holding an 8-frame sprite returns 7, so ani_img climbs from 7 to 8 and drops back while the
// drawn frame stays 7.
double loop_target(const AnimRecord& rec, plat::Instance& self) {
    if (rec.ani_loopScr.scr) return rec.ani_loopScr.scr(self);
    if (rec.ani_loopScr.rule == kAnimLoopHold) return rec.ani_sprtNum - 1;
    return 0;
}

}  // namespace

// The wrap lands on the loop target exactly; the overshoot past the last frame is dropped.
void animation_cycle(AnimRecord& rec, plat::Instance& self) {
    const bool is_new = rec.ani_sprtCrnt != rec.ani_sprtPrev;
    if (is_new) rec.ani_sprtNum = plat::sprite_get_number(rec.ani_sprtCrnt);
    if (rec.ani_sprtCrnt != plat::kNoSprite && rec.ani_spd > 0 && rec.ani_sprtNum > 1) {
        // At ani_spd 30 a step with dt_f 1 adds half a frame.
        double img = is_new ? 0.0 : rec.ani_img + rec.ani_spd / 60 * dt_f;
        int frame = int(std::floor(img));
        // A loop routine runs on each advancing step, not just at the wrap, so its side effects
        // happen every time.
        const double target = loop_target(rec, self);
        if (img >= rec.ani_sprtNum) {
            img = target;
            frame = int(std::floor(target));
        }
        if (frame >= rec.ani_sprtNum) frame = int(std::floor(target));
        rec.ani_img = img;
        rec.ani_subI = frame;
    }
    if (is_new) rec.ani_sprtPrev = rec.ani_sprtCrnt;
}

void animation_set_sprite(AnimRecord& rec, Positioned& self, plat::SpriteId sprite) {
    if (sprite == rec.ani_sprtCrnt) return;
    const plat::BBox box = plat::sprite_get_bbox(sprite);
    self.bbox_w = box.right - box.left;
    self.bbox_h = box.bottom - box.top;
    rec.ani_sprtCrnt = sprite;
}

}  // namespace core
