/*
 * Drives the pause toggle, the pause menu, the two counters shown during a run and the button that
 * leaves the post-run scores. The toggle and the menu's play button share one way back to the run,
 * while quitting ends the run as a death and shrinks the menu away. All of them hang on
 * core::gameState: a handler checks it before changing it, so a press that comes in the wrong
 * state has no effect on the run. The toggle's tgl has to agree with that state, so whatever ends
 * a pause also switches it off.
 */
#include "screens/pause.h"

#include <cmath>
#include <string>

#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/globals.h"
#include "core/master/run_end.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "screens/mStngs/o_mStngs.h"
#include "ui/o_ui.h"

namespace screens {

namespace {

using core::EaseId;
using core::pos_a;
using core::pos_c;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_x;
using core::pos_y;

constexpr double kQuitShrinkLen = 18;

double gui_scl() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

// Written straight into the current values, with no ease: the widget starts collapsed and
// transparent and stays so until something eases it open.
void anch_hidden(ui::o_ui_obj_par& o) {
    for (core::PosChannel ch : {pos_sclX, pos_sclY, pos_a}) o.posAnch.crnt(ch) = 0;
}

// Works on either record of a widget: the menu and the counters' entrance use posAnch, a counter's
// kick uses posRel.
void ease(core::PosRecord& r, core::PosChannel ch, double target, double len, EaseId e) {
    core::position_set(r, ch, r.crnt(ch), target, 0, len, e);
}

// Leaves scrpt_active alone; each button sets its own action beside this call.
void default_feedback(ui::o_btn_par& b) {
    b.scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    b.scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    b.scrpt_hover = ui::scr_btn_def_hover;
    b.scrpt_down_ini = ui::scr_btn_def_down_ini;
    b.scrpt_destroy = ui::scr_btn_def_destroy;
}

void set_sprite(ui::o_btn_par& b, const char* name) {
    b.sprite_index = plat::sprite_find(name);
    // Both toggle states get the same picture, so this suits plain buttons. The pause toggle sets
    // its two sprites itself.
    b.sprt_idle = b.sprt_idle_tgl = b.sprt_crnt = b.sprite_index;
    ui::kind_sprite_size(b);
}

// A black rectangle over the whole view at 90 % of the alpha.
void dim_view(double alpha) {
    if (alpha <= 0) return;
    const core::o_cam* c = plat::inst<core::o_cam>();
    if (!c) return;
    const double g = gui_scl();
    plat::draw_set_colour(plat::c_black);
    // A half-faded menu (0.5) dims at 0.45. Alpha and colour are global drawing state, so both are
    // put back; otherwise whatever is drawn next would be tinted and see-through.
    plat::draw_set_alpha(alpha * 0.9);
    plat::draw_rectangle(0, 0, c->cam_w_ini * g, c->cam_h_ini * g, false);
    plat::draw_set_alpha(1);
    plat::draw_set_colour(plat::c_white);
}

// A pause can start only during play, with a player present who isn't in the jump state and whose
// in_thmbStk is 0.
bool pause_allowed() {
    if (core::gameState != core::gS_play) return false;
    const auto* p = plat::inst<actors::o_player>();
    return p && p->localState != actors::playerLS_jump && p->in_thmbStk == 0;
}

// The pause is left for where it came from; the music's volume is the audio controller's, which
// lowers it while paused by itself.
void resume() {
    // Doesn't check the state itself; both callers make sure the game is paused first.
    core::scr_master_pause_leave();
    core::fb_analytics_set_current_screen("Play");
    pause_toggle_off();
    core::audio_sound_play(core::snd_resume, core::chnl_sfx, false, 0);
}

}  // namespace

void pause_toggle_off() {
    // Sets the fields directly instead of running the toggle's action, so switching it off here
    // can't lead back into resume.
    plat::each<o_mPause_btn_pause>([](o_mPause_btn_pause& t) {
        t.tgl = 0;
        t.sprt_crnt = t.sprt_idle;
    });
}

// ---- the pause toggle
void o_mPause_btn_pause::ev_create() {
    sprite_index = plat::sprite_find(kSprPause);
    ui::o_btn_par::ev_create();
    isTgl = 1;
    tgl = 0;
    cntrl_mb_pressed_req = 1;
    sprt_idle = sprt_crnt = plat::sprite_find(kSprPause);
    sprt_idle_tgl = plat::sprite_find(kSprPaused);
    anch_hidden(*this);
    scrpt_active = core::script_for<o_mPause_btn_pause>(scr_mPause_btn_pause_active);
}

// The press has already flipped tgl when this runs, so 1 is a request to pause and 0 a request to
// go on.
void scr_mPause_btn_pause_active(o_mPause_btn_pause& self) {
    if (self.tgl == 1) {
        if (!pause_allowed()) {
            // A refused pause has to undo the flip; left at 1, the toggle would show a pause that
            // never began, and the next press would be taken for a resume.
            self.tgl = 0;
            self.sprt_crnt = self.sprt_idle;
            return;
        }
        core::gS_set(core::gS_pause);
        core::fb_analytics_set_current_screen("Pause");
        self.sprt_crnt = self.sprt_idle_tgl;
        core::audio_sound_play(core::snd_pause, core::chnl_sfx, false, 0);
        return;
    }
    // When the pause has already ended another way, switching the toggle off does nothing more.
    if (core::gameState == core::gS_pause) resume();
}

// ---- the pause menu
void o_mPause_anch::ev_create() {
    ui::o_ui_anch_par::ev_create();
    ui::uiGrp_set(ui::uiGrp_mPause, id);
    anch_hidden(*this);
    scrpt_create = core::script_for<o_mPause_anch>(scr_mPause_anch_create);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

// Makes the menu's four buttons as children of the anchor, so they move, scale and fade with it,
// and keeps their handles.
void scr_mPause_anch_create(o_mPause_anch& self) {
    self.btn_mMenu_id = ui::ui_create_posAnch_child_from_list(self, o_mPause_btn_quit::kind_id(),
                                                              self.btn_mMenu_posAnch_lst);
    self.btn_play_id = ui::ui_create_posAnch_child_from_list(self, o_mPause_btn_play::kind_id(),
                                                             self.btn_play_posAnch_lst);
    auto mute = [&](const core::ChildPosList& lst, int chnl) {
        const plat::InstId b =
            ui::ui_create_posAnch_child_from_list(self, o_mPause_btn_aud_mute_chnl::kind_id(), lst);
        // Both mute buttons are the same kind and learn their channel only here, after they are
        // created.
        if (auto* t = plat::inst_get<o_mPause_btn_aud_mute_chnl>(b)) t->chnl_set(chnl);
        return b;
    };
    self.btn_aud_mute_sfx_id = mute(self.btn_aud_mute_sfx_posAnch_lst, core::chnl_sfx);
    self.btn_aud_mute_music_id = mute(self.btn_aud_mute_music_posAnch_lst, core::chnl_music);
    // Beneath the buttons' layer, so that its dim lies under them.
    const plat::LayerId under = plat::layer_get_id("lyr_mPause_anch");
    // Without that layer the anchor stays on the one it was created on.
    if (under != plat::kNoLayer) plat::instance_set_layer(self.id, under);
}

void o_mPause_anch::ev_draw_gui() {
    // Uses the anchor's own alpha, so the dim fades in and out with the menu and costs nothing
    // while it is hidden.
    dim_view(posAnch.crnt(pos_a));
}

void o_mPause_btn_quit::ev_create() {
    ui::o_btn_par::ev_create();
    set_sprite(*this, kSprPauseQuit);
    ui::uiGrp_set(ui::uiGrp_mPause, id);
    default_feedback(*this);
    scrpt_active = [](plat::Instance&) { scr_mPause_btn_quit_active(); };
}

void o_mPause_btn_play::ev_create() {
    ui::o_btn_par::ev_create();
    set_sprite(*this, kSprPausePlay);
    ui::uiGrp_set(ui::uiGrp_mPause, id);
    default_feedback(*this);
    anch_hidden(*this);
    scrpt_active = [](plat::Instance&) { scr_mPause_btn_play_active(); };
}

void scr_mPause_btn_play_active() {
    // The same path as the toggle's. The state check makes a second press harmless once the first
    // has resumed the run.
    if (core::gameState == core::gS_pause) resume();
}

void scr_mPause_btn_quit_active() {
    // The pause menu stays pressable while it shrinks; a run that has ended is not ended again,
    // which would count it and add its dark matter twice.
    if (core::gameState != core::gS_pause && core::gameState != core::gS_play) {
        plat::log_line("scr_mPause_btn_quit_active: no run to quit in state " +
                       std::to_string(core::gameState));
        return;
    }
    // Quitting goes the way of a death, with "quit" as the cause; the player is put into its death
    // state to match.
    core::gS_set_playDeath("quit");
    plat::each<actors::o_player>(
        [](actors::o_player& p) { p.localState = actors::playerLS_death; });
    pause_toggle_off();
    // Eases from the current values, so a menu still opening closes from the size it has reached.
    auto shrink = [](ui::o_ui_obj_par& o) {
        for (core::PosChannel ch : {pos_sclX, pos_sclY, pos_a})
            ease(o.posAnch, ch, 0, kQuitShrinkLen, EaseId::outQuint);
    };
    plat::each<o_mPause_btn_pause>(shrink);
    plat::each<o_mPause_anch>(shrink);
    // The anchor is left out, so its own state is untouched while it shrinks. The other members
    // are set inactive directly, without running a state script.
    ui::uiGrp_each(ui::uiGrp_mPause, [](ui::o_ui_obj_par& o) {
        if (o.kind() != o_mPause_anch::kind_id()) o.localState = ui::uiLS_inactive;
    });
    // Taken down here: the choreography's own take-down would grow the toggle back.
    if (ui::o_ui* u = plat::inst<ui::o_ui>()) u->gS_fin_pause = 0;
}

// ---- the in-run displays
void o_hud_txtPstr_par::setup(const char* font, const char* icon, double off_x, double off_y) {
    ui::uiGrp_set(ui::uiGrp_hud, id);
    gSOp[size_t(core::gS_playScores)] = true;
    gSOp[size_t(core::gS_playDeath)] = false;
    txt = "0";
    fnt = plat::font_find(font);
    al_h = 0;
    al_v = 0;
    fnt_offSet_x = off_x;
    fnt_offSet_y = off_y;
    icon_sprt = plat::sprite_find(icon);
    // Half the picture's size is taken off so that it is centred on the counter's position: a 64
    // by 48 icon is shifted by -32 and -24.
    if (const plat::Sprite* s = plat::sprite_data(icon_sprt)) {
        icon_rel_x = -s->width / 2.0;
        icon_rel_y = -s->height / 2.0;
    }
    // The place is remembered at creation, because the entrance puts the counter back there each
    // time it is activated.
    hud_pos_x = x;
    hud_pos_y = y;
    w_max = 10000;
    w_min = h_min = 0;
    w_buff = h_buff = 0;
    anch_hidden(*this);
    scrpt_activate = core::script_for<o_hud_txtPstr_par>(scr_hud_txtPstr_def_create);
    scrpt_destroy = ui::scr_btn_def_destroy;
    // Comes last because the size depends on the text, font, limits and buffers set above.
    scr_txtPstr_par_set_wh_preScl(*this);
}

void o_hud_txtPstr_dist::ev_create() {
    ui::o_txtPstr_par::ev_create();
    setup(kFntHudLarge, kSprHudDist, 0, -64.8);
    scrpt_idle = core::script_for<o_hud_txtPstr_par>(scr_hud_txtPstr_dist_idle);
}

void o_hud_txtPstr_point::ev_create() {
    ui::o_txtPstr_par::ev_create();
    setup(kFntHudMedium, kSprHudDrkMtr, 10, -32.4);
    scrpt_idle = core::script_for<o_hud_txtPstr_par>(scr_hud_txtPstr_point_idle);
}

void scr_hud_txtPstr_def_create(o_hud_txtPstr_par& self) {
    ease(self.posAnch, pos_sclX, 1, 15, EaseId::outQuint);
    ease(self.posAnch, pos_a, 1, 15, EaseId::outQuint);
    // Length 0 puts the counter in place at once, so only its width and alpha are seen to ease in.
    core::position_set(self.posAnch, pos_x, self.posAnch.crnt(pos_x), self.hud_pos_x, 0, 0,
                       EaseId::none);
    core::position_set(self.posAnch, pos_y, self.posAnch.crnt(pos_y), self.hud_pos_y, 0, 0,
                       EaseId::none);
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    // Without the interface object the counter is shown.
    self.visible = !u || u->hud_enable != 0;
}

namespace {
std::string rounded(double v) {
    // Halves round away from zero: 12.5 gives "13" and 12.4 gives "12".
    return std::to_string((long long)std::llround(v));
}
}  // namespace

void scr_hud_txtPstr_point_idle(o_hud_txtPstr_par& self) {
    // The text is refreshed before the early return below, so the number keeps up even while a
    // kick is playing.
    if (const auto* s = plat::inst<actors::o_score>())
        self.txt = rounded(s->score_run_crnt[actors::runScore_drkMtr]);
    // A pickup's kick springs back once its own eases have ended.
    if (self.posAnch.any_new() || self.posRel.any_new()) return;
    // The place returns in 3 frames, size and colour in 12. While these eases run they hold the
    // check above, so the spring isn't restarted midway; at rest they lead from the resting value
    // to itself and change nothing.
    ease(self.posRel, pos_x, 0, 3, EaseId::inOutExpo);
    ease(self.posRel, pos_y, 0, 3, EaseId::inOutExpo);
    ease(self.posRel, pos_sclX, 1, 12, EaseId::outElastic);
    ease(self.posRel, pos_sclY, 1, 12, EaseId::outElastic);
    ease(self.posRel, pos_c, core::kPosWhite, 12, EaseId::linear);
}

void scr_hud_txtPstr_dist_idle(o_hud_txtPstr_par& self) {
    if (const auto* s = plat::inst<actors::o_score>())
        self.txt = rounded(s->score_run_crnt[actors::runScore_dist]);
}

void o_hud_txtPstr_par::ev_draw_gui() {
    if (!visible || image_alpha <= 0) return;
    const double g = gui_scl();
    const double s = image_xscale * g;
    const double tx = x * g + fnt_offSet_x * s, ty = y * g + fnt_offSet_y * s;
    // The shadow goes first so that the text covers it. Its shift of 3 left and 2 down is in
    // pixels and doesn't grow with the counter.
    core::draw_text_ext_transformed_vyk(tx - 3, ty + 2, txt, sep, w_true, s, s, image_angle,
                                        txt_shadow_c, image_alpha, plat::HAlign::left,
                                        plat::VAlign::top, fnt);
    core::draw_text_ext_transformed_vyk(tx, ty, txt, sep, w_true, s, s, image_angle, image_blend,
                                        image_alpha, plat::HAlign::left, plat::VAlign::top, fnt);
    // The icon stays white while the text takes image_blend, so a colour kick tints the number
    // alone.
    if (icon_sprt != plat::kNoSprite)
        core::draw_sprite_ext_vyk(icon_sprt, 0, x * g + icon_rel_x * s, y * g + icon_rel_y * s, s,
                                  s, image_angle, plat::c_white, image_alpha);
}

// ---- the post-run button
void o_mPScores_btn_mMain::ev_create() {
    ui::o_btn_par::ev_create();
    set_sprite(*this, kSprPScoresContinue);
    gSOp[size_t(core::gS_playScores)] = true;
    ui::uiGrp_set(ui::uiGrp_mPScores, id);
    default_feedback(*this);
    scrpt_active = [](plat::Instance&) { scr_mPScores_btn_mMain_active(); };
}

void o_mPScores_btn_mMain::ev_draw_gui() {
    // The dim is drawn before the button so that it lies beneath it, and it follows the button's
    // alpha, so both fade together.
    dim_view(image_alpha);
    ui::scr_btn_par_draw(*this);
}

void scr_mPScores_btn_mMain_active() {
    // Once the first press has moved the state on, a second one ends here without another
    // transition or sound.
    if (core::gameState != core::gS_playScores) return;
    core::gS_set(core::gS_playEnd);
    core::audio_sound_play(core::snd_menu_return, core::chnl_sfx, false, 0);
}

}  // namespace screens
