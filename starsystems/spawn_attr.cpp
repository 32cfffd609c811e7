/*
 * Builds a star system's spawn-attribute list from constant tables indexed by system id, 0 to 13.
 * Call counts, planet data and drkMtr data sit in three parallel tables; spwnAtr_lst_build copies
 * one row of each into a fresh list, adds the values that do not come from a table, and stores
 * each kind's spawner beside its weights. The public builders only bind an id, so that they fit
 * the argument-free pointer type of kSpawnAttrBuilders. No random number is drawn here and nothing
 * is kept between calls: the weights take effect later, when a spawner in spawners.cpp receives
 * its record.
 */
#include "starsystems/spawn_attr.h"

#include "starsystems/spawners.h"

namespace starsystems {

// The extern declaration in the header gives this const table external linkage. spwnAtr_lst_build
// copies the pointers into every list it makes, so a list carries its own spawners.
const SpawnRoutines kSpawnRoutines = {
    .planet = scr_starS_gen_proc_spwn_planet,
    .drkMtr = scr_starS_gen_proc_spwn_drkMtr,
    .asteroid = scr_starS_gen_proc_spwn_asteroid,
    .turret = scr_starS_gen_proc_spwn_turret,
    .alien = scr_starS_gen_proc_spwn_alien,
    .astronaut = scr_starS_gen_proc_spwn_astronaut,
    .powerup = scr_starS_gen_proc_spwn_powerup,
    .ability = scr_starS_gen_proc_spwn_ability,
    .comet = scr_starS_gen_proc_spwn_comet,
    .wormhole = scr_starS_gen_proc_spwn_wormhole,
};

namespace {

// All four weights at 0 is the mark any() reads as a kind or satellite that is off.
constexpr Weights4 kOff4{0, 0, 0, 0};

// Count weights of every kind but the free alien, which is off in every system. A kind whose
// weights are all 0 is off, except Sol's turrets and astronauts: on, with nothing to count.
struct CountRow {
    // The rows below fill these by position, and the columns share one type, so a changed order
    // here would compile and silently swap the kinds.
    Weights4 planet, drkMtr, asteroid, turret, astronaut, powerup, ability, comet, wormhole;
};
// The position in the weights is the number of calls: 90 chances in 100 for none and 10 for one,
// about one call in ten chunks.
constexpr Weights4 kAstronaut{90, 10, 0, 0};
constexpr Weights4 kPowerup{93, 7, 0, 0};
constexpr Weights4 kAbility{93, 7, 0, 0};
constexpr Weights4 kWormhole{95, 5, 0, 0};
// The row index is the system id. Sol's planet cell {0, 20, 70, 10} means one call 20 times in
// 100, two 70 times and three 10 times, 1.9 on average. std::array fills missing rows at the end
// with zeros instead of refusing to compile, so adding or dropping a row shifts the ids after it
// unnoticed.
constexpr std::array<CountRow, 14> kCounts = {{
    {{0, 20, 70, 10}, {20, 70, 10, 0}, {60, 40, 0, 0}, kOff4, kOff4, kOff4, kOff4, kOff4, kOff4},
    {{0, 40, 50, 10},
     {10, 80, 10, 0},
     {50, 50, 0, 0},
     {75, 25, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {95, 5, 0, 0},
     kWormhole},
    {{0, 40, 50, 10},
     {5, 80, 15, 0},
     {40, 50, 10, 0},
     {65, 35, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {90, 7, 3, 0},
     kWormhole},
    {{0, 40, 50, 10},
     {5, 70, 25, 0},
     {40, 50, 10, 0},
     {60, 40, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {90, 7, 3, 0},
     kWormhole},
    {{0, 40, 50, 10},
     {0, 75, 25, 0},
     {40, 50, 10, 0},
     {60, 40, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {90, 7, 3, 0},
     kWormhole},
    {{0, 40, 50, 10},
     {0, 75, 25, 0},
     {40, 50, 10, 0},
     {60, 40, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {85, 10, 5, 0},
     kWormhole},
    {{0, 0, 60, 40},
     {0, 75, 25, 0},
     {40, 50, 10, 0},
     {50, 50, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {85, 10, 5, 0},
     kWormhole},
    {{0, 20, 50, 30},
     {5, 75, 10, 10},
     {40, 50, 10, 0},
     {50, 50, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {85, 10, 5, 0},
     kWormhole},
    {{0, 20, 50, 30},
     {5, 75, 10, 10},
     {40, 50, 10, 0},
     {50, 50, 0, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {80, 10, 7, 3},
     kWormhole},
    {{0, 20, 50, 30},
     {5, 75, 10, 10},
     {40, 50, 10, 0},
     {45, 50, 5, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {80, 10, 7, 3},
     kWormhole},
    {{0, 20, 50, 30},
     {5, 75, 10, 10},
     {40, 50, 10, 0},
     {45, 50, 5, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {80, 10, 7, 3},
     kWormhole},
    {{0, 20, 50, 30},
     {0, 60, 30, 10},
     {40, 50, 10, 0},
     {45, 50, 5, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {75, 13, 8, 4},
     kWormhole},
    {{0, 20, 50, 30},
     {0, 60, 30, 10},
     {40, 50, 10, 0},
     {40, 50, 10, 0},
     kAstronaut,
     kPowerup,
     kAbility,
     {75, 13, 8, 4},
     kWormhole},
    {{0, 30, 40, 30},
     {0, 10, 50, 40},
     {50, 45, 5, 0},
     {35, 50, 10, 5},
     kAstronaut,
     {90, 10, 0, 0},
     kAbility,
     {75, 13, 8, 4},
     kWormhole},
}};

// The planet's sizes and its four satellite groups; an all-zero group is a satellite that is off.
struct PlanetRow {
    // In the order small, medium, large. The small weight is 0 in every row, so the size roll is
    // between medium and large.
    Weights3 size;
    Weights4 moons, orbs, asteroids, aliens;
};
constexpr Weights4 k85_15{85, 15, 0, 0};
constexpr Weights4 k95_5{95, 5, 0, 0};
constexpr Weights4 k75_25{75, 25, 0, 0};
constexpr Weights4 k75_20_5{75, 20, 5, 0};
// Indexed by system id like kCounts. The share of large planets falls from 20 in row 1 to 3 in
// rows 12 and 13, while Sol has medium ones alone and no satellites.
constexpr std::array<PlanetRow, 14> kPlanets = {{
    {{0, 100, 0}, kOff4, kOff4, kOff4, kOff4},
    {{0, 80, 20}, {90, 10, 0, 0}, k95_5, kOff4, k95_5},
    {{0, 81, 19}, k95_5, k95_5, k85_15, {90, 10, 0, 0}},
    {{0, 82, 18}, {90, 10, 0, 0}, {90, 10, 0, 0}, k95_5, k85_15},
    {{0, 83, 17}, k85_15, {90, 10, 0, 0}, k95_5, {80, 20, 0, 0}},
    {{0, 84, 16}, k85_15, k85_15, k95_5, {80, 20, 0, 0}},
    {{0, 85, 15}, k85_15, k85_15, k95_5, {80, 20, 0, 0}},
    {{0, 87, 13}, k85_15, k85_15, k95_5, k75_25},
    {{0, 89, 11}, k85_15, k85_15, k95_5, k75_25},
    {{0, 91, 9}, k85_15, k85_15, k95_5, k75_25},
    {{0, 93, 7}, k85_15, k85_15, k95_5, k75_20_5},
    {{0, 95, 5}, k85_15, k85_15, k95_5, k75_20_5},
    {{0, 97, 3}, k85_15, k85_15, k95_5, k75_20_5},
    {{0, 97, 3}, {90, 10, 0, 0}, {80, 20, 0, 0}, k95_5, k75_20_5},
}};

struct DrkMtrRow {
    // In the order single, triangle, line, matching the switch in scr_starS_gen_proc_spwn_drkMtr.
    Weights3 pattern;
    double line_num_max;
};
// Shared by systems 4 to 12: no single orbs, 30 in 100 triangles, 70 lines of at most 4 orbs.
constexpr DrkMtrRow kDrkMtrHabodagOn{{0, 30, 70}, 4};
constexpr std::array<DrkMtrRow, 14> kDrkMtr = {{
    {{0, 0, 100}, 2},
    {{20, 0, 80}, 3},
    {{10, 10, 80}, 3},
    {{0, 20, 80}, 3},
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    kDrkMtrHabodagOn,
    {{0, 25, 75}, 5},
}};
// Compared with a whole draw from 0 to 100, so 1 lets the draws 0 and 1 through; the controller's
// increment is added before the comparison.
constexpr double kDrkMtrSuperChance = 1;

// Bullet, laser and missile weights, summing to 100 in each step. Ids 3 to 8 share {60, 15, 25},
// and 12 and 13 fall through to the last line.
constexpr Weights3 turret_types(int id) {
    if (id <= 2) return {70, 10, 20};
    if (id <= 8) return {60, 15, 25};
    if (id <= 11) return {50, 20, 30};
    return {40, 25, 35};
}

bool any(const Weights4& w) {
    return w[0] != 0 || w[1] != 0 || w[2] != 0 || w[3] != 0;
}

// A template because spwnAtr_scrpt is declared in each record type, not in the shared head. The
// types also stop a spawner from being stored in a record of another type, but the four plain
// kinds share one type, so a mix-up among those compiles.
template <class Rec>
void head_set(Rec& r, const Weights4& counts, bool on, SpawnRoutine<Rec> routine) {
    r.spwnAtr_enable = on ? 1 : 0;
    r.spwnAtr_num_w = counts;
    r.spwnAtr_scrpt = routine;
}

// Derives the flag from the weights, so the two cannot disagree: kOff4 gives 0, {95, 5, 0, 0}
// gives 1.
void satellite_set(double& flag, Weights4& w, const Weights4& row) {
    flag = any(row) ? 1 : 0;
    w = row;
}

// Requires an id from 0 to 13; the table lookups are not range-checked.
SpawnAttrList spwnAtr_lst_build(int id) {
    const CountRow& c = kCounts[size_t(id)];
    const PlanetRow& p = kPlanets[size_t(id)];
    const SpawnRoutines& r = kSpawnRoutines;
    // Sol has its turret and astronaut kinds on, with nothing to count.
    const bool sol = id == 0;
    SpawnAttrList l;

    head_set(l.planet, c.planet, true, r.planet);
    l.planet.planet_size_w = p.size;
    satellite_set(l.planet.orbit_planet_enable, l.planet.orbit_planet_num_w, p.moons);
    satellite_set(l.planet.orbit_orb_enable, l.planet.orbit_orb_num_w, p.orbs);
    satellite_set(l.planet.orbit_asteroid_enable, l.planet.orbit_asteroid_num_w, p.asteroids);
    satellite_set(l.planet.orbit_alien_enable, l.planet.orbit_alien_num_w, p.aliens);

    head_set(l.drkMtr, c.drkMtr, true, r.drkMtr);
    l.drkMtr.drkMtr_pattern_w = kDrkMtr[size_t(id)].pattern;
    l.drkMtr.drkMtr_line_num_max = kDrkMtr[size_t(id)].line_num_max;
    l.drkMtr.drkMtr_super_spwn_chance = kDrkMtrSuperChance;

    head_set(l.asteroid, c.asteroid, true, r.asteroid);
    head_set(l.turret, c.turret, sol || any(c.turret), r.turret);
    l.turret.turret_type_w = turret_types(id);
    // The record still gets its spawner although the kind is off. The aliens of these lists come
    // from the planet record's orbit_alien weights.
    head_set(l.alien, kOff4, false, r.alien);
    head_set(l.astronaut, c.astronaut, sol || any(c.astronaut), r.astronaut);

    head_set(l.powerup, c.powerup, any(c.powerup), r.powerup);
    // Equal weights for the twelve power-ups; the spawner sets those that are not enabled to 0
    // before it rolls.
    l.powerup.powerup_w.fill(1);
    head_set(l.ability, c.ability, any(c.ability), r.ability);
    // With the second weight at 0, the roll can only give ability 0.
    l.ability.ability_w = {1, 0};
    head_set(l.comet, c.comet, any(c.comet), r.comet);
    head_set(l.wormhole, c.wormhole, any(c.wormhole), r.wormhole);
    // Three equal weights: each distance class is as likely as the others.
    l.wormhole.wormhole_dist_w = {3, 3, 3};
    return l;
}

}  // namespace

SpawnAttrList scr_starS_proc_spwnAtr_lst_0() {
    return spwnAtr_lst_build(0);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_1() {
    return spwnAtr_lst_build(1);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_2() {
    return spwnAtr_lst_build(2);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_3() {
    return spwnAtr_lst_build(3);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_4() {
    return spwnAtr_lst_build(4);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_5() {
    return spwnAtr_lst_build(5);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_6() {
    return spwnAtr_lst_build(6);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_7() {
    return spwnAtr_lst_build(7);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_8() {
    return spwnAtr_lst_build(8);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_9() {
    return spwnAtr_lst_build(9);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_10() {
    return spwnAtr_lst_build(10);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_11() {
    return spwnAtr_lst_build(11);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_12() {
    return spwnAtr_lst_build(12);
}
SpawnAttrList scr_starS_proc_spwnAtr_lst_13() {
    return spwnAtr_lst_build(13);
}

// The position has to equal the system id, because a caller picks the builder by index alone.
const std::array<SpawnAttrBuilder, 14> kSpawnAttrBuilders = {
    scr_starS_proc_spwnAtr_lst_0,  scr_starS_proc_spwnAtr_lst_1,  scr_starS_proc_spwnAtr_lst_2,
    scr_starS_proc_spwnAtr_lst_3,  scr_starS_proc_spwnAtr_lst_4,  scr_starS_proc_spwnAtr_lst_5,
    scr_starS_proc_spwnAtr_lst_6,  scr_starS_proc_spwnAtr_lst_7,  scr_starS_proc_spwnAtr_lst_8,
    scr_starS_proc_spwnAtr_lst_9,  scr_starS_proc_spwnAtr_lst_10, scr_starS_proc_spwnAtr_lst_11,
    scr_starS_proc_spwnAtr_lst_12, scr_starS_proc_spwnAtr_lst_13,
};

}  // namespace starsystems
