// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The one-line text field: a tap opens the virtual keyboard; what is typed reaches the field
// through the keyboard's buffer, which the field mirrors character by character (UTF-8
// characters, never bytes) within a width and a character limit; the keyboard's "hidden"
// answer and Enter end the editing. The text is drawn onto a surface of the field's own, of
// which a frame-sized window is shown, scrolled to keep the caret in view. Nothing in the game
// makes one yet.
#pragma once

#include <string>

#include "core/transform/pos_record.h"
#include "platform/render/render.h"
#include "ui/o_ui_obj_par.h"
#include "ui/press_slots.h"

namespace ui {

class o_txtFld_par : public o_ui_obj_par, public PressSlots {
    PLAT_KIND(o_txtFld_par, o_ui_obj_par)
  public:
    std::string txt_str = "Text";
    std::string txt_str_prev = "Texta";
    int txt_char_max = 1024, txt_char_max_hard = 1024;
    plat::FontId txt_fnt = plat::kNoFont;
    int txt_al_h = 0, txt_al_v = 1;
    double txt_sepMin = 0, txt_sep = 0;
    double txt_w_min = 0, txt_w_max = 0;
    double txt_w_true = 0, txt_w_preScl = 0, txt_w = 0;

    int txt_edit = 1;
    int txt_edit_empty = 0;
    int txt_editPos_crnt = 0;  // characters before the caret
    std::string txt_editPos_blink_str = "|";
    int txt_editPos_blink = 0;
    double txt_editPos_blinkT = 30, txt_editPos_blinkT_crnt = 0;
    double txt_editPos_blink_x = 0, txt_editPos_blink_y = 0;
    double txt_edit_buff = 75;
    std::string mob_vkb_dsp = "hidden";
    int mob_vkb_show = 0;
    int kbStr_len_prev = 0;

    int txt_hLt_active = 0;
    int txt_hLt_0 = 0, txt_hLt_1 = 0, txt_hLt_2 = 0;
    std::string txt_hLt_str;
    uint32_t txt_hLt_c = plat::make_colour_rgb(0, 255, 255);
    double txt_hLt_a = 0.5, txt_hLt_h = 0;
    double txt_hLt_x1 = 0, txt_hLt_y1 = 0, txt_hLt_x2 = 0, txt_hLt_y2 = 0;

    plat::SurfaceId txt_surf = plat::kNoSurface;
    double txt_surf_w = 0, txt_surf_h = 0, txt_surf_w_buff = 100;
    double txt_surf_h_min = 0;
    double txt_surf_draw_w_preScl = 0, txt_surf_draw_h_preScl = 0;
    double txt_surf_draw_w = 0, txt_surf_draw_h = 0;
    double txt_surf_lft = 0;
    int txt_surf_calc_dims = 1, txt_update = 1, txt_surf_redrw = 0, txt_surf_resz = 0;
    double txt_start_buff = 30;

    plat::SpriteId sprt_frm = plat::kNoSprite;
    plat::SpriteId sprt_bG = plat::kNoSprite;
    core::PosRecord posBg = core::PosRecord::rel_initial();
    core::PosRecord posTxt = core::PosRecord::rel_initial();
    core::PosFlags posBg_new = core::kPosFlagsAll;
    core::PosFlags posTxt_new = core::kPosFlagsAll;

    core::ScriptId scrpt_edit_ini, scrpt_edit, scrpt_edit_fin;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
    void ev_draw_gui_end() override;
    void ev_clean_up() override;
    void ev_async_system(const nlohmann::ordered_json& e) override;

    // This field showed the keyboard and has not let it go.
    bool kb_owner = false;
    bool frm_missing_logged = false;
};

void scr_txtFld_par_step(o_txtFld_par& self);
void scr_txtFld_par_lS_idle(o_txtFld_par& self);
void scr_txtFld_par_lS_hover(o_txtFld_par& self);
void scr_txtFld_par_lS_down(o_txtFld_par& self);
void scr_txtFld_par_lS_edit(o_txtFld_par& self);
void scr_txtFld_par_txtStr_insertNew(o_txtFld_par& self, const std::string& utf8);
void scr_txtFld_par_txt_set_w_preScl(o_txtFld_par& self);
void scr_txtFld_par_txt_surf_redim(o_txtFld_par& self);
void scr_txtFld_par_set_txt_editPos_blink_xy(o_txtFld_par& self);
void scr_txtFld_par_set_txt_hLt_xy(o_txtFld_par& self);
void scr_txtFld_par_set_txt_surf_lft(o_txtFld_par& self);
void scr_txtFld_par_pos(o_txtFld_par& self);
void scr_txtFld_par_posBg_new_update(o_txtFld_par& self);
void scr_txtFld_par_posTxt_new_update(o_txtFld_par& self);

// UTF-8 by characters: the count, and the first n characters.
int utf8_length(const std::string& s);
std::string utf8_prefix(const std::string& s, int n);

}  // namespace ui
