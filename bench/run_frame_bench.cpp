// One frame of a run: the character flying among planets, asteroids and the side walls under
// the pull of every planet, with the star, camera, effects and score running, logic alone and
// with offscreen drawing (and drawn with the walls hidden: the difference is what the walls
// cost). A frame has 16.7 ms at 60 per second. Then a whole drawn run that climbs through two
// star systems and goes back to the menu, for its slowest frame and the process's peak memory,
// and a frame of the autoplayed game as `--headless --no-draw --autoplay` runs it, where the
// frame loop's own cost shows most.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_wall.h"
#include "actors/starsobj/planets.h"
#include "app/autoplay.h"
#include "app/program.h"
#include "bench/game_boot.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "platform/room/room.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "ui/o_ui.h"

namespace {

// Frames until `done` holds, at most `limit`.
template <class Done>
void frames_until(app::Program& p, int limit, Done done) {
    for (int f = 0; f < limit && !done(); ++f) p.frame();
}

// Planets and asteroids over a few screens above the start, in the layout's usual spacing.
void lay_space(int planets) {
    const plat::KindId kinds[] = {actors::o_planet_small::kind_id(),
                                  actors::o_planet_medium::kind_id(),
                                  actors::o_planet_large::kind_id()};
    for (int i = 0; i < planets; ++i) {
        const double y = -600.0 - 450.0 * i;
        plat::instance_create_layer(plat::random_range(220, 860), y, "lyr_planet",
                                    kinds[plat::irandom(2)]);
        plat::instance_create_layer(plat::random_range(100, 980), y - 225, "lyr_asteroid",
                                    actors::o_asteroid::kind_id());
    }
}

// Keeps the character in the air and the star far below, so every measured frame is a flight
// step that feels every planet's pull and meets the walls and asteroids.
void keep_flying() {
    if (auto* s = plat::inst<starsystems::o_star>()) {
        s->spd_crnt = s->spd_max = s->spd_max_no_decr = 0;
        s->y = 1e6;
        plat::layer_sprite_y(s->sprt_back, s->y);  // its glow too, which the tutorial holds
    }
    auto* c = plat::inst<actors::o_player>();
    if (!c) return;
    c->col_planet_enable = 0;
    c->col_planet_enable_reset_cD = 2;
    if (c->localState == actors::playerLS_grnd || c->localState == actors::playerLS_intro) {
        actors::scr_player_leave_grnd_planet(*c, 0);
        c->localState = actors::playerLS_fly;
        c->fly_vel_v = -12;
        c->fly_vel_h = 7;
    }
}

enum class Draw { none, all, no_walls };

// Boots, accepts the agreement, waits out the first menu and starts a run over `planets`
// planets; false (with the reason given to the benchmark) when the run did not start.
bool start_run(app::Program& p, benchmark::State& state, bool draw, int planets,
               bool tutorial = true) {
    if (!bench::game_boot(p, draw, 11, "/tmp/run_frame_bench")) {
        state.SkipWithError("boot failed");
        return false;
    }
    frames_until(p, 10, [] { return core::gameState != core::gS_boot; });
    if (auto* m = plat::inst<core::o_master>()) {
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
        if (!tutorial) m->tutorial_completed = 1;
    }
    for (int i = 0; i < 240; ++i) p.frame();  // the first menu and its loading overlay
    lay_space(planets);
    screens::scr_mPlay_btn_play_active();
    frames_until(p, 120, [] { return core::gameState == core::gS_play; });
    if (core::gameState != core::gS_play) {
        state.SkipWithError("the run did not start");
        return false;
    }
    return true;
}

void run_frames(benchmark::State& state, Draw draw) {
    app::Program p;
    if (!start_run(p, state, draw != Draw::none, int(state.range(0)))) return;
    if (draw == Draw::no_walls)
        plat::each<actors::o_wall>([](actors::o_wall& w) { w.visible = false; });
    long long flying = 0;
    for (auto _ : state) {
        keep_flying();
        p.frame();
        const auto* c = plat::inst<actors::o_player>();
        flying += c && c->localState != actors::playerLS_grnd;
    }
    // The share of measured frames the character spent off the ground (flight and bounces).
    state.counters["airborne"] =
        double(flying) / double(std::max<long long>(1, state.iterations()));
    state.counters["frames"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["planets"] = double(state.range(0));
    p.shutdown();
    plat::log_clear();
}

void BM_RunFrameLogic(benchmark::State& state) {
    run_frames(state, Draw::none);
}
void BM_RunFrameDrawn(benchmark::State& state) {
    run_frames(state, Draw::all);
}
void BM_RunFrameDrawnNoWalls(benchmark::State& state) {
    run_frames(state, Draw::no_walls);
}

constexpr double kClimbPerFrame = 160;  // two systems in about 240 frames

// The star just below the view's bottom edge, its top showing, still: drawn every frame with
// the hue of the system it is in, and never near the character.
void star_in_view() {
    auto* s = plat::inst<starsystems::o_star>();
    if (!s) return;
    s->spd_crnt = s->spd_max = s->spd_max_no_decr = 0;
    s->y = plat::view_get_y() + plat::view_get_h() + s->rad - 300;
}

// In the run, or in one of the short freezes a hit or a pick-up makes.
bool in_run() {
    return core::gameState == core::gS_play || core::gameState == core::gS_freeze;
}

// Straight up the middle of the column, far faster than any flight.
void climb() {
    auto* c = plat::inst<actors::o_player>();
    if (!c) return;
    c->fly_vel_h = 0;
    c->anch_write(core::pos_x, 540);
    c->anch_write(core::pos_y, c->posAnch.crnt(core::pos_y) - kClimbPerFrame);
}

bool menu_back() {
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return core::gameState == core::gS_menu && u && u->setup_finished != 0 && u->alarm[0] <= 0;
}

// The whole process's, so it speaks for this case only when the case runs alone.
double peak_rss_mb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A drawn run through two star-system changes, then the pause menu's quit and the way back
// to the menu: every frame timed, for the slowest one.
void BM_RunAcrossSystems(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double worst_ms = 0, total_ms = 0;
    long long frames = 0;
    int systems = 0;
    for (auto _ : state) {
        app::Program p;
        if (!start_run(p, state, true, 20, false)) return;  // its lessons would freeze the run
        auto timed_frame = [&] {
            Clock::time_point t0 = Clock::now();
            p.frame();
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            worst_ms = std::max(worst_ms, ms);
            total_ms += ms;
            ++frames;
        };
        const auto* ss = plat::inst<starsystems::o_starS>();
        for (int f = 0; f < 600 && ss && in_run(); ++f) {
            keep_flying();
            climb();
            star_in_view();
            timed_frame();
            systems = ss->starS_crnt;
            if (systems >= 2) break;
        }
        for (int f = 0; in_run() && (f < 60 || core::gameState != core::gS_play); ++f) {
            keep_flying();
            star_in_view();
            timed_frame();  // the new system's hue settles
        }
        screens::scr_mPause_btn_quit_active();
        for (int f = 0, scores = 0; f < 1200 && !menu_back(); ++f) {
            // The scores are looked at for a second, then the menu button is pressed.
            if (core::gameState == core::gS_playScores && ++scores == 60)
                screens::scr_mPScores_btn_mMain_active();
            timed_frame();
        }
        for (int f = 0; f < 120; ++f) timed_frame();
        if (!menu_back()) state.SkipWithError("did not get back to the menu");
        p.shutdown();
        plat::log_clear();
    }
    state.counters["systems"] = systems;
    state.counters["frames"] = double(frames);
    state.counters["worst_frame_ms"] = worst_ms;
    state.counters["mean_frame_ms"] = frames ? total_ms / double(frames) : 0;
    state.counters["peak_rss_mb"] = peak_rss_mb();
}

// The autoplayed game with nothing added: menus, run starts, runs in a nearly empty system,
// quits and scores, over a fixed count of frames so every measurement covers the same ones.
// x_real_time is the game's seconds per wall second, start-up left out.
void BM_AutoplayFrameLogic(benchmark::State& state) {
    const std::string dir = "/tmp/autoplay_frame_bench";
    std::filesystem::remove_all(dir);  // a fresh save each time, as a first start
    app::Program p;
    if (!bench::game_boot(p, false, 7, dir)) {
        state.SkipWithError("boot failed");
        return;
    }
    app::Autoplay autoplay;
    autoplay.start();
    for (int i = 0; i < 240; ++i) p.frame();  // the boot and the first menu
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) p.frame();
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_real_time"] = s > 0 ? double(state.iterations()) / 60 / s : 0;
    autoplay.stop();
    p.shutdown();
    plat::log_clear();
}

}  // namespace

BENCHMARK(BM_RunFrameLogic)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);
// The drawn scene changes as the flight goes on, so every build is timed over the same frames.
constexpr int kDrawnFrames = 240;
BENCHMARK(BM_RunFrameDrawn)
    ->Arg(20)
    ->Arg(80)
    ->Iterations(kDrawnFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunFrameDrawnNoWalls)
    ->Arg(80)
    ->Iterations(kDrawnFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunAcrossSystems)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoplayFrameLogic)->Iterations(20000)->Unit(benchmark::kMicrosecond);
