#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/hazards/o_bullet_par.h"
#include "actors/pickups/abilities.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

class PlayerFlightTest : public test_support::EmptySpaceGame {
  protected:
    // Standing on `pl` after its intro, then a full upward drag released: in flight straight up.
    o_player* jump_up_from(o_planet_par* pl) {
        o_player* p = plat::create<o_player>(pl->x, pl->y - 1800, "lyr_player");
        h->step(20);
        h->press(540, 1500);
        h->step();
        h->move(540, 1200);
        h->step(90);
        h->release();
        h->step(2);
        return p;
    }
    // Steps until the character leaves flight, at most `frames` steps.
    void step_while_flying(o_player* p, int frames) {
        for (int i = 0; i < frames && p->localState == playerLS_fly; ++i) h->step();
    }
};

using PlayerFlightLanding = PlayerFlightTest;

TEST_F(PlayerFlightLanding, AJumpLeavesThePlanetAndLandsOnTheNextOneInReach) {
    // The run starts the character on the planet nearer the top centre.
    auto* from = test_support::place_planet(planet_medium, 540, 200);
    auto* to = test_support::place_planet(planet_medium, 600, -600);
    o_player* p = jump_up_from(from);
    ASSERT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(from->player_grnd, 0);
    // A jetpack held in flight goes with the touchdown.
    p->ability_crnt = ability_jetpack;
    p->in_thmbStk_rad = 250;

    step_while_flying(p, 120);
    ASSERT_EQ(p->localState, playerLS_land);
    EXPECT_EQ(p->grnd_planet, to->id);
    EXPECT_EQ(to->player_grnd, 1);

    h->step();
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_DOUBLE_EQ(p->fly_vel_h, 0);
    EXPECT_DOUBLE_EQ(p->fly_vel_v, 0);
    EXPECT_DOUBLE_EQ(p->grnd_anch_rad, to->rad);
    EXPECT_EQ(p->posFx_land_active, 1);
    EXPECT_EQ(to->fx_pos_recoil_active, 1);
    EXPECT_EQ(p->ability_crnt, ability_none);
    EXPECT_DOUBLE_EQ(p->in_thmbStk_rad, 200);
    EXPECT_DOUBLE_EQ(p->fly_vel_max, p->jump_accel_max);
    // It came up from below, so it stands on the underside, feet on the surface.
    EXPECT_GT(p->grnd_ang, 180);
    EXPECT_LT(p->grnd_ang, 360);
    h->step(60);
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_NEAR(std::hypot(p->x - to->x, p->y - to->y), to->rad + 0.2 * p->h, 1e-3);
}

TEST_F(PlayerFlightLanding, APlanetDestroyedBeforeTheTouchdownSendsItBackIntoFlight) {
    auto* from = test_support::place_planet(planet_medium, 540, 200);
    auto* to = test_support::place_planet(planet_medium, 540, -600);
    o_player* p = jump_up_from(from);
    step_while_flying(p, 120);
    ASSERT_EQ(p->localState, playerLS_land);
    const double vel_h = p->fly_vel_h, vel_v = p->fly_vel_v;
    ASSERT_LT(vel_v, 0);
    plat::instance_destroy(to);

    h->step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->grnd_planet, -4);
    EXPECT_DOUBLE_EQ(p->fly_vel_h, vel_h);
    EXPECT_DOUBLE_EQ(p->fly_vel_v, vel_v);
    // And it flies on upward through where the planet was.
    const double y = p->y;
    h->step(3);
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_LT(p->y, y);
}

// Three sixtieths a frame: the recoil's busy quarter lasts 12 whole frames, long enough for a
// jump and a second landing inside it.
TEST_F(PlayerFlightLanding, ASlowFrameLandingInsideTheLastRecoilsBusyQuarterStillSpringsBack) {
    auto* low = test_support::place_planet(planet_medium, 540, 900);
    o_player* p = plat::create<o_player>(540, 900 - 1800, "lyr_player");
    auto* high = test_support::place_planet(planet_medium, 540, 540);
    h->step(20);
    h->press(540, 1500);
    h->step();
    h->move(540, 1200);
    h->step(40);
    h->release();
    h->step();
    h->set_frame_us(50000);
    h->step();
    step_while_flying(p, 20);
    ASSERT_EQ(p->grnd_planet, high->id);
    // The finger goes down again at once and drags down; it lets go once the recoil is busy.
    h->press(540, 1000);
    h->step();
    h->move(540, 1300);
    for (int n = 0; n < 20 && !p->posFx_grnd_recoil_elastic_active; ++n) h->step();
    ASSERT_EQ(p->posFx_grnd_recoil_elastic_active, 1);
    h->release();
    h->step(2);
    step_while_flying(p, 20);
    ASSERT_EQ(p->grnd_planet, low->id);
    ASSERT_EQ(p->posFx_grnd_recoil_elastic_active, 1);

    h->step(30);
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_EQ(p->posFx_land_active, 0);
    EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclX), 1);
    EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclY), 1);
}

using PlayerFlightMove = PlayerFlightTest;

// One flight step from a velocity and a jump's acceleration, with the star's pull straight down
// from far below: the move takes the velocity before this step's change plus half the
// acceleration, by a factor that counts frames up to 1.1 as 1 and longer ones their own length
// up to 2, while the velocity gains the acceleration times the frame factor itself.
TEST_F(PlayerFlightMove, TheMoveTakesTheOldVelocityAndHalfTheAccelerationByItsOwnFactor) {
    struct Case {
        long long frame_us;
        double dt, move;
    };
    const Case cases[] = {{16667, 1, 1}, {17500, 1.05, 1}, {25000, 1.5, 1.5}, {50000, 3, 2}};
    const double vh = 3, vv = -10, ah = 4, av = -3, star_pull = 0.2;
    auto* s = test_support::star();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const double x = s->x, y = s->y - 6000;
        o_player* p = plat::create<o_player>(x, y, "lyr_player");
        p->localState = playerLS_fly;
        p->fly_vel_h = vh;
        p->fly_vel_v = vv;
        p->fly_accel_h = ah;
        p->fly_accel_v = av;
        h->set_frame_us(c.frame_us);
        h->step();
        ASSERT_NEAR(core::dt_f, c.dt, 1e-4);
        const double d = c.move, f = core::dt_f, a_v = av + star_pull;
        EXPECT_NEAR(p->x, x + (vh + ah * d / 2) * d, 1e-9);
        EXPECT_NEAR(p->y, y + (vv + a_v * d / 2) * d, 1e-9);
        EXPECT_NEAR(p->fly_vel_h, vh + ah * f, 1e-9);
        EXPECT_NEAR(p->fly_vel_v, vv + a_v * f, 1e-9);
        EXPECT_DOUBLE_EQ(p->fly_accel_h, 0);
        EXPECT_DOUBLE_EQ(p->fly_accel_v, 0);
        plat::instance_destroy(p);
    }
}

using PlayerFlightGravity = PlayerFlightTest;

TEST_F(PlayerFlightGravity, TheStarPullsTheFlightTowardItWithItsStrengthByHeight) {
    struct Case {
        const char* name;
        double above;  // how far the character starts above the star's centre
        double mag;    // the pull's strength
        bool across;   // the pull has its horizontal part
    };
    const Case cases[] = {
        {"far above: only the vertical part", 1200, 0.2, false},
        {"near above: the whole pull", 900, 0.2, true},
        {"far below: the whole pull doubled", -1200, 0.4, true},
    };
    auto* s = test_support::star();
    ASSERT_NE(s, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x = s->x - 300, y = s->y - c.above;
        o_player* p = plat::create<o_player>(x, y, "lyr_player");
        p->localState = playerLS_fly;
        h->step();
        const double d = std::hypot(300, c.above);
        const double f = core::dt_f;
        EXPECT_NEAR(p->fly_vel_h, c.across ? c.mag * 300 / d * f : 0, 1e-9);
        EXPECT_NEAR(p->fly_vel_v, c.mag * c.above / d * f, 1e-9);
        // The move that used the new velocity bends toward the star's side.
        h->step();
        if (c.across) {
            EXPECT_GT(p->x, x);
        }
        EXPECT_EQ(p->y > y, c.above > 0);
        plat::instance_destroy(p);
    }
}

TEST_F(PlayerFlightGravity, APlanetPullsWithinItsReachAndAHeldTouchBoostsStrengthAndReach) {
    struct Case {
        const char* name;
        double dist;  // from the character to a medium planet's centre, straight to its right
        bool held;
        double pull;
    };
    const Case cases[] = {
        {"near", 250, false, 0.4},
        {"near, boosted", 250, true, 1.6},
        {"beyond the reach", 600, false, 0},
        {"beyond the reach, boosted", 600, true, 100000.0 / (600 * 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o_player* p = plat::create<o_player>(540, -1000, "lyr_player");
        p->localState = playerLS_fly;
        // Placed after the character so that it does not start on it.
        auto* pl = test_support::place_planet(planet_medium, 540 + c.dist, -1000);
        if (c.held) h->press(540, 1500);
        h->step();
        EXPECT_EQ(p->gravBoost_active, c.held ? 1 : 0);
        EXPECT_NEAR(p->fly_vel_h, c.pull * core::dt_f, 1e-9);
        if (c.held && c.pull > 0) {
            EXPECT_EQ(p->gravBoost_plnt_lst, std::vector<plat::InstId>{pl->id});
        }
        h->release();
        plat::instance_destroy(p);
        plat::instance_destroy(pl);
        h->step();
    }
}

using PlayerFlightJetpack = PlayerFlightTest;

TEST_F(PlayerFlightJetpack, AFreshJetpackTappedThrustsStraightUpUnderItsLowerCap) {
    o_player* p = plat::create<o_player>(540, -1000, "lyr_player");
    p->localState = playerLS_fly;
    p->ability_crnt = ability_jetpack;
    p->ability_mag_crnt = p->ability_mag_prcnt = 0.5;
    p->fly_vel_h = 20;
    h->press(540, 1500);
    h->step();
    const double f = core::dt_f;
    const double charge = 0.5 + p->ability_mag_incr * f;
    const double drag = std::pow(0.965, f);
    EXPECT_DOUBLE_EQ(p->ability_mag_crnt, charge);
    EXPECT_NEAR(p->fly_vel_max, 30 * charge, 1e-9);
    EXPECT_NEAR(p->fly_vel_h, 30 * charge * drag, 1e-9);
    // Straight up against the star's 0.2 downward pull from far above it.
    EXPECT_NEAR(p->fly_vel_v, (-2 + 0.2) * f * drag, 1e-9);
    h->release();
    h->step();
    EXPECT_DOUBLE_EQ(p->fly_drag, 1);
}

// The count roll is the call's first unit draw: the hook hands it the number a table names,
// and the weights 50, 25, 15 and 10 turn it into 0 to 3 comets above the view. Each comet keeps
// 500 units from the others within a box of random size, so a third often finds no room; the
// stream's seed is one whose boxes leave room for three.
TEST_F(PlayerFlightJetpack, TheCometCallRollsZeroToThreeComets) {
    struct Case {
        double draw;
        int comets;
    };
    const Case cases[] = {{0.0, 0},  {0.49, 0}, {0.5, 1},  {0.74, 1},
                          {0.75, 2}, {0.89, 2}, {0.9, 3},  {0.999, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        start();
        o_player* p = plat::create<o_player>(540, -1000, "lyr_player");
        p->localState = playerLS_fly;
        p->ability_crnt = ability_jetpack;
        plat::random_set_seed(5);
        int draws = 0;
        plat::game_random().set_draw_hook([&](double u) { return draws++ == 0 ? c.draw : u; });
        scr_player_ability_jetpack_spawn_comets(*p);
        plat::game_random().set_draw_hook({});
        EXPECT_GE(draws, 1);
        EXPECT_EQ(h->count(o_comet::kind_id()), c.comets);
        plat::each<o_comet>([&](o_comet& o) {
            EXPECT_LT(o.y, -1920 - 1000);  // well above the view's top edge
            EXPECT_GT(o.vel_v, 0);         // falling
        });
    }
}

}  // namespace
