/*
 * Prepares a run in one step and then hands it over to play. The setup decides on the tutorial,
 * replaces the character and its bot, clears turrets and projectiles, points the camera and
 * re-arms the master's death fields, then raises the master's finish flag. Once that handshake has
 * passed, the finish routine enters play, reports the level and lowers the flag. The turret and
 * projectile helpers also serve the return to menu.
 */
#include <functional>
#include <string>
#include <string_view>

#include "actors/hazards/o_bullet_par.h"
#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/master/o_master.h"
#include "core/pending_kinds.h"
#include "platform/log/log.h"
#include "platform/services/ads.h"
#include "starsystems/o_starS.h"

namespace core {

namespace {

int star_system_crnt() {
    auto* s = plat::inst<starsystems::o_starS>();
    return s ? s->starS_crnt : 0;
}

void tutorial_decide(o_master& m) {
    // A redo request counts in star system 0 alone: with tutorial_redo 1 and system 3 nothing
    // starts, and the request stays set until the return to menu clears it.
    if (!((m.tutorial_completed == 0 || m.tutorial_redo == 1) && star_system_crnt() == 0)) return;
    tutorial_active = true;
    // Kept deactivated between runs; a run after the object was lost makes a new one.
    if (m.tutorial_instance != plat::noone && plat::instance_get(m.tutorial_instance)) {
        plat::instance_activate(m.tutorial_instance);
    } else {
        m.tutorial_instance = plat::instance_create_layer(0, 0, "lyr_tutorial",
                                                          actors::o_tutorial::kind_id());
        if (m.tutorial_instance == plat::noone)
            plat::log_line("scr_master_gS_playStart: no tutorial object could be made");
    }
    fb_analytics_event_tutorial_begin();
}

// The bot goes first: it follows the character it was made for.
void previous_run_remove() {
    const plat::KindId bot = plat::kind_find(pending::o_bot_par::kind);
    if (bot != plat::kNoKind) plat::instance_destroy_kind(bot);
    plat::instance_destroy_kind(actors::o_player::kind_id());
}

// Without a camera the character still gets made, at the origin. With half sizes of 500 and 900 it
// starts at (500, -900).
plat::InstId player_create() {
    o_cam* c = plat::inst<o_cam>();
    if (!c) plat::log_line("scr_master_gS_playStart: no camera, the character starts at (0, 0)");
    const double x = c ? c->cam_w_hlf : 0;
    const double y = c ? -c->cam_h_hlf : 0;
    return plat::instance_create_layer(x, y, "lyr_player", actors::o_player::kind_id());
}

}  // namespace

void turrets_disarm() {
    bool missing = false;
    namespace turret = pending::o_turret_par;
    plat::for_each_instance_named(turret::kind, [&](plat::Instance& t) {
        const double cD_max = plat::field_read(t, turret::shoot_cD_max, 0);
        // The write stands on the right of |=, which does not short-circuit, so a failed field
        // never stops the later writes. The failures of all turrets end in one log line.
        missing |= !plat::field_write(t, turret::shoot_cD_crnt, cD_max);
        missing |= !plat::field_write(t, turret::shoot_active, 0);
        missing |= !plat::field_write(t, turret::shoot_burst_num_crnt, 0);
        missing |= !plat::field_write(t, turret::shoot_burst_cD_crnt, 0);
    });
    if (missing) plat::log_line("turrets_disarm: a turret hides its shooting fields");
}

void projectiles_send_away() {
    plat::each<actors::o_bullet_par>([](actors::o_bullet_par& b) {
        b.hit = 1;
        b.localState = actors::lS_death;
        b.accel_v_incr = 0;
    });
}

namespace {

void camera_follow(plat::InstId player) {
    o_cam* c = plat::inst<o_cam>();
    if (!c) return;
    c->flw_targ_id = player;
    // Following starts from where the camera stands now.
    c->flw_x = c->x;
    c->flw_y = c->y;
    c->localState = camLS_follow;
}

// Switched off: nothing raises ads_interstitial_death_enable.
void interstitial_request(const o_master& m) {
    const auto* sc = plat::inst<actors::o_score>();
    // The end-of-run processing raises this count, so here it covers ended runs: with 5 required,
    // a run starting at 4 requests nothing.
    const int run_num = sc ? sc->run_num_crnt : 0;
    if (isNetConnected && m.ads_interstitial_death_enable == 1 &&
        run_num >= m.ads_interstitial_death_runNum_req)
        plat::ads_interstitial_load();
}

}  // namespace

void scr_master_playStart_setup(o_master& m) {
    tutorial_decide(m);
    // Must come before player_create, because removal goes by kind and would take the new
    // character too.
    previous_run_remove();
    const plat::InstId player = player_create();
    if (player == plat::noone) plat::log_line("scr_master_gS_playStart: no character was made");
    plat::each<actors::o_starS_obj_par>(
        [](actors::o_starS_obj_par& o) { actors::scr_starS_obj_stop(o); });
    turrets_disarm();
    projectiles_send_away();
    camera_follow(player);
    m.playDeath_cD_crnt = m.playDeath_cD_max;
    // Lets the next death be counted and banked; left at 1, gS_set_playDeath would return early.
    m.run_end_done = 0;
    m.pause_prev_gS = gS_play;
    interstitial_request(m);
    m.gS_fin_playStart = 1;
}

void scr_master_playStart_finish() {
    gS_set(gS_play);
    fb_analytics_event_level_start(std::to_string(star_system_crnt()));
    fb_analytics_set_current_screen(scrn_play);
    gS_fin_reset("gS_fin_playStart");
}

}  // namespace core
