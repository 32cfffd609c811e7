/*
 * Runs logins against a local test server and checks both sides: the requests the server logged,
 * and the balance, items, scores and save file the game ends with. A test starts the server first,
 * boots, sets local state by hand, then logs in; by the time log_in() returns, the requests that
 * follow a login have been answered. The server lives on across a second boot(), so its player and
 * its log span both launches. The last test makes the server return chosen faults and follows what
 * becomes of the job.
 */
#include <algorithm>

#include "core/master/social.h"
#include "core/settings.h"
#include "online/handlers.h"
#include "tests/online/online_test.h"

namespace {

using namespace online;
using online_test::OnlineGame;

class Login : public OnlineGame {};

// The player is read twice: once before the setup, and once after it and the first score, so the
// second answer carries back the values just sent. Local values must therefore go up before they
// are overwritten from the server.
TEST_F(Login, FirstLoginSetsThePlayerUpWithTheLocalStateAndItsBestAsTheFirstScore) {
    start_server();
    boot();
    // A player who played offline: 350 dark matter, the first character and a passive, a best
    // of 1000.
    store().drkMtr_crnt = 350;
    store().item_store_psv[0].item_purchased = 1;
    score().score_run_best[actors::runScore_dist] = 1000;
    log_in();

    const std::vector<std::string> want = {"POST /v1/auth",
                                           "GET /v1/player",
                                           "PUT /v1/player/setup",
                                           "POST /v1/player/scores",
                                           "GET /v1/player",
                                           "GET /v1/player/statistics",
                                           "GET /v1/player/dark_matter_items",
                                           "GET /v1/scores",
                                           "GET /v1/star_systems"};
    EXPECT_EQ(server_calls(), want);
    const std::vector<local_api::Logged> log = server_->log();
    // Has to stop the test on a mismatch, since the checks below index the log by the places in
    // want: 2 is the setup and 3 the first score.
    ASSERT_EQ(log.size(), want.size());
    // The login is the request that obtains the access token, so it alone goes out without one.
    EXPECT_FALSE(log[0].bearer);
    for (size_t i = 1; i < log.size(); ++i) EXPECT_TRUE(log[i].bearer) << want[i];
    // Integer division keeps the first digit, so 200 and 201 both give 2.
    for (const local_api::Logged& l : log) EXPECT_EQ(l.status / 100, 2) << l.path;

    const plat::Json setup = plat::json_decode(log[2].body).value;
    EXPECT_EQ(setup["darkMatter"], 350);
    // The test marks just one item as purchased; the other one is owned from the start of a new
    // game. Both are sent with the same purchase time.
    ASSERT_EQ(setup["darkMatterItems"].size(), 2u);
    EXPECT_EQ(setup["darkMatterItems"][0]["code"], "ihp");
    EXPECT_EQ(setup["darkMatterItems"][1]["code"], "player_spd_incr");
    EXPECT_EQ(setup["darkMatterItems"][0]["purchasedAt"],
              setup["darkMatterItems"][1]["purchasedAt"]);
    EXPECT_TRUE(setup["darkMatterItems"][0]["purchasedAt"].is_number_integer());

    const plat::Json first = plat::json_decode(log[3].body).value;
    // A best of 1000 counts as having reached star_system_3, so there are four subscores, for
    // systems 0 to 3. Their details are 0 because the local best is a distance and nothing more.
    EXPECT_EQ(first["lastStarSystemReachedCode"], "star_system_3");
    EXPECT_EQ(first["totalDistanceTravelled"], 1000);
    EXPECT_FALSE(first.contains("gameMode"));
    ASSERT_EQ(first["subscores"].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first["subscores"][i]["starSystemCode"], "star_system_" + std::to_string(i));
        for (const char* k : {"darkMatterObtained", "timeSurvived", "numberOfJumps"})
            EXPECT_EQ(first["subscores"][i][k], 0);
    }

    // The server now holds the local state, and the game takes it back.
    const plat::Json p = server_->player_state(server_->player_of_id_token(online_test::kIdToken));
    EXPECT_EQ(p["darkMatter"], 350);
    EXPECT_EQ(p["items"], plat::Json::array({"ihp", "player_spd_incr"}));
    EXPECT_EQ(master().isSetUp, 1);
    EXPECT_EQ(store().drkMtr_crnt, 350);
    EXPECT_EQ(score().score_run_best[actors::runScore_dist], 1000);
    EXPECT_EQ(score().new_stats, 1);
    EXPECT_EQ(score().leaderboard_player_position, 0);
    EXPECT_EQ(game_->read_save("nothing5.atall")["drkMtr"], 350);
    EXPECT_EQ(game_->log_count("HTTP Request Passed: endpoint - Player Setup, status_code - 200"),
              1);
}

// The setup sends 120, the purchase takes 20, and the server is left with 100. The second launch
// must end with 100 and the item owned, even though the local values were changed to 5 and 0.
TEST_F(Login, ASecondLaunchTakesTheServersBalanceAndOwnedItems) {
    start_server();
    boot();
    store().drkMtr_crnt = 120;
    log_in();
    // A purchase recorded after the setup: the server's balance and items follow it.
    jobQ_job_create_http_action(
        0, api_player_add_drkMtr_item, 1,
        {{"darkMatterItemCode", "vox"}, {"purchasedAt", int64_t(1767225601)}, {"price", 20}});
    // The purchase has to be answered before the restart. A job still in the queue would be saved,
    // loaded again and sent in the second launch.
    ASSERT_TRUE(step_until([&] { return queue_idle(); }));
    boot();
    // Set after boot(), because the restart builds the game state anew and earlier values would be
    // lost.
    store().drkMtr_crnt = 5;
    store().item_store_bot[0].item_purchased = 0;
    score().score_run_best[actors::runScore_dist] = 5;  // the server's best (none: 0) wins
    log_in();
    EXPECT_EQ(score().score_run_best[actors::runScore_dist], 0);
    const std::vector<std::string> calls = server_calls();
    // The log covers both launches, so a count of 1 means that the second login did not send the
    // setup again.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PUT /v1/player/setup"), 1);
    EXPECT_EQ(store().drkMtr_crnt, 100);
    EXPECT_EQ(store().item_store_bot[0].item_purchased, 1);
    const plat::Json save = game_->read_save("nothing5.atall");
    EXPECT_EQ(save["drkMtr"], 100);
    EXPECT_EQ(save["store_3_item_0purchased"], 1);
}

// The outcome depends on the status and on the endpoint. A 403 drops a leaderboard request, which
// can be asked for again, but blocks a score, which is persistent and must not be lost. A 401 asks
// for a token refresh, except on the login itself, where it drops the job. A 400 on the setup
// counts as finished if the player is already set up, and as a drop otherwise.
TEST_F(Login, AStatusTableMovesEachJobAsItsRuleSays) {
    struct Case {
        ApiEndpoint row;
        int status;  // -1: the connection is cut mid-answer
        int set_up;
        const char* outcome;  // finish, retry, drop, block, refresh
    };
    const Case cases[] = {
        {api_scores_get, 200, 1, "finish"},         {api_scores_get, 201, 1, "finish"},
        {api_scores_get, 203, 1, "finish"},         {api_scores_get, 208, 1, "finish"},
        {api_scores_get, 226, 1, "finish"},         {api_scores_get, 209, 1, "drop"},
        {api_scores_get, 302, 1, "drop"},           {api_scores_get, 400, 1, "drop"},
        {api_scores_get, 403, 1, "drop"},           {api_scores_get, 404, 1, "drop"},
        {api_scores_get, 408, 1, "retry"},          {api_scores_get, 429, 1, "retry"},
        {api_scores_get, 500, 1, "retry"},          {api_scores_get, 503, 1, "retry"},
        {api_scores_get, -1, 1, "retry"},           {api_scores_get, 401, 1, "refresh"},
        {api_player_setup, 400, 1, "finish"},       {api_player_setup, 400, 0, "drop"},
        {api_player_create_score, 400, 1, "drop"},  {api_player_create_score, 409, 1, "drop"},
        {api_player_create_score, 422, 1, "drop"},  {api_player_create_score, 302, 1, "block"},
        {api_player_create_score, 403, 1, "block"}, {api_player_create_score, 404, 1, "block"},
        {api_player_create_score, 503, 1, "retry"}, {api_auth_login_android, 401, 1, "drop"},
    };
    start_server();
    boot();
    log_in();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", status " << c.status);
        ApiRow& row = http().api[size_t(c.row)];
        const std::string path = c.row == api_scores_get           ? "/v1/scores"
                                 : c.row == api_player_setup       ? "/v1/player/setup"
                                 : c.row == api_auth_login_android ? "/v1/auth"
                                                                   : "/v1/player/scores";
        // The fault is matched by method and path. The method matters for /v1/auth, which login,
        // refresh and logout share with POST, PUT and DELETE.
        local_api::Fault f;
        f.method = row.api_method;
        f.path = path;
        f.kind = c.status < 0 ? "cut" : "status";
        f.status = c.status;
        server_->add_fault(f);
        master().isSetUp = c.set_up;
        // Clears the back-off a retry case before this one may have left, so the new job is not
        // held back by it.
        http().retry_at_frame = 0;
        // The log grows over the whole table, so its length is noted here and new_line looks only
        // at what this case adds.
        const size_t lines = game_->log_lines().size();
        // The pointer difference is the case's index in the table, so each score case sends a
        // value of its own: the first of them, at index 18, sends 318.
        const plat::Json body =
            c.row == api_player_create_score
                ? first_score_body(300 + double(&c - cases), 1767225600)
            : c.row == api_player_setup ? player_setup_body(1767225600)
            : c.row == api_auth_login_android
                ? plat::Json{{"authenticationType", "google_play_game_services"},
                             {"googlePlayGameServices", {{"idToken", "again"}}}}
                : plat::Json();
        jobQ_job_create_http_action(0, c.row, c.row == api_auth_login_android ? 0 : 1, body);
        auto new_line = [&](const std::string& text) {
            // One copy supplies both iterators below, which have to belong to the same vector. The
            // rfind with position 0 is true when the line begins with the text.
            const std::vector<std::string> all = game_->log_lines();
            return std::any_of(all.begin() + long(lines), all.end(),
                               [&](const std::string& l) { return l.rfind(text, 0) == 0; });
        };
        const std::string outcome = c.outcome;
        // Ends on the first sign of an outcome: the row's count at 0 means finished or dropped,
        // and the two log lines mean failed or blocked.
        ASSERT_TRUE(step_until([&] {
            return row.api_job_num == 0 || new_line("Job failed") || new_line("Job stage blocked");
        }));
        if (outcome == "finish" || outcome == "drop") {
            EXPECT_EQ(row.api_job_num, 0);
            if (c.row == api_scores_get) {
                EXPECT_EQ(new_line("HTTP Request Passed: endpoint - Scores Get, status_code - " +
                                   std::to_string(c.status)),
                          outcome == "finish");
            }
            // A finished job leaves at the next turn, a dropped one at once.
            if (outcome == "drop") {
                EXPECT_TRUE(jobs().empty());
            }
            ASSERT_TRUE(step_until([&] { return queue_idle(); }));
            EXPECT_EQ(new_line("Job dropped: endpoint - " + row.api_url + ", status - " +
                               std::to_string(c.status)),
                      outcome == "drop");
        } else if (outcome == "block") {
            ASSERT_EQ(jobs().size(), 1u);
            EXPECT_EQ(jobs()[0].job_stage, jobStage_blocked);
            EXPECT_EQ(row.api_job_num, 1);
            // Blocked for the run; the next case needs the queue.
            jobs().clear();
            // Clearing the list changes neither the count nor the file, so both are brought in
            // line by hand. A count left at 1 would rise to 2 with the next score job, and the
            // wait above looks for 0.
            row.api_job_num = 0;
            scr_jobQ_save_all(*plat::inst<o_jobQ>());
        } else {
            // The job stays queued and counted after a retry or a refresh, and both log the return
            // to idle. What sets them apart is the 120-frame back-off, logged for a retry but not
            // for a 401.
            EXPECT_EQ(row.api_job_num, 1);
            EXPECT_TRUE(new_line("Job failed, stage return to idle"));
            EXPECT_EQ(new_line("HTTP Request Retry in 120 frames"), outcome == "retry");
            EXPECT_EQ(new_line("HTTP Request Status Code 401 - Refresh Access Requested"),
                      outcome == "refresh");
            // The fault was one answer: the next send passes.
            ASSERT_TRUE(step_until([&] { return row.api_job_num == 0 && queue_idle(); }));
        }
        // The queue must be idle before the next case, or a leftover request could use up the
        // fault meant for that one.
        ASSERT_TRUE(step_until([&] { return queue_idle(); }));
    }
}

}  // namespace
