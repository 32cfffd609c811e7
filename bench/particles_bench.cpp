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

// Three images, each keeping a third of the particles: its dead are replaced by a burst every
// frame. Timed from the steady state on, over the same frames for every build (a shared pool
// drifted towards its longest-lived image, so its cost hung on how many frames were run).
constexpr int kWarmFrames = 120;  // past the longest first lives
constexpr int kDrawFrames = 30;

void BM_ParticlesUpdateDraw(benchmark::State& state) {
    plat::RenderConfig rc;
    rc.backend = plat::RenderBackend::offscreen;
    rc.width = 1080;
    rc.height = 1920;
    if (!plat::render_init(rc)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    struct Stream {
        plat::PartSystem ps;
        plat::PartEmitter em;
        plat::PartType t;
    };
    Stream streams[] = {{0, 0, make_type(plat::PartShape::sphere, 0.05, 30, 60)},
                        {0, 0, make_type(plat::PartShape::pixel, 2, 60, 120)},
                        {0, 0, make_type(plat::PartShape::disk, 0.12, 20, 50)}};
    for (Stream& s : streams) {
        s.ps = plat::part_system_create();
        s.em = plat::part_emitter_create(s.ps);
        plat::part_emitter_region(s.ps, s.em, 140, 940, 360, 1560, plat::EmitterShape::ellipse,
                                  plat::EmitterDistr::gaussian);
        plat::part_emitter_burst(s.ps, s.em, s.t, kLive / 3);
    }
    auto frame = [&] {
        plat::render_begin_frame(plat::c_black);
        plat::render_use_world(0, 0, 1080, 1920);
        for (Stream& s : streams) {
            plat::part_system_update(s.ps);
            int missing = kLive / 3 - plat::part_particles_count(s.ps);
            if (missing > 0) plat::part_emitter_burst(s.ps, s.em, s.t, missing);
        }
        for (Stream& s : streams) plat::part_system_drawit(s.ps);
        plat::render_end_frame();
    };
    for (int i = 0; i < kWarmFrames; ++i) frame();
    long long draw_calls = 0;
    Clock::time_point start = Clock::now();
    for (auto _ : state) {
        frame();
        draw_calls += plat::render_stats().draw_calls;
    }
    set_particles_per_ms(state, start);
    state.counters["draw_calls"] = double(draw_calls) / double(state.iterations());
    for (Stream& s : streams) {
        plat::part_system_destroy(s.ps);
        plat::part_type_destroy(s.t);
    }
    plat::render_shutdown();
}

}  // namespace

BENCHMARK(BM_ParticlesUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesUpdateDraw)->Iterations(kDrawFrames)->Unit(benchmark::kMillisecond);
