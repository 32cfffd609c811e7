// The run's screens pressed through the pointer: the pause toggle, the pause menu's quit and
// resume, the in-run displays and the post-run button.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "core/audio/o_audio.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/transform/positioned.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "tests/support/harness.h"
#include "tests/support/screen_checks.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using core::gameState;
using screens::o_mPause_btn_pause;

// Each test begins inside a live run with the player on the ground. `toggle` and `player` are
// plain pointers looked up by `start_run`, so a test that goes through the menu into another run
// must call `start_run` again before it uses either.
class PauseScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<test_support::GameHarness>();
        test_support::enter_menu(*h);
        ASSERT_EQ(gameState, core::gS_menu);
        start_run();
    }

    // Calls the play button's action directly instead of tapping it, then waits at most 30 frames
    // for the run. An ASSERT that fails here leaves only this helper; inside SetUp that still
    // makes gtest skip the test body.
    void start_run() {
        screens::scr_mPlay_btn_play_active();
        for (int f = 0; f < 30 && gameState != core::gS_play; ++f) h->step();
        ASSERT_EQ(gameState, core::gS_play);
        h->step(20);  // the toggle has grown in
        toggle = plat::inst<o_mPause_btn_pause>();
        ASSERT_NE(toggle, nullptr);
        player = plat::inst<actors::o_player>();
        ASSERT_NE(player, nullptr);
        // Forced, because a pause is refused unless the player is grounded, and the tests need the
        // first tap on the toggle to work.
        player->localState = actors::playerLS_grnd;
    }

    // Inside the toggle, which hangs half off the top-right corner.
    // The press counts on the step after the release.
    void tap_toggle() {
        h->tap(toggle->x - 20, toggle->y + 20);
        h->step();
    }
    // The id is resolved at the moment of the tap, so the press lands where the widget is now,
    // even while the menu is growing or shrinking. The instance must still exist.
    void tap_child(plat::InstId id) {
        auto* b = plat::inst_get<core::Positioned>(id);
        ASSERT_NE(b, nullptr);
        h->tap(b->x, b->y);
        h->step();
    }
    screens::o_mPause_anch* anch() { return plat::inst<screens::o_mPause_anch>(); }

    // Counts over everything logged since the harness was built. A test therefore compares with a
    // count taken earlier, unless it expects none at all. An entry lacking either key reads as ""
    // and does not match.
    int screens_named(const std::string& name) const {
        int n = 0;
        for (const plat::Json& c : h->analytics_calls())
            n += c.value("call", "") == "screen" && c.value("name", "") == name;
        return n;
    }

    // Paused by the toggle and the menu grown in.
    void pause_by_tap() {
        tap_toggle();
        ASSERT_EQ(gameState, core::gS_pause);
        // The menu's children are tapped at their current position, so they get time to reach it
        // first.
        h->step(20);
    }

    std::unique_ptr<test_support::GameHarness> h;
    o_mPause_btn_pause* toggle = nullptr;
    actors::o_player* player = nullptr;
};

// Each row breaks one condition: the first two change the player during gS_play, the last two keep
// the player grounded with the stick free and change the game state. A refusal must leave the
// state alone and also undo the flip the press made, in both `tgl` and the sprite.
TEST_F(PauseScreens, TheToggleRefusesAPauseOutsideAGroundedRun) {
    struct Case {
        const char* what;
        int player_state;
        int thumb_stick;
        core::GameState state;
    } cases[] = {
        {"jumping", actors::playerLS_jump, 0, core::gS_play},
        {"holding the stick", actors::playerLS_grnd, 1, core::gS_play},
        {"run start", actors::playerLS_grnd, 0, core::gS_playStart},
        {"death countdown", actors::playerLS_grnd, 0, core::gS_playDeath},
    };
    // Nothing is stepped inside the loop, so only the handler can alter what is checked after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        core::gS_set(c.state);
        player->localState = c.player_state;
        player->in_thmbStk = c.thumb_stick;
        toggle->tgl = 1;  // as the press flips it
        screens::scr_mPause_btn_pause_active(*toggle);
        EXPECT_EQ(gameState, c.state);
        EXPECT_EQ(toggle->tgl, 0);
        EXPECT_EQ(toggle->sprt_crnt, toggle->sprt_idle);
    }
    EXPECT_EQ(screens_named("Pause"), 0);
    // The last row left the game in gS_playDeath. All three conditions are put right here, so this
    // part does not depend on the order of the rows.
    core::gS_set(core::gS_play);
    player->localState = actors::playerLS_grnd;
    player->in_thmbStk = 0;
    tap_toggle();
    EXPECT_EQ(gameState, core::gS_pause) << "the next press on the ground pauses";
    EXPECT_EQ(toggle->tgl, 1);
    EXPECT_EQ(toggle->sprt_crnt, toggle->sprt_idle_tgl);
    EXPECT_EQ(screens_named("Pause"), 1);
}

TEST_F(PauseScreens, ResumeByTheToggleAndByTheButtonKeepsTheChosenMusicVolume) {
    auto* audio = plat::inst<core::o_audio>();
    ASSERT_NE(audio, nullptr);
    // 0.5 differs from both silence and full volume, so a resume that reset the channel to either
    // would show. It is exact in binary, which allows the plain equality below.
    core::audio_channel_set_vol(core::chnl_music, 0.5, 0);

    pause_by_tap();
    EXPECT_EQ(plat::inst_get<ui::o_ui_obj_par>(anch()->btn_play_id)->localState, ui::uiLS_idle);
    // Taken while paused, so that only the resume can add to it.
    const int plays = screens_named("Play");
    tap_toggle();
    EXPECT_EQ(gameState, core::gS_play);
    EXPECT_EQ(toggle->tgl, 0);
    EXPECT_EQ(screens_named("Play"), plays + 1);
    h->step(20);

    // The second round resumes through the menu's own button. The toggle was not pressed this
    // time, yet it must return to its unpaused look, or the next press would flip it the wrong
    // way.
    pause_by_tap();
    tap_child(anch()->btn_play_id);
    EXPECT_EQ(gameState, core::gS_play);
    EXPECT_EQ(toggle->tgl, 0);
    EXPECT_EQ(toggle->sprt_crnt, toggle->sprt_idle);
    EXPECT_EQ(audio->chnl[core::chnl_music].chnl_vol, 0.5);
    h->step(20);
    EXPECT_EQ(anch()->posAnch.crnt(core::pos_a), 0) << "the pause menu is taken down";
}

// The OS may pause where the toggle may not: the death countdown is one of the states refused to a
// tap. The resume must go back to the state that was interrupted, not to gS_play.
TEST_F(PauseScreens, AnOsPauseInTheDeathCountdownResumesIntoTheDeath) {
    core::gS_set(core::gS_playDeath);
    plat::inst<core::o_master>()->playDeath_cD_crnt = 42;
    h->set_os_pause(true);
    h->step();
    ASSERT_EQ(gameState, core::gS_pause);
    EXPECT_EQ(toggle->tgl, 1);
    h->set_os_pause(false);
    h->step(20);
    tap_toggle();
    EXPECT_EQ(gameState, core::gS_playDeath);
    h->step(20);
    EXPECT_EQ(anch()->posAnch.crnt(core::pos_a), 0);
    // With the menu down, its quit button must be inactive as well as out of sight.
    EXPECT_EQ(plat::inst_get<ui::o_ui_obj_par>(anch()->btn_mMenu_id)->localState,
              ui::uiLS_inactive);
}

TEST_F(PauseScreens, QuitEndsTheRunOnceAndTheButtonInTheScoresLeadsHome) {
    auto* score = plat::inst<actors::o_score>();
    const int runs = score->run_num_crnt;
    pause_by_tap();
    // Kept because the same button is tapped again after the run has ended.
    const plat::InstId quit = anch()->btn_mMenu_id;
    tap_child(quit);
    EXPECT_EQ(gameState, core::gS_playDeath);
    EXPECT_EQ(score->run_num_crnt, runs + 1);
    EXPECT_EQ(player->localState, actors::playerLS_death);
    EXPECT_EQ(toggle->tgl, 0);
    // There is no wait before this tap: once the menu has gone there would be no button left to
    // press twice.
    tap_child(quit);  // still on screen while it shrinks
    EXPECT_EQ(score->run_num_crnt, runs + 1) << "a second quit counts nothing";
    EXPECT_EQ(gameState, core::gS_playDeath);
}

// Three runs by taps: each death shows one working post-run button and nothing of an earlier
// run's interface survives it.
TEST_F(PauseScreens, ThreeRunsInARowEachEndWithAWorkingPostRunButton) {
    // SetUp has already started run 0, so only runs 1 and 2 call `start_run`. Each pass ends in
    // gS_menu, which is where the next one starts.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        if (run > 0) start_run();
        pause_by_tap();
        tap_child(anch()->btn_mMenu_id);
        for (int f = 0; f < 200 && gameState != core::gS_playScores; ++f) h->step();
        ASSERT_EQ(gameState, core::gS_playScores);
        h->step(60);
        // Exactly one: a button left over from an earlier run would make it two, and `plat::inst`
        // could then return the wrong one.
        ASSERT_EQ(h->count(screens::o_mPScores_btn_mMain::kind_id()), 1);
        auto* b = plat::inst<screens::o_mPScores_btn_mMain>();
        h->tap(b->x, b->y);
        h->step();
        EXPECT_EQ(gameState, core::gS_playEnd);
        for (int f = 0; f < 200 && gameState != core::gS_menu; ++f) h->step();
        ASSERT_EQ(gameState, core::gS_menu);
        h->step(60);
        EXPECT_EQ(h->count(screens::o_mPScores_btn_mMain::kind_id()), 0);
    }
}

TEST_F(PauseScreens, TheInRunDisplaysShowTheRunScoreAsWholeNumbers) {
    auto* score = plat::inst<actors::o_score>();
    score->score_run_crnt[actors::runScore_drkMtr] = 12;
    score->score_run_crnt[actors::runScore_dist] = 41.6;
    // The expected distance is read after this step, so it is the same value the display was
    // given. Rounding is to the nearest whole number: 41.6 would read 42, where cutting off the
    // fraction would give 41.
    h->step();
    EXPECT_EQ(plat::inst<screens::o_hud_txtPstr_point>()->txt, "12");
    // The distance is the score's own, recomputed from the climb on each of its steps.
    EXPECT_EQ(plat::inst<screens::o_hud_txtPstr_dist>()->txt,
              std::to_string(std::llround(score->score_run_crnt[actors::runScore_dist])));
}

// Drawn offscreen at two screen shapes: the pause menu and the post-run scores are not blank,
// and every widget they show lies on the screen.
TEST(PauseScreenShots, PauseMenuAndPostRunScoresLieOnTheScreenAtTwoShapes) {
    // A plain TEST, since drawing and display height must be set before the harness is built, and
    // the fixture builds its own with the defaults.
    for (int display_h : {1920, 2340}) {
        SCOPED_TRACE(display_h);
        test_support::HarnessConfig cfg;
        cfg.draw = true;
        cfg.display_h = display_h;
        test_support::GameHarness h(cfg);
        test_support::enter_menu(h);
        screens::scr_mPlay_btn_play_active();
        for (int f = 0; f < 30 && gameState != core::gS_play; ++f) h.step();
        ASSERT_EQ(gameState, core::gS_play);
        h.step(20);
        plat::inst<actors::o_player>()->localState = actors::playerLS_grnd;
        auto* toggle = plat::inst<o_mPause_btn_pause>();
        ASSERT_NE(toggle, nullptr);
        h.tap(toggle->x - 20, toggle->y + 20);
        h.step(30);
        ASSERT_EQ(gameState, core::gS_pause);
        const std::string tag = "_1080x" + std::to_string(display_h);
        const std::string pause_png = test_support::screenshot_path("pause" + tag);
        ASSERT_TRUE(h.screenshot(pause_png));
        EXPECT_GT(test_support::png_distinct_colours(pause_png), 8);
        // The message is evaluated only when the expectation fails, so `front()` is not called on
        // an empty list.
        for (int group : {ui::uiGrp_mPause, ui::uiGrp_hud})
            EXPECT_TRUE(test_support::widgets_off_screen(group).empty())
                << test_support::widgets_off_screen(group).front();

        auto* quit = plat::inst_get<core::Positioned>(plat::inst<screens::o_mPause_anch>()->btn_mMenu_id);
        ASSERT_NE(quit, nullptr);
        h.tap(quit->x, quit->y);
        for (int f = 0; f < 300 && gameState != core::gS_playScores; ++f) h.step();
        ASSERT_EQ(gameState, core::gS_playScores);
        h.step(60);
        const std::string scores_png = test_support::screenshot_path("post_run_scores" + tag);
        ASSERT_TRUE(h.screenshot(scores_png));
        EXPECT_GT(test_support::png_distinct_colours(scores_png), 8);
        ASSERT_EQ(h.count(screens::o_mPScores_btn_mMain::kind_id()), 1);
        // The in-run displays are checked a second time because they share the screen with the
        // scores now.
        for (int group : {ui::uiGrp_mPScores, ui::uiGrp_hud})
            EXPECT_TRUE(test_support::widgets_off_screen(group).empty())
                << test_support::widgets_off_screen(group).front();
    }
}

}  // namespace
