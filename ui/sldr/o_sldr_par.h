// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The slider: maps a finger's horizontal place over the widget onto a value between a minimum
// and a maximum, optionally in equal steps, and tells its owner through scrpt_active (on every
// held step when `live`, else once after the release). It draws a fill, a frame, a pointer, step
// marks and up to four texts; the frame and pointer have transform records of their own that
// follow posAnch alone.
#pragma once

#include <string>

#include "core/transform/pos_record.h"
#include "platform/render/font.h"
#include "ui/o_ui_obj_par.h"
#include "ui/press_slots.h"

namespace ui {

class o_sldr_par : public o_ui_obj_par, public PressSlots {
    PLAT_KIND(o_sldr_par, o_ui_obj_par)
  public:
    double val_crnt = 0;
    double val_min = 0, val_max = 10;
    double val_prev = 0, val_min_prev = 0, val_max_prev = 10;
    double val_crnt_prcnt = 0;
    int dscr = 0;
    int dscr_num = 4;
    int prcsn = 2;
    int group_enable = 0, group = 0;

    plat::SpriteId sprt_sldr = plat::kNoSprite;
    plat::SpriteId sprt_frm = plat::kNoSprite;
    int frm_enable = 1;
    plat::SpriteId sprt_pntr = plat::kNoSprite;
    int pntr_enable = 1;
    plat::SpriteId sprt_dscr_bar = plat::kNoSprite;
    int dscr_bar_enable = 1;
    int draw_part = 0;  // 0: the bar scaled by the fraction; 1: its left part revealed
    double sldr_spr_w = 0, sldr_spr_h = 0;
    double draw_part_len = 0;
    double draw_sldr_x = 0, draw_sldr_y = 0;

    plat::FontId txt_fnt = plat::kNoFont;
    double txt_fnt_offSet_y = 0;
    std::string txt_valCrnt, txt_valMax, txt_valMin, txt_ttl;
    int txt_valCrnt_enable = 0, txt_valMax_enable = 0, txt_valMin_enable = 0, txt_ttl_enable = 0;
    double txt_valCrnt_x = 0, txt_valCrnt_y = 0;
    double txt_valMax_x = 0, txt_valMax_y = 0;
    double txt_valMin_x = 0, txt_valMin_y = 0;
    double txt_ttl_x = 0, txt_ttl_y = 0;

    core::PosRecord posFrm = core::PosRecord::rel_initial();
    core::PosRecord posPntr = core::PosRecord::rel_initial();
    core::PosFlags posFrm_new = core::kPosFlagsAll;
    core::PosFlags posPntr_new = core::kPosFlagsAll;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
};

void scr_sldr_par_step(o_sldr_par& self);
void scr_sldr_par_lS_idle(o_sldr_par& self);
void scr_sldr_par_lS_hover(o_sldr_par& self);
void scr_sldr_par_lS_down(o_sldr_par& self);
void scr_sldr_par_val_update(o_sldr_par& self);
void scr_sldr_par_posPntr_set(o_sldr_par& self);
void scr_sldr_par_position_update(o_sldr_par& self);
void scr_sldr_par_posFrm_new_update(o_sldr_par& self);
void scr_sldr_par_posPntr_new_update(o_sldr_par& self);

// The value a finger at pointer_x gives: clamped into the widget, in steps when dscr is on
// (half-way rounds up). A widget of no width keeps its value.
double scr_sldr_par_value_at(const o_sldr_par& self, double pointer_x);
// The value text: the whole part with precision 0, else two decimals (none for a whole value).
std::string scr_sldr_par_val_text(double v, int prcsn);

}  // namespace ui
