// The class of the aliens that stand on planets: one kills the character that touches it on the
// ground unless a shield takes the blow, and dies when the character flies or lands close to it.
// A moving alien is told from a still one by its orbit_vel_max, which is not 0.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_alien_par : public o_starS_obj_par {
    PLAT_KIND(o_alien_par, o_starS_obj_par)
  public:
    int hit = 0;  // already dealt with, by the character or a bot
};

}  // namespace actors
