/*
 * Combines an object's anchor and relative records into the fields it is drawn with, and drives
 * both records once per step. Record updates and direct writes raise flags in posAnchRel_new, and
 * composing consumes them, so unchanged channels cost nothing. An anchor with children also raises
 * posAnchChild_new and serves the children between the update of posAnch and that of posRel.
 */
#include "core/transform/positioned.h"

#include <algorithm>

#include "platform/assets/sprite.h"

namespace core {
namespace {

constexpr std::array<PosChannel, kPosChannelCount> kComposeOrder = {
    pos_x, pos_y, pos_sclX, pos_sclY, pos_r, pos_c, pos_a};

}  // namespace

void Positioned::position_records_create() {
    posAnch = PosRecord::anch_initial(x, y);
    posRel = PosRecord::rel_initial();
    posAnchRel_new = kPosFlagsAll;
}

// Only the summary entry of posAnchChild_new is raised here; which channel changed is recorded in
// posAnchRel_new.
void Positioned::anch_write(PosChannel ch, double v) {
    posAnch.crnt(ch) = v;
    posAnchRel_new[ch] = posAnchRel_new[kPosAny] = true;
    posAnchChild_new[kPosAny] = true;
}

void Positioned::rel_write(PosChannel ch, double v) {
    posRel.crnt(ch) = v;
    posAnchRel_new[ch] = posAnchRel_new[kPosAny] = true;
}

// Offsets add and factors multiply: anchor x 100 with relative x -5 draws at 95, and scales 2 and
// 0.5 draw at 1. The colour comes from posRel alone, so an anchor colour never shows through here.
void Positioned::compose_channel(PosChannel ch, bool sizes) {
    const double a = posAnch.crnt(ch), r = posRel.crnt(ch);
    switch (ch) {
        case pos_x:
            x = a + r;
            break;
        case pos_y:
            y = a + r;
            break;
        case pos_sclX:
            image_xscale = a * r;
            if (sizes) w = bbox_w * image_xscale;
            break;
        case pos_sclY:
            image_yscale = a * r;
            if (sizes) h = bbox_h * image_yscale;
            break;
        case pos_r:
            image_angle = a + r;
            break;
        case pos_c:
            image_blend = pos_colour(r);
            break;
        case pos_a:
            image_alpha = std::clamp(a * r, 0.0, 1.0);
            break;
    }
}

void Positioned::position_newAnchRel(bool sizes) {
    posAnchRel_new[kPosAny] = false;
    for (PosChannel ch : kComposeOrder) {
        if (!posAnchRel_new[ch]) continue;
        compose_channel(ch, sizes);
        posAnchRel_new[ch] = false;
    }
}

// The flags stay up so that the child's own step composes the same channels again, that time with
// w and h.
void Positioned::position_anchChild_newAnchRel() {
    for (PosChannel ch : kComposeOrder) {
        if (posAnchRel_new[ch]) compose_channel(ch, false);
    }
}

void Positioned::position_update_system() {
    if (posAnch.any_new()) {
        position_update(posAnch, &posAnchRel_new);
        if (anchPar_inst != plat::noone && anchPar_child_pos_update)
            position_update_anchPar_child();
    }
    // This runs before the compose so that changes of both records land on the drawn fields in the
    // same step.
    if (posRel.any_new()) position_update(posRel, &posAnchRel_new);
    if (posAnchRel_new[kPosAny]) position_newAnchRel(true);
}

// Children are served before posRel moves and read only posAnch, so nothing of the anchor's
// posRel reaches them.
void Positioned::position_update_system_withChild() {
    if (posAnch.any_new()) {
        position_update(posAnch, &posAnchRel_new);
        // The update flags only posAnchRel_new, so the children's pass has to be requested
        // separately.
        if (anchChild_num > 0) posAnchChild_new[kPosAny] = true;
        if (anchPar_inst != plat::noone && anchPar_child_pos_update)
            position_update_anchPar_child();
    }
    if (posAnchChild_new[kPosAny]) {
        position_anchChild_update_all();
        posAnchChild_new.fill(false);
    }
    if (posRel.any_new()) position_update(posRel, &posAnchRel_new);
    if (posAnchRel_new[kPosAny]) position_newAnchRel(true);
}

// The scales are computed from the records rather than read from the drawn fields, so the size is
// right even before the first compose. A box from 10 to 42 at scales 2 and 0.5 gives w = 32.
void Positioned::position_dimensions_bbox(plat::SpriteId sprite) {
    image_xscale = posAnch.crnt(pos_sclX) * posRel.crnt(pos_sclX);
    image_yscale = posAnch.crnt(pos_sclY) * posRel.crnt(pos_sclY);
    const plat::BBox box = plat::sprite_get_bbox(sprite);
    bbox_w = box.right - box.left;
    bbox_h = box.bottom - box.top;
    w = bbox_w * image_xscale;
    h = bbox_h * image_yscale;
}

}  // namespace core
