// The class of every projectile (turret bullets and missiles, falling comets): what the
// character's contact marks and what the run start sends away. The projectile kinds build on it.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_bullet_par : public o_starS_obj_par {
    PLAT_KIND(o_bullet_par, o_starS_obj_par)
  public:
    int hit = 0;        // has hit something: it hurts once, and its death bursts
    int hit_death = 1;  // the character's contact kills it (a comet flies on)
};

}  // namespace actors
