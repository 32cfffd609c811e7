/*
 * Drives the game's state machine and its clocks. The begin step updates dt_f and the tick phase,
 * the step runs the handler of the current gameState, and the end step starts a requested freeze;
 * alarms end freezes and system pauses and repeat the network check. States finish by a handshake:
 * every instance with a field of the given name must raise it before the master moves on, and the
 * flags are then lowered for the next round. The free functions look the master up themselves and
 * do nothing without one.
 */
#include "core/master/o_master.h"

#include <algorithm>
#include <cmath>

#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/master/social.h"
#include "core/pending_kinds.h"
#include "core/room/rooms.h"
#include "core/save/save.h"
#include "screens/pause.h"
#include "core/settings.h"
#include "platform/log/log.h"
#include "platform/net/net.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "platform/services/ads.h"
#include "platform/services/analytics.h"
#include "platform/services/os.h"
#include "starsystems/generator.h"
#include "ui/o_ui.h"

namespace core {

namespace {

o_master* master() { return plat::inst<o_master>(); }

double gui_scale() {
    ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1.0;
}

// The camera's initial width, or the current view's width while no camera exists.
double view_w_ini() {
    o_cam* c = plat::inst<o_cam>();
    return c ? c->cam_w_ini : plat::view_get_w();
}
double view_h_ini() {
    o_cam* c = plat::inst<o_cam>();
    return c ? c->cam_h_ini : plat::view_get_h();
}

// One frame after boot the view takes the fixed design width.
void scr_master_view_design_width() {
    if (o_cam* c = plat::inst<o_cam>()) newRes_intW(*c, c->cam_w, c->cam_h);
}

}  // namespace

// A pause by the operating system raises the in-run pause toggle, so that its next press resumes.
void scr_master_pause_toggle_raise() {
    plat::each<screens::o_mPause_btn_pause>([](screens::o_mPause_btn_pause& t) {
        t.tgl = 1;
        t.sprt_crnt = t.sprt_idle_tgl;
    });
}

// Only reads the flags. The caller lowers them with gS_fin_reset once it has acted, or the next
// check would succeed again at once. With log_failure set, each unsuccessful check writes to the
// log.
bool master_handshake(const char* flag, const char* word, bool log_failure) {
    if (gS_fin_check(flag)) {
        plat::log_line(std::string(word) + " FINISHED");
        plat::log_line("");
        return true;
    }
    if (log_failure) {
        plat::log_line(std::string(word) + " NOT FINISHED");
        plat::log_line("");
    }
    return false;
}

// One holder at 0 is enough to fail, and with no holders at all the answer is true.
bool gS_fin_check(const char* flag) {
    for (const plat::NamedFieldHolder& h : plat::instances_with_field(flag))
        if (!(plat::field_get(h.field) > 0.5)) return false;
    return true;
}

void gS_fin_reset(const char* flag) {
    for (const plat::NamedFieldHolder& h : plat::instances_with_field(flag))
        plat::field_set(h.field, 0);
}

// Only records the request; ev_end_step starts the freeze, so the rest of this step still runs in
// the old state. A later call in the same step replaces the length.
void frzFrm(int len) {
    o_master* m = master();
    if (!m || gameState == gS_freeze || len <= 0) return;
    m->frz_active = 1;
    m->frz_len = len;
}

// Must not be called while already in gS_pauseOs, because that state would then be saved as the
// one to return to.
void scr_master_pause_os(bool /*delayed*/) {
    o_master* m = master();
    if (!m) return;
    m->osPaused_prev_gS = gameState;
    gS_set(gS_pauseOs);
    m->alarm[3] = m->osPaused_unpause_delay;
}

// ---------------------------------------------------------------------------------------------
void o_master::ev_create() {
    persistent = true;
    plat::instance_set_event_order(id, -100);  // the clocks come before everyone's step
    version_any_run_num = 0;
    version_crnt_run_num = 0;
    plat::analytics_crash_reporting_enable();
    plat::analytics_start();
    screen_crnt = "Screen Not Set";
    fb_analytics_set_current_screen("Boot");
    if (boot_seed) {
        plat::random_set_seed(*boot_seed);
    } else {
        plat::randomize();
    }
    // Each run's seed counter comes from the launch seed, not from the generator's reseeds.
    starsystems::starS_gen_run_random().seed(plat::random_get_seed());
    dt_f = 1;
    gS_set(gS_boot);
    network_connection_check();
    // 600 steps, ten seconds at 60 steps per second; alarm 5 sets itself again after each check.
    alarm[5] = 600;
    scr_master_create_colours(*this);
    tick_cD_max = 7;
    tick_cD_crnt = 7;
    tick_crnt = 0;
    tick_now = 0;
    plat::ads_init(setting_string("ads_app_id", ""), setting_string("ads_interstitial_id", ""));
}

void o_master::ev_begin_step() {
    double us = double(plat::engine_delta_us());
    // A 33,333 microsecond frame gives 2.0, while an 8,000 microsecond frame gives 0.48 and is
    // raised to 1, so fast frames never slow the game's motion.
    dt_f = std::max(1.0, 60.0 * us / 1000000.0);

    // Starting from 7, seven frames count down with tick_now at -1 and the eighth ticks. Frames 8,
    // 16 and 24 give 1, 2 and 0, then the cycle repeats.
    if (tick_cD_crnt == 0) {
        tick_crnt = (tick_crnt + 1) % 3;
        tick_cD_crnt = tick_cD_max;
        tick_now = tick_crnt;
    } else {
        // Written on the first frame after a tick, so that a tick value lasts exactly one frame;
        // the value then holds until the next tick.
        if (tick_cD_crnt == tick_cD_max) tick_now = -1;
        tick_cD_crnt -= 1;
    }
}

void o_master::ev_step() {
    switch (gameState) {
        case gS_boot: scr_master_gS_boot(*this); break;
        case gS_agreement: scr_master_gS_agreement(*this); break;
        case gS_menu: scr_master_gS_menu(*this); break;
        case gS_playStart: scr_master_gS_playStart(*this); break;
        case gS_play: scr_master_gS_play(*this); break;
        case gS_playDeath: scr_master_gS_playDeath(*this); break;
        case gS_playScores: scr_master_gS_playScores(*this); break;
        case gS_playEnd: scr_master_gS_playEnd(*this); break;
        case gS_pause: scr_master_gS_pause(*this); break;
        default: break;  // paused by the operating system, freeze: no work
    }
}

void o_master::ev_end_step() {
    // frz_active stays 1 for the whole freeze, so the alarm test is what keeps this from running
    // again and saving gS_freeze as the state to return to.
    if (frz_active == 1 && alarm[1] <= 0) {
        alarm[1] = frz_len;
        frz_gS_prev = gameState;
        gS_set(gS_freeze);
    }
}

void o_master::ev_alarm(int n) {
    switch (n) {
        case 0: plat::window_center(); break;
        case 1:
            gS_set(frz_gS_prev);
            frz_active = 0;
            break;
        case 2: scr_master_view_design_width(); break;
        case 3:
            // Still paused: look again after the same delay instead of resuming.
            if (plat::os_is_paused()) {
                alarm[3] = osPaused_unpause_delay;
            } else if (gameState == gS_pauseOs) {
                // Restored only if the state is still gS_pauseOs, so a state set in the meantime
                // is not overwritten.
                gS_set(osPaused_prev_gS);
            }
            break;
        case 4: ads_interstitial_fin = 1; break;
        case 5:
            network_connection_check();
            alarm[5] = 600;
            break;
        default: break;
    }
}

void o_master::ev_async_social(const plat::Json& e) {
    // Numeric ids are compared with the ad network's answer id, string ids with the sign-in and
    // sign-out names; other ids are only logged.
    if (!e.is_object() || !e.contains("id")) return;
    const plat::Json& id = e["id"];
    if (id.is_number()) {
        plat::log_line("id: " + plat::json_encode(id));
        if (id.get<double>() == plat::kAdNetworkAnswerId) {
            plat::log_line("GoogleMobileAds ASyncEvent Triggered");
            scr_asyncSoc_googleMobileAds(*this, e);
        }
        return;
    }
    if (!id.is_string()) return;
    std::string s = id.get<std::string>();
    plat::log_line("id: " + s);
    if (s == "vyk_google_play_sign_in") scr_asyncSoc_googlePlay_signIn(*this, e);
    else if (s == "vyk_google_play_sign_out") scr_asyncSoc_googlePlay_signOut(*this, e);
    else if (s == "vyk_game_center_sign_in") scr_asyncSoc_gameCenter_signIn(*this, e);
    else if (s == "vyk_game_center_sign_out") scr_asyncSoc_gameCenter_signOut(*this, e);
}

void o_master::ev_draw_gui_end() {
    if (ads_fade_a <= 0) return;
    double scl = gui_scale(), w = view_w_ini(), h = view_h_ini();
    plat::draw_set_colour(plat::c_black);
    plat::draw_set_alpha(ads_fade_a);
    // Starts at -50 and runs past the scaled view size, so no uncovered edge shows.
    plat::draw_rectangle(-50, -50, w * scl + 100, h * scl + 100, false);
    // Put back to 1 so that later drawing is not faded too.
    plat::draw_set_alpha(1);
}

void o_master::ev_clean_up() { sSave_map = plat::Json::object(); }

// ---------------------------------------------------------------------------------------------
void scr_master_gS_boot(o_master& m) {
    // The load and the sign-in run on the first boot step only; the flag set below makes later
    // steps just wait for the other holders.
    if (m.gS_fin_boot == 0) {
        save_boot_load(m);
        scr_analytics_userproperties_boot();
        plat::log_line("");
        plat::log_line("Version Any Num Run: " + std::to_string(m.version_any_run_num));
        plat::log_line("Version Crnt Num Run: " + std::to_string(m.version_crnt_run_num));
        plat::log_line("");
        mob_social_signIn();
    }
    m.gS_fin_boot = 1;
    if (!master_handshake("gS_fin_boot", "BOOT", true)) return;
    plat::room_goto(room_r_game());
    gS_set(gS_menu);
    fb_analytics_set_current_screen("Loading");
    plat::texture_prefetch("bg_base_0");
    plat::log_line("TEXTURE PREFETCHED!: bg_base_0");
    m.alarm[2] = 1;
    gS_fin_reset("gS_fin_boot");
}

void scr_master_gS_menu(o_master&) {
    if (plat::os_is_paused()) scr_master_pause_os(true);
}

void scr_master_gS_playStart(o_master& m) {
    // Setup is called again on each step until the master's own flag is no longer 0.
    if (m.gS_fin_playStart == 0) scr_master_playStart_setup(m);
    if (master_handshake("gS_fin_playStart", "PLAYSTART", true)) scr_master_playStart_finish();
}

void scr_master_gS_play(o_master& m) {
    if (!plat::os_is_paused()) return;
    // A system pause during a run becomes the ordinary pause state. No alarm is set here, so
    // returning to the game does not resume the run by itself.
    m.pause_prev_gS = gS_play;
    gS_set(gS_pause);
    fb_analytics_set_current_screen("Pause");
    scr_master_pause_toggle_raise();
}

void scr_master_gS_playScores(o_master&) {
    // Lowers the flags but leaves gameState alone; the next state is not chosen here.
    if (master_handshake("gS_fin_playScores", "PLAYSCORES", false)) gS_fin_reset("gS_fin_playScores");
}

void scr_master_gS_pause(o_master&) {}

void scr_master_create_colours(o_master&) {}

void scr_master_fps_av(o_master& m, double fps) {
    m.fps_av[size_t(m.fps_av_crnt)] = fps;
    m.fps_av_crnt = (m.fps_av_crnt + 1) % int(m.fps_av.size());
    // The index wraps to 0 once the buffer is full, so one average is logged per full round of
    // samples, not per call.
    if (m.fps_av_crnt != 0) return;
    double sum = 0;
    for (double f : m.fps_av) sum += f;
    plat::log_line("fps_real : " + std::to_string(std::lround(sum / double(m.fps_av.size()))));
}

}  // namespace core
