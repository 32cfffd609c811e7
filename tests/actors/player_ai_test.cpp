/*
 * Drives the character through an empty space that the tests fill with planets, asteroids and
 * aliens, and checks the autopilot's choices and the frozen state. Whole jumps start from ai_on,
 * which sets user_is_ai and lets frames do the rest. Single decisions start from standing_on,
 * after which the test calls one input routine itself and reads what it wrote, such as the target
 * fields, in_left, in_right or slngSht_snap. The frozen tests also begin with a standing character
 * and count frames until the earlier state returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/hazards/o_alien_par.h"
#include "actors/player/o_player.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "core/transform/pos_record.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

// The view spans y -1920 to 0; the character starts on the planet nearest (540, 0).
class PlayerAiTest : public test_support::EmptySpaceGame {
  protected:
    // Created straight above the planet, with the autopilot switched on before its intro.
    o_player* ai_on(o_planet_par* pl, int intro_frames = 1) {
        o_player* p = plat::create<o_player>(pl->x, pl->y - 1800, "lyr_player");
        p->user_is_ai = 1;
        h->step(intro_frames);
        return p;
    }
    // A character standing after its intro, the autopilot's ground input driven by hand.
    o_player* standing_on(o_planet_par* pl) {
        o_player* p = plat::create<o_player>(pl->x, pl->y - 1800, "lyr_player");
        // user_is_ai stays off, so twenty frames pass the intro without the autopilot acting; the
        // flag below is then set by hand.
        h->step(20);
        p->ai_input_enable = 1;
        return p;
    }
};

// =============================================================================================
// Switching on, and a whole jump without a touch

using PlayerAiSwitch = PlayerAiTest;

TEST_F(PlayerAiSwitch, StandsStillTenFramesAfterItsIntroThenWalksChargesAndJumpsByItself) {
    auto* from = test_support::place_planet(planet_medium, 540, -300);
    test_support::place_planet(planet_medium, 200, -900);
    o_player* p = ai_on(from);
    ASSERT_EQ(p->localState, playerLS_grnd);
    EXPECT_EQ(p->alarm[1], 10);
    // The alarm reads 10 after the first frame, so nine more frames leave the input off; the two
    // steps after the loop carry it past the end of the count.
    for (int f = 0; f < 9; ++f) {
        h->step();
        EXPECT_EQ(p->ai_input_enable, 0) << f;
        EXPECT_EQ(p->in_jump_prev, 0) << f;
        EXPECT_EQ(p->ai_target_planet, plat::noone) << f;
    }
    EXPECT_DOUBLE_EQ(p->grnd_ang_vel, 0);
    h->step(2);
    EXPECT_EQ(p->ai_input_enable, 1);

    bool walked = false, held = false;
    double charge = 0;
    // Walking, holding and the highest charge can fall on different frames, so they are gathered
    // over the whole stay on the ground. The limit of 300 frames ends a wait for a jump that never
    // comes.
    for (int f = 0; f < 300 && p->localState == playerLS_grnd; ++f) {
        h->step();
        walked |= p->grnd_ang_vel != 0;
        held |= p->in_jump_prev == 1;
        charge = std::max(charge, p->jump_charge_prcnt);
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(held);
    EXPECT_GT(charge, 0.77);
    EXPECT_EQ(p->localState, playerLS_jump);
    // The jump state lasts one step before flight takes over.
    h->step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->grnd_planet_prev, from->id);
}

TEST_F(PlayerAiSwitch, WithoutTheSwitchTheInputSlotsStayTheSticksAndNothingMoves) {
    auto* from = test_support::place_planet(planet_medium, 540, -300);
    test_support::place_planet(planet_medium, 200, -900);
    o_player* p = plat::create<o_player>(from->x, from->y - 1800, "lyr_player");
    EXPECT_EQ(p->ai_difficulty_setting, 2);
    EXPECT_DOUBLE_EQ(p->ai_target_planet_dir_offset_max, -5);
    EXPECT_DOUBLE_EQ(p->ai_target_planet_dir_dif_jump_trigger, 7);
    // One weight per strategy, adding up to 100: by default strategy 1 gets 80, strategy 2 gets
    // 20, and 0 and 3 are never rolled.
    EXPECT_EQ(p->ai_target_planet_rollW, (std::array<double, 4>{0, 80, 20, 0}));
    h->step(120);
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_EQ(p->ai_input_enable, 0);
    EXPECT_DOUBLE_EQ(p->jump_charge_prcnt, 0);
}

// =============================================================================================
// Choosing a target

using PlayerAiTarget = PlayerAiTest;

TEST_F(PlayerAiTarget, TheStrategyPicksByPlanetSizeAndRoll) {
    struct Case {
        PlanetSize standing;
        std::array<double, 4> rollW;
        bool expect_nearest;
    };
    // The nearest planet above is 500 away; the highest, 930 away, lies within reach too.
    const Case cases[] = {
        {planet_large, {0, 100, 0, 0}, true},   // a large planet always takes the nearest
        {planet_medium, {100, 0, 0, 0}, true},  // strategy 0 rolled
        {planet_medium, {0, 100, 0, 0}, false},
        {planet_medium, {0, 0, 100, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.standing));
        // Comes first in each round, so planets placed for the case before cannot be picked.
        start();
        auto* from = test_support::place_planet(c.standing, 540, -300);
        auto* nearest = test_support::place_planet(planet_medium, 540, -800);
        auto* highest = test_support::place_planet(planet_small, 200, -1160);
        o_player* p = standing_on(from);
        // A single weight of 100 makes the roll certain, so the test needs no seed. The large
        // planet gets the weights for strategy 1, which picks the highest from a medium one, and
        // must still take the nearest.
        p->ai_target_planet_rollW = c.rollW;
        scr_player_grnd_input_get_ai(*p);
        const o_planet_par* want = c.expect_nearest ? nearest : highest;
        EXPECT_EQ(p->ai_target_planet, want->id);
        // The direction is measured from the planet's centre at (540, -300), not from where the
        // character stands on its surface.
        EXPECT_NEAR(p->ai_target_planet_dir, plat::point_direction(540, -300, want->x, want->y),
                    1e-9);
        // Chosen, and nothing else this step.
        EXPECT_EQ(p->in_jump, 0);
        EXPECT_EQ(p->in_left + p->in_right, 0);
    }
}

TEST_F(PlayerAiTarget, WithNoPlanetItAimsAtFortyFiveOrAtOneThirtyFiveWhenAnAsteroidBlocks) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        start();
        auto* from = test_support::place_planet(planet_medium, 540, -300);
        if (blocked)
            test_support::place_asteroid(540 + plat::len_x(500, 45), -300 + plat::len_y(500, 45));
        o_player* p = standing_on(from);
        scr_player_grnd_input_get_ai(*p);
        // With no planet to name, the target holds kAiTargetDir instead of an id, so code that
        // looks the target up has to tell the two apart. The asteroid sits 500 out on the 45
        // degree line, half of the 1000 aimed for, and turns the aim by 90 degrees.
        EXPECT_EQ(p->ai_target_planet, kAiTargetDir);
        EXPECT_DOUBLE_EQ(p->ai_target_planet_dir, blocked ? 135 : 45);
        EXPECT_DOUBLE_EQ(p->ai_target_planet_dist, 1000);
    }
}

TEST_F(PlayerAiTarget, AnAsteroidOnTheLineRulesAPlanetOutAndTheFarFallbackTakesTheNextHighest) {
    auto* from = test_support::place_planet(planet_medium, 540, -300);
    auto* blocked = test_support::place_planet(planet_medium, 540, -1100);
    auto* far = test_support::place_planet(planet_medium, 1000, -1700);  // beyond reach
    // Halfway along the line from y -300 to -1100. The planet at (1000, -1700) lies off that line,
    // about 1474 away, so only the fallback can choose it.
    test_support::place_asteroid(540, -700);
    o_player* p = standing_on(from);
    p->ai_target_planet_rollW = {0, 100, 0, 0};
    scr_player_grnd_input_get_ai(*p);
    EXPECT_NE(p->ai_target_planet, blocked->id);
    EXPECT_EQ(p->ai_target_planet, far->id);
}

TEST_F(PlayerAiTarget, EachLandingDropsTheTarget) {
    auto* from = test_support::place_planet(planet_medium, 540, -300);
    auto* to = test_support::place_planet(planet_medium, 540, -1000);
    // Twelve frames are the one of the intro plus the eleven after which the autopilot's input is
    // on.
    o_player* p = ai_on(from, 12);
    for (int f = 0; f < 400 && p->localState != playerLS_land; ++f) h->step();
    ASSERT_EQ(p->localState, playerLS_land);
    EXPECT_EQ(p->ai_target_planet, to->id);
    // Given a value so that the return to 0 in the next step can be seen.
    p->ai_target_planet_dir_offset = 3;
    h->step();
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_EQ(p->ai_target_planet, plat::noone);
    EXPECT_DOUBLE_EQ(p->ai_target_planet_dir_offset, 0);
}

// =============================================================================================
// The aim walks

using PlayerAiWalk = PlayerAiTest;

TEST_F(PlayerAiWalk, AnAlienInTheWayReversesTheWalkAndOneBehindDoesNot) {
    // The range tested is the path from 0 to -60 widened by 15 at both ends. An alien at 10 is
    // behind the walk but within that margin, so it turns the walk round; one at 60 is outside.
    struct Case {
        double alien_ang;
        bool reverses;
    };
    // Standing at 0, walking clockwise (lowering the angle) toward -60: the way runs from -75
    // to 15 as plain numbers.
    for (const Case c : {Case{-30, true}, Case{10, true}, Case{60, false}}) {
        SCOPED_TRACE(c.alien_ang);
        start();
        auto* pl = test_support::place_planet(planet_medium, 540, -300);
        o_player* p = standing_on(pl);
        auto* al = test_support::place<o_alien_par>(pl->x, pl->y, "lyr_alien");
        // Alien and planet are tied by hand: the alien holds the planet's id and an angle around
        // it, and the planet counts one alien.
        al->orbit_anch = pl->id;
        al->orbit_ang = c.alien_ang;
        pl->alien_num = 1;
        p->grnd_ang = 0;
        scr_player_grnd_input_slngSht_ai_alien_avoid(*p, -60);
        EXPECT_EQ(p->in_left, c.reverses ? 1 : 0);
        EXPECT_EQ(p->in_right, c.reverses ? 0 : 1);
        EXPECT_EQ(h->log_has("swap!!"), c.reverses);
    }
}

TEST_F(PlayerAiWalk, TheGamepadWalksOnlyBeyondTwentyDegreesAndEasesBelow) {
    auto* pl = test_support::place_planet(planet_medium, 540, -300);
    o_player* p = standing_on(pl);
    struct Case {
        double target;
        int walk, snap;
    };
    // Three bands: at 25 degrees it walks, at 15 it stops walking and the snap becomes 1, at 0.5
    // the snap is 2.
    for (const Case c : {Case{25, 1, 0}, Case{15, 0, 1}, Case{0.5, 0, 2}}) {
        SCOPED_TRACE(c.target);
        p->grnd_ang = 0;
        p->in_left = p->in_right = p->slngSht_snap = 0;
        scr_player_grnd_input_slngSht_gamepad(*p, c.target);
        EXPECT_EQ(p->in_left + p->in_right, c.walk);
        EXPECT_EQ(p->slngSht_snap, c.snap);
    }
}

// =============================================================================================
// The frozen state

using PlayerFrozen = PlayerAiTest;

TEST_F(PlayerFrozen, NinetyFramesWithTheIceGrowingAndShrinkingOverFifteenThenTheStateReturns) {
    auto* pl = test_support::place_planet(planet_medium, 540, -300);
    o_player* p = standing_on(pl);
    const double x = p->x, y = p->y;
    scr_player_frozen_start(*p);
    EXPECT_EQ(p->localState, playerLS_frozen);
    EXPECT_EQ(p->frozen_lS_prev, playerLS_grnd);
    EXPECT_DOUBLE_EQ(p->img_body.ani_spd, 0);
    EXPECT_DOUBLE_EQ(p->posRel.at(core::row_trg, core::pos_c), double(0xFFFF00));
    int frames = 0;
    double ice_at_15 = -1, ice_at_8 = -1, ice_at_82 = -1;
    while (p->localState == playerLS_frozen && frames < 200) {
        h->step();
        ++frames;
        if (frames == 8) ice_at_8 = p->frozen_ice_scl;
        if (frames == 15) ice_at_15 = p->frozen_ice_scl;
        if (frames == 82) ice_at_82 = p->frozen_ice_scl;
        if (frames == 60) {
            EXPECT_DOUBLE_EQ(p->frozen_ice_scl, 1);
        }
    }
    // 90 counted down, then the step that finds it spent.
    EXPECT_EQ(frames, 91);
    // Growing at the ice time 8; shrinking from frame 75 on, so at 82 the ice time is back at 7.
    EXPECT_DOUBLE_EQ(ice_at_8, core::ease_outBack(0, 1, false, 8, 15));
    EXPECT_DOUBLE_EQ(ice_at_15, 1);
    // Shrinking plays the same ease backwards, so time 7 of 15 gives the size that belonged to
    // time 7 while growing.
    EXPECT_DOUBLE_EQ(ice_at_82, core::ease_outBack(0, 1, false, 7, 15));
    EXPECT_DOUBLE_EQ(p->frozen_ice_scl, 0);
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_DOUBLE_EQ(p->img_body.ani_spd, 25);
    EXPECT_DOUBLE_EQ(p->posRel.at(core::row_trg, core::pos_c), core::kPosWhite);
    EXPECT_NEAR(p->x, x, 1e-9);
    EXPECT_NEAR(p->y, y, 1e-9);
}

TEST_F(PlayerFrozen, FrozenAgainRestartsTheCountdownAndStillReturnsToTheStateBefore) {
    auto* pl = test_support::place_planet(planet_medium, 540, -300);
    o_player* p = standing_on(pl);
    scr_player_frozen_start(*p);
    h->step(50);
    scr_player_frozen_start(*p);
    EXPECT_DOUBLE_EQ(p->frozen_cD_crnt, 90);
    // The second call finds the character already frozen. Storing that as the state to return to
    // would leave it frozen for good, so the ground state saved by the first call must stay.
    EXPECT_EQ(p->frozen_lS_prev, playerLS_grnd);
    // Counted from the second call, 91 steps as in the test above; without the restart only 40 of
    // the 90 would have been left.
    h->step(91);
    EXPECT_EQ(p->localState, playerLS_grnd);
}

TEST_F(PlayerFrozen, AThawWhoseGroundPlanetDiedGoesToFlight) {
    auto* pl = test_support::place_planet(planet_medium, 540, -300);
    o_player* p = standing_on(pl);
    scr_player_frozen_start(*p);
    h->step(10);
    plat::instance_destroy(pl);
    // 10 + 85 steps go past the 91 the freeze takes, so the thaw comes after the planet has gone.
    h->step(85);
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->grnd_planet, plat::noone);
    // It falls toward the star from where it stood.
    const double y = p->y;
    h->step(5);
    // y grows downward, so a larger y is a fall.
    EXPECT_GT(p->y, y);
}

}  // namespace
