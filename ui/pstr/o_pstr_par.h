// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The two display-only families. The poster shows one sprite; the text poster shows a text that
// wraps at a largest width, sizes itself to the text plus margins and measures again whenever
// its text or its transform changes. Neither is ever hit by a touch.
#pragma once

#include <string>

#include "platform/render/font.h"
#include "ui/o_ui_obj_par.h"

namespace ui {

class o_pstr_par : public o_ui_obj_par {
    PLAT_KIND(o_pstr_par, o_ui_obj_par)
  public:
    plat::SpriteId sprt_idle = plat::kNoSprite;
    plat::SpriteId sprt_crnt = plat::kNoSprite;
    core::ScriptId scrpt_create;
    core::ScriptId scrpt_idle, scrpt_idle_fin;
    core::ScriptId scrpt_active_ini, scrpt_active, scrpt_active_fin;
    core::ScriptId scrpt_inactive_ini, scrpt_inactive, scrpt_inactive_fin;
    core::ScriptId scrpt_destroy_ini, scrpt_destroy, scrpt_destroy_fin;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
    void ev_clean_up() override;
};

void scr_pstr_par_step(o_pstr_par& self);
void scr_pstr_par_lS_create(o_pstr_par& self);

class o_txtPstr_par : public o_ui_obj_par {
    PLAT_KIND(o_txtPstr_par, o_ui_obj_par)
  public:
    std::string txt = "TEXT";
    std::string txt_prev = "TEXTa";
    plat::FontId fnt = plat::kNoFont;
    int al_h = 0;  // 0 left, 1 centre, 2 right
    int al_v = 1;  // 0 top, 1 middle, 2 bottom
    double w_max = 200;
    double w_min = 0, h_min = 0;
    double w_buff = 10, h_buff = 10;
    double sep = 0;
    double w_true = 0;
    double w_preScl = 0, h_preScl = 0;
    int calc_dims = 1;
    core::ScriptId scrpt_create, scrpt_idle, scrpt_active, scrpt_inactive, scrpt_destroy;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
};

void scr_txtPstr_par_step(o_txtPstr_par& self);
void scr_txtPstr_par_lS_create(o_txtPstr_par& self);
void scr_txtPstr_par_set_wh_preScl(o_txtPstr_par& self);
void scr_txtPstr_par_dim(o_txtPstr_par& self);
void scr_txtPstr_par_pos(o_txtPstr_par& self);

}  // namespace ui
