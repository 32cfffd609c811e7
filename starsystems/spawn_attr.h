// The spawn-attribute lists: for each star system, which kinds of object the chunk generator
// places in a chunk, how many spawner calls each kind gets, and which variants each spawner
// chooses. One typed record per spawn kind, each naming its spawner; a list holds the ten.
//
// Weights are drawn with roll_weight (generator.h); a flag counts as set when it is above one
// half. The lists are built once per system by its builder and never change afterwards.
#pragma once

#include <array>

namespace starsystems {

class o_starS;

// The kinds the generator places, in the order it handles them within a chunk.
enum SpawnKind : int {
    spwn_planet = 0,
    spwn_drkMtr = 1,
    spwn_asteroid = 2,
    spwn_turret = 3,
    spwn_alien = 4,
    spwn_astronaut = 5,
    spwn_powerup = 6,
    spwn_ability = 7,
    spwn_comet = 8,
    spwn_wormhole = 9,
};
constexpr int kSpawnKindTotal = 10;

// A chunk's band: x1..x2 across, y1 the lower edge (the larger y), y2 the upper.
struct ChunkBand {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

using Weights3 = std::array<double, 3>;
using Weights4 = std::array<double, 4>;

// What every kind's record begins with: the kind is handled only when spwnAtr_enable is exactly
// 1, and spwnAtr_num_w weighs 0, 1, 2 and 3 spawner calls a chunk.
struct SpawnAtrHead {
    double spwnAtr_enable = 0;
    Weights4 spwnAtr_num_w{};
};

template <class Rec>
using SpawnRoutine = void (*)(o_starS&, const ChunkBand&, const Rec&);

// The four kinds whose records end after the head.
struct SpawnAtrPlain : SpawnAtrHead {
    SpawnRoutine<SpawnAtrPlain> spwnAtr_scrpt = nullptr;
};

struct SpawnAtrPlanet : SpawnAtrHead {
    SpawnRoutine<SpawnAtrPlanet> spwnAtr_scrpt = nullptr;
    Weights3 planet_size_w{};  // small, medium, large
    double orbit_planet_enable = 0;
    Weights4 orbit_planet_num_w{};  // moons
    double orbit_orb_enable = 0;
    Weights4 orbit_orb_num_w{};
    double orbit_asteroid_enable = 0;
    Weights4 orbit_asteroid_num_w{};
    double orbit_alien_enable = 0;
    Weights4 orbit_alien_num_w{};
};

struct SpawnAtrDrkMtr : SpawnAtrHead {
    SpawnRoutine<SpawnAtrDrkMtr> spwnAtr_scrpt = nullptr;
    Weights3 drkMtr_pattern_w{};  // single, triangle, line between planets
    double drkMtr_line_num_max = 0;
    double drkMtr_super_spwn_chance = 0;  // points out of 0..100
};

struct SpawnAtrTurret : SpawnAtrHead {
    SpawnRoutine<SpawnAtrTurret> spwnAtr_scrpt = nullptr;
    Weights3 turret_type_w{};  // bullet, laser, missile
};

struct SpawnAtrPowerup : SpawnAtrHead {
    SpawnRoutine<SpawnAtrPowerup> spwnAtr_scrpt = nullptr;
    std::array<double, 12> powerup_w{};  // by PowerupId
};

struct SpawnAtrAbility : SpawnAtrHead {
    SpawnRoutine<SpawnAtrAbility> spwnAtr_scrpt = nullptr;
    std::array<double, 2> ability_w{};  // jetpack, reserved
};

struct SpawnAtrWormhole : SpawnAtrHead {
    SpawnRoutine<SpawnAtrWormhole> spwnAtr_scrpt = nullptr;
    Weights3 wormhole_dist_w{};  // the classes of wormhole_dist_max
};

// One system's ten records, one per SpawnKind.
struct SpawnAttrList {
    SpawnAtrPlanet planet;
    SpawnAtrDrkMtr drkMtr;
    SpawnAtrPlain asteroid;
    SpawnAtrTurret turret;
    SpawnAtrPlain alien;
    SpawnAtrPlain astronaut;
    SpawnAtrPowerup powerup;
    SpawnAtrAbility ability;
    SpawnAtrPlain comet;
    SpawnAtrWormhole wormhole;
};

// Runs fn on the record of `kind` (typed), so a caller handles every kind with one body.
template <class F>
decltype(auto) spawnAtr_visit(const SpawnAttrList& l, SpawnKind kind, F&& fn) {
    switch (kind) {
        case spwn_planet:
            return fn(l.planet);
        case spwn_drkMtr:
            return fn(l.drkMtr);
        case spwn_asteroid:
            return fn(l.asteroid);
        case spwn_turret:
            return fn(l.turret);
        case spwn_alien:
            return fn(l.alien);
        case spwn_astronaut:
            return fn(l.astronaut);
        case spwn_powerup:
            return fn(l.powerup);
        case spwn_ability:
            return fn(l.ability);
        case spwn_comet:
            return fn(l.comet);
        case spwn_wormhole:
        default:
            return fn(l.wormhole);
    }
}

// The spawner of each kind. A kind whose spawner is not built yet has none here, so its calls
// are skipped until it is.
struct SpawnRoutines {
    SpawnRoutine<SpawnAtrPlanet> planet = nullptr;
    SpawnRoutine<SpawnAtrDrkMtr> drkMtr = nullptr;
    SpawnRoutine<SpawnAtrPlain> asteroid = nullptr;
    SpawnRoutine<SpawnAtrTurret> turret = nullptr;
    SpawnRoutine<SpawnAtrPlain> alien = nullptr;
    SpawnRoutine<SpawnAtrPlain> astronaut = nullptr;
    SpawnRoutine<SpawnAtrPowerup> powerup = nullptr;
    SpawnRoutine<SpawnAtrAbility> ability = nullptr;
    SpawnRoutine<SpawnAtrPlain> comet = nullptr;
    SpawnRoutine<SpawnAtrWormhole> wormhole = nullptr;
};
extern const SpawnRoutines kSpawnRoutines;

// A flag of a list: set when above one half.
inline bool spwnAtr_flag(double v) {
    return v > 0.5;
}

// The builders, one per system id (0 Sol to 13 Proxima); each returns that system's list.
SpawnAttrList scr_starS_proc_spwnAtr_lst_0();
SpawnAttrList scr_starS_proc_spwnAtr_lst_1();
SpawnAttrList scr_starS_proc_spwnAtr_lst_2();
SpawnAttrList scr_starS_proc_spwnAtr_lst_3();
SpawnAttrList scr_starS_proc_spwnAtr_lst_4();
SpawnAttrList scr_starS_proc_spwnAtr_lst_5();
SpawnAttrList scr_starS_proc_spwnAtr_lst_6();
SpawnAttrList scr_starS_proc_spwnAtr_lst_7();
SpawnAttrList scr_starS_proc_spwnAtr_lst_8();
SpawnAttrList scr_starS_proc_spwnAtr_lst_9();
SpawnAttrList scr_starS_proc_spwnAtr_lst_10();
SpawnAttrList scr_starS_proc_spwnAtr_lst_11();
SpawnAttrList scr_starS_proc_spwnAtr_lst_12();
SpawnAttrList scr_starS_proc_spwnAtr_lst_13();

// The builders in id order.
using SpawnAttrBuilder = SpawnAttrList (*)();
extern const std::array<SpawnAttrBuilder, 14> kSpawnAttrBuilders;

}  // namespace starsystems
