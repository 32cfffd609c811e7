// One frame of a run: the character flying among planets, asteroids and the side walls under
// the pull of every planet, with the star, camera, effects and score running, logic alone and
// with offscreen drawing. A frame has 16.7 ms at 60 per second. Also a frame of the autoplayed
// game as `--headless --no-draw --autoplay` runs it, where the frame loop's own cost shows most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "actors/player/o_player.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/planets.h"
#include "app/autoplay.h"
#include "app/program.h"
#include "bench/game_boot.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "screens/actions.h"
#include "starsystems/o_star.h"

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

void run_frames(benchmark::State& state, bool draw) {
    app::Program p;
    if (!bench::game_boot(p, draw, 11, "/tmp/run_frame_bench")) {
        state.SkipWithError("boot failed");
        return;
    }
    frames_until(p, 10, [] { return core::gameState != core::gS_boot; });
    if (auto* m = plat::inst<core::o_master>())
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    for (int i = 0; i < 240; ++i) p.frame();  // the first menu and its loading overlay
    lay_space(int(state.range(0)));
    screens::scr_mPlay_btn_play_active();
    frames_until(p, 120, [] { return core::gameState == core::gS_play; });
    if (core::gameState != core::gS_play) {
        state.SkipWithError("the run did not start");
        return;
    }
    long long flying = 0;
    for (auto _ : state) {
        keep_flying();
        p.frame();
        const auto* c = plat::inst<actors::o_player>();
        flying += c && c->localState != actors::playerLS_grnd;
    }
    // The share of measured frames the character spent off the ground (flight and bounces).
    state.counters["airborne"] = double(flying) / double(std::max<long long>(1, state.iterations()));
    state.counters["frames"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["planets"] = double(state.range(0));
    p.shutdown();
    plat::log_clear();
}

void BM_RunFrameLogic(benchmark::State& state) { run_frames(state, false); }
void BM_RunFrameDrawn(benchmark::State& state) { run_frames(state, true); }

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
BENCHMARK(BM_RunFrameDrawn)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayFrameLogic)->Iterations(20000)->Unit(benchmark::kMicrosecond);
