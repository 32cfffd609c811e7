/*
 * Runs the state switch of an anchor, then updates its position together with that of its
 * children. What a slot changes is therefore passed on in the same step. The anchor system made on
 * creation is taken down in clean-up, after the parent's own clean-up.
 */
#include "ui/anch/o_ui_anch_par.h"

#include "core/draw/small_routines.h"

namespace ui {

void o_ui_anch_par::ev_create() {
    o_ui_obj_par::ev_create();
    gSOp_on(core::gS_agreement, core::gS_pause);
    position_anchSys_create();
}

void o_ui_anch_par::ev_step() {
    if (steps_now()) scr_anch_par_step(*this);
}

void o_ui_anch_par::ev_clean_up() {
    o_ui_obj_par::ev_clean_up();
    position_anchSys_destroy();
}

void scr_anch_par_step(o_ui_anch_par& self) {
    switch (self.localState) {
        case uiLS_deactivate:
            scr_ui_oPar_lS_deactivate(self);
            // A finished deactivation skips the position update.
            if (!self.active()) return;
            break;
        case uiLS_activate:
            core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
            break;
        case uiLS_create:
            self.localState = uiLS_idle;
            run_slot(self, self.scrpt_create);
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
    // A slot may have destroyed the anchor, so it must still be alive before its position is
    // touched.
    if (self.alive()) self.position_update_system_withChild();
}

}  // namespace ui
