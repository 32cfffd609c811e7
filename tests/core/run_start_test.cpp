/*
 * Puts the game into its run-start state in a small prepared space and checks what is there once
 * play begins: one character, a following camera, halted planets, struck projectiles, departed
 * aliens and a tutorial when one is due. The fixture supplies the empty world and the master.
 * Tests place their planets and leftovers first and then set the state, mostly through run_start,
 * because the start acts on what it finds. Results are read from the live objects, the global game
 * state, the log and the recorded analytics calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/starsobj/planets.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/loop/engine.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

class RunStartTest : public test_support::EmptySpaceGame {
  protected:
    RunStartTest() {
        view_y = 0;
        in_play = false;
    }
    void SetUp() override {
        EmptySpaceGame::SetUp();
        // The pointer belongs to the game just set up, so a second SetUp within one test has to
        // fetch it again. A failed assertion here keeps the test body from running.
        m = plat::inst<core::o_master>();
        ASSERT_NE(m, nullptr);
    }

    // As the play button leaves it: the first chunks laid, the state set.
    void run_start() {
        core::gS_set(core::gS_playStart);
        h->step(2);
    }
    o_player* player() { return plat::inst<o_player>(); }
    static int players() { return plat::instance_number(o_player::kind_id()); }
    size_t analytics_count(const std::string& call) const {
        size_t n = 0;
        for (const plat::Json& c : h->analytics_calls())
            if (c["call"] == call) ++n;
        return n;
    }

    core::o_master* m = nullptr;
};

TEST_F(RunStartTest, EntersPlayWithOneCharacterStandingOnThePlanetNearestTheTopCentre) {
    // Measured from (540, 0), the first planet is 1300 away and the second about 502 (360 across,
    // 350 down), so the second must win although it stands off to the side.
    auto* below = test_support::place_planet(planet_medium, 540, 1300);
    auto* near_top = test_support::place_planet(planet_large, 900, 350);
    // Motion set beforehand gives the later checks for zero something to prove; a planet at rest
    // would pass them even if the run start never touched it.
    below->vel_v = 3;
    below->accel_v_incr = 1;
    // A projectile still flying from the last run.
    auto* shot = test_support::place<o_bullet>(300, 900, "lyr_bullet");
    ASSERT_NE(shot, nullptr);
    shot->localState = lS_active;
    shot->vel_v = 6;
    shot->accel_v_incr = 1;

    run_start();
    EXPECT_EQ(core::gameState, core::gS_play);
    EXPECT_TRUE(h->log_has("PLAYSTART FINISHED"));
    ASSERT_EQ(players(), 1);
    o_player* p = player();
    EXPECT_EQ(p->grnd_planet, near_top->id);
    EXPECT_EQ(below->vel_v, 0);
    EXPECT_EQ(below->accel_v_incr, 0);
    EXPECT_EQ(shot->hit, 1);
    EXPECT_EQ(shot->localState, lS_death);
    EXPECT_EQ(shot->accel_v_incr, 0);
    EXPECT_EQ(m->gS_fin_playStart, 0);
    EXPECT_EQ(m->playDeath_cD_crnt, m->playDeath_cD_max);

    auto* cam = plat::inst<core::o_cam>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->flw_targ_id, p->id);
    EXPECT_EQ(cam->localState, core::camLS_follow);
    // Made half a screen above the starting view, horizontally centred.
    EXPECT_DOUBLE_EQ(p->xstart, cam->cam_w_hlf);
    EXPECT_DOUBLE_EQ(p->ystart, -cam->cam_h_hlf);

    h->step(20);
    EXPECT_EQ(p->localState, playerLS_grnd);
    EXPECT_EQ(p->grnd_planet, near_top->id);
}

// The master finishes before the interface in the first frame, so that frame's check fails.
TEST_F(RunStartTest, WaitsForTheInterfaceThenReportsTheRunInItsStarSystem) {
    test_support::place_planet(planet_medium, 540, 600);
    core::gS_set(core::gS_playStart);
    h->step();
    EXPECT_EQ(core::gameState, core::gS_playStart);
    EXPECT_TRUE(h->log_has("PLAYSTART NOT FINISHED"));
    EXPECT_EQ(players(), 1);
    h->step();
    EXPECT_EQ(core::gameState, core::gS_play);
    EXPECT_EQ(players(), 1);

    // Other level_start calls are allowed, so one named "0", a string and not a number, is enough.
    bool level_zero = false;
    for (const plat::Json& c : h->analytics_calls())
        if (c["call"] == "level_start" && c["level_name"] == "0") level_zero = true;
    EXPECT_TRUE(level_zero);
}

TEST_F(RunStartTest, ASecondRunStartReplacesTheCharacter) {
    auto* pl = test_support::place_planet(planet_medium, 540, 600);
    run_start();
    ASSERT_EQ(players(), 1);
    // The id is kept and not the pointer, because the second start removes this object and an id
    // can still be looked up afterwards.
    const plat::InstId first = player()->id;

    h->step(30);
    run_start();
    EXPECT_EQ(core::gameState, core::gS_play);
    ASSERT_EQ(players(), 1);
    EXPECT_FALSE(plat::instance_get(first));
    EXPECT_NE(player()->id, first);
    EXPECT_EQ(player()->grnd_planet, pl->id);
    EXPECT_EQ(plat::inst<core::o_cam>()->flw_targ_id, player()->id);
}

// What the menu left flying goes: projectiles struck and dying, aliens through their destroy
// state once the new character is made, each taken off its planet's count.
TEST_F(RunStartTest, ProjectilesAreStruckAndAliensLeave) {
    auto* pl = test_support::place_planet(planet_medium, 540, 600);
    auto* b = test_support::place<o_bullet>(300, 300, "lyr_bullet");
    auto* a = test_support::place_alien(*pl, true, 90);
    ASSERT_TRUE(b && a);
    // Copied now because the alien is gone after the start and its pointer must not be read then.
    // The projectile is still there, dying, so b stays readable.
    const plat::InstId alien = a->id;
    run_start();
    EXPECT_EQ(b->hit, 1);
    EXPECT_EQ(b->localState, lS_death);
    EXPECT_FALSE(plat::instance_exists(alien));
    EXPECT_EQ(pl->alien_num, 0);
}

// One row of the tutorial table: the values put into the master and the star system before the
// start, and whether a tutorial must follow.
struct TutorialCase {
    const char* name;
    int completed;
    int redo;
    int star_system;
    bool tutorial;
};

TEST_F(RunStartTest, TutorialRunsOnlyWhenDueAndStartingInTheFirstStarSystem) {
    const TutorialCase cases[] = {
        {"never completed, system 0", 0, 0, 0, true},
        {"completed, system 0", 1, 0, 0, false},
        {"completed, asked again, system 0", 1, 1, 0, true},
        {"never completed, boosted to system 3", 0, 0, 3, false},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh setup, so one row's tutorial object cannot pass for the next
        // one's; the same call renews m.
        SetUp();
        test_support::place_planet(planet_medium, 540, 600);
        m->tutorial_completed = c.completed;
        m->tutorial_redo = c.redo;
        plat::inst<starsystems::o_starS>()->starS_crnt = c.star_system;

        run_start();
        EXPECT_EQ(core::gameState, core::gS_play);
        EXPECT_EQ(core::tutorial_active, c.tutorial);
        EXPECT_EQ(plat::instance_number(o_tutorial::kind_id()), c.tutorial ? 1 : 0);
        EXPECT_EQ(analytics_count("tutorial_begin"), c.tutorial ? 1u : 0u);
        if (c.tutorial) {
            EXPECT_NE(plat::inst_get<o_tutorial>(m->tutorial_instance), nullptr);
        } else {
            EXPECT_EQ(m->tutorial_instance, plat::noone);
        }
        TearDown();
    }
}

// The return to menu deactivates the object; the next tutorial run takes the same one back.
TEST_F(RunStartTest, ALaterTutorialRunReusesTheKeptTutorialObject) {
    test_support::place_planet(planet_medium, 540, 600);
    run_start();
    const plat::InstId kept = m->tutorial_instance;
    ASSERT_NE(plat::inst_get<o_tutorial>(kept), nullptr);

    plat::instance_deactivate(kept);
    core::tutorial_active = false;
    core::gS_set(core::gS_menu);
    // Asking again makes the tutorial due whatever the completed flag says, as in the third row of
    // the table above.
    m->tutorial_redo = 1;
    run_start();
    EXPECT_TRUE(core::tutorial_active);
    EXPECT_EQ(m->tutorial_instance, kept);
    EXPECT_NE(plat::inst_get<o_tutorial>(kept), nullptr);
    EXPECT_EQ(plat::instance_number(o_tutorial::kind_id()), 1);
}

}  // namespace
