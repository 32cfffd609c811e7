// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The companion bots: the one equipped in the store flies with the character through a run. It
// is made 3000 units above the character and follows it 200 units off. Each kind has one
// talent: Vox shows a face when something happens, Kay flies a route of orbs near the top of
// the view and collects the dark matter it touches, Ilo flies at a turret or an alien there and
// breaks or kills what it touches; Seph only follows.
//
// A bot writes its x, y and angle directly every step; its transform records only carry the
// base scale 0.8 (posAnch) and the speed stretch and death fade (posRel scales and alpha).
//
// Files: o_bot_par.cpp (creation, steps, follow, stretch, death fade, drawing), bot_route.cpp
// (Kay's and Ilo's active routine, the route, their checks and contacts, the trail),
// bot_vox.cpp (Vox's reaction table, trigger and face).
#pragma once

#include <array>
#include <vector>

#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "core/ease/ease.h"
#include "core/script.h"

namespace actors {

enum BotLocalState : int {
    botLS_init = 0,
    botLS_follow = 1,
    botLS_active = 2,
    botLS_death = 3,
};

class o_bot_par : public o_char_par {
    PLAT_KIND(o_bot_par, o_char_par)
  public:
    int localState = botLS_init;
    plat::InstId owner = plat::noone;  // the character it belongs to, set by its creator

    plat::SpriteId sprt_idle = plat::kNoSprite;
    plat::SpriteId sprt_active = plat::kNoSprite;
    plat::SpriteId sprt_crnt = plat::kNoSprite;

    // The last move, from the new position back to where the step began.
    double move_dif_dist = 0, move_dif_dir = 0;

    plat::InstId follow_targ = plat::noone;
    double follow_buff_dist = 200;
    double follow_lerpVal_xy = 0.05;  // a share per step, not scaled by the frame time
    double follow_lerpVal_rot = 0.1;
    int follow_rot_stay_upright = 0;  // 1: tilts around upright; 0: turns away from it

    // ---- the route: objects to visit in order, and the leg under way
    plat::InstId moveTo_targ = plat::noone;
    std::vector<plat::InstId> moveTo_targ_list;
    double moveTo_spd_first = 15, moveTo_spd_next = 10, moveTo_spd = 15;
    core::EaseId moveTo_ease_scrpt_first = core::EaseId::inOutBack;
    core::EaseId moveTo_ease_scrpt_next = core::EaseId::inOutBack;
    core::EaseId moveTo_ease_scrpt_last = core::EaseId::inOutBack;
    core::EaseId moveTo_ease_scrpt = core::EaseId::inOutBack;
    double moveTo_t_crnt = 0, moveTo_t_max = 0;
    double moveTo_strt_x = 0, moveTo_strt_y = 0;
    double moveTo_targ_x = 0, moveTo_targ_y = 0, moveTo_targ_rot = 0;
    core::ScriptId moveTo_targ_reached_scrpt;

    double active_check_cD_crnt_max = 60;
    double active_check_cD_crnt = 60;
    core::ScriptId scrpt_active;
    core::ScriptId scrpt_active_check;
    core::ScriptId scrpt_play;

    int fx_speed_trail_flipFlop = 1;
    double draw_rot_offset = 0;  // the body is drawn turned by this much

    // Where the current step began, for the move measured at its end.
    double step_strt_x = 0, step_strt_y = 0;

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
    void ev_clean_up() override;

    // The run start, the return to menu and the soak checks reach bots by these names.
    PLAT_NAMED_FIELDS(localState, owner)
};

// One row of Vox's reaction table: the chance in percent and the face.
struct VoxReaction {
    double chance = 0;
    plat::SpriteId face = plat::kNoSprite;
};

class o_bot_vox : public o_bot_par {
    PLAT_KIND(o_bot_vox, o_bot_par)
  public:
    plat::SpriteId reaction_sprt_idle = plat::kNoSprite;
    plat::SpriteId reaction_sprt_crnt = plat::kNoSprite;
    double reaction_scl = 1;
    double active_show_cD_crnt = 120;
    std::array<VoxReaction, kVoxReactionTriggerCount> reaction_triggered{};

    void ev_create() override;
    void ev_draw() override;
};

class o_bot_seph : public o_bot_par {
    PLAT_KIND(o_bot_seph, o_bot_par)
  public:
    void ev_create() override;
};

class o_bot_kay : public o_bot_par {
    PLAT_KIND(o_bot_kay, o_bot_par)
  public:
    void ev_create() override;
};

class o_bot_ilo : public o_bot_par {
    PLAT_KIND(o_bot_ilo, o_bot_par)
  public:
    void ev_create() override;
};

// The kind made for a bot row of the store (BotItem); kNoKind for none or an unknown row.
plat::KindId bot_kind_for_item(int bot_row);

// ---- o_bot_par.cpp
void scr_bot_gS_play(o_bot_par& b);
void scr_bot_follow(o_bot_par& b);
void scr_bot_speed_stretch(o_bot_par& b);
void scr_bot_lS_death(o_bot_par& b);
// The follow's and the route's turn: the angle corrected so that easing toward `target` (in
// [0, 360)) takes the short way.
double bot_rot_short_way(double angle, double target);

// ---- bot_route.cpp
void scr_bot_active(o_bot_par& b);
void scr_bot_moveTo(o_bot_par& b);
// Sets the route's first-leg ease and speed and enters the active state with the active body.
void scr_bot_route_start(o_bot_par& b);
void scr_bot_kay_active_check(o_bot_par& b);
void scr_bot_kay_play(o_bot_par& b);
void scr_bot_col_drkMtr(o_bot_par& b);
void scr_bot_ilo_active_check(o_bot_par& b);
void scr_bot_ilo_play(o_bot_par& b);
void scr_bot_ilo_col_turret_break(o_bot_par& b);
void scr_bot_ilo_col_alien_kill(o_bot_par& b);
void scr_bot_kay_pfx_create(o_bot_par& b);
void scr_bot_ilo_pfx_create(o_bot_par& b);
void scr_bot_part_speed_trail_brst(plat::Instance& self, core::FxPart& fx, int row,
                                   plat::PartSystem ps, plat::PartEmitter em);

// ---- bot_vox.cpp
void scr_bot_vox_reaction_table_create(o_bot_vox& v);
void scr_bot_vox_set_reaction(o_bot_vox& v, plat::SpriteId face);
void scr_bot_vox_active(o_bot_vox& v);

}  // namespace actors
