// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The run's own screens: the pause toggle in the top-right corner, the pause menu (a dim with
// quit and resume around its centre), the two in-run displays of distance and dark matter, and
// the post-run button back to the menu. When they appear and move is the interface
// choreography's and the death sequence's; this says what they are and what their presses do.
#pragma once

#include "ui/anch/o_ui_anch_par.h"
#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"

namespace screens {

inline constexpr const char* kSprPause = "spr_mPause_btn_pause";
inline constexpr const char* kSprPaused = "spr_mPause_btn_paused";
inline constexpr const char* kSprPauseQuit = "spr_mPause_btn_quit";
inline constexpr const char* kSprPausePlay = "spr_mPause_btn_play";
inline constexpr const char* kSprPScoresContinue = "spr_mPScores_btn_continue";
inline constexpr const char* kSprHudDist = "spr_hud_icon_dist";
inline constexpr const char* kSprHudDrkMtr = "spr_hud_icon_drkMtr";
inline constexpr const char* kFntHudLarge = "fnt_hud_large";
inline constexpr const char* kFntHudMedium = "fnt_hud_medium";

// Placed in the game room; `tgl` is 1 exactly while the run is paused.
class o_mPause_btn_pause : public ui::o_btn_par {
    PLAT_KIND(o_mPause_btn_pause, ui::o_btn_par)
  public:
    void ev_create() override;
};

// The pause menu: four buttons hung 200 units around the view's centre, over a dim.
class o_mPause_anch : public ui::o_ui_anch_par {
    PLAT_KIND(o_mPause_anch, ui::o_ui_anch_par)
  public:
    plat::InstId btn_mMenu_id = plat::noone;
    plat::InstId btn_play_id = plat::noone;
    plat::InstId btn_aud_mute_sfx_id = plat::noone;
    plat::InstId btn_aud_mute_music_id = plat::noone;
    core::ChildPosList btn_mMenu_posAnch_lst{200, 0, 1, 1, 1, core::kPosWhite, 0};
    core::ChildPosList btn_play_posAnch_lst{0, 200, 1, 1, 1, core::kPosWhite, 0};
    core::ChildPosList btn_aud_mute_sfx_posAnch_lst{-200, 0, 1, 1, 1, core::kPosWhite, 0};
    core::ChildPosList btn_aud_mute_music_posAnch_lst{0, -200, 1, 1, 1, core::kPosWhite, 0};

    void ev_create() override;
    void ev_draw_gui() override;
};

class o_mPause_btn_quit : public ui::o_btn_par {
    PLAT_KIND(o_mPause_btn_quit, ui::o_btn_par)
  public:
    void ev_create() override;
};

class o_mPause_btn_play : public ui::o_btn_par {
    PLAT_KIND(o_mPause_btn_play, ui::o_btn_par)
  public:
    void ev_create() override;
};

// The in-run displays: a text with a shadow and an icon, at their creation place in a run.
class o_hud_txtPstr_par : public ui::o_txtPstr_par {
    PLAT_KIND(o_hud_txtPstr_par, ui::o_txtPstr_par)
  public:
    double fnt_offSet_x = 0, fnt_offSet_y = 0;
    plat::SpriteId icon_sprt = plat::kNoSprite;
    double icon_rel_x = 0, icon_rel_y = 0;
    uint32_t txt_shadow_c = 0x131313;
    double hud_pos_x = 0, hud_pos_y = 0;

    void ev_draw_gui() override;

  protected:
    o_hud_txtPstr_par() = default;
    void setup(const char* font, const char* icon, double off_x, double off_y);
};

class o_hud_txtPstr_dist : public o_hud_txtPstr_par {
    PLAT_KIND(o_hud_txtPstr_dist, o_hud_txtPstr_par)
  public:
    void ev_create() override;
};

class o_hud_txtPstr_point : public o_hud_txtPstr_par {
    PLAT_KIND(o_hud_txtPstr_point, o_hud_txtPstr_par)
  public:
    void ev_create() override;
};

// One per death, made by the death sequence; its press is the return to the menu.
class o_mPScores_btn_mMain : public ui::o_btn_par {
    PLAT_KIND(o_mPScores_btn_mMain, ui::o_btn_par)
  public:
    void ev_create() override;
    void ev_draw_gui() override;
};

void scr_mPause_btn_pause_active(o_mPause_btn_pause& self);
void scr_mPause_btn_play_active();
void scr_mPause_btn_quit_active();
void scr_mPScores_btn_mMain_active();
void scr_mPause_anch_create(o_mPause_anch& self);
void scr_hud_txtPstr_def_create(o_hud_txtPstr_par& self);
void scr_hud_txtPstr_point_idle(o_hud_txtPstr_par& self);
void scr_hud_txtPstr_dist_idle(o_hud_txtPstr_par& self);

// The pause toggle back off with its pause icon (quit, resume, a run start).
void pause_toggle_off();

}  // namespace screens
