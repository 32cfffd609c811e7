// Three runs in a row by taps, each ended through the pause menu's quit: every death shows one
// post-run button, its tap brings the menu back, and nothing of an earlier run's interface is
// left once the menu stands.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/player/o_player.h"
#include "core/globals.h"
#include "core/master/run_end.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"

namespace {

using core::gameState;

bool step_until(test_support::GameHarness& h, int state, int limit) {
    for (int f = 0; f < limit && gameState != state; ++f) h.step();
    return gameState == state;
}

// The press counts on the step after the release.
void tap(test_support::GameHarness& h, double x, double y) {
    h.tap(x, y);
    h.step();
}

int ui_objects() {
    return plat::instance_number(ui::o_ui_obj_par::kind_id());
}

TEST(Cycle, ThreeRunsByTapsEachEndWithAWorkingPostRunButtonAndLeaveNothingBehind) {
    test_support::GameHarness h;
    test_support::enter_menu(h);
    h.step(30);
    const int at_menu = ui_objects();
    std::vector<plat::InstId> old_buttons;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        screens::scr_mPlay_btn_play_active();
        ASSERT_TRUE(step_until(h, core::gS_play, 60));
        h.step(30);  // the toggle has grown in, the character stands
        auto* player = plat::inst<actors::o_player>();
        ASSERT_NE(player, nullptr);
        player->localState = actors::playerLS_grnd;
        auto* toggle = plat::inst<screens::o_mPause_btn_pause>();
        ASSERT_NE(toggle, nullptr);
        tap(h, toggle->x - 20, toggle->y + 20);
        ASSERT_EQ(gameState, core::gS_pause);
        h.step(20);
        auto* quit = plat::inst_get<ui::o_ui_obj_par>(
            plat::inst<screens::o_mPause_anch>()->btn_mMenu_id);
        ASSERT_NE(quit, nullptr);
        tap(h, quit->x, quit->y);
        ASSERT_TRUE(step_until(h, core::gS_playScores, 600));

        EXPECT_EQ(h.count(screens::o_mPScores_btn_mMain::kind_id()), 1);
        auto* button = plat::inst<screens::o_mPScores_btn_mMain>();
        ASSERT_NE(button, nullptr);
        for (plat::InstId old : old_buttons) EXPECT_EQ(plat::instance_get(old), nullptr);
        const plat::InstId button_id = button->id;
        old_buttons.push_back(button_id);
        h.step(45);  // grown in
        tap(h, button->x, button->y);
        ASSERT_TRUE(step_until(h, core::gS_menu, 60));
        h.step(60);
        EXPECT_EQ(plat::instance_get(button_id), nullptr) << "the post-run button is gone";
        EXPECT_EQ(ui_objects(), at_menu);
        EXPECT_EQ(h.count(actors::o_player::kind_id()), 0);
        // The pause menu and the in-run displays are put away until the next run.
        for (int group : {ui::uiGrp_mPause, ui::uiGrp_hud, ui::uiGrp_mPScores})
            for (plat::InstId id : ui::uiGrp_members(group))
                EXPECT_FALSE(plat::instance_exists(id)) << "group " << group;
    }
}

// A death sequence that finds the last post-run button still on its way out shows a new one.
TEST(Cycle, APostRunButtonOnItsWayOutDoesNotStandInForTheNextOne) {
    test_support::GameHarness h;
    test_support::enter_menu(h);
    screens::scr_mPlay_btn_play_active();
    ASSERT_TRUE(step_until(h, core::gS_play, 60));
    h.step(30);
    screens::scr_mPause_btn_quit_active();
    ASSERT_TRUE(step_until(h, core::gS_playScores, 600));
    auto* old = plat::inst<screens::o_mPScores_btn_mMain>();
    ASSERT_NE(old, nullptr);
    const plat::InstId old_id = old->id;
    // Going, as the return to the menu sends it, and slow enough to outlast the next death.
    old->localState = ui::uiLS_destroy;
    core::position_set(old->posAnch, core::pos_a, 1, 0, 0, 2000, core::EaseId::linear);
    core::gS_set_playDeath("again");
    ASSERT_TRUE(step_until(h, core::gS_playScores, 600));
    int shown = 0;
    plat::each<screens::o_mPScores_btn_mMain>([&](screens::o_mPScores_btn_mMain& b) {
        shown += b.localState != ui::uiLS_destroy;
    });
    EXPECT_TRUE(plat::instance_exists(old_id));
    EXPECT_EQ(shown, 1);
}

}  // namespace
