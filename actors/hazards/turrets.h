// Turrets: the armed objects of a star system. Each turns its head toward the character and
// fires at it: the bullet turret in bursts of three bullets, the missile turret in bursts of
// three homing missiles, the laser turret with a beam that grows to 750 units, stops at the
// nearest asteroid and hurts the character at most once a shot. The aim, the fire cycle and the
// shoot end are script slots the idle step runs.
#pragma once

#include <vector>

#include "actors/starsobj/o_starS_obj_par.h"
#include "core/script.h"

namespace actors {

class o_turret_par : public o_starS_obj_par {
    PLAT_KIND(o_turret_par, o_starS_obj_par)
  public:
    plat::SpriteId sprt_base = plat::kNoSprite;  // turns with dir_base_crnt
    int player_exists = 0;  // a character existed at creation; cleared by its destroy state
    int shoot_ended = 0;    // the shoot-end slot has finished its work
    core::ScriptId scrpt_aim;
    core::ScriptId scrpt_shoot;
    core::ScriptId scrpt_shoot_end;
    int base_enabled = 0;
    plat::KindId bullet = plat::kNoKind;
    double dir_head_lerpVal = 0.2;
    double dir_head_lerpVal_shooting = 0.1;
    double dir_base_lerpVal = 0.03;
    double dir_base_crnt = 0;
    int shoot_active = 0;
    double shoot_cD_max = 75, shoot_cD_crnt = 75;
    int shoot_burst_num_max = 3, shoot_burst_num_crnt = 0;
    double shoot_burst_cD_max = 18, shoot_burst_cD_crnt = 0;
    int hit = 0;  // broken by a bot
    core::SoundId sound_charged = core::snd_turret_bullet_charged;
    core::SoundId sound_shoot = core::snd_turret_bullet_shoot;
    core::SoundId sound_shoot_last = core::snd_turret_bullet_shoot_last;
    double fx_pos_shoot_charge_scl = 1.95;
    double fx_pos_shoot_recoil_scl = 1.29;
    int fx_pos_charge_flash = 0;
    double fx_pos_charge_flash_t = 6;
    double fx_pos_shoot_burst_recoil_t = 0;
    double fx_pos_shoot_burst_scl = 1;

    // The class's part of the creation; each kind runs it and then sets its own column.
    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;

    // The run start and the return to menu disarm turrets by these names.
    PLAT_NAMED_FIELDS(shoot_cD_max, shoot_cD_crnt, shoot_active, shoot_burst_num_crnt,
                      shoot_burst_cD_crnt)

  protected:
    // The head measured, the camera buffers from it, the family's particle rows.
    void head_set(const char* sprite);
};

class o_turret_bullet_par : public o_turret_par {
    PLAT_KIND(o_turret_bullet_par, o_turret_par)
  public:
    void ev_create() override;
};

class o_turret_laser_par : public o_turret_par {
    PLAT_KIND(o_turret_laser_par, o_turret_par)
  public:
    double shoot_active_cD_max = 60, shoot_active_cD_crnt = 60;
    double laser_len_crnt = 0;       // 0: no beam
    double laser_len_crnt_draw = 0;  // up to the asteroid that cuts it
    double laser_len_ease_t_max = 30;
    double laser_x = 0, laser_y = 0;  // the beam's end
    int laser_hit_player = 0;         // this shot has hit the character
    std::vector<plat::InstId> laser_hit_asteroid_list;
    double laser_sclY_crnt = 0.8;
    double laser_sclY_ease_start = 0.8, laser_sclY_ease_targ = 1.2, laser_sclY_ease_t = 0;
    plat::SpriteId sprt_beam = plat::kNoSprite;
    plat::SpriteId sprt_beam_end = plat::kNoSprite;

    void ev_create() override;
    void ev_clean_up() override;
};

class o_turret_missile_par : public o_turret_par {
    PLAT_KIND(o_turret_missile_par, o_turret_par)
  public:
    plat::SpriteId sprt_rack = plat::kNoSprite;  // the loaded missiles: the projectile's own

    void ev_create() override;
};

// The full beam's length: the beam sprite is this long at x-scale 1.
constexpr double kLaserLen = 750;

void scr_turret_par_gS_DEFAULT(o_turret_par& t);
void scr_turret_par_lS_idle(o_turret_par& t);
void scr_turret_par_lS_broken(o_turret_par& t);
void scr_turret_par_aim(o_turret_par& t);
void scr_turret_bullet_aim(o_turret_par& t);
void scr_turret_bullet_shoot(o_turret_par& t);
void scr_turret_laser_shoot(o_turret_laser_par& t);
// One projectile of kind `bullet` along dir, and the kick back.
void scr_turret_par_spawn_bullet(o_turret_par& t, double dir);
void scr_turret_par_shoot_end(o_turret_par& t);
void scr_turret_laser_shoot_end(o_turret_laser_par& t);

}  // namespace actors
