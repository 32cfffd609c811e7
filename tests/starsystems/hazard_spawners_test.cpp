/*
 * Exercises the spawners for turrets, aliens, astronauts, comets and wormholes, one call at a
 * time, and inspects the instances left behind. Each table case calls start() first, since most
 * checks count instances absolutely, then sets skip chances or places obstacles, runs one spawner
 * on a band and reads back what was made. Chance is pinned down by weights with at most one
 * nonzero entry, skip chances of 0 or 100, and bands shrunk to one point; where a real draw
 * remains, the checks are ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/abilities.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/planets.h"
#include "core/transform/pos_record.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/room/room.h"
#include "starsystems/o_starS.h"
#include "starsystems/spawners.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using actors::o_planet_par;

// The two x ends come first, then the two y ends. y falls going up, so -4600 is the upper end and
// a spot inside the band has -4600 <= y <= -4000.
constexpr ChunkBand kBand{0, 1080, -4000, -4600};

// Works for a parent kind too: the loop also yields instances of derived kinds, and the downcast
// to the parent type holds for them. The order is the engine's iteration order, and two tests lean
// on it: the comet test takes back() as the new comet, the wormhole test takes element 0 as the
// lower portal.
template <class T>
std::vector<T*> all() {
    std::vector<T*> out;
    plat::for_each_instance(T::kind_id(),
                            [&](plat::Instance& i) { out.push_back(static_cast<T*>(&i)); });
    return out;
}

// For a box this is the larger half side, not the corner: half sides 30 and 40 give 40, not 50.
// That is enough for its caller, which measures straight up from a planet's centre.
double reach(const plat::Instance& i) {
    const plat::Shape s = plat::instance_shape(i);
    return s.form == plat::Shape::Form::circle ? s.radius : std::max(s.half_w, s.half_h);
}

// The distance from (x, y) to the nearest edge of any `kind`, found as the collision queries see
// it.
double edge_gap(double x, double y, plat::KindId kind) {
    // Bisection: radius lo is taken to miss the kind and radius hi to touch it. Sixty halvings
    // take the interval of 5000 down to the limit of a double, so no tolerance is needed. With
    // none of the kind within 5000, hi never moves and 5000 comes back; from a point inside a
    // shape the result is close to 0.
    double lo = 0, hi = 5000;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (plat::collision_circle(x, y, mid, kind) == plat::noone ? lo : hi) = mid;
    }
    return hi;
}

class HazardSpawners : public test_support::EmptySpaceGame {
  protected:
    // Looked up on each call, so no reference is kept across a start(). The result is dereferenced
    // unchecked, so a controller must exist.
    o_starS& ss() { return *plat::inst<o_starS>(); }
};

// The type drawn by its weights, then that type's own skip chance; a type weighed to nothing
// places none.
TEST_F(HazardSpawners, ATurretOfTheDrawnTypeUnlessThatTypesChanceSkipsIt) {
    struct Case {
        const char* what;
        Weights3 w;
        double bullet_decr, laser_decr, missile_decr;
        plat::KindId want;
    };
    // The rows that place a turret give the other two types a skip chance of 100, and the skipped
    // rows give them 0, so consulting the wrong type's chance fails either way.
    const Case cases[] = {
        {"bullet", {1, 0, 0}, 0, 100, 100, actors::o_turret_bullet_par::kind_id()},
        {"laser", {0, 1, 0}, 100, 0, 100, actors::o_turret_laser_par::kind_id()},
        {"missile", {0, 0, 1}, 100, 100, 0, actors::o_turret_missile_par::kind_id()},
        {"bullet skipped", {1, 0, 0}, 100, 0, 0, plat::kNoKind},
        {"missile skipped", {0, 0, 1}, 0, 0, 100, plat::kNoKind},
        {"no type", {0, 0, 0}, 0, 0, 0, plat::kNoKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        ss().turret_bullet_spwn_decr = c.bullet_decr;
        ss().turret_laser_spwn_decr = c.laser_decr;
        ss().turret_missile_spwn_decr = c.missile_decr;
        SpawnAtrTurret l;
        l.spwnAtr_enable = 1;
        l.turret_type_w = c.w;
        scr_starS_gen_proc_spwn_turret(ss(), kBand, l);
        const auto turrets = all<actors::o_turret_par>();
        ASSERT_EQ(turrets.size(), c.want == plat::kNoKind ? 0u : 1u);
        // Also keeps turrets[0] below from being read in the rows that place none.
        if (turrets.empty()) continue;
        const actors::o_turret_par& t = *turrets[0];
        EXPECT_EQ(t.kind(), c.want);
        EXPECT_EQ(plat::layer_get_name(t.layer), "lyr_turret");
        EXPECT_EQ(t.posAnch.crnt(core::pos_x), t.x);
        EXPECT_EQ(t.posAnch.crnt(core::pos_y), t.y);
        EXPECT_LE(t.y, -4000);
        EXPECT_GE(t.y, -4600);
    }
}

// Surface aliens stand on the planet, upright, and are counted on it; the skip chance leaves
// them out and uncounted.
TEST_F(HazardSpawners, APlanetsSurfaceAliensStandUprightOnItAndAreCounted) {
    for (double decr : {0.0, 100.0}) {
        SCOPED_TRACE(decr);
        start();
        ss().alien_spwn_decr = decr;
        SpawnAtrPlanet l;
        l.spwnAtr_enable = 1;
        l.planet_size_w = {0, 0, 100};
        l.orbit_alien_enable = 1;
        // The index of a weight is the number it stands for: all the weight on entry 3 asks for
        // exactly three aliens.
        l.orbit_alien_num_w = {0, 0, 0, 100};
        scr_starS_gen_proc_spwn_planet(ss(), kBand, l);
        const auto* planet = plat::inst<o_planet_par>();
        ASSERT_NE(planet, nullptr);
        const auto aliens = all<actors::o_alien_par>();
        ASSERT_EQ(aliens.size(), decr > 0 ? 0u : 3u);
        EXPECT_EQ(planet->alien_num, int(aliens.size()));
        for (const actors::o_alien_par* a : aliens) {
            EXPECT_EQ(plat::layer_get_name(a->layer), "lyr_alien");
            EXPECT_EQ(a->orbit, 1);
            EXPECT_EQ(a->orbit_anch, planet->id);
            EXPECT_DOUBLE_EQ(a->orbit_rad, planet->rad - a->h / 2);
            // A height of 0 would let the radius check above pass with orbit_rad simply equal to
            // the planet's rad.
            EXPECT_GT(a->h, 0);
            EXPECT_EQ(a->orbit_anch_x, planet->x);
            EXPECT_EQ(a->orbit_anch_y, planet->y);
            EXPECT_EQ(a->orbit_vel, 0);
            EXPECT_NEAR(a->posAnch.crnt(core::pos_x),
                        planet->x + plat::len_x(a->orbit_rad, a->orbit_ang), 1e-6);
            EXPECT_NEAR(a->posAnch.crnt(core::pos_y),
                        planet->y + plat::len_y(a->orbit_rad, a->orbit_ang), 1e-6);
            // An angle of 90 is straight up, so an alien on top of the planet has rotation 0, and
            // one at angle 0 has -90: it turns with the surface.
            EXPECT_EQ(a->posAnch.crnt(core::pos_r), a->orbit_ang - 90);
            // The class drawn is left open, so both outcomes are accepted. An o_alien_0 starts at
            // speed 0 with an acceleration of 1 or -1 towards the side it faces; the others have
            // no acceleration and no top speed, only a facing.
            if (dynamic_cast<const actors::o_alien_0*>(a)) {
                EXPECT_EQ(std::abs(a->orbit_accel), 1);
                EXPECT_EQ(a->face, a->orbit_accel);
                EXPECT_GE(a->orbit_vel_max, 1);
                EXPECT_LE(a->orbit_vel_max, 2);
            } else {
                EXPECT_EQ(a->orbit_accel, 0);
                EXPECT_EQ(a->orbit_vel_max, 0);
                EXPECT_EQ(std::abs(a->face), 1);
            }
        }
    }
}

// The free kinds: made out of the way and moved to a spot 200 clear of everything.
TEST_F(HazardSpawners, AFreeAlienAndAnAstronautKeep200ClearAndAreMovedThere) {
    struct Case {
        const char* what;
        bool alien;
        double gap;
        bool want;
    };
    const Case cases[] = {
        {"alien, 210 beyond", true, 210, true},
        {"alien, 190 beyond", true, 190, false},
        {"astronaut, 210 beyond", false, 210, true},
        {"astronaut, 190 beyond", false, 190, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        auto* planet = test_support::place_planet(actors::planet_medium, 540, -4000);
        // Rounding down moves the spot up by less than 1, so the gap stays within 210 to 211 or
        // 190 to 191, on its own side of 200. A whole coordinate also lets the final position be
        // compared exactly.
        const double y = std::floor(-4000 - reach(*planet) - c.gap);  // a whole spot
        // Equal ends on both axes leave a single spot to try, so a refused clearance cannot be
        // made good elsewhere in the band.
        const ChunkBand point{540, 540, y, y};
        if (c.alien)
            scr_starS_gen_proc_spwn_alien(ss(), point, {});
        else
            scr_starS_gen_proc_spwn_astronaut(ss(), point, {});
        // Both kinds go into one list, so a spawner making the wrong kind, or one of each, shows
        // up in the layer or the count.
        std::vector<actors::o_starS_obj_par*> made;
        for (auto* a : all<actors::o_alien_par>()) made.push_back(a);
        for (auto* a : all<actors::o_astronaut_par>()) made.push_back(a);
        ASSERT_EQ(made.size(), c.want ? 1u : 0u);
        if (!c.want) continue;
        const actors::o_starS_obj_par& o = *made[0];
        EXPECT_EQ(plat::layer_get_name(o.layer), c.alien ? "lyr_alien" : "lyr_astronaut");
        if (c.alien) {
            EXPECT_TRUE(dynamic_cast<const actors::o_alien_0*>(&o));
        }
        EXPECT_EQ(o.orbit, 0);
        EXPECT_EQ(o.x, 540);
        EXPECT_EQ(o.y, y);
        EXPECT_EQ(o.posAnch.crnt(core::pos_x), 540);
        EXPECT_EQ(o.posAnch.crnt(core::pos_y), y);
    }
}

// Comets come from 1000 above the band, 500 from other comets, or near a character holding an
// ability from its x ± 300 (cut to the band), 200 apart; they fall straight down at once.
TEST_F(HazardSpawners, ACometFallsFromAboveTheBandClearOfOtherComets) {
    struct Case {
        const char* what;
        bool ability;
        // A character is made only when this is nonzero or an ability is asked for.
        double player_x;
        double other_gap;  // an earlier comet this far from the only spot; 0: none
        bool want;
    };
    const Case cases[] = {
        {"alone", false, 0, 0, true},
        {"510 from another", false, 0, 510, true},
        {"490 from another", false, 0, 490, false},
        {"ability, 210 from another", true, 540, 210, true},
        {"ability, 190 from another", true, 540, 190, false},
        {"ability near the wall", true, 100, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        actors::o_player* p = nullptr;
        if (c.ability || c.player_x != 0) {
            p = plat::create<actors::o_player>(c.player_x, 900, "lyr_player");
            ASSERT_NE(p, nullptr);
            p->ability_crnt = c.ability ? actors::ability_jetpack : actors::ability_none;
        }
        // One spot when a clearance is under test: a one-point band, the character's range
        // taking it in.
        const ChunkBand band = c.other_gap > 0 ? ChunkBand{540, 540, -4000, -4000} : kBand;
        if (c.other_gap > 0) {
            auto* other = test_support::place_comet(540, -6000);
            // Slides the other comet down towards the spot until the wanted gap is left: with a
            // measured gap of 980 and a wanted one of 510, y would grow by 470, from -6000 to
            // -5530. Measuring first keeps the comet's own shape out of the table's numbers.
            other->y += edge_gap(540, -5000, actors::o_comet::kind_id()) - c.other_gap;
            ASSERT_NEAR(edge_gap(540, -5000, actors::o_comet::kind_id()), c.other_gap, 1e-3);
        }
        // Counted after the obstacle is placed, so that the difference below is new comets only.
        const size_t before = all<actors::o_comet>().size();
        scr_starS_gen_proc_spwn_comet(ss(), band, {});
        const auto comets = all<actors::o_comet>();
        ASSERT_EQ(comets.size() - before, c.want ? 1u : 0u);
        if (!c.want) continue;
        const actors::o_comet& o = *comets.back();
        EXPECT_EQ(plat::layer_get_name(o.layer), "lyr_comet");
        EXPECT_LE(o.y, -4000 - 1000);
        EXPECT_GE(o.y, -4600 - 1000);
        // With the character at 100, the range -200 to 400 is cut to 0 to 400.
        const double lo = c.ability ? std::max(0.0, c.player_x - 300) : 0;
        const double hi = c.ability ? std::min(1080.0, c.player_x + 300) : 1080;
        EXPECT_GE(o.x, lo);
        EXPECT_LE(o.x, hi);
        // 270 points straight down, and as y grows downward, the positive vel_v checked below is a
        // fall.
        EXPECT_EQ(o.posAnch.crnt(core::pos_r), 270);
        EXPECT_TRUE(o.posAnchRel_new[core::pos_r]);
        EXPECT_EQ(o.vel_h, 0);
        EXPECT_GT(o.vel_v, 0);
        EXPECT_EQ(o.vel_v, o.vel_max);
    }
    // The skip chance.
    start();
    // The first case places a comet in this same band, so an empty result here comes from the skip
    // chance.
    ss().comet_spwn_decr = 100;
    scr_starS_gen_proc_spwn_comet(ss(), kBand, {});
    EXPECT_TRUE(all<actors::o_comet>().empty());
}

// A linked pair, the second its class's distance higher, turning the other way; no second spot
// leaves no portal at all.
TEST_F(HazardSpawners, AWormholePairIsLinkedBothWaysOrNotPlacedAtAll) {
    struct Case {
        const char* what;
        Weights3 w;
        double d;
        bool block_second;
        bool want;
    };
    const Case cases[] = {
        {"class 0", {1, 0, 0}, 600, false, true},
        {"class 2", {0, 0, 1}, 1200, false, true},
        {"no second spot", {1, 0, 0}, 600, true, false},
        {"no class", {0, 0, 0}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        const ChunkBand point{540, 540, -4000, -4000};
        // Puts a planet's centre on the only spot the second portal can have, (540, -4600) for
        // this row. The first portal must then be gone as well, hence the expected count of 0.
        if (c.block_second) test_support::place_planet(actors::planet_medium, 540, -4000 - c.d);
        SpawnAtrWormhole l;
        l.spwnAtr_enable = 1;
        l.wormhole_dist_w = c.w;
        scr_starS_gen_proc_spwn_wormhole(ss(), point, l);
        const auto w = all<actors::o_wormhole>();
        ASSERT_EQ(w.size(), c.want ? 2u : 0u);
        if (!c.want) continue;
        // Element 0 is expected to be the portal on the band's own spot; the two y checks settle
        // which is which before the links are compared.
        const actors::o_wormhole& a = *w[0];
        const actors::o_wormhole& b = *w[1];
        EXPECT_EQ(a.y, -4000);
        EXPECT_EQ(b.y, -4000 - c.d);
        EXPECT_EQ(a.wormhole_link, b.id);
        EXPECT_EQ(b.wormhole_link, a.id);
        EXPECT_EQ(a.wormhole_link_y, b.y);
        EXPECT_EQ(b.wormhole_link_y, a.y);
        // The partner lies straight up (90) from the lower portal and straight down (270) from the
        // upper one.
        EXPECT_DOUBLE_EQ(a.wormhole_link_dir, 90);
        EXPECT_DOUBLE_EQ(b.wormhole_link_dir, 270);
        EXPECT_EQ(a.turn_spd, 1);
        EXPECT_EQ(b.turn_spd, -1);
        for (const auto* o : w) {
            EXPECT_EQ(plat::layer_get_name(o->layer), "lyr_wormhole");
            EXPECT_EQ(o->posAnch.crnt(core::pos_y), o->y);
        }
    }
}

}  // namespace
