// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The interface controller: interface scale, the pointer in design units, the hit test's
// result, the loading flag, the interface groups and the per-state choreography. One instance,
// placed in the game room, for the whole program; it steps before every interface object.
#pragma once

#include <array>
#include <vector>

#include "platform/loop/engine.h"

namespace ui {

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

    void ev_create() override;
    void ev_step() override;
    void ev_alarm(int n) override;
    PLAT_NAMED_FIELDS(gS_fin_playStart, gS_fin_playEnd, gS_fin_pause)
};

void uiGrp_set(int group, plat::InstId inst);
void uiGrp_remove_all(plat::InstId inst);
// Shows a group: every member is reactivated.
void scr_ui_grp_activate(int group);
// Hides a group: every active member is deactivated.
void scr_ui_grp_deactivate(int group);

void scr_ui_gS_menu(o_ui& u);
void scr_ui_gS_playStart(o_ui& u);
void scr_ui_gS_play(o_ui& u);
void scr_ui_gS_playEnd(o_ui& u);
void scr_ui_gS_pause(o_ui& u);
// The pointer hit test: refreshes the pointer in design units on any pointer activity and
// reports whether the step's touch hit the interface.
void scr_ui_hit_test(o_ui& u);

}  // namespace ui
