// The touchdown: one step between the planet contact in flight and the ground state.
#include <cmath>

#include "actors/pickups/abilities.h"
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/master/o_master.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/math/angle.h"

namespace actors {
namespace {

constexpr double kSquashFrames = 6;
constexpr double kLandAlienKillRad = 85;

void land_sounds(o_player& p) {
    using namespace core;
    audio_sound_play(snd_player_land, chnl_sfx, false, 0);
    plat::audio_stop_sound_id(sound_asset(snd_gravBoost_active));
    // The stopping sound is heard only if the jetpack was really sounding at touchdown.
    if (plat::audio_is_playing(int(p.jetpack_snd_active_id))) {
        plat::audio_stop_sound(int(p.jetpack_snd_active_id));
        audio_sound_play(snd_jetpack_stop, chnl_sfx, false, 0);
    }
}

void zoom_recoil(const o_player& p) {
    auto* c = plat::inst<core::o_cam>();
    if (!c) {
        plat::log_line("o_player: no camera; the flight zoom stays where it is");
        return;
    }
    // Must be read before zoom_fly_mag is cleared below. A magnitude of 0.5 at full speed gives
    // 1.5 times the default duration, and no zoom gives 2 times.
    const double t = 2 - c->zoom_fly_mag * p.fly_spd_prcnt;
    c->zoom_fly_recoil_t_max = c->zoom_fly_recoil_t_max_def * t;
    c->zoom_fly_mag = 0;
    c->zoom_fly_recoil = 1;
    c->zoom_fly_recoil_start = c->zoom_fly_crnt;
}

}  // namespace

void scr_player_lS_land(o_player& p) {
    using namespace core;
    auto* pl = plat::inst_get<o_planet_par>(p.grnd_planet);
    if (!pl) {
        // The planet went between the contact and now: fly on with the same velocity.
        p.grnd_planet = plat::noone;
        p.localState = playerLS_fly;
        return;
    }
    scr_player_planet_push(p, *pl);

    // Squashes the body wide and low from whatever scale the flight left. posFx_land_active then
    // makes the ground state start its recoil once these eases have ended.
    position_set(p.posRel, pos_sclX, p.posRel.crnt(pos_sclX), 1.3, 0, kSquashFrames,
                 EaseId::outElastic);
    position_set(p.posRel, pos_sclY, p.posRel.crnt(pos_sclY), 0.7, 0, kSquashFrames,
                 EaseId::outElastic);
    p.posFx_land_active = 1;

    land_sounds(p);
    animation_set_sprite(p.img_body, p, p.sprt_grnd_idle);

    p.fly_accel_h = p.fly_accel_v = 0;
    p.fly_vel_h = p.fly_vel_v = 0;
    p.jump_charge_prcnt = 0;
    p.jump_accel = 0;

    p.grnd_anch_x = pl->x;
    p.grnd_anch_y = pl->y;
    // Measured from the planet's centre to the character, the same sense the ground walk and the
    // jump use: landing on top gives 90.
    p.grnd_ang = plat::point_direction(pl->x, pl->y, p.x, p.y);
    p.grnd_anch_rad = pl->rad;
    p.grnd_ang_vel = 0;
    p.grnd_planet_size_ang_vel_max_mag = pl->player_grnd_ang_vel_max_mag;

    zoom_recoil(p);
    camShk(0.4, 4);
    frzFrm(2);

    // A finger still down keeps its aim, so charging can go on through the landing. Without one, a
    // leftover fraction would make the ground input walk towards an old aim.
    if (!p.in_thmbStk) p.in_thmbStk_dist = p.in_thmbStk_dir = p.in_thmbStk_prcnt = 0;
    // The autopilot chooses again from the new planet.
    p.ai_target_planet = plat::noone;
    p.ai_target_planet_dir_offset = 0;

    scr_player_col_alien_killAlien(p, p.x, p.y, kLandAlienKillRad);
    scr_bot_vox_reaction_trigger(pl->orbit ? voxTrg_land_orbit : voxTrg_land);
    if (p.ability_crnt != ability_none) scr_player_ability_lose(p);
    // Set last, so the step ends on the ground whatever state the calls above may have written.
    p.localState = playerLS_grnd;
}

}  // namespace actors
