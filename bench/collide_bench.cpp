// Collision queries in a crowded star system: 500 instances of mixed masks (circles, boxes,
// turned, scaled and mirrored) down a tall play column, asked what the objects ask every step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "platform/collide/collide.h"
#include "platform/loop/engine.h"

namespace {

class o_bench_body : public plat::Instance {
    PLAT_KIND(o_bench_body, plat::Instance)
};
class o_bench_rock : public o_bench_body {
    PLAT_KIND(o_bench_rock, o_bench_body)
};
class o_bench_mover : public plat::Instance {
    PLAT_KIND(o_bench_mover, plat::Instance)
};

constexpr int kBodies = 500;
constexpr double kColumnW = 1080, kColumnH = 12000;

plat::SpriteId add_mask(const char* name, int w, int h, plat::MaskShape m) {
    plat::SpriteDef d;
    d.name = name;
    d.frames.push_back(plat::Image(w, h));
    d.xorig = w / 2.0;
    d.yorig = h / 2.0;
    d.mask = m;
    d.bbox_auto = false;
    d.bbox = plat::BBox{0, 0, w - 1, h - 1};
    return plat::sprite_add(std::move(d));
}

struct Probe {
    double x, y, dx, dy;  // a query point, and a line's run from it
};

// A room with the bodies and one mover, and fixed query points spread over the column.
class Crowd {
public:
    Crowd() {
        plat::engine_reset();
        plat::RoomDef r;
        r.name = "r_bench_collide";
        r.height = kColumnH;
        plat::room_enter_now(plat::room_add(r));
        plat::SpriteId ball = add_mask("spr_bench_ball", 96, 96, plat::MaskShape::circle);
        plat::SpriteId slab = add_mask("spr_bench_slab", 120, 40, plat::MaskShape::box);
        plat::SpriteId ship = add_mask("spr_bench_ship", 48, 64, plat::MaskShape::box);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> ux(0, kColumnW), uy(0, kColumnH), ua(0, 360);
        std::uniform_real_distribution<double> us(0.5, 2);
        for (int i = 0; i < kBodies; ++i) {
            plat::Instance* b = i % 3 == 0 ? plat::create<o_bench_rock>(ux(rng), uy(rng))
                                           : plat::create<o_bench_body>(ux(rng), uy(rng));
            b->sprite_index = i % 2 ? ball : slab;
            b->image_xscale = (i % 5 == 0 ? -1 : 1) * us(rng);
            b->image_yscale = us(rng);
            b->image_angle = i % 4 == 0 ? 0 : ua(rng);
        }
        plat::Instance* m = plat::create<o_bench_mover>(0, 0);
        m->sprite_index = ship;
        m->image_angle = 30;
        mover = m->id;
        // Lines as long as a laser beam, in any direction.
        std::uniform_real_distribution<double> reach(-750, 750);
        for (int i = 0; i < 256; ++i) probes.push_back({ux(rng), uy(rng), reach(rng), reach(rng)});
    }
    ~Crowd() { plat::engine_reset(); }

    plat::InstId mover = plat::noone;
    std::vector<Probe> probes;
};

// Runs one query per iteration over the probes and reports queries per millisecond of wall time.
template <class Query>
void run(benchmark::State& state, Query&& query) {
    Crowd c;
    size_t k = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(query(c, c.probes[k++ % c.probes.size()]));
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    state.counters["queries_per_ms"] = ms > 0 ? double(state.iterations()) / ms : 0;
}

void BM_CollisionCircle(benchmark::State& state) {
    run(state, [](Crowd&, const Probe& p) {
        return plat::collision_circle(p.x, p.y, 85, o_bench_body::kind_id());
    });
}

void BM_CollisionCircleList(benchmark::State& state) {
    run(state, [](Crowd&, const Probe& p) {
        return plat::collision_circle_list(p.x, p.y, 300, o_bench_body::kind_id());
    });
}

void BM_PlaceMeeting(benchmark::State& state) {
    run(state, [](Crowd& c, const Probe& p) {
        return plat::place_meeting(p.x, p.y, o_bench_body::kind_id(), c.mover);
    });
}

void BM_CollisionLineList(benchmark::State& state) {
    run(state, [](Crowd&, const Probe& p) {
        return plat::collision_line_list(p.x, p.y, p.x + p.dx, p.y + p.dy,
                                         o_bench_rock::kind_id());
    });
}

void BM_InstanceNearest(benchmark::State& state) {
    run(state, [](Crowd&, const Probe& p) {
        return plat::instance_nearest(p.x, p.y, o_bench_body::kind_id());
    });
}

}  // namespace

BENCHMARK(BM_CollisionCircle);
BENCHMARK(BM_CollisionCircleList);
BENCHMARK(BM_PlaceMeeting);
BENCHMARK(BM_CollisionLineList);
BENCHMARK(BM_InstanceNearest);
