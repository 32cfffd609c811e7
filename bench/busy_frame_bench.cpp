// One logic frame of a busy run: thirty planets with their satellites, six turrets of each kind
// firing, laser beams cut by asteroids, ten comets, wormholes, the equipped Kay bot on its routes,
// and the autopiloted character with its jetpack and trails, at high graphics. Each case prints
// microseconds per frame with the live instances and particles; the last, the frames per second
// of the autoplayed game as `--headless --no-draw --autoplay` runs it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/abilities.h"
#include "actors/starsobj/asteroids.h"
#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/store/o_store.h"
#include "app/autoplay.h"
#include "app/program.h"
#include "bench/game_boot.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/particles/particles.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;
using test_support::TurretKind;

constexpr double kTop = -1920;  // the view's top edge at the start

// The scene over the screens above the start, and the character standing on the lowest planet.
o_player* lay_busy_scene() {
    // Kay, by the equipment the character's creation reads.
    if (auto* store = plat::inst<o_store>()) store->item_equip[storefront_bot][0] = bot_kay;
    o_planet_par* first = nullptr;
    for (int i = 0; i < 30; ++i) {
        const PlanetSize size = i % 3 == 0 ? planet_large : i % 3 == 1 ? planet_medium : planet_small;
        auto* pl = test_support::place_planet(size, i % 2 ? 300 : 780, -300.0 - 420.0 * i);
        if (!pl) continue;
        if (!first) first = pl;
        if (i % 3 == 0) {
            test_support::place_moon(*pl, planet_small, 330, 30.0 * i, 0.8);
        } else {
            for (int s = 0; s < 3; ++s)
                test_support::place_drkMtr_orbit(o_orb_drkMtr::kind_id(), *pl, 240, 120.0 * s,
                                                 1.5);
        }
    }
    // Made after the planets, before the turrets: a new character sends turrets away.
    o_player* p = plat::create<o_player>(first->x, first->y - 1800, "lyr_player");
    p->user_is_ai = 1;
    const TurretKind kinds[] = {TurretKind::bullet, TurretKind::laser, TurretKind::missile};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 6; ++i) {
            const double x = i % 2 ? 120 : 960, y = -250 - 90.0 * (i + 6 * k);
            test_support::place_turret(kinds[k], x, y);
            // Each laser's beam toward the middle meets an asteroid.
            if (kinds[k] == TurretKind::laser) test_support::place_asteroid(x < 540 ? 330 : 750, y);
        }
    }
    for (int i = 0; i < 10; ++i) test_support::place_comet(100.0 + 95 * i, kTop - 600 - 150 * i);
    test_support::place_wormhole_pair(200, -1300, 880, -2500);
    test_support::place_wormhole_pair(880, -3400, 200, -4600);
    for (int i = 0; i < 12; ++i)
        test_support::place_drkMtr(140.0 + 70 * i, kTop + 200 - 40.0 * (i % 4));
    return p;
}

void camera_follow(const o_player& p) {
    auto* c = plat::inst<core::o_cam>();
    if (!c) return;
    c->flw_targ_id = p.id;
    c->flw_x = c->x;
    c->flw_y = c->y;
    c->localState = core::camLS_follow;
}

int particles_live() {
    const core::o_vis* v = plat::inst<core::o_vis>();
    if (!v) return 0;
    int n = 0;
    for (plat::PartSystem ps :
         {v->part_system_fg, v->part_system_mg, v->part_system_bg, v->part_system_gui})
        n += plat::part_particles_count(ps);
    return n;
}

int bots_live() {
    int n = 0;
    plat::for_each_instance_named(core::pending::o_bot_par::kind, [&](plat::Instance&) { ++n; });
    return n;
}

// Shields topped up, so every measured frame is a busy frame of play and not the end of the
// run; and the hazards the climb has left below the view laid again above it, so the view keeps
// its eighteen turrets, their asteroids and the comets wherever the character has got to.
void keep_playing(o_player& p) {
    auto* pk = plat::inst<o_pickups>();
    while (pk && p.shield_crnt < 3 && scr_powerup_take_and_run(*pk, pwrup_player_shield)) {
    }
    const auto* cam = plat::inst<core::o_cam>();
    if (!cam) return;
    const double lift = cam->cam_h + 400;
    auto relay = [&](o_starS_obj_par& o) {
        if (o.y < cam->cam_end_y + 200) return;
        o.anch_write(core::pos_y, o.posAnch.crnt(core::pos_y) - lift);
        o.y -= lift;
    };
    plat::each<o_turret_par>(relay);
    plat::each<o_asteroid_par>(relay);
    plat::each<o_comet>(relay);
}

void BM_BusyFrameLogic(benchmark::State& state) {
    test_support::HarnessConfig cfg;
    cfg.seed = 9;
    test_support::GameHarness h(cfg);
    if (!h.booted()) {
        state.SkipWithError("boot failed");
        return;
    }
    test_support::enter_empty_space(h, kTop);
    core::gS_set(core::gS_play);
    test_support::menu_wheel_off();
    o_player* p = lay_busy_scene();
    const plat::InstId pid = p->id;
    h.step(40);  // the intro, the pop-ins, the turrets' first charge
    camera_follow(*p);
    // A full jetpack for the first half minute of the climb, with its trail.
    p->ability_crnt = ability_jetpack;
    p->ability_mag_crnt = p->ability_mag_prcnt = 1;
    double instances = 0, particles = 0, bots = 0, play = 0, shots = 0, beams = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p = plat::inst_get<o_player>(pid);
        if (!p) {
            state.SkipWithError("the character is gone");
            break;
        }
        keep_playing(*p);
        state.ResumeTiming();
        h.step();
        state.PauseTiming();
        instances += plat::instance_number(plat::Instance::kind_id());
        particles += particles_live();
        bots += bots_live();
        play += core::gameState == core::gS_play;
        shots += plat::instance_number(o_bullet_par::kind_id());
        plat::each<o_turret_laser_par>([&](o_turret_laser_par& t) { beams += t.laser_len_crnt > 0; });
        state.ResumeTiming();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["instances"] = instances / n;
    state.counters["particles"] = particles / n;
    state.counters["bots"] = bots / n;
    state.counters["shots"] = shots / n;  // bullets, missiles and comets in flight
    state.counters["beams"] = beams / n;
    state.counters["in_play"] = play / n;  // the rest are the short freezes of hits
    plat::log_clear();
}

// The whole autoplayed game, menus and run starts included, as the soak and the determinism
// runs play it.
void BM_AutoplayNoDrawFps(benchmark::State& state) {
    const std::string dir = "/tmp/busy_frame_bench_autoplay";
    std::filesystem::remove_all(dir);
    app::Program prog;
    if (!bench::game_boot(prog, false, 5, dir)) {
        state.SkipWithError("boot failed");
        return;
    }
    app::Autoplay autoplay;
    autoplay.start();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) prog.frame();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["fps"] = s > 0 ? double(state.iterations()) / s : 0;
    autoplay.stop();
    prog.shutdown();
    plat::log_clear();
}

}  // namespace

BENCHMARK(BM_BusyFrameLogic)->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoplayNoDrawFps)->Iterations(20000)->Unit(benchmark::kMicrosecond);
