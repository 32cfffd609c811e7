// The end of a run: the end-of-run processing, the death sequence and the return to menu.
#include "core/master/run_end.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "actors/store/o_store.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/draw/small_routines.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/pending_kinds.h"
#include "core/save/save.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "platform/services/ads.h"
#include "platform/services/os.h"
#include "screens/pause.h"
#include "ui/o_ui_obj_par.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"

namespace core {

namespace {

using actors::o_score;
using actors::o_store;

// The star rests here once the world is re-based for the menu.
constexpr double kStarMenuY = 2464;
constexpr int kStarSystemLastId = actors::kScoreStarSystemRows - 1;

// ---- small readers -------------------------------------------------------------------------

int star_system_crnt() {
    const auto* s = plat::inst<starsystems::o_starS>();
    return std::clamp(s ? s->starS_crnt : 0, 0, kStarSystemLastId);
}

int star_system_start() {
    const auto* s = plat::inst<starsystems::o_starS>();
    return s ? s->starS_playStart : 0;
}

std::string star_system_code(int id) {
    return "star_system_" + std::to_string(id);
}

std::int64_t whole(double v) {
    return std::llround(v);
}

int equipped_item(const o_store* store, actors::Storefront sf) {
    return store ? store->item_equip[size_t(sf)][0] : kNone;
}

// The server knows an item by its code; an empty slot is "".
std::string equipped_code(const o_store* store, actors::Storefront sf) {
    return actors::item_value_text(
        actors::scr_store_get_item_store_atr(sf, equipped_item(store, sf), actors::item_code));
}

// Analytics knows an item by its name; an empty slot is "Empty".
std::string equipped_name(const o_store* store, actors::Storefront sf) {
    std::string name = actors::item_value_text(
        actors::scr_store_get_item_store_atr(sf, equipped_item(store, sf), actors::item_name));
    return name.empty() ? std::string("Empty") : name;
}

// ---- the end-of-run processing -------------------------------------------------------------

// Whole values first, so that the bests compare what is saved and posted.
void run_end_scores(o_score& sc) {
    sc.run_num_crnt = count_up(sc.run_num_crnt);
    for (double& v : sc.score_run_crnt) v = std::round(v);
    for (actors::StarSystemStatRow& row : sc.score_starS_crnt)
        row[actors::timeSurvived] = std::round(row[actors::timeSurvived]);

    for (int k : {actors::runScore_drkMtr, actors::runScore_dist, actors::runScore_time}) {
        if (!(sc.score_run_crnt[size_t(k)] > sc.score_run_best[size_t(k)])) continue;
        sc.score_run_best[size_t(k)] = sc.score_run_crnt[size_t(k)];
        sc.new_run_best[size_t(k)] = 1;
        if (k == actors::runScore_dist)
            fb_analytics_set_userproperty(uProp_BestDistance,
                                          analytics_number_text(sc.score_run_best[size_t(k)]));
    }
}

void run_end_bank(const o_score& sc, o_store* store) {
    if (!store) {
        plat::log_line("gS_set_playDeath: no store; the run's dark matter is not banked");
        return;
    }
    store->drkMtr_crnt += sc.score_run_crnt[actors::runScore_drkMtr];
    fb_analytics_set_userproperty(uProp_DarkMatterCurrent,
                                  analytics_number_text(store->drkMtr_crnt));
}

// One entry per star system from the first to the one reached, every statistic a whole number.
plat::Json score_post_subscores(const o_score& sc, int reached) {
    plat::Json list = plat::Json::array();
    for (int id = 0; id <= reached; ++id) {
        plat::Json entry = plat::Json::object();
        entry["starSystemCode"] = star_system_code(id);
        const actors::StarSystemStatRow& row = sc.score_starS_crnt[size_t(id)];
        for (int col = 0; col < actors::kStarSystemStatCount; ++col)
            entry[std::string(actors::kStarSystemStatKey[size_t(col)])] = whole(row[size_t(col)]);
        list.push_back(std::move(entry));
    }
    return list;
}

plat::Json score_post_body(const o_score& sc, const o_store* store, int reached) {
    plat::Json body = plat::Json::object();
    body["lastStarSystemReachedCode"] = star_system_code(reached);
    body["completedAt"] = epoch_second_span();
    body["totalDistanceTravelled"] = whole(sc.score_run_crnt[actors::runScore_dist]);
    body["gameMode"] = "classic";
    body["characterCode"] = equipped_code(store, actors::storefront_char);
    body["activeItemCode"] = "";
    body["passiveItemCode"] = equipped_code(store, actors::storefront_psv);
    body["botCode"] = equipped_code(store, actors::storefront_bot);
    body["subscores"] = score_post_subscores(sc, reached);
    return body;
}

void run_end_report(const o_score& sc, const o_store* store, const std::string& cause) {
    const int reached = star_system_crnt();
    const std::string run_num = std::to_string(sc.run_num_crnt);
    const double drkMtr = sc.score_run_crnt[actors::runScore_drkMtr];
    fb_analytics_set_userproperty(uProp_RunNumber, run_num);
    fb_analytics_event_vyk_post_score(
        equipped_name(store, actors::storefront_char), "Empty",
        equipped_name(store, actors::storefront_psv), equipped_name(store, actors::storefront_bot),
        run_num, drkMtr, whole(sc.score_run_crnt[actors::runScore_dist]),
        sc.score_run_crnt[actors::runScore_time], std::to_string(star_system_start()),
        std::to_string(reached), analytics_bool_text(sc.new_run_best[actors::runScore_dist] == 1),
        cause);
    fb_analytics_event_vyk_star_system_end(reached, 0);
    if (drkMtr > 0) fb_analytics_event_earn_virtual_currency("Dark Matter", drkMtr);
}

// Counting, bests, balance, saves, the score post and the reports of one ended run.
void run_end_process(const std::string& cause) {
    o_score* sc = plat::inst<o_score>();
    if (!sc) {
        plat::log_line("gS_set_playDeath: no run score; the run is not counted");
        return;
    }
    o_store* store = plat::inst<o_store>();
    run_end_scores(*sc);
    run_end_bank(*sc, store);
    save_score();
    save_drkMtr();
    online::jobQ_job_create_http_action(0, online::api_player_create_score, 1,
                                        score_post_body(*sc, store, star_system_crnt()));
    run_end_report(*sc, store, cause);
}

}  // namespace

void gS_set_playDeath(const std::string& cause) {
    gS_set(gS_playDeath);
    o_master* m = plat::inst<o_master>();
    if (m && m->run_end_done == 1) return;
    if (m) {
        m->run_end_done = 1;
        // Only a death without a run start before it finds the countdown spent; it still has
        // to play out.
        if (m->playDeath_cD_crnt <= 0 && m->gS_fin_playDeath == 0)
            m->playDeath_cD_crnt = m->playDeath_cD_max;
    }
    // An orb touched earlier in the fatal step would pay on its next step, after the banking.
    actors::scr_orb_par_active_all();
    run_end_process(cause);
}

void scr_master_pause_leave() {
    o_master* m = plat::inst<o_master>();
    const GameState back = m && m->pause_prev_gS == gS_playDeath ? gS_playDeath : gS_play;
    if (m) m->pause_prev_gS = gS_play;
    gS_set(back);
}

// ---- the death sequence --------------------------------------------------------------------

namespace {

constexpr double kHudScl = 1.2;
constexpr double kHudEaseLen = 24;

struct ScreenCentre {
    double x = 0, y = 0;
};

ScreenCentre screen_centre() {
    if (const o_cam* c = plat::inst<o_cam>()) return {c->cam_w_ini_hlf, c->cam_h_ini_hlf};
    plat::log_line("scr_master_gS_playDeath: no camera; the post-run layout centres on the view");
    return {plat::view_get_w() / 2, plat::view_get_h() / 2};
}

// After the countdown: the switched-off interstitial, or the end of the death sequence.
void death_countdown_end(o_master& m) {
    const o_score* sc = plat::inst<o_score>();
    const double run_time = sc ? sc->score_run_crnt[actors::runScore_time] : 0;
    const int run_num = sc ? sc->run_num_crnt : 0;
    if (m.ads_interstitial_death_enable == 1 && run_time > 2 && m.ads_interstitial_loaded == 1 &&
        run_num >= m.ads_interstitial_death_runNum_req) {
        m.ads_interstitial_death_active = 1;
        fb_analytics_set_current_screen(scrn_advert_death_interstitial);
    } else {
        m.ads_interstitial_death_active = 0;
        m.gS_fin_playDeath = 1;
    }
}

// The black fade closes in, the advert shows; once it has been closed the fade opens again.
void death_interstitial(o_master& m) {
    if (m.ads_interstitial_death_active == 1) {
        m.ads_fade_a = lerp_to(m.ads_fade_a, 1, 0.2, 0.05);
        if (m.ads_fade_a == 1) {
            m.ads_interstitial_loaded = 0;
            plat::ads_interstitial_show();
            m.ads_interstitial_death_active = 0;
        }
    } else if (m.ads_interstitial_fin == 1 && m.gS_fin_playDeath == 0) {
        m.ads_fade_a = lerp_to(m.ads_fade_a, 0, 0.15, 0.15);
        if (m.ads_fade_a == 0) m.gS_fin_playDeath = 1;
    }
}

void ease_to(PosRecord& rec, PosChannel ch, double target, double len, EaseId ease) {
    position_set(rec, ch, rec.crnt(ch), target, 0, len, ease);
}

void hud_anchor_to(Positioned& p, double x, double y) {
    ease_to(p.posAnch, pos_x, x, kHudEaseLen, EaseId::inOutQuint);
    ease_to(p.posAnch, pos_y, y, kHudEaseLen, EaseId::inOutQuint);
    ease_to(p.posAnch, pos_sclX, kHudScl, kHudEaseLen, EaseId::inOutQuint);
    ease_to(p.posAnch, pos_sclY, kHudScl, kHudEaseLen, EaseId::inOutQuint);
}

// The run's dark matter below the centre and its distance above, both larger, each centred by
// its text and icon width.
void hud_to_centre(const ScreenCentre& c) {
    plat::each<screens::o_hud_txtPstr_point>([&](screens::o_hud_txtPstr_point& p) {
        const double w = p.w_preScl + p.icon_rel_x;
        hud_anchor_to(p, c.x - kHudScl * p.posRel.crnt(pos_sclX) * w / 2, c.y + 100);
        ease_to(p.posRel, pos_x, 0, 6, EaseId::inOutExpo);
        ease_to(p.posRel, pos_y, 0, 6, EaseId::inOutExpo);
        ease_to(p.posRel, pos_sclX, 1, kHudEaseLen, EaseId::outElastic);
        ease_to(p.posRel, pos_sclY, 1, kHudEaseLen, EaseId::outElastic);
        ease_to(p.posRel, pos_c, kPosWhite, kHudEaseLen, EaseId::linear);
    });
    plat::each<screens::o_hud_txtPstr_dist>([&](screens::o_hud_txtPstr_dist& p) {
        const double w = p.w_preScl + 2 * p.icon_rel_x;
        hud_anchor_to(p, c.x - kHudScl * p.posRel.crnt(pos_sclX) * w / 2, c.y - 100);
    });
}

// The button back to the menu grows in below the centre. A second death sequence in the same
// run (an end-of-run call during the scores) keeps the one already shown; one on its way out
// after the return to the menu does not count.
void post_run_button_create(const ScreenCentre& c) {
    bool shown = false;
    plat::each<screens::o_mPScores_btn_mMain>([&](screens::o_mPScores_btn_mMain& b) {
        if (b.localState != ui::uiLS_destroy) shown = true;
    });
    if (shown) return;
    const plat::InstId id = plat::instance_create_layer(c.x, c.y + 300, "lyr_mPScores",
                                                        screens::o_mPScores_btn_mMain::kind_id());
    auto* b = plat::inst_get<screens::o_mPScores_btn_mMain>(id);
    if (!b) return;
    for (PosChannel ch : {pos_sclX, pos_sclY, pos_a}) {
        b->posAnch.crnt(ch) = 0;
        b->posAnchRel_new[ch] = true;
        position_set(b->posAnch, ch, 0, 1, 0, 42, EaseId::outQuint);
    }
    b->posAnchRel_new[kPosAny] = true;
}

void pause_toggle_shrink() {
    plat::each<screens::o_mPause_btn_pause>([](screens::o_mPause_btn_pause& p) {
        for (PosChannel ch : {pos_sclX, pos_sclY, pos_a})
            position_set(p.posAnch, ch, 1, 0, 0, 18, EaseId::outQuint);
    });
}

// Video memory: only the current system's background stays, and the menu may get another base.
void bg_textures_release() {
    const int crnt = star_system_crnt();
    for (int n = 1; n <= 6; ++n)
        if (n != crnt) plat::texture_flush("bg_base_" + std::to_string(n));

    if (starsystems::o_bg* bg = plat::inst<starsystems::o_bg>()) starsystems::scr_bg_base_pick(*bg);
}

void death_sequence_end(o_master& m) {
    m.playDeath_cD_crnt = m.playDeath_cD_max;
    m.ads_interstitial_fin = 0;
    m.ads_interstitial_death_active = 0;
    const ScreenCentre c = screen_centre();
    hud_to_centre(c);
    post_run_button_create(c);
    pause_toggle_shrink();
    bg_textures_release();
    gS_set(gS_playScores);
    fb_analytics_set_current_screen(scrn_game_over);
    gS_fin_reset("gS_fin_playDeath");
    m.pause_prev_gS = gS_play;
}

}  // namespace

void scr_master_gS_playDeath(o_master& m) {
    if (m.playDeath_cD_crnt > 0) {
        m.playDeath_cD_crnt -= dt_f;
        // Decided before the pause check, so a pause on the last frame still ends the sequence
        // once the game is back.
        if (m.playDeath_cD_crnt <= 0) death_countdown_end(m);
        if (plat::os_is_paused()) {
            m.pause_prev_gS = gS_playDeath;
            gS_set(gS_pause);
            fb_analytics_set_current_screen(scrn_pause);
            scr_master_pause_toggle_raise();
            return;
        }
    }
    death_interstitial(m);
    if (m.gS_fin_playDeath == 0) return;
    if (master_handshake("gS_fin_playDeath", "PLAYDEATH", false)) death_sequence_end(m);
}

// ---- the return to menu --------------------------------------------------------------------

namespace {

// Back to the first lesson, its stage timers and the tap marker, then put away until the next
// tutorial run.
void tutorial_end(o_master& m) {
    tutorial_active = false;
    m.tutorial_redo = 0;
    auto* t = plat::inst_get<actors::o_tutorial>(m.tutorial_instance);
    if (!t) return;
    actors::scr_tutorial_reset(*t);
    plat::instance_deactivate(t->id);
}

// Stops the star at its menu height; returns how far it moved.
double star_rest() {
    starsystems::o_star* s = plat::inst<starsystems::o_star>();
    if (!s) {
        plat::log_line("scr_master_gS_playEnd: no star; the world is not shifted");
        return 0;
    }
    s->spd_crnt = 0;
    const double d = kStarMenuY - s->y;
    s->y = kStarMenuY;
    if (plat::layer_sprite_exists(s->sprt_back)) plat::layer_sprite_y(s->sprt_back, s->y);
    return d;
}

// The drawn y moves at once as well: the objects' on-camera test comes before their records
// are composed, and an object left behind by the camera would vanish instead of shrinking away.
void anchor_shift_y(Positioned& p, double d) {
    p.y += d;
    p.posAnch.crnt(pos_y) += d;
    // An ease under way would otherwise pull the object back to where it was headed.
    if (p.posAnch.at(row_new, pos_y) != 0) {
        p.posAnch.at(row_strt, pos_y) += d;
        p.posAnch.at(row_trg, pos_y) += d;
    }
    p.posAnchRel_new[pos_y] = true;
    p.posAnchRel_new[kPosAny] = true;
    p.posAnchChild_new[kPosAny] = true;
}

void bg_shift(double d) {
    starsystems::o_bg* bg = plat::inst<starsystems::o_bg>();
    if (!bg) return;
    bg->base_pos_y = bg->base[1][starsystems::seg_y] + d;
    bg->base[0][starsystems::seg_y] = bg->base_pos_y + bg->base_len;
    bg->base[1][starsystems::seg_y] = bg->base_pos_y;
    bg->base[2][starsystems::seg_y] = bg->base_pos_y - bg->base_len;
    starsystems::scr_bg_starS_name_pos_set();
}

void camera_rest(double d) {
    o_cam* c = plat::inst<o_cam>();
    if (!c) return;
    c->y += d;
    c->flw_targ_id = plat::noone;
    c->localState = camLS_static;
    scr_cam_view_place(*c);
}

void bots_send_away() {
    pending::write_each(pending::o_bot_par::kind, pending::o_bot_par::localState,
                        pending::o_bot_par::lS_death, "scr_master_gS_playEnd");
}

// The world is re-based around the star at its menu height and everything of the run leaves.
void playEnd_setup(o_master& m) {
    online::jobQ_job_create_http_action(0, online::api_scores_get, 1);
    online::jobQ_job_create_http_action(0, online::api_player_get_stats, 1);
    tutorial_end(m);

    const double d = star_rest();
    plat::each<actors::o_player>([&](actors::o_player& p) { anchor_shift_y(p, d); });
    plat::each<actors::o_starS_obj_par>([&](actors::o_starS_obj_par& o) {
        // One that has been moving its drawn y alone takes its anchor from where it stands,
        // so the shift does not snap it back to where the anchor stayed.
        if (o.move_use_pos == 0) o.posAnch.crnt(pos_y) = o.y - o.posRel.crnt(pos_y);
        anchor_shift_y(o, d);
        o.accel_v_incr = 1;
        o.localState = actors::lS_death;
    });
    bg_shift(d);
    camera_rest(d);
    bots_send_away();
    turrets_disarm();
    projectiles_send_away();

    if (auto* s = plat::inst<starsystems::o_starS>()) {
        s->starS_next_name_set = 0;
        starsystems::scr_starS_starS_set(*s, 0);
    }
    m.gS_fin_playEnd = 1;
}

}  // namespace

void scr_master_gS_playEnd(o_master& m) {
    if (m.gS_fin_playEnd == 0) playEnd_setup(m);
    if (!master_handshake("gS_fin_playEnd", "PLAYEND", true)) return;
    gS_set(gS_menu);
    fb_analytics_set_current_screen(scrn_home);
    gS_fin_reset("gS_fin_playEnd");
}

}  // namespace core
