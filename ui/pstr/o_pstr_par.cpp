/*
 * Steps and draws two display-only widgets, one showing a sprite and one showing wrapped text. On
 * each allowed step the current state's slot runs first and the transform is brought up to date
 * after it, so what a slot changes shows in the same step. The text widget also keeps an unscaled
 * size, taken from the text layout, apart from its scaled w and h, so a change of transform alone
 * needs no new layout. Drawing multiplies interface coordinates by the interface scale.
 */
#include "ui/pstr/o_pstr_par.h"

#include <algorithm>

#include "art/ui_kit.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "ui/o_ui.h"

namespace ui {

namespace {

// Falls back to 1 while no o_ui instance exists, so drawing still works without it.
double gui_scl() {
    const o_ui* u = plat::inst<o_ui>();
    return u ? u->gui_scl : 1;
}

constexpr int kPosterStates[] = {core::gS_menu, core::gS_playStart, core::gS_play, core::gS_playEnd,
                                 core::gS_pause};

// Values other than 1 and 2 fall back to left; the vertical counterpart falls back to middle.
plat::HAlign h_align(int a) {
    return a == 1 ? plat::HAlign::center : (a == 2 ? plat::HAlign::right : plat::HAlign::left);
}
plat::VAlign v_align(int a) {
    return a == 0 ? plat::VAlign::top : (a == 2 ? plat::VAlign::bottom : plat::VAlign::middle);
}

}  // namespace

// ---- poster
void o_pstr_par::ev_create() {
    o_ui_obj_par::ev_create();
    // Set after the base call, like the game states below, which the base has just cleared.
    ms_col_enable = 0;
    for (int s : kPosterStates) gSOp[size_t(s)] = true;
    // Copied once: a later change of sprt_idle does not show until sprt_crnt is set as well.
    sprt_crnt = sprt_idle;
}

void o_pstr_par::ev_step() {
    if (steps_now()) scr_pstr_par_step(*this);
}

void o_pstr_par::ev_clean_up() {
    o_ui_obj_par::ev_clean_up();
    // The base call has taken the poster off the anchor it hangs on; this ends the system in which
    // the poster is itself the anchor.
    if (anchSys_setup) position_anchSys_destroy();
}

// The sprite is measured before the slots run, so both can rely on the size. Idle is entered
// before scrpt_create, so a state chosen by that slot is not overwritten here.
void scr_pstr_par_lS_create(o_pstr_par& self) {
    self.position_dimensions_bbox(self.sprt_crnt);
    core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    run_slot(self, self.scrpt_create);
}

void scr_pstr_par_step(o_pstr_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            scr_ui_oPar_lS_deactivate(self);
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            break;
        case uiLS_create:
            scr_pstr_par_lS_create(self);
            break;
        case uiLS_idle:
            run_slot(self, self.scrpt_idle);
            break;
        case uiLS_active:
            run_slot(self, self.scrpt_active);
            break;
        case uiLS_inactive:
            run_slot(self, self.scrpt_inactive);
            break;
        case uiLS_destroy:
            // Runs on every step in this state; the object stays until the slot removes it.
            run_slot(self, self.scrpt_destroy);
            break;
        default:
            break;
    }
    // The state's work may have destroyed or deactivated the object, and then its transform must
    // be left alone.
    if (!self.alive() || !self.active()) return;
    if (self.anchSys_setup && self.anchChild_num > 0) {
        self.position_update_system_withChild();
    } else {
        self.position_update_system();
    }
}

void o_pstr_par::ev_draw_gui() {
    if (sprt_crnt == plat::kNoSprite || !core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    // Position and scale both take the factor: with g = 2, x 100 and scale 0.5 are drawn at 200
    // and scale 1.
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, image_xscale * g, image_yscale * g,
                              image_angle, image_blend, image_alpha);
}

// ---- text poster
void o_txtPstr_par::ev_create() {
    o_ui_obj_par::ev_create();
    ms_col_enable = 0;
    for (int s : kPosterStates) gSOp[size_t(s)] = true;
    // Measuring below uses the font, so it has to be found first.
    fnt = plat::font_find(art::kFntTxtPstr);
    // Makes the two strings differ for certain, so the first step measures the text again even if
    // nobody has changed it.
    txt_prev = txt + "a";
    scr_txtPstr_par_set_wh_preScl(*this);
    w = w_preScl * image_xscale;
    h = h_preScl * image_yscale;
}

void o_txtPstr_par::ev_step() {
    if (steps_now()) scr_txtPstr_par_step(*this);
}

void scr_txtPstr_par_lS_create(o_txtPstr_par& self) {
    // The transform is composed only after the state switch, so the scales are worked out here
    // from the two records; otherwise scrpt_create would see a size made with outdated scales.
    self.image_xscale = self.posAnch.crnt(core::pos_sclX) * self.posRel.crnt(core::pos_sclX);
    self.image_yscale = self.posAnch.crnt(core::pos_sclY) * self.posRel.crnt(core::pos_sclY);
    scr_txtPstr_par_set_wh_preScl(self);
    scr_txtPstr_par_dim(self);
    // A plain assignment, so scrpt_idle_ini does not run at creation; it runs on reactivation.
    self.localState = uiLS_idle;
    run_slot(self, self.scrpt_create);
}

void scr_txtPstr_par_step(o_txtPstr_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            scr_ui_oPar_lS_deactivate(self);
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_activate);
            break;
        case uiLS_create:
            scr_txtPstr_par_lS_create(self);
            break;
        case uiLS_idle:
            run_slot(self, self.scrpt_idle);
            break;
        case uiLS_active:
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
    if (!self.alive() || !self.active()) return;
    // The order matters: the transform sets the scales and a changed text sets the unscaled size,
    // and both raise calc_dims, so w and h are worked out once from final values.
    scr_txtPstr_par_pos(self);
    if (self.txt != self.txt_prev) {
        scr_txtPstr_par_set_wh_preScl(self);
        self.calc_dims = 1;
    }
    if (self.calc_dims) scr_txtPstr_par_dim(self);
    self.txt_prev = self.txt;
}

// Both records report into the same flags, so one composition covers a change in either. Size
// follows scale, hence calc_dims.
void scr_txtPstr_par_pos(o_txtPstr_par& self) {
    if (self.posAnch.any_new()) core::position_update(self.posAnch, &self.posAnchRel_new);
    if (self.posRel.any_new()) core::position_update(self.posRel, &self.posAnchRel_new);
    if (self.posAnchRel_new[core::kPosAny]) {
        self.position_newAnchRel(false);
        self.calc_dims = 1;
    }
}

// An empty text is only its margins.
void scr_txtPstr_par_set_wh_preScl(o_txtPstr_par& self) {
    double height = 0;
    if (self.txt.empty()) {
        self.sep = plat::font_line_height(self.fnt);
        self.w_true = 0;
    } else {
        const double uw = plat::layout_text(self.fnt, self.txt, -1, -1).width;
        self.sep = plat::layout_text(self.fnt, self.txt, 0, uw).height;
        self.w_true = plat::layout_text(self.fnt, self.txt, self.sep, self.w_max).width;
        height = plat::layout_text(self.fnt, self.txt, self.sep, self.w_true).height;
    }
    self.w_preScl = std::max(self.w_min, std::min(self.w_true + 2 * self.w_buff, self.w_max));
    self.h_preScl = std::max(self.h_min, height + 2 * self.h_buff);
}

void scr_txtPstr_par_dim(o_txtPstr_par& self) {
    self.w = self.w_preScl * self.image_xscale;
    self.h = self.h_preScl * self.image_yscale;
    self.calc_dims = 0;
}

void o_txtPstr_par::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    // Uses the measured sep and w_true, so the lines break as they did when the box was sized.
    core::draw_text_ext_transformed_vyk(x * g, y * g, txt, sep, w_true, image_xscale * g,
                                        image_yscale * g, image_angle, image_blend, image_alpha,
                                        h_align(al_h), v_align(al_v), fnt);
}

}  // namespace ui
