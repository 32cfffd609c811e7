// The aliens that stand on planets, walking around them (o_alien_0) or standing still
// (o_alien_1). One kills the character that touches it on the ground unless a shield takes the
// blow, and dies when the character flies or lands close to it. A moving alien is told from a
// still one by its orbit_vel_max, which is not 0. The planet counts its aliens in alien_num,
// raised by whoever binds an alien to it and lowered only by the alien's destroy state.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"

namespace actors {

class o_alien_par : public o_starS_obj_par {
    PLAT_KIND(o_alien_par, o_starS_obj_par)
  public:
    int hit = 0;   // already dealt with, by the character or a bot
    int face = 1;  // 1 or -1: mirrors the drawing
    plat::SpriteId sprt_crnt = plat::kNoSprite;

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;

  protected:
    virtual const char* sprite_name() const { return "spr_alien"; }
};

class o_alien_0 : public o_alien_par {
    PLAT_KIND(o_alien_0, o_alien_par)
};

class o_alien_1 : public o_alien_par {
    PLAT_KIND(o_alien_1, o_alien_par)
  protected:
    const char* sprite_name() const override { return "spr_alien_still"; }
};

void scr_alien_par_gS_DEFAULT(o_alien_par& a);
void scr_alien_par_lS_death(o_alien_par& a);
void scr_alien_pfx_create(o_alien_par& a);

}  // namespace actors
