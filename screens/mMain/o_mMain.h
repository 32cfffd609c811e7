// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The main-menu wheel: six sub-menus hang on anchors on the rim of a wheel whose centre lies far
// below the screen; a free horizontal drag turns it, a flick or a snap settles it on one, and the
// six indicators along the foot light the one at the top. Around it stand the fixed counters and
// the version text.
#pragma once

#include <array>
#include <string>

#include "ui/anch/o_ui_anch_par.h"
#include "ui/btn/o_btn_par.h"
#include "ui/o_ui.h"
#include "ui/pstr/o_pstr_par.h"

namespace screens {

enum SubMenu : int {
    mnu_sub_play = 0,
    mnu_sub_store = 1,
    mnu_sub_scores = 2,
    mnu_sub_info = 3,
    mnu_sub_social = 4,
    mnu_sub_stngs = 5,
};
constexpr int kSubMenuCount = 6;

class o_mMain : public ui::o_ui_obj_par {
    PLAT_KIND(o_mMain, ui::o_ui_obj_par)
  public:
    double mnu_sub_crnt = 0;
    double mnu_sub_prev = 0;
    double mnu_sub_ang_dif = 60;
    std::array<int, kSubMenuCount> mnu_sub_uiGrp{ui::uiGrp_mPlay,   ui::uiGrp_mStore,
                                                 ui::uiGrp_mScores, ui::uiGrp_mInfo,
                                                 ui::uiGrp_mSocial, ui::uiGrp_mStngs};
    std::array<std::string, kSubMenuCount> mnu_sub_screen_string{
        "Home", "Store", "Scores", "Info", "Credits & Social", "Settings"};
    std::array<plat::InstId, kSubMenuCount> mnu_sub_btn_id{plat::noone, plat::noone, plat::noone,
                                                           plat::noone, plat::noone, plat::noone};
    std::array<core::ChildPosList, kSubMenuCount> mnu_sub_posAnch_lst{};
    plat::InstId sub_anch_play_id = plat::noone, sub_anch_store_id = plat::noone,
                 sub_anch_scores_id = plat::noone, sub_anch_info_id = plat::noone,
                 sub_anch_social_id = plat::noone, sub_anch_stngs_id = plat::noone;
    int mnu_sub_subChange_rnd_prev = -1;
    plat::InstId mnu_sub_store_storefront_wndw = plat::noone;
    double down_strt_x = -1, down_strt_y = -1;
    double down_strt_rot = 0;
    double subChange_ms_dist = 0;
    double subChange_ms_flk_t_max = 18, subChange_ms_flk_t_crnt = 0;
    // Set by a turn that enters uiLS_subChange without a drag: its release skips the flick rule.
    bool subChange_no_drag = false;

    void ev_create() override;
    void ev_step() override;
    void ev_draw_gui() override {}

    plat::InstId& sub_anch_id(int sub);
    // The sub-menu's screen name as reported now (Store and Scores ask their owners).
    std::string screen_name(int sub) const;
};

// The wheel's instance, or null.
o_mMain* mMain();
// One of the two menu swishes, drawn at random, on the effects channel.
void scr_menu_swish();

void scr_mMain_step(o_mMain& self);
void scr_mMain_lS_create(o_mMain& self);
void scr_mMain_lS_idle(o_mMain& self);
void scr_mMain_lS_down(o_mMain& self);
void scr_mMain_lS_subChange(o_mMain& self);
void scr_mMain_pos(o_mMain& self);
void scr_mMain_sub_anch_pos_xyr_update(o_mMain& self);
void scr_mMain_subChange_sub_indicator(o_mMain& self, int sub);
void scr_mMain_subChange_deactivate(o_mMain& self);
// A turn that needs no drag (an indicator press, the return to the menu): the wheel snaps to
// `sub` on its next step, without the flick rule.
void scr_mMain_turn_to(o_mMain& self, int sub);

class o_mMain_sub_anch_par : public ui::o_ui_anch_par {
    PLAT_KIND(o_mMain_sub_anch_par, ui::o_ui_anch_par)
  public:
    void ev_create() override;
};
#define SCREENS_SUB_ANCH(name)                 \
    class name : public o_mMain_sub_anch_par { \
        PLAT_KIND(name, o_mMain_sub_anch_par)  \
    };
SCREENS_SUB_ANCH(o_mMain_sub_anch_play)
SCREENS_SUB_ANCH(o_mMain_sub_anch_store)
SCREENS_SUB_ANCH(o_mMain_sub_anch_scores)
SCREENS_SUB_ANCH(o_mMain_sub_anch_info)
SCREENS_SUB_ANCH(o_mMain_sub_anch_social)
SCREENS_SUB_ANCH(o_mMain_sub_anch_stngs)
#undef SCREENS_SUB_ANCH

class o_mMain_btn_sub_indicator : public ui::o_btn_par {
    PLAT_KIND(o_mMain_btn_sub_indicator, ui::o_btn_par)
  public:
    int indicator_sub = 0;
    int indicator_sub_uiGrp = ui::uiGrp_mPlay;
    void ev_create() override;
    // The placement's sub-menu: its group and icon follow.
    void indicator_set(int sub);
};

void scr_mMain_sub_indicator_create(o_mMain_btn_sub_indicator& self);
void scr_mMain_sub_indicator_idle_ini(o_mMain_btn_sub_indicator& self);
void scr_mMain_sub_indicator_idle(o_mMain_btn_sub_indicator& self);
void scr_mMain_sub_indicator_active(o_mMain_btn_sub_indicator& self);
// Re-tests the indicator's badge against the badges of every instance of `tab_kind`.
void scr_mMain_sub_indicator_notCheck(o_mMain_btn_sub_indicator& self, plat::KindId tab_kind);

// The two counters: an icon and a right-aligned number. Their text is the poster's txt.
class o_mMain_pstr_counter : public ui::o_txtPstr_par {
    PLAT_KIND(o_mMain_pstr_counter, ui::o_txtPstr_par)
  public:
    plat::SpriteId icon = plat::kNoSprite;
    void ev_create() override;
    void ev_draw_gui() override;
};
class o_mMain_pstr_dist : public o_mMain_pstr_counter {
    PLAT_KIND(o_mMain_pstr_dist, o_mMain_pstr_counter)
  public:
    void ev_create() override;
};
class o_mMain_pstr_drkMtr : public o_mMain_pstr_counter {
    PLAT_KIND(o_mMain_pstr_drkMtr, o_mMain_pstr_counter)
  public:
    void ev_create() override;
    void ev_alarm(int n) override;
};
void scr_mMain_pstr_drkMtr_idle(o_mMain_pstr_drkMtr& self);
// The best distance as the counter shows it.
std::string mMain_dist_text(double best);

class o_txtPstr_version : public ui::o_txtPstr_par {
    PLAT_KIND(o_txtPstr_version, ui::o_txtPstr_par)
  public:
    void ev_create() override;
};

}  // namespace screens
