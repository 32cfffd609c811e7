// A run without a character, for the star and the star-system controller: the game at rest in
// its menu with the agreement accepted, and a run start that puts a stand-in climber where the
// character would be. The star and the controller follow the climber's height by name.
#pragma once

#include <gtest/gtest.h>

#include "actors/store/o_store.h"
#include "platform/loop/engine.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"

namespace test_support {

class test_climber : public plat::Instance {
    PLAT_KIND(test_climber, plat::Instance)
  public:
    double travel_dist = 0;
    PLAT_NAMED_FIELDS(travel_dist)
};

class StarRunGame : public ::testing::Test {
  protected:
    void SetUp() override;

    // As the play button and the master do it: the system chosen in the menu, the run start
    // without the tutorial (which would hold the star), then play with the climber, at height
    // 0, in place of the character the run start made.
    void start_run(int system);

    GameHarness h;
    starsystems::o_starS* ss = nullptr;
    starsystems::o_star* star = nullptr;
    actors::o_store* store = nullptr;
    test_climber* climber = nullptr;
};

}  // namespace test_support
