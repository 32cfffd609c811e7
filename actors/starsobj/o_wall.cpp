/*
 * Stands a wall sprite upright at its placed x, as long as the camera's initial height, or the
 * view's when no camera exists. In the three run states handled by the step, the anchor's y
 * follows the camera's centre while pushes on the relative x and y-scale ease back to 0 and 1.
 * Anchor and relative records are combined by position_update_system, so it has to come after both
 * writes.
 */
#include "actors/starsobj/o_wall.h"

#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/globals.h"
#include "platform/log/log.h"
#include "platform/room/room.h"

namespace actors {
namespace {

constexpr double kSpringLen = 46;

double wall_turn(double x) {
    // The midpoint is 540: a wall at 0 gets -90, one at 1080 gets 90, and exactly 540 counts as
    // right.
    return x < (kWallLeftX + kWallRightX) / 2 ? -90 : 90;
}

bool rel_easing(const o_wall& w, core::PosChannel ch) {
    return w.posRel.at(core::row_new, ch) == 1;
}

}  // namespace

void o_wall::ev_create() {
    sprite_index = plat::sprite_get("spr_wall");
    double cent_y = plat::view_get_y() + plat::view_get_h() / 2, len = plat::view_get_h();
    if (const core::o_cam* c = plat::inst<core::o_cam>()) {
        cent_y = c->cam_cent_ini_y;
        len = c->cam_h_ini;
    } else {
        plat::log_line("o_wall: no camera; sized to the view");
    }
    // The length goes into the x-scale, because the quarter turn makes the sprite's x axis
    // vertical.
    posAnch = core::PosRecord::at_rest(x, cent_y, len, 1, 1, core::kPosWhite, wall_turn(x));
    posRel = core::PosRecord::rel_initial();
    posAnchRel_new = core::kPosFlagsAll;
    position_dimensions_bbox(sprite_index);
    // Shown in place from the start: the menu never runs the wall's step.
    position_newAnchRel(true);
}

void o_wall::ev_step() {
    switch (core::gameState) {
        case core::gS_playStart:
        case core::gS_play:
        case core::gS_playEnd:
            scr_wall_gS_play(*this);
            break;
        default:
            break;
    }
}

void o_wall::ev_draw() {
    if (!core::on_cam(*this, w, h)) return;
    core::draw_sprite_ext_vyk(sprite_index, image_index, x, y, image_xscale, image_yscale,
                              image_angle, image_blend, image_alpha);
}

void scr_wall_gS_play(o_wall& w) {
    // Static, so both walls share it: a lost camera is logged once, and again only after one has
    // been found in between.
    static bool cam_missing_logged = false;
    if (const core::o_cam* c = plat::inst<core::o_cam>()) {
        w.anch_write(core::pos_y, c->cam_cent_y);
        cam_missing_logged = false;
    } else if (!cam_missing_logged) {
        plat::log_line("scr_wall_gS_play: no camera to follow");
        cam_missing_logged = true;
    }
    // A push still easing is left to finish; then x returns to 0 from wherever it stopped. Without
    // the test the ease would restart on each step.
    if (!rel_easing(w, core::pos_x))
        core::position_set(w.posRel, core::pos_x, w.posRel.crnt(core::pos_x), 0, 0, kSpringLen,
                           core::EaseId::outElastic);
    if (!rel_easing(w, core::pos_sclY))
        core::position_set(w.posRel, core::pos_sclY, w.posRel.crnt(core::pos_sclY), 1, 0,
                           kSpringLen, core::EaseId::outElastic);
    w.position_update_system();
}

}  // namespace actors
