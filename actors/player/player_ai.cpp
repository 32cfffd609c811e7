// The character's autopilot (its two input slots), the aim walks of the autopilot on a planet
// with aliens and of a gamepad stick, and the frozen state. Nothing in play switches any of them
// on: the autopilot answers `user_is_ai` (set by --autoplay), the others direct calls.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/pickups/abilities.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "core/audio/o_audio.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/generator.h"

namespace actors {
namespace {

// The jump_accel at which the charge share counts as 0.
constexpr double kChargeBase = 5;
constexpr double kOffsetShare = 0.3;
constexpr double kReleaseCharge = 0.77, kReleaseFullError = 2;
constexpr double kFallbackDir = 45, kFallbackDirBlocked = 135, kFallbackDist = 1000;
constexpr double kAlienStillReach = 50;
constexpr double kAlienAvoidMargin = 15;
constexpr double kGamepadWalkThreshold = 20;
constexpr double kJetpackPlanetReach = 600, kJetpackBulletReach = 1500, kJetpackUp = 0.5;
constexpr double kJetpackShare = 0.4;
constexpr double kBoostPlanetReach = 400, kBoostTargetReach = 700;
constexpr double kFrozenFrames = 90, kIceFrames = 15, kTintFrames = 12;
constexpr double kCyan = 0xFFFF00;  // (0, 255, 255), red in the low byte
constexpr double kBodyAnimSpd = 25;

double dist(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

bool asteroid_between(double x1, double y1, double x2, double y2) {
    return plat::collision_line_any(x1, y1, x2, y2, o_asteroid_par::kind_id());
}

// Where the character stands and what it may aim at from there.
struct Ground {
    const o_player& p;
    const o_planet_par& standing;
    // (gx, gy) is the centre of the standing planet, not the character's own position. R comes
    // from ai_target_planet_dist_min, which the strategies use as the greatest distance allowed.
    double gx, gy, R;

    bool usable(const o_planet_par& c) const {
        // Three things rule a planet out: an asteroid on the line between the centres, a comet
        // between them in x, or an alien near the surface point the jump would leave from.
        if (asteroid_between(c.x, c.y, gx, gy)) return false;
        if (!scr_player_grnd_input_get_ai_comet_check(gx, c.x)) return false;
        return scr_player_grnd_input_get_ai_alien_still_check(
            standing, plat::point_direction(gx, gy, c.x, c.y));
    }
    double d(const o_planet_par& c) const { return dist(gx, gy, c.x, c.y); }
};

// The candidate `better` prefers among the usable planets `keep` lets through; ties keep the
// first found.
template <class Keep, class Better>
const o_planet_par* pick(const Ground& g, Keep keep, Better better) {
    const o_planet_par* best = nullptr;
    plat::each<o_planet_par>([&](const o_planet_par& c) {
        // usable comes last, so its collision queries run only for planets that pass the plain
        // tests.
        if (c.id == g.standing.id || !keep(c) || !g.usable(c)) return;
        if (!best || better(c, *best)) best = &c;
    });
    return best;
}

bool higher(const o_planet_par& a, const o_planet_par& b) {
    // y grows downward, so the smaller y is the higher planet.
    return a.y < b.y;
}

const o_planet_par* strategy_highest_on_cam(const Ground& g) {
    return pick(
        g, [&](const o_planet_par& c) { return c.oncam && g.d(c) <= g.R && c.y < g.gy; }, higher);
}

const o_planet_par* strategy(const Ground& g, int s) {
    switch (s) {
        case 0:
            return pick(
                g, [&](const o_planet_par& c) { return !c.orbit && c.y < g.gy && g.d(c) <= g.R; },
                [&](const o_planet_par& a, const o_planet_par& b) { return g.d(a) < g.d(b); });
        case 1:
            return strategy_highest_on_cam(g);
        case 2:
            return pick(
                g, [&](const o_planet_par& c) { return g.d(c) <= g.R; }, higher);
        case 3: {
            const o_planet_par* c3 = pick(
                g,
                [&](const o_planet_par& c) {
                    // Wants a planet whose line from here crosses an orb. It may lie somewhat
                    // lower: with R = 1000, anything less than 500 below still counts. Without
                    // one, the highest planet on camera is taken.
                    return c.oncam && c.id != g.p.grnd_planet_prev && g.d(c) <= g.R &&
                           c.y < g.gy + g.R / 2 &&
                           plat::collision_line_any(g.gx, g.gy, c.x, c.y, o_orb_par::kind_id());
                },
                higher);
            return c3 ? c3 : strategy_highest_on_cam(g);
        }
        default:
            // No strategy for this number; target_choose then goes on to its wider search.
            return nullptr;
    }
}

void target_set(o_player& p, plat::InstId target, double gx, double gy, double tx, double ty) {
    // Direction and distance are a snapshot from (gx, gy). On the ground they are not refreshed;
    // in flight boost_steer renews them while the target is a planet.
    p.ai_target_planet = target;
    p.ai_target_planet_dir = plat::point_direction(gx, gy, tx, ty);
    p.ai_target_planet_dist = dist(gx, gy, tx, ty);
}

bool target_ability_orb(o_player& p, const Ground& g) {
    auto* orb =
        plat::inst_get<o_orb_ability>(plat::instance_nearest(g.gx, g.gy, o_orb_ability::kind_id()));
    // Only the nearest orb is considered. If it fails a test, no other orb is tried and the choice
    // moves on to planets.
    if (!orb || !orb->oncam || asteroid_between(g.gx, g.gy, orb->x, orb->y) ||
        !scr_player_grnd_input_get_ai_comet_check(g.gx, orb->x))
        return false;
    // An orb is stored as a bare direction because boost_steer looks other targets up as planets.
    target_set(p, kAiTargetDir, g.gx, g.gy, orb->x, orb->y);
    return true;
}

void target_choose(o_player& p, const Ground& g) {
    if (target_ability_orb(p, g)) return;
    // A large planet skips the weighted roll and takes the nearest planet above that is not in
    // orbit.
    const bool large = plat::kind_is(g.standing.kind(), o_planet_large::kind_id());
    const int s = large ? 0 : starsystems::roll_weight(p.ai_target_planet_rollW);
    const o_planet_par* t = strategy(g, s);
    // The wider search drops the distance limit and allows planets up to 2 * R below, but not the
    // one the character came from.
    if (!t)
        t = pick(
            g,
            [&](const o_planet_par& c) {
                return c.id != p.grnd_planet_prev && c.y < g.gy + 2 * g.R;
            },
            higher);
    if (t) {
        target_set(p, t->id, g.gx, g.gy, t->x, t->y);
        return;
    }
    // With no planet left, the jump goes 45 degrees up, or 135 when an asteroid lies on the first
    // 1000 of that line.
    p.ai_target_planet = kAiTargetDir;
    p.ai_target_planet_dist = kFallbackDist;
    const bool blocked =
        asteroid_between(g.gx, g.gy, g.gx + plat::len_x(kFallbackDist, kFallbackDir),
                         g.gy + plat::len_y(kFallbackDist, kFallbackDir));
    p.ai_target_planet_dir = blocked ? kFallbackDirBlocked : kFallbackDir;
}

void jetpack_steer(o_player& p) {
    double vx = 0, vy = 0;
    auto push = [&](const plat::Instance& o, double reach) {
        // Each object pushes the character away, more strongly the nearer it is: a planet at 150
        // of its 600 reach pushes with 1 - 0.25 = 0.75, a bullet at 150 of 1500 with 0.9.
        const double d = dist(o.x, o.y, p.x, p.y);
        if (d >= reach) return;
        const double dir = plat::point_direction(o.x, o.y, p.x, p.y);
        vx += plat::len_x(1 - d / reach, dir);
        vy += plat::len_y(1 - d / reach, dir);
    };
    plat::each<o_planet_par>([&](const o_planet_par& o) { push(o, kJetpackPlanetReach); });
    plat::each<o_asteroid_par>([&](const o_asteroid_par& o) { push(o, kJetpackPlanetReach); });
    plat::each<o_bullet_par>([&](const o_bullet_par& o) { push(o, kJetpackBulletReach); });
    // The constant upward pull goes into vy alone, so vx stays exactly 0 when nothing is in reach
    // and the default of straight up at full strength holds.
    vy += plat::len_y(kJetpackUp, 90);
    double goal_dir = 90, goal_str = 1;
    if (vx != 0 && vy != 0) {
        goal_dir = plat::point_direction(0, 0, vx, vy);
        goal_str = std::hypot(vx, vy);
    }
    // Covers 40 percent of the remaining gap on each call, which smooths the stick: from 0 towards
    // 90 it reads 36, then 57.6.
    p.in_use_dir += (goal_dir - p.in_use_dir) * kJetpackShare;
    p.in_use_dist_prcnt += (goal_str - p.in_use_dist_prcnt) * kJetpackShare;
    p.in_use = 1;
}

void boost_steer(o_player& p) {
    // Starts a use when the character is sinking or below a quarter of its top speed, and keeps
    // one going from the previous step. Nothing in this function clears in_use.
    if (p.in_use_prev || p.fly_vel_v > 0 || p.fly_spd < p.fly_spd_max / 4) {
        p.in_use = 1;
        p.in_use_dir = 0;
    }
    if (!p.in_use) {
        plat::each<o_planet_par>([&](const o_planet_par& pl) {
            if (pl.id == p.grnd_planet_prev || plat::kind_is(pl.kind(), o_planet_large::kind_id()))
                return;
            if (dist(pl.x, pl.y, p.x, p.y) < kBoostPlanetReach) p.in_use = 1;
        });
    }
    if (p.ai_target_planet != kAiTargetDir) {
        const auto* t = plat::inst_get<o_planet_par>(p.ai_target_planet);
        if (!t) {
            p.in_use = 1;
            p.in_use_dir = 0;
        } else {
            // Re-aimed from the character's present position, since the stored direction was taken
            // from the planet it left.
            target_set(p, p.ai_target_planet, p.x, p.y, t->x, t->y);
            if (p.ai_target_planet_dist <= kBoostTargetReach) p.in_use = 1;
            p.in_use_dir = p.ai_target_planet_dir;
        }
    }
    p.in_use_dist_prcnt = 1;
}

// outBack from 0 to 1 at the ice time; held at the ends.
double ice_scale(double t) {
    // outBack rises past 1 before it settles, so the ice briefly grows larger than its final size.
    if (t >= kIceFrames) return 1;
    if (t <= 0) return 0;
    return core::ease_outBack(0, 1, false, t, kIceFrames);
}

}  // namespace

void scr_player_ai_defaults(o_player& p) {
    // A setting outside the table is brought to its nearest row, so -1 reads row 0.
    const int row = std::clamp(p.ai_difficulty_setting, 0, int(kAiDifficulty.size()) - 1);
    const AiDifficultyRow& r = kAiDifficulty[size_t(row)];
    // The ground autopilot does nothing until this is set; the flight one does not look at it.
    p.ai_input_enable = 0;
    p.ai_target_planet = plat::noone;
    p.ai_target_planet_dir = p.ai_target_planet_dist = 0;
    p.ai_target_planet_dir_offset = 0;
    p.ai_target_planet_dir_offset_max = r.dir_offset_max;
    p.ai_target_planet_dir_dif_jump_trigger = r.jump_trigger;
    p.ai_target_planet_dist_min = 1000;
    p.ai_target_planet_rollW = r.rollW;
}

void scr_player_ai_input_slots_set(o_player& p) {
    p.input_get_script_grnd = core::script_for<o_player>(scr_player_grnd_input_get_ai);
    p.input_get_script_fly = core::script_for<o_player>(scr_player_fly_input_get_ai);
}

void scr_player_grnd_input_get_ai(o_player& p) {
    if (!p.ai_input_enable) return;
    const auto* standing = plat::inst_get<o_planet_par>(p.grnd_planet);
    if (!standing) return;
    const Ground g{p, *standing, standing->x, standing->y, p.ai_target_planet_dist_min};
    // Choosing uses up the whole call; aiming and charging start on the next one, with a target in
    // place.
    if (p.ai_target_planet == plat::noone) {
        target_choose(p, g);
        return;
    }
    const bool full_speed = p.grnd_ang_vel == p.grnd_ang_vel_max;
    // At full walking speed the aim is moved to one side by the facing sign, otherwise the offset
    // eases back to 0. It closes 30 percent of the gap per call: towards 10 it goes 3, then 5.1.
    const double goal = full_speed ? p.ai_target_planet_dir_offset_max * p.face : 0;
    p.ai_target_planet_dir_offset += (goal - p.ai_target_planet_dir_offset) * kOffsetShare;
    const double aim = p.ai_target_planet_dir + p.ai_target_planet_dir_offset;
    if (standing->alien_num <= 0)
        scr_player_grnd_input_slngSht(p, aim);
    else
        scr_player_grnd_input_slngSht_ai_alien_avoid(p, aim);
    // The clamp stops the charge at its maximum, which the exact test for a full charge below
    // relies on.
    p.jump_accel =
        std::clamp(core::lerp_to(p.jump_accel, p.jump_accel_max, 0.1, 0.1), 0.0, p.jump_accel_max);
    p.jump_charge_prcnt = (p.jump_accel - kChargeBase) / p.jump_accel_maxMin_dif;
    // Measured against the true target direction, without the offset that only steers the walk.
    const double d = std::abs(p.grnd_ang - p.ai_target_planet_dir);
    const bool release =
        (p.jump_charge_prcnt > kReleaseCharge && d <= p.ai_target_planet_dir_dif_jump_trigger) ||
        (p.jump_charge_prcnt == 1 && d <= kReleaseFullError);
    // in_jump stays 1 while charging, and dropping it to 0 lets the jump go. Above 0.77 charge the
    // difficulty's own angle limit decides; at full charge an error of up to 2 degrees is also
    // enough.
    p.in_jump = release ? 0 : 1;
}

void scr_player_fly_input_get_ai(o_player& p) {
    if (p.ability_crnt == ability_jetpack)
        jetpack_steer(p);
    else
        boost_steer(p);
}

bool scr_player_grnd_input_get_ai_comet_check(double x0, double x1) {
    const plat::KindId comet = o_comet::kind_id();
    // The ends may come in either order, and height is ignored: between x 900 and 300, a comet on
    // camera at x 500 blocks the way wherever it is in y.
    const double lo = std::min(x0, x1), hi = std::max(x0, x1);
    bool clear = true;
    plat::for_each_instance(comet, [&](plat::Instance& i) {
        auto* c = dynamic_cast<o_starS_obj_par*>(&i);
        if (c && c->oncam && c->x >= lo && c->x <= hi) clear = false;
    });
    return clear;
}

bool scr_player_grnd_input_get_ai_alien_still_check(const o_planet_par& planet, double dir) {
    if (planet.alien_num <= 0) return true;
    const plat::KindId still = o_alien_1::kind_id();
    // The point on the surface where a jump in direction dir leaves the planet; an o_alien_1
    // within 50 of it rules the direction out.
    const double sx = planet.x + plat::len_x(planet.rad, dir);
    const double sy = planet.y + plat::len_y(planet.rad, dir);
    return plat::collision_circle(sx, sy, kAlienStillReach, still) == plat::noone;
}

void scr_player_grnd_input_slngSht_ai_alien_avoid(o_player& p, double target) {
    // The test below reads in_left and in_right, so the walk has to be settled first.
    if (!player_aim_walk(p, target, 10)) return;
    const double a = p.grnd_ang;
    bool reverse = false;
    plat::each<o_alien_par>([&](const o_alien_par& al) {
        if (reverse || al.orbit_anch != p.grnd_planet) return;
        const double ang = al.orbit_ang;
        // Walking right lowers the angle, so the path runs from a down to target, with 15 added at
        // both ends. At a = 90 and target = 30, aliens from 15 to 105 block it and one at 60 turns
        // the character round.
        if (p.in_right)
            reverse = ang >= target - kAlienAvoidMargin && ang <= a + kAlienAvoidMargin;
        else if (p.in_left)
            reverse = ang >= a - kAlienAvoidMargin && ang <= target + kAlienAvoidMargin;
    });
    if (!reverse) return;
    std::swap(p.in_left, p.in_right);
    plat::log_line("swap!!");
}

void scr_player_grnd_input_slngSht_gamepad(o_player& p, double target) {
    // The result is dropped: a stick aim keeps its side even with aliens on the path.
    player_aim_walk(p, target, kGamepadWalkThreshold);
}

void scr_player_frozen_start(o_player& p) {
    using namespace core;
    p.frozen_cD_crnt = kFrozenFrames;
    p.frozen_ice_scl = 0;
    p.frozen_ice_scl_posFX_t_crnt = 0;
    p.fx_part.request(pfx_player_frozen_cloud);
    p.fx_part.request(pfx_player_frozen_exp);
    // The tint starts from the colour shown now, so a freeze during another colour change does not
    // jump.
    position_set(p.posRel, pos_c, p.posRel.crnt(pos_c), kCyan, 0, kTintFrames, EaseId::linear);
    p.img_body.ani_spd = 0;
    // Frozen again while frozen: the countdown starts over and the way out stays as it was.
    if (p.localState != playerLS_frozen) p.frozen_lS_prev = p.localState;
    // Set only after the check above has read the old state; set earlier, the state to return to
    // would not be stored.
    p.localState = playerLS_frozen;
    audio_sound_play(snd_player_frozen, chnl_sfx, false, 0);
}

void scr_player_lS_frozen(o_player& p) {
    using namespace core;
    // Tested before the countdown, so the step that reaches 0 still updates the ice and the thaw
    // comes on the next one.
    if (p.frozen_cD_crnt <= 0) {
        p.localState = p.frozen_lS_prev;
        // A planet that died meanwhile threw off nobody: there is nothing to stand on.
        if (p.localState == playerLS_grnd && !plat::inst_get<o_planet_par>(p.grnd_planet)) {
            // Any other state is resumed as it was; only a lost planet turns standing into flight,
            // which also needs the flight sprite.
            p.grnd_planet = plat::noone;
            p.localState = playerLS_fly;
            animation_set_sprite(p.img_body, p, p.sprt_fly);
        }
        position_set(p.posRel, pos_c, p.posRel.crnt(pos_c), kPosWhite, 0, kTintFrames,
                     EaseId::linear);
        // The speed returns to a fixed value, not to the one the body had before the freeze.
        p.img_body.ani_spd = kBodyAnimSpd;
        return;
    }
    p.frozen_cD_crnt -= dt_f;
    double& t = p.frozen_ice_scl_posFX_t_crnt;
    // The same timer drives both ends: it climbs to 15 and waits, then runs back to shrink the
    // ice. With steps of 1 it is at 14 when 15 frames remain and at 0 when 1 remains, so the ice
    // is gone before control returns.
    if (p.frozen_cD_crnt > kIceFrames)
        t = std::min(t + dt_f, kIceFrames);
    else
        t = std::max(t - dt_f, 0.0);
    p.frozen_ice_scl = ice_scale(t);
}

}  // namespace actors
