// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The button: a sprite that answers a touch with a press, a release and an action, optionally
// as a toggle, a one-way toggle or a member of a group of exclusive toggles, and can carry a
// notification badge. The default feedback (four routines screens put in its slots) shrinks and
// greys a pressed button and springs it back when released.
#pragma once

#include <string>

#include "ui/o_ui_obj_par.h"
#include "ui/press_slots.h"

namespace ui {

class o_btn_par : public o_ui_obj_par, public PressSlots {
    PLAT_KIND(o_btn_par, o_ui_obj_par)
  public:
    int isTgl = 0;
    int tgl = 0;
    int tgl_group_enable = 0;
    int tgl_group = -1;
    int tgl_group_mono = 0;
    int tgl_oneway_enable = 0;
    int tgl_oneway = 0;
    int cntrl_mb = 1;
    int cntrl_mb_pressed_req = 0;
    plat::SpriteId sprt_idle = plat::kNoSprite;
    plat::SpriteId sprt_idle_tgl = plat::kNoSprite;
    plat::SpriteId sprt_crnt = plat::kNoSprite;
    // The event a link button reports when pressed (link buttons only).
    std::string analytics_event_click_str;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override;
};

void scr_btn_par_step(o_btn_par& self);
void scr_btn_par_lS_idle(o_btn_par& self);
void scr_btn_par_lS_hover(o_btn_par& self);
void scr_btn_par_lS_down(o_btn_par& self);
void scr_btn_par_lS_active(o_btn_par& self);
// The button's drawing: its sprite unrotated, then its badge.
void scr_btn_par_draw(o_btn_par& self);
// The badge at its offset, at the button's scales and alpha (kinds with drawings of their own
// call it too).
void scr_btn_par_draw_notification(o_ui_obj_par& self);

// The default feedback, run as a button (or any interface object).
void scr_btn_def_idle_ini(plat::Instance& self);
void scr_btn_def_hover_ini(plat::Instance& self);
void scr_btn_def_hover(plat::Instance& self);
void scr_btn_def_down_ini(plat::Instance& self);

// Asks the store's storefront window to keep redrawing its content for `frames` frames, so the
// buttons drawn inside it animate. Does nothing while there is no store window.
void scr_mStore_wndw_srf_redraw_set_t(double frames);

}  // namespace ui
