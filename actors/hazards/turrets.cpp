/*
 * Aims, charges, fires and draws the turrets. Idle moves the turret, then calls the aim and shoot
 * scripts held in its fields, which a kind's ev_create fills after running the base's; without a
 * character, or when broken, the end script winds the shot down instead. shoot_active splits the
 * cycle into the charge, counted by shoot_cD_crnt, and the fire. Bullets and missiles become
 * instances of their own, while a beam is only numbers in its turret: laser_len_crnt is the length
 * it has grown to, laser_len_crnt_draw and the end point are what an asteroid leaves of it.
 */
#include "actors/hazards/turrets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "actors/hazards/o_bullet_par.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "core/audio/o_audio.h"
#include "core/draw/draw_wrappers.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/render/render.h"

namespace actors {
namespace {

using core::EaseId;
using core::PosChannel;

constexpr double kRestScale = 1.5;
constexpr double kKickLen = 50;
constexpr double kLaserRetractShare = 0.1;
constexpr double kLaserRetractGap = 1;
constexpr double kLaserPulseLen = 30;
constexpr double kRackScale = 0.75;
constexpr double kRackSpacing = 20;
constexpr double kRackSlide = 12;

// Named one by one, so a new game state leaves the turrets still until it is added here.
bool steps_in(int state) {
    switch (state) {
        case core::gS_menu:
        case core::gS_playStart:
        case core::gS_play:
        case core::gS_playDeath:
        case core::gS_playScores:
        case core::gS_playEnd:
            return true;
        default:
            return false;
    }
}

// The character, read only while it lives.
o_player* player_live() {
    return plat::inst<o_player>();
}

bool anch_easing(const o_turret_par& t, PosChannel ch) {
    return t.posAnch.at(core::row_new, ch) == 1;
}

void anch_scale_ease(o_turret_par& t, double target, double len, EaseId ease) {
    // Starts from the current scale, so an ease that interrupts another does not jump.
    core::position_set(t.posAnch, core::pos_sclX, t.posAnch.crnt(core::pos_sclX), target, 0, len,
                       ease);
}

// The head's angle brought to the same turn as dir, then moved toward it by a share.
double turn_toward(double angle, double dir, double share) {
    // Shifting the angle by a turn makes the head take the short way across 0. From 350 toward 10
    // with a share of 0.2, the angle becomes -10 and the result is -6, not 282. The result can
    // thus lie outside 0 to 360, which the next call corrects again, by one turn at most.
    if (dir - angle < -180)
        angle -= 360;
    else if (dir - angle > 180)
        angle += 360;
    return angle + (dir - angle) * share;
}

// Pushed back along the shot, to spring back through the family's recoil; the swell only on
// high graphics.
void kick_back(o_turret_par& t, double dir) {
    using namespace core;
    // The shot's own length of recoil: the kinds set it 3 below the gap between two shots, so one
    // kick is over before the next begins. For a shot along 0 degrees the turret is pushed to -50
    // on x and 0 on y.
    const double len = t.fx_pos_shoot_burst_recoil_t;
    position_set(t.posRel, pos_x, t.posRel.crnt(pos_x), plat::len_x(kKickLen, dir + 180), 0, len,
                 EaseId::outBack);
    position_set(t.posRel, pos_y, t.posRel.crnt(pos_y), plat::len_y(kKickLen, dir + 180), 0, len,
                 EaseId::outBack);
    if (vis_graphics_high())
        position_set(t.posRel, pos_sclX, t.posRel.crnt(pos_sclX), t.fx_pos_shoot_burst_scl, 0, len,
                     EaseId::outBack);
    t.fx_pos_recoil_active = 1;
}

void charge_flash_off(o_turret_par& t) {
    t.fx_pos_charge_flash = 0;
}

// ---- the beam

void laser_end_set(o_turret_laser_par& t, double len) {
    // Takes the anchor's angle, the one the aim writes. It moves only the end point; the lengths
    // are the caller's to keep in step.
    const double d = t.posAnch.crnt(core::pos_r);
    t.laser_x = t.x + plat::len_x(len, d);
    t.laser_y = t.y + plat::len_y(len, d);
}

// The beam stops at the centre of the asteroid it enters first.
void laser_asteroid_cut(o_turret_laser_par& t) {
    t.laser_hit_asteroid_list =
        plat::collision_line_list(t.x, t.y, t.laser_x, t.laser_y, o_asteroid_par::kind_id(), t.id);
    // The front of the list is taken for the nearest asteroid, so the cut depends on the query
    // returning its hits in order along the line.
    if (t.laser_hit_asteroid_list.empty()) return;
    const plat::Instance* a = plat::instance_get(t.laser_hit_asteroid_list.front());
    if (!a) return;
    const double d = std::hypot(a->x - t.x, a->y - t.y);
    // An asteroid whose centre lies beyond the beam's length does not cut it yet: at a length of
    // 400, one centred 430 away may be touched, but the beam keeps its 400. The cut leaves
    // laser_len_crnt alone, so growth and retraction go on beneath it and the beam is long again
    // as soon as the way is free.
    if (d < t.laser_len_crnt) {
        t.laser_len_crnt_draw = d;
        laser_end_set(t, d);
    }
}

void laser_pulse(o_turret_laser_par& t) {
    // At the end of each swing the two ends trade places, so the thickness runs 0.8 to 1.2 and
    // back, 30 each way.
    if (t.laser_sclY_ease_t >= kLaserPulseLen) {
        t.laser_sclY_ease_t = 0;
        std::swap(t.laser_sclY_ease_start, t.laser_sclY_ease_targ);
    }
    t.laser_sclY_crnt = core::ease_inOutQuad(t.laser_sclY_ease_start, t.laser_sclY_ease_targ, false,
                                             t.laser_sclY_ease_t, kLaserPulseLen);
    t.laser_sclY_ease_t += core::dt_f;
}

void laser_beam_set(o_turret_laser_par& t) {
    // The full length goes in first because the asteroid query runs along the line to that end
    // point; the cut then shortens it. Callers that test for the character must do so after this,
    // or the beam would reach through asteroids.
    t.laser_len_crnt_draw = t.laser_len_crnt;
    laser_end_set(t, t.laser_len_crnt);
    laser_asteroid_cut(t);
    laser_pulse(t);
}

void laser_retract(o_turret_laser_par& t) {
    // Works in small steps and has to be called until the length is 0. It never tests for the
    // character, so a beam being withdrawn does no harm.
    if (t.laser_len_crnt <= 0) return;
    t.laser_len_crnt = core::lerp_to(t.laser_len_crnt, 0, kLaserRetractShare, kLaserRetractGap);
    laser_beam_set(t);
}

// Through the shape the character's own contacts use, once a shot.
void laser_player_test(o_turret_laser_par& t) {
    if (t.laser_hit_player == 1) return;
    o_player* p = player_live();
    if (!p) return;
    // Set before the shape is taken, so the shape follows the animation frame set the character is
    // showing.
    p->mask_index = p->img_body.ani_sprtCrnt;
    const plat::Shape s = plat::instance_shape(*p);
    // A negative result means the segment misses the shape. The segment ends at the cut end point,
    // so an asteroid in between shelters the character.
    if (plat::shape_segment_entry(s, t.x, t.y, t.laser_x, t.laser_y) < 0) return;
    // Raised before the hit is handed over and lowered only when the next shot starts, so the shot
    // is spent whatever comes of the hit.
    t.laser_hit_player = 1;
    scr_player_hit(*p, "turret_laser");
}

void laser_fire_start(o_turret_laser_par& t) {
    t.shoot_cD_crnt = t.shoot_cD_max;
    t.shoot_active = 1;
    t.shoot_active_cD_crnt = t.shoot_active_cD_max;
    charge_flash_off(t);
    t.laser_hit_player = 0;
    // What follows is only for show; the state of the shot must be complete above this line, or
    // low graphics would fire differently.
    if (!core::vis_graphics_high()) return;
    anch_scale_ease(t, t.fx_pos_shoot_recoil_scl, t.shoot_active_cD_max, EaseId::outSine);
    kick_back(t, t.posAnch.crnt(core::pos_r));
}

// The growth runs at the elapsed time capped at its length: a long frame still ends at 750.
void laser_fire_step(o_turret_laser_par& t) {
    t.shoot_active_cD_crnt -= core::dt_f;
    const double elapsed = t.shoot_active_cD_max - t.shoot_active_cD_crnt;
    const double tm = t.laser_len_ease_t_max;
    // With a growth length of 30, half the shot's 60, the beam leaps out and then holds. At a dt_f
    // of 1 the first step gives 1 - (29/30)^5, about 0.156 of 750, or 117.
    t.laser_len_crnt = core::ease_outQuint(0, kLaserLen, false, std::min(elapsed, tm), tm);
    laser_beam_set(t);
    laser_player_test(t);
}

// laser_len_crnt is left as it is: the charge that starts now withdraws the beam step by step. On
// high graphics the turret swells over the whole charge, which shows how near the next shot is.
void laser_fire_end(o_turret_laser_par& t) {
    t.shoot_active = 0;
    t.shoot_cD_crnt = t.shoot_cD_max;
    t.shoot_active_cD_crnt = t.shoot_active_cD_max;
    charge_flash_off(t);
    if (core::vis_graphics_high())
        anch_scale_ease(t, t.fx_pos_shoot_charge_scl, t.shoot_cD_max, EaseId::outSine);
}

// ---- drawing

void draw_part(plat::SpriteId spr, double x, double y, double scl, double rot, uint32_t blend,
               double alpha, bool flash) {
    // The flash replaces the sprite's colours and its blend with plain white but keeps its outline
    // and alpha.
    if (flash)
        plat::draw_sprite_flat(spr, 0, x, y, scl, scl, rot, 0xFFFFFF, alpha);
    else
        core::draw_sprite_ext_vyk(spr, 0, x, y, scl, scl, rot, blend, alpha);
}

// Loaded missiles slide forward as the charge fills and leave one by one as they fire.
void missile_rack_draw(const o_turret_missile_par& t) {
    const double scl = t.image_xscale, dir = t.dir_base_crnt;
    // Runs from 0 to 1 over the charge: with 30 of 120 left it is 0.75, a slide of 9 at scale 1.
    // During a burst the countdown stays at or just below 0, so the rack stays forward.
    const double fill = t.shoot_cD_max != 0 ? 1 - t.shoot_cD_crnt / t.shoot_cD_max : 0;
    const double px = t.x + plat::len_x(kRackSlide * scl * fill, dir);
    const double py = t.y + plat::len_y(kRackSlide * scl * fill, dir);
    for (int i = 0; i < t.shoot_burst_num_max - t.shoot_burst_num_crnt; ++i) {
        // Centred for three missiles, at -20, 0 and 20 across the base; the one at 20 goes first.
        // A different shoot_burst_num_max would sit off centre.
        const double off = (i - 1) * kRackSpacing * scl;
        core::draw_sprite_ext_vyk(t.sprt_rack, 0, px + plat::len_x(off, dir - 90),
                                  py + plat::len_y(off, dir - 90), kRackScale * scl,
                                  kRackScale * scl, dir, t.image_blend, t.image_alpha);
    }
}

void beam_draw(const o_turret_laser_par& t) {
    if (t.laser_len_crnt <= 0) return;
    const double sy = t.laser_sclY_crnt * t.image_xscale;
    // The strip is stretched by its share of kLaserLen, so its sprite has to be as long as a full
    // beam at scale 1. The cut length is used here, which makes the strip meet the end piece.
    core::draw_sprite_ext_vyk(t.sprt_beam, 0, t.x, t.y, t.laser_len_crnt_draw / kLaserLen, sy,
                              t.image_angle, t.image_blend, t.image_alpha);
    core::draw_sprite_ext_vyk(t.sprt_beam_end, 0, t.laser_x, t.laser_y, t.image_xscale, sy,
                              t.image_angle, t.image_blend, t.image_alpha);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
void o_turret_par::ev_create() {
    o_starS_obj_par::ev_create();
    posAnch.crnt(core::pos_sclX) = kRestScale;
    posAnch.crnt(core::pos_sclY) = kRestScale;
    // Read in the idle state to choose between shooting and winding down.
    player_exists = plat::instance_exists_kind(o_player::kind_id()) ? 1 : 0;
    shoot_ended = 0;
    scrpt_aim = core::script_for<o_turret_par>(scr_turret_par_aim);
    // The base has no shot of its own, and idle calls this field without a test, so every kind has
    // to fill it.
    scrpt_shoot = nullptr;
    scrpt_shoot_end = core::script_for<o_turret_par>(scr_turret_par_shoot_end);
    base_enabled = 0;
    bullet = o_bullet::kind_id();
    dir_head_lerpVal = 0.2;
    dir_head_lerpVal_shooting = 0.1;
    dir_base_lerpVal = 0.03;
    dir_base_crnt = posAnch.crnt(core::pos_r);
    shoot_active = 0;
    shoot_cD_max = shoot_cD_crnt = 75;
    shoot_burst_num_max = 3;
    shoot_burst_num_crnt = 0;
    shoot_burst_cD_max = 18;
    shoot_burst_cD_crnt = 0;
    hit = 0;
    fx_pos_shoot_charge_scl = 1.95;
    fx_pos_shoot_recoil_scl = 1.29;
    fx_pos_charge_flash = 0;
    fx_pos_charge_flash_t = 6;
}

// Goes at the end of a kind's ev_create. The measuring comes before the buffers, which are made
// from w and h.
void o_turret_par::head_set(const char* sprite) {
    sprt_idle = plat::sprite_get(sprite);
    sprite_index = sprt_idle;
    position_dimensions_bbox(sprt_idle);
    on_cam_buff_w = w * 1.5;
    on_cam_buff_h = h * 1.5;
    scr_starS_oPar_pfx_create(*this);
}

void o_turret_par::ev_step() {
    o_starS_obj_par::ev_step();
    if (steps_in(core::gameState)) scr_turret_par_gS_DEFAULT(*this);
}

void o_turret_par::ev_draw() {
    // Before the camera test, since the beam of a turret off screen can still reach into view;
    // drawn first, it also lies under the base and head.
    if (auto* laser = dynamic_cast<const o_turret_laser_par*>(this)) beam_draw(*laser);
    if (!oncam) return;
    const bool flash = fx_pos_charge_flash == 1;
    const double scl = image_xscale;
    if (sprt_base != plat::kNoSprite)
        draw_part(sprt_base, x, y, scl, dir_base_crnt, image_blend, image_alpha, flash);
    // Left out during the flash, as the missiles would keep their colours on a white turret.
    if (auto* m = dynamic_cast<const o_turret_missile_par*>(this); m && !flash)
        missile_rack_draw(*m);
    draw_part(sprt_idle, x, y, scl, image_angle, image_blend, image_alpha, flash);
}

void o_turret_bullet_par::ev_create() {
    o_turret_par::ev_create();
    scrpt_aim = core::script_for<o_turret_par>(scr_turret_bullet_aim);
    scrpt_shoot = core::script_for<o_turret_par>(scr_turret_bullet_shoot);
    fx_pos_shoot_burst_recoil_t = shoot_burst_cD_max - 3;
    fx_pos_shoot_burst_scl = 1.25;
    head_set("spr_turret_bullet");
}

void o_turret_laser_par::ev_create() {
    o_turret_par::ev_create();
    // The end of the shot also needs the laser's type, for the beam. The aim stays the base's,
    // which has no camera test, so this turret tracks the character off screen as well.
    scrpt_shoot = core::script_for<o_turret_laser_par>(scr_turret_laser_shoot);
    scrpt_shoot_end = core::script_for<o_turret_laser_par>(scr_turret_laser_shoot_end);
    dir_head_lerpVal = 0.1;
    // While firing the head closes only a hundredth of the angle per step: 40 degrees behind, it
    // turns by 0.4, which leaves the character time to outrun the beam.
    dir_head_lerpVal_shooting = 0.01;
    shoot_cD_max = shoot_cD_crnt = 150;
    sound_charged = core::snd_turret_laser_charged;
    fx_pos_shoot_charge_scl = 1.65;
    fx_pos_shoot_burst_recoil_t = shoot_burst_cD_max - 3;
    fx_pos_shoot_burst_scl = 1.25;
    shoot_active_cD_max = shoot_active_cD_crnt = 60;
    laser_len_crnt = laser_len_crnt_draw = 0;
    // Derived from the line above the beam's lengths, so a kind that changes the shot's duration
    // must set this again.
    laser_len_ease_t_max = shoot_active_cD_max / 2;
    laser_x = laser_y = 0;
    laser_hit_player = 0;
    laser_hit_asteroid_list.clear();
    laser_sclY_crnt = 0.8;
    laser_sclY_ease_start = 0.8;
    laser_sclY_ease_targ = 1.2;
    laser_sclY_ease_t = 0;
    sprt_beam = plat::sprite_get("spr_turret_laser_beam");
    sprt_beam_end = plat::sprite_get("spr_turret_laser_beam_end");
    head_set("spr_turret_laser");
}

void o_turret_laser_par::ev_clean_up() {
    laser_hit_asteroid_list.clear();
    laser_hit_asteroid_list.shrink_to_fit();
    o_turret_par::ev_clean_up();
}

void o_turret_missile_par::ev_create() {
    o_turret_par::ev_create();
    scrpt_aim = core::script_for<o_turret_par>(scr_turret_bullet_aim);
    scrpt_shoot = core::script_for<o_turret_par>(scr_turret_bullet_shoot);
    base_enabled = 1;
    bullet = o_missile::kind_id();
    // The base follows at the share of a resting head; during a burst the head drops to 0.1 and
    // the base turns faster than it.
    dir_base_lerpVal = 0.2;
    shoot_cD_max = shoot_cD_crnt = 120;
    shoot_burst_cD_max = 30;
    sound_charged = core::snd_turret_missile_charged;
    sound_shoot = core::snd_turret_missile_shoot;
    sound_shoot_last = core::snd_turret_missile_shoot_last;
    // Must come after shoot_burst_cD_max has its new value: 27 here, where the base's 18 would
    // give 15.
    fx_pos_shoot_burst_recoil_t = shoot_burst_cD_max - 3;
    fx_pos_shoot_burst_scl = 1.25;
    sprt_base = plat::sprite_get("spr_turret_missile_base");
    sprt_rack = plat::sprite_get("spr_missile");
    head_set("spr_turret_missile");
}

// ---------------------------------------------------------------------------------------------
void scr_turret_par_gS_DEFAULT(o_turret_par& t) {
    switch (t.localState) {
        case lS_create:
            scr_starS_obj_lS_create(t);
            break;
        case lS_idle:
            scr_turret_par_lS_idle(t);
            break;
        case lS_broken:
            scr_turret_par_lS_broken(t);
            break;
        case lS_death:
            scr_starS_obj_lS_death(t);
            break;
        case lS_destroy:
            plat::instance_destroy(t.id);
            return;
        default:
            break;
    }
    t.position_update_system();
}

namespace {

// Shared by idle and broken, so a broken turret still drifts or orbits and finishes the recoil of
// its last shot.
void move_and_recoil(o_turret_par& t) {
    if (t.orbit == 1)
        scr_starS_obj_mv_orbit(t);
    else
        scr_starS_obj_mv_def(t);
    scr_starS_obj_posFX_rel_elasticRecoil(t);
}

}  // namespace

void scr_turret_par_lS_idle(o_turret_par& t) {
    move_and_recoil(t);
    if (t.player_exists == 1) {
        // Aim first: the shot leaves along the anchor angle that the aim has just written.
        t.scrpt_aim(t);
        t.scrpt_shoot(t);
    } else if (t.shoot_ended == 0) {
        t.scrpt_shoot_end(t);
    }
}

void scr_turret_par_lS_broken(o_turret_par& t) {
    move_and_recoil(t);
    // Repeated on each step until shoot_ended is set, so an end script has to bear being called
    // many times.
    if (t.shoot_ended == 0) t.scrpt_shoot_end(t);
}

void scr_turret_par_aim(o_turret_par& t) {
    const o_player* p = player_live();
    if (!p) return;
    const double dir = plat::point_direction(t.x, t.y, p->x, p->y);
    // A smaller share during the shot makes the head lag, so a moving character can get out of the
    // line of fire.
    const double share = t.shoot_active == 1 ? t.dir_head_lerpVal_shooting : t.dir_head_lerpVal;
    t.anch_write(core::pos_r, turn_toward(t.posAnch.crnt(core::pos_r), dir, share));
    if (t.base_enabled == 1)
        t.dir_base_crnt = turn_toward(t.dir_base_crnt, dir, t.dir_base_lerpVal);
}

void scr_turret_bullet_aim(o_turret_par& t) {
    if (t.oncam) scr_turret_par_aim(t);
}

// Off camera the cycle waits where it is, also in the middle of a burst.
void scr_turret_bullet_shoot(o_turret_par& t) {
    using namespace core;
    if (!t.oncam) return;
    if (t.shoot_active == 0) {
        if (t.shoot_cD_crnt > 0) {
            t.shoot_cD_crnt -= dt_f;
            // At a dt_f of 1 the flash covers the last six steps of the charge, with 5 down to 0
            // left. The sound comes once, as the next step finds the count used up and opens the
            // burst.
            if (t.shoot_cD_crnt < t.fx_pos_charge_flash_t) t.fx_pos_charge_flash = 1;
            if (t.shoot_cD_crnt <= 0) audio_sound_play(t.sound_charged, chnl_sfx, false, 0);
            return;
        }
        t.shoot_active = 1;
        t.shoot_burst_num_crnt = 0;
        t.shoot_burst_cD_crnt = 0;
        charge_flash_off(t);
        if (vis_graphics_high())
            anch_scale_ease(t, t.fx_pos_shoot_recoil_scl,
                            t.shoot_burst_cD_max * t.shoot_burst_num_max, EaseId::outSine);
        return;
    }
    // The gap also follows the last shot, so the turret recharges only once it has passed. At a
    // dt_f of 1, 18 steps use up the gap and the next one fires: shots are 19 steps apart.
    if (t.shoot_burst_cD_crnt > 0) {
        t.shoot_burst_cD_crnt -= dt_f;
        return;
    }
    if (t.shoot_burst_num_crnt < t.shoot_burst_num_max) {
        scr_turret_par_spawn_bullet(t, t.posAnch.crnt(pos_r));
        t.shoot_burst_cD_crnt = t.shoot_burst_cD_max;
        // Counted even if no projectile could be made, so a failing spawn cannot hold the burst
        // open.
        t.shoot_burst_num_crnt += 1;
        const bool last = t.shoot_burst_num_crnt == t.shoot_burst_num_max;
        audio_sound_play(last ? t.sound_shoot_last : t.sound_shoot, chnl_sfx, false, 0);
        return;
    }
    t.shoot_active = 0;
    t.shoot_cD_crnt = t.shoot_cD_max;
    t.shoot_burst_num_crnt = 0;
    t.shoot_burst_cD_crnt = 0;
    charge_flash_off(t);
    if (vis_graphics_high())
        anch_scale_ease(t, t.fx_pos_shoot_charge_scl, t.shoot_cD_max, EaseId::outSine);
}

void scr_turret_par_spawn_bullet(o_turret_par& t, double dir) {
    auto* b = plat::inst_get<o_starS_obj_par>(
        plat::instance_create_layer(t.x, t.y, "lyr_bullet", t.bullet));
    if (b) {
        b->anch_write(core::pos_r, dir);
        // The speed is the kind's own vel_max: along 0 degrees a bullet starts with 9 on x and 0
        // on y, a missile with 8.
        b->vel_h = plat::len_x(b->vel_max, dir);
        b->vel_v = plat::len_y(b->vel_max, dir);
        if (core::vis_graphics_high())
            core::position_set(b->posRel, core::pos_sclX, 0, 1, 0, 60, EaseId::outBack);
    } else {
        plat::log_line("scr_turret_par_spawn_bullet: no projectile of kind " +
                       plat::kind_name(t.bullet));
    }
    kick_back(t, dir);
}

// Only its charge waits for the camera: a beam grows, hits and retracts off camera too.
void scr_turret_laser_shoot(o_turret_laser_par& t) {
    using namespace core;
    if (t.shoot_active == 0) {
        if (t.shoot_cD_crnt > 0) {
            if (t.oncam) {
                t.shoot_cD_crnt -= dt_f;
                if (t.shoot_cD_crnt < t.fx_pos_charge_flash_t) t.fx_pos_charge_flash = 1;
                if (t.shoot_cD_crnt <= 0)
                    audio_sound_play(snd_turret_laser_charged, chnl_sfx, false, 0);
            }
            // Outside the camera test, so the beam of the last shot is drawn in even while the
            // charge waits.
            laser_retract(t);
            return;
        }
        laser_fire_start(t);
        return;
    }
    // Includes 0, so at a dt_f of 1 a shot of 60 runs for 61 steps, and the capped growth is not
    // disturbed by the extra one.
    if (t.shoot_active_cD_crnt >= 0)
        laser_fire_step(t);
    else
        laser_fire_end(t);
}

void scr_turret_par_shoot_end(o_turret_par& t) {
    t.shoot_active = 0;
    t.shoot_cD_crnt = t.shoot_cD_max;
    t.shoot_burst_num_crnt = 0;
    t.shoot_burst_cD_crnt = 0;
    charge_flash_off(t);
    // This can run on many steps in a row; restarting the ease each time from the current scale
    // would keep it from ever settling.
    if (!anch_easing(t, core::pos_sclX))
        anch_scale_ease(t, kRestScale, t.shoot_cD_max, EaseId::outElastic);
}

void scr_turret_laser_shoot_end(o_turret_laser_par& t) {
    scr_turret_par_shoot_end(t);
    t.shoot_active_cD_crnt = t.shoot_active_cD_max;
    // The beam is withdrawn over as many calls as it needs, and shoot_ended is raised on the call
    // after its length reached 0. Raising it earlier would stop the calls and leave a piece of
    // beam standing.
    if (t.laser_len_crnt > 0)
        laser_retract(t);
    else
        t.shoot_ended = 1;
}

}  // namespace actors
