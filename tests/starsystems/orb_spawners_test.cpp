/*
 * Exercises the spawners that place drkMtr orbs in lines, patterns and rings, and those for
 * power-up and ability orbs. Each case calls start(), builds the scene it needs, sets flags and
 * bonuses on the o_starS and o_pickups controllers where they matter, runs one spawner and reads
 * back the orbs. Weights on a single entry fix what is drawn; the line tests can predict exact
 * spots, while the others check distances to a planet. No frame is stepped between the spawner
 * call and the checks, so they see the orbs as they were made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "actors/pickups/o_pickups.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/transform/pos_record.h"
#include "platform/collide/collide.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/room/room.h"
#include "starsystems/o_starS.h"
#include "starsystems/spawners.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using actors::o_orb_par;
using actors::o_planet_par;

// Wide enough that two planets 700 apart both meet it; its centre is (1000, -4300).
constexpr ChunkBand kWide{0, 2000, -4000, -4600};
// Must stay in step with kWide. A second planet 700 to the right of here stands at x 1700, still
// inside the band's 0 to 2000.
constexpr double kCx = 1000, kCy = -4300;

// Collects by the parent kind, so single, double and super orbs are all included. The engine keeps
// ownership; the pointers are for use within the current case.
std::vector<o_orb_par*> orbs() {
    std::vector<o_orb_par*> out;
    plat::for_each_instance(o_orb_par::kind_id(),
                            [&](plat::Instance& i) { out.push_back(static_cast<o_orb_par*>(&i)); });
    return out;
}

// Measures a real orb's collision shape instead of assuming a size. The sample is made at y 9000,
// far below the band, and destroyed at once so that it does not enter the counts taken later.
double orb_reach() {
    auto* o = test_support::place_drkMtr(0, 9000);
    const plat::Shape s = plat::instance_shape(*o);
    const double r = s.form == plat::Shape::Form::circle ? s.radius : s.half_w;
    plat::instance_destroy(o->id);
    return r;
}

class OrbSpawners : public test_support::EmptySpaceGame {
  protected:
    o_starS& ss() { return *plat::inst<o_starS>(); }
    actors::o_pickups& pk() { return *plat::inst<actors::o_pickups>(); }
};

// The line between two planets: the ends moved 130 inward, the orbs at the middles of equal
// parts; pairs 500 or less apart, or with a moon in them, give no line.
struct LineCase {
    const char* what;
    // Measured from centre to centre, so the planets' own size plays no part in it.
    double gap;  // the second planet's distance to the right of the first
    bool second_is_moon;
    double num_max;
    std::vector<double> want;  // the orbs' distances from the first planet's centre
};

TEST_F(OrbSpawners, TheLineSplitsTheGapBetweenTwoPlanetsIntoEqualParts) {
    // For 600 apart the ends move in to 130 and 470, leaving 340: two parts of 170 with middles at
    // 85 and 255 from the inner end. For 700 apart 440 is left, giving three parts of about 146.7,
    // or two of 220 under the cap of 2, with middles at 110 and 330. A gap of exactly 500 still
    // counts as too close.
    const LineCase cases[] = {
        {"600 apart", 600, false, 10, {130 + 85, 130 + 255}},
        {"700 apart", 700, false, 10, {130 + 440.0 / 6, 130 + 220, 130 + 440.0 * 5 / 6}},
        {"700 apart, at most 2", 700, false, 2, {130 + 110, 130 + 330}},
        {"exactly 500 apart", 500, false, 10, {}},
        {"the other is a moon", 600, true, 10, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        auto* a = test_support::place_planet(actors::planet_small, kCx, kCy);
        ASSERT_NE(a, nullptr);
        if (c.second_is_moon) {
            // Where its orbit has it, as its first step would put it.
            auto* moon = test_support::place_moon(*a, actors::planet_small, c.gap, 0, 1);
            // Set by hand because no step runs before the spawner, which has to find the moon at
            // the place where a planet would otherwise give a line.
            moon->x = kCx + c.gap;
            moon->y = kCy;
        } else
            test_support::place_planet(actors::planet_small, kCx + c.gap, kCy);
        scr_starS_gen_proc_spwn_drkMtr_line_plnt(ss(), kWide, c.num_max, -1);
        std::vector<double> at;
        for (o_orb_par* o : orbs()) {
            EXPECT_TRUE(dynamic_cast<actors::o_orb_drkMtr*>(o)) << o->kind();
            EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_drkMtr");
            EXPECT_NEAR(o->y, kCy, 1e-6);
            at.push_back(o->x - kCx);
        }
        // The iteration order need not run from left to right, while the wanted distances are
        // listed in ascending order.
        std::sort(at.begin(), at.end());
        // Stops the case on a wrong count, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(at.size(), c.want.size());
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.want[i], 1e-6) << i;
    }
}

// An orb made on another object goes at once with its debug line, unless it also meets an orb;
// an orb across the line keeps the pair from being used at all.
TEST_F(OrbSpawners, AnOrbOnSomethingElseRemovesItselfUnlessItMeetsAnOrb) {
    test_support::asteroid_art_ensure();
    struct Case {
        const char* what;
        bool asteroid_on_first, orb_beside_first, orb_on_line;
        int want_new;
        bool want_log;
    };
    // Two orbs are due on a free line. The asteroid lies across the line as well, yet the pair is
    // still used and only the orb made on it goes, leaving 1; an orb across the line stops the
    // pair and leaves 0.
    const Case cases[] = {
        {"nothing there", false, false, false, 2, false},
        {"an asteroid on the first", true, false, false, 1, true},
        {"an asteroid and an orb beside", true, true, false, 2, false},
        {"an orb across the line", false, false, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        // The log outlives a case: without this, the line written in the second case would still
        // be found in the third, which expects none.
        plat::log_clear();
        const double r = orb_reach();
        test_support::place_planet(actors::planet_small, kCx, kCy);
        test_support::place_planet(actors::planet_small, kCx + 600, kCy);
        // The first orb's spot for planets 600 apart: half a part of 170 beyond the end moved in
        // by 130, so 215 from the first planet's centre.
        const double first = kCx + 130 + 85;
        if (c.asteroid_on_first) test_support::place_asteroid(first, kCy);
        // At 1.5 radii the orb overlaps the new one, since two circles of radius r meet when less
        // than 2r apart, but it stays clear of the line itself, which is more than r away. The
        // pair is therefore still used.
        if (c.orb_beside_first) test_support::place_drkMtr(first, kCy - 1.5 * r);
        if (c.orb_on_line) test_support::place_drkMtr(kCx + 300, kCy);
        // Includes the orbs placed by hand above, so only the spawner's own are counted
        // afterwards.
        const size_t before = orbs().size();
        scr_starS_gen_proc_spwn_drkMtr_line_plnt(ss(), kWide, 10, -1);
        EXPECT_EQ(int(orbs().size() - before), c.want_new);
        // The debug line tells an orb that was made and then removed itself from one that was
        // never made; the count alone cannot.
        EXPECT_EQ(plat::log_contains("Orb Overlap Destroy on Create"), c.want_log);
    }
}

// Each orb's kind: super by the chance (the list's plus the controller's), else double while
// the ability runs, else single; the tutorial and a pattern weighed to nothing place none.
TEST_F(OrbSpawners, ThePatternsPlaceOrbsOfTheDrawnKindNearAPlanet) {
    struct Case {
        const char* what;
        Weights3 pattern;
        double chance, incr;
        int double_on;
        bool tutorial;
        int want_orbs;
        plat::KindId want_kind;
    };
    // The two chances add up: -100 from the list plus 200 from the controller is 100, a certain
    // super, while -1 plus 0 rules it out. The triangle row also has double switched on, which
    // shows that super is decided first.
    const Case cases[] = {
        {"single", {100, 0, 0}, -1, 0, 0, false, 1, actors::o_orb_drkMtr::kind_id()},
        {"single, double on",
         {100, 0, 0},
         -1,
         0,
         1,
         false,
         1,
         actors::o_orb_drkMtr_double::kind_id()},
        {"triangle, super by the increase",
         {0, 100, 0},
         -100,
         200,
         1,
         false,
         3,
         actors::o_orb_drkMtr_super::kind_id()},
        {"super at 100", {100, 0, 0}, 100, 0, 0, false, 1, actors::o_orb_drkMtr_super::kind_id()},
        {"no pattern", {0, 0, 0}, -1, 0, 0, false, 0, plat::kNoKind},
        {"tutorial", {100, 0, 0}, -1, 0, 0, true, 0, plat::kNoKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        auto* planet = test_support::place_planet(actors::planet_medium, kCx, kCy);
        ss().drkMtr_double_enable = c.double_on;
        ss().drkMtr_super_spwn_incr = c.incr;
        core::tutorial_active = c.tutorial;
        SpawnAtrDrkMtr l;
        l.spwnAtr_enable = 1;
        l.drkMtr_pattern_w = c.pattern;
        l.drkMtr_super_spwn_chance = c.chance;
        scr_starS_gen_proc_spwn_drkMtr(ss(), kWide, l);
        // This flag is a global, not part of the scene, so it is cleared before the first ASSERT,
        // which could leave the test early and carry it over into later tests.
        core::tutorial_active = false;
        const std::vector<o_orb_par*> all = orbs();
        ASSERT_EQ(int(all.size()), c.want_orbs);
        double cx = 0, cy = 0;
        for (o_orb_par* o : all) {
            EXPECT_EQ(o->kind(), c.want_kind);
            EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_drkMtr");
            // The 350 limit applies to the pattern's centre. A triangle's corners lie 50 from that
            // centre, so one orb can be up to 400 away from the planet.
            EXPECT_NE(plat::collision_circle(o->x, o->y, 350 + 50, o_planet_par::kind_id()),
                      plat::noone);
            cx += o->x / double(all.size());
            cy += o->y / double(all.size());
        }
        if (all.size() == 3) {
            // The mean of the corners is the triangle's centre. All three being 50 from it makes
            // the triangle equilateral, whichever way it is turned.
            for (o_orb_par* o : all) EXPECT_NEAR(std::hypot(o->x - cx, o->y - cy), 50, 1e-6);
            EXPECT_NE(plat::collision_circle(cx, cy, 350, o_planet_par::kind_id()), plat::noone);
        }
        (void)planet;
    }
}

// A planet's circling orbs: plain or double by the flag, never super, made out of the way with
// their anchor on a ring 200 to 300 out.
TEST_F(OrbSpawners, APlanetsCirclingOrbsSitOnTheirRing) {
    for (int double_on : {0, 1}) {
        SCOPED_TRACE(double_on);
        start();
        ss().drkMtr_double_enable = double_on;
        SpawnAtrPlanet l;
        l.spwnAtr_enable = 1;
        l.planet_size_w = {0, 100, 0};
        l.orbit_orb_enable = 1;
        // As with the other number weights, the index is the count: entry 3 gives three orbs.
        l.orbit_orb_num_w = {0, 0, 0, 100};
        scr_starS_gen_proc_spwn_planet(ss(), kWide, l);
        const auto* planet = plat::inst<o_planet_par>();
        ASSERT_NE(planet, nullptr);
        const std::vector<o_orb_par*> all = orbs();
        ASSERT_EQ(all.size(), 3u);
        for (o_orb_par* o : all) {
            EXPECT_EQ(o->kind(), double_on ? actors::o_orb_drkMtr_double::kind_id()
                                           : actors::o_orb_drkMtr::kind_id());
            EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_drkMtr");
            EXPECT_EQ(o->orbit, 1);
            EXPECT_EQ(o->orbit_anch, planet->id);
            EXPECT_EQ(o->orbit_anch_x, planet->x);
            EXPECT_EQ(o->orbit_anch_y, planet->y);
            EXPECT_GE(o->orbit_rad, 200);
            EXPECT_LE(o->orbit_rad, 300);
            // The instance still stands where it was made; only its anchor record already holds
            // the spot on the ring, so the two checks below read posAnch and not x and y.
            EXPECT_EQ(o->x, -100);
            EXPECT_NEAR(o->posAnch.crnt(core::pos_x),
                        planet->x + plat::len_x(o->orbit_rad, o->orbit_ang), 1e-6);
            EXPECT_NEAR(o->posAnch.crnt(core::pos_y),
                        planet->y + plat::len_y(o->orbit_rad, o->orbit_ang), 1e-6);
        }
    }
}

// The power-up drawn (weight only on `drawn`), the table as set, and what is placed.
struct PowerupCase {
    const char* what;
    int drawn;
    std::vector<int> enabled;
    std::vector<std::pair<int, int>> held;  // id, count; the maximum is 3
    // Set directly on the controller and not worked out from `held`, so a row can claim full slots
    // without filling them.
    int all_full;
    double shield_incr;
    int want;  // -1: none
};

TEST_F(OrbSpawners, APowerupAtItsMaximumGivesWayToTheFirstThatCanStillBeTaken) {
    // At its maximum, power-up 2 gives way to the lowest id that is enabled and below 3: in the
    // fifth row 0 and 3 are off and 1 is at 3, so 4 is placed. With slots full the substitute must
    // also be held already, which passes over 0 and picks 4, or finds none. A drawn power-up that
    // is not enabled gives way to nothing, even with 3 available.
    const PowerupCase cases[] = {
        {"below its maximum, slots free", 2, {2}, {}, 0, 0, 2},
        {"below its maximum, not held, slots full", 2, {2}, {}, 1, 0, -1},
        {"below its maximum, held, slots full", 2, {2}, {{2, 1}}, 1, 0, 2},
        {"not enabled", 2, {3}, {}, 0, 0, -1},
        {"at its maximum: the lowest below it", 2, {1, 2, 4}, {{1, 3}, {2, 3}}, 0, 0, 4},
        {"at its maximum, slots full: the held one", 2, {0, 2, 4}, {{2, 3}, {4, 1}}, 1, 0, 4},
        {"at its maximum, slots full, none held", 2, {0, 2, 5}, {{2, 3}}, 1, 0, -1},
        {"shield by its bonus alone", -1, {0}, {}, 0, 2, 0},
        {"shield bonus while it is off", -1, {1}, {}, 0, 2, -1},
    };
    for (const PowerupCase& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        test_support::place_planet(actors::planet_medium, kCx, kCy);
        actors::o_pickups& p = pk();
        // Each row is reset first, so that only the ids listed in the case are enabled or held.
        for (auto& r : p.powerup) {
            r.powerup_enable = 0;
            r.powerup_crnt = 0;
            r.powerup_max = 3;
        }
        for (int e : c.enabled) p.powerup[size_t(e)].powerup_enable = 1;
        for (auto [id, n] : c.held) p.powerup[size_t(id)].powerup_crnt = n;
        p.powerup_slot_all_full = c.all_full;
        // The bonus counts towards power-up 0 without any weight in the list: 2 is enough to place
        // it while it is enabled, and brings no substitute while it is off.
        ss().player_shield_spwn_incr = c.shield_incr;
        SpawnAtrPowerup l;
        l.spwnAtr_enable = 1;
        if (c.drawn >= 0) l.powerup_w[size_t(c.drawn)] = 1;
        scr_starS_gen_proc_spwn_powerup(ss(), kWide, l);

        std::vector<actors::o_orb_powerup*> placed;
        plat::for_each_instance(actors::o_orb_powerup::kind_id(), [&](plat::Instance& i) {
            placed.push_back(static_cast<actors::o_orb_powerup*>(&i));
        });
        ASSERT_EQ(placed.size(), c.want < 0 ? 0u : 1u);
        // Has to come before the checks below, where a `want` of -1 would turn into a huge index.
        if (placed.empty()) continue;
        const actors::o_orb_powerup& o = *placed[0];
        EXPECT_EQ(o.powerup, c.want);
        EXPECT_EQ(o.powerup_script, p.powerup[size_t(c.want)].powerup_scr);
        EXPECT_EQ(o.sprt_icon, p.powerup[size_t(c.want)].powerup_icon);
        EXPECT_EQ(plat::layer_get_name(o.layer), "lyr_powerup");
        EXPECT_EQ(o.posAnch.crnt(core::pos_x), o.x);
        EXPECT_EQ(o.posAnch.crnt(core::pos_y), o.y);
        EXPECT_NE(plat::collision_circle(o.x, o.y, 600, o_planet_par::kind_id()), plat::noone);
    }
}

// The ability orb: the drawn ability with its row's script and icon, only near a planet; a
// choice weighed to nothing places none.
TEST_F(OrbSpawners, AnAbilityOrbCarriesItsRowAndStaysNearAPlanet) {
    struct Case {
        const char* what;
        std::array<double, 2> w;
        bool planet;
        bool want;
    };
    // The last row keeps the jetpack's full weight and takes away only the planet, so its empty
    // result is due to the missing planet and not to the draw.
    const Case cases[] = {
        {"the jetpack", {1, 0}, true, true},
        {"weighed to nothing", {0, 0}, true, false},
        {"no planet", {1, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        if (c.planet) test_support::place_planet(actors::planet_medium, kCx, kCy);
        SpawnAtrAbility l;
        l.spwnAtr_enable = 1;
        l.ability_w = c.w;
        scr_starS_gen_proc_spwn_ability(ss(), kWide, l);
        // Gives null when no orb was placed, so presence is compared with `want` before anything
        // is read through the pointer.
        const auto* o = plat::inst<actors::o_orb_ability>();
        ASSERT_EQ(o != nullptr, c.want);
        if (!o) continue;
        EXPECT_EQ(o->ability, actors::ability_jetpack);
        EXPECT_EQ(o->ability_script, pk().ability[0].ability_scr);
        EXPECT_EQ(o->sprt_icon, pk().ability[0].ability_icon);
        EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_ability");
        EXPECT_EQ(o->posAnch.crnt(core::pos_x), o->x);
        EXPECT_NE(plat::collision_circle(o->x, o->y, 600, o_planet_par::kind_id()), plat::noone);
    }
}

}  // namespace
