// One frame of the game's runtime core (master, camera, effects, audio) with objects easing
// through their transform records, logic alone and with offscreen drawing.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "bench/game_boot.h"
#include "core/ease/ease.h"
#include "core/transform/positioned.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"

namespace {

// Keeps easing: whenever its x ease lands it starts another across the column.
class o_bench_easer : public core::Positioned {
    PLAT_KIND(o_bench_easer, core::Positioned)
public:
    void ev_create() override {
        sprite_index = plat::sprite_get("spr_orb_drkMtr");
        position_records_create();
    }
    void ev_step() override {
        if (posAnch.at(core::row_new, core::pos_x) < 0.5) {
            double from = posAnch.crnt(core::pos_x);
            core::position_set(posAnch, core::pos_x, from, from < 540 ? 1000 : 80, 0,
                               plat::random_range(30, 90), core::EaseId::inOutQuint);
            core::position_set(posAnch, core::pos_a, posAnch.crnt(core::pos_a),
                               posAnch.crnt(core::pos_a) < 0.9 ? 1 : 0.5, 0, 40,
                               core::EaseId::linear);
        }
        position_update_system();
    }
};

void run_frames(benchmark::State& state, bool draw) {
    app::Program p;
    if (!bench::game_boot(p, draw, 7, "/tmp/core_frame_bench")) {
        state.SkipWithError("boot failed");
        return;
    }
    for (int i = 0; i < 3; ++i) p.frame();  // into the game room
    for (int i = 0; i < state.range(0); ++i)
        plat::create<o_bench_easer>(plat::random_range(80, 1000), plat::random_range(0, 1900),
                                    "lyr_drkMtr");
    for (auto _ : state) p.frame();
    state.counters["frames"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = double(state.range(0));
    p.shutdown();
    plat::log_clear();
}

void BM_CoreFrameLogic(benchmark::State& state) { run_frames(state, false); }
void BM_CoreFrameDrawn(benchmark::State& state) { run_frames(state, true); }

}  // namespace

BENCHMARK(BM_CoreFrameLogic)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreFrameDrawn)->Arg(1000)->Unit(benchmark::kMicrosecond);
