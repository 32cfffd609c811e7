// The character's particle table: ten rows on two emitters of its own, and the five burst
// routines that place and aim its trails themselves.
#include <cmath>

#include "actors/player/o_player.h"
#include "core/fx/o_vis.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "platform/random/random.h"

namespace actors {
namespace {

using core::FxPart;

// These trails use fixed half sizes, while the other rows built below are sized from the
// character's own height.
constexpr double kJetpackTrailHalf = 12;
constexpr double kSpeedTrailHalf = 0.5;
constexpr double kStringSpdMin = 15, kStringSpdMax = 25, kStringSpread = 5;

// Whole numbers inside [c - half, c + half]; a box narrower than one unit gives its nearest.
double whole_within(double c, double half) {
    // Rounding both ends inwards keeps the result inside the box: c = 10.3 with half = 2 gives
    // whole numbers from 9 to 12.
    const double lo = std::ceil(c - half), hi = std::floor(c + half);
    // With c = 10.3 and half = 0.25 the ends become 11 and 10, so no whole number fits and the
    // centre rounds to 10. Passing crossed ends on to the random range would break its order.
    if (lo > hi) return double(std::llround(c));
    return double(plat::cosmetic_random().irandom_range((long long)lo, (long long)hi));
}

// The row's count of particles, one by one in its half-size box around (cx, cy).
void burst_in_box(const core::FxPartRow& r, plat::PartSystem ps, double cx, double cy) {
    // Every pass draws a new point, so the particles spread over the box instead of sharing one
    // spot. The row's shape and distribution are not read here: an ellipse row fills the same
    // rectangle as any other. A count of zero creates nothing.
    for (int i = 0; i < r.fxp_brst_num; ++i)
        plat::part_particles_create(ps, whole_within(cx, r.fxp_emtr_w_half),
                                    whole_within(cy, r.fxp_emtr_h_half), r.fxp_type, 1);
}

// Works in two modes: one burst aimed at each listed planet, or the default burst when the list is
// empty. The speed belongs to the particle type, not to a single burst, so
// pfx_gravBoost_plnt_string_spd_set records which speed the type holds and must change together
// with it.
void plnt_string_brst(o_player& p, FxPart& fx, int row, plat::PartSystem ps, plat::PartEmitter) {
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    if (p.gravBoost_plnt_lst.empty()) {
        // Puts the type back to standing still only if an aimed burst gave it a speed before;
        // later empty steps skip the call.
        if (p.pfx_gravBoost_plnt_string_spd_set) {
            plat::part_type_speed(r->fxp_type, 0, 0, 0);
            p.pfx_gravBoost_plnt_string_spd_set = 0;
        }
        core::fx_part_noEmtr_burst_def(p, fx, row, ps);
        return;
    }
    if (!p.pfx_gravBoost_plnt_string_spd_set) {
        plat::part_type_speed(r->fxp_type, kStringSpdMin, kStringSpdMax, 0);
        p.pfx_gravBoost_plnt_string_spd_set = 1;
    }
    // The type holds one direction range at a time, so it is set anew right before each planet's
    // burst. A planet at 90 degrees gets 85 to 95. Ids whose instance is gone are passed over.
    for (plat::InstId id : p.gravBoost_plnt_lst) {
        const plat::Instance* pl = plat::instance_get(id);
        if (!pl) continue;
        const double dir = plat::point_direction(p.x, p.y, pl->x, pl->y);
        plat::part_type_direction(r->fxp_type, dir - kStringSpread, dir + kStringSpread, 0, 0);
        burst_in_box(*r, ps, p.x, p.y);
    }
}

// Turns the stored length and angles from scr_player_pfx_create into a point that follows the
// body's rotation. Multiplying the offset by face mirrors the point to the other side when the
// character turns round.
void jetpack_trail_brst(o_player& p, FxPart& fx, int row, plat::PartSystem ps, plat::PartEmitter) {
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    const double ang =
        p.image_angle + p.fx_jetpack_trail_dir_base + p.fx_jetpack_trail_dir_face_offset * p.face;
    burst_in_box(*r, ps, p.x + plat::len_x(p.fx_jetpack_trail_len, ang),
                 p.y + plat::len_y(p.fx_jetpack_trail_len, ang));
}

void grounded_speed_trail_brst(o_player& p, FxPart& fx, int row, plat::PartSystem ps,
                               plat::PartEmitter) {
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    // Equal least and greatest angles leave no random spread. At image_angle 0 this is -90 for
    // face 1 and 90 for face -1.
    const double o = p.image_angle - 90 * p.face;
    plat::part_type_orientation(r->fxp_type, o, o, 0);
    burst_in_box(*r, ps, p.x, p.y);
}

void jump_trail_brst(o_player& p, FxPart& fx, int row, plat::PartSystem ps, plat::PartEmitter) {
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    plat::part_type_orientation(r->fxp_type, p.image_angle, p.image_angle, 0);
    // Aims the particles out past the feet, whatever way the body is turned: image_angle 0 gives
    // -90, straight down.
    plat::part_type_direction(r->fxp_type, p.image_angle - 90, p.image_angle - 90, 0, 0);
    burst_in_box(*r, ps, p.x, p.y);
}

void swap_trail_brst(o_player& p, FxPart& fx, int row, plat::PartSystem ps, plat::PartEmitter) {
    const core::FxPartRow* r = fx.row(row);
    if (!r) return;
    // Points from the present position back to the one before, so the trail streams against the
    // movement of the swap.
    const double dir = plat::point_direction(p.x, p.y, p.xprevious, p.yprevious);
    plat::part_type_direction(r->fxp_type, dir, dir, 0, 0);
    burst_in_box(*r, ps, p.x, p.y);
}

// Wraps a routine that takes o_player& into the type the particle table stores, so the burst
// routines need no casts of their own.
template <class F>
core::FxPartRoutine routine(F f) {
    return core::fx_part_routine_for<o_player>(f);
}

}  // namespace

// Must run before any step requests a row or reads the jetpack trail's fields. Without an o_vis it
// returns early, and neither the rows nor those fields are set.
void scr_player_pfx_create(o_player& p) {
    using namespace core;
    auto* vis = plat::inst<o_vis>();
    if (!vis) {
        plat::log_line("o_player: no o_vis; the character has no particles");
        return;
    }
    const plat::BBox bb = plat::sprite_get_bbox(p.sprt_fly);
    // Half the flying sprite's height at the anchor's present scale: a box from 0 to 100 at scale
    // 1 gives 50. It is taken once, so a later change of scale does not resize the rows.
    const double h = (bb.bottom - bb.top) / 2.0 * p.posAnch.crnt(pos_sclY);
    const plat::PartSystem bg = vis->part_system_bg, fg = vis->part_system_fg;
    p.pfx_emtr_psBg = plat::part_emitter_create(bg);
    p.pfx_emtr_psFg = plat::part_emitter_create(fg);
    const FxPartRoutine reg = scr_part_def_emtr_reg, def = scr_part_def_brst;
    FxPart& fx = p.fx_part;
    // In the order the table has always been built; the burst order within a step follows rows.
    fx_part_create(fx, pfx_player_star_death_cloud, bg, vis->partT_player_star_death_cloud,
                   p.pfx_emtr_psBg, 0, 0, h, h, emtrShape_ellipse, emtrDistr_linear, reg, 20, def);
    fx_part_create(fx, pfx_player_star_death_exp, bg, vis->partT_player_star_death_exp,
                   p.pfx_emtr_psBg, 0, 0, h, h, emtrShape_ellipse, emtrDistr_linear, reg, 40, def);
    fx_part_create(fx, pfx_player_frozen_cloud, fg, vis->partT_player_frozen_cloud, p.pfx_emtr_psFg,
                   0, 0, h, h, emtrShape_ellipse, emtrDistr_linear, reg, 40, def);
    fx_part_create(fx, pfx_player_frozen_exp, fg, vis->partT_player_frozen_exp, p.pfx_emtr_psFg, 0,
                   0, h, h, emtrShape_ellipse, emtrDistr_linear, reg, 80, def);
    // From here on the rows have no emitter and no region routine, because their burst routines
    // place particles directly. They still need the half sizes, which burst_in_box reads.
    fx_part_create(fx, pfx_player_swap_trail_cloud, fg, vis->partT_player_swap_trail_cloud,
                   plat::kNoPart, 0, 0, 0.5 * h, 0.25 * h, emtrShape_rectangle, emtrDistr_linear,
                   nullptr, 2, routine(swap_trail_brst));
    fx_part_create(fx, pfx_player_swap_trail_exp, fg, vis->partT_player_swap_trail_exp,
                   plat::kNoPart, 0, 0, 0.5 * h, 0.25 * h, emtrShape_rectangle, emtrDistr_linear,
                   nullptr, 4, routine(swap_trail_brst));
    fx_part_create(fx, pfx_player_jetpack_trail, bg, vis->partT_player_jetpack_trail, plat::kNoPart,
                   0, 0, kJetpackTrailHalf, kJetpackTrailHalf, emtrShape_ellipse,
                   emtrDistr_gaussian, nullptr, 1, routine(jetpack_trail_brst));
    fx_part_create(fx, pfx_player_grounded_speed_trail, bg, vis->partT_player_grounded_speed_trail,
                   plat::kNoPart, 0, 0, kSpeedTrailHalf, kSpeedTrailHalf, emtrShape_rectangle,
                   emtrDistr_gaussian, nullptr, 1, routine(grounded_speed_trail_brst));
    fx_part_create(fx, pfx_player_jump_trail, bg, vis->partT_player_jump_speed_trail, plat::kNoPart,
                   0, 0, h, 0.8 * h, emtrShape_rectangle, emtrDistr_linear, nullptr, 4,
                   routine(jump_trail_brst));
    fx_part_create(fx, pfx_player_gravBoost_plnt_string, bg,
                   vis->partT_player_gravBoost_plnt_string, plat::kNoPart, 0, 0, 0.25 * h, 0.25 * h,
                   emtrShape_ellipse, emtrDistr_gaussian, nullptr, 1, routine(plnt_string_brst));

    // The trail's origin: (a, b) from the centre, a the jetpack's offset, b below the feet.
    const double a = p.jetpack_pos_len, b = 1.1 * (h + 50);
    p.fx_jetpack_trail_len = std::hypot(a, b);
    p.fx_jetpack_trail_dir_base = 270;
    // The tilt away from straight down, in degrees. With a = b = 110 it is -45, so an upright
    // character with face 1 gets 270 - 45 = 225, the point 110 left and 110 down; face -1 gives
    // 315, the same point mirrored.
    p.fx_jetpack_trail_dir_face_offset = -std::atan2(a, b) * 180 / M_PI;
    p.fx_jetpack_trail_flipFlop = 1;
    p.fx_grounded_speed_trail_cD_crnt = 0;
    p.pfx_gravBoost_plnt_string_spd_set = 0;
}

}  // namespace actors
