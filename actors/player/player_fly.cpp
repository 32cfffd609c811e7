// Free flight between planets: the star's and the planets' pull, the gravity boost of a held
// touch, the jetpack, the move with its contacts, and the speed stretch with the flight zoom.
#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/hazards/o_bullet_par.h"
#include "actors/pickups/abilities.h"
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/ease/ease.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/audio/audio.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"
#include "starsystems/generator.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"

namespace actors {
namespace {

constexpr double kOrbitResetAbove = 500;
constexpr double kStarFullPullBand = 1000;
constexpr double kJetpackFlameOffset = 35;
constexpr double kCometSpacing = 500;
constexpr int kCometTries = 100;

// Without an o_vis instance the graphics count as high.
bool high_graphics() {
    auto* vis = plat::inst<core::o_vis>();
    return !vis || vis->stng_graphics == core::graphics_high;
}

// The stop sound plays only if the loop was still sounding, so calling this on every step without
// thrust gives one stop sound and then nothing.
void sound_stop_with(long long& inst, core::SoundId stop_sound) {
    if (!plat::audio_is_playing(int(inst))) return;
    plat::audio_stop_sound(int(inst));
    core::audio_sound_play(stop_sound, core::chnl_sfx, false, 0);
}

void gravity_boost(o_player& p) {
    using namespace core;
    if (p.in_use) {
        p.gravBoost_active = 1;
        // While the touch is held, planets pull four times as hard and from 1.5 times as far. The
        // pull origin also moves from the character toward the touch, by 100 units at a distance
        // share of 1.
        p.planet_grav_mag_factor = 4;
        p.planet_grav_dist_factor = 1.5;
        // Emptied here and refilled by scr_player_fly_grav_planet later in the same step, so it
        // holds just the planets pulling now.
        p.gravBoost_plnt_lst.clear();
        p.gravBoost_CoM_x = plat::len_x(p.in_use_dist_prcnt * 100, p.in_use_dir);
        p.gravBoost_CoM_y = plat::len_y(p.in_use_dist_prcnt * 100, p.in_use_dir);
        p.fx_part.request(pfx_player_gravBoost_plnt_string);
        // Not looped: it starts again whenever it ends while the touch is held.
        if (!plat::audio_is_playing(int(p.gravBoost_snd_active_id)))
            p.gravBoost_snd_active_id = audio_sound_play(snd_gravBoost_active, chnl_sfx, false, 0);
    } else {
        p.gravBoost_active = 0;
        // The planet pull multiplies by these factors whether or not a boost is running, so they
        // must return to 1, not 0.
        p.planet_grav_mag_factor = p.planet_grav_dist_factor = 1;
        p.gravBoost_CoM_x = p.gravBoost_CoM_y = 0;
        if (plat::audio_is_playing(int(p.gravBoost_snd_active_id)))
            plat::audio_stop_sound_id(sound_asset(snd_gravBoost_active));
    }
    if (p.ability_draw_scl != 0) p.ability_draw_scl = lerp_to(p.ability_draw_scl, 0, 0.1, 0.01);
}

void jetpack(o_player& p) {
    using namespace core;
    // No thrust between dipping below the star and climbing clear of it again. The ability runs
    // before the star's pull, so this reads the side as the previous step left it.
    const bool thrust = p.in_use && p.star_orbit_side_start == -1;
    if (thrust) {
        // A stick resting within 2% of its centre has no useful direction, so the thrust goes
        // straight up.
        const double dir = (p.in_thmbStk && p.in_use_dist_prcnt <= 0.02) ? 90 : p.in_use_dir;
        p.fly_accel_h += plat::len_x(2, dir);
        p.fly_accel_v += plat::len_y(2, dir);
        p.fly_drag = 0.965;
        // Thrust alone would level off near 55 per axis with this drag (55 + 2, times 0.965, is
        // about 55), so this cap of at most about 30 is what limits the speed. At half strength it
        // is 15.
        p.fly_vel_max = 30 * p.ability_mag_prcnt;
        // At full deflection the stick's origin follows the finger.
        if (p.in_thmbStk_prcnt == 1) {
            p.in_thmbStk_start_x =
                p.in_thmbStk_crnt_x + plat::len_x(p.in_thmbStk_rad, p.in_thmbStk_dir - 180);
            p.in_thmbStk_start_y =
                p.in_thmbStk_crnt_y + plat::len_y(p.in_thmbStk_rad, p.in_thmbStk_dir - 180);
        }
        // The flame offset eases to 0 at full strength and to 17.5 at half; without thrust it
        // returns to 35, up under the jetpack.
        const double targ = kJetpackFlameOffset * (1 - p.ability_mag_prcnt);
        if (p.jetpack_flame_pos_offset_len != targ)
            p.jetpack_flame_pos_offset_len += (targ - p.jetpack_flame_pos_offset_len) * 0.3;
        // From half strength on the trail is requested every step, below that every second step
        // through the flip-flop.
        if (p.ability_mag_prcnt >= 0.5 || p.fx_jetpack_trail_flipFlop)
            p.fx_part.request(pfx_player_jetpack_trail);
        p.fx_jetpack_trail_flipFlop = !p.fx_jetpack_trail_flipFlop;
        if (!plat::audio_is_playing(int(p.jetpack_snd_active_id)))
            p.jetpack_snd_active_id = audio_sound_play(snd_jetpack_active, chnl_sfx, false, 0);
    } else {
        p.fly_drag = 1;
        p.jetpack_flame_pos_offset_len +=
            (kJetpackFlameOffset - p.jetpack_flame_pos_offset_len) * 0.3;
        sound_stop_with(p.jetpack_snd_active_id, snd_jetpack_stop);
    }
    // The countdown runs only above 0.8, with or without thrust. At a dt_f of 1 it takes 60 steps
    // to reach 0, and the step after that calls the next comets.
    if (p.ability_mag_crnt > 0.8) {
        if (p.jetpack_comet_spawn_cD > 0) {
            p.jetpack_comet_spawn_cD -= dt_f;
        } else {
            p.jetpack_comet_spawn_cD = 60;
            scr_player_ability_jetpack_spawn_comets(p);
        }
    }
}

// 0 to 3 comets with weights 50, 25, 15 and 10.
int comet_count() {
    // A negative roll counts as no comets. The weights add up to 100, so half of the calls bring
    // none.
    return std::max(0, starsystems::roll_weight({50, 25, 15, 10}));
}

}  // namespace

// The order matters: the ability sets the pull factors and adds its thrust, the star and planets
// add their pull, and only then does the move spend the summed acceleration and clear it.
void scr_player_lS_fly(o_player& p) {
    p.input_get_script_fly(p);
    scr_player_fly_ability(p);
    scr_player_fly_grav_star(p);
    if (p.grav_planet_enable) scr_player_fly_grav_planet(p);
    scr_player_fly_mv(p);
    if (p.jump_line_scl > 0) {
        p.jump_line_scl = core::lerp_to(p.jump_line_scl, 0, 0.225, 0.01);
        p.jump_charge_prcnt = core::lerp_to(p.jump_charge_prcnt, 0, 0.2, 0.01);
    }
    // No reference speed yet: no stretch or zoom this step.
    if (!high_graphics() || p.fly_spd_max == 0) return;
    p.fly_spd_prcnt = p.fly_spd / p.fly_spd_max;
    // The sprite's y axis lies along the flight direction, so at the reference speed the character
    // is 0.8 wide and 1.2 long.
    p.rel_write(core::pos_sclX, 1 - 0.2 * p.fly_spd_prcnt);
    p.rel_write(core::pos_sclY, 1 + 0.2 * p.fly_spd_prcnt);
    if (auto* c = plat::inst<core::o_cam>()) {
        // The magnitude ramps up step by step, so the zoom grows in rather than jumping to its
        // target, which is 1.2 at the reference speed once the ramp is done.
        if (c->zoom_fly_mag < 1) c->zoom_fly_mag += c->zoom_fly_mag_incr;
        c->zoom_fly_targ = 1 + 0.2 * p.fly_spd_prcnt * c->zoom_fly_mag;
        c->zoom_fly_lerpVal = 0.025;
    }
}

void scr_player_fly_ability(o_player& p) {
    if (p.ability_crnt == ability_none) {
        gravity_boost(p);
        return;
    }
    if (p.ability_mag_crnt < 1) {
        p.ability_mag_crnt += p.ability_mag_incr * core::dt_f;
        p.ability_mag_prcnt = p.ability_mag_crnt;
    }
    if (p.ability_draw_scl != 1)
        p.ability_draw_scl = core::lerp_to(p.ability_draw_scl, 1, 0.18, 0.01);
    if (p.ability_crnt == ability_jetpack) jetpack(p);
}

// An orbit counts when the character dips below the star on one side and later rises more than 500
// above it on the other. y grows downward. With the star at x 0, dipping at x -200 stores side 0,
// and rising past the mark at x 300 scores. Rising on the same side only resets the marker to -1.
void scr_player_fly_grav_star(o_player& p) {
    auto* star = plat::inst<starsystems::o_star>();
    if (!star) {
        plat::log_line("o_player: no star to pull the flight");
        return;
    }
    const bool below = p.y > star->y;
    if (p.star_orbit_side_start == -1 && below) {
        p.star_orbit_side_start = p.x < star->x ? 0 : 1;
    } else if (p.y < star->y - kOrbitResetAbove) {
        const bool crossed = (p.star_orbit_side_start == 1 && p.x < star->x) ||
                             (p.star_orbit_side_start == 0 && p.x >= star->x);
        if (crossed) {
            score_stat_add(starOrbits);
            scr_bot_vox_reaction_trigger(voxTrg_star_orbit);
        }
        p.star_orbit_side_start = -1;
    }
    const double G = p.star_grav_accel;
    const double dy = std::abs(p.y - star->y);
    // The strength depends on the height band, not on the exact distance. Within 1000 of the
    // star's height both axes get G; farther below both get 2 * G; farther above only the vertical
    // part remains, so nothing draws the character sideways there.
    double str_h = 0, str_v = G;
    if (dy < kStarFullPullBand)
        str_h = str_v = G;
    else if (below)
        str_h = str_v = 2 * G;
    const double dir = plat::point_direction(p.x, p.y, star->x, star->y);
    p.fly_accel_h += plat::len_x(str_h, dir);
    p.fly_accel_v += plat::len_y(str_v, dir);
}

void scr_player_fly_grav_planet(o_player& p) {
    // Without a boost the offsets are 0 and the pull acts from the character itself.
    const double ox = p.x + p.gravBoost_CoM_x, oy = p.y + p.gravBoost_CoM_y;
    plat::each<o_planet_par>([&](o_planet_par& pl) {
        if (pl.id == p.grnd_planet) return;
        const double d = std::hypot(pl.x - ox, pl.y - oy);
        // A centre right on the pull origin has no direction: it pulls nothing this step.
        if (d == 0) return;
        if (d >= pl.player_grav_dist * p.planet_grav_dist_factor) return;
        // Inverse square: a magnitude of 10000 gives 1 at distance 100 and 0.25 at 200, or 4 and 1
        // under a boost. Dividing the offsets by d below only supplies the direction.
        const double s = pl.player_grav_mag * p.planet_grav_mag_factor / (d * d);
        p.fly_accel_h += s * (pl.x - ox) / d;
        p.fly_accel_v += s * (pl.y - oy) / d;
        if (p.gravBoost_active) p.gravBoost_plnt_lst.push_back(pl.id);
    });
}

void scr_player_fly_mv(o_player& p) {
    const double f = core::dt_f;
    // Must come before the velocity update, as it moves by the old velocity plus half the
    // acceleration: velocity 10 and acceleration 2 move 11 in one frame, then the velocity becomes
    // 12. A wall or asteroid contact in here zeroes both, so the lines below leave the character
    // at rest.
    scr_player_fly_mv_posAnch_crnt_set(p, f);
    // The limit applies to each axis separately, so a diagonal flight can reach about 1.41 times
    // fly_vel_max: 42 for a maximum of 30.
    p.fly_vel_h = std::clamp(p.fly_vel_h + p.fly_accel_h * f, -p.fly_vel_max, p.fly_vel_max);
    p.fly_vel_v = std::clamp(p.fly_vel_v + p.fly_accel_v * f, -p.fly_vel_max, p.fly_vel_max);
    if (p.fly_drag != 1) {
        // The power makes drag follow elapsed time: a factor of 2 gives 0.965 squared, about
        // 0.931, the same as two single frames.
        const double k = std::pow(p.fly_drag, f);
        p.fly_vel_h *= k;
        p.fly_vel_v *= k;
    }
    // The forces add to these on every step, so what is left over would be applied again on the
    // next.
    p.fly_accel_h = p.fly_accel_v = 0;
    p.fly_spd = std::hypot(p.fly_vel_h, p.fly_vel_v);
}

void scr_player_fly_mv_posAnch_crnt_set(o_player& p, double frame_factor) {
    // Factors below 1.1 count as one whole frame and those above 2 as two: 0.5 moves like 1, 1.5
    // stays, 3 moves like 2. Contacts are not tested along the path, so the cap also limits how
    // far a slow frame can jump past something.
    double d = std::min(frame_factor, 2.0);
    if (d < 1.1) d = 1;
    double dx = (p.fly_vel_h + p.fly_accel_h * d / 2) * d;
    double dy = (p.fly_vel_v + p.fly_accel_v * d / 2) * d;
    const double nx = p.x + dx, ny = p.y + dy;
    scr_player_fly_mv_contacts(p, nx, ny, dx, dy);
    const bool bounce = p.localState == playerLS_col_wall || p.localState == playerLS_col_asteroid;
    // dx and dy went to the contacts by reference; a landing has set them to 0, which leaves the
    // anchor where it is.
    p.anch_write(core::pos_x, p.posAnch.crnt(core::pos_x) + dx);
    p.anch_write(core::pos_y, p.posAnch.crnt(core::pos_y) + dy);
    // A bounce has already turned the character toward its way out, and the flight direction must
    // not overwrite that.
    if (!bounce) {
        // The sprite stands upright at rotation 0, so flying straight up (90) gives 0 and flying
        // right (0) gives -90.
        const double dir = (dx == 0 && dy == 0) ? 0 : plat::point_direction(0, 0, dx, dy);
        p.anch_write(core::pos_r, dir - 90);
    }
}

void scr_player_ability_lose(o_player& p) {
    p.ability_crnt = ability_none;
    // Drag and top speed are put back here because the gravity boost, which takes over once the
    // ability is none, sets neither.
    p.fly_drag = 1;
    p.fly_vel_max = p.jump_accel_max;
    p.in_thmbStk_rad = 200;
    core::audio_sound_play(core::snd_player_ability_lose, core::chnl_sfx, false, 0);
    if (auto* s = plat::inst<starsystems::o_starS>()) s->drkMtr_double_enable = 0;
    auto* cam = plat::inst<core::o_cam>();
    // The ability is already gone at this point; without a camera only the exchange of the orbs is
    // skipped.
    if (!cam) {
        plat::log_line("o_player: no camera; the double orbs stay");
        return;
    }
    // Only doubles left in space above the view; one collected or dying keeps its course.
    std::vector<plat::InstId> gone;
    plat::each<o_orb_drkMtr_double>([&](o_orb_drkMtr_double& o) {
        if (o.oncam || o.y >= cam->y || !orb_swappable(o)) return;
        plat::instance_create_layer(o.x, o.y, "lyr_drkMtr", o_orb_drkMtr::kind_id());
        gone.push_back(o.id);
    });
    // Destroyed after the walk, so no double is removed while the instances are being visited.
    for (plat::InstId id : gone) plat::instance_destroy(id);
}

void scr_player_ability_jetpack_spawn_comets(o_player& p) {
    const plat::KindId comet = o_comet::kind_id();
    auto* cam = plat::inst<core::o_cam>();
    if (!cam) {
        plat::log_line("o_player: no camera; no comets called");
        return;
    }
    const double cx = p.x, cy = cam->y - 2000;
    for (int n = comet_count(); n > 0; --n) {
        // Each comet rolls its own rectangle, reaching up to 500 to each side of a centre 2000
        // above the camera's y. With l 100 and r 400, px falls between cx - 100 and cx + 400.
        const double l = double(plat::irandom(500)), r = double(plat::irandom(500));
        const double u = double(plat::irandom(500)), b = double(plat::irandom(500));
        for (int t = 0; t < kCometTries; ++t) {
            const double px = double(plat::irandom_range((long long)(cx - l), (long long)(cx + r)));
            const double py = double(plat::irandom_range((long long)(cy - u), (long long)(cy + b)));
            // A spot with another comet within 500 is rolled again. After 100 failed tries this
            // comet is dropped, so fewer may appear than were rolled.
            if (plat::collision_circle(px, py, kCometSpacing, comet) != plat::noone) continue;
            const plat::InstId id = plat::instance_create_layer(px, py, "lyr_comet", comet);
            if (auto* o = dynamic_cast<o_starS_obj_par*>(plat::instance_get(id))) {
                // Direction 270 points down the screen, matching the positive vertical velocity
                // set below.
                o->anch_write(core::pos_r, 270);
                o->vel_h = 0;
                o->vel_v = o->vel_max;
            }
            break;
        }
    }
}

}  // namespace actors
