/*
 * Checks that the world digest reacts to a changed state or a tiny change of velocity in the
 * planet, the character and a turret. Both tests take a base digest, change one field at a time
 * and put it back before the next, so a difference has one possible cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/hazards/turrets.h"
#include "actors/player/o_player.h"
#include "actors/starsobj/planets.h"
#include "platform/loop/engine.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;

using WorldDigest = test_support::EmptySpaceGame;

std::string digest(test_support::GameHarness& h) {
    return h.state()["world_digest"].get<std::string>();
}

// Two worlds alike in place and looks but not in state or motion digest apart.
TEST_F(WorldDigest, TellsApartLocalStatesAndVelocitiesOfObjectsAndTheCharacter) {
    auto* pl = test_support::place_planet(planet_medium, 540, -300);
    auto* p = plat::create<o_player>(540, -2100, "lyr_player");
    const std::string base = digest(*h);
    // A digest that changed on every reading would pass all the inequality checks below for no
    // reason.
    EXPECT_EQ(digest(*h), base);
    pl->localState = lS_active;
    EXPECT_NE(digest(*h), base) << "planet state";
    pl->localState = lS_create;
    // So small a step is lost if the digest rounds to a few decimals.
    pl->vel_v = 1e-9;
    EXPECT_NE(digest(*h), base) << "planet velocity";
    pl->vel_v = 0;
    p->fly_vel_h = 1e-9;
    EXPECT_NE(digest(*h), base) << "character velocity";
    p->fly_vel_h = 0;
    p->localState = playerLS_fly;
    EXPECT_NE(digest(*h), base) << "character state";
    p->localState = playerLS_intro;
    // Back at the base, which also shows that the values put back are the ones the objects started
    // with.
    EXPECT_EQ(digest(*h), base);
}

// A turret lists named fields of its own (its shooting), and its family's state and motion
// still count.
TEST_F(WorldDigest, ReadsTheFamilysFieldsOfAKindThatListsItsOwn) {
    auto* t = test_support::place_turret(test_support::TurretKind::bullet, 540, -900);
    ASSERT_NE(t, nullptr);
    const std::string base = digest(*h);
    t->localState = lS_broken;
    EXPECT_NE(digest(*h), base) << "turret state";
    t->localState = lS_create;
    t->vel_v = 1e-9;
    EXPECT_NE(digest(*h), base) << "turret velocity";
    t->vel_v = 0;
    t->vel_h = -1e-9;
    EXPECT_NE(digest(*h), base) << "turret velocity";
    t->vel_h = 0;
    EXPECT_EQ(digest(*h), base);
}

}  // namespace
