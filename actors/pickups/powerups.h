// Power-ups: the twelve kinds, their records, the rule for taking one, the map from passive
// items to the kinds they enable, and the effect each copy has on the character, the
// star-system controller or the star.
#pragma once

#include <array>

#include "core/draw/animation.h"
#include "core/globals.h"
#include "platform/assets/sprite.h"

namespace actors {

class o_pickups;

enum PowerupId : int {
    pwrup_player_shield = 0,
    pwrup_player_spd_incr = 1,
    pwrup_player_jump_incr = 2,
    pwrup_player_magnet_orb = 3,
    pwrup_drkMtr_super_spwn_incr = 4,
    pwrup_asteroid_spwn_decr = 5,
    pwrup_star_spd_decr = 6,
    pwrup_turret_bullet_spwn_decr = 7,
    pwrup_turret_laser_spwn_decr = 8,
    pwrup_turret_missile_spwn_decr = 9,
    pwrup_alien_spwn_decr = 10,
    pwrup_comet_spwn_decr = 11,
};
constexpr int kPowerupCount = 12;

// An effect routine; null is none (-4). Power-up orbs carry a copy of their kind's.
using PowerupScr = void (*)();

struct PowerupRecord {
    int powerup_crnt = 0;  // copies held this run; for the shield also the character's shields
    int powerup_max = 3;
    PowerupScr powerup_scr = nullptr;
    plat::SpriteId powerup_icon = plat::kNoSprite;  // the icon of the enabling passive
    int powerup_enable = 0;                         // the kind may appear in runs
};

using PowerupTable = std::array<PowerupRecord, kPowerupCount>;

// The table as created: counts 0, maximum 3, nothing enabled, routines and icons per kind.
PowerupTable powerup_table_build();

// The kind a passive item enables, or -4 for "+ Power Slots" and numbers that name no passive.
int powerup_from_passive_item(int passive_item);

// Writes value into the enable flag of the kind the passive item enables; anything else changes
// nothing. Purchases and the boot load raise flags with it; nothing lowers them.
void scr_powerup_set_spawnEnable_from_passive_item(int passive_item, int value);

// The taking rule, steps 1 to 4: true when the count rose (the caller then runs the effect once;
// the orb runs the copy it carries). A kind at its maximum changes nothing; a first copy with no
// empty used slot changes nothing but the recount of the full flag.
bool scr_powerup_take(o_pickups& p, int kind);
// Taking a copy from the table itself: the rule, then the kind's effect when the count rose.
bool scr_powerup_take_and_run(o_pickups& p, int kind);

// What the effects change on the character. The character (o_player) derives from this beside
// its instance base; the effects take the first active instance that offers it, so the pickups
// never include the character's header.
class PowerupPlayer {
public:
    virtual int& pwrup_shield_crnt() = 0;
    virtual double& pwrup_grnd_ang_vel_max() = 0;
    virtual int& pwrup_grnd_speed_incr() = 0;
    virtual core::AnimRecord& pwrup_img_body() = 0;
    virtual double pwrup_jump_accel_max() const = 0;
    // The character's scr_player_jump_set_accel_max.
    virtual void pwrup_jump_set_accel_max(double value) = 0;
    virtual plat::SpriteId& pwrup_jump_line_seg_sprt() = 0;
    virtual plat::SpriteId pwrup_jump_line_seg_sprt_upgraded() const = 0;
    virtual int& pwrup_jump_incr() = 0;
    virtual double& pwrup_magnet_orb_mag() = 0;

protected:
    ~PowerupPlayer() = default;
};

// The character, or null while there is none.
PowerupPlayer* powerup_player_find();

// ---- effect routines, one per kind; each runs once per copy taken
void scr_powerup_active_player_shield();
void scr_powerup_active_player_spd_incr();
void scr_powerup_active_player_jump_incr();
void scr_powerup_active_player_magnet_orb();
void scr_powerup_active_drkMtr_super_spwn_incr();
void scr_powerup_active_asteroid_spwn_decr();
void scr_powerup_active_star_spd_decr();
void scr_powerup_active_turret_bullet_spwn_decr();
void scr_powerup_active_turret_laser_spwn_decr();
void scr_powerup_active_turret_missile_spwn_decr();
void scr_powerup_active_alien_spwn_decr();
void scr_powerup_active_comet_spwn_decr();

}  // namespace actors
