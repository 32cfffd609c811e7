// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The interface controller: interface scale, the pointer in design units, the hit test's
// result, the loading flag, the interface groups, the notification badges with their file and
// the per-state choreography. One instance, placed in the game room, for the whole program; it
// steps before every interface object.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/loop/engine.h"

namespace ui {

class o_ui_obj_par;

constexpr int kUiGroupCount = 20;

enum UiGroup : int {
    uiGrp_mAgreement = 0,
    uiGrp_menu_all = 1,
    uiGrp_mMain = 2,
    uiGrp_menu_fixed = 3,
    uiGrp_mPause = 4,
    uiGrp_mPlay = 5,
    uiGrp_mStngs = 6,
    uiGrp_mStore = 7,
    uiGrp_mScores = 8,
    uiGrp_mSocial = 9,
    uiGrp_mInfo = 10,
    uiGrp_mStore_tabs = 11,
    uiGrp_mStore_char = 12,
    uiGrp_mStore_psv = 14,
    uiGrp_mStore_bot = 15,
    uiGrp_mStore_drkMtr = 16,
    uiGrp_mPScores = 17,
    uiGrp_hud = 18,
};

// The badge file in the data directory.
inline constexpr const char* kUiSaveFileName = "uinothing0.atall";
inline constexpr const char* kNotificationKeyPrefix = "notification_";

class o_ui : public plat::Instance {
    PLAT_KIND(o_ui, plat::Instance)
  public:
    // Interface pixels per design unit, its inverse, and the interface layer's size in pixels.
    // The camera's resolution routines write all four.
    double gui_scl = 1;
    double gui_sclInv = 1;
    double gui_w = 0, gui_h = 0;

    double ms_GUI_sclInv_x = 0, ms_GUI_sclInv_y = 0;
    int ms_col_any = 0;
    int ms_ui_use = 0;
    int loading = 1;
    int setup_finished = 0;
    int hud_enable = 1;

    double gS_fin_playStart = 0;
    double gS_fin_playEnd = 0;
    double gS_fin_pause = 0;

    std::array<std::vector<plat::InstId>, kUiGroupCount> uiGrp_lst;
    // The badges: "notification_" + badge id -> 1 while on.
    plat::Json sSave_map = plat::Json::object();
    // What the hit test found under the pointer, emptied after each pass.
    std::vector<plat::InstId> ms_col_lst;

    void ev_create() override;
    void ev_step() override;
    void ev_alarm(int n) override;
    void ev_clean_up() override;
    PLAT_NAMED_FIELDS(gS_fin_playStart, gS_fin_playEnd, gS_fin_pause)
};

// The folder of the badge file (the program's data directory); empty: no file.
void ui_save_set_dir(const std::string& dir);
std::string ui_save_file_path();

// ---- groups
void uiGrp_set(int group, plat::InstId inst);
void uiGrp_remove(int group, plat::InstId inst);
void uiGrp_remove_all(plat::InstId inst);
// Hide: every active member enters uiLS_deactivate (no slot) and goes once its eases end.
void scr_ui_grp_deactivate(int group);
// Show: every member reactivated and put into its activation state, children first.
void scr_ui_grp_activate(int group);
// Show, the store by its two-step way: its sub-menu anchor, window and tabs now, the store group
// and the current storefront two frames later (alarm 1).
void scr_ui_grp_activate_handleStore(int group);
// Runs fn on every live interface object of the group, in list order (a copy: fn may change it).
template <class F>
void uiGrp_each(int group, F fn);

// ---- badges
// Run as the widget that carries the badge: sets its notification_active and the key, and
// writes the whole map.
void ui_notification_set(o_ui_obj_par& self, int on, const std::string& badge_id);
// The badge's saved state: true only for a stored 1.
bool ui_notification_saved(const std::string& badge_id);

// ---- the per-state choreography (choreography.cpp)
void scr_ui_gS_menu(o_ui& u);
void scr_ui_gS_playStart(o_ui& u);
void scr_ui_gS_play(o_ui& u);
void scr_ui_gS_playEnd(o_ui& u);
void scr_ui_gS_pause(o_ui& u);
// The death and the post-run scores: the pause menu's take-down after a resumed pause.
void scr_ui_gS_playDeath_playScores(o_ui& u);
// The menu set-up timer (alarm 0).
void scr_ui_alarm_menu_setup(o_ui& u);

// The pointer hit test: refreshes the pointer in design units on any pointer activity and marks
// what the touch hit.
void scr_ui_hit_test(o_ui& u);

// ---- implementation of the template
std::vector<plat::InstId> uiGrp_members(int group);
o_ui_obj_par* uiGrp_member(plat::InstId id);
template <class F>
void uiGrp_each(int group, F fn) {
    for (plat::InstId id : uiGrp_members(group))
        if (o_ui_obj_par* o = uiGrp_member(id)) fn(*o);
}

}  // namespace ui
