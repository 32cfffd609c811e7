// Particle cost at the game's busiest: ten thousand live particles stepped, and stepped and
// drawn into a phone-sized offscreen target.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/particles/particles.h"
#include "platform/render/render.h"

namespace {

constexpr int kLive = 10000;

// Growing, slowing, turning and fading like the catalogue's clouds and sparks.
plat::PartType make_type(plat::PartShape shape, double size, int life_min, int life_max) {
    plat::PartType t = plat::part_type_create();
    plat::part_type_shape(t, shape);
    plat::part_type_size(t, size, size * 2, size * 0.075);
    plat::part_type_speed(t, 0.5, 4, -0.01);
    plat::part_type_direction(t, 0, 360, 0, 2);
    plat::part_type_orientation(t, 0, 360, 1);
    plat::part_type_colour3(t, plat::make_colour_rgb(255, 255, 0),
                            plat::make_colour_rgb(255, 160, 64), plat::make_colour_rgb(255, 0, 0));
    plat::part_type_alpha3(t, 1, 1, 0);
    plat::part_type_life(t, life_min, life_max);
    return t;
}

using Clock = std::chrono::steady_clock;

// Particles stepped per millisecond of wall time; a rate counter would only say per second.
void set_particles_per_ms(benchmark::State& state, Clock::time_point start) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.counters["particles_per_ms"] = ms > 0 ? double(state.iterations()) * kLive / ms : 0;
}

// Pure stepping: lives long enough that nothing dies during the run.
void BM_ParticlesUpdate(benchmark::State& state) {
    plat::PartSystem ps = plat::part_system_create();
    plat::PartEmitter em = plat::part_emitter_create(ps);
    plat::part_emitter_region(ps, em, 0, 1080, 0, 1920, plat::EmitterShape::rectangle,
                              plat::EmitterDistr::linear);
    plat::PartType t = make_type(plat::PartShape::sphere, 0.05, 1 << 30, 1 << 30);
    plat::part_emitter_burst(ps, em, t, kLive);
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        plat::part_system_update(ps);
        benchmark::DoNotOptimize(plat::part_particles_count(ps));
    }
    set_particles_per_ms(state, start);
    plat::part_system_destroy(ps);
    plat::part_type_destroy(t);
}

// A steady state: particles die and are replaced by bursts each frame, three images drawn.
void BM_ParticlesUpdateDraw(benchmark::State& state) {
    plat::RenderConfig rc;
    rc.backend = plat::RenderBackend::offscreen;
    rc.width = 1080;
    rc.height = 1920;
    if (!plat::render_init(rc)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    plat::PartSystem ps = plat::part_system_create();
    plat::PartEmitter em = plat::part_emitter_create(ps);
    plat::part_emitter_region(ps, em, 140, 940, 360, 1560, plat::EmitterShape::ellipse,
                              plat::EmitterDistr::gaussian);
    plat::PartType types[] = {make_type(plat::PartShape::sphere, 0.05, 30, 60),
                              make_type(plat::PartShape::pixel, 2, 60, 120),
                              make_type(plat::PartShape::disk, 0.12, 20, 50)};
    for (plat::PartType t : types) plat::part_emitter_burst(ps, em, t, kLive / 3);
    int next = 0;
    long long draw_calls = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        plat::render_begin_frame(plat::c_black);
        plat::render_use_world(0, 0, 1080, 1920);
        plat::part_system_update(ps);
        int missing = kLive - plat::part_particles_count(ps);
        if (missing > 0) plat::part_emitter_burst(ps, em, types[next++ % 3], missing);
        plat::part_system_drawit(ps);
        plat::render_end_frame();
        draw_calls += plat::render_stats().draw_calls;
    }
    set_particles_per_ms(state, start);
    state.counters["draw_calls"] = double(draw_calls) / double(state.iterations());
    plat::part_system_destroy(ps);
    for (plat::PartType t : types) plat::part_type_destroy(t);
    plat::render_shutdown();
}

}  // namespace

BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdateDraw)->Unit(benchmark::kMillisecond);
