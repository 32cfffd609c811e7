// The interface's work in each game state: the first menu's set-up, the menu going out and the
// in-run display coming in at a run start, the pause layout put up and taken down, and the menu
// brought back at the return. The screen objects these steps move come with the screens; until
// then each such step is a routine of its own that finds nothing by its kind's name.
#include <cmath>
#include <string>

#include "actors/score/o_score.h"
#include "actors/starsobj/planets.h"
#include "actors/store/o_store.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/pending_kinds.h"
#include "core/room/o_fade.h"
#include "platform/log/log.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"
#include "ui/pstr/o_pstr_par.h"
#include "ui/sldr/o_sldr_par.h"

namespace ui {

namespace {

using core::EaseId;
using core::pos_a;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_x;
using core::pos_y;

constexpr double kRunStartLen = 18;
constexpr double kPauseLen = 15;
constexpr double kReturnLen = 18;

void anch_ease(o_ui_obj_par& o, core::PosChannel ch, double target, double len, EaseId e) {
    core::position_set(o.posAnch, ch, o.posAnch.crnt(ch), target, 0, len, e);
}

void anch_now(o_ui_obj_par& o, core::PosChannel ch, double target) {
    core::position_set(o.posAnch, ch, o.posAnch.crnt(ch), target, 0, 0, EaseId::none);
}

void rel_now(o_ui_obj_par& o, core::PosChannel ch, double target) {
    core::position_set(o.posRel, ch, o.posRel.crnt(ch), target, 0, 0, EaseId::none);
}

// Scales and alpha of posAnch to one value together.
void anch_size_ease(o_ui_obj_par& o, double target, double len, EaseId e) {
    anch_ease(o, pos_sclX, target, len, e);
    anch_ease(o, pos_sclY, target, len, e);
    anch_ease(o, pos_a, target, len, e);
}

// Every active interface object of a kind not built yet, found by its name.
template <class F>
void each_named(std::string_view kind, F fn) {
    plat::for_each_instance_named(kind, [&](plat::Instance& i) {
        if (o_ui_obj_par* o = as_ui_obj(&i)) fn(*o);
    });
}

// Every active anchor child of the anchors of a kind.
template <class F>
void each_anchor_child(plat::KindId anchor_kind, F fn) {
    plat::for_each_instance(anchor_kind, [&](plat::Instance& i) {
        o_ui_obj_par* ap = as_ui_obj(&i);
        if (!ap) return;
        o_ui_obj_par& a = *ap;
        if (!a.anchChild_lst_id) return;
        for (plat::InstId c : std::vector<plat::InstId>(*a.anchChild_lst_id))
            if (auto* child = plat::inst_get<o_ui_obj_par>(c)) fn(*child);
    });
}

const core::o_cam* cam() {
    return plat::inst<core::o_cam>();
}

// ---- the first menu's set-up
void scr_ui_menu_indicators_align() {
    using screens::o_mMain_btn_sub_indicator;
    const double h = cam() ? cam()->cam_h_ini : 0;
    double lowest = -1e300, top = 1e300;
    plat::each<o_mMain_btn_sub_indicator>([&](o_ui_obj_par& o) {
        lowest = std::max(lowest, o.y);
        top = std::min(top, o.y);
    });
    if (lowest <= h) return;
    plat::each<o_mMain_btn_sub_indicator>([&](o_ui_obj_par& o) {
        o.y = top;
        o.posAnch.crnt(pos_y) = top;
    });
}

void scr_ui_menu_pause_create() {
    if (const core::o_cam* c = cam())
        plat::instance_create_layer(c->cam_w_ini_hlf, c->cam_h_ini_hlf, "lyr_mPause",
                                    screens::o_mPause_anch::kind_id());
}

void scr_ui_menu_pause_toggle_place() {
    const double w = cam() ? cam()->cam_w_ini : 0;
    plat::each<screens::o_mPause_btn_pause>([&](o_ui_obj_par& t) {
        anch_now(t, pos_x, w);
        anch_now(t, pos_y, 0);
    });
}

void scr_ui_menu_hud_create() {
    const double w = cam() ? cam()->cam_w_ini : 0;
    plat::instance_create_layer(w * 0.1, 100.8, "lyr_hud", screens::o_hud_txtPstr_dist::kind_id());
    plat::instance_create_layer(w * 0.1, 219.6, "lyr_hud", screens::o_hud_txtPstr_point::kind_id());
}

// The star-system slider stays hidden until the tutorial is completed. Its x-scale is held at
// 0 with any ease on it ended: an ease of no length does nothing to a value already 0, and one
// still running (Home growing in) would bring the slider back.
void scr_ui_menu_sldr_starS_hide() {
    plat::each<screens::o_mPlay_sldr_starS>(screens::scr_mPlay_sldr_starS_hide);
}

// The Home sub-menu's screen name, the wheel's first.
std::string menu_home_screen() {
    if (const screens::o_mMain* w = screens::mMain()) return w->mnu_sub_screen_string[0];
    return std::string(core::kAnalyticsScreenName[core::scrn_home]);
}

// ---- the pause layout
void scr_ui_pause_toggle_ease(double target, double len, EaseId e) {
    plat::each<screens::o_mPause_btn_pause>(
        [&](o_ui_obj_par& t) { anch_size_ease(t, target, len, e); });
}

void scr_ui_pause_anch_ease(double target, double len, EaseId e) {
    plat::each<screens::o_mPause_anch>(
        [&](o_ui_obj_par& a) { anch_size_ease(a, target, len, e); });
}

// Resumed: the toggle grows back, the pause menu shrinks and cannot be pressed while it does.
void scr_ui_pause_take_down(o_ui& u) {
    if (u.gS_fin_pause == 1) {
        scr_ui_pause_toggle_ease(1, kPauseLen, EaseId::outQuint);
        scr_ui_pause_anch_ease(0, kPauseLen, EaseId::outQuint);
        uiGrp_each(uiGrp_mPause, [](o_ui_obj_par& o) { o.localState = uiLS_inactive; });
    }
    u.gS_fin_pause = 0;
}

// ---- the run start
void scr_ui_playStart_sub_out(plat::KindId anchor_kind) {
    each_anchor_child(
        anchor_kind, [](o_ui_obj_par& c) { anch_size_ease(c, 0, kRunStartLen, EaseId::outQuint); });
}

void scr_ui_playStart_pause_toggle_in() {
    screens::pause_toggle_off();
    plat::each<screens::o_mPause_btn_pause>([](o_ui_obj_par& t) {
        for (core::PosChannel ch : {pos_sclX, pos_sclY, pos_a})
            core::position_set(t.posAnch, ch, 0, 1, 0, kPauseLen, EaseId::outQuint);
    });
}

// ---- the return to menu
void scr_ui_playEnd_sub_play_in() {
    each_anchor_child(screens::o_mMain_sub_anch_play::kind_id(), [](o_ui_obj_par& c) {
        core::position_set(c.posAnch, pos_sclX, 0, c.posAnch_rest_scl, 0, kReturnLen,
                           EaseId::inOutQuint);
        core::position_set(c.posAnch, pos_sclY, 0, c.posAnch_rest_scl, 0, kReturnLen,
                           EaseId::inOutQuint);
        core::position_set(c.posAnch, pos_a, 0, 1, 0, kReturnLen, EaseId::inOutQuint);
    });
}

// The Home tip: a reminder while the tutorial is due, else the tip Home picks.
void scr_ui_playEnd_tip_set() {
    const core::o_master* m = plat::inst<core::o_master>();
    const std::string tip = m && m->tutorial_completed == 0
                                ? "Should probably finish the tutorial..."
                                : screens::scr_mPlay_txtPstr_tip_choose_txt();
    plat::each<screens::o_mPlay_txtPstr_tip>([&](o_txtPstr_par& t) { t.txt = tip; });
}

void scr_ui_playEnd_counters_set() {
    const auto* store = plat::inst<actors::o_store>();
    const auto* score = plat::inst<actors::o_score>();
    if (store)
        plat::each<screens::o_mMain_pstr_drkMtr>([&](o_txtPstr_par& t) {
            t.txt = std::to_string((long long)store->drkMtr_crnt);
        });
    if (score && score->new_run_best[actors::runScore_dist] == 1)
        plat::each<screens::o_mMain_pstr_dist>([&](o_txtPstr_par& t) {
            t.txt = screens::mMain_dist_text(score->score_run_best[actors::runScore_dist]);
        });
}

// The third finished run points at the Store, the fifth at Scores.
void scr_ui_playEnd_badges_set() {
    const auto* score = plat::inst<actors::o_score>();
    if (!score) return;
    const int sub = score->run_num_crnt == 3 ? 1 : (score->run_num_crnt == 5 ? 2 : -1);
    if (sub < 0) return;
    plat::each<screens::o_mMain_btn_sub_indicator>([&](screens::o_mMain_btn_sub_indicator& o) {
        if (o.indicator_sub == sub)
            ui_notification_set(o, 1, "submenu_indicator_btn_" + std::to_string(sub));
    });
}

// The star-system slider back to its first system, its pointer at its left end at rest size.
void scr_ui_playEnd_sldr_starS_reset() {
    plat::each<screens::o_mPlay_sldr_starS>([](o_sldr_par& s) {
        s.val_crnt = 0;
        scr_sldr_par_val_update(s);
        const double end = -s.sldr_spr_w / 2 * s.posAnch.at(core::row_trg, pos_sclX) *
                           s.posRel.at(core::row_trg, pos_sclX);
        core::position_set(s.posPntr, pos_x, s.posPntr.crnt(pos_x), end, 0, 0, EaseId::none);
    });
}

// The wheel turns back to Home from one degree off and settles there.
void scr_ui_playEnd_wheel_home() {
    if (screens::o_mMain* w = screens::mMain()) {
        w->posAnch.crnt(core::pos_r) = -1;
        screens::scr_mMain_turn_to(*w, screens::mnu_sub_play);
    }
}

// A gain flies into its menu counter while it shrinks; a poster with nothing to deliver shrinks.
void scr_ui_playEnd_hud_out() {
    const auto* score = plat::inst<actors::o_score>();
    const bool dm = score && score->score_run_crnt[actors::runScore_drkMtr] > 0;
    const bool db = score && score->new_run_best[actors::runScore_dist] == 1;
    const double w = cam() ? cam()->cam_w_ini : 0;
    auto fly = [](o_ui_obj_par& p, bool gain, double tx) {
        const double len = gain ? 48 : kReturnLen;
        if (gain) {
            anch_ease(p, pos_x, tx, 48, EaseId::inOutQuint);
            anch_ease(p, pos_y, 100, 48, EaseId::inOutQuint);
        }
        anch_ease(p, pos_sclX, 0, len, EaseId::inOutQuint);
        anch_ease(p, pos_a, 0, len, EaseId::inOutQuint);
    };
    plat::each<screens::o_hud_txtPstr_point>([&](o_ui_obj_par& p) { fly(p, dm, w - 100); });
    if (dm)
        plat::each<screens::o_mMain_pstr_drkMtr>([](plat::Instance& c) { c.alarm[0] = 24; });
    plat::each<screens::o_hud_txtPstr_dist>([&](o_ui_obj_par& p) { fly(p, db, 100); });
}

void scr_ui_playEnd_sub_stngs_rest() {
    each_anchor_child(screens::o_mMain_sub_anch_stngs::kind_id(), [](o_ui_obj_par& c) {
        anch_now(c, pos_sclX, c.posAnch_rest_scl);
        anch_now(c, pos_sclY, c.posAnch_rest_scl);
        anch_now(c, pos_a, 1);
    });
}

void scr_ui_playEnd_pscores_out() {
    plat::each<screens::o_mPScores_btn_mMain>(
        [](o_ui_obj_par& b) { anch_size_ease(b, 0, kReturnLen, EaseId::inOutQuint); });
}

void scr_ui_playEnd_pause_out() {
    scr_ui_pause_toggle_ease(0, kReturnLen, EaseId::inOutQuint);
    scr_ui_pause_anch_ease(0, kReturnLen, EaseId::inOutQuint);
}

}  // namespace

// ---- the menu set-up timer (alarm 0)
void scr_ui_alarm_menu_setup(o_ui& u) {
    for (int g : {uiGrp_mInfo, uiGrp_mScores, uiGrp_mStore, uiGrp_mStngs, uiGrp_mSocial,
                  uiGrp_mPause, uiGrp_hud})
        scr_ui_grp_deactivate(g);
    if (auto* fade = plat::inst<core::o_fade>()) {
        fade->alarm[0] = 25;
        fade->txt_a_active = 1;
    }
    core::o_master* m = plat::inst<core::o_master>();
    if (m && (m->agree_privacyPolicy == 0 || m->agree_termsAndConditions == 0)) {
        uiGrp_each(uiGrp_mPlay, [](o_ui_obj_par& o) {
            anch_now(o, pos_a, 0);
            anch_now(o, pos_sclX, 0);
            anch_now(o, pos_sclY, 0);
        });
        scr_ui_grp_deactivate(uiGrp_mPlay);
        uiGrp_each(uiGrp_menu_fixed, [](o_ui_obj_par& o) {
            rel_now(o, pos_a, 0);
            rel_now(o, pos_sclX, 0);
        });
        core::gS_set(core::gS_agreement);
        core::fb_analytics_set_current_screen("Agreement Form");
        plat::each<actors::o_planet_par>(
            [](actors::o_planet_par& p) { p.localState = actors::lS_destroy; });
        return;
    }
    core::fb_analytics_set_current_screen(menu_home_screen());
    auto& form = u.uiGrp_lst[uiGrp_mAgreement];
    while (!form.empty()) {
        const plat::InstId first = form.front();
        if (plat::instance_get(first)) plat::instance_destroy(first);
        // Members leave through their clean-up; one that did not is dropped here.
        if (!form.empty() && form.front() == first) form.erase(form.begin());
    }
    if (m && m->tutorial_completed == 0) scr_ui_menu_sldr_starS_hide();
}

// ---- the per-state routines
void scr_ui_gS_menu(o_ui& u) {
    if (u.setup_finished != 0) return;
    scr_ui_menu_indicators_align();
    scr_ui_menu_pause_create();
    scr_ui_menu_pause_toggle_place();
    scr_ui_menu_hud_create();
    u.alarm[0] = 40;
    u.setup_finished = 1;
}

void scr_ui_gS_playStart(o_ui& u) {
    if (u.gS_fin_playStart != 0) return;
    scr_ui_playStart_sub_out(screens::o_mMain_sub_anch_play::kind_id());
    scr_ui_playStart_sub_out(screens::o_mMain_sub_anch_stngs::kind_id());
    uiGrp_each(uiGrp_menu_fixed, [](o_ui_obj_par& o) {
        anch_ease(o, pos_sclX, 0, kRunStartLen, EaseId::outQuint);
        anch_ease(o, pos_a, 0, kRunStartLen, EaseId::outQuint);
    });
    scr_ui_grp_deactivate(uiGrp_menu_all);
    scr_ui_playStart_pause_toggle_in();
    scr_ui_grp_activate(uiGrp_mPause);
    scr_ui_grp_activate(uiGrp_hud);
    u.gS_fin_playStart = 1;
}

void scr_ui_gS_play(o_ui& u) {
    scr_ui_pause_take_down(u);
}

// The death and the post-run scores can follow a resumed pause before the run's own step has
// taken the pause menu down (a pause taken in the death countdown goes back to it).
void scr_ui_gS_playDeath_playScores(o_ui& u) {
    if (u.gS_fin_pause == 1) scr_ui_pause_take_down(u);
}

void scr_ui_gS_pause(o_ui& u) {
    if (u.gS_fin_pause != 0) return;
    scr_ui_pause_anch_ease(1, kPauseLen, EaseId::outQuint);
    uiGrp_each(uiGrp_mPause, [](o_ui_obj_par& o) { o.localState = uiLS_idle; });
    u.gS_fin_pause = 1;
}

void scr_ui_gS_playEnd(o_ui& u) {
    if (u.gS_fin_playEnd != 0) return;
    scr_ui_grp_activate(uiGrp_menu_all);
    u.alarm[0] = 5;
    scr_ui_playEnd_tip_set();
    scr_ui_playEnd_counters_set();
    scr_ui_playEnd_sub_play_in();
    scr_ui_playEnd_sub_stngs_rest();
    uiGrp_each(uiGrp_menu_fixed, [](o_ui_obj_par& o) {
        anch_ease(o, pos_sclX, 1, kReturnLen, EaseId::outQuint);
        anch_ease(o, pos_a, 1, kReturnLen, EaseId::outQuint);
    });
    scr_ui_playEnd_badges_set();
    scr_ui_playEnd_sldr_starS_reset();
    scr_ui_playEnd_wheel_home();
    scr_ui_playEnd_hud_out();
    scr_ui_grp_deactivate(uiGrp_hud);
    scr_ui_playEnd_pscores_out();
    uiGrp_each(uiGrp_mPScores, [](o_ui_obj_par& o) { o.localState = uiLS_destroy; });
    scr_ui_playEnd_pause_out();
    scr_ui_grp_deactivate(uiGrp_mPause);
    u.gS_fin_playEnd = 1;
    u.gS_fin_pause = 0;
}

}  // namespace ui
