// A run for the star and the star-system controller: the game at rest in its menu with the
// agreement accepted, and a run start whose character is held still in flight, so it stays at
// whatever height a test puts it.
#pragma once

#include <gtest/gtest.h>

#include "actors/player/o_player.h"
#include "actors/store/o_store.h"
#include "platform/loop/engine.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"

namespace test_support {

class StarRunGame : public ::testing::Test {
  protected:
    void SetUp() override;

    // As the play button and the master do it: the system chosen in the menu, the run start
    // without the tutorial (which would hold the star), then play with the character the run
    // start made, held still in flight at (540, 0).
    void start_run(int system);
    // With it set, start_run lays the run's start chunks as the play button does, right after it
    // sets the run-start state; without it the run starts in whatever space there is.
    bool lay_start_chunks = false;

    // Puts the held character at height `y`; its travelled distance follows on its next step.
    void player_place_y(double y);

    GameHarness h;
    starsystems::o_starS* ss = nullptr;
    starsystems::o_star* star = nullptr;
    actors::o_store* store = nullptr;
    actors::o_player* player = nullptr;
};

}  // namespace test_support
