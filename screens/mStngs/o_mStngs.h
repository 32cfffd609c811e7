// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// Settings: the music and effects mute toggles (also on the pause menu), the master mute, the
// master, music and effects volume sliders dragged with one finger together, the graphics
// level, personalised ads and the tutorial replay. Each toggle changes a setting of a core
// controller, reports it and saves it.
#pragma once

#include <string>

#include "ui/btn/o_btn_par.h"
#include "ui/pstr/o_pstr_par.h"
#include "ui/sldr/o_sldr_par.h"

namespace screens {

inline constexpr const char* kSprMusic = "spr_mStngs_btn_music";
inline constexpr const char* kSprMusicMuted = "spr_mStngs_btn_music_muted";
inline constexpr const char* kSprSfx = "spr_mStngs_btn_sfx";
inline constexpr const char* kSprSfxMuted = "spr_mStngs_btn_sfx_muted";
inline constexpr const char* kSprGraphicsHigh = "spr_mStngs_btn_graphics_high";
inline constexpr const char* kSprGraphicsLow = "spr_mStngs_btn_graphics_low";
inline constexpr const char* kSprBox = "spr_mStngs_btn_box";
inline constexpr const char* kSprBoxTicked = "spr_mStngs_btn_box_ticked";
inline constexpr const char* kSprTutorial = "spr_mStngs_btn_tutorial";
inline constexpr const char* kFntCaption = "fnt_ui_caption_28";

void scr_mStngs_ui_create(plat::Instance& self);

// The mute toggle of one audio channel; 1 in tgl is muted.
class o_mStngs_btn_aud_mute_chnl : public ui::o_btn_par {
    PLAT_KIND(o_mStngs_btn_aud_mute_chnl, ui::o_btn_par)
  public:
    int audio_chnl = 0;
    std::string analytics_event_set_audio_menu_val = "settings_menu";
    void ev_create() override;
    // The channel and its pair of images (idle: sounding, toggled: muted).
    void chnl_set(int chnl);

  protected:
    void mute_setup();
};

// The pause menu's two, made by the pause anchor; the same toggle with the pause's menu value.
class o_mPause_btn_aud_mute_chnl : public o_mStngs_btn_aud_mute_chnl {
    PLAT_KIND(o_mPause_btn_aud_mute_chnl, o_mStngs_btn_aud_mute_chnl)
  public:
    void ev_create() override;
};

// No art and so no hit area: it follows the master volume and is pressed by nothing.
class o_mStngs_btn_aud_mute_master : public ui::o_btn_par {
    PLAT_KIND(o_mStngs_btn_aud_mute_master, ui::o_btn_par)
  public:
    void ev_create() override;
};

class o_mStngs_sldr_aud_par : public ui::o_sldr_par {
    PLAT_KIND(o_mStngs_sldr_aud_par, ui::o_sldr_par)
  public:
    void ev_create() override;

  protected:
    o_mStngs_sldr_aud_par() = default;
};
class o_mStngs_sldr_aud_master : public o_mStngs_sldr_aud_par {
    PLAT_KIND(o_mStngs_sldr_aud_master, o_mStngs_sldr_aud_par)
  public:
    void ev_create() override;
};
class o_mStngs_sldr_aud_music : public o_mStngs_sldr_aud_par {
    PLAT_KIND(o_mStngs_sldr_aud_music, o_mStngs_sldr_aud_par)
  public:
    void ev_create() override;
};
class o_mStngs_sldr_aud_sfx : public o_mStngs_sldr_aud_par {
    PLAT_KIND(o_mStngs_sldr_aud_sfx, o_mStngs_sldr_aud_par)
  public:
    void ev_create() override;
};

class o_mStngs_btn_graphics : public ui::o_btn_par {
    PLAT_KIND(o_mStngs_btn_graphics, ui::o_btn_par)
  public:
    void ev_create() override;
};

class o_mStngs_btn_personalAds : public ui::o_btn_par {
    PLAT_KIND(o_mStngs_btn_personalAds, ui::o_btn_par)
  public:
    std::string txt = "Personalised Ads";
    plat::FontId txt_fnt = plat::kNoFont;
    void ev_create() override;
    void ev_draw_gui() override;
};

// The line under the personalised-ads toggle.
class o_mStngs_txtPstr_personalAds : public ui::o_txtPstr_par {
    PLAT_KIND(o_mStngs_txtPstr_personalAds, ui::o_txtPstr_par)
  public:
    void ev_create() override;
};

class o_mStngs_btn_tutorial : public ui::o_btn_par {
    PLAT_KIND(o_mStngs_btn_tutorial, ui::o_btn_par)
  public:
    void ev_create() override;
};

void scr_mStngs_btn_personalAds_create(plat::Instance& self);
void scr_mStngs_btn_aud_mute_chnl_active(o_mStngs_btn_aud_mute_chnl& self);
void scr_mStngs_btn_aud_mute_chnl_activate(o_mStngs_btn_aud_mute_chnl& self);
void scr_mStngs_btn_aud_mute_master_active(o_mStngs_btn_aud_mute_master& self);
void scr_mStngs_btn_aud_mute_master_idle(o_mStngs_btn_aud_mute_master& self);
void scr_mStngs_sldr_aud_master_idle(o_mStngs_sldr_aud_par& self);
void scr_mStngs_sldr_aud_music_idle(o_mStngs_sldr_aud_par& self);
void scr_mStngs_sldr_aud_sfx_idle(o_mStngs_sldr_aud_par& self);
void scr_mStngs_sldr_aud_master_active(o_mStngs_sldr_aud_par& self);
void scr_mStngs_sldr_aud_music_active(o_mStngs_sldr_aud_par& self);
void scr_mStngs_sldr_aud_sfx_active(o_mStngs_sldr_aud_par& self);
void scr_mStngs_btn_graphics_active(o_mStngs_btn_graphics& self);
void scr_mStngs_btn_personalAds_active(o_mStngs_btn_personalAds& self);
void scr_mStngs_btn_personalAds_activate(o_mStngs_btn_personalAds& self);
void scr_mStngs_btn_tutorial_active(o_mStngs_btn_tutorial& self);
// An idle entry for a developer-mode indicator: the default rest feedback; out of reach and
// without art unless developer mode is on.
void scr_mStngs_btn_devMode_idle_ini(ui::o_btn_par& self);
// The toggle's look for a consent given or withheld (the ad network's answer sets it too).
void scr_mStngs_btn_personalAds_show(o_mStngs_btn_personalAds& self, int on);

}  // namespace screens
