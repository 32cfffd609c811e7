#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/hazards/o_bomb_par.h"
#include "actors/player/o_player.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "platform/collide/collide.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "starsystems/o_star.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

constexpr double kMidX = 540, kMidY = -960;

class BombsTest : public test_support::EmptySpaceGame {
  protected:
    // Steps until the bomb's stage is `stage`; the steps taken, or -1 after `max`.
    int steps_to(const o_bomb_par* b, int stage, int max = 200) {
        for (int n = 1; n <= max; ++n) {
            h->step();
            if (b->bomb_stage == stage) return n;
        }
        return -1;
    }
    // Flying still at (x, y), without any pull but the bombs'.
    o_player* flying_at(double x, double y) {
        o_player* p = plat::create<o_player>(x, y, "lyr_player");
        p->localState = playerLS_fly;
        for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a})
            p->rel_write(ch, 1);
        p->position_newAnchRel(true);
        p->star_grav_accel = 0;
        p->grav_planet_enable = 0;
        p->grav_planet_enable_reset_cD = 1e9;
        return p;
    }
    static int fg_particles() {
        return plat::part_particles_count(plat::inst<core::o_vis>()->part_system_fg);
    }
};

// At a steady frame time a repulse bomb detonates on its 7th idle step and a blackhole bomb on
// its 19th; each expands for 30 frames and fades for 60, invisible until it goes off.
TEST_F(BombsTest, EachKindDetonatesOnItsStepThenExpandsAndFades) {
    struct Case {
        const char* name;
        plat::KindId kind;
        int detonate_step;
        double spin;  // the rotation the expansion reaches
    };
    const Case cases[] = {
        {"repulse", o_bomb_repulse::kind_id(), 7, 360},
        {"blackhole", o_bomb_blackhole::kind_id(), 19, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        auto* b = plat::inst_get<o_bomb_par>(
            plat::instance_create_layer(kMidX, kMidY, "lyr_asteroid", c.kind));
        ASSERT_NE(b, nullptr);
        h->step();  // the creation step
        ASSERT_EQ(b->localState, lS_idle);
        int idle = 0;
        while (b->bomb_stage == bomb_countdown && idle < 100) {
            EXPECT_DOUBLE_EQ(b->image_alpha, 0);
            EXPECT_DOUBLE_EQ(b->image_xscale, 0);
            h->step();
            ++idle;
        }
        EXPECT_EQ(idle, c.detonate_step);
        EXPECT_EQ(b->star_col_kill, 1);
        EXPECT_EQ(steps_to(b, bomb_explode), 1);
        EXPECT_EQ(b->star_col_kill, 0);
        // Most of the turn comes early in the expansion, which is seen full on the step after.
        h->step(10);
        EXPECT_EQ(b->bomb_stage, bomb_explode);
        EXPECT_GT(b->posRel.crnt(core::pos_r), 0.9 * c.spin);
        EXPECT_EQ(steps_to(b, bomb_fade), 21);
        EXPECT_EQ(steps_to(b, bomb_done), 61);
        EXPECT_DOUBLE_EQ(b->posRel.crnt(core::pos_r), 180);
        const plat::InstId id = b->id;
        int n = 0;
        for (; n < 10 && plat::instance_exists(id); ++n) h->step();
        EXPECT_LE(n, 3);  // done, death, removed: invisible, so no fade
    }
}

// While it expands and while it fades, a bomb moves a flying character that overlaps it by two
// units a step: away (repulse) or toward itself (blackhole).
TEST_F(BombsTest, TheForcePushesOrPullsAFlyingCharacterByTwoUnitsAStep) {
    struct Case {
        const char* name;
        plat::KindId kind;
        double sign;  // along the direction from the bomb to the character
    };
    const Case cases[] = {
        {"repulse", o_bomb_repulse::kind_id(), 1},
        {"blackhole", o_bomb_blackhole::kind_id(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        auto* b = plat::inst_get<o_bomb_par>(
            plat::instance_create_layer(kMidX, kMidY, "lyr_asteroid", c.kind));
        ASSERT_GT(steps_to(b, bomb_explode), 0);
        // Made after the bomb, so it steps after it and flies with what the bomb gave it.
        o_player* p = flying_at(kMidX + 30, kMidY - 40);
        for (int stage : {bomb_explode, bomb_fade}) {
            SCOPED_TRACE(stage);
            if (stage == bomb_fade) {
                // The first one has been thrown off by now; a new one waits at the same spot.
                ASSERT_GT(steps_to(b, bomb_fade), 0);
                plat::instance_destroy(p);
                p = flying_at(kMidX + 30, kMidY - 40);
            }
            // Its shape is its body sprite from its first contact test on.
            h->step();
            ASSERT_EQ(p->localState, playerLS_fly);
            for (int n = 0; n < 3; ++n) {
                const double dir = plat::point_direction(b->x, b->y, p->x, p->y);
                const double vh = p->fly_vel_h, vv = p->fly_vel_v;
                h->step();
                EXPECT_NEAR(p->fly_vel_h - vh, c.sign * plat::len_x(2, dir), 1e-9);
                EXPECT_NEAR(p->fly_vel_v - vv, c.sign * plat::len_y(2, dir), 1e-9);
            }
        }
    }
}

// On the ground, or in any other state, nothing gathers: the jump or a bounce would let it go.
TEST_F(BombsTest, TheForceLeavesACharacterThatIsNotFlying) {
    auto* pl = test_support::place_planet(planet_medium, kMidX, kMidY);
    o_player* p = plat::create<o_player>(pl->x, pl->y - 1800, "lyr_player");
    h->step(20);
    ASSERT_EQ(p->localState, playerLS_grnd);
    auto* b = test_support::place_bomb<o_bomb_repulse>(p->x, p->y);
    ASSERT_GT(steps_to(b, bomb_explode), 0);
    for (int n = 0; n < 20; ++n) {
        h->step();
        ASSERT_EQ(p->localState, playerLS_grnd);
        EXPECT_DOUBLE_EQ(p->fly_accel_h, 0);
        EXPECT_DOUBLE_EQ(p->fly_accel_v, 0);
    }
}

// During play the star takes a bomb that has not gone off; once detonated it stays.
TEST_F(BombsTest, TheStarsTouchInPlayTakesABombOnlyBeforeItDetonates) {
    auto* s = test_support::star();
    for (bool detonated : {false, true}) {
        SCOPED_TRACE(detonated);
        auto* b = test_support::place_bomb<o_bomb_blackhole>(kMidX, kMidY);
        if (detonated) {
            ASSERT_GT(steps_to(b, bomb_explode), 0);
        } else {
            b->countdown = 1e9;
            h->step(2);
        }
        s->x = kMidX;
        test_support::star_place(kMidY + s->rad - 20);
        ASSERT_EQ(core::gameState, core::gS_play);
        const plat::InstId id = b->id;
        h->step(25);  // a frame of tick phase 0 comes within any 24
        // An undetonated bomb is invisible, so the death removes it at once.
        auto* left = plat::inst_get<o_bomb_par>(id);
        EXPECT_EQ(!left || left->localState == lS_death || left->localState == lS_destroy,
                  !detonated);
        test_support::star_place(5000);
        if (left) plat::instance_destroy(left);
        h->step();
    }
}

// How a bomb leaves depends on its stage: before it goes off and after its fade it is invisible
// and goes at once; while expanding it shrinks away.
TEST_F(BombsTest, ADyingBombGoesAtOnceWhenInvisibleAndShrinksAwayWhileExpanding) {
    struct Case {
        const char* name;
        int stage;        // reached before the death
        int frames;       // death steps until removed
        int star_bursts;  // particles of the star-death rows on high graphics; -1 unchecked
    };
    const Case cases[] = {
        {"before the detonation", bomb_countdown, 2, 4},
        {"while expanding", bomb_explode, 17, -1},
        {"done", bomb_done, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = test_support::place_bomb<o_bomb_repulse>(kMidX, kMidY);
        if (c.stage == bomb_countdown) {
            b->countdown = 1e9;
            h->step(2);
        } else {
            ASSERT_GT(steps_to(b, c.stage), 0);
            if (c.stage == bomb_explode) h->step(5);
        }
        const int before = fg_particles();
        b->localState = lS_death;
        const plat::InstId id = b->id;
        h->step();
        // Older particles may end in the same step, so none new shows as no growth.
        if (c.star_bursts > 0) {
            EXPECT_EQ(fg_particles() - before, c.star_bursts);
        } else if (c.star_bursts == 0) {
            EXPECT_LE(fg_particles() - before, 0);
        }
        EXPECT_EQ(b->image_alpha < 1 && b->posRel.at(core::row_new, core::pos_a) == 1,
                  c.stage == bomb_explode);
        int n = 1;
        for (; n < 40 && plat::instance_exists(id); ++n) h->step();
        EXPECT_EQ(n, c.frames);
    }
}

}  // namespace
