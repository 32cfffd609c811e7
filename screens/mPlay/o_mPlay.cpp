/*
 * Runs the Home page of the main-menu wheel: play button, star-system slider, logo and tip, each
 * hung on the play anchor through scr_mPlay_ui_create. Dragging the slider picks a star system and
 * the boost row of the same index, and scr_mPlay_sldr_starS_boost_evaluate turns that row and the
 * balance into a price, a lock and the button's look. A press evaluates again, charges the boost
 * where one is due and starts the run. Between these steps the slider's fields hold the state: its
 * scripts raise flags and targets, which ev_end_step acts on and ev_draw_gui shows.
 */
#include "screens/mPlay/o_mPlay.h"

#include <cmath>
#include <string>

#include "actors/score/o_score.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "actors/store/o_store.h"
#include "art/ui_kit.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/save/save.h"
#include "online/endpoints.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "screens/mMain/o_mMain.h"
#include "screens/pause.h"
#include "starsystems/generator.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_starS.h"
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

constexpr uint32_t kCostRed = 0x1212B6;  // (182, 18, 18), red in the low byte
// The three channels are equal, so this grey reads the same in either byte order.
constexpr double kGrey = 128 + 128 * 256 + 128 * 65536;
constexpr double kLookLen = 18;

double gui_scl() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

bool dev_mode() {
    const core::o_master* m = plat::inst<core::o_master>();
    return m && m->devMode == 1;
}

void ease(core::PosRecord& r, core::PosChannel ch, double from, double to, double len, EaseId e) {
    core::position_set(r, ch, from, to, 0, len, e);
}

// Turns a slider value, which counts from 1, into a row index, which counts from 0: 3 gives 2. The
// result is clamped to the table, so 0 gives row 0 and a value past the end gives the last row.
int boost_id(double v) {
    const int id = int(std::lround(v - 1));
    return id < 0 ? 0 : (id >= actors::kBoostCount ? actors::kBoostCount - 1 : id);
}

// Null without a store, which callers read as a free, unlocked boost. The index isn't checked
// here, so pass one that has been through boost_id or is otherwise known to be in range.
const actors::BoostRow* boost_row(int id) {
    const auto* store = plat::inst<actors::o_store>();
    return store ? &store->itemCons_store_boost[size_t(id)] : nullptr;
}

// Lit while the boost is payable, dimmed (grey, 0.8) while it is not; a lock has no look.
void play_button_look(bool payable, bool locked) {
    plat::each<o_mPlay_btn_play>([&](o_mPlay_btn_play& b) {
        // The flag needs both conditions, while the look below follows payable alone: a locked but
        // payable boost leaves the button lit yet unresponsive.
        b.boost_afford_and_notLocked = payable && !locked ? 1 : 0;
        // The test is on the colour's target, not its present value. This runs on each evaluation,
        // and a fade already under way to the right colour must not be started over.
        const double trg = b.posRel.at(core::row_trg, pos_c);
        if (payable && trg != core::kPosWhite) {
            ease(b.posRel, pos_c, kGrey, core::kPosWhite, kLookLen, EaseId::outQuint);
            ease(b.posAnch, pos_sclX, 0.8, 1, kLookLen, EaseId::outQuint);
            ease(b.posAnch, pos_sclY, 0.8, 1, kLookLen, EaseId::outQuint);
        } else if (!payable && trg != kGrey) {
            ease(b.posRel, pos_c, core::kPosWhite, kGrey, kLookLen, EaseId::outQuint);
            ease(b.posAnch, pos_sclX, 1, 0.8, kLookLen, EaseId::outQuint);
            ease(b.posAnch, pos_sclY, 1, 0.8, kLookLen, EaseId::outQuint);
        }
    });
}

// Takes the price without checking lock or balance; scr_mPlay_btn_play_active has done both before
// it calls.
void boost_charge(const actors::BoostRow& row) {
    auto* store = plat::inst<actors::o_store>();
    if (!store) return;
    store->drkMtr_crnt -= row.boost_cost;
    const std::string balance = core::analytics_number_text(store->drkMtr_crnt);
    core::fb_analytics_set_userproperty(core::uProp_DarkMatterCurrent, balance);
    core::fb_analytics_event_spend_virtual_currency("Dark Matter", row.boost_name, "Consumable",
                                                    row.boost_cost);
    // The counters keep their own text, so they show the old balance until it is written here.
    plat::each<o_mMain_pstr_drkMtr>(
        [&](o_mMain_pstr_drkMtr& c) { c.txt = std::to_string((long long)store->drkMtr_crnt); });
    // The record first: a kill before the save leaves the server ahead, which the next login
    // mends, rather than a charge the server never hears of.
    plat::Json body = plat::Json::object();
    body["consumableDarkMatterItemCode"] = row.boost_code;
    body["purchasedAt"] = int64_t(core::epoch_second_span());
    body["price"] = int64_t(std::llround(row.boost_cost));
    online::jobQ_job_create_http_action(1, online::api_player_add_consumable_drkMtr_item, 1,
                                        std::move(body));
    core::save_drkMtr();
}

}  // namespace

// ---- the layout rule
void scr_mMain_sub_ui_attach(ui::o_ui_obj_par& self, int sub) {
    o_mMain* w = mMain();
    auto* home = w ? plat::inst_get<ui::o_ui_obj_par>(w->sub_anch_play_id) : nullptr;
    const plat::InstId anchor = w ? w->sub_anch_id(sub) : plat::noone;
    if (!home || anchor == plat::noone) {
        plat::log_line("scr_mMain_sub_ui_attach: no sub-menu anchor for " +
                       std::string(plat::kind_name(self.kind())));
        return;
    }
    // Placements are laid out around Home, whichever sub-menu they belong to, so the offset is
    // measured from the play anchor and then applied to the target anchor. With the play anchor at
    // x 500, an object placed at 700 ends up 200 to the right of its own anchor.
    self.position_anchChild_create(anchor, self.id, self.x - home->posAnch.crnt(pos_x),
                                   self.y - home->posAnch.crnt(pos_y), self.image_xscale,
                                   self.image_yscale, 0, core::kPosWhite, 1);
}

void scr_mPlay_ui_create(plat::Instance& self) {
    if (auto* o = ui::as_ui_obj(&self)) scr_mMain_sub_ui_attach(*o, mnu_sub_play);
}

// ---- the play button
void o_mPlay_btn_play::ev_create() {
    sprite_index = plat::sprite_find(kSprPlayBtn);
    ui::o_btn_par::ev_create();
    sprt_idle = sprt_idle_tgl = sprt_crnt = sprite_index;
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mPlay, id);
    scrpt_create = scr_mPlay_ui_create;
    scrpt_idle_ini = core::script_for<o_mPlay_btn_play>(scr_mPlay_btn_play_idle_ini);
    scrpt_down_ini = core::script_for<o_mPlay_btn_play>(scr_mPlay_btn_play_down_ini);
    // The instance is ignored: a press works on the slider, the store and the star-system
    // controller, which it looks up itself.
    scrpt_active = [](plat::Instance&) { scr_mPlay_btn_play_active(); };
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mPlay_btn_play_idle_ini(o_mPlay_btn_play& self) {
    // Leaves a dimmed button alone, since the eases below would bring it back to white and full
    // size while the boost still can't be paid.
    if (self.boost_afford_and_notLocked != 1) return;
    for (core::PosChannel ch : {pos_x, pos_y})
        ease(self.posRel, ch, self.posRel.crnt(ch), 0, 30, EaseId::inOutElastic);
    for (core::PosChannel ch : {pos_sclX, pos_sclY})
        ease(self.posRel, ch, self.posRel.crnt(ch), 1, 30, EaseId::inOutElastic);
    ease(self.posRel, pos_c, self.posRel.crnt(pos_c), core::kPosWhite, 30, EaseId::linear);
}

// Gives the press feedback only when the run may start. It doesn't block the press itself;
// scr_mPlay_btn_play_active makes its own checks, and dev mode gets past them.
void scr_mPlay_btn_play_down_ini(o_mPlay_btn_play& self) {
    if (self.boost_afford_and_notLocked == 1) ui::scr_btn_def_down_ini(self);
}

void scr_mPlay_btn_play_active() {
    const bool dev = dev_mode();
    auto* sldr = plat::inst<o_mPlay_sldr_starS>();
    auto* starS = plat::inst<starsystems::o_starS>();
    const int crnt = starS ? starS->starS_crnt : 0;
    // The balance may have been replaced since the slider last looked (a server answer).
    if (sldr) scr_mPlay_sldr_starS_boost_evaluate(*sldr);
    // The slider decides the row when it exists; otherwise the current star system's number serves
    // as the index.
    const int id = sldr ? boost_id(sldr->val_crnt) : crnt;
    const actors::BoostRow* row = boost_row(id);
    if (!dev) {
        const auto* store = plat::inst<actors::o_store>();
        // With a slider, its freshly evaluated fields are the answer. Without one the row is
        // tested directly, and a missing row counts as unlocked and affordable, so the run can
        // still start.
        const bool locked = sldr ? sldr->cost_locked == 1 : (row && row->boost_locked == 1);
        const bool afford = sldr ? sldr->cost_afford == 1
                                 : (!row || (store && row->boost_cost <= store->drkMtr_crnt));
        if (locked || !afford) return;
        // Star system 0 is never charged for, and dev mode skips this whole block, so it neither
        // checks nor spends.
        if (crnt != 0 && row) boost_charge(*row);
    }
    const auto* score = plat::inst<actors::o_score>();
    core::fb_analytics_event_real("run_number", core::count_up(score ? score->run_num_crnt : 0),
                                  core::kAnalyticsEventName[core::aEv_play_start]);
    core::gS_set(core::gS_playStart);
    core::audio_sound_play(core::snd_run_start, core::chnl_sfx, false, 0);
    if (starS)
        starsystems::scr_starS_gen_playStart(*starS);
    else
        plat::log_line("scr_mPlay_btn_play_active: no star-system controller; no start chunks");
}

// ---- the star-system slider
void o_mPlay_sldr_starS::ev_create() {
    sprite_index = plat::sprite_find(kSprStarSBar);
    // Values run from 1 to 14, and 13 is the number of unit steps between them. Keep the three
    // numbers in step with each other and with the boost and star-system tables, which boost_id's
    // result indexes.
    val_min = 1;
    val_max = 14;
    val_crnt = 1;
    dscr = 1;
    dscr_num = 13;
    live = 1;
    prcsn = 0;
    group_enable = 0;
    draw_part = 1;
    frm_enable = pntr_enable = 1;
    dscr_bar_enable = 0;
    txt_valCrnt_enable = 1;
    ui::o_sldr_par::ev_create();
    sprt_sldr = sprite_index;
    // Shown at 1.5 times its art.
    posAnch_rest_scl = 1.5;
    for (core::PosChannel ch : {pos_sclX, pos_sclY}) posAnch.crnt(ch) = 1.5;
    txt_fnt = plat::font_find(art::kFntTxtPstr);
    const double h_ini = plat::sprite_get_height(sprt_sldr) * 1.5;
    txt_valCrnt_x = -70;
    // The height is taken at the 1.5 display scale: art 40 high gives 60, so the label sits at
    // -1.9 * 60 - 11.2 = -125.2. ev_draw_gui multiplies this by the slider's scale again, so a
    // change of scale moves the label twice over.
    txt_valCrnt_y = -1.9 * h_ini - 11.2;
    txt_valCrnt = ui::scr_sldr_par_val_text(val_crnt, prcsn);
    txt_ttl_enable = 0;
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mPlay, id);
    // The pointer stands at the first value from the start: nothing changes it before a drag.
    scrpt_create = [](plat::Instance& self) {
        scr_mPlay_ui_create(self);
        auto& s = static_cast<o_mPlay_sldr_starS&>(self);
        // Maps the value onto 0 to 1 for the pointer: 1 gives 0, 14 would give 1.
        s.val_crnt_prcnt = (s.val_crnt - s.val_min) / (s.val_max - s.val_min);
        ui::scr_sldr_par_posPntr_set(s);
    };
    scrpt_idle_ini = core::script_for<o_mPlay_sldr_starS>(scr_mPlay_sldr_starS_idle_ini);
    scrpt_active = core::script_for<o_mPlay_sldr_starS>(scr_mPlay_sldr_starS_active);
    scrpt_down_fin = core::script_for<o_mPlay_sldr_starS>(scr_mPlay_sldr_starS_down_fin);
    scrpt_activate = core::script_for<o_mPlay_sldr_starS>(scr_mPlay_sldr_starS_activate);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

// Refreshes the cost fields from the slider's value and the store's present balance, then passes
// the result on to the play button. It must run again whenever either may have changed, as the
// fields are not updated elsewhere here. Without a row the cost is 0 and unlocked, hence payable
// unless the balance is negative.
void scr_mPlay_sldr_starS_boost_evaluate(o_mPlay_sldr_starS& self) {
    const actors::BoostRow* row = boost_row(boost_id(self.val_crnt));
    const auto* store = plat::inst<actors::o_store>();
    const double cost = row ? row->boost_cost : 0;
    const double balance = store ? store->drkMtr_crnt : 0;
    self.cost = cost;
    self.cost_locked = row ? row->boost_locked : 0;
    self.cost_str = std::to_string((long long)std::llround(cost));
    // Moves the icon left as the number grows, by 35 units for half its digits plus a margin of
    // 1.5: "250" gives 35 * (1.5 + 1.5) = 105.
    self.cost_icon_offSet_x = 35 * (double(self.cost_str.size()) / 2 + 1.5);
    const bool payable = cost <= balance;
    self.cost_str_c = payable ? 0xFFFFFF : kCostRed;
    self.cost_afford = payable ? 1 : 0;
    play_button_look(payable, self.cost_locked == 1);
    // A free boost shows no price: the target 0 lets ev_end_step shrink it away rather than cut it
    // off.
    self.cost_scl_targ = cost == 0 ? 0 : 1;
}

void scr_mPlay_sldr_starS_active(o_mPlay_sldr_starS& self) {
    // An unchanged value ends here, so the system switch and the flags below happen once per
    // change.
    if (self.val_crnt == self.val_prev) return;
    const int id = boost_id(self.val_crnt);
    auto* starS = plat::inst<starsystems::o_starS>();
    if (starS) {
        starsystems::scr_starS_starS_set(*starS, id);
        // The same index picks the star system here and the boost row in the evaluation, so both
        // tables must keep the same order.
        const starsystems::StarSystem& sys = starS->starS[size_t(id)];
        plat::each<actors::o_starS_obj_par>(
            [&](actors::o_starS_obj_par& o) { o.vel_max = sys.starS_spd; });
        if (auto* bg = plat::inst<starsystems::o_bg>())
            starsystems::scr_bg_layer_speed_set(*bg, 0, sys.starS_spd);
        self.txt_ttl = sys.starS_name;
    }
    scr_mPlay_sldr_starS_boost_evaluate(self);
    // Only asks for a new background; scr_mPlay_sldr_starS_down_fin grants it on release, so
    // passing over several systems in one drag loads none of them. Landing on an unaffordable one
    // withdraws the request, except in dev mode.
    self.texture_load_new = (self.cost_afford == 1 || dev_mode()) ? 1 : 0;
    self.analytics_event_starS_boost_set_trigger = 1;
}

void scr_mPlay_sldr_starS_idle_ini(o_mPlay_sldr_starS& self) {
    scr_mPlay_sldr_starS_boost_evaluate(self);
}

void scr_mPlay_sldr_starS_down_fin(o_mPlay_sldr_starS& self) {
    // texture_load_val remembers the value last granted, so dragging from 5 to 7 and back to 5
    // doesn't pick the background again if 5 was that value.
    if (self.texture_load_new == 1 && self.val_crnt != self.texture_load_val) {
        self.texture_load_val = self.val_crnt;
        self.texture_load_active = 1;
        self.texture_load_new = 0;
    }
    // One event per release, carrying the final value, however many values the drag crossed.
    if (self.analytics_event_starS_boost_set_trigger == 1) {
        self.analytics_event_starS_boost_set_trigger = 0;
        const actors::BoostRow* row = boost_row(boost_id(self.val_crnt));
        core::fb_analytics_event_string("star_system", row ? row->boost_name : "",
                                        core::kAnalyticsEventName[core::aEv_star_system_boost_set]);
    }
}

void scr_mPlay_sldr_starS_hide(o_mPlay_sldr_starS& self) {
    // Target and pending entry are zeroed along with the present scale, so none of them still
    // holds the old size. The x scale is enough, because ev_draw_gui draws nothing when
    // image_xscale is 0.
    self.posAnch.at(core::row_trg, pos_sclX) = 0;
    self.posAnch.at(core::row_new, pos_sclX) = 0;
    self.anch_write(pos_sclX, 0);
}

void scr_mPlay_sldr_starS_activate(o_mPlay_sldr_starS& self) {
    const core::o_master* m = plat::inst<core::o_master>();
    if (m && m->tutorial_completed == 0) scr_mPlay_sldr_starS_hide(self);
}

void o_mPlay_sldr_starS::ev_end_step() {
    ui::o_sldr_par::ev_end_step();
    // Until the tutorial is done the slider stays out of Home, also when its sub-menu's anchor
    // passes a new size on to its children (the wheel turning back home after a run).
    const core::o_master* m = plat::inst<core::o_master>();
    // Runs after the parent's end step, so it sees the size that step left behind; the zero test
    // spares a slider that is already hidden.
    if (m && m->tutorial_completed == 0 && posAnch.crnt(pos_sclX) != 0)
        scr_mPlay_sldr_starS_hide(*this);
    if (texture_load_active == 1) {
        texture_load_active = 0;
        texture_load_new = 0;
        if (auto* bg = plat::inst<starsystems::o_bg>()) starsystems::scr_bg_base_pick(*bg);
    }
    // Follows the target set by the evaluation; ev_draw_gui uses the result for both the size and
    // the opacity of the price.
    if (cost_scl != cost_scl_targ) cost_scl = core::lerp_to(cost_scl, cost_scl_targ, 0.2, 0.01);
}

void o_mPlay_sldr_starS::ev_draw_gui() {
    if (image_xscale == 0 || !core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double s = image_xscale * g;
    const double px = x * g, py = y * g;
    // Cuts the bar off at draw_part_len, while the offset uses the full sprite width, so the left
    // edge stays put as the filled part grows.
    if (sprt_sldr != plat::kNoSprite && draw_part_len > 0 && image_alpha > 0)
        plat::draw_sprite_part_ext(sprt_sldr, 0, 0, 0, draw_part_len, sldr_spr_h,
                                   px - sldr_spr_w / 2 * s, py - sldr_spr_h / 2 * s, s, s,
                                   image_blend, image_alpha);
    const double label_y = py + txt_valCrnt_y * s;
    core::draw_text_vyk(px + txt_valCrnt_x * s, label_y, "Level  " + txt_valCrnt, s, s, 0,
                        plat::c_white, image_alpha, plat::HAlign::left, plat::VAlign::top,
                        txt_fnt);
    const double cy = py + 100 * s;
    // A lock takes the place of the price, so cost and affordability aren't shown for a locked
    // boost.
    if (cost_locked == 1) {
        core::draw_sprite_ext_vyk(plat::sprite_get(kSprBoostLock), 0, px, cy, s / 2, s / 2, 0,
                                  plat::c_white, image_alpha);
    } else if (cost_scl > 0) {
        // The price scales and fades together: at cost_scl 0.5 it is half as large and half as
        // opaque.
        const double c = s * cost_scl, a = image_alpha * cost_scl;
        core::draw_text_vyk(px, cy - 19.2 * c, cost_str, c, c, 0, cost_str_c, a,
                            plat::HAlign::center, plat::VAlign::top, plat::font_find(kFntBold48));
        core::draw_sprite_ext_vyk(plat::sprite_get(kSprHudDrkMtr), 0,
                                  px - cost_icon_offSet_x * c, cy, c, c, 0, plat::c_white, a);
        core::draw_sprite_ext_vyk(plat::sprite_get(kSprBoostMark), 0, px, label_y - 32 * c, c, c,
                                  0, plat::c_white, a);
    }
    // Draws a part from its absolute row, multiplied by the GUI scale only. The slider's own
    // image_xscale is not applied, so the record must already contain any size the part should
    // have.
    auto sub = [&](plat::SpriteId spr, const core::PosRecord& r) {
        using core::row_abs;
        core::draw_sprite_ext_vyk(spr, 0, r.at(row_abs, pos_x) * g, r.at(row_abs, pos_y) * g,
                                  r.at(row_abs, pos_sclX) * g, r.at(row_abs, pos_sclY) * g,
                                  r.at(row_abs, core::pos_r),
                                  core::pos_colour(r.at(row_abs, pos_c)), r.at(row_abs, pos_a));
    };
    // The frame goes first so that the pointer lies on top of it.
    if (frm_enable == 1 && sprt_frm != plat::kNoSprite) sub(sprt_frm, posFrm);
    if (pntr_enable == 1 && sprt_pntr != plat::kNoSprite) sub(sprt_pntr, posPntr);
}

// ---- logo
void o_mPlay_pstr_logo::ev_create() {
    sprt_idle = plat::sprite_find(kSprPlayLogo);
    sprite_index = sprt_idle;
    ui::o_pstr_par::ev_create();
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mPlay, id);
    scrpt_create = scr_mPlay_ui_create;
}

// ---- tip
std::string scr_mPlay_txtPstr_tip_choose_txt() {
    return "Multiplayer  on  Steam!";
}

void o_mPlay_txtPstr_tip::ev_create() {
    ui::o_txtPstr_par::ev_create();
    const core::o_master* m = plat::inst<core::o_master>();
    // The run count is tested first, because a new player hasn't finished the tutorial either and
    // would otherwise get the reminder instead of the welcome.
    if (m && m->version_any_run_num == 0)
        txt = "Welcome!";
    else if (m && m->tutorial_completed == 0)
        txt = "Should probably finish the tutorial...";
    else
        txt = scr_mPlay_txtPstr_tip_choose_txt();
    w_max = 900;
    w_buff = h_buff = 10;
    al_h = 1;
    al_v = 1;
    // Measures the box from the text, width limit and margins, so it has to follow their
    // assignment.
    ui::scr_txtPstr_par_set_wh_preScl(*this);
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mPlay, id);
    scrpt_create = scr_mPlay_ui_create;
    scrpt_idle = core::script_for<o_mPlay_txtPstr_tip>(scr_mPlay_txtPstr_tip_idle);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

void scr_mPlay_txtPstr_tip_idle(o_mPlay_txtPstr_tip& self) {
    // Waits until no ease is pending, then starts the next half of an endless pulse.
    if (self.posRel.any_new()) return;
    const double sx = self.posRel.crnt(pos_sclX);
    // The exact comparison relies on an ease ending precisely on its target. From a rest scale of
    // 1 the tip grows to 1.1 in 30 steps, shrinks to 0.9 in 60, then grows again. Only the x scale
    // is eased, as ev_draw_gui uses it for both axes.
    const bool big = sx == 1.1;
    const double target = big ? 0.9 : 1.1, len = big ? 60 : 30;
    const EaseId e = big ? EaseId::outQuint : EaseId::inQuint;
    ease(self.posRel, pos_sclX, sx, target, len, e);
}

void o_mPlay_txtPstr_tip::ev_draw_gui() {
    if (image_xscale == 0 || !core::on_cam_gui(*this, w, h)) return;
    const double g = gui_scl();
    const double s = image_xscale * g;
    // The shift of 7 is added before the GUI scale, so it grows with the screen but not with the
    // pulse.
    core::draw_text_vyk(x * g, (y + 7) * g, txt, s, s, 0, plat::c_white, image_alpha,
                        plat::HAlign::center, plat::VAlign::middle, fnt);
}

}  // namespace screens
