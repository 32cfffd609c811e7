/*
 * Compares the spawn attribute list of each of the 14 star systems with a design table written as
 * short strings. The test calls one builder per system, parses the matching table row and checks
 * switches, weights, limits and spawner functions against it. Small helpers bring both sides to
 * vectors of double, so that a group must agree in length as well as in values. No game is
 * started: the builders are called directly and their results only read.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "starsystems/spawn_attr.h"
#include "starsystems/spawners.h"

namespace {

using namespace starsystems;

// The level design as the designers wrote it down: a weight group as "w0/w1/w2(/w3)", "off" for
// a kind or satellite that is switched off.
struct DesignRow {
    // The column order is tied by hand to the expect_head calls in the test, so a new column or a
    // changed order must be made in both places. The free alien has no column, because it is
    // expected to be off in all systems.
    const char* counts[9];  // planet, dark matter, asteroid, turret, astronaut, power-up,
                            // ability, comet, wormhole
    const char* planet[5];  // sizes, moons, circling orbs, circling asteroids, surface aliens
    // Three weights, never "off": the test parses this group without asking is_off first. The same
    // holds for the turret group below and for the planet sizes.
    const char* pattern;
    int line_max;
    // Weights of the turret types, not to be confused with the turret column of counts, which
    // weighs how many there are.
    const char* turret;
};

// clang-format off
const DesignRow kDesign[14] = {
    {{"0/20/70/10", "20/70/10/0", "60/40/0/0", "0/0/0/0", "0/0/0/0", "off", "off", "off", "off"},
     {"0/100/0", "off", "off", "off", "off"}, "0/0/100", 2, "70/10/20"},
    {{"0/40/50/10", "10/80/10/0", "50/50/0/0", "75/25/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "95/5/0/0", "95/5/0/0"},
     {"0/80/20", "90/10/0/0", "95/5/0/0", "off", "95/5/0/0"}, "20/0/80", 3, "70/10/20"},
    {{"0/40/50/10", "5/80/15/0", "40/50/10/0", "65/35/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "90/7/3/0", "95/5/0/0"},
     {"0/81/19", "95/5/0/0", "95/5/0/0", "85/15/0/0", "90/10/0/0"}, "10/10/80", 3, "70/10/20"},
    {{"0/40/50/10", "5/70/25/0", "40/50/10/0", "60/40/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "90/7/3/0", "95/5/0/0"},
     {"0/82/18", "90/10/0/0", "90/10/0/0", "95/5/0/0", "85/15/0/0"}, "0/20/80", 3, "60/15/25"},
    {{"0/40/50/10", "0/75/25/0", "40/50/10/0", "60/40/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "90/7/3/0", "95/5/0/0"},
     {"0/83/17", "85/15/0/0", "90/10/0/0", "95/5/0/0", "80/20/0/0"}, "0/30/70", 4, "60/15/25"},
    {{"0/40/50/10", "0/75/25/0", "40/50/10/0", "60/40/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "85/10/5/0", "95/5/0/0"},
     {"0/84/16", "85/15/0/0", "85/15/0/0", "95/5/0/0", "80/20/0/0"}, "0/30/70", 4, "60/15/25"},
    {{"0/0/60/40", "0/75/25/0", "40/50/10/0", "50/50/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "85/10/5/0", "95/5/0/0"},
     {"0/85/15", "85/15/0/0", "85/15/0/0", "95/5/0/0", "80/20/0/0"}, "0/30/70", 4, "60/15/25"},
    {{"0/20/50/30", "5/75/10/10", "40/50/10/0", "50/50/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "85/10/5/0", "95/5/0/0"},
     {"0/87/13", "85/15/0/0", "85/15/0/0", "95/5/0/0", "75/25/0/0"}, "0/30/70", 4, "60/15/25"},
    {{"0/20/50/30", "5/75/10/10", "40/50/10/0", "50/50/0/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "80/10/7/3", "95/5/0/0"},
     {"0/89/11", "85/15/0/0", "85/15/0/0", "95/5/0/0", "75/25/0/0"}, "0/30/70", 4, "60/15/25"},
    {{"0/20/50/30", "5/75/10/10", "40/50/10/0", "45/50/5/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "80/10/7/3", "95/5/0/0"},
     {"0/91/9", "85/15/0/0", "85/15/0/0", "95/5/0/0", "75/25/0/0"}, "0/30/70", 4, "50/20/30"},
    {{"0/20/50/30", "5/75/10/10", "40/50/10/0", "45/50/5/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "80/10/7/3", "95/5/0/0"},
     {"0/93/7", "85/15/0/0", "85/15/0/0", "95/5/0/0", "75/20/5/0"}, "0/30/70", 4, "50/20/30"},
    {{"0/20/50/30", "0/60/30/10", "40/50/10/0", "45/50/5/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "75/13/8/4", "95/5/0/0"},
     {"0/95/5", "85/15/0/0", "85/15/0/0", "95/5/0/0", "75/20/5/0"}, "0/30/70", 4, "50/20/30"},
    {{"0/20/50/30", "0/60/30/10", "40/50/10/0", "40/50/10/0", "90/10/0/0", "93/7/0/0", "93/7/0/0", "75/13/8/4", "95/5/0/0"},
     {"0/97/3", "85/15/0/0", "85/15/0/0", "95/5/0/0", "75/20/5/0"}, "0/30/70", 4, "40/25/35"},
    {{"0/30/40/30", "0/10/50/40", "50/45/5/0", "35/50/10/5", "90/10/0/0", "90/10/0/0", "93/7/0/0", "75/13/8/4", "95/5/0/0"},
     {"0/97/3", "90/10/0/0", "80/20/0/0", "95/5/0/0", "75/20/5/0"}, "0/25/75", 5, "40/25/35"},
};
// clang-format on

bool is_off(const char* g) {
    // The std::string makes this a comparison of characters; == on two char pointers would compare
    // addresses.
    return std::string(g) == "off";
}

// Splits at the slashes: "0/40/50/10" gives 0, 40, 50, 10. The text "off" makes std::stod throw,
// so callers must rule it out before they parse.
std::vector<double> parse(const char* g) {
    std::vector<double> out;
    std::stringstream in(g);
    std::string part;
    while (std::getline(in, part, '/')) out.push_back(std::stod(part));
    return out;
}

// Copies an array of whatever length into the type that parse returns. Since vectors of different
// length are unequal, "0/100/0" matches only a group of three.
template <size_t N>
std::vector<double> vec(const std::array<double, N>& a) {
    return {a.begin(), a.end()};
}

// The start value 0.0 sets the type of the running total; an integer 0 would cut off fractions at
// every step.
double sum(const std::vector<double>& w) {
    return std::accumulate(w.begin(), w.end(), 0.0);
}

// A kind's head against its design column: on with its weights, or off.
void expect_head(const SpawnAtrHead& h, const char* design, const char* what) {
    // Adds the kind's name to a failure message, next to the system number traced by the caller.
    SCOPED_TRACE(what);
    // For a kind that is off only the switch counts. Its weights are not compared, as the design
    // gives none.
    if (is_off(design)) {
        EXPECT_EQ(h.spwnAtr_enable, 0);
        return;
    }
    // On with zero weights is not the same as off: in system 0 the turret is "0/0/0/0" and must
    // have the switch at 1, while the power-up is "off" and must have 0.
    EXPECT_EQ(h.spwnAtr_enable, 1);
    EXPECT_EQ(vec(h.spwnAtr_num_w), parse(design));
}

// Satellites have no head of their own: the switch is a number beside the weights, and
// spwnAtr_flag turns it into a yes or no. It must agree with the design in both directions, so a
// satellite switched on by mistake fails too.
void expect_satellite(double flag, const Weights4& w, const char* design, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(spwnAtr_flag(flag), !is_off(design));
    if (!is_off(design)) {
        EXPECT_EQ(vec(w), parse(design));
        // A group that is switched on needs at least one weight above 0, or a weighted pick would
        // have nothing to choose from.
        EXPECT_GT(sum(vec(w)), 0);  // read while set
    }
}

// Every builder against the design, and every group a spawner reads, wherever its kind or
// satellite is on, sums above 0.
TEST(SpawnAttrLists, EachBuilderHoldsItsSystemsDesignAndEveryGroupReadWhereOnSumsAboveZero) {
    // The index picks both the builder and the design row, so the two tables must keep the same
    // system order. The 14 is also the length of kDesign.
    for (int id = 0; id < 14; ++id) {
        SCOPED_TRACE("system " + std::to_string(id));
        const DesignRow& d = kDesign[id];
        const SpawnAttrList l = kSpawnAttrBuilders[size_t(id)]();

        expect_head(l.planet, d.counts[0], "planet");
        expect_head(l.drkMtr, d.counts[1], "dark matter");
        expect_head(l.asteroid, d.counts[2], "asteroid");
        expect_head(l.turret, d.counts[3], "turret");
        // Free aliens are separate from the surface aliens that circle with a planet's other
        // satellites, which have a design column and are checked below.
        expect_head(l.alien, "off", "free alien");
        expect_head(l.astronaut, d.counts[4], "astronaut");
        expect_head(l.powerup, d.counts[5], "power-up");
        expect_head(l.ability, d.counts[6], "ability");
        expect_head(l.comet, d.counts[7], "comet");
        expect_head(l.wormhole, d.counts[8], "wormhole");

        // The sizes have no switch of their own, so they are compared and summed in every system.
        EXPECT_EQ(vec(l.planet.planet_size_w), parse(d.planet[0]));
        EXPECT_GT(sum(vec(l.planet.planet_size_w)), 0);
        // Argument order matters from here on: each switch goes with its own weights and design
        // column. In system 1, for example, only the circling asteroids, column 3, are off.
        expect_satellite(l.planet.orbit_planet_enable, l.planet.orbit_planet_num_w, d.planet[1],
                         "moons");
        expect_satellite(l.planet.orbit_orb_enable, l.planet.orbit_orb_num_w, d.planet[2],
                         "circling orbs");
        expect_satellite(l.planet.orbit_asteroid_enable, l.planet.orbit_asteroid_num_w, d.planet[3],
                         "circling asteroids");
        expect_satellite(l.planet.orbit_alien_enable, l.planet.orbit_alien_num_w, d.planet[4],
                         "surface aliens");

        EXPECT_EQ(vec(l.drkMtr.drkMtr_pattern_w), parse(d.pattern));
        EXPECT_GT(sum(vec(l.drkMtr.drkMtr_pattern_w)), 0);
        // A plain limit rather than a weight, so it is compared as a number; it rises from 2 in
        // system 0 to 5 in system 13.
        EXPECT_EQ(l.drkMtr.drkMtr_line_num_max, d.line_max);
        // The values that are equal in all systems have no design column and stand here as
        // literals.
        EXPECT_EQ(l.drkMtr.drkMtr_super_spwn_chance, 1);
        EXPECT_EQ(vec(l.turret.turret_type_w), parse(d.turret));
        EXPECT_GT(sum(vec(l.turret.turret_type_w)), 0);
        // Parentheses make twelve entries of 1; braces would make the two entries 12 and 1. The
        // weights are compared even where power-ups are off, as in system 0.
        EXPECT_EQ(vec(l.powerup.powerup_w), std::vector<double>(12, 1));
        // Two entries, the second with weight 0, so a weighted pick can only give the first.
        EXPECT_EQ(vec(l.ability.ability_w), (std::vector<double>{1, 0}));
        EXPECT_EQ(vec(l.wormhole.wormhole_dist_w), (std::vector<double>{3, 3, 3}));

        // Every system's list names its kinds' spawners.
        EXPECT_EQ(l.planet.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_planet);
        // The comparison is by function address, so a list that names another kind's spawner fails
        // here.
        EXPECT_EQ(l.asteroid.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_asteroid);
        EXPECT_EQ(l.drkMtr.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_drkMtr);
        EXPECT_EQ(l.powerup.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_powerup);
        EXPECT_EQ(l.ability.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_ability);
        EXPECT_EQ(l.turret.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_turret);
        // Checked although the free alien is off everywhere: a kind needs its spawner set whatever
        // its switch says.
        EXPECT_EQ(l.alien.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_alien);
        EXPECT_EQ(l.astronaut.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_astronaut);
        EXPECT_EQ(l.comet.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_comet);
        EXPECT_EQ(l.wormhole.spwnAtr_scrpt, &scr_starS_gen_proc_spwn_wormhole);
    }
}

}  // namespace
