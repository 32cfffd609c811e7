// Asteroids, the obstacles the character bounces off, and the bumper, an asteroid that breaks
// after one bounce (a kind that nothing creates in play). Both count the bounces off them.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_asteroid_par : public o_starS_obj_par {
    PLAT_KIND(o_asteroid_par, o_starS_obj_par)
  public:
    int col_num_crnt = 0;  // the character's bounce end raises it
    int col_kill_enable = 0;
    int col_kill_num_req = 0;
    int col_kill_active = 0;  // dying because of its bounces

    // The class's part of the creation; each kind runs it with its own sprite in place.
    void ev_create() override;
    void ev_step() override;
};

class o_asteroid : public o_asteroid_par {
    PLAT_KIND(o_asteroid, o_asteroid_par)
  public:
    void ev_create() override;
};

class o_bumper : public o_asteroid_par {
    PLAT_KIND(o_bumper, o_asteroid_par)
  public:
    void ev_create() override;
};

void scr_asteroid_par_gS_DEFAULT(o_asteroid_par& a);
void scr_asteroid_par_lS_death(o_asteroid_par& a);
void scr_asteroid_pfx_create(o_asteroid_par& a);
void scr_bumper_pfx_create(o_asteroid_par& a);

}  // namespace actors
