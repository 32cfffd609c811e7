// The class of every collectible orb (dark matter, power-up, ability): what planets, asteroids
// and astronauts clear from their creation point and the spawners' line test looks for. The
// orb kinds build on it.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_orb_par : public o_starS_obj_par {
    PLAT_KIND(o_orb_par, o_starS_obj_par)
  public:
    int activated = 0;  // collected: never collected again
};

}  // namespace actors
