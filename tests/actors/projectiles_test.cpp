/*
 * Steps missiles, bullets and comets through a simulated game frame by frame, then checks how they
 * fly, what they strike, how they die and how a comet's warning marker grows. The tests place
 * objects with the support helpers, advance the game through the fixture's `h` and read the
 * results straight from the objects' fields. To isolate one behaviour they often overwrite
 * velocity, lifespan, state or position between steps. World contacts depend on the phase in
 * `core::tick_now`, so the order of frames matters there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/hazards/o_bullet_par.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;
using test_support::place_shot;

class Projectiles : public hazards_test::HazardGame {
  protected:
    // Steps until the frame just run was a tick frame of `phase`.
    void step_past_tick(int phase) {
        for (int n = 0; n < 30; ++n) {
            // Steps before it looks, so a call made on a frame already at `phase` moves on to a
            // later one.
            h->step();
            if (core::tick_now == phase) return;
        }
        FAIL() << "no tick frame of phase " << phase;
    }
};

// =============================================================================================
// Flight

TEST_F(Projectiles, AMissilePullsWithAnIndependentWobbleOnEachAxisWithinItsBounds) {
    // The target up and to the right at 45 degrees, far enough never to be reached.
    o_player* p = still_player(540 + 600, -1000 - 600);
    auto* m = place_shot<o_missile>(540, -1000, 0);
    ASSERT_EQ(m->homing_target, p->id);
    h->step();  // its creation step
    // The target is 600 right and 600 up, so each axis gets cos 45° of the pull; dividing a
    // velocity by that and by the drag gives back the axis's own pull.
    const double c = std::cos(plat::kPi / 4), drag = 0.99;
    // Both start outside the expected 0.15 to 1.35, so the first sample replaces them.
    double lo = 9, hi = 0;
    int differ = 0;
    for (int n = 0; n < 200; ++n) {
        // Starting from rest keeps earlier pulls out of the sample. The lifespan is refilled
        // because 200 steps outlast a missile's 180 idle ones.
        m->vel_h = m->vel_v = 0;
        m->lifespan_cD_crnt = 100;
        // Put back at the start so that the direction to the target stays at exactly 45 degrees.
        m->anch_write(core::pos_x, 540);
        m->anch_write(core::pos_y, -1000);
        m->x = 540;
        m->y = -1000;
        h->step();
        // From rest the step's pull is all the velocity it gained, after the drag.
        const double ph = m->vel_h / (c * drag), pv = -m->vel_v / (c * drag);
        // `pv` was negated because y grows downward: a pull up gives a negative `vel_v`.
        lo = std::min({lo, ph, pv});
        hi = std::max({hi, ph, pv});
        if (std::abs(ph - pv) > 1e-6) ++differ;
    }
    EXPECT_GE(lo, 0.15 - 1e-9);
    EXPECT_LE(hi, 1.35 + 1e-9);
    // Staying in bounds is not enough: the 400 samples must also come within 0.1 of both ends,
    // which a constant pull would fail.
    EXPECT_LT(lo, 0.25);
    EXPECT_GT(hi, 1.25);
    // One wobble shared by both axes would leave `differ` at 0.
    EXPECT_GT(differ, 190);
}

TEST_F(Projectiles, AMissileWhoseTargetIsGoneFliesStraightOnSlowedByItsDrag) {
    o_player* p = still_player(900, -1500);
    auto* m = place_shot<o_missile>(300, -800, 45);
    h->step(10);
    plat::instance_destroy(p);
    h->step();
    for (int n = 0; n < 20; ++n) {
        const double vh = m->vel_h, vv = m->vel_v, dir = m->posAnch.crnt(core::pos_r);
        h->step();
        // Exact equality: any pull left over from the lost target would add to the plain 0.99
        // factor.
        EXPECT_DOUBLE_EQ(m->vel_h, vh * 0.99);
        EXPECT_DOUBLE_EQ(m->vel_v, vv * 0.99);
        EXPECT_DOUBLE_EQ(m->posAnch.crnt(core::pos_r), dir);
    }
    // Its heading is the way it flies.
    EXPECT_NEAR(m->posAnch.crnt(core::pos_r), plat::point_direction(0, 0, m->vel_h, m->vel_v),
                1e-9);
}

TEST_F(Projectiles, AMissileFliesOneHundredAndEightyIdleStepsAndIsSentToDeathOnTheNext) {
    auto* m = place_shot<o_missile>(540, -1000, 90);
    m->vel_h = m->vel_v = 0;  // held on camera
    h->step();
    ASSERT_EQ(m->localState, lS_idle);
    h->step(180);
    EXPECT_EQ(m->localState, lS_idle);
    EXPECT_EQ(m->hit, 0);
    h->step();
    EXPECT_EQ(m->localState, lS_death);
    // Running out of time counts as a hit, so the missile takes the flaring death, not the fade.
    EXPECT_EQ(m->hit, 1);
}

TEST_F(Projectiles, BulletsAndCometsMoveAtTheirOwnSpeedsAndOnlyBulletsGoAtOnceOffCamera) {
    auto* b = place_shot<o_bullet>(540, -1000, 0);
    auto* c = test_support::place_comet(300, -1500);
    h->step();
    // Measured from the second step on, so whatever the creation step does stays out of the
    // distance.
    const double bx = b->x, cy = c->y;
    h->step();
    EXPECT_NEAR(b->x - bx, 9, 1e-9);
    EXPECT_NEAR(c->y - cy, 10, 1e-9);
    // Off camera the bullet is removed in its next step, without a death; missiles and comets
    // fly on.
    const plat::InstId bullet = b->id;
    b->anch_write(core::pos_x, 2000);
    auto* m = place_shot<o_missile>(-400, -1000, 90);
    auto* far_comet = test_support::place_comet(540, -4000);
    h->step(2);
    // Looked up by id, since `b` may no longer be used once the bullet is removed.
    EXPECT_FALSE(plat::instance_exists(bullet));
    EXPECT_EQ(m->localState, lS_idle);
    EXPECT_EQ(far_comet->localState, lS_idle);
}

TEST_F(Projectiles, TheJetpackCallsCometsFallingStraightDownFarAboveTheView) {
    o_player* p = still_player(400, -1000);
    // A call may bring no comet, hence up to 30 tries.
    for (int n = 0; n < 30 && h->count(o_comet::kind_id()) == 0; ++n)
        scr_player_ability_jetpack_spawn_comets(*p);
    // Without this the checks below would pass on an empty set.
    ASSERT_GT(h->count(o_comet::kind_id()), 0);
    plat::each<o_comet>([&](o_comet& c) {
        EXPECT_DOUBLE_EQ(c.posAnch.crnt(core::pos_r), 270);
        EXPECT_DOUBLE_EQ(c.vel_v, 10);
        EXPECT_DOUBLE_EQ(c.vel_h, 0);
        EXPECT_NEAR(c.x, 400, 500);
        EXPECT_NEAR(c.y, -1920 - 2000, 500);
    });
}

// =============================================================================================
// World contacts on tick frames

TEST_F(Projectiles, TheBandIsTestedOnPhaseTwoOnlyAndAsteroidsOnPhasesOneAndTwo) {
    for (bool band : {true, false}) {
        SCOPED_TRACE(band ? "band" : "asteroid");
        // A fresh game for each case, so the first missile's death leaves nothing behind for the
        // second.
        start();
        auto* a = test_support::place_asteroid(540, -1000);
        auto* m = place_shot<o_missile>(200, -1500, 90);
        m->vel_h = m->vel_v = 0;
        settle();
        ASSERT_EQ(m->localState, lS_idle);
        // Moved in right after a phase-2 frame: phases 0 and then 1 come first.
        step_past_tick(2);
        m->anch_write(core::pos_x, band ? -701 : a->x);
        m->anch_write(core::pos_y, band ? -1500 : a->y);
        // No real phase, so a missile that never dies fails the check below.
        int tick_at_death = -9;
        for (int n = 0; n < 30 && m->localState == lS_idle; ++n) {
            // Running out of lifespan would also set `hit` to 1 and pass for a contact.
            m->lifespan_cD_crnt = 100;
            h->step();
            if (m->localState != lS_idle) tick_at_death = core::tick_now;
        }
        // Phases come as 0, 1, 2: the asteroid strikes at 1, while the band lets phase 1 pass and
        // strikes at 2.
        EXPECT_EQ(tick_at_death, band ? 2 : 1);
        EXPECT_EQ(m->hit, 1);
    }
}

TEST_F(Projectiles, ACometNeverTestsAsteroidsOrTheBand) {
    auto* a = test_support::place_asteroid(540, -1000);
    auto* c = test_support::place_comet(540, -1000);
    auto* out = test_support::place_comet(-800, -1500);
    // Held still, one right on the asteroid and one further out than the -701 at which a missile
    // dies.
    c->vel_v = out->vel_v = 0;
    h->step(40);
    EXPECT_EQ(c->localState, lS_idle);
    EXPECT_EQ(out->localState, lS_idle);
    EXPECT_EQ(a->localState, lS_idle);
}

// =============================================================================================
// Deaths

TEST_F(Projectiles, AHitFlaresAndBurstsAtBothLevelsAndTheStarsFadeBurstsOnlyOnHigh) {
    struct Case {
        const char* name;
        bool hit, high;
        double scl_target, len;
        bool bursts;
    };
    // A hit swells toward scale 20 over 12 steps; a fade shrinks to 0 over 30 and loses its burst
    // on low graphics.
    const Case cases[] = {
        {"hit, high", true, true, 20, 12, true},
        {"hit, low", true, false, 20, 12, true},
        {"faded, high", false, true, 0, 30, true},
        {"faded, low", false, false, 0, 30, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        start();
        graphics(k.high);
        auto* b = place_shot<o_missile>(540, -1000, 0);
        b->vel_h = b->vel_v = 0;
        settle();
        const int before = fg_particles();
        b->hit = k.hit ? 1 : 0;
        // Setting the state by hand skips the contact; the next step sets up the death from `hit`.
        b->localState = lS_death;
        h->step();
        EXPECT_DOUBLE_EQ(b->posRel.at(core::row_trg, core::pos_sclX), k.scl_target);
        EXPECT_DOUBLE_EQ(b->posRel.at(core::row_tMax, core::pos_sclX), k.len);
        EXPECT_DOUBLE_EQ(b->posRel.at(core::row_trg, core::pos_a), 0);
        EXPECT_TRUE(last_sfx_is(k.hit ? b->hit_death_snd : core::snd_starS_obj_vanish));
        EXPECT_EQ(fg_particles() > before, k.bursts);
        // The bursts come once: no more particles while it fades.
        const int after = fg_particles();
        h->step(3);
        EXPECT_LE(fg_particles(), after);
        const plat::InstId id = b->id;
        // With the 4 steps before, 44 in all, enough to outlast the longer fade of 30.
        h->step(40);
        EXPECT_FALSE(plat::instance_exists(id));
    }
}

TEST_F(Projectiles, ADeathOffCameraIsSilentAndWithoutParticles) {
    auto* m = place_shot<o_missile>(-400, -1000, 90);
    m->vel_h = m->vel_v = 0;
    h->step(2);
    const int before = fg_particles();
    // A hit bursts on camera at both graphics levels, so the unchanged particle count comes from
    // being off camera.
    m->hit = 1;
    m->localState = lS_death;
    const plat::InstId id = m->id;
    // Two steps are far fewer than the 12 of a hit's flare, so the missile must go without playing
    // it.
    h->step(2);
    EXPECT_FALSE(plat::instance_exists(id));
    EXPECT_EQ(fg_particles(), before);
}

// =============================================================================================
// The comet's warning

TEST_F(Projectiles, TheCometWarningSettlesAtOneAt2000UnitsAndStaysHiddenAt4000) {
    // The view's top edge is y -1920, its middle x 540.
    auto* near = test_support::place_comet(540, -1920 - 2000);
    auto* far = test_support::place_comet(540, -1920 - 4000);
    near->vel_v = far->vel_v = 0;
    // The marker eases toward its size, so it gets 90 steps to settle.
    h->step(90);
    EXPECT_NEAR(near->warning_scl, 1, 1e-6);
    EXPECT_NEAR(near->warning_x, 540, 1e-9);
    EXPECT_NEAR(near->warning_y, -1920 + 64, 1e-4);
    EXPECT_DOUBLE_EQ(far->warning_scl, 0);
    // It runs in every game state: paused, the marker still grows toward a nearer comet.
    core::gS_set(core::gS_pause);
    near->anch_write(core::pos_y, -1920 - 1000);
    near->y = -1920 - 1000;
    h->step(90);
    // The sizes checked fit 2 - distance / 2000: 0 at 4000, 1 at 2000 and 1.5 at 1000.
    EXPECT_NEAR(near->warning_scl, 1.5, 1e-6);
    // Once on camera it shrinks away.
    core::gS_set(core::gS_play);
    // 920 below the view's top edge, so the comet is in sight.
    near->anch_write(core::pos_y, -1000);
    h->step(60);
    EXPECT_DOUBLE_EQ(near->warning_scl, 0);
}

}  // namespace
