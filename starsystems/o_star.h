// The chasing star: rises from below during a run, destroys what it touches, pulls on the
// flying character. One instance, placed in the game room. The fields others read live here;
// its behaviour grows with the star-systems work.
#pragma once

#include "platform/loop/engine.h"
#include "platform/room/room.h"

namespace starsystems {

class o_star : public plat::Instance {
    PLAT_KIND(o_star, plat::Instance)
public:
    int starS = 0;
    double spd_crnt = 0;
    double spd_max = 0;
    double spd_max_no_decr = 0;
    double spd_decr = 0;
    int catchUp_enable = 0;
    double grav_player = 0.2;
    int oncam = 1;
    double w = 0, h = 0, rad = 0;
    plat::SpriteId sprt_idle = plat::kNoSprite;
    plat::ElementId sprt_back = plat::kNoElement;

    void ev_create() override;
};

}  // namespace starsystems
