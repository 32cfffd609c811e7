// Collectible orbs: dark matter in single, double and super orbs, power-up orbs that fill the
// slots and ability orbs that give the character an ability. The character collects one by
// touching it, a bot by reaching a dark-matter one; either sets lS_active and activated, and the
// orb pays on its own next step: its reward routine once, the collection bursts, then a quick
// grow-and-fade. An orb the star swallows or the return to menu ends shrinks away instead.
//
// o_orb_drkMtr_par has no behaviour of its own: it is the parent by which bots find dark matter.
#pragma once

#include "actors/pickups/abilities.h"
#include "actors/pickups/powerups.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "core/script.h"

namespace actors {

class o_orb_par : public o_starS_obj_par {
    PLAT_KIND(o_orb_par, o_starS_obj_par)
  public:
    core::ScriptId scrpt_active;  // the kind's reward, run once in lS_active; none: -4
    int activated = 0;            // collected: never collected again
    int activated_by_bot = 0;

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
};

class o_orb_drkMtr_par : public o_orb_par {
    PLAT_KIND(o_orb_drkMtr_par, o_orb_par)
  public:
    double reward_drkMtr = 0;
};

class o_orb_drkMtr : public o_orb_drkMtr_par {
    PLAT_KIND(o_orb_drkMtr, o_orb_drkMtr_par)
  public:
    void ev_create() override;
};

class o_orb_drkMtr_double : public o_orb_drkMtr_par {
    PLAT_KIND(o_orb_drkMtr_double, o_orb_drkMtr_par)
  public:
    void ev_create() override;
};

class o_orb_drkMtr_super : public o_orb_drkMtr_par {
    PLAT_KIND(o_orb_drkMtr_super, o_orb_drkMtr_par)
  public:
    void ev_create() override;
};

class o_orb_powerup : public o_orb_par {
    PLAT_KIND(o_orb_powerup, o_orb_par)
  public:
    int powerup = core::kNone;            // PowerupId
    PowerupScr powerup_script = nullptr;  // the kind's effect, copied by the spawner
    plat::SpriteId sprt_icon = plat::kNoSprite;

    void ev_create() override;
    void ev_draw() override;
};

class o_orb_ability : public o_orb_par {
    PLAT_KIND(o_orb_ability, o_orb_par)
  public:
    int ability = core::kNone;  // AbilityId
    AbilityScr ability_script = nullptr;
    plat::SpriteId sprt_icon = plat::kNoSprite;

    void ev_create() override;
    void ev_draw() override;
};

// ---- the orbs' states, run as the orb
void scr_orb_par_gS_DEFAULT(o_orb_par& o);
void scr_orb_par_lS_idle(o_orb_par& o);
void scr_orb_par_lS_active(o_orb_par& o);
void scr_orb_par_lS_death(o_orb_par& o);

// ---- the rewards
void scr_orb_drkMtr_active(o_orb_drkMtr_par& o);
void scr_orb_drkMtr_double_active(o_orb_drkMtr_par& o);
void scr_orb_drkMtr_super_active(o_orb_drkMtr_par& o);
void scr_orb_powerup_active(o_orb_powerup& o);
void scr_orb_ability_active(o_orb_ability& o);

// ---- the effect rows of each kind (rows 0 and 1 are the family's)
void scr_orb_drkMtr_pfx_create(o_orb_drkMtr_par& o);
void scr_orb_drkMtr_double_pfx_create(o_orb_drkMtr_par& o);
void scr_orb_drkMtr_super_pfx_create(o_orb_drkMtr_par& o);
void scr_orb_powerup_pfx_create(o_orb_powerup& o);
void scr_orb_ability_pfx_create(o_orb_ability& o);

// The end of a run pays every orb collected but not yet paid, before the balance is banked.
void scr_orb_par_active_all();

// Whether the ability's single-to-double swap (and its reverse) may replace the orb: one
// collected or dying keeps its own course.
bool orb_swappable(const o_orb_par& o);

}  // namespace actors
