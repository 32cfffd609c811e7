/*
 * Checks the character from its creation on a planet through walking, aiming, charging and
 * jumping, in a game stepped frame by frame with scripted touches. The fixture creates the
 * character above a planet, steps it past its intro and holds drags; tests then read its public
 * fields, or write them to reach a state directly. Angles grow counter-clockwise from 0 at the
 * planet's right-hand side while y grows downward, so up is angle 90 and a negative vertical
 * value. Equipment from the store takes effect at creation, so tests choose it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/pickups/powerups.h"
#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using namespace actors;
using test_support::GameHarness;

// Stands in for an interface object under the finger: after the interface's hit test and
// before the character, it reports every held touch as taken by the interface.
class PlayerTestUiHit : public plat::Instance {
    PLAT_KIND(PlayerTestUiHit, plat::Instance)
  public:
    bool taking = true;
    // The order decides who writes ms_col_any last before the character reads it; placed
    // elsewhere, the value would be overwritten or come too late.
    void ev_create() override { plat::instance_set_event_order(id, -40); }
    void ev_step() override {
        if (auto* u = plat::inst<ui::o_ui>()) u->ms_col_any = taking ? 1 : 0;
    }
};

double dist(double x1, double y1, double x2, double y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270. 360
// becomes 0, which lets two names of the same direction compare equal.
double wrap360(double a) {
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

class PlayerTest : public test_support::EmptySpaceGame {
  protected:
    // Created where the run start puts it: above the view, straight over x = 540.
    o_player* create_player(double x = 540, double y = -960) {
        return plat::create<o_player>(x, y, "lyr_player");
    }
    // Created straight above a planet and stepped through its intro.
    o_player* player_on(o_planet_par* pl) {
        // The run picks the planet nearest the top centre, so with several planets placed this
        // need not end up on pl. From straight above, the character starts at the right-hand side,
        // angle 0.
        o_player* p = create_player(pl->x, pl->y - 1800);
        // Twenty steps outlast the eighteen-frame growth, so callers get a full-sized standing
        // body.
        h->step(20);
        return p;
    }
    static double stat(StarSystemStat s) {
        auto* sc = plat::inst<o_score>();
        auto* st = plat::inst<starsystems::o_starS>();
        return sc->score_starS_crnt[size_t(st->starS_crnt)][s];
    }
    // Holds a drag from (540, 1500) by (dx, dy) for `frames` steps.
    void drag(double dx, double dy, int frames) {
        // The press gets a step of its own because the stick takes its start point from the first
        // held step; the move is then measured from (540, 1500). In all, frames + 1 steps pass,
        // and the finger is still down on return.
        h->press(540, 1500);
        h->step();
        h->move(540 + dx, 1500 + dy);
        h->step(frames);
    }
};

// =============================================================================================
// Creation and the starting planet

using PlayerCreation = PlayerTest;

TEST_F(PlayerCreation, StartsOnThePlanetNearestTheTopCentreNotTheFirstOrTheNearestToItself) {
    auto* below = test_support::place_planet(planet_medium, 540, 1200);
    auto* near_top = test_support::place_planet(planet_large, 200, 400);
    auto* far = test_support::place_planet(planet_small, 900, 1700);
    o_player* p = create_player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->grnd_planet, near_top->id);
    EXPECT_EQ(near_top->player_grnd, 1);
    EXPECT_EQ(below->player_grnd + far->player_grnd, 0);
    EXPECT_DOUBLE_EQ(p->grnd_anch_rad, near_top->rad);
    EXPECT_DOUBLE_EQ(p->grnd_planet_size_ang_vel_max_mag, near_top->player_grnd_ang_vel_max_mag);
    // From the creation point toward the planet's centre, turned a quarter.
    const double to_centre = plat::point_direction(540, -960, 200, 400);
    // From (540, -960) to (200, 400) the direction is about 256, and a quarter turn more gives
    // about 346.
    EXPECT_NEAR(wrap360(p->grnd_ang), wrap360(to_centre + 90), 1e-9);
}

TEST_F(PlayerCreation, StraightAboveItStartsInvisibleThenStandsOnTheRightWithFeetOnTheSurface) {
    auto* pl = test_support::place_planet(planet_medium, 540, 900);
    o_player* p = create_player();
    // The direction down to the planet is 270, and 270 + 90 stays at 360 here; the steps bring it
    // back to 0.
    EXPECT_DOUBLE_EQ(p->grnd_ang, 360);
    EXPECT_EQ(p->w, 0);
    EXPECT_EQ(p->h, 0);
    EXPECT_EQ(p->localState, playerLS_intro);

    h->step();
    EXPECT_EQ(p->localState, playerLS_grnd);
    h->step(19);
    EXPECT_DOUBLE_EQ(p->grnd_ang, 0);
    EXPECT_NEAR(p->image_xscale, 1, 1e-9);
    EXPECT_NEAR(p->image_yscale, 1, 1e-9);
    EXPECT_NEAR(p->image_alpha, 1, 1e-9);
    EXPECT_GT(p->h, 0);
    // The sprite's origin stands a fifth of its height above the feet.
    EXPECT_NEAR(p->y, pl->y, 1e-6);
    // At angle 0 the standing point lies level with the centre, so the whole radius and the fifth
    // of the height show in x alone.
    EXPECT_NEAR(p->x - 0.2 * p->h, pl->x + pl->rad, 1e-6);
    EXPECT_NEAR(wrap360(p->image_angle), 270, 1e-9);  // feet toward the centre
}

TEST_F(PlayerCreation, WithNoPlanetItScalesInFlyingFromWhereItWasMade) {
    o_player* p = create_player();
    EXPECT_EQ(p->grnd_planet, plat::noone);
    EXPECT_TRUE(h->log_has("o_player: no planet to start on"));
    h->step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->img_body.ani_sprtCrnt, p->sprt_fly);
    EXPECT_DOUBLE_EQ(p->x, 540);
    EXPECT_DOUBLE_EQ(p->y, -960);
    for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a}) {
        SCOPED_TRACE(ch);
        EXPECT_EQ(p->posRel.at(core::row_new, ch), 1);
        EXPECT_DOUBLE_EQ(p->posRel.at(core::row_trg, ch), 1);
        EXPECT_DOUBLE_EQ(p->posRel.at(core::row_tMax, ch), ch == core::pos_a ? 6 : 18);
    }
    // Its first flight step falls toward the star far below, straight down, and the body
    // grows on through the flight's stretch.
    h->step();
    EXPECT_DOUBLE_EQ(p->x, 540);
    // From rest the move is half the pull: 0.2 / 2 = 0.1, so y becomes -959.9.
    EXPECT_NEAR(p->y, -960 + 0.2 / 2, 1e-9);
    EXPECT_GT(p->image_yscale, 0);
    EXPECT_LT(p->image_yscale, 0.5);
}

TEST_F(PlayerCreation, TheIntroGrowsTheBodyOverEighteenFramesAndTheStandingRadiusWithIt) {
    auto* pl = test_support::place_planet(planet_medium, 540, 900);
    o_player* p = create_player();
    h->step(4);
    // Kept from before the next step, because the radius follows the height one step late.
    const double grow_h = p->h;
    EXPECT_GT(grow_h, 0);
    EXPECT_LT(p->image_yscale, 1);
    // The standing radius takes the height the body had when the step began.
    h->step();
    const double r = dist(p->posAnch.crnt(core::pos_x), p->posAnch.crnt(core::pos_y), pl->x, pl->y);
    EXPECT_NEAR(r, pl->rad + 0.2 * grow_h, 1e-6);
    h->step(14);
    EXPECT_NEAR(p->image_yscale, 1, 1e-9);
    EXPECT_GT(p->h, grow_h);
    EXPECT_NEAR(dist(p->x, p->y, pl->x, pl->y), pl->rad + 0.2 * p->h, 1e-3);
}

TEST_F(PlayerCreation, PassivesSetTheirStartValuesAndOthersLeaveTheDefaults) {
    struct Case {
        int passive;
        double ang_vel_max, anim_spd, jump_max, spd_max, magnet;
        int speed_trail, jump_trail;
    };
    // The top flying speed is the length of a vector with both parts at the jump cap: 22 gives
    // hypot(22, 22) = 31.1 and 26 gives 36.8. The last row's passive changes none of these values,
    // just like having none.
    const Case cases[] = {
        {core::kNone, 4, 25, 22, 22 * std::sqrt(2.0), 0, 0, 0},
        {psv_player_spd_incr, 5, 45, 22, 22 * std::sqrt(2.0), 0, 1, 0},
        {psv_player_jump_incr, 4, 25, 26, 26 * std::sqrt(2.0), 0, 0, 1},
        {psv_player_magnet_orb, 4, 25, 22, 22 * std::sqrt(2.0), 0.4, 0, 0},
        {psv_star_spd_decr, 4, 25, 22, 22 * std::sqrt(2.0), 0, 0, 0},
    };
    test_support::place_planet(planet_medium, 540, 900);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passive);
        // Equipped first, because the start values are worked out during creation; no step runs in
        // this loop.
        plat::inst<o_store>()->item_equip[storefront_psv][0] = c.passive;
        o_player* p = create_player();
        EXPECT_DOUBLE_EQ(p->grnd_ang_vel_max, c.ang_vel_max);
        EXPECT_DOUBLE_EQ(p->img_body.ani_spd, c.anim_spd);
        EXPECT_DOUBLE_EQ(p->jump_accel_max, c.jump_max);
        EXPECT_DOUBLE_EQ(p->fly_vel_max, c.jump_max);
        EXPECT_NEAR(p->fly_spd_max, c.spd_max, 1e-9);
        EXPECT_NEAR(p->col_wall_spd_min, c.spd_max / 2, 1e-9);
        EXPECT_DOUBLE_EQ(p->magnet_orb_mag, c.magnet);
        EXPECT_EQ(p->grnd_speed_incr, c.speed_trail);
        EXPECT_EQ(p->jump_incr, c.jump_trail);
        EXPECT_EQ(p->jump_line_seg_sprt, c.jump_trail ? player_sprt_jump_line_seg_upgraded()
                                                      : player_sprt_jump_line_seg());
        plat::instance_destroy(p);
    }
}

TEST_F(PlayerCreation, ACharacterRowWithoutItsOwnArtTakesTheDefaultSet) {
    test_support::place_planet(planet_medium, 540, 900);
    o_player* p = create_player();
    scr_player_sprt_assign(*p, 99);
    EXPECT_EQ(p->sprt_grnd_idle, plat::sprite_find("spr_player_grnd_idle"));
    EXPECT_EQ(p->sprt_fly, plat::sprite_find("spr_player_fly"));
    scr_player_sprt_assign(*p, 2);
    EXPECT_EQ(p->sprt_grnd_move, plat::sprite_find("spr_player_2_grnd_move"));
}

TEST_F(PlayerCreation, OthersReachItThroughTheirInterfacesAndNamedFields) {
    test_support::place_planet(planet_medium, 540, 900);
    o_player* p = create_player();
    // A base pointer can differ in value from the object's own, so each comparison is made after a
    // cast to the same base.
    EXPECT_EQ(powerup_player_find(), static_cast<PowerupPlayer*>(p));
    EXPECT_EQ(planet_stander_find(), static_cast<PlanetStander*>(p));
    p->fly_vel_v = -3;
    EXPECT_DOUBLE_EQ(plat::field_get(p->named_field("fly_vel_v")), -3);
    EXPECT_TRUE(plat::field_exists(p->named_field("travel_dist")));
}

// =============================================================================================
// The play step's bookkeeping

using PlayerPlayStep = PlayerTest;

TEST_F(PlayerPlayStep, TravelledDistanceIsTheStartDistanceMinusHeightNeverNegative) {
    plat::inst<starsystems::o_starS>()->starS_crnt_pos = 1000;
    struct Case {
        // A negative expect marks the row whose distance has to be worked out from where the
        // character stands.
        double planet_y, expect;
    };
    // On the planet at -5000 the distance is about 1000 + 5000 = 6000; at 4000 it would be -3000
    // and is held at 0.
    for (const Case c : {Case{-5000, -1}, Case{4000, 0}}) {
        auto* pl = test_support::place_planet(planet_medium, 540, c.planet_y);
        o_player* p = player_on(pl);
        EXPECT_DOUBLE_EQ(p->travel_dist_start, 1000);
        const double expect = c.expect < 0 ? 1000 - p->y : c.expect;
        EXPECT_NEAR(p->travel_dist, expect, 1e-9);
        plat::instance_destroy(p);
        plat::instance_destroy(pl);
    }
}

// Held still in flight at each height; the score follows on the next step.
TEST_F(PlayerPlayStep, TheRunsDistanceIsTheClimbInWholePointsOfSeventyFiveUnits) {
    struct Case {
        double climb, points;
    };
    // Only whole points count: 74 / 75 gives 0, 75 / 75 gives 1 and 19200 / 75 gives 256.
    for (const Case c : {Case{74, 0}, Case{75, 1}, Case{19200, 256}}) {
        SCOPED_TRACE(c.climb);
        o_player* p = create_player(540, -c.climb);
        p->localState = playerLS_fly;
        // Without the star's pull a character put in flight at rest stays at its height, so the
        // distance is exactly the climb.
        p->star_grav_accel = 0;
        h->step(2);
        EXPECT_DOUBLE_EQ(p->travel_dist, c.climb);
        EXPECT_EQ(plat::inst<o_score>()->score_run_crnt[runScore_dist], c.points);
        plat::instance_destroy(p);
    }
}

TEST_F(PlayerPlayStep, ThreeShieldLayersSpinTheFirstAndThirdOneWayTheSecondTheOther) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    p->shield_crnt = 3;
    h->step(5);
    const double o = p->shield_lyr_r_offset;
    // The three layers sit 120 degrees apart and share one offset. At 15 they stand at -15, 135
    // and 225; the values are left unwrapped.
    EXPECT_DOUBLE_EQ(o, 15);
    EXPECT_DOUBLE_EQ(p->shield_lyr_r[0], -o);
    EXPECT_DOUBLE_EQ(p->shield_lyr_r[1], 120 + o);
    EXPECT_DOUBLE_EQ(p->shield_lyr_r[2], 240 - o);
}

TEST_F(PlayerPlayStep, InPauseNothingOfTheCharacterMoves) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    // A speed of 3 would turn it in play, so an unchanged angle shows that the step itself is held
    // back.
    p->grnd_ang_vel = 3;
    core::gS_set(core::gS_pause);
    const double ang = p->grnd_ang, x = p->x;
    h->step(10);
    EXPECT_DOUBLE_EQ(p->grnd_ang, ang);
    EXPECT_DOUBLE_EQ(p->x, x);
}

TEST_F(PlayerPlayStep, TheMagnetPullsOrbsWithinThreeHundredUnitsAndNoFarther) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    p->magnet_orb_mag = 0.4;
    // Exactly 300 away, which still counts as inside; the other orb at 300.5 does not.
    auto* at = test_support::place<o_orb_par>(p->x, p->y - 300, "lyr_drkMtr");
    auto* beyond = test_support::place<o_orb_par>(p->x - 300.5, p->y, "lyr_drkMtr");
    ASSERT_TRUE(at && beyond);
    h->step();
    EXPECT_NEAR(at->accel_v, 0.4, 1e-9);
    EXPECT_NEAR(at->accel_h, 0, 1e-9);
    EXPECT_DOUBLE_EQ(beyond->accel_h, 0);
}

TEST_F(PlayerPlayStep, TheDeathStatesTurnAnyStateToDeathAndMoveNothingElse) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    p->shield_crnt = 2;
    const double offset = p->shield_lyr_r_offset;
    for (core::GameState gs : {core::gS_playDeath, core::gS_playScores}) {
        // Put back into flight each round, or the second state would pass on the death left by the
        // first.
        p->localState = playerLS_fly;
        core::gS_set(gs);
        h->step();
        EXPECT_EQ(p->localState, playerLS_death);
    }
    // In play the offset of a three-layer shield moves on as it steps; here it must stay put.
    EXPECT_DOUBLE_EQ(p->shield_lyr_r_offset, offset);
}

TEST_F(PlayerPlayStep, ALandingRecoilSpringsBackBusyForAQuarterThenACrouchMayFollow) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    // Builds the moment after a touchdown by hand: a wide, flat body and the flag that starts the
    // spring back.
    p->rel_write(core::pos_sclX, 1.3);
    p->rel_write(core::pos_sclY, 0.7);
    p->posFx_land_active = 1;
    h->step();
    EXPECT_EQ(p->posFx_land_active, 0);
    EXPECT_EQ(p->posFx_grnd_recoil_elastic_active, 1);
    drag(0, -300, 10);  // 11 steps so far: still busy, no crouch
    EXPECT_EQ(p->posFx_grnd_recoil_elastic_active, 1);
    EXPECT_NEAR(p->posRel.crnt(core::pos_y), 0, 1e-9);
    // Counting the step that started the recoil, 12 steps have passed, and the flag is gone by the
    // 14th. The crouch shows one step after that.
    h->step(2);
    EXPECT_EQ(p->posFx_grnd_recoil_elastic_active, 0);
    h->step();
    EXPECT_GT(p->posRel.crnt(core::pos_y), 0);
}

TEST_F(PlayerPlayStep, TheAimLineRisesFromAboveTheAnchorAndTheJetpackMirrorsWithTheFacing) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    drag(0, -300, 60);  // aiming straight up, crouched and charged
    core::gS_set(core::gS_pause);
    // Crouched, the body is drawn below its anchor; the line does not follow it down.
    ASSERT_GT(p->posRel.crnt(core::pos_y), 1);
    const double g = p->grnd_ang, lift = 0.6 * p->h;
    for (double charge : {1.0, 0.5}) {
        p->jump_charge_prcnt = charge;
        for (int i = 0; i < kPlayerAimSegments; ++i) {
            SCOPED_TRACE(testing::Message() << "charge " << charge << ", segment " << i);
            const PlayerAimSegDraw seg = player_aim_line_seg_draw(*p, i);
            // Segments stand 47 apart starting at 15, cut off at the charge's reach. Full charge
            // reaches 314: index 6 sits at 297, and index 7 would be 344 and is held at 314. Half
            // charge reaches 157, so index 3 at 156 is the last free one.
            const double d = std::min(15.0 + 47 * i, 314 * charge);
            EXPECT_NEAR(seg.x, p->x + plat::len_x(lift + d, g), 1e-9);
            EXPECT_NEAR(seg.y, p->posAnch.crnt(core::pos_y) + plat::len_y(lift + d, g), 1e-9);
            EXPECT_NEAR(seg.scl, (1 - 0.05 * i) * p->jump_line_scl, 1e-12);
        }
    }

    ASSERT_GT(p->jetpack_pos_len, 0);
    for (double rot : {0.0, 40.0}) {
        SCOPED_TRACE(rot);
        p->image_angle = rot;
        p->face = 1;
        const PlayerJetpackDraw right = player_jetpack_draw_pos(*p);
        p->face = -1;
        const PlayerJetpackDraw left = player_jetpack_draw_pos(*p);
        const double axis = rot + 90;  // toward the head
        const double to_right = plat::point_direction(p->x, p->y, right.x, right.y);
        // Mirroring across the axis takes an angle t to 2 * axis - t: with the body upright the
        // axis is 90, so 200 goes to -20, the same as 340.
        const double to_left = plat::point_direction(p->x, p->y, left.x, left.y);
        // remainder folds the difference into -180 to 180, so directions a full turn apart compare
        // as equal.
        EXPECT_NEAR(std::remainder(to_right - (180 + p->jetpack_pos_dir + rot), 360), 0, 1e-9);
        // Facing left, the mirror image across the body's axis.
        EXPECT_NEAR(std::remainder(to_left - (2 * axis - to_right), 360), 0, 1e-9);
        EXPECT_NEAR(dist(p->x, p->y, left.x, left.y), p->jetpack_pos_len, 1e-9);
        // Rules out a jetpack lying on the axis itself, where both facings would coincide and the
        // mirror checks would prove nothing.
        EXPECT_GT(dist(left.x, left.y, right.x, right.y), 1);
        // The flame sits toward the head from the jetpack, on either side.
        for (const PlayerJetpackDraw& j : {left, right}) {
            EXPECT_NEAR(j.flame_x - j.x, plat::len_x(p->jetpack_flame_pos_offset_len, axis), 1e-9);
            EXPECT_NEAR(j.flame_y - j.y, plat::len_y(p->jetpack_flame_pos_offset_len, axis), 1e-9);
        }
    }
}

TEST_F(PlayerPlayStep, EveryPartOfTheDrawingRunsWithPlaceholdersForMissingArt) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    start(cfg);
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, -1000));
    // The scales and the charge are raised by hand so that no part is left out for being at size
    // 0.
    p->shield_crnt = 3;
    p->ability_draw_scl = 1;
    p->jump_line_scl = 1;
    p->jump_charge_prcnt = 1;
    p->localState = playerLS_frozen;
    p->frozen_ice_scl = 1;
    h->step(2);
    for (const char* name : {"spr_player_shield_2", "spr_player_jetpack",
                             "spr_player_jetpack_flame", "spr_player_frozen_ice"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(plat::sprite_find(name), plat::kNoSprite);
    }
    EXPECT_TRUE(h->screenshot(test_support::screenshot_path("player_parts")));
}

// =============================================================================================
// The touch stick

using PlayerStick = PlayerTest;

TEST_F(PlayerStick, APressTheInterfaceTookNeverStartsTheStickOneOnNothingDoes) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    auto* hit = plat::create<PlayerTestUiHit>(0, 0);
    // A full drag that would walk and charge if the stick had started; the 5 below is the
    // uncharged starting value.
    drag(0, -300, 10);
    EXPECT_EQ(p->in_thmbStk_prev, 0);
    EXPECT_DOUBLE_EQ(p->in_thmbStk_prcnt, 0);
    EXPECT_DOUBLE_EQ(p->jump_accel, 5);
    h->release();
    h->step(2);

    hit->taking = false;
    h->press(300, 1200);
    h->step();
    EXPECT_EQ(p->in_thmbStk_prev, 1);
    EXPECT_NEAR(p->in_thmbStk_start_x, 300, 1e-6);
    EXPECT_NEAR(p->in_thmbStk_start_y, 1200, 1e-6);
    // Once started, it keeps going over the interface.
    hit->taking = true;
    h->move(300, 1100);
    // The finger is 100 above the start on a stick of radius 200, so half deflection at 90,
    // straight up.
    h->step();
    EXPECT_EQ(p->in_thmbStk_prev, 1);
    EXPECT_NEAR(p->in_thmbStk_prcnt, 0.5, 1e-6);
    EXPECT_NEAR(p->in_thmbStk_dir, 90, 1e-6);
}

TEST_F(PlayerStick, ATapWithoutADragNeitherWalksNorChargesNorJumps) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    const double jumps = stat(numberOfJumps);
    h->tap(540, 1500);
    h->step(3);
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_DOUBLE_EQ(p->grnd_ang, 0);
    EXPECT_DOUBLE_EQ(p->jump_accel, 5);
    EXPECT_DOUBLE_EQ(stat(numberOfJumps), jumps);
}

// =============================================================================================
// Aiming, charging and the jump

using PlayerJump = PlayerTest;

TEST_F(PlayerJump, DraggingUpWalksToTheTopChargesFullyAndReleasingLaunchesStraightUp) {
    auto* pl = test_support::place_planet(planet_medium, 540, 900);
    o_player* p = player_on(pl);
    auto* tut = plat::create<o_tutorial>(0, 0, "lyr_tutorial");
    core::tutorial_active = true;
    const double jumps = stat(numberOfJumps);

    // At up to 4 degrees a frame the quarter turn from 0 to 90 takes at least 23 frames, so 90
    // leave room to arrive and charge fully.
    drag(0, -300, 90);
    EXPECT_NEAR(p->grnd_ang, 90, 1);
    EXPECT_NEAR(p->jump_accel, 22, 0.2);
    EXPECT_NEAR(p->jump_line_scl, 1, 0.011);
    // Crouched: lowered toward the planet, wider and shorter.
    EXPECT_NEAR(p->posRel.crnt(core::pos_y), 10 * p->jump_charge_prcnt, 0.01);
    EXPECT_NEAR(p->posRel.crnt(core::pos_x), 0, 0.3);
    EXPECT_NEAR(p->posRel.crnt(core::pos_sclX), 1.2, 0.01);
    EXPECT_NEAR(p->posRel.crnt(core::pos_sclY), 0.8, 0.01);

    h->release();
    // Release takes two steps: the first enters the jump state, the second leaves the planet and
    // sets the acceleration. Stopping after them keeps it readable, as the first flight step uses
    // it up and clears it.
    h->step();
    EXPECT_EQ(p->localState, playerLS_jump);
    h->step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->grnd_planet, plat::noone);
    EXPECT_EQ(p->grnd_planet_prev, pl->id);
    EXPECT_EQ(pl->player_grnd, 0);
    EXPECT_EQ(pl->fx_pos_recoil_active, 1);
    EXPECT_NEAR(p->fly_accel_h, plat::len_x(p->jump_accel, p->grnd_ang), 1e-9);
    EXPECT_NEAR(p->fly_accel_v, plat::len_y(p->jump_accel, p->grnd_ang), 1e-9);
    EXPECT_LT(p->fly_accel_v, -21);
    EXPECT_EQ(p->col_planet_enable, 0);
    EXPECT_EQ(p->grav_planet_enable, 0);
    EXPECT_DOUBLE_EQ(stat(numberOfJumps), jumps + 1);
    EXPECT_EQ(tut->tutorial_jump_crnt, 1);
    EXPECT_EQ(tut->tutorial_lesson_progress_string, "1 / 4");
}

TEST_F(PlayerJump, AnEarlyReleaseJumpsOutwardFromWhereItStandsWithoutTheAimLine) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    // Three steps of holding are too few to reach the top, so it leaves from near angle 0 with
    // little charge.
    drag(0, -300, 2);
    h->release();
    h->step(2);
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_LT(p->grnd_ang, 20);
    EXPECT_LT(p->jump_accel, 10);
    EXPECT_LT(p->jump_line_scl, 0.5);
    EXPECT_GT(p->fly_accel_h, 0);  // off the right-hand side, outward
}

TEST_F(PlayerJump, LandingOffFiveStepsPullOffSix) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    drag(0, -300, 5);
    h->release();
    h->step(2);
    ASSERT_EQ(p->localState, playerLS_fly);
    // Counted from the launch step: five flight steps with both off, landing on at the sixth, the
    // planets' pull on at the seventh.
    h->step(5);
    EXPECT_EQ(p->col_planet_enable, 0);
    EXPECT_EQ(p->grav_planet_enable, 0);
    h->step();
    EXPECT_EQ(p->col_planet_enable, 1);
    EXPECT_EQ(p->grav_planet_enable, 0);
    h->step();
    EXPECT_EQ(p->grav_planet_enable, 1);
}

TEST_F(PlayerJump, AJumpPowerUpOnTheGroundRestartsTheCharge) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    drag(0, -300, 30);
    // The charge must be well above 5 first, or the return to 5 below would show nothing.
    ASSERT_GT(p->jump_accel, 15);
    // Raises the cap of 22 by 0.3, and the flight's speed cap along with it; the call takes no
    // character and changes the live one.
    scr_powerup_active_player_jump_incr();
    EXPECT_NEAR(p->jump_accel_max, 22.3, 1e-9);
    EXPECT_NEAR(p->fly_vel_max, 22.3, 1e-9);
    EXPECT_DOUBLE_EQ(p->jump_accel, 5);
    EXPECT_EQ(p->jump_line_seg_sprt, player_sprt_jump_line_seg_upgraded());
}

TEST_F(PlayerJump, InFlightANewTouchCountsOneUseAndTheTutorialsUseLesson) {
    struct Case {
        int held, held_prev, ui_hit;
        double uses, tutorial;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1},  // a new touch
        {1, 1, 0, 0, 0},  // still held
        {0, 0, 0, 0, 0},  // nothing
        {1, 0, 1, 1, 0},  // a new touch the interface took: a use, not a lesson step
    };
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    auto* tut = plat::create<o_tutorial>(0, 0, "lyr_tutorial");
    tut->tutorial_use_active = 1;
    core::tutorial_active = true;
    core::gS_set(core::gS_pause);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << c.held_prev << c.ui_hit);
        const double uses = stat(activeItemUses);
        const int lesson = tut->tutorial_use_crnt;
        plat::inst<ui::o_ui>()->ms_col_any = c.ui_hit;
        p->in_thmbStk = c.held;
        p->in_use_prev = c.held_prev;
        p->in_thmbStk_dir = 33;
        // Called directly with the inputs set by hand; a new touch means held now and not held on
        // the previous step.
        scr_player_fly_input_get(*p);
        EXPECT_EQ(p->in_use, c.held);
        EXPECT_DOUBLE_EQ(p->in_use_dir, 33);
        EXPECT_DOUBLE_EQ(stat(activeItemUses), uses + c.uses);
        EXPECT_EQ(tut->tutorial_use_crnt, lesson + int(c.tutorial));
    }
    EXPECT_EQ(tut->tutorial_lesson_progress_string, "1 / 8");
}

TEST_F(PlayerJump, ADyingPlanetThrowsTheCharacterOffWithoutPushingThePlanet) {
    auto* pl = test_support::place_planet(planet_medium, 540, 900);
    o_player* p = player_on(pl);
    pl->localState = lS_death;
    // A jump takes two steps from the release and sets the planet's recoil; being thrown off takes
    // one and leaves the recoil at 0.
    h->step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->grnd_planet, plat::noone);
    EXPECT_EQ(p->grnd_planet_prev, pl->id);
    EXPECT_EQ(pl->player_grnd, 0);
    EXPECT_EQ(pl->fx_pos_recoil_active, 0);
    EXPECT_EQ(p->img_body.ani_sprtCrnt, p->sprt_fly);
}

// =============================================================================================
// Walking around the planet

using PlayerGround = PlayerTest;

TEST_F(PlayerGround, AimWalkPicksTheShorterWayEasesWithinTenAndHoldsWithinOne) {
    struct Case {
        double ang, target;
        int left, right, snap;
    };
    // in_left raises the angle and in_right lowers it. 100 to 300 is 200 upward but 160 downward,
    // so right. A snap of 1 asks for easing and 2 for holding still: 0 to 10 eases, 0 to 1 holds.
    // 355 to 2 is only 7 apart across the seam, yet it walks and does not ease.
    const Case cases[] = {
        {270, 180, 0, 1, 0}, {355, 2, 1, 0, 0}, {100, 300, 0, 1, 0}, {10, 200, 0, 1, 0},
        {10, 170, 1, 0, 0},  {0, 10, 0, 0, 1},  {0, 1, 0, 0, 2},     {45, 44.5, 0, 0, 2},
    };
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    core::gS_set(core::gS_pause);  // the live character, held still between cases
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ang << " -> " << c.target);
        // Cleared each round so that a request from the case before cannot linger.
        p->in_left = p->in_right = p->slngSht_snap = 0;
        p->grnd_ang = c.ang;
        scr_player_grnd_input_slngSht(*p, c.target);
        EXPECT_EQ(p->in_left, c.left);
        EXPECT_EQ(p->in_right, c.right);
        EXPECT_EQ(p->slngSht_snap, c.snap);
    }
}

TEST_F(PlayerGround, WalkingReachesTheCapOfFourOrFiveTimesThePlanetsFactor) {
    struct Case {
        PlanetSize size;
        int passive;
        double cap;
    };
    const Case cases[] = {
        {planet_medium, core::kNone, 4},
        {planet_medium, psv_player_spd_incr, 5},
        {planet_small, core::kNone, 4 * kPlanetSizes[planet_small].player_grnd_ang_vel_max_mag},
        {planet_large, core::kNone, 4 * kPlanetSizes[planet_large].player_grnd_ang_vel_max_mag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " passive " << c.passive);
        plat::inst<o_store>()->item_equip[storefront_psv][0] = c.passive;
        auto* pl = test_support::place_planet(c.size, 540, 900);
        o_player* p = player_on(pl);
        // Toward the bottom: clockwise from the right-hand side, the shorter way.
        drag(0, 300, 8);
        // Clockwise lowers the angle, so the speed is negative and the facing is 1.
        EXPECT_NEAR(p->grnd_ang_vel, -c.cap, 1e-9);
        // Eight frames at 4 degrees cover at most 32 of the 90 to the bottom, from 360 down to
        // about 328 on the medium planet, so it is still on the way.
        EXPECT_GT(p->grnd_ang, 270);
        EXPECT_LT(p->grnd_ang, 355);
        EXPECT_EQ(p->face, 1);
        EXPECT_EQ(p->img_body.ani_sprtCrnt, p->sprt_grnd_move);
        EXPECT_NEAR(wrap360(p->image_angle), wrap360(p->grnd_ang - 90), 1e-6);
        const double ax = p->posAnch.crnt(core::pos_x), ay = p->posAnch.crnt(core::pos_y);
        EXPECT_NEAR(dist(ax, ay, pl->x, pl->y), p->grnd_rad, 1e-6);
        // The touch must end before the next case, whose drag needs a new press.
        h->release();
        h->step();
        plat::instance_destroy(p);
        plat::instance_destroy(pl);
    }
}

// Drags from (540, 1500) toward `dir` by the full radius and a half.
void drag_toward(GameHarness& h, double dir) {
    h.press(540, 1500);
    h.step();
    h.move(540 + plat::len_x(300, dir), 1500 + plat::len_y(300, dir));
}

TEST_F(PlayerGround, AcrossTheSeamItWalksPastThreeSixtyAndStopsOnTheTarget) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    p->grnd_ang = 355;
    drag_toward(*h, 2);
    h->step();
    EXPECT_GT(p->grnd_ang, 355);  // counter-clockwise: the plain difference is 353
    // The distance is 7 degrees, from 355 through 360 to 2; forty steps leave time to settle
    // within one degree of it.
    h->step(40);
    EXPECT_NEAR(p->grnd_ang, 2, 1);
}

TEST_F(PlayerGround, WithinTenDegreesItEasesAThirdOfTheWayFacingTheWayItTurns) {
    struct Case {
        double start, target, after, face;
    };
    // 0.35 of the gap is covered in one frame: from 5 to 2 the step is 3 * 0.35 = 1.05 and lands
    // on 3.95, from 0 to 3 it lands on 1.05. Turning clockwise faces 1, counter-clockwise -1.
    const Case cases[] = {{5, 2, 5 - 3 * 0.35, 1}, {0, 3, 3 * 0.35, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto* pl = test_support::place_planet(planet_medium, 540, 900);
        o_player* p = player_on(pl);
        p->grnd_ang = c.start;
        drag_toward(*h, c.target);
        h->step();
        EXPECT_NEAR(p->grnd_ang, c.after, 1e-6);
        EXPECT_EQ(p->face, c.face);
        EXPECT_EQ(p->img_body.ani_sprtCrnt, p->sprt_grnd_move);
        h->release();
        h->step();
        plat::instance_destroy(p);
        plat::instance_destroy(pl);
    }
}

TEST_F(PlayerGround, WithoutAWalkRequestTheSpeedFallsByAFifthPerFrameBackToStanding) {
    o_player* p = player_on(test_support::place_planet(planet_medium, 540, 900));
    p->grnd_ang_vel = 3;
    h->step();
    // One frame keeps four fifths of the speed: 3 * 0.8 = 2.4.
    EXPECT_NEAR(p->grnd_ang_vel, 2.4, 1e-9);
    EXPECT_EQ(p->img_body.ani_sprtCrnt, p->sprt_grnd_move);
    // At a fifth less per frame, 2.4 drops under 0.1 after 15 more frames, so 40 are ample.
    h->step(40);
    EXPECT_LT(std::abs(p->grnd_ang_vel), 0.1);
    EXPECT_EQ(p->img_body.ani_sprtCrnt, p->sprt_grnd_idle);
}

}  // namespace
