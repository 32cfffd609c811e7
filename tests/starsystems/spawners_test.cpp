/*
 * Drives the chunk spawners directly, then the whole generator over six chunks of Sol, and checks
 * what ends up in the room. A spawner gets the controller, a band to place in and a list of
 * weights; one weight of 100 among zeros makes the random draw certain, so exact counts can be
 * expected. Results are read back by walking the star-system objects, where an orbit of 0 marks a
 * free body and anything else a satellite tied to its planet by id. Tests that loop over cases
 * call start() before each one, because they look at whatever stands in the room.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/player/o_tutorial.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/transform/pos_record.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/room/room.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "starsystems/spawners.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using actors::o_asteroid;
using actors::o_planet_par;
using actors::o_starS_obj_par;

// A band well above the view, where nothing else is.
constexpr ChunkBand kBand{0, 1080, -4000, -4600};

TEST(SpawnSkip, AChanceOfVPointsSkipsVPlusOneDrawsIn101) {
    struct Case {
        double v;
        int skipped;
    };
    // There are 101 draws, 0 to 100, and a positive chance of v skips v + 1 of them: 30 skips 31
    // and 100 skips all 101. Zero and below are a case apart: they skip none, not the single draw
    // that v + 1 would give for 0.
    for (Case c : {Case{0, 0}, Case{-5, 0}, Case{30, 31}, Case{5, 6}, Case{100, 101}}) {
        int n = 0;
        for (long long draw = 0; draw <= 100; ++draw) n += starS_spwn_skip_at(c.v, draw) ? 1 : 0;
        EXPECT_EQ(n, c.skipped) << c.v;
    }
}

// How far a placed object's collision shape reaches from its position along y.
double reach_y(const plat::Instance& i) {
    // Gaps in the clearance test start at this edge and not at the centre, so they hold whatever
    // size the blocker has.
    const plat::Shape s = plat::instance_shape(i);
    return s.form == plat::Shape::Form::circle ? s.radius : s.half_h;
}

// Planets, asteroids and dark matter orbs share this parent kind, so one walk finds them all and
// callers sort them with dynamic_cast. The pointers are borrowed from the room; take a new list
// after anything is spawned.
std::vector<o_starS_obj_par*> all_objects() {
    std::vector<o_starS_obj_par*> out;
    plat::for_each_instance(o_starS_obj_par::kind_id(), [&](plat::Instance& i) {
        out.push_back(static_cast<o_starS_obj_par*>(&i));
    });
    return out;
}

class Spawners : public test_support::EmptySpaceGame {
  protected:
    o_starS& ss() { return *plat::inst<o_starS>(); }

    // One planet of `size` (0 small, 1 medium, 2 large) from a hand-set list.
    static SpawnAtrPlanet planet_list(int size) {
        SpawnAtrPlanet l;
        l.spwnAtr_enable = 1;
        l.planet_size_w = {0, 0, 0};
        // The full weight on one size makes that size certain. A size of -1 leaves the three
        // weights at 0, so no size can be drawn.
        if (size >= 0) l.planet_size_w[size_t(size)] = 100;
        return l;
    }
};

// The index into a Weights4 is the number of satellites: {0, 0, 0, 100} asks for three moons. The
// two switches are doubles because the list holds them so, and one case checks that 0.5 still
// counts as off.
struct SatelliteCase {
    const char* what;
    int size;
    double moons_on;
    Weights4 moons;
    double asteroids_on;
    Weights4 asteroids;
    int want_planets, want_moons, want_asteroids;
};

// Moons only around medium and large planets, circling asteroids only around a planet with no
// moon; a size drawn as nothing places nothing.
TEST_F(Spawners, APlanetGetsItsSatellitesInTheirOrderAndOnTheirRings) {
    test_support::asteroid_art_ensure();
    // In the three-moon case the asteroids are switched on with a certain draw of one, yet none
    // may appear: the moons took the planet. The medium case draws zero moons from an enabled
    // list, and that leaves room for its asteroid.
    const SatelliteCase cases[] = {
        {"small with moons on", 0, 1, {0, 100, 0, 0}, 0, {}, 1, 0, 0},
        {"large, three moons", 2, 1, {0, 0, 0, 100}, 1, {0, 100, 0, 0}, 1, 3, 0},
        {"medium, no moon drawn", 1, 1, {100, 0, 0, 0}, 1, {0, 100, 0, 0}, 1, 0, 1},
        {"large, two asteroids", 2, 0, {0, 100, 0, 0}, 1, {0, 0, 100, 0}, 1, 0, 2},
        {"flag at one half is off", 2, 0.5, {0, 100, 0, 0}, 0.5, {0, 100, 0, 0}, 1, 0, 0},
        {"no size", -1, 1, {0, 100, 0, 0}, 1, {0, 100, 0, 0}, 0, 0, 0},
    };
    for (const SatelliteCase& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        SpawnAtrPlanet l = planet_list(c.size);
        l.orbit_planet_enable = c.moons_on;
        l.orbit_planet_num_w = c.moons;
        l.orbit_asteroid_enable = c.asteroids_on;
        l.orbit_asteroid_num_w = c.asteroids;
        scr_starS_gen_proc_spwn_planet(ss(), kBand, l);

        o_planet_par* planet = nullptr;
        int planets = 0, moons = 0, asteroids = 0;
        for (o_starS_obj_par* o : all_objects()) {
            // Anything free counts as a planet here, so a stray free object of another kind would
            // also break the expected count of 1.
            if (o->orbit == 0) {
                planet = dynamic_cast<o_planet_par*>(o);
                ++planets;
            }
        }
        EXPECT_EQ(planets, c.want_planets);
        // Without a planet there is no id or radius to compare satellites with, so the case ends
        // after the count.
        if (!planet) continue;
        EXPECT_EQ(plat::layer_get_name(planet->layer), "lyr_planet");
        EXPECT_EQ(planet->posAnch.crnt(core::pos_x), planet->x);
        EXPECT_GE(planet->x, 0);
        EXPECT_LE(planet->x, 1080);
        // Up is toward smaller y, so -4000 is the band's lower edge and -4600 its upper one.
        EXPECT_LE(planet->y, -4000);
        EXPECT_GE(planet->y, -4600);
        for (o_starS_obj_par* o : all_objects()) {
            if (o->orbit == 0) continue;
            EXPECT_EQ(o->orbit_anch, planet->id);
            // A satellite starts at rest; the sign of its acceleration picks the direction it will
            // circle in, and its top speed is drawn between 1 and 2.
            EXPECT_EQ(o->orbit_vel, 0);
            EXPECT_EQ(std::abs(o->orbit_accel), 1);
            EXPECT_GE(o->orbit_vel_max, 1);
            EXPECT_LE(o->orbit_vel_max, 2);
            EXPECT_GE(o->orbit_ang, 0);
            EXPECT_LE(o->orbit_ang, 360);
            if (dynamic_cast<actors::o_planet_small*>(o)) {
                ++moons;
                EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_planet_orbit");
                // A moon's ring is measured from the planet's own radius, so it widens with the
                // planet. The asteroids' ring below is a fixed 300 to 400 from the centre.
                EXPECT_GE(o->orbit_rad, planet->rad + 100);
                EXPECT_LE(o->orbit_rad, planet->rad + 200);
            } else if (dynamic_cast<o_asteroid*>(o)) {
                ++asteroids;
                EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_asteroid");
                EXPECT_GE(o->orbit_rad, 300);
                EXPECT_LE(o->orbit_rad, 400);
                EXPECT_EQ(o->posAnch.crnt(core::pos_sclX), 0.75);
                EXPECT_EQ(o->posAnch.crnt(core::pos_sclY), 0.75);
            }
        }
        EXPECT_EQ(moons, c.want_moons);
        EXPECT_EQ(asteroids, c.want_asteroids);
    }
}

// A spot needs room around it: the planet keeps 300 clear (700 in the tutorial's second
// lesson), a free asteroid 200 from everything and 300 from other asteroids. One spot to try,
// at a chosen distance from what stands there.
struct ClearCase {
    const char* what;
    bool blocker_is_planet;
    double gap;  // beyond the blocker's reach, toward the spot
    bool tutorial, use_lesson;
    bool spawn_planet;
    bool want_placed;
};

TEST_F(Spawners, ASpotIsTakenOnlyWithTheKindsRoomAroundIt) {
    test_support::asteroid_art_ensure();
    // Pairs of gaps sit 10 either side of a limit: 290 and 310 around 300, 190 and 210 around 200.
    // The tutorial's use lesson refuses the same 310 that its jump lesson accepts.
    const ClearCase cases[] = {
        {"planet, 310 beyond a planet", true, 310, false, false, true, true},
        {"planet, 290 beyond a planet", true, 290, false, false, true, false},
        {"planet, tutorial's use lesson", true, 310, true, true, true, false},
        {"planet, tutorial's use lesson, 710", true, 710, true, true, true, true},
        {"planet, tutorial's jump lesson", true, 310, true, false, true, true},
        {"asteroid, 210 beyond a planet", true, 210, false, false, false, true},
        {"asteroid, 190 beyond a planet", true, 190, false, false, false, false},
        {"asteroid, 290 beyond an asteroid", false, 290, false, false, false, false},
        {"asteroid, 310 beyond an asteroid", false, 310, false, false, false, true},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        o_starS_obj_par* blocker = c.blocker_is_planet
                                       ? static_cast<o_starS_obj_par*>(test_support::place_planet(
                                             actors::planet_medium, 540, -4000))
                                       : test_support::place_asteroid(540, -4000);
        ASSERT_NE(blocker, nullptr);
        // Subtracting moves the spot upward: with a gap of 310 it lies at -4310 less the blocker's
        // reach, leaving exactly 310 of empty space below it.
        const double spot_y = -4000 - reach_y(*blocker) - c.gap;
        // A band with no width or height gives the random position one possible value, in the
        // blocker's own column, so the distance is purely vertical.
        const ChunkBand point{540, 540, spot_y, spot_y};
        core::tutorial_active = c.tutorial;
        if (c.tutorial) {
            auto* t = test_support::place<actors::o_tutorial>(0, 0, "lyr_tutorial");
            t->tutorial_use_active = c.use_lesson ? 1 : 0;
        }
        // The blocker is in the list already, so the test compares the count before and after.
        const int before = int(all_objects().size());
        if (c.spawn_planet)
            scr_starS_gen_proc_spwn_planet(ss(), point, planet_list(1));
        else
            scr_starS_gen_proc_spwn_asteroid(ss(), point, {});
        EXPECT_EQ(int(all_objects().size()) - before, c.want_placed ? 1 : 0);
        // This global outlives the case; left on, it would carry the tutorial into the next
        // start() and into later tests.
        core::tutorial_active = false;
    }
}

TEST_F(Spawners, AFreeAsteroidIsSkippedByItsChanceAndPlacedOnItsLayer) {
    test_support::asteroid_art_ensure();
    // A chance of 100 skips all 101 draws and 0 skips none, so both outcomes are certain whatever
    // is drawn.
    for (double decr : {100.0, 0.0}) {
        SCOPED_TRACE(decr);
        start();
        ss().asteroid_spwn_decr = decr;
        scr_starS_gen_proc_spwn_asteroid(ss(), kBand, {});
        const std::vector<o_starS_obj_par*> all = all_objects();
        ASSERT_EQ(all.size(), decr == 100 ? 0u : 1u);
        if (all.empty()) continue;
        EXPECT_EQ(plat::layer_get_name(all[0]->layer), "lyr_asteroid");
        EXPECT_EQ(all[0]->orbit, 0);
        EXPECT_EQ(all[0]->posAnch.crnt(core::pos_y), all[0]->y);
    }
}

// Sol, climbed chunk by chunk: medium planets with nothing around them, a free asteroid now
// and then and dark matter; none of the kinds it has off or weighed 0.
TEST_F(Spawners, SolLaysOnlyBareMediumPlanetsFreeAsteroidsAndDarkMatter) {
    test_support::asteroid_art_ensure();
    o_starS& s = ss();
    scr_starS_starS_set(s, 0);
    s.chunk_y_end = -3000;
    // The work of a chunk is spread over calls: 21 for each 600 of height, so these 126 calls
    // carry the end from -3000 to -6600.
    for (int call = 0; call < 21 * 6; ++call) scr_starS_gen_proc(s);
    EXPECT_EQ(s.chunk_y_end, -3000 - 6 * 600);
    int planets = 0, orbs = 0;
    for (o_starS_obj_par* o : all_objects()) {
        EXPECT_EQ(o->orbit, 0);
        const bool medium = dynamic_cast<actors::o_planet_medium*>(o) != nullptr;
        const bool orb = dynamic_cast<actors::o_orb_drkMtr*>(o) != nullptr ||
                         dynamic_cast<actors::o_orb_drkMtr_super*>(o) != nullptr;
        EXPECT_TRUE(medium || orb || dynamic_cast<o_asteroid*>(o)) << o->kind();
        planets += medium;
        orbs += orb;
    }
    // Six chunks must give at least six planets. The orbs need only be present, and free asteroids
    // are left uncounted because they come by chance.
    EXPECT_GE(planets, 6);
    EXPECT_GT(orbs, 0);
}

}  // namespace
