// Wormholes, made in linked pairs: the flying character that enters one is swapped to the
// position its partner had when the pair was made.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_wormhole : public o_starS_obj_par {
    PLAT_KIND(o_wormhole, o_starS_obj_par)
  public:
    plat::InstId wormhole_link = plat::noone;  // the other wormhole of the pair
    double wormhole_link_x = 0, wormhole_link_y = 0;
    double wormhole_link_dir = 0;  // degrees, from this wormhole to the other
    int player_exit = 0;           // this one is the exit of the swap that is starting
};

}  // namespace actors
