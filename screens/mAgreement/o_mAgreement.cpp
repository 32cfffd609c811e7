/*
 * Builds the agreement form's widgets and runs their drawing and presses. The slider and the tick
 * hold the two answers; the continue button finds both by kind on its idle steps and derives its
 * lock from them. A press on it either reports the refusal or copies the answers into o_master and
 * the save map, writes the save, tells the ads service the age group and sets the menu wheel idle.
 * The small helpers at the top share sprite, script slot and group setup between the widgets.
 */
#include "screens/mAgreement/o_mAgreement.h"

#include <cmath>
#include <string>

#include "art/ui_kit.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "core/save/save_keys.h"
#include "core/settings.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "platform/services/ads.h"
#include "screens/links.h"
#include "screens/mMain/o_mMain.h"
#include "ui/o_ui.h"

namespace screens {

namespace {

using core::EaseId;
using core::pos_a;
using core::pos_c;
using core::pos_sclX;
using core::pos_sclY;

constexpr double kAdultAge = 18;
// One byte per colour channel: 128 + 32768 + 8388608 = 8421504. It is a double because it is eased
// and compared as a position channel.
constexpr double kGrey = 128 + 128 * 256 + 128 * 65536;
constexpr double kLookLen = 18;

// Without an o_ui instance the scale is 1, so design units are drawn unscaled.
double gui_scl() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

std::string save_key(core::SaveKeyId id) {
    return std::string(core::kSaveKeys[size_t(id)].key);
}

std::string_view event_name(core::AnalyticsEvent e) {
    return core::kAnalyticsEventName[size_t(e)];
}

// A button whose look does not change with its toggle passes the same name twice, as the links and
// continue do.
void set_sprite(ui::o_btn_par& b, const char* idle, const char* toggled) {
    b.sprite_index = plat::sprite_find(idle);
    b.sprt_idle = b.sprt_crnt = b.sprite_index;
    b.sprt_idle_tgl = plat::sprite_find(toggled);
    ui::kind_sprite_size(b);
}

// Leaves scrpt_idle and scrpt_active alone; a button that needs them sets its own.
void default_feedback(ui::o_btn_par& b) {
    b.scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    b.scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    b.scrpt_hover = ui::scr_btn_def_hover;
    b.scrpt_down_ini = ui::scr_btn_def_down_ini;
}

// Every widget of the form is in its group, with the default destroy slot.
void form_member(ui::o_ui_obj_par& o, core::ScriptId& destroy) {
    ui::uiGrp_set(ui::uiGrp_mAgreement, o.id);
    destroy = ui::scr_btn_def_destroy;
}

// Writes the scale to the current and the target row alike, so the widget stands at that size with
// nothing left to ease. The channel flags and the kPosAny flag are raised together to mark the
// change.
void anch_scale_write(ui::o_ui_obj_par& o, double sx, double sy) {
    for (auto [ch, v] : {std::pair{pos_sclX, sx}, std::pair{pos_sclY, sy}}) {
        o.posAnch.crnt(ch) = v;
        o.posAnch.at(core::row_trg, ch) = v;
        o.posAnchRel_new[ch] = true;
    }
    o.posAnchRel_new[core::kPosAny] = true;
}

// A frame or pointer record as the slider composed it; the x-scale stands for both axes when
// `uniform`.
void draw_composed(plat::SpriteId spr, const core::PosRecord& r, double g, bool uniform) {
    using namespace core;
    // Both position and scale are multiplied by g: with g = 2, a record at x 100 with scale 1.5 is
    // drawn at 200 with scale 3.
    const double sx = r.at(row_abs, pos_sclX);
    const double sy = uniform ? sx : r.at(row_abs, pos_sclY);
    draw_sprite_ext_vyk(spr, 0, r.at(row_abs, pos_x) * g, r.at(row_abs, pos_y) * g, sx * g,
                        sy * g, r.at(row_abs, pos_r), pos_colour(r.at(row_abs, pos_c)),
                        r.at(row_abs, pos_a));
}

}  // namespace

// The value is floored before the text is chosen. With the slider's steps of 0.99, the second
// position (0.99) still shows "-", the third (1.98) shows "1", the last but one (98.01) shows "98"
// and the last (99) "+99".
std::string mAgreement_age_text(double val) {
    const long long shown = (long long)std::floor(val);
    if (shown == 0) return "-";
    if (shown == 99) return "+99";
    return std::to_string(shown);
}

// Floors as the label does, so the lock and the text agree: 0.99 shows "-" and does not count,
// 1.98 shows "1" and does.
bool mAgreement_age_is_set(double val) {
    return std::floor(val) >= 1;
}

// ---- the statement
void o_txtPstr_agreement::ev_create() {
    ui::o_txtPstr_par::ev_create();
    txt = "I  have  read,  understood,  and  agree  to  the  terms  &  Conditions";
    fnt = plat::font_find(kFntAgreementSmall);
    w_max = 600;
    w_buff = h_buff = 10;
    al_h = 1;
    al_v = 1;
    form_member(*this, scrpt_destroy);
    ui::scr_txtPstr_par_set_wh_preScl(*this);
}

void o_txtPstr_agreement::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double s = image_xscale * g;
    // The 6 is multiplied by g alone, so the text stays 6 design units below y whatever
    // image_xscale is; only the glyphs follow the widget's scale.
    core::draw_text_ext_transformed_vyk(x * g, (y + 6) * g, txt, sep, w_true, s, s, 0,
                                        plat::c_white, image_alpha, plat::HAlign::center,
                                        plat::VAlign::middle, fnt);
}

// ---- the accept toggle
void o_mAgreement_btn_accept::ev_create() {
    ui::o_btn_par::ev_create();
    set_sprite(*this, kSprAgreementBox, kSprAgreementBoxTicked);
    // A toggle that starts unticked, so accepting takes a press.
    isTgl = 1;
    tgl = 0;
    scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    scrpt_active = core::script_for<o_mAgreement_btn_accept>(scr_mAgreement_btn_accept_active);
    form_member(*this, scrpt_destroy);
}

// Reads tgl without changing it, so the flip has to be done before this runs; the sprite and the
// sound then follow the new state.
void scr_mAgreement_btn_accept_active(o_mAgreement_btn_accept& self) {
    const bool on = self.tgl == 1;
    self.sprt_crnt = on ? self.sprt_idle_tgl : self.sprt_idle;
    core::audio_sound_play(on ? core::snd_toggle_on : core::snd_toggle_off, core::chnl_sfx, false,
                           0);
}

// ---- the age slider
void o_mAgreement_sldr_age::ev_create() {
    // The range, step and part settings are filled in before the base's create runs. The labels
    // come after it, as their offsets are computed from h.
    val_min = 0;
    val_max = 99;
    val_crnt = 0;
    // 100 steps over 0..99: 101 positions 0.99 apart.
    dscr = 1;
    dscr_num = 100;
    live = 1;
    prcsn = 0;
    draw_part = 1;
    frm_enable = 1;
    pntr_enable = 1;
    dscr_bar_enable = 0;
    ui::o_sldr_par::ev_create();
    txt_valCrnt_x = 0;
    // Negative offsets put both labels above the bar, the title higher than the value: with h = 40
    // the value sits at -87.2 and the title at -135.2.
    txt_valCrnt_y = -1.9 * h - 11.2;
    txt_ttl = "Please set your age";
    txt_ttl_enable = 1;
    txt_ttl_x = 0;
    txt_ttl_y = -3.1 * h - 11.2;
    anch_scale_write(*this, 1.75, 1.5);
    // Differs from the value, so the first step puts the pointer at the left end.
    val_prev = val_crnt - 1;
    posAnch_rest_scl = 1.75;
    form_member(*this, scrpt_destroy);
}

// Draws from back to front: the bar's part, the two labels, the frame, and the pointer last so
// that it lies over the frame.
void o_mAgreement_sldr_age::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double sx = image_xscale * g, sy = image_yscale * g;
    if (sprt_sldr != plat::kNoSprite && draw_part_len > 0 && image_alpha > 0)
        plat::draw_sprite_part_ext(sprt_sldr, 0, 0, 0, draw_part_len, sldr_spr_h,
                                   (x - draw_sldr_x) * g, (y - draw_sldr_y) * g, sx, sy,
                                   image_blend, image_alpha);
    auto label = [&](const std::string& s, double oy) {
        // The offset and both text scales use sy, so the letters keep their proportions although
        // the bar is stretched by 1.75 and 1.5. The text is drawn at full alpha whatever
        // image_alpha is.
        core::draw_text_vyk(x * g, y * g + oy * sy, s, sy, sy, 0, plat::c_white, 1,
                            plat::HAlign::center, plat::VAlign::top, txt_fnt);
    };
    label(mAgreement_age_text(val_crnt), txt_valCrnt_y);
    label(txt_ttl, txt_ttl_y);
    if (frm_enable == 1 && sprt_frm != plat::kNoSprite) draw_composed(sprt_frm, posFrm, g, false);
    if (pntr_enable == 1 && sprt_pntr != plat::kNoSprite)
        draw_composed(sprt_pntr, posPntr, g, true);
}

// ---- the two links
void o_mAgreement_btn_link_par::setup(const char* caption) {
    // Called from each link's ev_create after the button base's create. It leaves scrpt_active to
    // the caller, since the page to open is what differs between the links besides the caption.
    set_sprite(*this, kSprAgreementLink, kSprAgreementLink);
    txt = caption;
    analytics_event_click_str = std::string(event_name(core::aEv_agreement_link_open));
    default_feedback(*this);
    form_member(*this, scrpt_destroy);
}

void o_mAgreement_btn_link_par::ev_draw_gui() {
    if (!core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double s = image_xscale * g;
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, s, s, image_angle, image_blend,
                              image_alpha);
    // The 12 grows and shrinks with the button, unlike the statement's offset: at image_xscale 0.5
    // the caption sits 6 design units below y.
    core::draw_text_vyk(x * g, y * g + 12 * s, txt, 0.9 * s, 0.9 * s, 0, plat::c_white,
                        image_alpha, plat::HAlign::center, plat::VAlign::middle,
                        plat::font_find(kFntAgreementLink));
}

void o_mAgreement_btn_termsAndConditions_link::ev_create() {
    ui::o_btn_par::ev_create();
    setup("TERMS & CONDITIONS");
    scrpt_active = scr_mInfo_btn_termsAndConditions_active;
}

void o_mAgreement_btn_privacyPolicy_link::ev_create() {
    ui::o_btn_par::ev_create();
    setup("PRIVACY  POLICY");
    scrpt_active = scr_mInfo_btn_privacyPolicy_active;
}

// ---- continue
void o_mAgreement_btn_continue::ev_create() {
    ui::o_btn_par::ev_create();
    set_sprite(*this, kSprAgreementContinue, kSprAgreementContinue);
    default_feedback(*this);
    scrpt_idle = core::script_for<o_mAgreement_btn_continue>(scr_mAgreement_btn_idle);
    scrpt_active = core::script_for<o_mAgreement_btn_continue>(scr_mAgreement_btn_active);
    form_member(*this, scrpt_destroy);
}

// Works the lock out afresh from the two widgets, so unticking or sliding back to "-" locks the
// button again. A missing widget counts as an answer not given.
void scr_mAgreement_btn_idle(o_mAgreement_btn_continue& self) {
    const auto* age = plat::inst<o_mAgreement_sldr_age>();
    const auto* accept = plat::inst<o_mAgreement_btn_accept>();
    self.age_set = age && mAgreement_age_is_set(age->val_crnt) ? 1 : 0;
    self.agreed = accept && accept->tgl == 1 ? 1 : 0;
    self.locked = self.age_set == 1 && self.agreed == 1 ? 0 : 1;

    // The colour's target tells which look was last asked for, so a look is started once, when the
    // lock changes. On unlocking the target is still grey and the eases to white and scale 1
    // begin; on the next step the target is white and nothing restarts.
    const double colour_to = self.posRel.at(core::row_trg, pos_c);
    auto look = [&](double c_from, double c_to, double s_from, double s_to) {
        core::position_set(self.posRel, pos_c, c_from, c_to, 0, kLookLen, EaseId::outQuint);
        core::position_set(self.posAnch, pos_sclX, s_from, s_to, 0, kLookLen, EaseId::outQuint);
        core::position_set(self.posAnch, pos_sclY, s_from, s_to, 0, kLookLen, EaseId::outQuint);
    };
    if (self.locked == 0 && colour_to != core::kPosWhite)
        look(kGrey, core::kPosWhite, 0.8, 1);
    else if (self.locked == 1 && colour_to != kGrey)
        look(core::kPosWhite, kGrey, 1, 0.8);
}

void scr_mAgreement_btn_active(o_mAgreement_btn_continue& self) {
    if (self.locked == 1) {
        // Both answers are sent, so the event shows which one was missing.
        core::fb_analytics_event_string2(
            "tos_and_pp_agreed", core::analytics_bool_text(self.agreed == 1), "age_set",
            core::analytics_bool_text(self.age_set == 1),
            event_name(core::aEv_locked_agreement_form_continue_tapped));
        return;
    }
    // Looked up before anything is written, because the flags and the save map both live on the
    // master.
    core::o_master* m = plat::inst<core::o_master>();
    if (!m) {
        plat::log_line("scr_mAgreement_btn_active: no master; the agreement stays open");
        return;
    }
    m->gS_fin_agreement = 1;

    const auto* age = plat::inst<o_mAgreement_sldr_age>();
    // Compares the raw value, which gives the same result as the shown age: 17.82 shows "17" and
    // is under age, 18.81 shows "18" and is not. A missing slider counts as under age.
    const int under_age = !age || age->val_crnt < kAdultAge ? 1 : 0;
    core::fb_analytics_event_string("age_group", under_age ? "under_18" : "18_or_over",
                                    event_name(core::aEv_age_set));
    // The ads service has the age answer before any consent request further down is made.
    plat::ads_set_under_age(under_age == 1);

    m->ads_underage = under_age;
    plat::log_line("ads_underage : " + std::to_string(under_age));
    const auto* accept = plat::inst<o_mAgreement_btn_accept>();
    // One tick answers for both documents. The fallback is 1 because the button unlocks only when
    // an idle step has found the tick set.
    m->agree_privacyPolicy = m->agree_termsAndConditions = accept ? accept->tgl : 1;
    m->sSave_map[save_key(core::sKey_ads_underage)] = m->ads_underage;
    m->sSave_map[save_key(core::sKey_agree_privacyPolicy)] = m->agree_privacyPolicy;
    m->sSave_map[save_key(core::sKey_agree_termsAndConditions)] = m->agree_termsAndConditions;
    // One write for the three keys: a crash cannot keep the flags without the age's answer.
    core::save_map_write("scr_mAgreement_btn_active");

    core::audio_sound_play(core::snd_agreement_continue, core::chnl_sfx, false, 0);
    // The consent request is made for adults only; for an under-age player this routine asks for
    // none.
    if (m->ads_underage == 0) {
        plat::ads_consent_update(core::setting_string("ads_publisher_id", ""),
                                 core::setting_string("privacy_policy_url", ""),
                                 plat::ConsentFormOptions{true, true, false});
    }
    // The wheel takes free touches from here on.
    if (o_mMain* w = mMain()) w->localState = ui::uiLS_idle;
}

}  // namespace screens
