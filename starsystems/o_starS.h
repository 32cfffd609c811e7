// The star-system controller: the table of fourteen star systems and the current one, and the
// spawn modifiers the power-ups raise. One instance for the whole program.
#pragma once

#include "platform/loop/engine.h"

namespace starsystems {

constexpr int kStarSystemCount = 14;

class o_starS : public plat::Instance {
    PLAT_KIND(o_starS, plat::Instance)
public:
    int starS_crnt = 0;
    double starS_crnt_pos = 0;
    int starS_playStart = 0;
    int starS_next_name_set = 0;
    int drkMtr_double_enable = 0;
    double asteroid_spwn_decr = 0, turret_bullet_spwn_decr = 0, turret_laser_spwn_decr = 0;
    double turret_missile_spwn_decr = 0, alien_spwn_decr = 0, comet_spwn_decr = 0;
    double drkMtr_super_spwn_incr = 0;
    double player_shield_spwn_incr = 0;
};

}  // namespace starsystems
