// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// Home, the sub-menu where every ordinary run begins: the play button, the star-system boost
// slider (a later system costs dark matter, charged when the run starts), the logo and a tip.
// Also the rule by which every sub-menu's elements hang on their anchor of the wheel.
#pragma once

#include <string>

#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"
#include "ui/sldr/o_sldr_par.h"

namespace screens {

inline constexpr const char* kSprPlayBtn = "spr_mPlay_btn_play";
inline constexpr const char* kSprPlayLogo = "spr_mPlay_logo";
inline constexpr const char* kSprStarSBar = "spr_mPlay_sldr_starS_bar";
inline constexpr const char* kSprBoostMark = "spr_mPlay_boost_mark";
inline constexpr const char* kSprBoostLock = "spr_mPlay_icon_lock";
inline constexpr const char* kFntBold48 = "fnt_display_bold_48";

// The layout rule, run as an element in its create slot: the element hangs on its sub-menu's
// anchor at its offset from Home's anchor, so the room places every sub-menu's elements where
// they appear when that sub-menu is at the top of the wheel.
void scr_mMain_sub_ui_attach(ui::o_ui_obj_par& self, int sub);
void scr_mPlay_ui_create(plat::Instance& self);

class o_mPlay_btn_play : public ui::o_btn_par {
    PLAT_KIND(o_mPlay_btn_play, ui::o_btn_par)
  public:
    int boost_afford_and_notLocked = 1;
    void ev_create() override;
};

class o_mPlay_sldr_starS : public ui::o_sldr_par {
    PLAT_KIND(o_mPlay_sldr_starS, ui::o_sldr_par)
  public:
    double cost = 0;
    std::string cost_str = "0";
    uint32_t cost_str_c = 0xFFFFFF;
    double cost_icon_offSet_x = 0;
    double cost_scl = 0, cost_scl_targ = 0;
    int cost_locked = 0;
    int cost_afford = 0;
    double texture_load_val = -1;
    int texture_load_new = 0;
    int texture_load_active = 0;
    int analytics_event_starS_boost_set_trigger = 0;

    void ev_create() override;
    void ev_end_step() override;
    void ev_draw_gui() override;
};

class o_mPlay_pstr_logo : public ui::o_pstr_par {
    PLAT_KIND(o_mPlay_pstr_logo, ui::o_pstr_par)
  public:
    void ev_create() override;
};

class o_mPlay_txtPstr_tip : public ui::o_txtPstr_par {
    PLAT_KIND(o_mPlay_txtPstr_tip, ui::o_txtPstr_par)
  public:
    void ev_create() override;
    void ev_draw_gui() override;
};

// The run start, in the play button's context: it reads the slider (the one instance). Refused
// (a boost the balance cannot pay, outside developer mode) it does nothing at all.
void scr_mPlay_btn_play_active();
void scr_mPlay_btn_play_idle_ini(o_mPlay_btn_play& self);
void scr_mPlay_btn_play_down_ini(o_mPlay_btn_play& self);

void scr_mPlay_sldr_starS_active(o_mPlay_sldr_starS& self);
void scr_mPlay_sldr_starS_idle_ini(o_mPlay_sldr_starS& self);
void scr_mPlay_sldr_starS_down_fin(o_mPlay_sldr_starS& self);
void scr_mPlay_sldr_starS_activate(o_mPlay_sldr_starS& self);
// The boost of the slider's value: cost, lock, payability, the cost label and the play button's
// look.
void scr_mPlay_sldr_starS_boost_evaluate(o_mPlay_sldr_starS& self);
// Out of sight and out of reach at once, with any ease on its x-scale ended (the menu's own
// growth would otherwise bring it back).
void scr_mPlay_sldr_starS_hide(o_mPlay_sldr_starS& self);

void scr_mPlay_txtPstr_tip_idle(o_mPlay_txtPstr_tip& self);
std::string scr_mPlay_txtPstr_tip_choose_txt();

}  // namespace screens
