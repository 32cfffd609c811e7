#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/audio/o_audio.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/audio/audio.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

// A 12-frame squash, entered on the contact step and left on the step after it lands.
constexpr int kBounceSteps = 13;
// The left wall's solid edge lies 40 units in from x = 0; the character's box is 32 wide.
constexpr double kLeftWallReach = 56;

class PlayerContactsTest : public test_support::EmptySpaceGame {
  protected:
    // Planets and asteroids placed on camera pop in from nothing over 30 frames.
    void settle() { h->step(32); }

    // Flying at full size (so it meets things) in a straight line: no pull of the star or the
    // planets.
    o_player* flying_at(double x, double y, double vh, double vv) {
        o_player* p = plat::create<o_player>(x, y, "lyr_player");
        if (auto* pl = plat::inst_get<o_planet_par>(p->grnd_planet)) pl->player_grnd -= 1;
        p->grnd_planet = plat::noone;
        p->localState = playerLS_fly;
        for (core::PosChannel ch : {core::pos_sclX, core::pos_sclY, core::pos_a})
            p->rel_write(ch, 1);
        p->position_newAnchRel(true);
        p->fly_vel_h = vh;
        p->fly_vel_v = vv;
        p->fly_spd = std::hypot(vh, vv);
        p->star_grav_accel = 0;
        p->grav_planet_enable = 0;
        p->grav_planet_enable_reset_cD = 1e9;
        return p;
    }
    // One play step of the character. A contact's freeze holds the frames after it; the frame
    // whose alarm ends the freeze is a play step again, so it is left for the next call.
    void play_step() {
        h->step();
        const auto* m = plat::inst<core::o_master>();
        while (core::gameState == core::gS_freeze && m && m->alarm[1] > 1) h->step();
    }
    // Play steps until the state leaves `state`; the number taken, or -1 after `max`.
    int steps_while(const o_player* p, int state, int max) {
        for (int n = 0; n < max; ++n) {
            if (p->localState != state) return n;
            play_step();
        }
        return p->localState != state ? max : -1;
    }
    // A star-system object with a small box to be met by (the placeholder's 32 units), where a
    // test needs a shape of its own size.
    template <class T>
    T* hazard_at(double x, double y) {
        T* o = test_support::place<T>(x, y, "lyr_planet");
        o->sprite_index = plat::sprite_get("spr_test_contact_box");
        return o;
    }
    static double stat(StarSystemStat s) {
        auto* sc = plat::inst<o_score>();
        auto* st = plat::inst<starsystems::o_starS>();
        return sc->score_starS_crnt[size_t(st->starS_crnt)][s];
    }
    static void shields_take(int n) {
        auto* pk = plat::inst<o_pickups>();
        for (int i = 0; i < n; ++i) ASSERT_TRUE(scr_powerup_take_and_run(*pk, pwrup_player_shield));
    }
    // Whether the character's play step runs in the next frame: the frame whose alarm ends a
    // freeze is one.
    static bool next_frame_plays() {
        const auto* m = plat::inst<core::o_master>();
        return core::gameState == core::gS_play ||
               (core::gameState == core::gS_freeze && m && m->alarm[1] == 1 &&
                m->frz_gS_prev == core::gS_play);
    }
    // The game state, or the one a running freeze returns to.
    static int game_state() {
        const auto* m = plat::inst<core::o_master>();
        return core::gameState == core::gS_freeze && m ? m->frz_gS_prev : core::gameState;
    }
    static bool rel_easing(const o_player* p, core::PosChannel ch) {
        return p->posRel.at(core::row_new, ch) == 1;
    }
};

// =============================================================================================
// Bounces

using PlayerBounce = PlayerContactsTest;

TEST_F(PlayerBounce, ExitSpeedsOfWallAndAsteroidBounces) {
    struct Case {
        const char* name;
        bool wall;
        double vh, vv;  // speed 10 straight left, or 31.11 on the diagonal
        double exit;
        bool low = false;  // graphics low: no flight stretch takes the squash over
    };
    const Case cases[] = {
        {"wall at 10", true, -10, 0, 11.667},
        {"wall at 31.11: capped at the least bounce speed", true, -22, -22, 15.556},
        {"asteroid at 10: the least bounce speed", false, -10, 0, 15.556},
        {"asteroid at 31.11", false, -22, -22, 17.50},
        {"asteroid at 10, low graphics", false, -10, 0, 15.556, true},
    };
    auto* vis = plat::inst<core::o_vis>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vis->stng_graphics = c.low ? core::graphics_low : core::graphics_high;
        o_asteroid* a = nullptr;
        if (!c.wall) {
            a = test_support::place_asteroid(540, -1000);
            settle();
        }
        const double stat0 = stat(c.wall ? sideBumperCollisions : asteroidCollisions);
        o_player* p = c.wall ? flying_at(120, -1000, c.vh, c.vv)
                             : flying_at(690, c.vv == 0 ? -1000 : -850, c.vh, c.vv);
        ASSERT_GE(steps_while(p, playerLS_fly, 30), 1);
        ASSERT_EQ(p->localState, c.wall ? playerLS_col_wall : playerLS_col_asteroid);
        const int len = steps_while(p, p->localState, 30);
        EXPECT_GE(len, 1);
        EXPECT_LE(len, kBounceSteps);
        ASSERT_EQ(p->localState, playerLS_fly);
        EXPECT_NEAR(std::hypot(p->fly_vel_h, p->fly_vel_v), c.exit, 0.005);
        EXPECT_DOUBLE_EQ(stat(c.wall ? sideBumperCollisions : asteroidCollisions), stat0 + 1);
        if (c.wall) {
            // Off the left wall up and to the right.
            EXPECT_NEAR(plat::point_direction(0, 0, p->fly_vel_h, p->fly_vel_v), 25, 1e-9);
            EXPECT_EQ(p->col_wall_enable, 0);
        } else {
            EXPECT_EQ(a->col_num_crnt, 1);
            EXPECT_EQ(p->col_asteroid_enable, 0);
            plat::instance_destroy(a);
        }
        if (c.low) {
            EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclX), 1);
            EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclY), 1);
        }
        plat::instance_destroy(p);
    }
}

TEST_F(PlayerBounce, TheAsteroidNormalSnapsToTheFaceMetWithTheBoundsAsWritten) {
    struct Case {
        double rx, ry;  // the next position relative to the asteroid's centre (y down)
        double out;
    };
    const Case cases[] = {
        {20, -20, 90},    // exactly 45: up
        {20, 20, 0},      // exactly 315: right
        {-20, -20, 180},  // exactly 135
        {-20, 20, 270},   // exactly 225
        {20, -19.9, 0},   // just below 45
        {19.9, 20, 270},  // just below 315
    };
    auto* a = test_support::place_asteroid(540, -1000);
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << ", " << c.ry);
        // Heading for the centre, so it comes from the diagonal itself.
        const double vh = -c.rx / 5, vv = -c.ry / 5;
        o_player* p = flying_at(540 + c.rx - vh, -1000 + c.ry - vv, vh, vv);
        play_step();
        ASSERT_EQ(p->localState, playerLS_col_asteroid);
        EXPECT_DOUBLE_EQ(p->col_asteroid_out_dir, c.out);
        EXPECT_NEAR(p->col_asteroid_rel_x, c.rx, 1e-9);
        EXPECT_NEAR(p->col_asteroid_rel_y, c.ry, 1e-9);
        if (std::abs(c.rx) == std::abs(c.ry)) {
            // Pushed along an exact diagonal: the bounds are exclusive, so the wide squash.
            EXPECT_DOUBLE_EQ(a->posRel.at(core::row_trg, core::pos_sclX), 0.925);
            EXPECT_DOUBLE_EQ(a->posRel.at(core::row_trg, core::pos_sclY), 1.075);
        }
        plat::instance_destroy(p);
        h->step(60);  // the asteroid springs back
    }
}

TEST_F(PlayerBounce, AnAsteroidMetInTheFirstStepAfterAWallBounceStillEndsAtHighGraphics) {
    ASSERT_TRUE(core::vis_graphics_high());
    auto* a = test_support::place_asteroid(900, -300);
    settle();
    o_player* p = flying_at(kLeftWallReach + 6, -1000, -10, 0);
    play_step();
    ASSERT_EQ(p->localState, playerLS_col_wall);
    ASSERT_EQ(steps_while(p, playerLS_col_wall, 30), kBounceSteps);
    // The squash stays at its end on high graphics; an asteroid right where the first flight
    // step goes squashes toward that same value.
    ASSERT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclX), 1.3);
    const double nx = p->x + 1.5 * p->fly_vel_h, ny = p->y + 1.5 * p->fly_vel_v;
    a->anch_write(core::pos_x, nx - 20);
    a->anch_write(core::pos_y, ny);
    a->position_newAnchRel(true);
    play_step();
    ASSERT_EQ(p->localState, playerLS_col_asteroid);
    const int len = steps_while(p, playerLS_col_asteroid, 60);
    EXPECT_GE(len, 1);
    EXPECT_LE(len, kBounceSteps);
}

// =============================================================================================
// Landing

using PlayerLanding = PlayerContactsTest;

// It stands where it came from, seen from the planet's centre; a finger still down keeps the
// stick, so the ground state charges at once, and a finger that let go leaves no stick behind.
TEST_F(PlayerLanding, TheAngleIsWhereItCameFromAndOnlyAHeldFingerKeepsTheStick) {
    struct Case {
        const char* name;
        double rx, ry, vh, vv;  // start relative to the planet's centre, velocity
        bool held;
    };
    const Case cases[] = {
        {"from above on the right, finger up", 40, -300, 0, 6, false},
        {"from above on the right, finger down", 40, -300, 0, 6, true},
        {"from below on the left, finger down", -50, 300, 0, -6, true},
        {"from the right, a little low, finger up", 300, 30, -6, 0, false},
    };
    const double cx = 540, cy = -1000;
    auto* pl = test_support::place_planet(planet_medium, cx, cy);
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o_player* p = flying_at(cx + c.rx, cy + c.ry, c.vh, c.vv);
        // A stick of 100 straight up, then let go or held on.
        h->press(540, 1500);
        play_step();
        h->move(540, 1400);
        play_step();
        ASSERT_DOUBLE_EQ(p->in_thmbStk_prcnt, 0.5);
        if (!c.held) h->release();
        ASSERT_EQ(p->localState, playerLS_fly);
        double from_x = p->x, from_y = p->y;
        for (int n = 0; n < 60 && p->localState == playerLS_fly; ++n) {
            from_x = p->x;
            from_y = p->y;
            play_step();
        }
        ASSERT_EQ(p->localState, playerLS_land);
        play_step();
        ASSERT_EQ(p->localState, playerLS_grnd);
        EXPECT_NEAR(p->grnd_ang, plat::point_direction(cx, cy, from_x, from_y), 1e-9);
        EXPECT_DOUBLE_EQ(p->in_thmbStk_prcnt, c.held ? 0.5 : 0);
        EXPECT_DOUBLE_EQ(p->in_thmbStk_dist, c.held ? 100 : 0);
        EXPECT_DOUBLE_EQ(p->in_thmbStk_dir, c.held ? 90 : 0);
        play_step();
        EXPECT_EQ(p->jump_accel > 0, c.held);
        h->release();
        plat::instance_destroy(p);
        pl->player_grnd = 0;
        h->step(60);  // the planet springs back from the push
    }
}

// =============================================================================================
// Two contacts in one step: the later one wins and the earlier leaves nothing half done

using PlayerContactOrder = PlayerContactsTest;

TEST_F(PlayerContactOrder, ALandingAndAnAsteroidInOneStepEndInTheBounceWithTheLandingUndone) {
    auto* pl = test_support::place_planet(planet_medium, 540, -1000);
    auto* a = test_support::place_asteroid(540, -1100 - 60);
    settle();
    // The next position overlaps the planet's top by 6 and the asteroid's foot.
    o_player* p = flying_at(540, -1114, 0, 4);
    play_step();
    ASSERT_EQ(p->localState, playerLS_col_asteroid);
    EXPECT_EQ(p->col_asteroid, a->id);
    EXPECT_EQ(p->grnd_planet, plat::noone);
    EXPECT_EQ(pl->player_grnd, 0);
    // The bounce keeps the step's displacement that the landing had taken away.
    EXPECT_NEAR(p->y, -1110, 1e-9);
    for (int n = 0; n < kBounceSteps && p->localState == playerLS_col_asteroid; ++n) {
        play_step();
        EXPECT_EQ(pl->player_grnd, 0);
    }
    EXPECT_EQ(p->localState, playerLS_fly);
}

TEST_F(PlayerContactOrder, AWallContactOverriddenByALandingLeavesNoPushOrSquashBehind) {
    const double nx = kLeftWallReach - 4, y = -1000;
    auto* pl = test_support::place_planet(planet_small, nx + 16 + 60 - 6, y);
    settle();
    const double walls = stat(sideBumperCollisions);
    o_player* p = flying_at(nx + 8, y, -8, 0);
    play_step();
    ASSERT_EQ(p->localState, playerLS_land);
    EXPECT_EQ(p->grnd_planet, pl->id);
    for (core::PosChannel ch : {core::pos_x, core::pos_y, core::pos_sclX, core::pos_sclY})
        EXPECT_FALSE(rel_easing(p, ch)) << ch;
    EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_x), 0);
    EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_y), 0);
    // The bump happened: it is counted and the wall recoils.
    EXPECT_DOUBLE_EQ(stat(sideBumperCollisions), walls + 1);
    play_step();
    EXPECT_EQ(p->localState, playerLS_grnd);
}

// =============================================================================================
// Wormholes

class PlayerWormhole : public PlayerContactsTest {
  protected:
    void pair(double ax, double ay, double bx, double by) {
        a = hazard_at<o_wormhole>(ax, ay);
        b = hazard_at<o_wormhole>(bx, by);
        link(*a, *b);
        link(*b, *a);
        settle();
    }
    static void link(o_wormhole& from, const o_wormhole& to) {
        from.wormhole_link = to.id;
        from.wormhole_link_x = to.x;
        from.wormhole_link_y = to.y;
        from.wormhole_link_dir = plat::point_direction(from.x, from.y, to.x, to.y);
    }
    o_wormhole* a = nullptr;
    o_wormhole* b = nullptr;
};

TEST_F(PlayerWormhole, ASwapOverridingAWallCarriesTheEnteredVelocityToThePartnerAndBack) {
    const double nx = kLeftWallReach - 4;
    pair(nx + 8, -1000, 700, -1300);
    o_player* p = flying_at(nx + 8, -1000, -8, 0);
    play_step();
    ASSERT_EQ(p->localState, playerLS_swap);
    EXPECT_EQ(p->col_wormhole_prev, a->id);
    EXPECT_EQ(a->localState, lS_active);
    EXPECT_EQ(b->localState, lS_active);
    EXPECT_EQ(b->player_exit, 1);
    // The wall's push and squash were taken back, and so was its stop.
    for (core::PosChannel ch : {core::pos_x, core::pos_y, core::pos_sclX, core::pos_sclY})
        EXPECT_FALSE(rel_easing(p, ch)) << ch;
    EXPECT_DOUBLE_EQ(p->fly_vel_h, -8);
    EXPECT_DOUBLE_EQ(p->fly_vel_v, 0);

    const int len = steps_while(p, playerLS_swap, 60);
    EXPECT_GE(len, 24);
    EXPECT_LE(len, 27);
    ASSERT_EQ(p->localState, playerLS_fly);
    EXPECT_DOUBLE_EQ(p->x, 700);
    EXPECT_DOUBLE_EQ(p->y, -1300);
    EXPECT_DOUBLE_EQ(p->posAnch.crnt(core::pos_sclX), 1);
    EXPECT_DOUBLE_EQ(p->posAnch.crnt(core::pos_sclY), 1);
    EXPECT_TRUE(h->log_has("Swap shrink to grow"));
    EXPECT_TRUE(h->log_has("Exit Swap to Fly"));

    // Inside the exit it is not sent back; once out of every wormhole it may enter again.
    for (int n = 0; n < 8; ++n) {
        play_step();
        ASSERT_EQ(p->localState, playerLS_fly);
    }
    EXPECT_EQ(p->col_wormhole_prev, plat::noone);
    p->fly_vel_h = 8;
    ASSERT_GE(steps_while(p, playerLS_fly, 10), 1);
    EXPECT_EQ(p->localState, playerLS_swap);
    EXPECT_EQ(p->col_wormhole_prev, b->id);
}

TEST_F(PlayerWormhole, AWormholeThatIsDyingOrWhosePartnerIsGoneOrDyingLeadsNowhere) {
    enum class Gone { partner_destroyed, partner_dying, entrance_dying };
    for (Gone g : {Gone::partner_destroyed, Gone::partner_dying, Gone::entrance_dying}) {
        SCOPED_TRACE(int(g));
        pair(540, -1000, 540, -1600);
        const plat::InstId a_id = a->id, b_id = b->id;
        if (g == Gone::partner_destroyed) plat::instance_destroy(b);
        if (g == Gone::partner_dying) b->localState = lS_death;
        if (g == Gone::entrance_dying) a->localState = lS_death;
        o_player* p = flying_at(600, -1000, -8, 0);
        for (int n = 0; n < 12; ++n) {
            play_step();
            ASSERT_EQ(p->localState, playerLS_fly);
            if (auto* w = plat::inst_get<o_wormhole>(a_id)) {
                EXPECT_NE(w->localState, lS_active);
            }
            if (auto* w = plat::inst_get<o_wormhole>(b_id)) {
                EXPECT_EQ(w->player_exit, 0);
            }
        }
        EXPECT_NEAR(p->x, 600 - 12 * 8, 1e-9);
        plat::instance_destroy(p);
        plat::instance_destroy(a_id);
        plat::instance_destroy(b_id);
    }
}

TEST_F(PlayerWormhole, ASwapOverriddenByAnAsteroidInItsStepPutsBothEndsBack) {
    pair(592, -1000, 540, -1600);
    test_support::place_asteroid(592 + 70, -1000);
    settle();
    o_player* p = flying_at(600, -1000, -8, 0);
    play_step();
    ASSERT_EQ(p->localState, playerLS_col_asteroid);
    EXPECT_EQ(p->col_wormhole_prev, plat::noone);
    EXPECT_EQ(a->localState, lS_idle);
    EXPECT_EQ(b->localState, lS_idle);
    EXPECT_EQ(b->player_exit, 0);
    // No pulse for the swap that did not happen.
    h->step();
    for (const o_wormhole* w : {a, b}) {
        EXPECT_FALSE(w->posRel.at(core::row_new, core::pos_sclX) == 1);
        EXPECT_DOUBLE_EQ(w->posRel.crnt(core::pos_sclX), 1);
    }
}

// =============================================================================================
// Hits, shields and the end of the run

using PlayerHit = PlayerContactsTest;

TEST_F(PlayerHit, AShieldAbsorbsEveryCauseButTheStarAndQuitting) {
    for (const char* cause : {"alien", "turret_bullet", "turret_missile", "turret_comet",
                              "turret_laser", "star", "quit"}) {
        SCOPED_TRACE(cause);
        core::gS_set(core::gS_play);
        o_player* p = flying_at(540, -1000, 0, 0);
        shields_take(1);
        ASSERT_EQ(p->shield_crnt, 1);
        scr_player_hit(*p, cause);
        const bool kills = std::string(cause) == "star" || std::string(cause) == "quit";
        EXPECT_EQ(p->localState, kills ? playerLS_death : playerLS_fly);
        EXPECT_EQ(game_state(), kills ? core::gS_playDeath : core::gS_play);
        EXPECT_EQ(p->shield_crnt, 0);
        EXPECT_EQ(plat::inst<o_pickups>()->powerup[pwrup_player_shield].powerup_crnt, 0);
        plat::instance_destroy(p);
        h->step(5);
    }
}

TEST_F(PlayerHit, TheStarKillsThroughTwoShieldsAndStillTakesOne) {
    auto* s = test_support::star();
    test_support::star_place(-200);
    o_player* p = flying_at(s->x, s->y - s->rad + 8, 0, -10);
    shields_take(2);
    play_step();
    EXPECT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(game_state(), core::gS_playDeath);
    EXPECT_EQ(p->shield_crnt, 1);
    auto* pk = plat::inst<o_pickups>();
    EXPECT_EQ(pk->powerup[pwrup_player_shield].powerup_crnt, 1);
    EXPECT_EQ(pk->powerup_slot[0], pwrup_player_shield);
}

TEST_F(PlayerHit, ABulletTakesTheLastShieldAndItsSlotHurtsOnceAndTheNextOneKills) {
    auto* first = hazard_at<o_bullet>(500, -1000);
    auto* second = hazard_at<o_bullet>(300, -1000);
    o_player* p = flying_at(560, -1000, -10, 0);
    shields_take(1);
    auto* pk = plat::inst<o_pickups>();
    ASSERT_EQ(pk->powerup_slot[0], pwrup_player_shield);
    // Through the first bullet for several steps: one hit, the shield's.
    for (int n = 0; n < 10; ++n) play_step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->shield_crnt, 0);
    EXPECT_EQ(pk->powerup[pwrup_player_shield].powerup_crnt, 0);
    EXPECT_EQ(pk->powerup_slot[0], -4);
    EXPECT_EQ(pk->powerup_slot_all_full, 0);
    EXPECT_EQ(first->hit, 1);
    EXPECT_EQ(first->localState, lS_death);
    EXPECT_EQ(second->hit, 0);
    EXPECT_EQ(game_state(), core::gS_play);

    ASSERT_GE(steps_while(p, playerLS_fly, 30), 1);
    EXPECT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(second->hit, 1);
    EXPECT_EQ(game_state(), core::gS_playDeath);
}

TEST_F(PlayerHit, TheStarAndABulletInOneStepEndTheRunOnce) {
    auto* s = test_support::star();
    test_support::star_place(-200);
    const int runs = plat::inst<o_score>()->run_num_crnt;
    o_player* p = flying_at(s->x, s->y - s->rad + 8, 0, -10);
    auto* b = hazard_at<o_bullet>(p->x, p->y - 10);
    play_step();
    EXPECT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(b->hit, 1);
    EXPECT_EQ(game_state(), core::gS_playDeath);
    // A later fatal hit during the fade changes nothing either.
    h->step(10);
    scr_player_hit(*p, "turret_laser");
    EXPECT_EQ(p->localState, playerLS_death);
    h->step();
    EXPECT_EQ(plat::inst<o_score>()->run_num_crnt, runs + 1);
}

TEST_F(PlayerHit, DuringABounceTheStarAndABulletPassTheCharacterBy) {
    for (bool wall : {true, false}) {
        SCOPED_TRACE(wall ? "wall" : "asteroid");
        auto* s = test_support::star();
        if (!wall) {
            test_support::place_asteroid(540, -1000);
            settle();
        }
        o_player* p = wall ? flying_at(120, -1000, -10, 0) : flying_at(690, -1000, -10, 0);
        ASSERT_GE(steps_while(p, playerLS_fly, 30), 1);
        const int bounce = p->localState;
        ASSERT_TRUE(bounce == playerLS_col_wall || bounce == playerLS_col_asteroid);
        // The star over it and a bullet on it, for the rest of the squash.
        test_support::star_place(p->y + s->rad - 40);
        auto* b = hazard_at<o_bullet>(p->x, p->y);
        while (p->localState == bounce) {
            EXPECT_EQ(game_state(), core::gS_play);
            s->x = p->x;
            play_step();
        }
        EXPECT_EQ(b->hit, 0);
        // Flying again, the star is met at once.
        play_step();
        EXPECT_EQ(p->localState, playerLS_death);
        EXPECT_EQ(game_state(), core::gS_playDeath);
        // The next case starts a run of its own.
        h->step(3);
        start({});
    }
}

// The cause the run ended with, as the score post reported it; empty before any.
std::string cause_reported(const test_support::GameHarness& h) {
    std::string cause;
    for (const plat::Json& c : h.analytics_calls())
        if (c.value("call", "") == "custom_event" && c.value("name", "") == "vyk_post_score")
            cause = c["values"].back().get<std::string>();
    return cause;
}

TEST_F(PlayerHit, EachProjectileKindHurtsOnceWithItsOwnCauseAndOnlyTheCometFliesOn) {
    struct Case {
        const char* cause;
        plat::KindId kind;
        bool dies;
    };
    const Case cases[] = {
        {"turret_bullet", o_bullet::kind_id(), true},
        {"turret_missile", o_missile::kind_id(), true},
        {"turret_comet", o_comet::kind_id(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        for (int shields : {1, 0}) {
            SCOPED_TRACE(shields);
            start({});
            auto* b = plat::inst_get<o_bullet_par>(
                plat::instance_create_layer(540, -1000, "lyr_bullet", c.kind));
            ASSERT_NE(b, nullptr);
            b->vel_h = b->vel_v = 0;
            settle();
            o_player* p = flying_at(640, -1000, -10, 0);
            shields_take(shields);
            for (int n = 0; n < 12 && !b->hit; ++n) play_step();
            ASSERT_EQ(b->hit, 1);
            // The comet's touch also sounds the star's vanish.
            const int playing = plat::audio_playing_count();
            plat::audio_stop_sound_id(core::sound_asset(core::snd_starS_obj_vanish));
            EXPECT_EQ(plat::audio_playing_count() < playing, !c.dies);
            if (shields == 0) {
                EXPECT_EQ(p->localState, playerLS_death);
                h->step();
                EXPECT_EQ(cause_reported(*h), c.cause);
            } else {
                EXPECT_EQ(p->shield_crnt, 0);
            }
            EXPECT_EQ(b->hit, 1);
            EXPECT_EQ(b->localState, c.dies ? lS_death : lS_idle);
        }
    }
    // Flying on through the comet that hit it, the character is not hurt again.
    start({});
    auto* comet = test_support::place_comet(540, -1000);
    comet->vel_v = 0;
    settle();
    o_player* p = flying_at(640, -1000, -2, 0);
    shields_take(2);
    for (int n = 0; n < 60; ++n) play_step();
    EXPECT_EQ(p->localState, playerLS_fly);
    EXPECT_EQ(p->shield_crnt, 1);
}

TEST_F(PlayerHit, TheDeathSnapsTheStretchToOneShrinksItAwayInSixtyFramesAndRemovesIt) {
    auto* s = test_support::star();
    test_support::star_place(-200);
    o_player* p = flying_at(s->x, s->y - s->rad - 60, 0, 20);
    ASSERT_GE(steps_while(p, playerLS_fly, 10), 1);
    ASSERT_EQ(p->localState, playerLS_death);
    // Stretched by its speed when it died.
    ASSERT_LT(p->posRel.crnt(core::pos_sclX), 1);
    const plat::InstId id = p->id;
    int frames = 0;
    while (p->posRel.at(core::row_trg, core::pos_a) != 0 && frames < 10) {
        h->step();
        ++frames;
    }
    ASSERT_DOUBLE_EQ(p->posRel.at(core::row_trg, core::pos_a), 0);
    EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclX), 1);
    EXPECT_DOUBLE_EQ(p->posRel.crnt(core::pos_sclY), 1);
    int fade = 0;
    while (plat::instance_exists(id) && fade < 100) {
        if (fade == 30) {
            EXPECT_GT(p->image_alpha, 0);
            EXPECT_LT(p->image_xscale, 0.1);
        }
        h->step();
        ++fade;
    }
    EXPECT_GE(fade, 60);
    EXPECT_LE(fade, 63);
    EXPECT_EQ(h->count(o_player::kind_id()), 0);
}

// =============================================================================================
// Aliens and astronauts

using PlayerAliens = PlayerContactsTest;

TEST_F(PlayerAliens, OnTheGroundAnAlienTakesAShieldAndDiesOrKillsAndStays) {
    for (int shields : {1, 0}) {
        SCOPED_TRACE(shields);
        core::gS_set(core::gS_play);
        auto* pl = test_support::place_planet(planet_medium, 540, -1000);
        settle();
        o_player* p = plat::create<o_player>(540, -2800, "lyr_player");
        ASSERT_EQ(p->grnd_planet, pl->id);
        h->step(20);
        ASSERT_EQ(p->localState, playerLS_grnd);
        shields_take(shields);
        // Still, at the character's feet; it meets the character as it pops in.
        auto* al = test_support::place_alien(*pl, false, p->grnd_ang);
        for (int n = 0; n < 40 && !al->hit; ++n) play_step();
        EXPECT_EQ(al->hit, 1);
        EXPECT_EQ(p->shield_crnt, 0);
        EXPECT_EQ(al->localState, shields ? lS_death : lS_idle);
        EXPECT_EQ(p->localState, shields ? playerLS_grnd : playerLS_death);
        plat::instance_destroy(p);
        plat::instance_destroy(al);
        plat::instance_destroy(pl);
        h->step(5);
    }
}

TEST_F(PlayerAliens, OnTheWayDownAndAtTheLandingAliensDieAndOrbsAndAstronautsAreTakenOnce) {
    auto* pl = test_support::place_planet(planet_medium, 540, -1000);
    // Made first, as the character's creation sends every alien away; it waits while they pop in.
    o_player* p = flying_at(540, -1700, 0, 0);
    // Out of the flight's reach of 50 on the way down, within the landing's 85.
    auto* near_landing = hazard_at<o_alien_1>(540 - 75, -1100);
    auto* far = hazard_at<o_alien_0>(540 + 200, -1100);
    far->orbit_vel_max = 1;  // a moving one
    const plat::InstId on_way = hazard_at<o_alien_1>(540 + 40, -1500)->id;
    auto* astro = hazard_at<o_astronaut_par>(540, -1300);
    test_support::place_drkMtr(540, -1400);
    settle();
    const double killed = stat(aliensKilled), saved = stat(astronautsSaved);
    const double drkMtr = stat(darkMatterObtained);
    ASSERT_DOUBLE_EQ(p->y, -1700);
    p->fly_vel_v = 10;
    p->fly_spd = 10;
    ASSERT_GE(steps_while(p, playerLS_fly, 80), 1);
    ASSERT_EQ(p->localState, playerLS_land);
    EXPECT_EQ(p->grnd_planet, pl->id);
    EXPECT_EQ(near_landing->hit, 0);
    // Passed within 50 of one alien (squashed and gone by now) and through the astronaut on
    // the way down.
    EXPECT_EQ(plat::inst_get<o_alien_par>(on_way), nullptr);
    EXPECT_EQ(astro->sprt_crnt, astro->sprt_active);
    EXPECT_DOUBLE_EQ(astro->randMv_ease_t_max, 90);
    EXPECT_EQ(astro->randMv_ease_scr, core::EaseId::inOutQuad);
    EXPECT_DOUBLE_EQ(stat(astronautsSaved), saved + 1);
    EXPECT_DOUBLE_EQ(stat(darkMatterObtained), drkMtr + 1);
    play_step();
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_EQ(near_landing->hit, 1);
    EXPECT_EQ(near_landing->localState, lS_death);
    EXPECT_EQ(far->hit, 0);
    EXPECT_DOUBLE_EQ(stat(aliensKilled), killed + 2);
    // A second touch of the rescued astronaut or the collected orb does nothing.
    plat::instance_destroy(p);
    p = flying_at(540, -1350, 0, 1);
    for (int n = 0; n < 60; ++n) play_step();
    EXPECT_DOUBLE_EQ(stat(astronautsSaved), saved + 1);
    EXPECT_DOUBLE_EQ(astro->randMv_ease_t_max, 90);
    EXPECT_DOUBLE_EQ(stat(darkMatterObtained), drkMtr + 1);
}

// =============================================================================================
// A whole run of the character and a long session

class PlayerContactsRun : public PlayerContactsTest {
  protected:
    void SetUp() override {}
    void follow(const o_player* p) {
        auto* c = plat::inst<core::o_cam>();
        c->flw_targ_id = p->id;
        c->localState = core::camLS_follow;
    }
};

TEST_F(PlayerContactsRun, JumpFlyLandBounceOffAWallAndDieToTheStar) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    start(cfg);
    auto* from = test_support::place_planet(planet_medium, 540, 200);
    auto* to = test_support::place_planet(planet_medium, 600, -600);
    o_player* p = plat::create<o_player>(from->x, from->y - 1800, "lyr_player");
    h->step(20);
    ASSERT_EQ(p->localState, playerLS_grnd);
    ASSERT_EQ(p->grnd_planet, from->id);

    auto jump = [&](double dx, double dy) {
        h->press(540, 1500);
        h->step();
        h->move(540 + dx, 1500 + dy);
        h->step(90);
        h->release();
        h->step(2);
    };
    jump(0, -300);
    ASSERT_EQ(p->localState, playerLS_fly);
    ASSERT_GE(steps_while(p, playerLS_fly, 150), 1);
    ASSERT_EQ(p->localState, playerLS_land);
    EXPECT_EQ(p->grnd_planet, to->id);
    h->step(30);
    ASSERT_EQ(p->localState, playerLS_grnd);

    // Up and to the left, into the left wall.
    jump(-300, -300);
    ASSERT_EQ(p->localState, playerLS_fly);
    ASSERT_GE(steps_while(p, playerLS_fly, 150), 1);
    ASSERT_EQ(p->localState, playerLS_col_wall);
    ASSERT_GE(steps_while(p, playerLS_col_wall, 30), 1);
    ASSERT_EQ(p->localState, playerLS_fly);
    for (int n = 0; n < 10; ++n) play_step();
    ASSERT_EQ(p->localState, playerLS_fly);
    EXPECT_TRUE(h->screenshot(test_support::screenshot_path("player_contacts_flight")));

    // The star rises fast from below its way.
    auto* s = test_support::star();
    s->x = p->x + 150;
    plat::layer_sprite_x(s->sprt_back, s->x);
    test_support::star_place(p->y + s->rad + 150);
    s->spd_max = s->spd_max_no_decr = 40;
    ASSERT_GE(steps_while(p, playerLS_fly, 60), 1);
    EXPECT_EQ(p->localState, playerLS_death);
    EXPECT_EQ(game_state(), core::gS_playDeath);
}

TEST_F(PlayerContactsRun, ALongSessionKeepsTheFlightBoundedAndEveryBounceShort) {
    start({});
    // A column of planets with asteroids between them and beside the walls.
    for (int i = 0; i < 16; ++i) {
        const double y = -400.0 * i;
        const double x = i % 3 == 0 ? 540 : i % 3 == 1 ? 250 : 830;
        test_support::place_planet(PlanetSize(i % 3), x, y);
        test_support::place_asteroid(i % 2 ? 130 : 950, y - 200);
        test_support::place_asteroid(i % 2 ? 680 : 400, y - 260);
    }
    test_support::star_place(1500);
    h->step(32);

    int wall_bounces = 0, asteroid_bounces = 0, landings = 0;
    int bounce_len = 0, prev_state = -1, wait = 0, hold = 0, script = 0;
    plat::InstId id = plat::noone;
    for (int frame = 0; frame < 4000; ++frame) {
        o_player* p = plat::inst_get<o_player>(id);
        if (!p) {
            core::gS_set(core::gS_play);
            p = plat::create<o_player>(540, -960, "lyr_player");
            id = p->id;
            follow(p);
            prev_state = -1;
            wait = 30;
        }
        // Jumps in a fixed spread of directions and strengths, and boosts in flight.
        const int s = script++;
        if (hold > 0) {
            if (--hold == 0) h->release();
        } else if (wait > 0) {
            --wait;
        } else if (p->localState == playerLS_grnd) {
            h->press(540, 1500);
            h->step();
            h->move(540 + ((s * 137) % 600 - 300), 1500 - 150 - (s * 61) % 200);
            hold = 20 + (s * 29) % 70;
            wait = 10;
        } else if (p->localState == playerLS_fly && s % 50 == 0) {
            h->press(540 + (s % 7) * 60 - 180, 1400);
            hold = 15;
        }
        const bool play = next_frame_plays();
        h->step();
        if (!plat::instance_exists(id)) continue;

        SCOPED_TRACE(testing::Message() << "frame " << frame << " state " << p->localState);
        for (double v : {p->x, p->y, p->fly_vel_h, p->fly_vel_v, p->fly_accel_h, p->fly_accel_v})
            ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(std::abs(p->fly_vel_h), p->fly_vel_max + 1e-9);
        ASSERT_LE(std::abs(p->fly_vel_v), p->fly_vel_max + 1e-9);
        if (p->localState == playerLS_fly) {
            ASSERT_EQ(p->grnd_planet, plat::noone);
        }
        if (p->localState == playerLS_grnd) {
            ASSERT_NE(plat::inst_get<o_planet_par>(p->grnd_planet), nullptr);
        }
        const bool bouncing =
            p->localState == playerLS_col_wall || p->localState == playerLS_col_asteroid;
        if (bouncing && p->localState != prev_state) {
            (p->localState == playerLS_col_wall ? wall_bounces : asteroid_bounces) += 1;
            bounce_len = 0;
        }
        if (bouncing && play) {
            ASSERT_LE(++bounce_len, kBounceSteps);
        }
        if (p->localState == playerLS_land && prev_state != playerLS_land) ++landings;
        prev_state = p->localState;
    }
    EXPECT_GT(wall_bounces, 0);
    EXPECT_GT(asteroid_bounces, 0);
    EXPECT_GT(landings, 0);
}

}  // namespace
