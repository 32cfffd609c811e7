// The base of every object that fills a star system (planets, asteroids, orbs, turrets,
// projectiles, aliens, astronauts, wormholes, bombs). The generator creates them and nobody owns
// them. They drift (pulled into the star once below it) or circle a planet, pop in when created
// on camera, spring back after a push, and leave through a death that shrinks and fades them.
//
// A kind's step runs the family's on-camera test first (o_starS_obj_par::ev_step), then, in the
// game states it lists, its own dispatcher: a switch on localState over the shared routines
// below, always followed by position_update_system.
#pragma once

#include "core/audio/sound_id.h"
#include "core/fx/fx_part.h"
#include "core/transform/positioned.h"
#include "platform/particles/particles.h"

namespace actors {

enum StarSObjState : int {
    lS_create = 0,
    lS_idle = 1,
    lS_active = 2,  // collected or used, for one step
    lS_broken = 3,  // a turret that no longer shoots
    lS_death = 4,
    lS_destroy = 5,  // removed on its next dispatcher step
};

class o_starS_obj_par : public core::Positioned {
    PLAT_KIND(o_starS_obj_par, core::Positioned)
  public:
    int localState = lS_create;

    // ---- orbit around a planet
    int orbit = 0;
    plat::InstId orbit_anch = plat::noone;
    double orbit_anch_x = 0, orbit_anch_y = 0;  // the planet's position at the last orbit step
    double orbit_rad = 200;
    double orbit_ang = 0;  // degrees, kept in [0, 360)
    double orbit_vel = 0, orbit_vel_max = 0;
    double orbit_accel = 0;      // used up by the next orbit step
    double orbit_accel_max = 0;  // the generator writes it; nothing reads it
    int orbit_rot = 0;

    // ---- drift
    double accel_h = 0, accel_v = 0;  // gathered during this step
    double accel_h_incr = 0, accel_v_incr = 0;
    double vel_h = 0, vel_v = 0;
    double vel_max = 0;  // per axis; the current system's star speed at creation
    double drag = 1;     // once per drift step, not scaled by the frame time

    double on_cam_buff_w = 0, on_cam_buff_h = 0;
    double on_cam_buff_f_w = 1.5, on_cam_buff_f_h = 1.5;

    core::FxPart fx_part;
    plat::PartEmitter pfx_emtr_psFg = plat::kNoPart;

    int fx_pos_recoil_active = 0;  // pushed relative channels are to spring back
    int pulse = 0;
    int star_col_kill = 1;  // the star's touch kills it during a run
    int oncam = 0;
    int move_use_pos = 1;       // drift moves posAnch (1) or the instance's own y (0)
    int player_col_enable = 1;  // the character may land on or touch it; cleared by the death

    plat::SpriteId sprt_idle = plat::kNoSprite;

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
    void ev_clean_up() override;

    // The world digest reads the state and the motion by these names.
    PLAT_NAMED_FIELDS(localState, vel_h, vel_v)
};

// ---- the shared routines, each run as the object
void scr_starS_obj_lS_create(o_starS_obj_par& o);
void scr_starS_obj_lS_idle(o_starS_obj_par& o);
void scr_starS_obj_lS_orbit(o_starS_obj_par& o);
void scr_starS_obj_lS_death(o_starS_obj_par& o);
void scr_starS_obj_mv_def(o_starS_obj_par& o);
void scr_starS_obj_mv_noPos(o_starS_obj_par& o);
void scr_starS_obj_mv_orbit(o_starS_obj_par& o);
void scr_starS_obj_orbit_end(o_starS_obj_par& o);
void scr_starS_obj_posFX_rel_elasticRecoil(o_starS_obj_par& o);
void scr_starS_oPar_pfx_create(o_starS_obj_par& o);

// The shrink and fade of a death with the kind's choices: whether the character loses it, the
// sound of the first step, and whether the star-death rows stream.
void scr_starS_obj_death_fade(o_starS_obj_par& o, bool col_disable, core::SoundId sound,
                              bool star_rows);
// At creation: the first orb overlapping the object at its position is destroyed.
void scr_starS_obj_orb_overlap_destroy(o_starS_obj_par& o);
// The run start's stop of an object left in space.
void scr_starS_obj_stop(o_starS_obj_par& o);
// sprt_idle at the drawn transform, only while on camera; a dying object uses its x-scale on
// both axes.
void scr_starS_obj_draw_idle(const o_starS_obj_par& o);

// The current star system's star speed, the cap every object takes at its creation.
double starS_obj_vel_max_crnt();

}  // namespace actors
