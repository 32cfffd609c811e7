/*
 * Runs buttons and toggles from press to action, draws them and supplies their default feedback. A
 * press over an idle button makes it down, and a release over it makes it active. One step later
 * it returns to idle and runs the active slot, so the action comes a step after the release. Slots
 * do the feedback by easing posRel, and the position update that closes the step comes after them.
 */
#include "ui/btn/o_btn_par.h"

#include <cmath>

#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "platform/input/input.h"
#include "screens/mStore/o_mStore.h"
#include "ui/o_ui.h"

namespace ui {

namespace {

constexpr double kLightGrey = 12632256;

// With cntrl_mb_pressed_req 1 the press itself must happen over the button. Otherwise a held
// finger that slides onto it counts as well.
bool button_down(const o_btn_par& b) {
    if (b.cntrl_mb != 1) return false;
    return b.cntrl_mb_pressed_req == 1 ? plat::mouse_pressed() : plat::mouse_held();
}

bool pressed_now(const o_btn_par& b) {
    return b.ms_col == 1 && button_down(b);
}

// The bulk write of a mono switch-off: a member in a pending transition keeps it, and is only
// switched off.
bool in_transition(const o_ui_obj_par& o) {
    return o.localState == uiLS_create || o.localState == uiLS_activate ||
           o.localState == uiLS_deactivate || o.localState == uiLS_destroy;
}

// Switches off the other enabled toggles of the group. The button itself is skipped, or it would
// lose the value it has just taken.
void mono_switch_off(o_btn_par& self) {
    plat::each<o_btn_par>([&](o_btn_par& b) {
        if (b.id == self.id || b.isTgl != 1 || b.tgl_group_enable != 1 ||
            b.tgl_group != self.tgl_group)
            return;
        b.tgl = 0;
        if (!in_transition(b)) core::localState_set_execute(b, uiLS_idle, b.scrpt_idle_ini);
    });
}

// Eases from the current value, so a new ease can cut into a running one without a jump. Instances
// that are not interface objects are left alone.
void rel_ease(plat::Instance& self, core::PosChannel ch, double target, double len,
              core::EaseId ease) {
    auto* o = as_ui_obj(&self);
    if (!o) return;
    core::position_set(o->posRel, ch, o->posRel.crnt(ch), target, 0, len, ease);
}

}  // namespace

void o_btn_par::ev_create() {
    o_ui_obj_par::ev_create();
    gSOp_on(core::gS_menu, core::gS_pause);
    kind_sprite_size(*this);
    sprt_crnt = sprt_idle;
}

void o_btn_par::ev_step() {
    if (steps_now()) scr_btn_par_step(*this);
}

void scr_btn_par_step(o_btn_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            scr_ui_oPar_lS_deactivate(self);
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_activate);
            break;
        case uiLS_create:
            // Measures the current sprite, which ev_create set to the idle one, so this has to
            // come after creation.
            self.position_dimensions_bbox(self.sprt_crnt);
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            run_slot(self, self.scrpt_create);
            break;
        case uiLS_idle:
            scr_btn_par_lS_idle(self);
            break;
        case uiLS_hover:
            scr_btn_par_lS_hover(self);
            break;
        case uiLS_down:
            scr_btn_par_lS_down(self);
            break;
        case uiLS_active:
            scr_btn_par_lS_active(self);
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
    // The slots above may have destroyed or deactivated the button, so both are checked before the
    // position is updated.
    if (self.alive() && self.active()) self.position_update_system();
}

void scr_btn_par_lS_idle(o_btn_par& self) {
    if (pressed_now(self)) {
        // The new state's ini slot runs before the old state's fin slot, and scrpt_down has its
        // first turn in the next step.
        core::localState_set_execute(self, uiLS_down, self.scrpt_down_ini);
        run_slot(self, self.scrpt_idle_fin);
    } else {
        run_slot(self, self.scrpt_idle);
    }
}

// Both branches leave the state, so hover lasts one step, and its fin slot runs either way.
void scr_btn_par_lS_hover(o_btn_par& self) {
    if (pressed_now(self)) {
        core::localState_set_execute(self, uiLS_down, self.scrpt_down_ini);
    } else {
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    }
    run_slot(self, self.scrpt_hover_fin);
}

void scr_btn_par_lS_down(o_btn_par& self) {
    // Marks the finger as used by the interface for as long as the button is down, renewed on each
    // step.
    if (o_ui* u = plat::inst<o_ui>()) u->ms_ui_use = 1;
    if (self.ms_col == 1 && self.cntrl_mb == 1 && plat::mouse_released()) {
        core::localState_set_execute(self, uiLS_active, self.scrpt_active_ini);
        run_slot(self, self.scrpt_down_fin);
    } else if (self.ms_col != 1) {
        // The finger slid off the button: back to idle without passing through active, so the
        // action does not run.
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
        run_slot(self, self.scrpt_down_fin);
    } else {
        run_slot(self, self.scrpt_down);
    }
}

void scr_btn_par_lS_active(o_btn_par& self) {
    bool counts = true;
    if (self.isTgl == 1) {
        // A one-way toggle flips only while it differs from tgl_oneway. With tgl_oneway 1 a press
        // takes 0 to 1 and counts; at 1 a further press changes nothing and the active slot is
        // skipped.
        if (self.tgl_oneway_enable == 0 || self.tgl != self.tgl_oneway) {
            self.tgl = self.tgl == 0 ? 1 : 0;
            self.sprt_crnt = self.sprt_idle_tgl;
            if (self.tgl_group_enable == 1 && self.tgl_group_mono == 1) mono_switch_off(self);
        } else {
            counts = false;
        }
    }
    // Idle is set before the active slot runs, so a state that the slot chooses, such as
    // deactivate, is not overwritten.
    core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    if (counts) run_slot(self, self.scrpt_active);
}

// ---- drawing
void o_btn_par::ev_draw_gui() {
    scr_btn_par_draw(*this);
}

void scr_btn_par_draw(o_btn_par& self) {
    // A button outside the view skips its notification mark as well.
    if (!core::on_cam_gui(self, self.w, self.h)) return;
    const o_ui* u = plat::inst<o_ui>();
    const double g = u ? u->gui_scl : 1;
    if (self.sprt_crnt != plat::kNoSprite)
        core::draw_sprite_ext_vyk(self.sprt_crnt, 0, self.x * g, self.y * g, self.image_xscale * g,
                                  self.image_yscale * g, 0, self.image_blend, self.image_alpha);
    scr_btn_par_draw_notification(self);
}

void scr_btn_par_draw_notification(o_ui_obj_par& self) {
    if (self.notification_active != 1) return;
    const o_ui* u = plat::inst<o_ui>();
    const double g = u ? u->gui_scl : 1;
    // The mark's offset scales with the object, so it stays in place on a shrinking button: an
    // offset of 40 at scale 0.9 and gui_scl 0.5 is 18 pixels.
    const double sx = self.image_xscale * g, sy = self.image_yscale * g;
    core::draw_sprite_ext_vyk(self.notification_sprt, 0, self.x * g + self.notification_x * sx,
                              self.y * g + self.notification_y * sy, sx, sy, 0, plat::c_white,
                              self.image_alpha);
}

// ---- the default feedback
void scr_btn_def_idle_ini(plat::Instance& self) {
    using namespace core;
    // Returns offset, scale, opacity and tint to their resting values, undoing what the hover and
    // down feedback left.
    rel_ease(self, pos_x, 0, 30, EaseId::inOutElastic);
    rel_ease(self, pos_y, 0, 30, EaseId::inOutElastic);
    rel_ease(self, pos_sclX, 1, 30, EaseId::inOutElastic);
    rel_ease(self, pos_sclY, 1, 30, EaseId::inOutElastic);
    rel_ease(self, pos_a, 1, 30, EaseId::inOutElastic);
    rel_ease(self, pos_c, kPosWhite, 30, EaseId::linear);
    scr_mStore_wndw_srf_redraw_set_t(30);
}

void scr_btn_def_hover_ini(plat::Instance& self) {
    using namespace core;
    rel_ease(self, pos_x, 0, 30, EaseId::inOutElastic);
    rel_ease(self, pos_y, 0, 30, EaseId::inOutElastic);
    rel_ease(self, pos_c, kPosWhite, 30, EaseId::linear);
    scr_mStore_wndw_srf_redraw_set_t(30);
}

void scr_btn_def_hover(plat::Instance& self) {
    using namespace core;
    auto* o = as_ui_obj(&self);
    // Waits until no ease is left on posRel, then starts the next half of the pulse. From scale 1
    // it grows to 1.1 over 15, shrinks to 0.9 over 30 and grows again. The exact comparison with
    // 1.1 relies on a finished ease ending on its target.
    if (!o || o->posRel.any_new()) return;
    const bool big = o->posRel.crnt(pos_sclX) == 1.1;
    const double target = big ? 0.9 : 1.1, len = big ? 30 : 15;
    const EaseId ease = big ? EaseId::outQuint : EaseId::inQuint;
    rel_ease(self, pos_sclX, target, len, ease);
    rel_ease(self, pos_sclY, target, len, ease);
    scr_mStore_wndw_srf_redraw_set_t(len);
}

void scr_btn_def_down_ini(plat::Instance& self) {
    using namespace core;
    rel_ease(self, pos_sclX, 0.9, 30, EaseId::inOutElastic);
    rel_ease(self, pos_sclY, 0.9, 30, EaseId::inOutElastic);
    rel_ease(self, pos_c, kLightGrey, 30, EaseId::linear);
    // The store window shows its content from a surface, so it has to be redrawn for as long as
    // the ease runs.
    scr_mStore_wndw_srf_redraw_set_t(30);
}

void scr_mStore_wndw_srf_redraw_set_t(double frames) {
    screens::o_mStore_wndw_storefront* w = screens::mStore_wndw();
    if (!w) return;
    w->srf_redraw = 1;
    // The alarm is only ever lengthened: a request for 15 while 30 remain leaves 30, so a short
    // ease cannot cut off a longer one. Fractions round up because the alarm counts whole steps.
    if (w->alarm[0] < frames) w->alarm[0] = int(std::ceil(frames));
}

}  // namespace ui
