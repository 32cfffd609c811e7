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
    double randMv_ease_t_max = 45;                 // frames of one wobble swing
    core::EaseId randMv_ease_scr = core::EaseId::inOutBack;
};

}  // namespace actors
