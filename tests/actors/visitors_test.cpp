/*
 * Puts aliens, astronauts and wormholes into a running game world, steps it frame by frame and
 * checks what they leave behind: planet counts, live instances, particles and position records.
 * The tests act by writing an actor's state or flags by hand and then stepping, because the change
 * shows only once the actor's own step has run. Where a rate matters, a baseline is read after a
 * few steps and compared after a known number more.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/pickups/o_pickups.h"
#include "actors/starsobj/o_orb_par.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;

using Visitors = hazards_test::HazardGame;

// =============================================================================================
// Aliens

TEST_F(Visitors, EveryWayAnAlienLeavesLowersItsPlanetsCountOnce) {
    // Each case starts with two aliens on one planet. A case that removes only the leaver expects
    // 1 left, while the new character clears both and expects 0.
    struct Case {
        const char* name;
        bool off_camera;  // the planet out of the view
        std::function<void(o_alien_par& leaver, o_player& p)> send;
        int left;  // aliens the planet still counts
    };
    const Case cases[] = {
        {"killed by the flying character", false,
         [](o_alien_par& a, o_player& p) { scr_player_col_alien_killAlien(p, a.x, a.y, 50); }, 1},
        {"struck on the ground through a shield", false,
         [](o_alien_par& a, o_player& p) {
             // A failed ASSERT returns from this lambda only. The test itself goes on stepping, so
             // later expectations may fail as well.
             ASSERT_TRUE(scr_powerup_take_and_run(*plat::inst<o_pickups>(), pwrup_player_shield));
             scr_player_col_alien_killPlayer(p, a.x, a.y);
         },
         1},
        {"taken by the star", false, [](o_alien_par& a, o_player&) { a.localState = lS_death; }, 1},
        {"sent to death off camera", true,
         [](o_alien_par& a, o_player&) { a.localState = lS_death; }, 1},
        {"a new character", false,
         [](o_alien_par&, o_player&) { plat::create<o_player>(900, -300, "lyr_player"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instance count below covers the whole world, so each case needs a world without the
        // previous case's aliens.
        start();
        o_player* p = still_player(1000, -1800);
        // The player stands at y -1800: a planet at -1000 is near enough to be seen, one at -4000
        // is 2200 above and out of view.
        const double py = c.off_camera ? -4000 : -1000;
        o_planet_par* pl = test_support::place_planet(planet_medium, 540, py);
        o_alien_par* leaver = test_support::place_alien(*pl, false, 90);
        test_support::place_alien(*pl, true, 270, -1);
        ASSERT_EQ(pl->alien_num, 2);
        settle();
        c.send(*leaver, *p);
        // The floor is checked after every step, so a leaver that lowers the count twice is caught
        // in the frame where it happens. The 80 steps also give a slow departure time to end
        // before the exact checks.
        for (int n = 0; n < 80; ++n) {
            h->step();
            ASSERT_GE(pl->alien_num, c.left);
        }
        EXPECT_EQ(pl->alien_num, c.left);
        EXPECT_EQ(h->count(o_alien_par::kind_id()), c.left);
    }
}

TEST_F(Visitors, ACountNeverGoesBelowZeroAndAnAlienWhosePlanetIsGoneLeavesQuietly) {
    o_planet_par* pl = test_support::place_planet(planet_medium, 540, -1000);
    o_alien_par* a = test_support::place_alien(*pl, false, 90);
    o_alien_par* b = test_support::place_alien(*pl, false, 270);
    // Both aliens still stand while the count says 0, so the next departure would take it to -1 if
    // nothing held it at zero.
    pl->alien_num = 0;  // a count somebody else let down
    settle();
    a->localState = lS_destroy;
    h->step();
    EXPECT_EQ(pl->alien_num, 0);
    // The planet goes while the second alien still refers to it. The pointer pl must not be read
    // from here on.
    plat::instance_destroy(pl);
    h->step();
    b->localState = lS_death;
    h->step(30);
    EXPECT_EQ(h->count(o_alien_par::kind_id()), 0);
}

TEST_F(Visitors, AStruckAlienIsSquashedFlatAndOneTakenByTheStarShrinksAndFades) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "struck" : "taken");
        start();
        o_planet_par* pl = test_support::place_planet(planet_medium, 540, -1000);
        o_alien_par* a = test_support::place_alien(*pl, false, 90);
        settle();
        // Taken before the death step, since the burst comes within that single step.
        const int before = fg_particles();
        // The flag has to be set before the step that handles lS_death, which picks the kind of
        // death from it.
        a->hit = hit;
        a->localState = lS_death;
        h->step();
        const core::PosRecord& r = a->posRel;
        EXPECT_DOUBLE_EQ(r.at(core::row_trg, core::pos_sclY), 0);
        EXPECT_DOUBLE_EQ(r.at(core::row_tMax, core::pos_sclY), hit ? 12 : 13.5);
        // Comparing two truth values covers both deaths in one line: a struck alien must not have
        // its x scale or alpha marked as new, and one taken by the star must have both marked.
        EXPECT_EQ(r.at(core::row_new, core::pos_sclX) == 1, !hit);
        EXPECT_EQ(r.at(core::row_new, core::pos_a) == 1, !hit);
        EXPECT_GT(fg_particles(), before);
        // Free of its planet while it dies.
        pl->anch_write(core::pos_x, 700);
        h->step(3);
        // At angle 90 the alien stands in line with the planet's centre, so one still attached
        // would follow x from 540 to about 700. A limit of 650 tells the two apart.
        EXPECT_LT(a->x, 700 - 50);
    }
}

TEST_F(Visitors, AMovingAlienWalksADegreeAStepItsWayAndAStillOneNeverMoves) {
    o_planet_par* pl = test_support::place_planet(planet_medium, 540, -1000);
    o_alien_par* walker = test_support::place_alien(*pl, true, 90, -1, 1.7);
    o_alien_par* still = test_support::place_alien(*pl, false, 200, -1);
    h->step(3);
    const double w0 = walker->orbit_ang, s0 = still->orbit_ang;
    h->step(10);
    // With direction -1 the angle falls: ten steps take it from w0 to w0 - 10.
    EXPECT_NEAR(walker->orbit_ang, w0 - 10, 1e-9);
    EXPECT_EQ(walker->face, -1);
    EXPECT_DOUBLE_EQ(still->orbit_ang, s0);
    // Upright on the planet: its head away from the centre.
    EXPECT_NEAR(walker->image_angle, walker->orbit_ang - 90, 1e-9);
    // Behind the agreement form it walks on, as its planet moves on; paused it stands.
    const double w1 = walker->orbit_ang;
    core::gS_set(core::gS_agreement);
    h->step(5);
    EXPECT_NEAR(walker->orbit_ang, w1 - 5, 1e-9);
    // w1 is not read again, so finding w1 - 5 a second time shows that the five paused steps added
    // nothing.
    core::gS_set(core::gS_pause);
    h->step(5);
    EXPECT_NEAR(walker->orbit_ang, w1 - 5, 1e-9);
}

// =============================================================================================
// Astronauts

TEST_F(Visitors, AnAstronautWobblesAndAfterALongFrameLandsOnTheSwingsEnd) {
    o_astronaut_par* a = test_support::place_astronaut(540, -1000);
    h->step();
    double lo = 0, hi = 0;
    for (int n = 0; n < 45; ++n) {
        h->step();
        lo = std::min(lo, a->randMv_rot);
        hi = std::max(hi, a->randMv_rot);
    }
    // From -10 to 10 over 45 frames, overshooting both ends.
    EXPECT_LT(lo, -10.5);
    EXPECT_GT(hi, 10.5);
    EXPECT_DOUBLE_EQ(a->randMv_rot, 10);
    // A long frame near the end of a swing takes the end, not far past it.
    h->step();  // the turn: the swing reverses
    while (a->randMv_ease_t < 40) h->step();
    // A quarter of a second is worth 15 frames at 60 a second, while at most 5 of the swing's 45
    // are left, so this step runs well past the end and must stop at exactly -10.
    h->set_frame_us(250000);
    h->step();
    EXPECT_DOUBLE_EQ(a->randMv_rot, -10);
}

TEST_F(Visitors, AnAstronautMadeOnTwoOrbsRemovesOneOfThem) {
    for (int n = 0; n < 2; ++n) {
        auto* o = test_support::place<o_orb_par>(540, -1000, "lyr_drkMtr");
        o->sprite_index = plat::sprite_get("spr_orb_drkMtr");
    }
    ASSERT_EQ(h->count(o_orb_par::kind_id()), 2);
    // Placed right on both orbs and counted without a step between, so the removal has to happen
    // while the astronaut is being made.
    test_support::place<o_astronaut_par>(540, -1000, "lyr_astronaut");
    EXPECT_EQ(h->count(o_orb_par::kind_id()), 1);
    // Made away from them, as the spawner makes it, it removes none.
    test_support::place_astronaut(540, -1000);
    EXPECT_EQ(h->count(o_orb_par::kind_id()), 1);
}

// =============================================================================================
// Wormholes

TEST_F(Visitors, AtAUseTheEntranceShrinksTheExitSwellsSixFramesLaterAndBothSpringBack) {
    test_support::WormholePair w = test_support::place_wormhole_pair(300, -1000, 800, -1400);
    settle();
    // The two turn opposite ways at a degree a step.
    const double ra = w.a->posAnch.crnt(core::pos_r), rb = w.b->posAnch.crnt(core::pos_r);
    h->step(10);
    EXPECT_NEAR(w.a->posAnch.crnt(core::pos_r) - ra, 10, 1e-9);
    EXPECT_NEAR(w.b->posAnch.crnt(core::pos_r) - rb, -10, 1e-9);

    w.a->localState = lS_active;
    w.b->localState = lS_active;
    // Both ends become active together; this flag alone tells the exit from the entrance.
    w.b->player_exit = 1;
    h->step();
    EXPECT_EQ(w.a->localState, lS_idle);
    EXPECT_EQ(w.b->player_exit, 0);
    // The targets are written at once, in the step that uses up the state and the flag. The sizes
    // themselves follow later, so target and current value are checked apart.
    EXPECT_DOUBLE_EQ(w.a->posRel.at(core::row_trg, core::pos_sclX), 0.5);
    EXPECT_DOUBLE_EQ(w.b->posRel.at(core::row_trg, core::pos_sclX), 1.5);
    // The entrance shrinks from the next step on while the exit holds its size.
    for (int n = 1; n <= 5; ++n) {
        h->step();
        EXPECT_LT(w.a->posRel.crnt(core::pos_sclX), 1);
        EXPECT_DOUBLE_EQ(w.b->posRel.crnt(core::pos_sclX), 1) << n;
    }
    // Five steps have passed since the use was handled, and these two make seven: six frames of
    // waiting, then the first one of growth.
    h->step(2);
    EXPECT_GT(w.b->posRel.crnt(core::pos_sclX), 1);
    h->step(90);
    EXPECT_DOUBLE_EQ(w.a->posRel.crnt(core::pos_sclX), 1);
    EXPECT_DOUBLE_EQ(w.b->posRel.crnt(core::pos_sclX), 1);
}

}  // namespace
