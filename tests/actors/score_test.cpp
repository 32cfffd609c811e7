/*
 * Boots a game in the test harness and checks how the score controller counts events, times a run
 * and clears its values. A test puts the controller or the game state into a known condition, lets
 * the harness step frames, then reads the controller's public fields. Per-system numbers live in a
 * table with a row for a star system and a column for a statistic, while run totals and bests sit
 * in small arrays beside it. The current star system picks the row at the moment of counting, so a
 * test must set it before the event or step it wants counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/score/o_score.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"

namespace {

using namespace actors;
using core::gameState;
using core::gS_set;
using test_support::GameHarness;

// A booted game past the first menu's set-up, with the agreement accepted so the menu stays.
class ScoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* m = plat::inst<core::o_master>();
        // A fatal assertion leaves the set-up here, so the master is not dereferenced on the next
        // line when it is missing.
        ASSERT_TRUE(m);
        m->agree_privacyPolicy = m->agree_termsAndConditions = 1;
        h.step(60);
        ASSERT_TRUE(h.find<o_score>()) << "no score controller";
        ASSERT_TRUE(h.find<starsystems::o_starS>());
    }
    // Looks the controller up afresh on every call and dereferences the result unchecked, so it
    // relies on the assertion in the set-up.
    o_score& score() { return *h.find<o_score>(); }
    void system(int id) { h.find<starsystems::o_starS>()->starS_crnt = id; }
    double stat(int row, StarSystemStat col) {
        return score().score_starS_crnt[size_t(row)][size_t(col)];
    }
    // Some run values, so clearing has something to clear.
    void dirty_run() {
        o_score& s = score();
        s.score_run_crnt = {12, 40, 9.5};
        s.new_run_best = {1, 1, 1};
        s.score_starS_crnt[0][numberOfJumps] = 3;
        s.score_starS_crnt[13][missileTurretsKilledByBot] = 2;
    }
    GameHarness h;
};

using ScoreBeforeAnyRun = ScoreTest;
using ScoreStats = ScoreTest;
using ScoreRunStart = ScoreTest;
using ScorePlay = ScoreTest;
using ScoreReturnToMenu = ScoreTest;

// A best of -1 means no run has finished yet, which keeps it apart from a real best of 0.
TEST_F(ScoreBeforeAnyRun, BestsAreMinusOneAndTheStateReportShowsThem) {
    const o_score& s = score();
    for (int k = 0; k < kRunScoreKindCount; ++k) {
        EXPECT_EQ(s.score_run_best[size_t(k)], -1) << k;
        EXPECT_EQ(s.score_run_crnt[size_t(k)], 0) << k;
        EXPECT_EQ(s.new_run_best[size_t(k)], 0) << k;
    }
    EXPECT_EQ(s.run_num_crnt, 0);
    EXPECT_EQ(s.leaderboard_player_position, -1);

    plat::Json st = h.state();
    EXPECT_EQ(st["run_num_crnt"], 0);
    EXPECT_EQ(st["score_run_best"], plat::Json::parse("[-1, -1, -1]"));
    EXPECT_EQ(st["score_run_crnt"], plat::Json::parse("[0, 0, 0]"));
}

TEST_F(ScoreStats, EachEventCountsIntoTheSystemCurrentAtThatMoment) {
    system(0);
    score_stat_add(numberOfJumps);
    score_crnt_drkMtr_add(1);
    // Switching system between the calls is the point: what was counted before must stay in row 0
    // and not move along.
    system(3);
    score_stat_add(numberOfJumps);
    score_stat_add(numberOfJumps);
    score_crnt_drkMtr_add(10);
    system(13);
    score_stat_add(starCatchups);

    EXPECT_EQ(stat(0, numberOfJumps), 1);
    EXPECT_EQ(stat(3, numberOfJumps), 2);
    EXPECT_EQ(stat(0, darkMatterObtained), 1);
    EXPECT_EQ(stat(3, darkMatterObtained), 10);
    EXPECT_EQ(stat(13, starCatchups), 1);
    // The run total ignores the system: 1 from system 0 plus 10 from system 3 gives 11.
    EXPECT_EQ(score().score_run_crnt[runScore_drkMtr], 11);
    for (int row : {1, 2, 4, 12})
        for (int col = 0; col < kStarSystemStatCount; ++col)
            EXPECT_EQ(stat(row, StarSystemStat(col)), 0) << row << " " << col;
}

TEST_F(ScoreStats, AStarSystemWithoutARowCountsNothingButTheRunsDarkMatter) {
    // Row 13 is used elsewhere in these tests, but 14 has no row. Both calls below must then write
    // one log line and leave the table alone.
    system(14);
    int lines = int(h.log_lines().size());
    score_crnt_drkMtr_add(2);
    score_stat_add(aliensKilled);
    EXPECT_EQ(int(h.log_lines().size()), lines + 2);
    EXPECT_EQ(score().score_run_crnt[runScore_drkMtr], 2);
    for (const StarSystemStatRow& row : score().score_starS_crnt)
        for (double v : row) EXPECT_EQ(v, 0);
}

TEST_F(ScoreStats, KeysOfTheScorePostFollowTheColumns) {
    EXPECT_EQ(kStarSystemStatKey[darkMatterObtained], "darkMatterObtained");
    EXPECT_EQ(kStarSystemStatKey[timeSurvived], "timeSurvived");
    EXPECT_EQ(kStarSystemStatKey[superDarkMatterCollected], "superDarkMatterCollected");
    // The bot columns put super before double.
    EXPECT_EQ(kStarSystemStatKey[16], "superDarkMatterCollectedByBot");
    // Plain numbers are used for these two columns, so a reordering of the enum together with its
    // keys would still be noticed.
    EXPECT_EQ(kStarSystemStatKey[17], "doubleDarkMatterCollectedByBot");
    EXPECT_EQ(kStarSystemStatKey[missileTurretsKilledByBot], "missileTurretsKilledByBot");
}

TEST_F(ScoreRunStart, ClearsTheRunAndTheTableButKeepsBestsAndCount) {
    dirty_run();
    score().score_run_best = {50, 300, 80};
    score().run_num_crnt = 4;
    score().new_leaderboard_top = 1;
    gS_set(core::gS_playStart);
    // One step in the start state is enough to do the clearing.
    h.step();
    const o_score& s = score();
    for (int k = 0; k < kRunScoreKindCount; ++k) {
        EXPECT_EQ(s.score_run_crnt[size_t(k)], 0) << k;
        EXPECT_EQ(s.new_run_best[size_t(k)], 0) << k;
    }
    for (const StarSystemStatRow& row : s.score_starS_crnt)
        for (double v : row) EXPECT_EQ(v, 0);
    EXPECT_EQ(s.score_run_best, (std::array<double, 3>{50, 300, 80}));
    EXPECT_EQ(s.run_num_crnt, 4);
    EXPECT_EQ(s.new_leaderboard_top, 1);
}

TEST_F(ScorePlay, TimeGrowsBySixtiethsOfTheFrameFactorWithoutACharacter) {
    gS_set(core::gS_play);
    system(2);
    // At sixty steps a second, 30 steps add 0.5 to row 2 and the next 60 add 1.0 to row 5, while
    // the run total keeps both, 1.5.
    h.step(30);
    system(5);
    h.step(60);
    const o_score& s = score();
    EXPECT_NEAR(s.score_run_crnt[runScore_time], 1.5, 1e-9);
    EXPECT_NEAR(stat(2, timeSurvived), 0.5, 1e-9);
    EXPECT_NEAR(stat(5, timeSurvived), 1.0, 1e-9);
    // Without a character there is no height to turn into distance.
    EXPECT_EQ(s.score_run_crnt[runScore_dist], 0);
}

TEST_F(ScorePlay, AtThirtyFramesASecondTimeGrowsTwiceAsFastPerStep) {
    gS_set(core::gS_play);
    // A frame of 33334 microseconds gives 30 * 0.033334 = 1.00002 seconds, hence the wider
    // tolerance than in the test before.
    h.set_frame_us(33334);
    h.step(30);
    EXPECT_NEAR(score().score_run_crnt[runScore_time], 1.0, 1e-4);
    EXPECT_NEAR(stat(0, timeSurvived), 1.0, 1e-4);
}

TEST_F(ScorePlay, OtherStatesKeepTheEndedRunsValues) {
    for (core::GameState state : {core::gS_menu, core::gS_pause, core::gS_freeze,
                                  core::gS_playDeath, core::gS_playScores, core::gS_playEnd}) {
        SCOPED_TRACE(state);
        // Filled in again for every state, so a value cleared in one round cannot hide or cause a
        // failure in the next.
        dirty_run();
        score().score_starS_crnt[0][timeSurvived] = 9.5;
        gS_set(state);
        h.step(10);
        const o_score& s = score();
        EXPECT_EQ(s.score_run_crnt, (std::array<double, 3>{12, 40, 9.5}));
        EXPECT_EQ(s.new_run_best, (std::array<int, 3>{1, 1, 1}));
        EXPECT_EQ(stat(0, timeSurvived), 9.5);
        EXPECT_EQ(stat(0, numberOfJumps), 3);
    }
}

TEST(ScoreDistance, TravelledHeightBecomesWholePointsOfSeventyFiveUnits) {
    struct Case {
        double travel, points;
    };
    // The fraction is dropped, not rounded: 149.9 / 75 is just under 2 and still gives 1, while
    // 19200 / 75 is exactly 256.
    for (Case c : {Case{0, 0}, Case{74, 0}, Case{75, 1}, Case{149.9, 1}, Case{19200, 256}})
        EXPECT_EQ(score_dist_from_travel(c.travel), c.points) << c.travel;
}

TEST_F(ScoreReturnToMenu, LowersOnlyThePlayerPageFlags) {
    o_score& s = score();
    s.new_leaderboard_me_page_player = s.new_leaderboard_me_page_player_next = 1;
    s.new_leaderboard_me_page_player_prev = 1;
    // These flags are raised as well, so the test shows that a return to the menu leaves them up.
    s.new_leaderboard_top = s.new_stats = s.leaderboard_me_page_player_null = 1;
    gS_set(core::gS_playEnd);
    h.step();
    EXPECT_EQ(s.new_leaderboard_me_page_player, 0);
    EXPECT_EQ(s.new_leaderboard_me_page_player_next, 0);
    EXPECT_EQ(s.new_leaderboard_me_page_player_prev, 0);
    EXPECT_EQ(s.new_leaderboard_top, 1);
    EXPECT_EQ(s.new_stats, 1);
    EXPECT_EQ(s.leaderboard_me_page_player_null, 1);
}

}  // namespace
