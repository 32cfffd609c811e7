/*
 * Plays runs in a nearly empty world and checks what ending one does, from the fatal call through
 * the death countdown and the scores back to the menu. core::gS_set_playDeath works at once: it
 * counts the run, banks the dark matter, saves, queues the score post and sends the reports, so
 * tests read these results without stepping. The 42-step countdown, and how freezes and pauses
 * stretch it, are checked by counting frames. The fixture holds pointers into the current game,
 * and tests that loop over cases call SetUp and TearDown themselves to give each case a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/planets.h"
#include "actors/store/o_store.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/draw/small_routines.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/master/run_end.h"
#include "online/o_jobQ.h"
#include "platform/loop/engine.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace actors;
using core::gameState;
using core::gS_set;

// The looping tests' own SetUp and TearDown calls come on top of those gtest makes around the test
// body. Both therefore have to bear being called repeatedly, and anything a test needs afresh
// belongs in SetUp.
class RunEndTest : public test_support::EmptySpaceGame {
  protected:
    // Assigned here so that the values are in place before EmptySpaceGame::SetUp runs. The tests
    // enter play later, through run_start().
    RunEndTest() {
        view_y = 0;
        in_play = false;
    }
    void SetUp() override {
        EmptySpaceGame::SetUp();
        // Looked up on each SetUp, because pointers from an earlier round belong to the game that
        // round used.
        m = plat::inst<core::o_master>();
        sc = plat::inst<o_score>();
        store = plat::inst<o_store>();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(sc, nullptr);
        ASSERT_NE(store, nullptr);
        planet = test_support::place_planet(planet_medium, 540, 600);
    }

    // As the play button leaves it, then the run itself for a few frames.
    void run_start() {
        // Goes through gS_playStart instead of setting gS_play, so the game's own start code
        // prepares the run. The hand-over to gS_play takes two steps.
        gS_set(core::gS_playStart);
        h->step(2);
        ASSERT_EQ(gameState, core::gS_play);
        h->step(3);
    }
    // Steps until the death sequence has ended; the number of steps it took.
    int steps_to_scores(int limit = 200) {
        // Returns 0 when the scores are already showing. The limit keeps a sequence that never
        // ends from hanging the test; the count then fails the caller's comparison.
        int n = 0;
        while (gameState != core::gS_playScores && n < limit) {
            h->step();
            ++n;
        }
        return n;
    }

    std::vector<plat::Json> calls_since(size_t mark) const {
        // mark is the size the record had at an earlier moment, so the result begins with the
        // first call made after it. Being a copy, it does not grow with later steps.
        const auto& all = h->analytics_calls();
        return {all.begin() + long(mark), all.end()};
    }
    static std::vector<online::JobRecord> jobs_of(online::ApiEndpoint e) {
        // Copies the matching records out of jobQ[0], so a result stays usable while later steps
        // change the queue.
        std::vector<online::JobRecord> out;
        for (const online::JobRecord& j : plat::inst<online::o_jobQ>()->jobQ[0])
            if (j.job_arg_lst.jobArg_endpoint == e) out.push_back(j);
        return out;
    }
    static int calls_named(const std::vector<plat::Json>& calls, const std::string& call,
                           const std::string& name = "") {
        // An empty name counts the call under any name. find_call treats it differently: there an
        // empty name matches only calls whose name is missing or empty.
        int n = 0;
        for (const plat::Json& c : calls)
            n += c.value("call", "") == call && (name.empty() || c.value("name", "") == name);
        return n;
    }

    core::o_master* m = nullptr;
    o_score* sc = nullptr;
    o_store* store = nullptr;
    o_planet_par* planet = nullptr;
};

// Position of the first call matching, or -1.
long find_call(const std::vector<plat::Json>& calls, const std::string& call,
               const std::string& name) {
    // Calls are recorded in the order they are made, so comparing two positions tells which report
    // came first.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].value("call", "") == call && calls[i].value("name", "") == name)
            return long(i);
    return -1;
}

TEST_F(RunEndTest, ARunEndsIntoScoresAndReturnsToARebasedMenu) {
    run_start();
    const plat::InstId tutorial = m->tutorial_instance;
    ASSERT_NE(plat::inst_get<o_tutorial>(tutorial), nullptr);
    // A counter other than 0 makes the tutorial's reset on the way to the menu visible.
    plat::inst_get<o_tutorial>(tutorial)->tutorial_jump_crnt = 3;
    store->drkMtr_crnt = 50;
    // The 7 is held with the run and its current star system. The store's 50 stays as it is until
    // the run ends, when it becomes 57.
    score_crnt_drkMtr_add(7);
    // One fraction lies below a half and one above, so the expected 12 and 31 show rounding, where
    // cutting off the fraction would give 12 and 30.
    sc->score_run_crnt[runScore_dist] = 12.4;
    sc->score_run_crnt[runScore_time] = 30.6;
    sc->score_starS_crnt[0][timeSurvived] = 30.6;
    sc->score_starS_crnt[0][numberOfJumps] = 3;
    const size_t mark = h->analytics_calls().size();

    // No step runs from here until the countdown is measured, so the save, the queued post and the
    // reports all have to come from this call.
    core::gS_set_playDeath("star");
    EXPECT_EQ(gameState, core::gS_playDeath);
    EXPECT_EQ(sc->run_num_crnt, 1);
    EXPECT_EQ(store->drkMtr_crnt, 57);

    const plat::Json save = h->read_save("nothing5.atall");
    // The fallback of -9 equals none of the expected values, so a missing key fails the check.
    EXPECT_EQ(plat::json_number(save, "run_num_crnt", -9), 1);
    EXPECT_EQ(plat::json_number(save, "score_best_1", -9), 12);
    EXPECT_EQ(plat::json_number(save, "score_best_2", -9), 31);
    EXPECT_EQ(plat::json_number(save, "drkMtr", -9), 57);

    // The score post: queued with the token, kept in the job file, whole numbers as integers.
    const auto posts = jobs_of(online::api_player_create_score);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].job_arg_lst.jobArg_auth, 1);
    const plat::JsonResult body = plat::json_decode(posts[0].job_arg_lst.jobArg_body);
    ASSERT_TRUE(body.ok);
    plat::Json b = body.value;
    EXPECT_EQ(b["lastStarSystemReachedCode"], "star_system_0");
    EXPECT_TRUE(b["completedAt"].is_number_integer());
    EXPECT_EQ(b["completedAt"].get<int64_t>(), core::epoch_second_span());
    EXPECT_TRUE(b["totalDistanceTravelled"].is_number_integer());
    EXPECT_EQ(b["totalDistanceTravelled"], 12);
    EXPECT_EQ(b["gameMode"], "classic");
    const std::string char_code = item_value_text(scr_store_get_item_store_atr(
        storefront_char, store->item_equip[storefront_char][0], item_code));
    EXPECT_FALSE(char_code.empty());
    EXPECT_EQ(b["characterCode"], char_code);
    // Empty slots are sent to the server as empty codes, while the analytics report further down
    // names them "Empty".
    EXPECT_EQ(b["activeItemCode"], "");
    EXPECT_EQ(b["passiveItemCode"], "");
    EXPECT_EQ(b["botCode"], "");
    // The run never left star system 0, so there is one subscore.
    ASSERT_EQ(b["subscores"].size(), 1u);
    plat::Json sub = b["subscores"][0];
    EXPECT_EQ(sub["starSystemCode"], "star_system_0");
    EXPECT_EQ(sub.size(), 25u);
    EXPECT_TRUE(sub["timeSurvived"].is_number_integer());
    EXPECT_EQ(sub["timeSurvived"], 31);
    EXPECT_EQ(sub["numberOfJumps"], 3);
    EXPECT_EQ(sub["darkMatterObtained"], 7);
    const plat::Json job_file = h->read_save("jQ_nothing10.atall");
    EXPECT_NE(job_file.dump().find("lastStarSystemReachedCode"), std::string::npos);

    // The reports, in order.
    auto calls = calls_since(mark);
    const long best = find_call(calls, "user_property", "BestDistance");
    const long balance = find_call(calls, "user_property", "DarkMatterCurrent");
    const long run_number = find_call(calls, "user_property", "RunNumber");
    const long post = find_call(calls, "custom_event", "vyk_post_score");
    const long starS_end = find_call(calls, "custom_event", "vyk_star_system_end");
    // This call carries no name, so it is looked up with an empty one.
    const long earn = find_call(calls, "earn_virtual_currency", "");
    ASSERT_GE(best, 0);
    EXPECT_EQ(calls[size_t(best)]["value"], "12");
    EXPECT_EQ(calls[size_t(balance)]["value"], "57");
    EXPECT_EQ(calls[size_t(run_number)]["value"], "1");
    EXPECT_LT(best, balance);
    EXPECT_LT(balance, run_number);
    EXPECT_LT(run_number, post);
    EXPECT_LT(post, starS_end);
    ASSERT_LT(starS_end, earn);
    EXPECT_EQ(calls[size_t(earn)]["currency"], "Dark Matter");
    EXPECT_EQ(calls[size_t(earn)]["value"], 7);
    const plat::Json& v = calls[size_t(post)]["values"];
    const std::string char_name = item_value_text(scr_store_get_item_store_atr(
        storefront_char, store->item_equip[storefront_char][0], item_name));
    // Text and numbers are distinct in the comparison: "1" does not equal 1. Other tests rely on
    // two positions of this list, 10 for the new-best flag and 11 for the cause of death.
    const plat::Json want = plat::Json::array(
        {char_name, "Empty", "Empty", "Empty", "1", 7, 12, 31, "0", "0", "true", "star"});
    EXPECT_EQ(v, want);
    EXPECT_EQ(calls[size_t(starS_end)]["values"][0], "0");
    EXPECT_EQ(calls[size_t(starS_end)]["values"][1], 0);

    // With no freeze or pause in between, the hand-over takes the whole countdown.
    EXPECT_EQ(steps_to_scores(), 42);
    EXPECT_EQ(calls_named(calls_since(mark), "screen", "Game Over"), 1);

    // The post-run button's press.
    const double star_y0 = test_support::star()->y;
    // Positions before the return to the menu. The world is then shifted by one distance, d = 2464
    // - star_y0, which brings the star to y 2464; planet, player and background have to move by
    // the same d, or the picture would jump.
    const double planet_y0 = planet->y;
    o_player* p = plat::inst<o_player>();
    ASSERT_NE(p, nullptr);  // still fading away
    const double player_y0 = p->posAnch.crnt(core::pos_y);
    auto* bg = plat::inst<starsystems::o_bg>();
    ASSERT_NE(bg, nullptr);
    bg->base[1][4] = 700;  // the middle segment's y
    const size_t jobs_before = plat::inst<online::o_jobQ>()->jobQ[0].size();
    gS_set(core::gS_playEnd);
    // The interface sets its flag after the master has looked, so the master finds the handshake
    // complete only on the second step.
    h->step();
    EXPECT_EQ(gameState, core::gS_playEnd);  // the interface steps after the master
    EXPECT_TRUE(h->log_has("PLAYEND NOT FINISHED"));
    h->step();
    EXPECT_EQ(gameState, core::gS_menu);
    EXPECT_TRUE(h->log_has("PLAYEND FINISHED"));
    EXPECT_EQ(core::screen_crnt, "Home");

    EXPECT_EQ(test_support::star()->y, 2464);
    EXPECT_EQ(test_support::star()->spd_crnt, 0);
    // Moved with the world (then drifting down a little), so it shrinks away where it stood on
    // the screen.
    EXPECT_NEAR(planet->y, planet_y0 + 2464 - star_y0, 5);
    EXPECT_EQ(planet->localState, lS_death);
    EXPECT_LT(planet->posRel.crnt(core::pos_a), 1);
    EXPECT_EQ(planet->accel_v_incr, 1);
    const double d = 2464 - star_y0;
    EXPECT_DOUBLE_EQ(p->posAnch.crnt(core::pos_y), player_y0 + d);
    // The segments are laid out again around the middle one, the first below it.
    EXPECT_DOUBLE_EQ(bg->base_pos_y, 700 + d);
    EXPECT_DOUBLE_EQ(bg->base[0][4], 700 + d + bg->base_len);
    EXPECT_DOUBLE_EQ(bg->base[1][4], 700 + d);
    EXPECT_DOUBLE_EQ(bg->base[2][4], 700 + d - bg->base_len);
    auto* cam = plat::inst<core::o_cam>();
    EXPECT_EQ(cam->localState, core::camLS_static);
    EXPECT_EQ(cam->flw_targ_id, plat::noone);
    EXPECT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, 0);
    EXPECT_FALSE(core::tutorial_active);
    EXPECT_EQ(m->tutorial_redo, 0);
    // instance_get still finds the tutorial although instance_exists denies it: it is taken out of
    // play but not destroyed, so its progress has to be reset by hand for the next run.
    ASSERT_NE(plat::instance_get(tutorial), nullptr);
    EXPECT_FALSE(plat::instance_exists(tutorial));
    EXPECT_EQ(static_cast<o_tutorial*>(plat::instance_get(tutorial))->tutorial_jump_crnt, 0);
    EXPECT_EQ(jobs_of(online::api_scores_get).size(), 1u);
    EXPECT_EQ(jobs_of(online::api_player_get_stats).size(), 1u);
    // Nothing but the two requests checked above may be added to the queue.
    EXPECT_EQ(plat::inst<online::o_jobQ>()->jobQ[0].size(), jobs_before + 2);
    EXPECT_EQ(m->gS_fin_playEnd, 0);

    // The next run counts again.
    planet = test_support::place_planet(planet_medium, 540, 600);
    run_start();
    core::gS_set_playDeath("alien");
    EXPECT_EQ(sc->run_num_crnt, 2);
    EXPECT_EQ(jobs_of(online::api_player_create_score).size(), 2u);
}

// best_dist is the record before the run, with -1 for none yet. new_dist says whether the run must
// replace it.
struct BestCase {
    const char* name;
    double best_dist;
    double dist;
    double drkMtr;
    bool new_dist;
};

// The distance is rounded first and compared afterwards: 100.5 becomes 101 and beats 100, while
// 100.4 becomes 100, only ties, and leaves the record alone. Against a best of -1 even a distance
// of 0 is a record.
TEST_F(RunEndTest, BestsTakeOnlyStrictlyGreaterRoundedScores) {
    const BestCase cases[] = {
        {"first run, nothing collected", -1, 0, 0, true},
        {"rounds up past the best", 100, 100.5, 3, true},
        {"rounds down to the best", 100, 100.4, 3, false},
        {"below the best", 100, 40, 0, false},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        run_start();
        sc->score_run_best[runScore_dist] = c.best_dist;
        sc->score_run_crnt[runScore_dist] = c.dist;
        if (c.drkMtr > 0) score_crnt_drkMtr_add(c.drkMtr);
        // Read after the pickup but before the end of the run, so the collected amount is not in
        // it yet and has to be added exactly once.
        const double balance = store->drkMtr_crnt;
        const size_t mark = h->analytics_calls().size();

        core::gS_set_playDeath("turret_bullet");
        EXPECT_EQ(sc->new_run_best[runScore_dist], c.new_dist ? 1 : 0);
        EXPECT_EQ(sc->score_run_best[runScore_dist], c.new_dist ? std::round(c.dist) : c.best_dist);
        auto calls = calls_since(mark);
        EXPECT_EQ(calls_named(calls, "user_property", "BestDistance"), c.new_dist ? 1 : 0);
        const long post = find_call(calls, "custom_event", "vyk_post_score");
        // The post is reported with or without a new best; only the flag at position 10 differs.
        ASSERT_GE(post, 0);
        EXPECT_EQ(calls[size_t(post)]["values"][10], c.new_dist ? "true" : "false");
        // A run that collected nothing sends no earning report, not one with the amount 0.
        EXPECT_EQ(calls_named(calls, "earn_virtual_currency"), c.drkMtr > 0 ? 1 : 0);
        EXPECT_EQ(store->drkMtr_crnt, balance + c.drkMtr);
        EXPECT_EQ(plat::json_number(h->read_save("nothing5.atall"), "drkMtr", -9),
                  balance + c.drkMtr);
        TearDown();
    }
}

TEST_F(RunEndTest, ScorePostCarriesEveryStarSystemUpToTheOneReached) {
    for (int reached : {0, 3, 13}) {
        SCOPED_TRACE(reached);
        SetUp();
        run_start();
        // Jumps straight to the system without playing those before it. They still get a subscore
        // each, in order, so reaching 3 gives 4 entries and reaching 13 gives 14.
        starsystems::scr_starS_starS_set(*plat::inst<starsystems::o_starS>(), reached);
        // Marks the last system alone, which shows that its entry is filled from its own row of
        // scores.
        sc->score_starS_crnt[size_t(reached)][starCatchups] = 2;
        core::gS_set_playDeath("turret_comet");
        const auto posts = jobs_of(online::api_player_create_score);
        ASSERT_EQ(posts.size(), 1u);
        const plat::Json b = plat::json_decode(posts[0].job_arg_lst.jobArg_body).value;
        EXPECT_EQ(b["lastStarSystemReachedCode"], "star_system_" + std::to_string(reached));
        ASSERT_EQ(b["subscores"].size(), size_t(reached + 1));
        for (int i = 0; i <= reached; ++i)
            EXPECT_EQ(b["subscores"][size_t(i)]["starSystemCode"],
                      "star_system_" + std::to_string(i));
        EXPECT_EQ(b["subscores"][size_t(reached)]["starCatchups"], 2);
        TearDown();
    }
}

TEST_F(RunEndTest, AFreezeFromTheFatalHitDelaysTheDeathCountdown) {
    for (int freeze : {0, 3}) {
        SCOPED_TRACE(freeze);
        SetUp();
        run_start();
        // Requested first, while the run is still in play, as a fatal hit does. With 3 frames the
        // requesting frame counts down once, two steps are frozen, and the other 41 follow: 1 + 2
        // + 41 = 44.
        core::frzFrm(freeze);
        core::gS_set_playDeath("star");
        // A freeze of n frames holds n - 1 whole steps.
        EXPECT_EQ(steps_to_scores(), 42 + (freeze > 0 ? freeze - 1 : 0));
        EXPECT_EQ(m->playDeath_cD_crnt, 42);  // armed again for the next run
        TearDown();
    }
}

// second_end runs after the run has ended once. An ASSERT failing inside it leaves only that
// function, and the checks after it still run.
struct GuardCase {
    const char* name;
    std::function<void()> second_end;
};

// Whatever calls the end of the run again, the run is counted, banked, posted and reported once,
// and the death sequence still reaches the scores.
TEST_F(RunEndTest, TheRunEndsOnceWhateverCallsItAgain) {
    const GuardCase cases[] = {
        {"a second fatal contact in the same step", [] { core::gS_set_playDeath("turret_laser"); }},
        {"the pause menu's quit after an operating-system pause",
         [this] {
             // Ten steps leave the countdown unfinished, so the quit meets a run that is already
             // over and may only lead back into the death sequence.
             h->step(10);
             h->set_os_pause(true);
             h->step();
             ASSERT_EQ(gameState, core::gS_pause);
             core::gS_set_playDeath("quit");
             EXPECT_EQ(gameState, core::gS_playDeath);
             h->set_os_pause(false);
         }},
        {"a call during the post-run scores",
         [this] {
             steps_to_scores();
             ASSERT_EQ(gameState, core::gS_playScores);
             core::gS_set_playDeath("star");
         }},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        run_start();
        score_crnt_drkMtr_add(5);
        const double balance = store->drkMtr_crnt;
        const size_t mark = h->analytics_calls().size();

        core::gS_set_playDeath("star");
        c.second_end();
        EXPECT_EQ(sc->run_num_crnt, 1);
        EXPECT_EQ(store->drkMtr_crnt, balance + 5);
        EXPECT_EQ(jobs_of(online::api_player_create_score).size(), 1u);
        auto calls = calls_since(mark);
        EXPECT_EQ(calls_named(calls, "custom_event", "vyk_post_score"), 1);
        EXPECT_EQ(calls_named(calls, "earn_virtual_currency"), 1);
        EXPECT_EQ(calls_named(calls, "user_property", "RunNumber"), 1);
        // The first cause stands: a later "quit" or "turret_laser" must not replace it in the
        // report.
        EXPECT_EQ(calls[size_t(find_call(calls, "custom_event", "vyk_post_score"))]["values"][11],
                  "star");
        // An upper bound instead of an exact count, because a case may have used up part or all of
        // the countdown before this point.
        EXPECT_LE(steps_to_scores(), 42);
        EXPECT_EQ(gameState, core::gS_playScores);
        TearDown();
    }
}

TEST_F(RunEndTest, APauseTakenDuringTheDeathSequenceLeadsBackIntoIt) {
    // Early in the countdown, and on its very last frame.
    for (int before_pause : {10, 41}) {
        SCOPED_TRACE(before_pause);
        SetUp();
        run_start();
        core::gS_set_playDeath("star");
        h->step(before_pause);
        h->set_os_pause(true);
        // The frame that enters the pause still counts down, hence the extra 1 taken off below: 42
        // - 10 - 1 = 31. After 41 steps nothing is left, but changing to the scores still needs
        // one step.
        h->step();
        ASSERT_EQ(gameState, core::gS_pause);
        // None of these 60 steps may shorten the countdown, or the number expected after the pause
        // would be too high.
        h->step(60);  // the game stays paused until the player resumes
        EXPECT_EQ(gameState, core::gS_pause);
        h->set_os_pause(false);

        core::scr_master_pause_leave();
        EXPECT_EQ(gameState, core::gS_playDeath);
        // A countdown that ran out on the paused frame hands over on the first step back.
        EXPECT_EQ(steps_to_scores(), std::max(42 - before_pause - 1, 1));
        TearDown();
    }
}

// The pause in the first run's death sequence remembers gS_playDeath as the state to return to.
// Should that outlast the run, resuming from a pause in the second run would drop a living player
// into the death sequence.
TEST_F(RunEndTest, APauseDuringTheNextRunLeadsBackToPlay) {
    run_start();
    core::gS_set_playDeath("star");
    h->set_os_pause(true);
    h->step();
    h->set_os_pause(false);
    core::scr_master_pause_leave();
    steps_to_scores();
    gS_set(core::gS_playEnd);
    // Two steps, since the master sees the interface's flag only on the second.
    h->step(2);
    ASSERT_EQ(gameState, core::gS_menu);

    planet = test_support::place_planet(planet_medium, 540, 600);
    run_start();
    h->set_os_pause(true);
    h->step();
    ASSERT_EQ(gameState, core::gS_pause);
    h->set_os_pause(false);
    core::scr_master_pause_leave();
    EXPECT_EQ(gameState, core::gS_play);
}

}  // namespace
