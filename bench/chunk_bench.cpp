// The chunk generator in the busiest star system: the time to lay one Proxima chunk (its 21
// stepper calls), the slowest single call (the frame that creates the most), the objects a chunk
// holds, and a run start's four chunks of planets laid at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "actors/starsobj/o_starS_obj_par.h"
#include "app/program.h"
#include "bench/game_boot.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Booted to its menu, with Proxima current; null when the game did not boot.
starsystems::o_starS* proxima(app::Program& p, benchmark::State& state) {
    if (!bench::game_boot(p, false, 11, "/tmp/chunk_bench")) {
        state.SkipWithError("boot failed");
        return nullptr;
    }
    for (int f = 0; f < 10 && core::gameState == core::gS_boot; ++f) p.frame();
    if (auto* m = plat::inst<core::o_master>())
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
    for (int i = 0; i < 240; ++i) p.frame();
    auto* s = plat::inst<starsystems::o_starS>();
    if (!s) {
        state.SkipWithError("no star-system controller");
        return nullptr;
    }
    starsystems::scr_starS_starS_set(*s, 13);
    return s;
}

// A fresh stretch for the next measure: what the last one laid is gone.
void clear_space(app::Program& p) {
    plat::instance_destroy_kind(actors::o_starS_obj_par::kind_id());
    p.frame();
}

int objects() {
    return plat::instance_number(actors::o_starS_obj_par::kind_id());
}

void BM_ProximaChunk(benchmark::State& state) {
    app::Program p;
    starsystems::o_starS* s = proxima(p, state);
    if (!s) return;
    double slowest_ms = 0;
    long long laid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clear_space(p);
        core::gS_set(core::gS_play);  // satellites are laid only outside the menu
        state.ResumeTiming();
        for (int call = 0; call < 21; ++call) {
            const Clock::time_point t0 = Clock::now();
            starsystems::scr_starS_gen_proc(*s);
            slowest_ms = std::max(slowest_ms, ms_since(t0));
        }
        laid += objects();
    }
    state.counters["slowest_call_ms"] = slowest_ms;
    state.counters["objects_per_chunk"] =
        double(laid) / double(std::max<long long>(1, state.iterations()));
    p.shutdown();
    plat::log_clear();
}

void BM_RunStartChunks(benchmark::State& state) {
    app::Program p;
    starsystems::o_starS* s = proxima(p, state);
    if (!s) return;
    long long laid = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clear_space(p);
        core::gS_set(core::gS_playStart);
        state.ResumeTiming();
        starsystems::scr_starS_gen_playStart(*s);
        laid += objects();
    }
    state.counters["objects"] = double(laid) / double(std::max<long long>(1, state.iterations()));
    p.shutdown();
    plat::log_clear();
}

}  // namespace

BENCHMARK(BM_ProximaChunk)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_RunStartChunks)->Unit(benchmark::kMillisecond)->Iterations(200);
