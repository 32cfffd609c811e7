/*
 * Creates, steps and draws the projectiles: a kind's ev_create runs the defaults of o_bullet_par,
 * overrides some, then measures its sprite and builds its particle rows. Each step dispatches on
 * localState and closes with position_update_system. In idle the helpers pull toward a target,
 * move, and test for the band, asteroids and the end of the lifespan; those tests go to lS_death
 * through death_send. The death state reads hit to choose its effect, waits for the alpha to reach
 * 0 and hands over to lS_destroy, which removes the instance on the following step.
 */
#include <algorithm>
#include <cmath>

#include "actors/hazards/o_bullet_par.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"

namespace actors {
namespace {

using core::EaseId;

// Outside this band of x a projectile has left the play column for good.
constexpr double kBandLeft = -700;
constexpr double kBandRight = 1724;
constexpr double kFlareLen = 12;
constexpr double kFlareScale = 20;
constexpr double kFadeLen = 30;
constexpr int kHitCloudNum = 15;
constexpr int kHitExpNum = 25;
constexpr double kWarningFar = 2000;  // the warning's target scale falls by 1 per this distance
constexpr double kWarningMargin = 64;
constexpr double kWarningShare = 0.2;

// Raising hit makes the death a flare with the kind's own burst and sound, also for a projectile
// that merely ran out of time or left the band. The state switch of this step has already been
// entered, so the death begins on the next one.
void death_send(o_bullet_par& b) {
    b.hit = 1;
    b.localState = lS_death;
}

// The kind's own rows on the family's emitter.
void hit_rows_create(o_bullet_par& b, plat::PartType cloud, plat::PartType exp, double half) {
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis || b.pfx_emtr_psFg == plat::kNoPart) return;
    const plat::PartSystem ps = vis->part_system_fg;
    core::fx_part_create(b.fx_part, core::pfx_kind_cloud, ps, cloud, b.pfx_emtr_psFg, 0, 0, half,
                         half, core::emtrShape_ellipse, core::emtrDistr_linear,
                         core::scr_part_def_emtr_reg, kHitCloudNum, core::scr_part_def_brst);
    core::fx_part_create(b.fx_part, core::pfx_kind_exp, ps, exp, b.pfx_emtr_psFg, 0, 0, half, half,
                         core::emtrShape_ellipse, core::emtrDistr_linear,
                         core::scr_part_def_emtr_reg, kHitExpNum, core::scr_part_def_brst);
}

void homing(o_bullet_par& b) {
    if (b.homing_enable != 1) return;
    // Looked up anew on each step: when no target is returned, the projectile gets no pull and
    // goes on with the velocity it has.
    const plat::Instance* t = plat::instance_get_active(b.homing_target);
    if (!t) return;
    const double dir = plat::point_direction(b.x, b.y, t->x, t->y);
    // Each axis has its own wobble, so the path weaves.
    const double w = b.homing_accel_wiggle;
    // Added to what accel_h and accel_v already hold, so homing runs before the move. For a
    // missile, 0.75 with a wiggle of 0.6 gives each axis a strength between 0.15 and 1.35; a
    // wiggle above homing_accel could turn an axis away from the target.
    b.accel_h += plat::len_x(b.homing_accel + plat::random_range(-w, w), dir);
    b.accel_v += plat::len_y(b.homing_accel + plat::random_range(-w, w), dir);
    // The drawing turns to the velocity left by the previous step. At a standstill there is no
    // direction to take, so the last angle stays.
    if (b.vel_h != 0 || b.vel_v != 0)
        b.anch_write(core::pos_r, plat::point_direction(0, 0, b.vel_h, b.vel_v));
}

// Only on the tick frames, at where this step's move has put it.
void world_contacts(o_bullet_par& b) {
    if (b.starS_obj_col_enable != 1 || (core::tick_now != 1 && core::tick_now != 2)) return;
    const double x = b.posAnch.crnt(core::pos_x), y = b.posAnch.crnt(core::pos_y);
    // The band is tested on tick 2 alone, asteroids on both ticks; past the edge the overlap query
    // is skipped.
    if (core::tick_now == 2 && (x < kBandLeft || x > kBandRight)) {
        death_send(b);
        return;
    }
    if (plat::instance_place(x, y, o_asteroid_par::kind_id(), b.id) != plat::noone) death_send(b);
}

// Tests before it subtracts: at a dt_f of 1, a count of 180 reaches 0 on the 180th idle step and
// the death is sent on the 181st. A count of 0 ends the projectile on its first idle step.
void lifespan(o_bullet_par& b) {
    if (b.lifespan_enable != 1) return;
    if (b.lifespan_cD_crnt > 0)
        b.lifespan_cD_crnt -= core::dt_f;
    else
        death_send(b);
}

void pulse(o_bullet_par& b) {
    if (!b.oncam || b.pulse != 1) return;
    // The scale comes ready-made from o_vis, so comets on screen together pulse in unison.
    if (const core::o_vis* vis = plat::inst<core::o_vis>())
        b.rel_write(core::pos_sclX, vis->posfx_comet_pulse_scale_crnt);
}

void trail(o_bullet_par& b) {
    if (b.pfx_trail_enable != 1) return;
    b.fx_trail_flipFlop = 1 - b.fx_trail_flipFlop;
    if (b.fx_trail_flipFlop == 1) b.fx_part.request(core::pfx_kind_extra);
    core::fx_part_execute(b, b.fx_part);
}

}  // namespace

// A range and not a list: it rests on the order of the gS_ values, so a state inserted between the
// two ends would let projectiles step in it too.
bool bullet_par_steps_in(int game_state) {
    return game_state >= core::gS_menu && game_state <= core::gS_playEnd;
}

// ---------------------------------------------------------------------------------------------
void o_bullet_par::ev_create() {
    o_starS_obj_par::ev_create();
    posAnch.crnt(core::pos_sclX) = 1;
    posAnch.crnt(core::pos_sclY) = 1;
    // scr_turret_par_spawn_bullet reads vel_max off the new instance to set its first velocity, so
    // a kind's speed belongs in its ev_create.
    vel_max = 9;
    drag = 1;
    homing_enable = 0;
    homing_target = plat::noone;
    homing_accel = 0.25;
    homing_accel_wiggle = 0.1;
    lifespan_enable = 0;
    lifespan_cD_max = lifespan_cD_crnt = 0;
    offcam_destroy = 1;
    starS_obj_col_enable = 1;
    hit = 0;
    hit_death = 1;
    hit_death_snd =
        plat::choose({core::snd_bullet_hit_a, core::snd_bullet_hit_b, core::snd_bullet_hit_c});
    pfx_death_triggered = 0;
    pulse = 0;
    pfx_trail_enable = 0;
    fx_trail_flipFlop = 0;
}

void o_bullet_par::sprite_set(const char* name) {
    sprt_idle = plat::sprite_get(name);
    sprite_index = sprt_idle;
    position_dimensions_bbox(sprt_idle);
    // The factors are read here, so a kind that changes on_cam_buff_f_w or on_cam_buff_f_h must do
    // so before calling sprite_set, as the comet does.
    on_cam_buff_w = w * on_cam_buff_f_w;
    on_cam_buff_h = h * on_cam_buff_f_h;
}

void o_bullet_par::ev_step() {
    o_starS_obj_par::ev_step();
    if (bullet_par_steps_in(core::gameState)) scr_bullet_par_gS_DEFAULT(*this);
}

void o_bullet_par::ev_draw() {
    if (!oncam) return;
    // image_xscale serves both axes, which is why the pulse, the flare and the fade write only
    // pos_sclX.
    core::draw_sprite_ext_vyk(sprt_idle, image_index, x, y, image_xscale, image_xscale, image_angle,
                              core::kPosWhite, image_alpha);
}

void o_bullet::ev_create() {
    o_bullet_par::ev_create();
    sprite_set("spr_bullet");
    scr_bullet_pfx_create(*this);
}

void o_missile::ev_create() {
    o_bullet_par::ev_create();
    vel_max = 8;
    drag = 0.99;
    homing_enable = 1;
    // The id is taken once, at creation. Without a character it stays noone and the missile flies
    // on unguided.
    if (const auto* p = plat::inst<o_player>()) homing_target = p->id;
    homing_accel = 0.75;
    homing_accel_wiggle = 0.6;
    lifespan_enable = 1;
    lifespan_cD_max = lifespan_cD_crnt = 180;
    offcam_destroy = 0;
    hit_death_snd = plat::choose({core::snd_missile_hit_a, core::snd_missile_hit_b});
    sprite_set("spr_missile");
    scr_missile_pfx_create(*this);
}

void o_comet::ev_create() {
    o_bullet_par::ev_create();
    vel_max = 10;
    on_cam_buff_f_w = 1.5;
    on_cam_buff_f_h = 4.5;  // its tail reaches far above it
    // A comet starts above the screen; with offcam_destroy at 1 its first step off camera would
    // remove it before the warning could show.
    offcam_destroy = 0;
    starS_obj_col_enable = 0;
    hit_death = 0;
    pulse = 1;
    warning_x = warning_y = warning_scl = 0;
    sprt_warning = plat::sprite_get("spr_comet_warning");
    sprite_set("spr_comet");
    scr_bullet_pfx_create(*this);
    core::audio_sound_play(core::snd_comet_spawn, core::chnl_sfx, false, 0);
}

void o_comet::ev_step() {
    o_bullet_par::ev_step();
    // Called after the comet's own step and outside its game state test, so the marker keeps
    // easing in states where the comet itself stands still.
    scr_comet_warning(*this);
}

void o_comet::ev_draw() {
    o_bullet_par::ev_draw();
    // Kept apart from the body's drawing, which returns when off camera: that is just when the
    // marker is needed.
    if (warning_scl > 0)
        core::draw_sprite_ext_vyk(sprt_warning, 0, warning_x, warning_y, warning_scl, warning_scl,
                                  0, core::kPosWhite, 1);
}

// ---------------------------------------------------------------------------------------------
void scr_bullet_par_gS_DEFAULT(o_bullet_par& b) {
    // Comes before the states, so a projectile dropped this way gets no flare, fade or sound.
    if (!b.oncam && b.offcam_destroy == 1) {
        plat::instance_destroy(b.id);
        return;
    }
    switch (b.localState) {
        case lS_create:
            scr_starS_obj_lS_create(b);
            break;
        case lS_idle:
            scr_bullet_par_lS_idle(b);
            break;
        case lS_death:
            scr_bullet_par_lS_death(b);
            break;
        case lS_destroy:
            plat::instance_destroy(b.id);
            // Returns past position_update_system, which must not run on an instance just
            // destroyed.
            return;
        default:
            break;
    }
    b.position_update_system();
}

void scr_bullet_par_lS_idle(o_bullet_par& b) {
    // The order matters: the pull feeds the move, and the contact tests read the anchor position
    // that the move wrote.
    homing(b);
    if (b.orbit == 1)
        scr_starS_obj_mv_orbit(b);
    else
        scr_starS_obj_mv_def(b);
    world_contacts(b);
    lifespan(b);
    pulse(b);
    trail(b);
}

void scr_bullet_par_lS_death(o_bullet_par& b) {
    using namespace core;
    // Nobody would see the effect, so an off-camera death goes straight to removal.
    if (!b.oncam) {
        b.localState = lS_destroy;
        return;
    }
    // The target alpha doubles as a latch: both branches set it to 0, so the eases and the sound
    // start on the first death step and are not restarted on later ones.
    if (b.posRel.at(row_trg, pos_a) != 0) {
        if (b.hit == 1) {
            position_set(b.posRel, pos_sclX, 1, kFlareScale, 0, kFlareLen, EaseId::inCirc);
            position_set(b.posRel, pos_a, 1, 0, 0, kFlareLen, EaseId::outCubic);
            audio_sound_play(b.hit_death_snd, chnl_sfx, false, 0);
        } else {
            position_set(b.posRel, pos_sclX, 1, 0, 0, kFadeLen, EaseId::outQuint);
            position_set(b.posRel, pos_a, 1, 0, 0, kFadeLen, EaseId::outQuint);
            audio_sound_play(snd_starS_obj_vanish, chnl_sfx, false, 0);
        }
    }
    if (b.pfx_death_triggered == 0) {
        b.pfx_death_triggered = 1;
        if (b.hit == 1) {
            b.fx_part.request(pfx_kind_cloud);
            b.fx_part.request(pfx_kind_exp);
        } else if (vis_graphics_high()) {
            b.fx_part.request(pfx_star_death_exp);
            b.fx_part.request(pfx_star_death_cloud);
        }
    }
    // Compares with exactly 0, so an alpha ease added here must end on 0 or the projectile would
    // never be removed.
    if (b.posRel.crnt(pos_a) == 0) b.localState = lS_destroy;
    fx_part_execute(b, b.fx_part);
}

void scr_bullet_pfx_create(o_bullet_par& b) {
    // The family's part goes first, since hit_rows_create needs pfx_emtr_psFg and gives up while
    // it is kNoPart.
    scr_starS_oPar_pfx_create(b);
    if (const core::o_vis* vis = plat::inst<core::o_vis>())
        hit_rows_create(b, vis->partT_bullet_hit_cloud, vis->partT_bullet_hit_exp,
                        vis->pfx_bullet_emtr_h_half);
}

void scr_missile_pfx_create(o_bullet_par& b) {
    scr_starS_oPar_pfx_create(b);
    const core::o_vis* vis = plat::inst<core::o_vis>();
    if (!vis) return;
    hit_rows_create(b, vis->partT_missile_hit_cloud, vis->partT_missile_hit_exp,
                    vis->pfx_missile_emtr_h_half);
    const double half = vis->pfx_missile_emtr_h_half;
    // Unlike the hit rows this one has no emitter, so it takes no region routine and bursts
    // through fx_part_noEmtr_burst_def.
    core::fx_part_create(b.fx_part, core::pfx_kind_extra, vis->part_system_fg,
                         vis->partT_missile_trail, plat::kNoPart, 0, 0, half, half,
                         core::emtrShape_ellipse, core::emtrDistr_linear, nullptr, 1,
                         core::fx_part_noEmtr_burst_def);
}

void scr_comet_warning(o_comet& c) {
    const core::o_cam* cam = plat::inst<core::o_cam>();
    if (!cam) return;
    const double x0 = cam->x, y0 = cam->y, x1 = cam->cam_end_x, y1 = cam->cam_end_y;
    if (!c.oncam && c.y < y1) {
        // Measured from the middle of the screen's top edge. A comet 1000 straight above it gets a
        // target of 1.5; from 4000 on the target is 0 or less, and nothing is drawn while the
        // scale is not above 0.
        const double d = std::hypot(c.x - cam->cam_cent_x, c.y - y0);
        const double target = 2 - d / kWarningFar;
        // Closes a fifth of the gap at each call: toward a steady 1.5, the scale goes 0, 0.3,
        // 0.54.
        c.warning_scl += kWarningShare * (target - c.warning_scl);
        // The margin grows with the marker, so a larger one is held further from the edge: 96 at a
        // scale of 1.5.
        const double m = kWarningMargin * c.warning_scl;
        c.warning_x = std::max(x0 + m, std::min(c.x, x1 - m));
        c.warning_y = std::max(y0 + m, std::min(c.y, y1 - m));
    } else {
        // On camera, or once past the bottom edge, the marker shrinks away at the place it last
        // had.
        c.warning_scl = core::lerp_to(c.warning_scl, 0, 0.2, 0.01);
    }
}

}  // namespace actors
