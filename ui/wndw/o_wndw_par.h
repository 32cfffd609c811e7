// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The scroll window: an area dragged to scroll its content, with a threshold before an axis
// scrolls, limits, a finger-to-content ratio and inertia after the release. It keeps the offsets
// (moving the content is the kind's business) and an off-screen surface its content can be
// drawn into, shown clipped. While a drag scrolls, every other button is made inactive.
// Objects whose `wndw` names a window are its content: the hit test lets them be hit only where
// the window itself is.
#pragma once

#include "platform/render/render.h"
#include "ui/o_ui_obj_par.h"
#include "ui/press_slots.h"

namespace ui {

class o_wndw_par : public o_ui_obj_par, public PressSlots {
    PLAT_KIND(o_wndw_par, o_ui_obj_par)
  public:
    int cntrl_mb = 1;
    int down_ms_col_req = 1;
    int wndw_active = 0;
    plat::SurfaceId srf = plat::kNoSurface;
    double srf_x = 0, srf_y = 0;
    double srf_w = 2, srf_h = 2;
    double srf_x_dif = 0, srf_y_dif = 0;
    int scrl_x_enable = 0, scrl_y_enable = 0;
    double scrl_x = 0, scrl_y = 0;
    double scrl_x_min = 0, scrl_x_max = 0, scrl_y_min = 0, scrl_y_max = 0;
    double scrl_x_ratio = 1, scrl_y_ratio = 1;
    double scrl_x_active_min_dif = 10, scrl_y_active_min_dif = 10;
    int scrl_x_active = 0, scrl_y_active = 0;
    double scrl_mx_strt = 0, scrl_my_strt = 0;
    double scrl_x_strt = 0, scrl_y_strt = 0;
    double scrl_x_spd = 0, scrl_y_spd = 0;
    double scrl_x_spd_pre = 0, scrl_y_spd_pre = 0;
    double scrl_x_decel = 0, scrl_y_decel = 0;
    plat::SpriteId sprt_crnt = plat::kNoSprite;

    void ev_create() override;
    void ev_step() override;
    void ev_end_step() override;
    void ev_draw_gui() override;
    void ev_clean_up() override;
};

void scr_wndw_par_step(o_wndw_par& self);
void scr_wndw_par_lS_idle(o_wndw_par& self);
void scr_wndw_par_lS_hover(o_wndw_par& self);
void scr_wndw_par_lS_down(o_wndw_par& self);

}  // namespace ui
