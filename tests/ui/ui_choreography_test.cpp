// The interface's share of the game's cycle: the run start and the return to menu set their
// flags on their first step and move the groups, and the pause layout goes up and down, also
// around a pause taken in the death countdown.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using core::gameState;
using test_support::o_uiTest_btn;
using test_support::ui_place;

class UiCycle : public test_support::EmptySpaceGame {
  protected:
    UiCycle() {
        view_y = 0;
        in_play = false;
    }
    void SetUp() override {
        EmptySpaceGame::SetUp();
        test_support::place_planet(actors::planet_medium, 540, 600);
        u = plat::inst<ui::o_ui>();
        menu = member(ui::uiGrp_menu_all, 200);
        fixed = member(ui::uiGrp_menu_fixed, 400);
        pause_btn = member(ui::uiGrp_mPause, 600);
        hud = member(ui::uiGrp_hud, 800);
        h->step();
    }
    o_uiTest_btn* member(int group, double y) {
        auto* b = ui_place<o_uiTest_btn>(540, y);
        ui::uiGrp_set(group, b->id);
        return b;
    }
    ui::o_ui* u = nullptr;
    o_uiTest_btn *menu = nullptr, *fixed = nullptr, *pause_btn = nullptr, *hud = nullptr;
};

TEST_F(UiCycle, RunStartAndReturnSetTheirFlagsOnTheirFirstStep) {
    core::gS_set(core::gS_playStart);
    h->step();
    EXPECT_EQ(u->gS_fin_playStart, 1);
    EXPECT_EQ(menu->localState, ui::uiLS_deactivate);
    EXPECT_EQ(fixed->posAnch.at(core::row_trg, core::pos_sclX), 0);
    EXPECT_EQ(fixed->posAnch.at(core::row_tMax, core::pos_a), 18);
    EXPECT_EQ(fixed->posAnch.at(core::row_trg, core::pos_sclY), 1) << "it squeezes sideways";
    // Shown, and through their activation on their own step in the same frame.
    EXPECT_TRUE(pause_btn->active());
    EXPECT_EQ(pause_btn->localState, ui::uiLS_idle);
    EXPECT_EQ(hud->localState, ui::uiLS_idle);
    h->step();
    EXPECT_EQ(gameState, core::gS_play) << "the run begins while the animations go on";
    EXPECT_EQ(u->gS_fin_playStart, 0) << "cleared by the master";
    h->step(20);
    EXPECT_FALSE(menu->active()) << "hidden once its eases have ended";

    core::gS_set_playDeath("star");
    for (int f = 0; f < 200 && gameState != core::gS_playScores; ++f) h->step();
    ASSERT_EQ(gameState, core::gS_playScores);
    auto* post_run = member(ui::uiGrp_mPScores, 1000);
    h->step();
    screens::scr_mPScores_btn_mMain_active();
    h->step();
    EXPECT_EQ(u->gS_fin_playEnd, 1);
    EXPECT_EQ(u->alarm[0], 5);
    EXPECT_TRUE(menu->active());
    EXPECT_EQ(menu->localState, ui::uiLS_idle);
    EXPECT_EQ(hud->localState, ui::uiLS_deactivate);
    EXPECT_EQ(pause_btn->localState, ui::uiLS_deactivate);
    EXPECT_EQ(post_run->localState, ui::uiLS_destroy);
    EXPECT_EQ(fixed->posAnch.at(core::row_trg, core::pos_sclX), 1);
    h->step();
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_EQ(u->gS_fin_playEnd, 0);
}

// The pause layout goes up once per pause, and comes down when the run goes on, also when the
// pause was taken in the death countdown and the game goes back to it.
TEST_F(UiCycle, PauseTakenInTheDeathCountdownIsTakenDownOnResume) {
    core::gS_set(core::gS_playStart);
    h->step(3);
    ASSERT_EQ(gameState, core::gS_play);
    core::gS_set_playDeath("star");
    h->step(5);
    h->set_os_pause(true);
    h->step();
    ASSERT_EQ(gameState, core::gS_pause);
    h->step();
    EXPECT_EQ(u->gS_fin_pause, 1);
    EXPECT_EQ(pause_btn->localState, ui::uiLS_idle);
    h->set_os_pause(false);
    core::scr_master_pause_leave();
    ASSERT_EQ(gameState, core::gS_playDeath);
    h->step();
    EXPECT_EQ(u->gS_fin_pause, 0);
    EXPECT_EQ(pause_btn->localState, ui::uiLS_inactive) << "it cannot be pressed while it shrinks";
}

// The master may reach the post-run scores before the controller has stepped in the death.
TEST_F(UiCycle, PauseIsTakenDownInThePostRunScoresToo) {
    core::gS_set(core::gS_playStart);
    h->step(3);
    core::gS_set(core::gS_pause);
    h->step();
    ASSERT_EQ(u->gS_fin_pause, 1);
    core::gS_set(core::gS_playScores);
    h->step();
    EXPECT_EQ(u->gS_fin_pause, 0);
    EXPECT_EQ(pause_btn->localState, ui::uiLS_inactive);
}

}  // namespace

namespace {

// The menu set-up timer, 40 frames into the first menu: without the agreement it hides Home and
// the fixed items at once, opens the agreement and clears the menu's planets; with it, it
// removes the form.
TEST(UiMenuSetup, OpensTheAgreementOrRemovesTheForm) {
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "first start");
        test_support::GameHarness h;
        for (int f = 0; f < 10 && gameState == core::gS_boot; ++f) h.step();
        ASSERT_EQ(gameState, core::gS_menu);
        if (auto* m = plat::inst<core::o_master>())
            m->agree_privacyPolicy = m->agree_termsAndConditions = agreed ? 1 : 0;
        auto member = [](int group) {
            auto* b = ui_place<o_uiTest_btn>(540, 900);
            ui::uiGrp_set(group, b->id);
            return b;
        };
        auto* home = member(ui::uiGrp_mPlay);
        auto* fixed = member(ui::uiGrp_menu_fixed);
        auto* info = member(ui::uiGrp_mInfo);
        const plat::InstId form1 = member(ui::uiGrp_mAgreement)->id;
        const plat::InstId form2 = member(ui::uiGrp_mAgreement)->id;
        auto* planet = test_support::place_planet(actors::planet_medium, 540, 600);
        const plat::InstId planet_id = planet->id;
        for (int f = 0; f < 60 && plat::inst<ui::o_ui>()->alarm[0] != 0; ++f) h.step();
        h.step(2);
        EXPECT_FALSE(info->active()) << "the other sub-menus are hidden";
        if (!agreed) {
            EXPECT_EQ(gameState, core::gS_agreement);
            EXPECT_FALSE(home->active());
            EXPECT_EQ(home->posAnch.crnt(core::pos_sclX), 0);
            EXPECT_EQ(fixed->posRel.crnt(core::pos_a), 0);
            EXPECT_TRUE(plat::instance_exists(form1));
            EXPECT_FALSE(plat::instance_exists(planet_id)) << "the menu's planets go";
        } else {
            EXPECT_EQ(gameState, core::gS_menu);
            EXPECT_TRUE(home->active());
            EXPECT_FALSE(plat::instance_exists(form1));
            EXPECT_FALSE(plat::instance_exists(form2));
            EXPECT_TRUE(plat::inst<ui::o_ui>()->uiGrp_lst[ui::uiGrp_mAgreement].empty());
        }
    }
}

}  // namespace
