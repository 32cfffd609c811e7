// Wormholes, made in linked pairs: the flying character that enters one is swapped to the
// position its partner had when the pair was made. Both ends pulse at each use, the entrance
// shrinking and the exit swelling; the two of a pair spin in opposite senses.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_wormhole : public o_starS_obj_par {
    PLAT_KIND(o_wormhole, o_starS_obj_par)
  public:
    plat::InstId wormhole_link = plat::noone;  // the other wormhole of the pair
    double wormhole_link_x = 0, wormhole_link_y = 0;
    double wormhole_link_dir = 0;  // degrees, from this wormhole to the other
    double turn_spd = 1;           // degrees a step; the second of a pair turns the other way
    int player_exit = 0;           // this one is the exit of the swap that is starting

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
};

void scr_wormhole_gS_DEFAULT(o_wormhole& w);
void scr_wormhole_lS_active(o_wormhole& w);
void scr_wormhole_pfx_create(o_wormhole& w);

}  // namespace actors
