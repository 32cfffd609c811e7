// Bombs: star-system objects that nothing creates in play. One made on a world layer starts
// invisible, counts down, detonates, expands while spinning and then fades; while it expands and
// fades it pulls a flying character that overlaps it toward itself (blackhole) or pushes it away
// (repulse), by a fixed amount of acceleration each step.
#pragma once

#include <optional>
#include <vector>

#include "actors/starsobj/o_starS_obj_par.h"
#include "core/ease/ease.h"

namespace actors {

enum BombStage : int {
    bomb_countdown = 0,
    bomb_detonate = 1,  // one step
    bomb_explode = 2,
    bomb_fade = 3,
    bomb_done = 4,
};

class o_bomb_par;
// A force routine, run on each step of the expansion or the fade; null is none.
using BombScr = void (*)(o_bomb_par&);

class o_bomb_par : public o_starS_obj_par {
    PLAT_KIND(o_bomb_par, o_starS_obj_par)
  public:
    int bomb_stage = bomb_countdown;
    double countdown = 60;  // frames before the detonation
    std::optional<core::SoundId> detonate_snd;
    double explode_t_max = 120;
    core::EaseId explode_ease_scr = core::EaseId::outExpo;
    double explode_rot_targ = 0;
    BombScr explode_scr = nullptr;
    double fade_t_max = 120;
    core::EaseId fade_ease_scr = core::EaseId::inOutSine;
    double fade_scl_trg = 0.5, fade_a_trg = 0, fade_rot_targ = 0;
    BombScr fade_scr = nullptr;
    plat::InstId planter = plat::noone;  // exempt from the force; nothing sets it
    std::vector<plat::InstId> col_list;  // the force's overlap query, emptied after each use

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
    void ev_clean_up() override;
};

class o_bomb_blackhole : public o_bomb_par {
    PLAT_KIND(o_bomb_blackhole, o_bomb_par)
  public:
    void ev_create() override;
};

class o_bomb_repulse : public o_bomb_par {
    PLAT_KIND(o_bomb_repulse, o_bomb_par)
  public:
    void ev_create() override;
};

void scr_bomb_par_gS_DEFAULT(o_bomb_par& b);
void scr_bomb_par_lS_create(o_bomb_par& b);
void scr_bomb_par_lS_idle(o_bomb_par& b);
void scr_bomb_par_lS_death(o_bomb_par& b);
void scr_bomb_blackhole_explode(o_bomb_par& b);
void scr_bomb_repulse_explode(o_bomb_par& b);
void scr_bomb_blackhole_pfx_create(o_bomb_par& b);
void scr_bomb_repulse_pfx_create(o_bomb_par& b);

}  // namespace actors
