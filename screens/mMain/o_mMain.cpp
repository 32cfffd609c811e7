/*
 * Runs the home menu as a wheel of six sub-menus that turns by dragging or by pressing an
 * indicator button. scr_mMain_step dispatches on localState: a press leads from idle to down, a
 * drag past the threshold to subChange, and a release snaps to a whole sub-menu and returns to
 * idle. scr_mMain_pos then advances the angle and moves the sub-menu anchors with it. The
 * indicators register their ids with the wheel, which toggles them as the top sub-menu changes.
 * The counters and the version text are drawn apart from the wheel's turning.
 */
#include "screens/mMain/o_mMain.h"

#include <cmath>

#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "art/ui_kit.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "platform/input/input.h"
#include "platform/random/random.h"
#include "screens/mScores/o_mScores.h"
#include "screens/mStore/o_mStore.h"

namespace screens {

namespace {

using core::EaseId;
using core::pos_c;
using core::pos_r;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_x;
using core::pos_y;
using ui::uiLS_idle;
using ui::uiLS_inactive;
using ui::uiLS_subChange;

constexpr double kRimRadius = 1500;
// In design units. It is both the travel that turns a press into a drag and the least travel that
// counts as a flick on release.
constexpr double kDragStart = 20;
constexpr double kGrey = 192 + 192 * 256 + 192 * 65536;
// Red is in the low byte, then green, then blue: this is red 25, green 181, blue 254.
constexpr double kBlue = 25 + 181 * 256 + 254 * 65536;
constexpr double kRed = 217 + 30 * 256 + 24 * 65536;

// Indexed by sub-menu number, as is the group table in indicator_set, so both must follow the
// order of the mnu_sub constants.
const char* const kIndicatorIcon[kSubMenuCount] = {"spr_mMain_icon_play",   "spr_mMain_icon_store",
                                                   "spr_mMain_icon_scores", "spr_mMain_icon_info",
                                                   "spr_mMain_icon_social", "spr_mMain_icon_stngs"};

// Must match the switch in sub_anch_id, default included, or an anchor would be stored in the
// field of another sub-menu.
plat::KindId anch_kind(int sub) {
    switch (sub) {
        case mnu_sub_play:
            return o_mMain_sub_anch_play::kind_id();
        case mnu_sub_store:
            return o_mMain_sub_anch_store::kind_id();
        case mnu_sub_scores:
            return o_mMain_sub_anch_scores::kind_id();
        case mnu_sub_info:
            return o_mMain_sub_anch_info::kind_id();
        case mnu_sub_social:
            return o_mMain_sub_anch_social::kind_id();
        default:
            return o_mMain_sub_anch_stngs::kind_id();
    }
}

double gui_scl() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

// The pointer in design units, as the hit test last refreshed it.
double ms_x() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->ms_GUI_sclInv_x : 0;
}
double ms_y() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->ms_GUI_sclInv_y : 0;
}

bool in_transition(const ui::o_ui_obj_par& o) {
    return o.localState == ui::uiLS_create || o.localState == ui::uiLS_activate ||
           o.localState == ui::uiLS_deactivate || o.localState == ui::uiLS_destroy;
}

// The drag's bulk write: every active interface object takes the state, except one in a
// pending transition (created, shown, hidden or going), which keeps it.
void all_ui_state(int state) {
    plat::each<ui::o_ui_obj_par>([&](ui::o_ui_obj_par& o) {
        if (!in_transition(o)) o.localState = state;
    });
}

// Starts from the current value, so an ease that cuts another short goes on without a jump.
void rel_ease(ui::o_ui_obj_par& o, core::PosChannel ch, double target, double len, EaseId e) {
    core::position_set(o.posRel, ch, o.posRel.crnt(ch), target, 0, len, e);
}

bool rel_easing(const ui::o_ui_obj_par& o, core::PosChannel ch) {
    return o.posRel.at(core::row_new, ch) != 0;
}

o_mMain_btn_sub_indicator* indicator(const o_mMain& w, int sub) {
    return plat::inst_get<o_mMain_btn_sub_indicator>(w.mnu_sub_btn_id[size_t(sub)]);
}

// Store and Scores keep their badge while a tab still shows one.
void badge_retest_or_clear(o_mMain_btn_sub_indicator& b) {
    // These two have tabs with badges of their own, so their badge depends on what the tabs still
    // show. The other sub-menus' badge is cleared by the visit itself.
    if (b.indicator_sub == mnu_sub_store) {
        scr_mMain_sub_indicator_notCheck(b, o_mStore_btn_storefront::kind_id());
    } else if (b.indicator_sub == mnu_sub_scores) {
        scr_mMain_sub_indicator_notCheck(b, o_mScores_btn_tab::kind_id());
    } else {
        ui::ui_notification_set(b, 0, "submenu_indicator_btn_" + std::to_string(b.indicator_sub));
    }
}

// Rounds to the nearest whole number and wraps it into 0..5: 5.6 becomes 6 and then 0, and -1
// becomes 5. The correction is needed because % keeps the sign of a negative left side.
int wrap6(double v) {
    int r = int(std::lround(v)) % kSubMenuCount;
    return r < 0 ? r + kSubMenuCount : r;
}

}  // namespace

void scr_menu_swish() {
    const core::SoundId s =
        plat::cosmetic_random().irandom(1) == 0 ? core::snd_menu_swish_a : core::snd_menu_swish_b;
    core::audio_sound_play(s, core::chnl_sfx, false, 0);
}

o_mMain* mMain() {
    return plat::inst<o_mMain>();
}

plat::InstId& o_mMain::sub_anch_id(int sub) {
    switch (sub) {
        case mnu_sub_play:
            return sub_anch_play_id;
        case mnu_sub_store:
            return sub_anch_store_id;
        case mnu_sub_scores:
            return sub_anch_scores_id;
        case mnu_sub_info:
            return sub_anch_info_id;
        case mnu_sub_social:
            return sub_anch_social_id;
        default:
            return sub_anch_stngs_id;
    }
}

std::string o_mMain::screen_name(int sub) const {
    // Store and Scores report the name of their current tab. The fixed name serves the other
    // sub-menus, and these two when their controller is missing.
    if (sub == mnu_sub_store) {
        if (const auto* s = plat::inst<actors::o_store>())
            return s->storefront_screen_string[size_t(s->storefront_crnt)];
    } else if (sub == mnu_sub_scores) {
        if (const auto* s = plat::inst<actors::o_score>())
            return s->score_tab_screen_string[size_t(s->score_tab_crnt)];
    }
    return mnu_sub_screen_string[size_t(sub)];
}

void o_mMain::ev_create() {
    ui::o_ui_obj_par::ev_create();
    gSOp_on({core::gS_agreement, core::gS_menu, core::gS_playStart, core::gS_play, core::gS_playEnd,
             core::gS_pause});
    ms_col_enable = 0;  // the hit test hands it free touches; it is never hit itself
    posRel.crnt(pos_r) = 90;
    // Set up here because the sub-menu anchors and the indicators are later added as the wheel's
    // children.
    position_anchSys_create();
    ui::uiGrp_set(ui::uiGrp_mMain, id);
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
}

void o_mMain::ev_step() {
    if (steps_now()) scr_mMain_step(*this);
}

void scr_mMain_step(o_mMain& self) {
    switch (self.localState) {
        case ui::uiLS_create:
            scr_mMain_lS_create(self);
            break;
        case ui::uiLS_idle:
            scr_mMain_lS_idle(self);
            break;
        case ui::uiLS_down:
            scr_mMain_lS_down(self);
            break;
        case ui::uiLS_subChange:
            scr_mMain_lS_subChange(self);
            break;
        case ui::uiLS_deactivate:
            ui::scr_ui_oPar_lS_deactivate(self);
            // If this step switched the wheel off, the position update below is skipped.
            if (!self.active()) return;
            break;
        case ui::uiLS_activate:
            self.localState = uiLS_idle;
            break;
        default:
            break;
    }
    scr_mMain_pos(self);
}

void scr_mMain_lS_create(o_mMain& self) {
    // Fills the offsets that the loop below reads to place each anchor, so it has to come first.
    scr_mMain_sub_anch_pos_xyr_update(self);
    for (int i = 0; i < kSubMenuCount; ++i) {
        const auto& l = self.mnu_sub_posAnch_lst[size_t(i)];
        const plat::InstId a = plat::instance_create_layer(self.x + l[pos_x], self.y + l[pos_y],
                                                           "lyr_mMain", anch_kind(i));
        self.sub_anch_id(i) = a;
        if (a != plat::noone) self.position_anchChild_create(self.id, a, l);
    }
    // Picks up the indicators that already exist; one whose create script runs later registers
    // itself there. Either order of creation fills the list.
    plat::each<o_mMain_btn_sub_indicator>([&](o_mMain_btn_sub_indicator& b) {
        if (b.indicator_sub >= 0 && b.indicator_sub < kSubMenuCount)
            self.mnu_sub_btn_id[size_t(b.indicator_sub)] = b.id;
    });
    // An inactive wheel ignores touches until its state is set to idle, as the agreement's
    // continue button does.
    self.localState = uiLS_inactive;
}

void scr_mMain_lS_idle(o_mMain& self) {
    if (self.ms_col == 1 && plat::mouse_held()) {
        self.down_strt_x = ms_x();
        self.down_strt_y = ms_y();
        self.localState = ui::uiLS_down;
    }
}

void scr_mMain_lS_down(o_mMain& self) {
    // Released before the threshold: the press was no drag, and the wheel stays where it is.
    if (!plat::mouse_held()) {
        self.localState = uiLS_idle;
        return;
    }
    // Only sideways travel counts, in either direction; exactly 20 units is not yet a drag.
    if (std::abs(ms_x() - self.down_strt_x) <= kDragStart) return;
    // The wheel is an interface object itself and becomes inactive here too, which is why its own
    // state is set to subChange only at the end.
    all_ui_state(uiLS_inactive);
    // The start point is taken again, so the turn begins at zero. Keeping the old one would make
    // the wheel jump by the 20 units already travelled, which is 2 degrees.
    self.down_strt_x = ms_x();
    self.down_strt_y = ms_y();
    self.down_strt_rot = self.posAnch.crnt(pos_r);
    self.subChange_ms_flk_t_crnt = self.subChange_ms_flk_t_max;
    self.mnu_sub_prev = self.mnu_sub_crnt;
    // No sub-menu has the number -1, so the first drag step always activates the top group and its
    // neighbours.
    self.mnu_sub_subChange_rnd_prev = -1;
    self.subChange_no_drag = false;
    self.localState = uiLS_subChange;
}

void scr_mMain_lS_subChange(o_mMain& self) {
    // While the pointer is held, the angle follows it; otherwise the wheel snaps to a sub-menu and
    // the change ends. A turn asked for by scr_mMain_turn_to takes the second way even with the
    // pointer still down.
    const double R = self.posAnch.crnt(pos_r);
    if (plat::mouse_held() && !self.subChange_no_drag) {
        const double d = self.down_strt_x - ms_x();
        // The ease is set only when the distance has changed, so with the pointer held still it
        // can run out. Ten units turn the wheel one degree, so 600 units to the left move it on by
        // one sub-menu.
        if (d != self.subChange_ms_dist) {
            self.subChange_ms_dist = d;
            core::position_set(self.posAnch, pos_r, R, self.down_strt_rot + d / 10, 1, 30,
                               EaseId::outQuint);
        }
        // Turns the angle into a fractional sub-menu number: 90 degrees gives 1.5, and -30 gives
        // -0.5, which becomes 5.5. The fraction is kept in mnu_sub_crnt because the release needs
        // it for rounding up or down.
        double c = std::fmod(6 * R / 360, 6.0);
        if (c < 0) c += 6;
        self.mnu_sub_crnt = c;
        const int top = wrap6(c);
        scr_mMain_subChange_sub_indicator(self, top);
        if (top != self.mnu_sub_subChange_rnd_prev) {
            self.mnu_sub_subChange_rnd_prev = top;
            // The neighbours are activated as well, since either may turn into view. Adding 5
            // instead of taking 1 away keeps the index from going negative: a top of 0 gives 0, 1
            // and 5.
            for (int k : {top, top + 1, top + kSubMenuCount - 1})
                ui::scr_ui_grp_activate_handleStore(self.mnu_sub_uiGrp[size_t(k % kSubMenuCount)]);
        }
        if (self.subChange_ms_flk_t_crnt > 0) self.subChange_ms_flk_t_crnt -= core::dt_f;
        return;
    }
    if (self.subChange_ms_flk_t_crnt > 0) self.subChange_ms_flk_t_crnt -= core::dt_f;
    // Drops whole turns, so that the snap is worked out from an angle less than a full turn from
    // zero: 400 becomes 40.
    const double S = std::fmod(R, 360.0);
    // A flick is a release while the timer still runs, after more than 20 units of travel. It goes
    // on in the drag's direction instead of to the nearest sub-menu: at 1.2 a flick to the left
    // gives 2, while a slow release gives 1.
    if (!self.subChange_no_drag && self.subChange_ms_flk_t_crnt > 0 &&
        std::abs(self.subChange_ms_dist) > kDragStart) {
        self.mnu_sub_crnt = self.subChange_ms_dist > 0 ? std::ceil(self.mnu_sub_crnt)
                                                       : std::floor(self.mnu_sub_crnt);
        if (self.mnu_sub_crnt != self.mnu_sub_prev) scr_menu_swish();
    } else {
        self.mnu_sub_crnt = std::round(self.mnu_sub_crnt);
    }
    self.subChange_no_drag = false;
    double T = self.mnu_sub_crnt * self.mnu_sub_ang_dif;
    if (T == 360) T = 0;
    // Takes whichever of T, T - 360 and T + 360 lies nearest to S, so the wheel turns the short
    // way. From S = 330 to T = 0 it picks 360 and turns 30 degrees forward instead of 330 back.
    double best = T;
    for (double cand : {T - 360, T + 360})
        if (std::abs(cand - S) < std::abs(best - S)) best = cand;
    core::position_set(self.posAnch, pos_r, S, best, 1, 24, EaseId::outBack);
    self.localState = uiLS_idle;
    // Lifts the inactive state that the start of the drag gave to the other widgets.
    all_ui_state(uiLS_idle);
    // Rounding up from 5.3 gives 6, which is sub-menu 0 again; the number must be within 0..5
    // before it serves as an index.
    self.mnu_sub_crnt = wrap6(self.mnu_sub_crnt);
    scr_mMain_subChange_sub_indicator(self, int(self.mnu_sub_crnt));
    scr_mMain_subChange_deactivate(self);
}

// Only records the request; the wheel's next step carries it out. The number is already whole, so
// the rounding there keeps it, and subChange_no_drag rules out both the drag and the flick.
void scr_mMain_turn_to(o_mMain& self, int sub) {
    self.mnu_sub_crnt = sub;
    self.subChange_no_drag = true;
    self.localState = uiLS_subChange;
}

void scr_mMain_sub_anch_pos_xyr_update(o_mMain& self) {
    const double R = self.posAnch.crnt(pos_r);
    for (int i = 0; i < kSubMenuCount; ++i) {
        // At R = 0 sub-menu 0 gets 450 degrees, the same as 90: x 0 and y -1500, the top of the
        // rim, as y grows downwards. Sub-menu 1 gets 390 and reaches the top at R = 60, so turning
        // by 60 * n brings up sub-menu n.
        const double a = (60.0 * (6 - i) + R + 90) * M_PI / 180;
        auto& l = self.mnu_sub_posAnch_lst[size_t(i)];
        l = {kRimRadius * std::cos(a), -kRimRadius * std::sin(a), 1, 1, 1, core::kPosWhite, 0};
    }
}

void scr_mMain_pos(o_mMain& self) {
    if (self.posAnch.any_new()) {
        const double before = self.posAnch.crnt(pos_r);
        core::position_update(self.posAnch, nullptr);
        // The anchors are recomputed only if the angle moved or its ease is still running; a
        // change in another channel does not touch them.
        if (self.posAnch.crnt(pos_r) != before || self.posAnch.at(core::row_new, pos_r) != 0) {
            scr_mMain_sub_anch_pos_xyr_update(self);
            if (self.anchChild_lst_pos_lst) {
                for (int i = 0; i < kSubMenuCount; ++i) {
                    const plat::InstId a = self.sub_anch_id(i);
                    if (!self.anchChild_lst_id) break;
                    // Anchors are matched by id because the child list also holds the indicators.
                    // Those keep the offsets they were attached with and so do not travel round
                    // the rim.
                    for (size_t k = 0; k < self.anchChild_lst_id->size(); ++k)
                        if ((*self.anchChild_lst_id)[k] == a && (*self.anchChild_lst_pos_lst)[k])
                            (*self.anchChild_lst_pos_lst)[k] = self.mnu_sub_posAnch_lst[size_t(i)];
                }
            }
            self.posAnchChild_new[pos_x] = self.posAnchChild_new[pos_y] = true;
            self.posAnchChild_new[core::kPosAny] = true;
        }
    }
    // Stands outside the block above, so children flagged elsewhere are updated too. Clearing the
    // flags afterwards keeps the update from repeating on each step.
    if (self.posAnchChild_new[core::kPosAny]) {
        self.position_anchChild_update_all();
        self.posAnchChild_new = {};
    }
    if (self.posRel.any_new()) core::position_update(self.posRel, &self.posAnchRel_new);
}

void scr_mMain_subChange_sub_indicator(o_mMain& self, int sub) {
    // An indicator already in the right state is skipped, so the drag can call this on each step
    // and still run the idle script and report the screen only when the top sub-menu changes.
    for (int k = 0; k < kSubMenuCount; ++k) {
        o_mMain_btn_sub_indicator* b = indicator(self, k);
        if (!b) continue;
        if (k == sub) {
            if (b->tgl == 1) continue;
            // Set before the script runs, because the idle script chooses the raised or the
            // resting look by tgl.
            b->tgl = 1;
            core::localState_set_execute(*b, uiLS_idle, b->scrpt_idle_ini);
            core::fb_analytics_set_current_screen(self.screen_name(k));
            if (b->notification_active == 1) badge_retest_or_clear(*b);
        } else if (b->tgl == 1) {
            b->tgl = 0;
            core::localState_set_execute(*b, uiLS_idle, b->scrpt_idle_ini);
        }
    }
}

void scr_mMain_subChange_deactivate(o_mMain& self) {
    // Keeps the current group active and switches off the other five, among them the neighbours
    // that a drag had activated.
    const int crnt = wrap6(self.mnu_sub_crnt);
    ui::scr_ui_grp_activate_handleStore(self.mnu_sub_uiGrp[size_t(crnt)]);
    for (int k = 0; k < kSubMenuCount; ++k)
        if (k != crnt) ui::scr_ui_grp_deactivate(self.mnu_sub_uiGrp[size_t(k)]);
}

// ---- anchors
void o_mMain_sub_anch_par::ev_create() {
    ui::o_ui_anch_par::ev_create();
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
}

// ---- indicators
void o_mMain_btn_sub_indicator::ev_create() {
    ui::o_btn_par::ev_create();
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_menu_fixed, id);
    isTgl = 1;
    tgl = 0;
    tgl_oneway_enable = 1;
    tgl_oneway = 1;
    posRel_rest_scl = 0.8;
    notification_pulse = 1;
    scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    scrpt_hover = ui::scr_btn_def_hover;
    scrpt_create = core::script_for<o_mMain_btn_sub_indicator>(scr_mMain_sub_indicator_create);
    scrpt_idle_ini = core::script_for<o_mMain_btn_sub_indicator>(scr_mMain_sub_indicator_idle_ini);
    scrpt_idle = core::script_for<o_mMain_btn_sub_indicator>(scr_mMain_sub_indicator_idle);
    scrpt_active = core::script_for<o_mMain_btn_sub_indicator>(scr_mMain_sub_indicator_active);
    scrpt_destroy = ui::scr_btn_def_destroy;
    indicator_set(indicator_sub);
}

void o_mMain_btn_sub_indicator::indicator_set(int sub) {
    static const int kGroup[kSubMenuCount] = {ui::uiGrp_mPlay, ui::uiGrp_mStore,  ui::uiGrp_mScores,
                                              ui::uiGrp_mInfo, ui::uiGrp_mSocial, ui::uiGrp_mStngs};
    // A number outside 0..5 leaves the sub-menu, group and icon as they were.
    if (sub < 0 || sub >= kSubMenuCount) return;
    indicator_sub = sub;
    indicator_sub_uiGrp = kGroup[sub];
    sprt_idle = sprt_idle_tgl = sprt_crnt = plat::sprite_get(kIndicatorIcon[sub]);
    sprite_index = sprt_crnt;
    ui::kind_sprite_size(*this);
}

void scr_mMain_sub_indicator_create(o_mMain_btn_sub_indicator& self) {
    self.mask_index = self.sprt_crnt;
    if (o_mMain* w = mMain()) {
        // The offset is taken from where the two stand now, so attaching does not move the button:
        // at x 700 with the wheel at 540 it is 160.
        self.position_anchChild_create(w->id, self.id, self.x - w->x, self.y - w->y, 1, 1, 0,
                                       core::kPosWhite, 1);
        w->mnu_sub_btn_id[size_t(self.indicator_sub)] = self.id;
    }
    // Play starts as the selected one. It is toggled here directly, without the wheel's routine,
    // so no screen is reported.
    if (self.indicator_sub == mnu_sub_play) {
        self.tgl = 1;
        core::localState_set_execute(self, uiLS_idle, self.scrpt_idle_ini);
    }
    self.notification_x = self.w / 2;
    self.notification_y = -self.h / 2;
    // The key is built the same way wherever the badge is set or cleared. If the spellings
    // differed, a cleared badge would be restored here.
    const std::string badge = "submenu_indicator_btn_" + std::to_string(self.indicator_sub);
    if (ui::ui_notification_saved(badge)) ui::ui_notification_set(self, 1, badge);
}

void scr_mMain_sub_indicator_idle_ini(o_mMain_btn_sub_indicator& self) {
    auto ease = [&](core::PosChannel ch, double trg, double len, EaseId e) {
        // Tests the target rather than the current value, so running the script again does not
        // restart an ease already on its way.
        if (self.posRel.at(core::row_trg, ch) != trg) rel_ease(self, ch, trg, len, e);
    };
    if (self.tgl == 1) {
        ease(pos_x, 0, 9, EaseId::outQuad);
        ease(pos_y, -50, 9, EaseId::outQuad);
        ease(pos_sclX, 1, 18, EaseId::outBack);
        ease(pos_c, core::kPosWhite, 9, EaseId::outQuad);
    } else {
        ease(pos_x, 0, 12, EaseId::outExpo);
        ease(pos_y, 0, 12, EaseId::outExpo);
        ease(pos_sclX, 0.8, 12, EaseId::outExpo);
        ease(pos_c, kGrey, 12, EaseId::outExpo);
    }
}

void scr_mMain_sub_indicator_idle(o_mMain_btn_sub_indicator& self) {
    // Only an unselected button with a badge pulses.
    if (self.tgl != 0 || self.notification_active != 1 || self.notification_pulse != 1) return;
    // Waits for the running ease to end and then starts the opposite one. From the resting 0.8 the
    // scale goes to 1.5, then 0.9, then 1.5 and so on; the exact test for 1.5 relies on the ease
    // ending on its target.
    if (rel_easing(self, pos_sclX)) return;
    if (self.posRel.crnt(pos_sclX) == 1.5)
        rel_ease(self, pos_sclX, 0.9, 48, EaseId::outCubic);
    else
        rel_ease(self, pos_sclX, 1.5, 15, EaseId::inCubic);
}

void scr_mMain_sub_indicator_active(o_mMain_btn_sub_indicator& self) {
    o_mMain* w = mMain();
    // Pressing the button of the sub-menu already on top turns nothing and reports nothing, but
    // still activates its group, plays the sound and checks its badge again.
    if (w && wrap6(w->mnu_sub_crnt) != self.indicator_sub) {
        // Copied before the new screen is announced below, so the event can name both menus.
        const std::string prev = core::screen_crnt;
        const std::string next = w->screen_name(self.indicator_sub);
        scr_mMain_turn_to(*w, self.indicator_sub);
        core::fb_analytics_event_string2("previous_menu", prev, "new_menu", next,
                                         "menu_swap_button_press");
        core::fb_analytics_set_current_screen(next);
    }
    ui::scr_ui_grp_activate_handleStore(self.indicator_sub_uiGrp);
    scr_menu_swish();
    badge_retest_or_clear(self);
}

void scr_mMain_sub_indicator_notCheck(o_mMain_btn_sub_indicator& self, plat::KindId tab_kind) {
    if (self.notification_active != 1) return;
    bool any = false;
    // With kNoKind no tabs are searched, any stays false and the badge is cleared. Otherwise one
    // tab with an active badge is enough to keep it.
    if (tab_kind != plat::kNoKind) {
        plat::for_each_instance(tab_kind, [&](plat::Instance& i) {
            if (auto* o = ui::as_ui_obj(&i); o && o->notification_active == 1) any = true;
        });
    }
    ui::ui_notification_set(self, any ? 1 : 0,
                            "submenu_indicator_btn_" + std::to_string(self.indicator_sub));
}

// ---- counters
void o_mMain_pstr_counter::ev_create() {
    ui::o_txtPstr_par::ev_create();
    // These groups belong to no single sub-menu, so a counter is not switched off when the wheel
    // changes its sub-menu.
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_menu_fixed, id);
    fnt = plat::font_find(art::kFntTxtPstr);
}

void o_mMain_pstr_counter::ev_draw_gui() {
    const double g = gui_scl();
    const double s = image_xscale;
    core::draw_sprite_ext_vyk(icon, 0, x * g, y * g, s * g, s * g, 0, image_blend, image_alpha);
    // The offsets are multiplied by the widget's scale, so icon and number pulse as one piece: at
    // scale 1.3 the text's right edge lies 201.5 units from x instead of 155.
    core::draw_text_vyk((x + 155 * s) * g, (y + 7 * s) * g, txt, s * g, s * g, 0, image_blend,
                        image_alpha, plat::HAlign::right, plat::VAlign::middle, fnt);
}

std::string mMain_dist_text(double best) {
    // The value -1 means that there is no best yet; o_mMain_pstr_dist also passes it when there is
    // no score controller. Other values are rounded, so 1234.6 shows as 1235.
    if (best == -1) return "no best";
    return std::to_string((long long)std::llround(best));
}

void o_mMain_pstr_dist::ev_create() {
    o_mMain_pstr_counter::ev_create();
    icon = plat::sprite_get("spr_mMain_icon_dist");
    const auto* score = plat::inst<actors::o_score>();
    txt = mMain_dist_text(score ? score->score_run_best[actors::runScore_dist] : -1);
}

void o_mMain_pstr_drkMtr::ev_create() {
    o_mMain_pstr_counter::ev_create();
    icon = plat::sprite_get("spr_mMain_icon_drkMtr");
    const auto* store = plat::inst<actors::o_store>();
    txt = std::to_string((long long)std::llround(store ? store->drkMtr_crnt : 0));
    scrpt_idle = core::script_for<o_mMain_pstr_drkMtr>(scr_mMain_pstr_drkMtr_idle);
}

void o_mMain_pstr_drkMtr::ev_alarm(int n) {
    // The alarms only start the flash: 0 grows and turns blue, 1 shrinks and turns red, 2 grows
    // and keeps its colour. The idle script brings the counter back.
    if (n == 0) {
        rel_ease(*this, pos_sclX, 1.3, 12, EaseId::inQuint);
        rel_ease(*this, pos_c, kBlue, 12, EaseId::linear);
    } else if (n == 1) {
        rel_ease(*this, pos_sclX, 0.7, 12, EaseId::inQuint);
        rel_ease(*this, pos_c, kRed, 12, EaseId::linear);
    } else if (n == 2) {
        rel_ease(*this, pos_sclX, 1.3, 12, EaseId::inQuint);
    }
}

void scr_mMain_pstr_drkMtr_idle(o_mMain_pstr_drkMtr& self) {
    // Scale and colour each wait for their own ease to end before returning to 1 and white, so a
    // flash is played out in full without a timer.
    if (!rel_easing(self, pos_sclX)) rel_ease(self, pos_sclX, 1, 9, EaseId::outQuint);
    if (!rel_easing(self, pos_c)) rel_ease(self, pos_c, core::kPosWhite, 9, EaseId::linear);
}

// ---- version
void o_txtPstr_version::ev_create() {
    ui::o_txtPstr_par::ev_create();
    // Like the counters, the text is in no sub-menu's own group and stays whichever sub-menu is on
    // top.
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_menu_fixed, id);
    txt = "v_0.8.0";
    al_h = 1;
    fnt = plat::font_find(art::kFntFirst);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

}  // namespace screens
