#include "ui/o_ui.h"

#include <algorithm>

#include "core/analytics/analytics.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "platform/input/input.h"
#include "platform/room/room.h"

namespace ui {

namespace {
o_ui* ctl() { return plat::inst<o_ui>(); }
}  // namespace

void o_ui::ev_create() {
    persistent = true;
    plat::instance_set_event_order(id, -50);  // before every interface object
    gui_scl = 1;
    gui_sclInv = 1;
    gui_w = plat::display_get_gui_width();
    gui_h = plat::display_get_gui_height();
    ms_GUI_sclInv_x = plat::mouse_gui_x() * gui_sclInv;
    ms_GUI_sclInv_y = plat::mouse_gui_y() * gui_sclInv;
}

void o_ui::ev_step() {
    switch (core::gameState) {
        case core::gS_menu: scr_ui_gS_menu(*this); break;
        case core::gS_playStart: scr_ui_gS_playStart(*this); break;
        case core::gS_play: scr_ui_gS_play(*this); break;
        case core::gS_playEnd: scr_ui_gS_playEnd(*this); break;
        case core::gS_pause: scr_ui_gS_pause(*this); break;
        default: break;
    }
    if (loading != 1) scr_ui_hit_test(*this);
}

// The menu set-up timer.
void o_ui::ev_alarm(int n) {
    if (n != 0) return;
    for (int g : {uiGrp_mInfo, uiGrp_mScores, uiGrp_mStore, uiGrp_mStngs, uiGrp_mSocial,
                  uiGrp_mPause, uiGrp_hud})
        scr_ui_grp_deactivate(g);
    if (auto* fade = plat::inst<core::o_fade>()) {
        fade->alarm[0] = 25;
        fade->txt_a_active = 1;
    }
    core::o_master* m = plat::inst<core::o_master>();
    if (m && (m->agree_privacyPolicy == 0 || m->agree_termsAndConditions == 0)) {
        scr_ui_grp_deactivate(uiGrp_mPlay);
        core::gS_set(core::gS_agreement);
        core::fb_analytics_set_current_screen("Agreement Form");
    } else {
        core::fb_analytics_set_current_screen("Home");
        while (!uiGrp_lst[uiGrp_mAgreement].empty()) {
            plat::InstId first = uiGrp_lst[uiGrp_mAgreement].front();
            if (plat::instance_get(first)) plat::instance_destroy(first);
            // Members leave through their clean-up; one that did not is dropped here.
            auto& lst = uiGrp_lst[uiGrp_mAgreement];
            if (!lst.empty() && lst.front() == first) lst.erase(lst.begin());
        }
    }
}

// ---- groups
void uiGrp_set(int group, plat::InstId inst) {
    o_ui* u = ctl();
    if (!u || group < 0 || group >= kUiGroupCount) return;
    u->uiGrp_lst[size_t(group)].push_back(inst);
}

void uiGrp_remove_all(plat::InstId inst) {
    o_ui* u = ctl();
    if (!u) return;
    for (auto& lst : u->uiGrp_lst) lst.erase(std::remove(lst.begin(), lst.end(), inst), lst.end());
}

void scr_ui_grp_activate(int group) {
    o_ui* u = ctl();
    if (!u || group < 0 || group >= kUiGroupCount) return;
    std::vector<plat::InstId> members = u->uiGrp_lst[size_t(group)];
    for (plat::InstId id : members) plat::instance_activate(id);
}

void scr_ui_grp_deactivate(int group) {
    o_ui* u = ctl();
    if (!u || group < 0 || group >= kUiGroupCount) return;
    std::vector<plat::InstId> members = u->uiGrp_lst[size_t(group)];
    for (plat::InstId id : members) plat::instance_deactivate(id);
}

// ---- per-state choreography; the screen objects it moves come with the screens
void scr_ui_gS_menu(o_ui& u) {
    if (u.setup_finished != 0) return;
    u.alarm[0] = 40;
    u.setup_finished = 1;
}

void scr_ui_gS_playStart(o_ui& u) {
    if (u.gS_fin_playStart != 0) return;
    scr_ui_grp_deactivate(uiGrp_menu_all);
    scr_ui_grp_activate(uiGrp_mPause);
    scr_ui_grp_activate(uiGrp_hud);
    u.gS_fin_playStart = 1;
}

void scr_ui_gS_play(o_ui& u) { u.gS_fin_pause = 0; }

void scr_ui_gS_playEnd(o_ui& u) {
    if (u.gS_fin_playEnd != 0) return;
    scr_ui_grp_activate(uiGrp_menu_all);
    u.alarm[0] = 5;
    scr_ui_grp_deactivate(uiGrp_hud);
    scr_ui_grp_deactivate(uiGrp_mPause);
    u.gS_fin_playEnd = 1;
}

void scr_ui_gS_pause(o_ui& u) {
    if (u.gS_fin_pause != 0) return;
    u.gS_fin_pause = 1;
}

void scr_ui_hit_test(o_ui& u) {
    bool activity = plat::mouse_held() || plat::mouse_pressed() || plat::mouse_released();
    if (activity) {
        u.ms_GUI_sclInv_x = plat::mouse_gui_x() * u.gui_sclInv;
        u.ms_GUI_sclInv_y = plat::mouse_gui_y() * u.gui_sclInv;
    }
    // No interface object takes touches yet, so nothing is ever hit.
    u.ms_ui_use = 0;
    u.ms_col_any = 0;
}

}  // namespace ui
