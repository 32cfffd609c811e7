/*
 * Connects the settings controls to the controllers that own the values: o_audio for volumes,
 * o_vis for graphics and o_master for ad consent. Create events set the starting look and fill the
 * script slots; from then on the scripts do the work. Idle and activate scripts copy the
 * controller's value into the control, and active scripts carry the control's value back. Toggles
 * save at once, while the sliders save when the last drag ends. Most scripts do nothing without
 * their controller, but the graphics, ads and tutorial ones still send their reports.
 */
#include "screens/mStngs/o_mStngs.h"

#include <string>

#include "actors/score/o_score.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "core/save/save_keys.h"
#include "platform/log/log.h"
#include "platform/services/ads.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mPlay/o_mPlay.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "ui/o_ui.h"

namespace screens {

namespace {

core::o_audio* audio() {
    return plat::inst<core::o_audio>();
}

// Factor from layout units to GUI pixels; 1 when there is no o_ui.
double gui_scl() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

void join_groups(plat::InstId id) {
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mStngs, id);
}

void default_feedback(ui::o_btn_par& b) {
    b.scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    b.scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    b.scrpt_hover = ui::scr_btn_def_hover;
    b.scrpt_down_ini = ui::scr_btn_def_down_ini;
}

// Set tgl before calling this, because the image on show is chosen from it. sprite_index takes the
// idle image in either state.
void set_pair(ui::o_btn_par& b, const char* idle, const char* toggled) {
    b.sprt_idle = plat::sprite_find(idle);
    b.sprt_idle_tgl = plat::sprite_find(toggled);
    b.sprite_index = b.sprt_idle;
    b.sprt_crnt = b.tgl == 1 ? b.sprt_idle_tgl : b.sprt_idle;
    ui::kind_sprite_size(b);
}

// Changes the button only, not the setting behind it, so a script can also use it to put a refused
// toggle back.
void show(ui::o_btn_par& b, int tgl) {
    b.tgl = tgl;
    b.sprt_crnt = tgl == 1 ? b.sprt_idle_tgl : b.sprt_idle;
}

// Each sound takes its channel's volume times the new master volume.
void channels_apply_again() {
    // Call this after each change of vol_master. Every channel gets its own volume again, so the
    // channel levels stay as they were and only the result of the multiplication changes.
    core::o_audio* a = audio();
    if (!a) return;
    for (int c = 0; c < core::kAudioChannelCount; ++c)
        core::audio_channel_set_vol(core::AudioChannel(c), a->chnl[size_t(c)].chnl_vol, 0);
}

void sfx(core::SoundId s) {
    core::audio_sound_play(s, core::chnl_sfx, false, 0);
}

}  // namespace

void scr_mStngs_ui_create(plat::Instance& self) {
    if (auto* o = ui::as_ui_obj(&self)) scr_mMain_sub_ui_attach(*o, mnu_sub_stngs);
}

void scr_mStngs_btn_personalAds_create(plat::Instance& self) {
    scr_mStngs_ui_create(self);
}

// ---- channel mute
void o_mStngs_btn_aud_mute_chnl::mute_setup() {
    // Common part of the settings and pause toggles. The create slot is left to the caller, as the
    // two fill it differently.
    isTgl = 1;
    default_feedback(*this);
    scrpt_active =
        core::script_for<o_mStngs_btn_aud_mute_chnl>(scr_mStngs_btn_aud_mute_chnl_active);
    scrpt_activate =
        core::script_for<o_mStngs_btn_aud_mute_chnl>(scr_mStngs_btn_aud_mute_chnl_activate);
    chnl_set(audio_chnl);
}

void o_mStngs_btn_aud_mute_chnl::ev_create() {
    ui::o_btn_par::ev_create();
    join_groups(id);
    mute_setup();
    scrpt_create = scr_mStngs_ui_create;
}

void o_mStngs_btn_aud_mute_chnl::chnl_set(int chnl) {
    // Anything other than the effects channel becomes music, so a channel set through here is one
    // of these two and can index the controller's channel array.
    audio_chnl = chnl == core::chnl_sfx ? core::chnl_sfx : core::chnl_music;
    if (audio_chnl == core::chnl_sfx)
        set_pair(*this, kSprSfx, kSprSfxMuted);
    else
        set_pair(*this, kSprMusic, kSprMusicMuted);
}

void o_mPause_btn_aud_mute_chnl::ev_create() {
    // Calls the button base directly and skips the settings toggle's create event, which would
    // join the settings groups and take the settings create slot.
    ui::o_btn_par::ev_create();
    ui::uiGrp_set(ui::uiGrp_mPause, id);
    mute_setup();
    analytics_event_set_audio_menu_val = "pause_menu";
    // Once created, the toggle reads the channel's volume, so the pause menu opens with the image
    // that fits a channel muted earlier in the settings.
    scrpt_create =
        core::script_for<o_mStngs_btn_aud_mute_chnl>(scr_mStngs_btn_aud_mute_chnl_activate);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mStngs_btn_aud_mute_chnl_active(o_mStngs_btn_aud_mute_chnl& self) {
    core::o_audio* a = audio();
    if (!a) return;
    const auto ch = core::AudioChannel(self.audio_chnl);
    const bool music = ch == core::chnl_music;
    const core::UserProperty prop = music ? core::uProp_MusicMuted : core::uProp_SoundEffectsMuted;
    const std::string_view channel = music ? "music" : "sound_effects";
    const std::string_view event = core::kAnalyticsEventName[core::aEv_settings_audio_volume];
    // On entry tgl already holds the state the player asks for: 1 mutes, anything else unmutes.
    if (self.tgl == 1) {
        core::audio_channel_set_vol(ch, 0, 0);
        show(self, 1);
        sfx(core::snd_toggle_on);
        if (music) a->music_muted = 1;
        core::fb_analytics_set_userproperty(prop, "true");
        core::fb_analytics_event_string3("channel", channel, "volume", "muted", "menu",
                                         self.analytics_event_set_audio_menu_val, event);
    } else if (a->vol_master != 0) {
        // Unmuting takes the level from chnl_vol_full, since chnl_vol is the value that reads 0
        // for a muted channel.
        show(self, 0);
        if (music) a->music_muted = 0;
        core::fb_analytics_set_userproperty(prop, "false");
        core::fb_analytics_event_string3("channel", channel, "volume", "full_volume", "menu",
                                         self.analytics_event_set_audio_menu_val, event);
        sfx(core::snd_toggle_off);
        // In a pause too: the audio controller lowers the music there by itself.
        core::audio_channel_set_vol(ch, a->chnl[size_t(ch)].chnl_vol_full, 0);
    } else {
        // Nothing can be heard at master volume 0: the channel stays muted.
        show(self, 1);
    }
    // Reached from all three branches, so the refused unmute saves as well.
    core::save_audio();
}

void scr_mStngs_btn_aud_mute_chnl_activate(o_mStngs_btn_aud_mute_chnl& self) {
    const core::o_audio* a = audio();
    if (!a) return;
    // The look comes from the volume, not from a separate flag: a music slider dragged to 0 shows
    // the toggle as muted, and one at 0.3 shows it as sounding.
    show(self, a->chnl[size_t(self.audio_chnl)].chnl_vol == 0 ? 1 : 0);
}

// ---- master mute
void o_mStngs_btn_aud_mute_master::ev_create() {
    ui::o_btn_par::ev_create();
    join_groups(id);
    isTgl = 1;
    scrpt_idle =
        core::script_for<o_mStngs_btn_aud_mute_master>(scr_mStngs_btn_aud_mute_master_idle);
    scrpt_active =
        core::script_for<o_mStngs_btn_aud_mute_master>(scr_mStngs_btn_aud_mute_master_active);
}

void scr_mStngs_btn_aud_mute_master_idle(o_mStngs_btn_aud_mute_master& self) {
    const core::o_audio* a = audio();
    // Keeps tgl in step with changes made elsewhere, such as the master slider: volume 0 gives 1,
    // any other volume gives 0.
    if (a) self.tgl = a->vol_master == 0 ? 1 : 0;
}

void scr_mStngs_btn_aud_mute_master_active(o_mStngs_btn_aud_mute_master& self) {
    core::o_audio* a = audio();
    if (!a) return;
    // Unmuting goes to vol_master_ini, not to the level before the mute. With a slider at 0.4,
    // muting and unmuting ends at vol_master_ini.
    a->vol_master = self.tgl == 1 ? 0 : a->vol_master_ini;
    channels_apply_again();
    core::save_audio();
}

// ---- volume sliders
void o_mStngs_sldr_aud_par::ev_create() {
    // The range and options are set before the slider base's create event, so that event already
    // runs with them. The starting value follows later, from slider_start in the derived create
    // events.
    val_min = 0;
    val_max = 1;
    dscr = 0;
    dscr_bar_enable = 0;
    live = 1;
    group_enable = 1;
    group = 0;
    ui::o_sldr_par::ev_create();
    join_groups(id);
    scrpt_create = scr_mStngs_ui_create;
    // One save when the finger lets go of the last slider it dragged.
    scrpt_down_fin = [](plat::Instance& self) {
        bool others = false;
        plat::each<o_mStngs_sldr_aud_par>([&](o_mStngs_sldr_aud_par& s) {
            // The released slider leaves itself out, as only the others matter. With master and
            // music both held, releasing master finds music still down and skips the save;
            // releasing music then saves both.
            if (s.id != self.id && s.localState == ui::uiLS_down) others = true;
        });
        if (!others) core::save_audio();
    };
}

namespace {
// val_prev is made to differ from val_crnt, whatever v is: 0.5 gives 1.5, and 0 gives 1. Call it
// after the base create event so these values are the ones that stay.
void slider_start(o_mStngs_sldr_aud_par& s, double v) {
    s.val_crnt = v;
    s.val_prev = v + 1;
}
// Without an audio controller the answer is 1, the top of the slider range.
double chnl_vol(core::AudioChannel c) {
    const core::o_audio* a = audio();
    return a ? a->chnl[size_t(c)].chnl_vol : 1;
}
}  // namespace

void o_mStngs_sldr_aud_master::ev_create() {
    o_mStngs_sldr_aud_par::ev_create();
    const core::o_audio* a = audio();
    // The slider starts at the controller's present level, so creating it does not call for a
    // different volume.
    slider_start(*this, a ? a->vol_master : 1);
    scrpt_idle = core::script_for<o_mStngs_sldr_aud_par>(scr_mStngs_sldr_aud_master_idle);
    scrpt_active = core::script_for<o_mStngs_sldr_aud_par>(scr_mStngs_sldr_aud_master_active);
}

void o_mStngs_sldr_aud_music::ev_create() {
    o_mStngs_sldr_aud_par::ev_create();
    slider_start(*this, chnl_vol(core::chnl_music));
    scrpt_idle = core::script_for<o_mStngs_sldr_aud_par>(scr_mStngs_sldr_aud_music_idle);
    scrpt_active = core::script_for<o_mStngs_sldr_aud_par>(scr_mStngs_sldr_aud_music_active);
}

void o_mStngs_sldr_aud_sfx::ev_create() {
    o_mStngs_sldr_aud_par::ev_create();
    slider_start(*this, chnl_vol(core::chnl_sfx));
    scrpt_idle = core::script_for<o_mStngs_sldr_aud_par>(scr_mStngs_sldr_aud_sfx_idle);
    scrpt_active = core::script_for<o_mStngs_sldr_aud_par>(scr_mStngs_sldr_aud_sfx_active);
}

void scr_mStngs_sldr_aud_master_idle(o_mStngs_sldr_aud_par& self) {
    // At rest the slider follows the controller, so a mute made with a button moves it too.
    // Without a controller it keeps its last value, whereas the two channel sliders go to 1.
    if (const core::o_audio* a = audio()) self.val_crnt = a->vol_master;
}
void scr_mStngs_sldr_aud_music_idle(o_mStngs_sldr_aud_par& self) {
    self.val_crnt = chnl_vol(core::chnl_music);
}
void scr_mStngs_sldr_aud_sfx_idle(o_mStngs_sldr_aud_par& self) {
    self.val_crnt = chnl_vol(core::chnl_sfx);
}

void scr_mStngs_sldr_aud_master_active(o_mStngs_sldr_aud_par& self) {
    core::o_audio* a = audio();
    if (!a) return;
    // While dragged, the direction turns round and the slider writes the controller. Nothing is
    // saved here, which avoids a save for every step of the drag; scrpt_down_fin does it.
    a->vol_master = self.val_crnt;
    channels_apply_again();
}
void scr_mStngs_sldr_aud_music_active(o_mStngs_sldr_aud_par& self) {
    // Sets the channel's own volume; the master level is left alone.
    core::audio_channel_set_vol(core::chnl_music, self.val_crnt, 0);
}
void scr_mStngs_sldr_aud_sfx_active(o_mStngs_sldr_aud_par& self) {
    core::audio_channel_set_vol(core::chnl_sfx, self.val_crnt, 0);
}

// ---- graphics
void o_mStngs_btn_graphics::ev_create() {
    ui::o_btn_par::ev_create();
    join_groups(id);
    isTgl = 1;
    const core::o_vis* v = plat::inst<core::o_vis>();
    // Must come before set_pair, which picks the image from tgl. Every level other than high shows
    // as low, and without o_vis the button shows high.
    tgl = v && v->stng_graphics != core::graphics_high ? 1 : 0;
    set_pair(*this, kSprGraphicsHigh, kSprGraphicsLow);
    default_feedback(*this);
    scrpt_create = scr_mStngs_ui_create;
    scrpt_active = core::script_for<o_mStngs_btn_graphics>(scr_mStngs_btn_graphics_active);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mStngs_btn_graphics_active(o_mStngs_btn_graphics& self) {
    core::o_vis* v = plat::inst<core::o_vis>();
    // A toggled button means low graphics. The report, the sound and the save below happen even
    // when there is no o_vis to change.
    const bool low = self.tgl == 1;
    show(self, self.tgl);
    if (v) v->stng_graphics = low ? core::graphics_low : core::graphics_high;
    core::fb_analytics_set_userproperty(core::uProp_GraphicsSetting, low ? "low" : "high");
    core::fb_analytics_event_string("setting", low ? "low" : "high",
                                    core::kAnalyticsEventName[core::aEv_settings_graphics_set]);
    sfx(low ? core::snd_toggle_on : core::snd_toggle_off);
    core::save_graphics();
}

// ---- personalised ads
void o_mStngs_btn_personalAds::ev_create() {
    ui::o_btn_par::ev_create();
    join_groups(id);
    isTgl = 1;
    const core::o_master* m = plat::inst<core::o_master>();
    // Only a stored consent of exactly 1 shows the ticked box; any other value, or no o_master,
    // shows it empty.
    tgl = m && m->ads_consent_personal == 1 ? 1 : 0;
    set_pair(*this, kSprBox, kSprBoxTicked);
    txt_fnt = plat::font_find(kFntCaption);
    scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    scrpt_create = scr_mStngs_btn_personalAds_create;
    scrpt_active = core::script_for<o_mStngs_btn_personalAds>(scr_mStngs_btn_personalAds_active);
    scrpt_activate =
        core::script_for<o_mStngs_btn_personalAds>(scr_mStngs_btn_personalAds_activate);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mStngs_btn_personalAds_show(o_mStngs_btn_personalAds& self, int on) {
    show(self, on == 1 ? 1 : 0);
}

void scr_mStngs_btn_personalAds_activate(o_mStngs_btn_personalAds& self) {
    const core::o_master* m = plat::inst<core::o_master>();
    if (!m) return;
    // For an underage player the choice is withdrawn altogether: the caption line and the button
    // are both removed.
    if (m->ads_underage == 1) {
        // The line that explains it goes with it.
        plat::each<o_mStngs_txtPstr_personalAds>(
            [](o_mStngs_txtPstr_personalAds& t) { plat::instance_destroy(t.id); });
        self.visible = false;
        // The anchor is told while the button still exists and its anchPar_inst can be read. An
        // unattached button has no anchor to tell.
        if (self.anchPar_inst != plat::noone)
            self.position_anchChild_destroy(self.anchPar_inst, self.id);
        plat::instance_destroy(self.id);
        // Leaves before the look is updated, as the button has just been destroyed.
        return;
    }
    scr_mStngs_btn_personalAds_show(self, m->ads_consent_personal);
}

void scr_mStngs_btn_personalAds_active(o_mStngs_btn_personalAds& self) {
    core::o_master* m = plat::inst<core::o_master>();
    const bool on = self.tgl == 1;
    show(self, on ? 1 : 0);
    // The ad service is told first and does not depend on o_master; only remembering the choice
    // does.
    plat::ads_set_personalised(on);
    plat::log_line(std::string("GoogleMobileAds_setPersonalizedAds") + (on ? ": TRUE" : ": FALSE"));
    core::fb_analytics_set_userproperty(core::uProp_PersonalisedAds, on ? "true" : "false");
    core::fb_analytics_event_string("setting", on ? "on" : "off",
                                    core::kAnalyticsEventName[core::aEv_settings_personal_ads_set]);
    if (!m) return;
    m->ads_consent_personal = self.tgl;
    plat::log_line("ads_consent_personal : " + std::to_string(m->ads_consent_personal));
    // The map entry has to be updated before save_map_write, or the write would carry the earlier
    // choice. The flag is stored as a double.
    m->sSave_map[std::string(core::kSaveKeys[size_t(core::sKey_ads_consent_personal)].key)] =
        double(m->ads_consent_personal);
    core::save_map_write("scr_mStngs_btn_personalAds_active");
}

// Its art and caption white and opaque whatever its own blend and alpha.
void o_mStngs_btn_personalAds::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double s = image_xscale;
    // Position and size are both multiplied by the GUI factor, and size by the button's own scale
    // too, so the picture shrinks and grows with its feedback.
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, s * g, s * g, 0, plat::c_white, 1);
    // The caption's offset scales with the button. At scale 1 it is -84 units, so y = 500 with a
    // GUI factor of 2 draws at (500 - 84) * 2 = 832; at scale 0.5 the offset is -42.
    core::draw_text_vyk(x * g, (y + (-96 + 12) * s) * g, txt, 0.9 * s * g, 0.9 * s * g, 0,
                        plat::c_white, 1, plat::HAlign::center, plat::VAlign::middle, txt_fnt);
}

void o_mStngs_txtPstr_personalAds::ev_create() {
    ui::o_txtPstr_par::ev_create();
    join_groups(id);
    // Text, font and maximum width are filled in before the size routine is called on the poster.
    txt = "This  will  not  affect  gameplay";
    fnt = plat::font_find(kFntCaption);
    al_h = 1;
    w_max = 900;
    ui::scr_txtPstr_par_set_wh_preScl(*this);
    scrpt_create = scr_mStngs_ui_create;
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mStngs_btn_devMode_idle_ini(ui::o_btn_par& self) {
    // The default entry runs first, so the state and image chosen below are the ones that remain.
    // A missing o_master counts as developer mode off.
    ui::scr_btn_def_idle_ini(self);
    const core::o_master* m = plat::inst<core::o_master>();
    if (m && m->devMode == 1) {
        self.sprt_crnt = self.sprt_idle;
    } else {
        self.localState = ui::uiLS_inactive;
        self.sprt_crnt = plat::kNoSprite;
    }
}

// ---- tutorial replay
void o_mStngs_btn_tutorial::ev_create() {
    // Here the sprite is set before the base create event, so that event already finds it; the
    // other buttons in this menu set theirs afterwards.
    sprite_index = plat::sprite_find(kSprTutorial);
    ui::o_btn_par::ev_create();
    sprt_idle = sprt_idle_tgl = sprt_crnt = sprite_index;
    join_groups(id);
    default_feedback(*this);
    scrpt_create = scr_mStngs_ui_create;
    scrpt_active = core::script_for<o_mStngs_btn_tutorial>(scr_mStngs_btn_tutorial_active);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

// Always Sol and always free, whatever Home's slider shows.
void scr_mStngs_btn_tutorial_active(o_mStngs_btn_tutorial&) {
    // The star system is chosen before its play start is run, and both come before the change of
    // game state below. Without the controller the miss is logged and the run still starts.
    if (auto* s = plat::inst<starsystems::o_starS>()) {
        starsystems::scr_starS_starS_set(*s, 0);
        starsystems::scr_starS_gen_playStart(*s);
    } else {
        plat::log_line("scr_mStngs_btn_tutorial_active: no star-system controller");
    }
    // Set before the state changes to gS_playStart, so the flag is already up when the new state
    // begins.
    if (auto* m = plat::inst<core::o_master>()) m->tutorial_redo = 1;
    const auto* score = plat::inst<actors::o_score>();
    // With no score controller, the number handed to count_up is 0.
    core::fb_analytics_event_real("run_number", core::count_up(score ? score->run_num_crnt : 0),
                                  core::kAnalyticsEventName[core::aEv_play_start]);
    core::gS_set(core::gS_playStart);
    sfx(core::snd_run_start);
}

}  // namespace screens
