/*
 * Shared behaviour of the objects that drift around a star: creation, pop-in, drift, orbit, fling,
 * death fade and drawing. State routines choose a movement routine, which works on two position
 * records: posAnch holds the place in the world, posRel the offsets, scales and alpha eased on top
 * of it. Movement can itself change localState, as when an object below the star leaves the camera
 * or an orbit loses its anchor. The camera flag must be refreshed before the state routines run,
 * since pop-in, pull, fade and drawing all depend on it.
 */
#include "actors/starsobj/o_starS_obj_par.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "actors/starsobj/o_orb_par.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"

namespace actors {
namespace {

using core::EaseId;
using core::PosChannel;

constexpr double kPopInLen = 30;
constexpr double kDeathLen = 13.5;
constexpr double kFlingLen = 18;
// Fling distance per unit of orbit_vel: a speed of 0.5 throws the object 50 away.
constexpr double kFlingPerVel = 100;
constexpr double kRecoilLen = 46;

// Logged once per absence, not once per object and step.
bool g_star_missing_logged = false;

// The log flag is shared by all objects, and finding a star arms it again for the next absence.
const starsystems::o_star* star_find() {
    const auto* s = plat::inst<starsystems::o_star>();
    if (!s && !g_star_missing_logged) {
        plat::log_line("starS_obj: the star is missing; objects drift as if above it");
        g_star_missing_logged = true;
    }
    if (s) g_star_missing_logged = false;
    return s;
}

// y grows downwards, so a larger y is lower. Without a star nothing counts as below it, so objects
// neither feel the pull nor die from passing it.
bool below_star(const o_starS_obj_par& o, const starsystems::o_star* star) {
    return star && o.y > star->y;
}

bool rel_easing(const o_starS_obj_par& o, PosChannel ch) {
    return o.posRel.at(core::row_new, ch) == 1;
}

// The drift's integration once something moves it.
void drift_apply(o_starS_obj_par& o) {
    // Position moves by speed plus this step's push before the speed is updated and capped. With
    // speed 3, push 1 and dt 0.5, the object moves 2 and its speed becomes 3.5.
    const double dt = core::dt_f;
    o.anch_write(core::pos_x, o.posAnch.crnt(core::pos_x) + (o.vel_h + o.accel_h) * dt);
    o.anch_write(core::pos_y, o.posAnch.crnt(core::pos_y) + (o.vel_v + o.accel_v) * dt);
    o.vel_h += o.accel_h * dt;
    o.vel_v += o.accel_v * dt;
    // Each axis is capped on its own, so a diagonal speed can exceed vel_max.
    o.vel_h = std::clamp(o.vel_h, -o.vel_max, o.vel_max);
    o.vel_v = std::clamp(o.vel_v, -o.vel_max, o.vel_max);
    if (o.drag != 1) {
        o.vel_h *= o.drag;
        o.vel_v *= o.drag;
    }
    // A push lasts one step. A steady pull has to be added again each step, which the movement
    // routines do from accel_h_incr and accel_v_incr.
    o.accel_h = 0;
    o.accel_v = 0;
}

}  // namespace

double starS_obj_vel_max_crnt() {
    const auto* s = plat::inst<starsystems::o_starS>();
    if (!s) {
        plat::log_line("starS_obj: no star-system controller; speed cap of the first system");
        return starsystems::kStarSystemDefs[0].spd;
    }
    // The id is clamped before it is used as an index, so an out-of-range current system still
    // yields a valid entry.
    return s->starS[size_t(starsystems::starS_id_clamp(s->starS_crnt))].starS_spd;
}

// ---------------------------------------------------------------------------------------------
void o_starS_obj_par::ev_create() {
    // The records must exist before a kind builds its effect rows, because the emitter size reads
    // the anchor's scale.
    position_records_create();
    localState = lS_create;
    accel_v_incr = core::gameState == core::gS_menu ? 1 : 0;
    // The cap is read once at creation; the step code here does not refresh it when the star
    // system changes.
    vel_max = starS_obj_vel_max_crnt();
}

void o_starS_obj_par::ev_step() {
    // Derived steps call this first, so their state routines see this step's camera result.
    oncam = core::on_cam(*this, on_cam_buff_w, on_cam_buff_h);
}

void o_starS_obj_par::ev_draw() {
    scr_starS_obj_draw_idle(*this);
}

void o_starS_obj_par::ev_clean_up() {
    core::fx_part_cleanUp(fx_part);
}

// ---------------------------------------------------------------------------------------------
void scr_starS_obj_lS_create(o_starS_obj_par& o) {
    o.position_dimensions_bbox(o.sprt_idle);
    o.on_cam_buff_w = o.w * o.on_cam_buff_f_w;
    o.on_cam_buff_h = o.h * o.on_cam_buff_f_h;
    // Set before the camera check, so an object created out of view also becomes idle, just
    // without the pop-in.
    o.localState = lS_idle;
    if (!o.oncam) return;
    // The record keeps alpha within 0..1, so the elastic overshoot shows only in the scales.
    for (PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a})
        core::position_set(o.posRel, ch, 0, 1, 0, kPopInLen, EaseId::outElastic);
}

// The orbit flag lets an object circle its anchor while staying in lS_idle. The recoil comes after
// the movement, so a fling started in this step is already seen by it.
void scr_starS_obj_lS_idle(o_starS_obj_par& o) {
    if (o.orbit == 1) {
        scr_starS_obj_mv_orbit(o);
    } else {
        scr_starS_obj_mv_def(o);
    }
    scr_starS_obj_posFX_rel_elasticRecoil(o);
}

void scr_starS_obj_lS_orbit(o_starS_obj_par& o) {
    scr_starS_obj_mv_orbit(o);
    scr_starS_obj_posFX_rel_elasticRecoil(o);
}

void scr_starS_obj_lS_death(o_starS_obj_par& o) {
    scr_starS_obj_death_fade(o, true, core::snd_starS_obj_vanish, true);
}

void scr_starS_obj_death_fade(o_starS_obj_par& o, bool col_disable, core::SoundId sound,
                              bool star_rows) {
    // Out of view there is nothing to fade, so the object skips sound and bursts and goes straight
    // to removal.
    if (!o.oncam) {
        o.localState = lS_destroy;
        return;
    }
    if (col_disable) o.player_col_enable = 0;
    // Once the fade is set its alpha target is 0, so later steps neither restart it nor play the
    // sound again.
    if (o.posRel.at(core::row_trg, core::pos_a) != 0) {
        core::position_set(o.posRel, core::pos_sclX, 1, 0, 0, kDeathLen, EaseId::inQuint);
        core::position_set(o.posRel, core::pos_a, 1, 0, 0, kDeathLen, EaseId::inQuint);
        core::audio_sound_play(sound, core::chnl_sfx, false, 0);
    }
    if (star_rows && core::vis_graphics_high()) {
        o.fx_part.request(core::pfx_star_death_cloud);
        o.fx_part.request(core::pfx_star_death_exp);
    }
    // Only marks the object; its own state machine removes it on a later step. The movement below
    // cannot put lS_death back, because it does so only off camera and that case has already
    // returned.
    if (o.posRel.crnt(core::pos_a) == 0) o.localState = lS_destroy;
    if (o.move_use_pos == 1) {
        scr_starS_obj_mv_def(o);
    } else {
        scr_starS_obj_mv_noPos(o);
    }
    core::fx_part_execute(o, o.fx_part);
}

// ---------------------------------------------------------------------------------------------
void scr_starS_obj_mv_def(o_starS_obj_par& o) {
    const starsystems::o_star* star = star_find();
    // On camera and below the star, the pull is a unit vector, equally strong at any distance: an
    // offset of 30 and -40 has length 50 and adds 0.6 and -0.8.
    if (below_star(o, star) && o.oncam) {
        const double dx = star->x - o.x, dy = star->y - o.y;
        const double len = std::hypot(dx, dy);
        // No direction to the star from its very centre: the step waits for the next frame.
        if (!(len > 0)) return;
        o.accel_h += dx / len;
        o.accel_v += dy / len;
    } else if (below_star(o, star)) {
        o.localState = lS_death;
        return;
    } else {
        o.accel_v += o.accel_v_incr;
        o.accel_h += o.accel_h_incr;
    }
    if (o.accel_h != 0 || o.accel_v != 0 || o.vel_h != 0 || o.vel_v != 0) drift_apply(o);
}

// Moves the drawn y only; the anchor stays behind until the owner takes the position over.
void scr_starS_obj_mv_noPos(o_starS_obj_par& o) {
    if (below_star(o, star_find()) && !o.oncam) {
        o.localState = lS_death;
        return;
    }
    o.accel_v += o.accel_v_incr;
    o.y += (o.vel_v + o.accel_v) * core::dt_f;
    o.vel_v += o.accel_v * core::dt_f;
    // Only downward speed is limited here; upward speed has no cap, and horizontal speed is not
    // used at all.
    o.vel_v = std::min(o.vel_v, o.vel_max);
    o.accel_v = 0;
}

void scr_starS_obj_mv_orbit(o_starS_obj_par& o) {
    const plat::Instance* anch = plat::instance_get_active(o.orbit_anch);
    // With the anchor gone the object is released with a fling instead of staying on a circle
    // around nothing.
    if (!anch) {
        scr_starS_obj_orbit_end(o);
        return;
    }
    if (o.orbit_vel != 0 || o.orbit_accel != 0) {
        o.orbit_ang += (o.orbit_vel + o.orbit_accel) * core::dt_f;
        // Keeps the angle from 0 up to 360: 370 becomes 10 and -10 becomes 350. A single
        // correction suffices as long as one step turns by less than a full circle.
        if (o.orbit_ang >= 360) {
            o.orbit_ang -= 360;
        } else if (o.orbit_ang < 0) {
            o.orbit_ang += 360;
        }
        if (o.orbit_rot == 1) o.anch_write(core::pos_r, o.orbit_ang - 90);
        o.orbit_vel += o.orbit_accel * core::dt_f;
        o.orbit_vel = std::clamp(o.orbit_vel, -o.orbit_vel_max, o.orbit_vel_max);
        o.orbit_accel = 0;
    }
    // Done even at zero orbit speed, so the object keeps following an anchor that moves.
    o.orbit_anch_x = anch->x;
    o.orbit_anch_y = anch->y;
    o.anch_write(core::pos_x, o.orbit_anch_x + plat::len_x(o.orbit_rad, o.orbit_ang));
    o.anch_write(core::pos_y, o.orbit_anch_y + plat::len_y(o.orbit_rad, o.orbit_ang));
}

void scr_starS_obj_orbit_end(o_starS_obj_par& o) {
    o.localState = lS_idle;
    o.orbit = 0;
    // The direction is the tangent, a quarter turn from the radius; a negative orbit_vel gives a
    // negative length and throws the object the other way.
    const double len = kFlingPerVel * o.orbit_vel, dir = o.orbit_ang + 90;
    const double rx = o.posRel.crnt(core::pos_x), ry = o.posRel.crnt(core::pos_y);
    // The fling moves only the relative offset. The anchor stays at the last orbit point, so the
    // recoil can later bring the offset back to 0.
    core::position_set(o.posRel, core::pos_x, rx, rx + plat::len_x(len, dir), 0, kFlingLen,
                       EaseId::outSine);
    core::position_set(o.posRel, core::pos_y, ry, ry + plat::len_y(len, dir), 0, kFlingLen,
                       EaseId::outSine);
    o.fx_pos_recoil_active = 1;
}

void scr_starS_obj_posFX_rel_elasticRecoil(o_starS_obj_par& o) {
    if (o.fx_pos_recoil_active != 1) return;
    struct Rest {
        PosChannel ch;
        double value;
    };
    static constexpr std::array<Rest, 4> kRest = {
        {{core::pos_x, 0}, {core::pos_y, 0}, {core::pos_sclX, 1}, {core::pos_sclY, 1}}};
    // Channels still easing are left to finish, so a fling plays out before its recoil starts. The
    // others are sent from their present value to rest, and the flag drops only on a step that
    // finds none of the four easing.
    bool any_easing = false;
    for (const Rest& r : kRest) {
        if (rel_easing(o, r.ch)) {
            any_easing = true;
            continue;
        }
        core::position_set(o.posRel, r.ch, o.posRel.crnt(r.ch), r.value, 0, kRecoilLen,
                           EaseId::outElastic);
    }
    if (!any_easing) o.fx_pos_recoil_active = 0;
}

void scr_starS_oPar_pfx_create(o_starS_obj_par& o) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) {
        plat::log_line("starS_obj: no effects controller; no star-death effects");
        return;
    }
    const plat::PartSystem ps = vis->part_system_fg;
    // One emitter serves both death rows, and kinds may hang further rows on it, so this routine
    // comes before theirs.
    o.pfx_emtr_psFg = plat::part_emitter_create(ps);
    // Half the scaled height, reduced to 80 percent: a height of 100 at scale 1 gives 40, used for
    // both directions.
    const double half = o.bbox_h * o.posAnch.crnt(core::pos_sclY) / 2 * 0.8;
    core::fx_part_create(o.fx_part, core::pfx_star_death_cloud, ps,
                         vis->partT_starS_oPar_star_death_cloud, o.pfx_emtr_psFg, 0, 0, half, half,
                         core::emtrShape_ellipse, core::emtrDistr_linear,
                         core::scr_part_def_emtr_reg, 2, core::scr_part_def_brst);
    core::fx_part_create(o.fx_part, core::pfx_star_death_exp, ps,
                         vis->partT_starS_oPar_star_death_exp, o.pfx_emtr_psFg, 0, 0, half, half,
                         core::emtrShape_ellipse, core::emtrDistr_linear,
                         core::scr_part_def_emtr_reg, 2, core::scr_part_def_brst);
}

// ---------------------------------------------------------------------------------------------
void scr_starS_obj_orb_overlap_destroy(o_starS_obj_par& o) {
    // Clears at most one orb per call, and destroys it outright rather than sending it through
    // lS_active.
    const plat::InstId orb = plat::instance_place(o.x, o.y, o_orb_par::kind_id(), o.id);
    if (orb != plat::noone) plat::instance_destroy(orb);
}

void scr_starS_obj_stop(o_starS_obj_par& o) {
    o.vel_h = o.vel_v = 0;
    o.accel_h = o.accel_v = 0;
    // The steady increments must go too, or the next step would set the object drifting again.
    // Orbit speed is left alone.
    o.accel_h_incr = o.accel_v_incr = 0;
}

void scr_starS_obj_draw_idle(const o_starS_obj_par& o) {
    if (!o.oncam) return;
    // The death fade eases only the horizontal scale, so drawing uses it for both axes and the
    // object shrinks evenly.
    const double sy = o.localState == lS_death ? o.image_xscale : o.image_yscale;
    core::draw_sprite_ext_vyk(o.sprt_idle, o.image_index, o.x, o.y, o.image_xscale, sy,
                              o.image_angle, o.image_blend, o.image_alpha);
}

}  // namespace actors
