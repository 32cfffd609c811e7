// The character's short states after a contact: the wall and asteroid bounces, the wormhole
// swap, and the way out of a run: the hit with its shields, the kill, the death fade and the
// removal.
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/hazards/turrets.h"
#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"

namespace actors {
namespace {

using core::EaseId;
using core::PosChannel;

constexpr double kBounceSquashSclX = 1.3;
constexpr double kBounceSquashSclY = 0.7;
constexpr double kContactOffFrames = 15;
constexpr double kWallOffsetBackFrames = 30;
constexpr double kSwapTravelFrames = 24;
constexpr double kSwapScaleFrames = 12;
constexpr double kSwapTurnFrames = 6;
constexpr double kSwapSclX = 0.1, kSwapSclY = 1.9;
constexpr double kDeathFadeFrames = 60;

// The angle equivalent to `to` that lies nearest to `from`.
double angle_nearest(double from, double to) {
    double d = std::fmod(from - to, 360.0);
    if (d < -180) d += 360;
    if (d >= 180) d -= 360;
    return from - d;
}

void jump_sound() {
    core::audio_sound_play(plat::choose({core::snd_player_jump_a, core::snd_player_jump_b}),
                           core::chnl_sfx, false, 0);
}

// The way out of a bounce: the out vector is both the acceleration and the velocity, so the
// first flight step moves by one and a half of it.
void bounce_exit(o_player& p, double spd, double dir) {
    using namespace core;
    p.localState = playerLS_fly;
    animation_set_sprite(p.img_body, p, p.sprt_fly);
    jump_sound();
    p.fly_accel_h += plat::len_x(spd, dir);
    p.fly_accel_v += plat::len_y(spd, dir);
    p.fly_vel_h = p.fly_accel_h;
    p.fly_vel_v = p.fly_accel_v;
    // On high graphics the flight stretch takes the scales over at once.
    if (!vis_graphics_high()) {
        position_set(p.posRel, pos_sclX, kBounceSquashSclX, 1, 0, 0, EaseId::none);
        position_set(p.posRel, pos_sclY, kBounceSquashSclY, 1, 0, 0, EaseId::none);
    }
}

bool anch_easing(const o_player& p) {
    for (int ch = 0; ch < core::kPosChannelCount; ++ch)
        if (p.posAnch.at(core::row_new, PosChannel(ch)) == 1) return true;
    return false;
}

void shield_lose(o_player& p) {
    using namespace core;
    p.shield_crnt -= 1;
    if (auto* pk = plat::inst<o_pickups>()) {
        pk->powerup[pwrup_player_shield].powerup_crnt = p.shield_crnt;
        if (p.shield_crnt == 0) {
            const int slots = std::clamp(pk->powerup_slot_max_crnt, 0, kPowerupSlotCount);
            for (int i = 0; i < slots; ++i) {
                if (pk->powerup_slot[size_t(i)] != pwrup_player_shield) continue;
                pk->powerup_slot[size_t(i)] = core::kNone;
                break;
            }
            pk->powerup_slot_all_full = 0;
        }
    } else {
        plat::log_line("scr_player_hit: no o_pickups; the shield's slot stays as it is");
    }
    audio_sound_play(plat::choose({snd_player_shield_lose_a, snd_player_shield_lose_b,
                                   snd_player_shield_lose_c}),
                     chnl_sfx, false, 0);
}

}  // namespace

void scr_player_lS_col_wall(o_player& p) {
    using namespace core;
    if (p.posRel.crnt(pos_sclX) != kBounceSquashSclX) return;
    position_set(p.posRel, pos_x, p.posRel.crnt(pos_x), 0, 0, kWallOffsetBackFrames,
                 EaseId::outCubic);
    position_set(p.posRel, pos_y, p.posRel.crnt(pos_y), 0, 0, kWallOffsetBackFrames,
                 EaseId::outCubic);
    // Never faster than the least bounce speed, where the asteroid takes the faster of the two.
    bounce_exit(p, std::min(0.75 * p.col_wall_out_spd, p.col_wall_spd_min), p.col_wall_out_dir);
    p.col_wall_enable = 0;
    p.col_wall_enable_reset_cD = kContactOffFrames;
}

void scr_player_lS_col_asteroid(o_player& p) {
    using namespace core;
    auto* a = plat::inst_get<o_asteroid_par>(p.col_asteroid);
    // The character rides the asteroid; one that has gone leaves it where it is.
    if (a) {
        p.anch_write(pos_x, a->x + p.col_asteroid_rel_x);
        p.anch_write(pos_y, a->y + p.col_asteroid_rel_y);
    }
    if (p.posRel.crnt(pos_sclX) != kBounceSquashSclX) return;
    bounce_exit(p, std::max(0.75 * p.col_asteroid_out_spd, p.fly_spd_max * 0.5),
                p.col_asteroid_out_dir);
    p.col_asteroid_enable = 0;
    p.col_asteroid_enable_reset_cD = kContactOffFrames;
    if (a) {
        a->col_num_crnt += 1;
        a->fx_part.request(pfx_kind_cloud);
        a->fx_part.request(pfx_kind_exp);
        fx_part_execute(*a, a->fx_part);
    }
}

void scr_player_swap_start(o_player& p, double tx, double ty, double td) {
    using namespace core;
    PosRecord& r = p.posAnch;
    p.localState = playerLS_swap;
    p.swap_stage = 0;
    position_set(r, pos_x, r.crnt(pos_x), tx, 0, kSwapTravelFrames, EaseId::inOutQuint);
    position_set(r, pos_y, r.crnt(pos_y), ty, 0, kSwapTravelFrames, EaseId::inOutQuint);
    // From a hair off the current value, so the squeeze runs even from where it would end.
    position_set(r, pos_sclX, r.crnt(pos_sclX) - 0.01, kSwapSclX, 0, kSwapScaleFrames,
                 EaseId::inOutQuint);
    position_set(r, pos_sclY, r.crnt(pos_sclY) - 0.01, kSwapSclY, 0, kSwapScaleFrames,
                 EaseId::inOutQuint);
    const double rot = r.crnt(pos_r);
    position_set(r, pos_r, rot, angle_nearest(rot, td + 90), 0, kSwapTurnFrames, EaseId::outCirc);
    p.swap_rot_prev = rot;
}

void scr_player_lS_swap(o_player& p) {
    using namespace core;
    PosRecord& r = p.posAnch;
    if (p.swap_stage == 0) {
        p.fx_part.request(pfx_player_swap_trail_cloud);
        p.fx_part.request(pfx_player_swap_trail_exp);
        if (r.crnt(pos_sclX) != kSwapSclX || r.crnt(pos_sclY) != kSwapSclY) return;
        p.swap_stage = 1;
        plat::log_line("Swap shrink to grow");
        position_set(r, pos_sclX, kSwapSclX, 1, 0, kSwapScaleFrames, EaseId::inOutQuint);
        position_set(r, pos_sclY, kSwapSclY, 1, 0, kSwapScaleFrames, EaseId::inOutQuint);
        const double rot = r.crnt(pos_r);
        position_set(r, pos_r, rot, angle_nearest(rot, p.swap_rot_prev), 0, kSwapScaleFrames,
                     EaseId::inOutQuint);
        return;
    }
    if (anch_easing(p) || r.crnt(pos_sclX) != 1 || r.crnt(pos_sclY) != 1) return;
    p.localState = playerLS_fly;
    animation_set_sprite(p.img_body, p, p.sprt_fly);
    plat::log_line("Exit Swap to Fly");
}

void scr_player_hit(o_player& p, const std::string& cause) {
    using namespace core;
    // The star and quitting kill through shields; the star still takes one.
    if (cause == "quit" || cause == "star" || p.shield_crnt == 0) scr_player_kill(p, cause);
    if (p.shield_crnt > 0) shield_lose(p);
    camShk(0.5, 4);
    frzFrm(3);
    if (const o_cam* c = plat::inst<o_cam>()) {
        const double z = c->zoom[row_crnt];
        camZoom(z, z - 0.14, 0, 5.4, EaseId::outCirc, 1);
    }
}

void scr_player_kill(o_player& p, const std::string& cause) {
    p.localState = playerLS_death;
    // However many fatal contacts come, the run ends once.
    if (core::gameState == core::gS_play) core::gS_set_playDeath(cause);
}

void scr_player_lS_death(o_player& p) {
    using namespace core;
    PosRecord& r = p.posRel;
    if (r.at(row_trg, pos_a) != 0) {
        // From 1 whatever the flight stretch left, so every death shrinks alike.
        position_set(r, pos_sclY, 1, 0, 0, kDeathFadeFrames, EaseId::outQuint);
        position_set(r, pos_sclX, 1, 0, 0, kDeathFadeFrames, EaseId::outQuint);
        position_set(r, pos_a, 1, 0, 0, kDeathFadeFrames, EaseId::outQuint);
        audio_sound_play(snd_player_death, chnl_sfx, false, 0);
        plat::audio_stop_sound_id(sound_asset(snd_gravBoost_active));
        plat::audio_stop_sound_id(sound_asset(snd_jetpack_active));
    }
    if (p.jump_line_scl > 0) {
        p.jump_line_scl = lerp_to(p.jump_line_scl, 0, 0.225, 0.01);
        p.jump_charge_prcnt = lerp_to(p.jump_charge_prcnt, 0, 0.2, 0.01);
    }
    if (r.crnt(pos_a) == 0) p.localState = playerLS_destroy;
}

void scr_player_lS_destroy(o_player& p) {
    plat::each<o_turret_par>([](o_turret_par& t) { t.player_exists = 0; });
    plat::instance_destroy(p.id);
}

}  // namespace actors
