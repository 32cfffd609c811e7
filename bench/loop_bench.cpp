// The frame loop's own cost: a frame of the engine with idle instances and nothing drawn.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/loop/engine.h"
#include "platform/render/render.h"

namespace {

class o_bench_idle : public plat::Instance {
    PLAT_KIND(o_bench_idle, plat::Instance)
};

class o_bench_busy : public plat::Instance {
    PLAT_KIND(o_bench_busy, plat::Instance)
public:
    void ev_step() override { x += 1; }
    void ev_end_step() override { y = x * 0.5; }
};

// A fresh engine with nothing drawn, in room `r`.
void enter_bench_room(const plat::RoomDef& r) {
    plat::engine_reset();
    plat::RenderConfig rc;
    rc.backend = plat::RenderBackend::none;
    plat::render_init(rc);
    plat::room_enter_now(plat::room_add(r));
}

template <class Kind>
void frame_with(benchmark::State& state) {
    plat::RoomDef r;
    r.name = "r_bench";
    r.layers = {{"lyr_a", 0, true}, {"lyr_b", 10, true}};
    enter_bench_room(r);
    for (int i = 0; i < state.range(0); ++i)
        plat::create<Kind>(i, i, i % 2 ? "lyr_a" : "lyr_b");
    for (auto _ : state) plat::engine_run_frame();
    state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instances"] = double(state.range(0));
    plat::engine_reset();
    plat::render_shutdown();
}

void BM_FrameIdle(benchmark::State& state) { frame_with<o_bench_idle>(state); }
void BM_FrameBusy(benchmark::State& state) { frame_with<o_bench_busy>(state); }

// The game room's shape: many layers (range 0), a few instances (range 1) on a handful of them,
// nothing drawn. What is left is the frame's bookkeeping: phases, draw lists, layer order.
void BM_FrameLayers(benchmark::State& state) {
    plat::RoomDef r;
    r.name = "r_bench_layers";
    const int layers = int(state.range(0));
    for (int i = 0; i < layers; ++i)
        r.layers.push_back({"lyr_" + std::to_string(i), 1000 - 50 * i, true});
    enter_bench_room(r);
    for (int i = 0; i < state.range(1); ++i)
        plat::create<o_bench_busy>(i, i, "lyr_" + std::to_string(i % 4 * layers / 4));
    for (auto _ : state) plat::engine_run_frame();
    state.counters["frames"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    plat::engine_reset();
    plat::render_shutdown();
}

// Create and destroy churn: the run start's and the generator's pattern.
void BM_CreateDestroy(benchmark::State& state) {
    plat::engine_reset();
    plat::RoomDef r;
    r.name = "r_bench_churn";
    plat::room_enter_now(plat::room_add(r));
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) plat::create<o_bench_idle>(0, 0);
        plat::instance_destroy_kind(o_bench_idle::kind_id());
        plat::engine_run_frame();
    }
    state.counters["instances"] =
        benchmark::Counter(double(state.iterations()) * 100, benchmark::Counter::kIsRate);
    plat::engine_reset();
}

}  // namespace

BENCHMARK(BM_FrameIdle)->Arg(1000);
BENCHMARK(BM_FrameBusy)->Arg(1000);
BENCHMARK(BM_FrameLayers)->Args({40, 20});
BENCHMARK(BM_CreateDestroy);
