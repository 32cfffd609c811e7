/*
 * Runs the play, quit and post-run actions inside a whole game and checks the state they leave
 * behind. The fixture brings a new game to the menu before a test body starts. Play is pressed
 * through the pointer, while quit and the return to the menu are called directly. Results are read
 * from the global game state, from the live score, player and store objects, and from the
 * analytics calls the harness records.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "core/room/rooms.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using core::gameState;
using core::gS_set;

class ScreenActions : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<test_support::GameHarness>();
        test_support::enter_menu(*h);
        ASSERT_EQ(gameState, core::gS_menu);
        score = plat::inst<actors::o_score>();
        ASSERT_NE(score, nullptr);
    }
    std::vector<plat::Json> play_starts() const {
        std::vector<plat::Json> out;
        for (const plat::Json& c : h->analytics_calls())
            if (c.value("call", "") == "event" && c.value("name", "") == "play_start")
                out.push_back(c["params"]);
        return out;
    }
    // The play button, tapped where the layout table puts it.
    void press_play() {
        // A failed assertion here leaves this helper but not the calling test, which then fails on
        // its own state checks.
        const core::LayoutRow* r = core::layout_row("home_play");
        ASSERT_NE(r, nullptr);
        h->tap(r->x, r->y);
        h->step(2);
    }
    std::unique_ptr<test_support::GameHarness> h;
    actors::o_score* score = nullptr;
};

TEST_F(ScreenActions, PlayStartsTheRunAndQuitEndsItOnceWithTheCharactersDeath) {
    // The counter stands at 4, so the started run is reported as number 5, and the counter reads 5
    // once the run has been quit.
    score->run_num_crnt = 4;
    h->step(30);
    press_play();
    EXPECT_TRUE(gameState == core::gS_playStart || gameState == core::gS_play);
    // Fatal, because the next lines index the first recorded event.
    ASSERT_EQ(play_starts().size(), 1u);
    EXPECT_EQ(play_starts()[0][0][0], "run_number");
    EXPECT_EQ(play_starts()[0][0][1], 5);
    for (int f = 0; f < 5 && gameState != core::gS_play; ++f) h->step();
    ASSERT_EQ(gameState, core::gS_play);

    screens::scr_mPause_btn_quit_active();
    EXPECT_EQ(gameState, core::gS_playDeath);
    EXPECT_EQ(score->run_num_crnt, 5);
    auto* p = plat::inst<actors::o_player>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->localState, actors::playerLS_death);
    // The pause menu is still pressable while it shrinks: the ended run is not ended again.
    screens::scr_mPause_btn_quit_active();
    EXPECT_EQ(score->run_num_crnt, 5);
}

TEST_F(ScreenActions, PlayRefusesABoostTheBalanceCannotPay) {
    // A balance of 0 against a price of 30: the press must leave the menu standing, log no start
    // and take nothing.
    plat::inst<actors::o_store>()->drkMtr_crnt = 0;
    auto* s = plat::inst<screens::o_mPlay_sldr_starS>();
    ASSERT_NE(s, nullptr);
    s->val_crnt = 4;  // Canopus, 30
    h->step(30);
    press_play();
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_TRUE(play_starts().empty());
    EXPECT_EQ(plat::inst<actors::o_store>()->drkMtr_crnt, 0);
}

TEST_F(ScreenActions, ThePostRunButtonStartsTheReturnToTheMenu) {
    gS_set(core::gS_playScores);
    screens::scr_mPScores_btn_mMain_active();
    EXPECT_EQ(gameState, core::gS_playEnd);
}

}  // namespace
