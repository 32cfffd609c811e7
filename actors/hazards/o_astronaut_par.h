// The astronauts floating in space with a gentle wobble; the character's touch rescues one,
// which switches its look, slows its wobble and bursts its fx_part row pfx_kind_cloud.
#pragma once

#include "actors/starsobj/o_starS_obj_par.h"
#include "core/ease/ease.h"

namespace actors {

class o_astronaut_par : public o_starS_obj_par {
    PLAT_KIND(o_astronaut_par, o_starS_obj_par)
  public:
    plat::SpriteId sprt_crnt = plat::kNoSprite;    // drawn now
    plat::SpriteId sprt_active = plat::kNoSprite;  // after the rescue
    double randMv_rot = -10;                       // added to the drawn angle
    core::EaseId randMv_ease_scr = core::EaseId::inOutBack;
    double randMv_ease_t = 0;
    double randMv_ease_t_max = 45;  // frames of one wobble swing
    double randMv_ease_start = -10, randMv_ease_targ = 10;

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
};

void scr_astronaut_par_gS_DEFAULT(o_astronaut_par& a);
// One swing of the wobble, evaluated at the elapsed time capped at the swing's length.
void scr_astronaut_wobble(o_astronaut_par& a);
void scr_astronaut_pfx_create(o_astronaut_par& a);

}  // namespace actors
