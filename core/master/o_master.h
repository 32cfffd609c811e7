// Layer game (cmake/layers.cmake): core's top, master/ save/ room/ analytics/ game_entry; uses
// platform/, core/ and the other game folders: art/ actors/ starsystems/ ui/ online/ screens/.
// The master controller: the game-state machine, the clocks every object reads, the finish
// handshake, the freeze, the operating system's pause, the master's countdowns and the platform's
// sign-in and ad answers. One persistent instance from the first frame to the last.
//
// Countdowns (alarms): 0 centre the window, 1 end the freeze, 2 fix the view's design width,
// 3 the resume poll, 4 the interstitial's close, 5 measure the network again.
#pragma once

#include <array>
#include <string>

#include "core/globals.h"
#include "platform/json/json.h"
#include "platform/loop/engine.h"

namespace core {

class o_master : public plat::Instance {
    PLAT_KIND(o_master, plat::Instance)
public:
    // ---- clocks
    int tick_cD_max = 7;
    int tick_cD_crnt = 7;
    int tick_crnt = 0;

    // ---- finish flags of the handshake
    double gS_fin_boot = 0, gS_fin_agreement = 0, gS_fin_playStart = 0, gS_fin_playDeath = 0;
    double gS_fin_playScores = 0, gS_fin_playEnd = 0, gS_fin_pause = 0;

    // ---- operating-system pause and freeze
    GameState osPaused_prev_gS = GameState(kNone);
    int osPaused_unpause_delay = 30;
    int frz_active = 0;
    int frz_len = 0;
    GameState frz_gS_prev = gS_boot;
    // The state a run goes back to when the pause menu resumes it: play, or the death sequence
    // when the operating system paused the app during it.
    GameState pause_prev_gS = gS_play;

    // ---- platform and server standing
    int isSignedIn = 0;
    int isSetUp = 0;
    int devMode = 0;

    std::array<double, 5> fps_av{};
    int fps_av_crnt = 0;

    // ---- the main save map and the fields that come with the save file
    plat::Json sSave_map = plat::Json::object();
    int agree_privacyPolicy = 0;
    int agree_termsAndConditions = 0;
    int ads_underage = 1;  // until the agreement form has an age
    int ads_consent_personal = 0;
    int tutorial_completed = 0;
    int tutorial_completed_num = 0;
    int version_any_run_num = 0;
    int version_crnt_run_num = 0;

    // ---- run start and death
    plat::InstId tutorial_instance = plat::noone;
    int tutorial_redo = 0;
    double playDeath_cD_crnt = 0;
    double playDeath_cD_max = 42;
    // The end-of-run processing has run for this run; cleared at run start.
    int run_end_done = 0;

    // ---- the switched-off death interstitial
    double ads_fade_a = 0;
    int ads_interstitial_loaded = 0;
    int ads_interstitial_fin = 0;
    int ads_interstitial_death_enable = 0;
    int ads_interstitial_death_active = 0;
    int ads_interstitial_death_runNum_req = 5;

    void ev_create() override;
    void ev_begin_step() override;
    void ev_step() override;
    void ev_end_step() override;
    void ev_alarm(int n) override;
    void ev_async_social(const plat::Json& e) override;
    void ev_draw_gui_end() override;
    void ev_clean_up() override;

    PLAT_NAMED_FIELDS(gS_fin_boot, gS_fin_agreement, gS_fin_playStart, gS_fin_playDeath,
                      gS_fin_playScores, gS_fin_playEnd, gS_fin_pause)
};

// The finish handshake: true when every active holder of the named flag has set it (and when
// no active instance holds it).
bool gS_fin_check(const char* flag);
void gS_fin_reset(const char* flag);
// Requests a freeze of `len` frames from the end of this frame.
void frzFrm(int len);
// A handshake state routine's common tail: checks the flag and logs "<word> FINISHED" (or, when
// asked, "<word> NOT FINISHED"), each with an empty line after it.
bool master_handshake(const char* flag, const char* word, bool log_failure);
// Raises the in-run pause toggle after a pause the toggle did not start.
void scr_master_pause_toggle_raise();
void scr_master_pause_os(bool delayed);

// The state routines; those of later work are named here and filled in with it.
void scr_master_gS_boot(o_master& m);
void scr_master_gS_agreement(o_master& m);
void scr_master_gS_menu(o_master& m);
void scr_master_gS_playStart(o_master& m);
// The run start's one-time work of its first step (run_start.cpp): the tutorial decision, the
// new character in place of the old one and its bot, the objects in space stopped and the
// camera on the character; it raises the master's gS_fin_playStart.
void scr_master_playStart_setup(o_master& m);
// What follows a passed run-start handshake: the run state and its reports.
void scr_master_playStart_finish();
// Shared by the run start and the return to menu: every turret's charge restarts from the full
// countdown, unarmed; every projectile is marked hit and sent into its death.
void turrets_disarm();
void projectiles_send_away();
void scr_master_gS_play(o_master& m);
void scr_master_gS_playDeath(o_master& m);
void scr_master_gS_playScores(o_master& m);
void scr_master_gS_playEnd(o_master& m);
void scr_master_gS_pause(o_master& m);
void scr_master_create_colours(o_master& m);
void scr_master_fps_av(o_master& m, double fps);

}  // namespace core
