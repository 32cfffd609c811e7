// Everything the character meets. The flight move tests, in this order: side wall, star (at the
// current position), orb, projectile, alien, astronaut, wormhole, planet and asteroid (at the
// next position); the ground state and the landing test orbs, projectiles and aliens where the
// character stands.
//
// A contact that sets the character's state overrides one of the same step that came earlier,
// and first takes back what that one began (eases, velocity, a planet's count), so no half of
// it is left behind. Statistics, sounds and shakes stay: they happened. A kill is final: once
// the character is dead nothing later in the step lands, bounces or swaps it.
#include <algorithm>
#include <array>
#include <string>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/o_wall.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/master/o_master.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/o_star.h"

namespace actors {
namespace {

using core::EaseId;
using core::PosChannel;

constexpr double kFlyAlienKillRad = 50;
constexpr double kSquashFrames = 12;
constexpr double kWallOutTurn = 25;
constexpr double kWallPushIn = 100;
constexpr double kWallRecoilLen = 50;
constexpr double kWallRecoilSclY = 0.25;
constexpr double kAsteroidPushLen = 40;
constexpr double kOutSpdShare = 0.75;

// The rows of the record a contact may have changed, from crnt to row_abs; the record's
// any-flag stays as it is, the next update clears it when nothing runs.
void channel_restore(core::PosRecord& rec, const core::PosRecord& was, PosChannel ch) {
    for (int r = core::row_crnt; r <= core::row_abs; ++r)
        rec.at(core::PosRow(r), ch) = was.at(core::PosRow(r), ch);
}

// What the move's contacts may change, as it was when the move began.
struct MoveStart {
    double dx, dy;
    core::PosRecord anch, rel;
    double vel_h, vel_v, accel_h, accel_v;
    plat::InstId col_wall, wormhole_prev;
    double grnd_anch_x, grnd_anch_y, grnd_anch_rad, grnd_ang;
};

// The contacts of one flight move: which state an earlier one set, and how to take it back.
class MoveContacts {
  public:
    MoveContacts(o_player& p, double& dx, double& dy)
        : p_(p),
          dx_(dx),
          dy_(dy),
          set_(p.localState),
          was_{dx,
               dy,
               p.posAnch,
               p.posRel,
               p.fly_vel_h,
               p.fly_vel_v,
               p.fly_accel_h,
               p.fly_accel_v,
               p.col_wall,
               p.col_wormhole_prev,
               p.grnd_anch_x,
               p.grnd_anch_y,
               p.grnd_anch_rad,
               p.grnd_ang} {}

    // Before a contact sets the state: false once the character is dead, else the earlier
    // contact's work is taken back.
    bool claim() {
        if (set_ == playerLS_death) return false;
        undo(set_);
        return true;
    }
    // Before a swap sets both ends of the pair active: how they were, for an override.
    void swap_note(const o_wormhole& entrance, const o_wormhole& exit) {
        swap_holes_[0] = {entrance.id, entrance.localState, entrance.player_exit};
        swap_holes_[1] = {exit.id, exit.localState, exit.player_exit};
    }
    // After each contact: a kill takes back what an earlier contact of the step began.
    void settle() {
        if (p_.localState == set_) return;
        if (p_.localState == playerLS_death) undo(set_);
        set_ = p_.localState;
    }

  private:
    void undo(int state) {
        using namespace core;
        switch (state) {
            case playerLS_col_wall:
                for (PosChannel ch : {pos_x, pos_y, pos_sclX, pos_sclY})
                    channel_restore(p_.posRel, was_.rel, ch);
                channel_restore(p_.posAnch, was_.anch, pos_r);
                p_.fly_vel_h = was_.vel_h;
                p_.fly_vel_v = was_.vel_v;
                p_.fly_accel_h = was_.accel_h;
                p_.fly_accel_v = was_.accel_v;
                p_.col_wall = was_.col_wall;
                break;
            case playerLS_swap:
                for (PosChannel ch : {pos_x, pos_y, pos_sclX, pos_sclY, pos_r})
                    channel_restore(p_.posAnch, was_.anch, ch);
                p_.col_wormhole_prev = was_.wormhole_prev;
                // No pulse for a swap that did not happen.
                for (const HoleWas& h : swap_holes_) {
                    if (auto* w = plat::inst_get<o_wormhole>(h.id)) {
                        w->localState = h.state;
                        w->player_exit = h.player_exit;
                    }
                }
                break;
            case playerLS_land:
                if (auto* pl = plat::inst_get<o_planet_par>(p_.grnd_planet)) pl->player_grnd -= 1;
                p_.grnd_planet = plat::noone;
                p_.grnd_anch_x = was_.grnd_anch_x;
                p_.grnd_anch_y = was_.grnd_anch_y;
                p_.grnd_anch_rad = was_.grnd_anch_rad;
                p_.grnd_ang = was_.grnd_ang;
                dx_ = was_.dx;
                dy_ = was_.dy;
                break;
            default:
                break;
        }
    }

    struct HoleWas {
        plat::InstId id = plat::noone;
        int state = lS_idle;
        int player_exit = 0;
    };

    o_player& p_;
    double& dx_;
    double& dy_;
    int set_;
    const MoveStart was_;
    std::array<HoleWas, 2> swap_holes_{};
};

// The character draws its body itself, so its contacts take their shape from that sprite.
template <class T>
T* met_at(o_player& p, double x, double y) {
    p.mask_index = p.img_body.ani_sprtCrnt;
    return plat::inst_get<T>(plat::instance_place(x, y, T::kind_id(), p.id));
}

// A squash that starts where it ends would never run, and the bounce waiting for it would
// never end: such a squash starts a hair away.
void squash_set(core::PosRecord& rec, PosChannel ch, double target) {
    double from = rec.crnt(ch);
    if (from == target) from -= 0.01;
    core::position_set(rec, ch, from, target, 0, kSquashFrames, EaseId::outCubic);
}

void rel_ease(core::PosRecord& rec, PosChannel ch, double target, EaseId ease) {
    core::position_set(rec, ch, rec.crnt(ch), target, 0, kSquashFrames, ease);
}

void col_wall(o_player& p, double nx, double ny, MoveContacts& m) {
    using namespace core;
    if (!p.col_wall_enable) return;
    o_wall* w = met_at<o_wall>(p, nx, ny);
    if (!w || !m.claim()) return;
    score_stat_add(sideBumperCollisions);
    p.col_wall_out_spd = std::max(kOutSpdShare * p.fly_spd, p.col_wall_spd_min);
    const double rot = w->image_angle;
    p.col_wall_out_dir = rot + 90;
    p.col_wall_out_dir = p.col_wall_out_dir == 0 ? kWallOutTurn : p.col_wall_out_dir - kWallOutTurn;
    p.localState = playerLS_col_wall;
    p.col_wall = w->id;
    p.fly_accel_h = p.fly_accel_v = 0;
    p.fly_vel_h = p.fly_vel_v = 0;

    const double in_dir = p.col_wall_out_dir - 180;
    rel_ease(p.posRel, pos_x, plat::len_x(kWallPushIn, in_dir), EaseId::outCubic);
    rel_ease(p.posRel, pos_y, plat::len_y(kWallPushIn, in_dir), EaseId::outCubic);
    squash_set(p.posRel, pos_sclX, 1.3);
    squash_set(p.posRel, pos_sclY, 0.7);

    rel_ease(w->posRel, pos_x, plat::len_x(kWallRecoilLen, rot - 90), EaseId::outCubic);
    rel_ease(w->posRel, pos_y, plat::len_y(kWallRecoilLen, rot - 90), EaseId::outCubic);
    rel_ease(w->posRel, pos_sclY, kWallRecoilSclY, EaseId::outElastic);

    audio_sound_play(snd_player_col_wall, chnl_sfx, false, 0);
    camShk(0.5, 8);
    frzFrm(2);
    scr_bot_vox_reaction_trigger(voxTrg_col_wall);
    p.anch_write(pos_r, p.col_wall_out_dir - 90);
}

// Where it stands now, not where it moves to.
void col_star(o_player& p) {
    if (!met_at<starsystems::o_star>(p, p.x, p.y)) return;
    scr_player_hit(p, "star");
    if (core::vis_graphics_high()) {
        p.fx_part.request(pfx_player_star_death_exp);
        p.fx_part.request(pfx_player_star_death_cloud);
    }
    core::audio_sound_play(core::snd_starS_obj_vanish, core::chnl_sfx, false, 0);
}

bool wormhole_dying(const o_wormhole& w) {
    return w.localState == lS_death || w.localState == lS_destroy;
}

void col_wormhole(o_player& p, double x, double y, MoveContacts* m) {
    o_wormhole* w = met_at<o_wormhole>(p, x, y);
    if (!w) {
        p.col_wormhole_prev = plat::noone;
        return;
    }
    // Inside the exit of the last swap: it does not send the character back.
    if (w->wormhole_link == p.col_wormhole_prev) return;
    // A wormhole that is dying, or whose partner is gone or dying, leads nowhere: the character
    // flies on.
    o_wormhole* partner = plat::inst_get<o_wormhole>(w->wormhole_link);
    if (wormhole_dying(*w) || !partner || wormhole_dying(*partner) || (m && !m->claim())) return;
    if (m) m->swap_note(*w, *partner);
    w->localState = lS_active;
    partner->localState = lS_active;
    partner->player_exit = 1;
    p.col_wormhole_prev = w->id;
    scr_player_swap_start(p, w->wormhole_link_x, w->wormhole_link_y, w->wormhole_link_dir);
    core::audio_sound_play(core::snd_player_col_wormhole, core::chnl_sfx, false, 0);
}

void col_planet(o_player& p, double nx, double ny, double& dx, double& dy, MoveContacts& m) {
    if (!p.col_planet_enable) return;
    o_planet_par* pl = met_at<o_planet_par>(p, nx, ny);
    if (!pl || !pl->player_col_enable || !m.claim()) return;
    dx = dy = 0;
    p.localState = playerLS_land;
    p.grnd_planet = pl->id;
    pl->player_grnd += 1;
    p.grnd_anch_x = pl->x;
    p.grnd_anch_y = pl->y;
    p.grnd_ang = plat::point_direction(pl->x, pl->y, p.x, p.y);
    p.grnd_anch_rad = pl->rad;
}

// The way out of an asteroid is the side of it the character meets: up, left, down or right.
double asteroid_normal(double dir) {
    if (dir >= 45 && dir < 135) return 90;
    if (dir >= 135 && dir < 225) return 180;
    if (dir >= 225 && dir < 315) return 270;
    return 0;
}

void asteroid_push(const o_player& p, o_asteroid_par& a) {
    using namespace core;
    const double dir = plat::point_direction(p.x, p.y, a.x, a.y);
    rel_ease(a.posRel, pos_x, plat::len_x(kAsteroidPushLen, dir), EaseId::outCubic);
    rel_ease(a.posRel, pos_y, plat::len_y(kAsteroidPushLen, dir), EaseId::outCubic);
    const bool vertical = (dir > 45 && dir < 135) || (dir > 225 && dir < 315);
    rel_ease(a.posRel, pos_sclX, vertical ? 1.075 : 0.925, EaseId::outElastic);
    rel_ease(a.posRel, pos_sclY, vertical ? 0.925 : 1.075, EaseId::outElastic);
    a.fx_pos_recoil_active = 1;
}

void col_asteroid(o_player& p, double nx, double ny, MoveContacts& m) {
    using namespace core;
    if (!p.col_asteroid_enable) return;
    o_asteroid_par* a = met_at<o_asteroid_par>(p, nx, ny);
    if (!a || !m.claim()) return;
    score_stat_add(asteroidCollisions);
    p.col_asteroid_out_spd = std::max(kOutSpdShare * p.fly_spd, p.col_asteroid_spd_min);
    p.col_asteroid_out_dir = asteroid_normal(plat::point_direction(a->x, a->y, nx, ny));
    p.localState = playerLS_col_asteroid;
    p.col_asteroid = a->id;
    p.col_asteroid_rel_x = nx - a->x;
    p.col_asteroid_rel_y = ny - a->y;
    p.fly_accel_h = p.fly_accel_v = 0;
    p.fly_vel_h = p.fly_vel_v = 0;
    squash_set(p.posRel, pos_sclX, 1.3);
    squash_set(p.posRel, pos_sclY, 0.7);
    asteroid_push(p, *a);
    audio_sound_play(snd_player_col_asteroid, chnl_sfx, false, 0);
    camShk(0.5, 8);
    frzFrm(2);
    scr_bot_vox_reaction_trigger(voxTrg_col_asteroid);
    p.anch_write(pos_r, p.col_asteroid_out_dir - 90);
}

}  // namespace

void scr_player_fly_mv_contacts(o_player& p, double nx, double ny, double& dx, double& dy) {
    MoveContacts m(p, dx, dy);
    col_wall(p, nx, ny, m);
    m.settle();
    col_star(p);
    m.settle();
    scr_player_col_orb(p, nx, ny);
    scr_player_col_bullet(p, nx, ny);
    m.settle();
    scr_player_col_alien_killAlien(p, nx, ny, kFlyAlienKillRad);
    scr_player_col_astronaut(p, nx, ny);
    col_wormhole(p, nx, ny, &m);
    m.settle();
    col_planet(p, nx, ny, dx, dy, m);
    m.settle();
    col_asteroid(p, nx, ny, m);
    m.settle();
}

// A dead character collects nothing: the run is banked with what it had touched by then.
void scr_player_col_orb(o_player& p, double x, double y) {
    if (p.localState == playerLS_death || p.localState == playerLS_destroy) return;
    o_orb_par* o = met_at<o_orb_par>(p, x, y);
    if (!o || o->activated) return;
    o->localState = lS_active;
    o->activated = 1;
}

void scr_player_col_bullet(o_player& p, double x, double y) {
    o_bullet_par* b = met_at<o_bullet_par>(p, x, y);
    if (!b || b->hit) return;
    if (b->hit_death) b->localState = lS_death;
    b->hit = 1;
    std::string cause = "turret_bullet";
    if (plat::kind_is(b->kind(), o_missile::kind_id())) {
        cause = "turret_missile";
    } else if (plat::kind_is(b->kind(), o_comet::kind_id())) {
        cause = "turret_comet";
        p.fx_part.request(pfx_player_star_death_exp);
        p.fx_part.request(pfx_player_star_death_cloud);
        core::audio_sound_play(core::snd_starS_obj_vanish, core::chnl_sfx, false, 0);
    }
    scr_player_hit(p, cause);
}

void scr_player_col_alien_killPlayer(o_player& p, double x, double y) {
    o_alien_par* a = met_at<o_alien_par>(p, x, y);
    if (!a || a->hit) return;
    a->hit = 1;
    // With a shield the blow costs the shield and the alien; without, the alien stays.
    if (p.shield_crnt > 0) a->localState = lS_death;
    scr_player_hit(p, "alien");
}

void scr_player_col_alien_killAlien(o_player& p, double x, double y, double radius) {
    auto* a = plat::inst_get<o_alien_par>(
        plat::collision_circle(x, y, radius, o_alien_par::kind_id(), p.id));
    if (!a || a->hit) return;
    a->localState = lS_death;
    a->hit = 1;
    core::camShk(0.5, 4);
    core::frzFrm(3);
    score_stat_add(aliensKilled);
    scr_bot_vox_reaction_trigger(a->orbit_vel_max != 0 ? voxTrg_alien_move_kill
                                                       : voxTrg_alien_still_kill);
}

void scr_player_col_astronaut(o_player& p, double x, double y) {
    using namespace core;
    o_astronaut_par* a = met_at<o_astronaut_par>(p, x, y);
    if (!a || a->sprt_crnt == a->sprt_active) return;
    a->sprt_crnt = a->sprt_active;
    a->randMv_ease_t_max *= 2;
    a->randMv_ease_scr = EaseId::inOutQuad;
    a->fx_part.request(pfx_kind_cloud);
    fx_part_execute(*a, a->fx_part);
    audio_sound_play(snd_astronaut_save, chnl_sfx, false, 0);
    camShk(0.5, 4);
    frzFrm(3);
    if (const o_cam* c = plat::inst<o_cam>()) {
        const double z = c->zoom[row_crnt];
        camZoom(z, z + 0.04, 0, 6, EaseId::outCirc, 1);
    }
    score_stat_add(astronautsSaved);
    scr_bot_vox_reaction_trigger(voxTrg_astronaut_save);
}

void scr_player_col_wormhole(o_player& p, double x, double y) {
    col_wormhole(p, x, y, nullptr);
}

}  // namespace actors
