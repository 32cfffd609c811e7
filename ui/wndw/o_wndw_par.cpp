/*
 * Turns a press on the window into scroll offsets and shows its surface. A press stores the
 * pointer and the offsets, the down state then moves each enabled axis through drag_axis, and
 * after the release the idle state lets inertia carry the offsets on. Both axes share the same
 * rules through Axis, which refers directly to the window's fields. As long as an axis is actively
 * dragged, the buttons are swept to inactive, and they are set to idle when the drag ends. The
 * surface is shown and then cleared in each draw, so content has to be drawn into it anew.
 */
#include "ui/wndw/o_wndw_par.h"

#include <algorithm>

#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "core/ease/ease.h"
#include "platform/input/input.h"
#include "ui/btn/o_btn_par.h"
#include "ui/o_ui.h"

namespace ui {

namespace {

// One axis of the window's scroll, so the x and y rules are written once.
struct Axis {
    // The members are references, so an Axis passed by value still changes the window itself. It
    // must not outlive that window.
    int& enable;
    double& scrl;
    double& min;
    double& max;
    double& ratio;
    double& min_dif;
    int& active;
    double& m_strt;
    double& strt;
    double& spd;
    double& spd_pre;
    double& decel;
};

Axis axis_x(o_wndw_par& w) {
    // The values are matched to Axis by order alone. Most are doubles, so two swapped entries
    // would still compile; axis_y has to keep the same order.
    return {w.scrl_x_enable,         w.scrl_x,        w.scrl_x_min,   w.scrl_x_max,  w.scrl_x_ratio,
            w.scrl_x_active_min_dif, w.scrl_x_active, w.scrl_mx_strt, w.scrl_x_strt, w.scrl_x_spd,
            w.scrl_x_spd_pre,        w.scrl_x_decel};
}
Axis axis_y(o_wndw_par& w) {
    return {w.scrl_y_enable,         w.scrl_y,        w.scrl_y_min,   w.scrl_y_max,  w.scrl_y_ratio,
            w.scrl_y_active_min_dif, w.scrl_y_active, w.scrl_my_strt, w.scrl_y_strt, w.scrl_y_spd,
            w.scrl_y_spd_pre,        w.scrl_y_decel};
}

// When the limits cross, the minimum wins.
double clamp_limits(double v, double lo, double hi) {
    // std::clamp may not be given crossed limits, but this may: with limits of 0 and -50, any
    // value gives 0.
    return std::max(lo, std::min(v, hi));
}

bool pressed(const o_wndw_par& w) {
    return w.ms_col == 1 && w.cntrl_mb == 1 && plat::mouse_held();
}

// The press: the drag is measured from here. It stops a fling; a drag then sets its own speed.
void drag_start(o_wndw_par& w) {
    // With both axes disabled there is no drag to measure, but the window still goes down and can
    // be clicked.
    if (w.scrl_x_enable || w.scrl_y_enable) {
        const o_ui* u = plat::inst<o_ui>();
        w.scrl_mx_strt = u ? u->ms_GUI_sclInv_x : 0;
        w.scrl_my_strt = u ? u->ms_GUI_sclInv_y : 0;
        w.scrl_x_strt = w.scrl_x;
        w.scrl_y_strt = w.scrl_y;
    }
    w.scrl_x_spd = w.scrl_y_spd = 0;
    core::localState_set_execute(w, uiLS_down, w.scrpt_down_ini);
}

void inertia(Axis a) {
    if (!a.enable || a.spd == 0) return;
    // The offset stops at the limit: from 95 with a speed of 10, dt_f at 1 and a maximum of 100,
    // it ends at 100.
    a.scrl = clamp_limits(a.scrl + a.spd * core::dt_f, a.min, a.max);
    a.spd = core::lerp_to(a.spd, 0, a.decel, 0.1);
}

void drag_axis(Axis a, double pointer) {
    if (!a.enable) return;
    double d = pointer - a.m_strt;
    if (a.active) {
        // The speed lags by one step. On the step of the release, it holds the movement of the
        // step before, and inertia goes on from there.
        a.spd = a.spd_pre;
        d *= a.ratio;
        const double before = a.scrl;
        a.scrl = clamp_limits(a.strt + d, a.min, a.max);
        // At a limit the drag is measured afresh from the current pointer, so turning back scrolls
        // at once. With a maximum of 100, a start of 90 and the pointer moved by 40, the offset is
        // 100; moving back by 5 gives 95. Without this the pointer would first have to return the
        // 30 it went too far.
        if (a.scrl == a.min || a.scrl == a.max) {
            a.m_strt = pointer;
            a.strt = a.scrl;
        }
        a.spd_pre = a.scrl - before;
    } else if (std::abs(d) > a.min_dif) {
        // The pointer becomes the new origin when the threshold is passed, so the content does not
        // jump by the distance already moved. Scrolling itself starts with the next step.
        a.m_strt = pointer;
        a.active = 1;
    }
}

// The bulk write of a drag: buttons in a pending transition (created, shown, hidden or being
// destroyed) keep it, or a hide would never complete and a destroy would never happen.
bool sweep_spares(const o_btn_par& b) {
    return b.localState == uiLS_create || b.localState == uiLS_destroy ||
           b.localState == uiLS_activate || b.localState == uiLS_deactivate;
}

void sweep_buttons(o_wndw_par& w, bool to_idle) {
    plat::each<o_btn_par>([&](o_btn_par& b) {
        if (b.id == w.id || sweep_spares(b)) return;
        if (to_idle) {
            core::localState_set_execute(b, uiLS_idle, b.scrpt_idle_ini);
        } else {
            core::localState_set_execute(b, uiLS_inactive, b.scrpt_inactive_ini);
        }
    });
}

}  // namespace

void o_wndw_par::ev_create() {
    o_ui_obj_par::ev_create();
    gSOp_on({core::gS_menu, core::gS_playStart, core::gS_play, core::gS_playEnd, core::gS_pause});
    kind_sprite_size(*this);
    srf_x_dif = x + srf_x;
    srf_y_dif = y + srf_y;
}

void o_wndw_par::ev_step() {
    if (steps_now()) scr_wndw_par_step(*this);
}

void o_wndw_par::ev_end_step() {
    o_ui_obj_par::ev_end_step();
    // The mark is valid for one step only; whoever needs it has to set it again in each step.
    wndw_active = 0;
}

void o_wndw_par::ev_clean_up() {
    o_ui_obj_par::ev_clean_up();
    if (srf != plat::kNoSurface && plat::surface_exists(srf)) plat::surface_free(srf);
    srf = plat::kNoSurface;
}

void scr_wndw_par_step(o_wndw_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            scr_ui_oPar_lS_deactivate(self);
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            break;
        case uiLS_create:
            self.position_dimensions_bbox(self.sprt_crnt);
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_create);
            break;
        case uiLS_idle:
            scr_wndw_par_lS_idle(self);
            break;
        case uiLS_hover:
            scr_wndw_par_lS_hover(self);
            break;
        case uiLS_down:
            scr_wndw_par_lS_down(self);
            break;
        case uiLS_active:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_active);
            break;
        case uiLS_inactive:
            run_slot(self, self.scrpt_inactive);
            break;
        case uiLS_destroy:
            run_slot(self, self.scrpt_destroy);
            break;
        default:
            break;
    }
    // A slot above may have destroyed or deactivated the window, so its position is updated only
    // if it is still in use.
    if (self.alive() && self.active()) self.position_update_system();
}

void scr_wndw_par_lS_idle(o_wndw_par& self) {
    const bool left = pressed(self);
    // The press is handled before inertia. drag_start sets both speeds to 0, so a fling stops in
    // the same step.
    if (left) drag_start(self);
    inertia(axis_x(self));
    inertia(axis_y(self));
    run_slot(self, left ? self.scrpt_idle_fin : self.scrpt_idle);
}

void scr_wndw_par_lS_hover(o_wndw_par& self) {
    if (pressed(self)) {
        drag_start(self);
    } else {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    }
    inertia(axis_x(self));
    inertia(axis_y(self));
    run_slot(self, self.scrpt_hover_fin);
}

void scr_wndw_par_lS_down(o_wndw_par& self) {
    o_ui* u = plat::inst<o_ui>();
    if (u) u->ms_ui_use = 1;
    const double mx = u ? u->ms_GUI_sclInv_x : 0, my = u ? u->ms_GUI_sclInv_y : 0;
    bool left = false;
    // With down_ms_col_req at 0 the drag goes on when the pointer leaves the window. Otherwise
    // leaving ends it in idle, where the last speed still carries the content.
    if (self.ms_col == 1 || self.down_ms_col_req == 0) {
        drag_axis(axis_x(self), mx);
        drag_axis(axis_y(self), my);
        if (self.cntrl_mb == 1 && plat::mouse_released()) {
            core::localState_set_execute(self, uiLS_active, self.scrpt_active_ini);
            left = true;
        }
    } else {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
        left = true;
    }
    if (self.scrl_x_active || self.scrl_y_active) {
        if (left) {
            self.scrl_x_active = self.scrl_y_active = 0;
            sweep_buttons(self, true);
        } else {
            // Repeated in every scrolling step, so a button spared during its transition is made
            // inactive once that transition is over.
            sweep_buttons(self, false);
        }
    }
    run_slot(self, left ? self.scrpt_down_fin : self.scrpt_down);
}

void o_wndw_par::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const o_ui* u = plat::inst<o_ui>();
    const double g = u ? u->gui_scl : 1;
    if (sprt_crnt != plat::kNoSprite)
        core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, image_xscale * g, image_yscale * g,
                                  image_angle, image_blend, image_alpha);
    if (srf != plat::kNoSurface && plat::surface_exists(srf)) {
        // The surface is already made at GUI scale, so only its position is multiplied by g here.
        plat::draw_surface_part(srf, 0, 0, plat::surface_get_width(srf),
                                plat::surface_get_height(srf), (x + srf_x) * g, (y + srf_y) * g);
        if (plat::surface_set_target(srf)) {
            // Cleared right after it has been shown. What is drawn into it from now on appears at
            // the window's next draw.
            plat::draw_clear_alpha(plat::c_black, 0);
            plat::surface_reset_target();
        }
        return;
    }
    // Truncation could give a size of 0, so each side is at least 1. A width of 300 at a GUI scale
    // of 1.5 makes 450 pixels.
    srf = plat::surface_create(std::max(1, int(srf_w * g)), std::max(1, int(srf_h * g)));
    if (plat::surface_set_target(srf)) {
        plat::draw_clear_alpha(plat::c_black, 0);
        plat::surface_reset_target();
    }
}

}  // namespace ui
