// The touch stick, the two input slots of a human player, the aim walk, the motion around the
// planet, the ground state with its crouch and landing recoil, and the jump.
#include <algorithm>
#include <cmath>
#include <string>

#include "actors/pickups/abilities.h"
#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/score/o_score.h"
#include "core/audio/o_audio.h"
#include "core/ease/ease.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"
#include "ui/o_ui.h"

namespace actors {
namespace {

// The jump acceleration at which the charge counts as zero; the jump line grows only above it.
constexpr double kChargeBase = 5;
// Both are degrees between the character's angle and the aim: beyond the first it walks, between
// the two it eases, and within the second it holds.
constexpr double kWalkThreshold = 10, kEaseThreshold = 1;
constexpr double kEaseFraction = 0.35;
constexpr double kIdleDecay = 0.8;
constexpr double kRecoilFrames = 46;
// A quarter of the recoil, rounded up so the busy time is never shorter than the quarter.
constexpr int kRecoilBusyFrames = 12;
constexpr double kPushLen = 40, kPushFrames = 6;

// The static flag limits the message to one for the whole program, since the stick asks on every
// call. Callers must handle null.
ui::o_ui* ui_or_log() {
    auto* u = plat::inst<ui::o_ui>();
    static bool told = false;
    if (!u && !told) plat::log_line("o_player: no interface controller; the stick stays off");
    told = told || !u;
    return u;
}

o_tutorial* tutorial_or_log() {
    auto* t = plat::inst<o_tutorial>();
    if (!t) plat::log_line("o_player: the tutorial runs without its overlay");
    return t;
}

// The stick's deflection sets the goal, not the charge itself: half deflection with a maximum of
// 20 heads for 10. The clamp keeps the result between 0 and the maximum.
double charge_approach(const o_player& p) {
    const double target = p.in_thmbStk_prcnt * p.jump_accel_max;
    return std::clamp(core::lerp_to(p.jump_accel, target, 0.1, 0.1), 0.0, p.jump_accel_max);
}

void body_sprite(o_player& p, plat::SpriteId s) {
    core::animation_set_sprite(p.img_body, p, s);
}

// A zero in row_new is what the recoil looks for before it starts an ease, so a channel written
// this way is free for it.
void rel_write_stop(o_player& p, core::PosChannel ch, double v) {
    p.posRel.at(core::row_new, ch) = 0;
    p.rel_write(ch, v);
}

// Sinks the body towards its feet and flattens it with the charge. At full charge the offset is 10
// and the scales head for 0.8 high and 1.2 wide, closing a fifth of the gap per call: a height of
// 1 becomes 0.96 first.
void crouch(o_player& p) {
    using namespace core;
    const double c = p.jump_charge_prcnt;
    const double dir = p.image_angle - 90;
    const double sy = p.posRel.crnt(pos_sclY), sx = p.posRel.crnt(pos_sclX);
    rel_write_stop(p, pos_x, plat::len_x(10 * c, dir));
    rel_write_stop(p, pos_y, plat::len_y(10 * c, dir));
    rel_write_stop(p, pos_sclY, sy + (1 - 0.2 * c - sy) * 0.2);
    rel_write_stop(p, pos_sclX, sx + (1 + 0.2 * c - sx) * 0.2);
}

void walk_mode(o_player& p, double F) {
    const double dt = core::dt_f;
    p.grnd_ang_accel += p.grnd_dir;
    // Uses the velocity from before this step plus half the acceleration: velocity 2, acceleration
    // 1 and dt 1 move the angle by 2.5, and the velocity then becomes 3.
    p.grnd_ang += (p.grnd_ang_vel + 0.5 * p.grnd_ang_accel * dt) * dt;
    // Keeps the angle within one turn, which the comparisons in player_aim_walk rely on. One
    // correction is enough while a step stays under 360 degrees.
    if (p.grnd_ang >= 360)
        p.grnd_ang -= 360;
    else if (p.grnd_ang < 0)
        p.grnd_ang += 360;
    const double cap = p.grnd_ang_vel_max * F;
    p.grnd_ang_vel = std::clamp(p.grnd_ang_vel + p.grnd_ang_accel * dt, -cap, cap);
    // The power makes the slowdown independent of the frame rate: one step with dt 2 leaves 0.64,
    // the same as two steps with dt 1.
    if (p.grnd_dir == 0) p.grnd_ang_vel *= std::pow(kIdleDecay, dt);
}

void ease_mode(o_player& p, double F) {
    const double before = p.grnd_ang;
    // Closes 35 percent of the gap, less on a planet whose factor is below 1 but never more: from
    // 100 towards 108 the first step reaches 102.8.
    p.grnd_ang += (p.slngSht_snap_dir - p.grnd_ang) * kEaseFraction * std::min(1.0, F);
    // Not a real speed: 1 is enough to select the walking sprite, yet not above the limit that
    // speed_trail needs.
    p.grnd_ang_vel = 1;
    if (p.grnd_ang > before) p.face = -1;
    if (p.grnd_ang < before) p.face = 1;
}

// Requests the trail on every second call that gets past the first test: the counter is set to 2
// and falls to 1, the next call brings it to 0, and the one after requests again. While the
// character is slow the counter stands still.
void speed_trail(o_player& p) {
    if (!p.grnd_speed_incr || std::abs(p.grnd_ang_vel) <= 1) return;
    if (p.fx_grounded_speed_trail_cD_crnt == 0) {
        p.fx_part.request(pfx_player_grounded_speed_trail);
        p.fx_grounded_speed_trail_cD_crnt = 2;
    }
    p.fx_grounded_speed_trail_cD_crnt -= 1;
}

void tutorial_count_jump() {
    if (!core::tutorial_active) return;
    o_tutorial* t = tutorial_or_log();
    if (!t || t->tutorial_jump_crnt >= kTutorialJumpGoal) return;
    t->tutorial_jump_crnt += 1;
    t->tutorial_lesson_progress_string =
        tutorial_progress_string(t->tutorial_jump_crnt, kTutorialJumpGoal);
}

void tutorial_count_use() {
    if (!core::tutorial_active) return;
    ui::o_ui* u = plat::inst<ui::o_ui>();
    if (u && u->ms_col_any != 0) return;
    o_tutorial* t = tutorial_or_log();
    if (!t || !t->tutorial_use_active || t->tutorial_use_crnt >= kTutorialUseGoal) return;
    t->tutorial_use_crnt += 1;
    t->tutorial_lesson_progress_string =
        tutorial_progress_string(t->tutorial_use_crnt, kTutorialUseGoal);
}

}  // namespace

void scr_player_input_mob_thmbStk(o_player& p) {
    ui::o_ui* u = ui_or_log();
    if (!u) return;
    // Only the start of a press is refused here; a stick already in use keeps working when
    // ms_col_any becomes nonzero.
    if (!p.in_thmbStk_prev && u->ms_col_any != 0) return;
    p.in_thmbStk = plat::mouse_held() ? 1 : 0;
    // On release the last distance, direction and fraction stay. The ground input needs that
    // nonzero fraction to get past its first test and lower in_jump, which is what sets off the
    // jump.
    if (!p.in_thmbStk) return;
    p.in_thmbStk_crnt_x = u->ms_GUI_sclInv_x;
    p.in_thmbStk_crnt_y = u->ms_GUI_sclInv_y;
    // The first step of a press fixes the stick's centre under the pointer, so there is no
    // deflection or direction yet.
    if (!p.in_thmbStk_prev) {
        p.in_thmbStk_start_x = p.in_thmbStk_crnt_x;
        p.in_thmbStk_start_y = p.in_thmbStk_crnt_y;
        p.in_thmbStk_dist = p.in_thmbStk_dir = p.in_thmbStk_prcnt = 0;
        return;
    }
    const double dx = p.in_thmbStk_crnt_x - p.in_thmbStk_start_x;
    const double dy = p.in_thmbStk_crnt_y - p.in_thmbStk_start_y;
    // Capping the distance keeps the fraction at 1 or below: with a radius of 50, a drag of 30 and
    // 40 gives exactly 1, and longer drags give no more.
    p.in_thmbStk_dist = std::min(p.in_thmbStk_rad, std::sqrt(dx * dx + dy * dy));
    p.in_thmbStk_prcnt = p.in_thmbStk_dist / p.in_thmbStk_rad;
    p.in_thmbStk_dir = plat::point_direction(p.in_thmbStk_start_x, p.in_thmbStk_start_y,
                                             p.in_thmbStk_crnt_x, p.in_thmbStk_crnt_y);
}

void scr_player_fly_input_get(o_player& p) {
    p.in_use = p.in_thmbStk;
    p.in_use_dir = p.in_thmbStk_dir;
    p.in_use_dist_prcnt = p.in_thmbStk_prcnt;
    // Holding the stick counts as one use; only the step in which it goes down gets past this
    // line.
    if (!p.in_use || p.in_use_prev) return;
    score_stat_add(activeItemUses);
    tutorial_count_use();
}

void scr_player_grnd_input_get(o_player& p) {
    if (p.in_thmbStk_prcnt == 0) return;
    scr_player_grnd_input_slngSht(p, p.in_thmbStk_dir);
    p.jump_accel = charge_approach(p);
    // Has to follow the new jump_accel. With a range of 15, an acceleration of 20 gives 1 and the
    // base of 5 gives 0.
    p.jump_charge_prcnt = (p.jump_accel - kChargeBase) / p.jump_accel_maxMin_dif;
    p.in_jump = p.in_thmbStk;
}

void scr_player_grnd_input_slngSht(o_player& p, double target) {
    player_aim_walk(p, target, kWalkThreshold);
}

// Returns true while the aim is too far off and a walking direction was pressed, false once easing
// or holding has taken over. The walking branch leaves slngSht_snap as it is, and walk_mode runs
// only while that is 0.
bool player_aim_walk(o_player& p, double target, double walk_threshold) {
    const double diff = std::abs(p.grnd_ang - target);
    if (diff > walk_threshold) {
        double opposite = target + 180;
        if (opposite >= 360) opposite -= 360;
        // Finds the shorter way round, also across 0. From 350 to a target of 10 the opposite is
        // 190; the angle lies above both, so left is chosen and the angle rises through 360. From
        // 200 to 100 it lies between 100 and 280, so right is chosen and the angle falls.
        const bool outside = (p.grnd_ang > target && p.grnd_ang > opposite) ||
                             (p.grnd_ang < target && p.grnd_ang < opposite);
        const bool left = outside ? target < 180 : target >= 180;
        (left ? p.in_left : p.in_right) = 1;
        return true;
    }
    if (diff > kEaseThreshold) {
        p.slngSht_snap = 1;
        p.slngSht_snap_dir = target;
    } else {
        // With 2 neither walk_mode nor ease_mode runs, so the angle stays where it is.
        p.slngSht_snap = 2;
        if (p.img_body.ani_subI > 1) p.grnd_ang_vel = 0;
        p.grnd_dir = 0;
    }
    return false;
}

void scr_player_lS_grnd(o_player& p) {
    p.input_get_script_grnd(p);
    p.grnd_dir = p.in_left - p.in_right;
    if (p.grnd_dir != 0) p.face = p.in_right ? 1 : -1;
    if (p.ability_crnt == ability_none)
        p.ability_draw_scl = core::lerp_to(p.ability_draw_scl, 0, 0.1, 0.01);
    else
        p.ability_draw_scl = core::lerp_to(p.ability_draw_scl, 1, 0.18, 0.01);
    scr_player_grnd_mv_ang_accelVel(p);
    scr_player_col_orb(p, p.x, p.y);
    scr_player_col_bullet(p, p.x, p.y);
    scr_player_col_alien_killPlayer(p, p.x, p.y);
    scr_player_grnd_mv_jump(p);
    // The jump state writes the same posRel scales and offsets, so no recoil or crouch may begin
    // in this step.
    if (p.localState == playerLS_jump) return;
    if (p.posFx_land_active) {
        // Only a recoil begun now ends the wait: the busy flag may still be up from a landing
        // before, when slow frames bring the next one inside its busy quarter.
        if (scr_player_posFx_grnd_recoil_elastic(p)) p.posFx_land_active = 0;
    } else if (!p.posFx_grnd_recoil_elastic_active && p.in_jump) {
        crouch(p);
    }
}

void scr_player_grnd_mv_ang_accelVel(o_player& p) {
    const double F = p.grnd_planet_size_ang_vel_max_mag;
    if (p.slngSht_snap == 0)
        walk_mode(p, F);
    else if (p.slngSht_snap == 1)
        ease_mode(p, F);
    // walk_mode adds to the acceleration, so without this reset the push would build up from step
    // to step.
    p.grnd_ang_accel = 0;
    speed_trail(p);
    if (p.grnd_ang_vel != p.grnd_ang_vel_prev) {
        p.grnd_ang_vel_prev = p.grnd_ang_vel;
        body_sprite(p, std::abs(p.grnd_ang_vel) > 0.1 ? p.sprt_grnd_move : p.sprt_grnd_idle);
    }
}

void scr_player_grnd_mv_jump(o_player& p) {
    if (p.in_jump) {
        const double target = p.jump_accel > kChargeBase ? 1 : 0;
        p.jump_line_scl = core::lerp_to(p.jump_line_scl, target, 0.15, 0.01);
    }
    // The jump comes on release, and only with some charge; landing clears jump_accel, so an old
    // charge cannot set it off.
    if (p.in_jump_prev && !p.in_jump && p.jump_accel > 0) p.localState = playerLS_jump;
}

// Springs each scale from its present value back to 1, leaving alone a channel whose ease is still
// running. After a landing this makes the recoil wait for the squash, and the return value tells
// the caller whether anything began.
bool scr_player_posFx_grnd_recoil_elastic(o_player& p) {
    bool started = false;
    for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY}) {
        if (p.posRel.at(core::row_new, ch) != 0) continue;
        core::position_set(p.posRel, ch, p.posRel.crnt(ch), 1, 0, kRecoilFrames,
                           core::EaseId::outElastic);
        started = true;
    }
    if (!started) return false;
    p.posFx_grnd_recoil_elastic_active = 1;
    p.alarm[2] = kRecoilBusyFrames;
    return true;
}

void scr_player_lS_jump(o_player& p) {
    using namespace core;
    // grnd_ang points from the planet to the character, so the launch goes straight outwards: 90
    // degrees with an acceleration of 10 gives 0 across and -10 down, which is up.
    p.fly_accel_h = plat::len_x(p.jump_accel, p.grnd_ang);
    p.fly_accel_v = plat::len_y(p.jump_accel, p.grnd_ang);
    p.fly_vel_h = p.fly_vel_v = 0;
    auto* vis = plat::inst<o_vis>();
    const bool high = !vis || vis->stng_graphics == graphics_high;
    p.rel_write(pos_sclX, 1);
    p.rel_write(pos_sclY, high ? 1.25 : 1);
    p.rel_write(pos_x, 0);
    p.rel_write(pos_y, 0);
    audio_sound_play(plat::choose({snd_player_jump_a, snd_player_jump_b}), chnl_sfx, false, 0);
    scr_player_leave_grnd_planet(p, 1);
    // The character still touches the planet it leaves, so contact and gravity are switched off
    // and countdowns set for their return, gravity's being the longer by one.
    p.col_planet_enable = 0;
    p.col_planet_enable_reset_cD = 5;
    p.grav_planet_enable = 0;
    p.grav_planet_enable_reset_cD = 6;
    score_stat_add(numberOfJumps);
    if (p.jump_incr) p.fx_part.request(pfx_player_jump_trail);
    tutorial_count_jump();
}

void scr_player_leave_grnd_planet(o_player& p, int recoil) {
    // Keeps the planet's count of standing characters in balance. A planet that is gone has no
    // count to correct, but the character still goes over to flight.
    if (auto* pl = plat::inst_get<o_planet_par>(p.grnd_planet)) {
        pl->player_grnd -= 1;
        if (recoil) scr_player_planet_push(p, *pl);
    } else {
        plat::log_line("o_player: left a planet that is gone");
    }
    p.grnd_planet_prev = p.grnd_planet;
    p.grnd_planet = plat::noone;
    p.localState = playerLS_fly;
    body_sprite(p, p.sprt_fly);
}

// The push a planet gets when the character jumps off it or lands on it.
void scr_player_planet_push(const o_player& p, o_planet_par& pl) {
    using namespace core;
    pl.fx_pos_recoil_active = 1;
    // Runs from the character to the planet, so the planet is driven away. With the character
    // straight above it is 270: the planet moves 40 down, widens to 1.075 and flattens to 0.925.
    const double dir = plat::point_direction(p.x, p.y, pl.x, pl.y);
    PosRecord& r = pl.posRel;
    // Starts from the present offset, so a push that comes during an earlier one does not make the
    // planet jump.
    position_set(r, pos_x, r.crnt(pos_x), plat::len_x(kPushLen, dir), 0, kPushFrames,
                 EaseId::outCubic);
    position_set(r, pos_y, r.crnt(pos_y), plat::len_y(kPushLen, dir), 0, kPushFrames,
                 EaseId::outCubic);
    const bool vertical = (dir > 45 && dir < 135) || (dir > 225 && dir < 315);
    position_set(r, pos_sclX, r.crnt(pos_sclX), vertical ? 1.075 : 0.925, 0, kPushFrames,
                 EaseId::outElastic);
    position_set(r, pos_sclY, r.crnt(pos_sclY), vertical ? 0.925 : 1.075, 0, kPushFrames,
                 EaseId::outElastic);
}

}  // namespace actors
