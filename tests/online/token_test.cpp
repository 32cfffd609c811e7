/*
 * Drives the game against the local server through expired tokens, refused refreshes and faulty
 * answers, and checks that queued score posts survive them. A test starts the server, boots the
 * game on it, logs in, then breaks something and queues jobs. Stepping the game does the rest: a
 * 401 brings on a refresh, and a refused refresh brings a new sign-in or a stopped queue. Results
 * are read from both ends: the server's log and player state, and the game's log and job file.
 */
#include <algorithm>

#include "online/handlers.h"
#include "tests/online/online_test.h"

namespace {

using namespace online;
using online_test::OnlineGame;

class Token : public OnlineGame {
  protected:
    // Counts exact "METHOD path" lines whatever the status of the answer, so a post refused with
    // 401 and its repeat make two.
    int calls(const std::string& call) {
        const std::vector<std::string> all = server_calls();
        return int(std::count(all.begin(), all.end(), call));
    }
    void queue_post(double distance) {
        jobQ_job_create_http_action(0, api_player_create_score, 1,
                                    first_score_body(distance, 1767225600));
    }
    // Looks the player up through the same planted token that boot() signs in with. It counts
    // scores the server kept, not posts it received.
    int server_scores() {
        return int(
            server_->player_state(server_->player_of_id_token(online_test::kIdToken))["scores"]
                .size());
    }
};

TEST_F(Token, AnExpiredTokenIsRefreshedWithTheOldOneAndTheRefusedJobsGoAgain) {
    start_server();
    boot();
    log_in();
    const std::string before = http().auth_accessToken.get<std::string>();
    server_->expire_tokens();
    // Marks where the log stands after the login, so the comparison below sees just the two jobs
    // and the refresh between them.
    const size_t from = server_->log().size();
    queue_post(500);
    jobQ_job_create_http_action(0, api_scores_get, 1);
    ASSERT_TRUE(step_until([&] { return queue_idle(); }));
    std::vector<std::string> after;
    for (const local_api::Logged& l : server_->log())
        after.push_back(l.method + " " + l.path + " " + std::to_string(l.status));
    after.erase(after.begin(), after.begin() + long(from));
    EXPECT_EQ(after,
              (std::vector<std::string>{"POST /v1/player/scores 401", "PUT /v1/auth 200",
                                        "POST /v1/player/scores 201", "GET /v1/scores 200"}));
    EXPECT_NE(http().auth_accessToken.get<std::string>(), before);
    EXPECT_EQ(server_scores(), 1);
    // Two jobs were queued on the expired token, yet one refresh serves both: the GET goes out
    // after it and gets its 200 at once.
    EXPECT_EQ(game_->log_count("HTTP Request Status Code 401 - Refresh Access Requested"), 1);
}

TEST_F(Token, ARefusedRefreshSignsInAgainAndTheNewLoginGoesFirst) {
    start_server();
    boot();
    log_in();
    server_->expire_tokens();
    local_api::Fault refuse;
    refuse.kind = "refuse_refresh";
    server_->add_fault(refuse);
    queue_post(700);
    // The post has to outlive the refused refresh and the second login, so the wait asks for the
    // stored score as well as an idle queue.
    ASSERT_TRUE(step_until([&] { return server_scores() == 1 && queue_idle(); }));
    EXPECT_EQ(game_->log_count("Signing in"), 2);
    EXPECT_EQ(calls("POST /v1/auth"), 2);
    EXPECT_EQ(master().isSignedIn, 1);
    EXPECT_TRUE(http_token_held());
    EXPECT_FALSE(http().queue_stopped);
}

TEST_F(Token, TwoRefusedRefreshesStopTheQueueAndThePostStaysInTheFile) {
    start_server();
    boot();
    log_in();
    local_api::Fault refuse;
    refuse.kind = "refuse_refresh";
    refuse.count = 2;
    server_->add_fault(refuse);
    // Every token the server gives from now on has run out by the time it is shown.
    local_api::Fault expire;
    expire.kind = "expire";
    expire.path = "/v1/player/scores";
    expire.count = 100;
    server_->add_fault(expire);
    queue_post(900);
    ASSERT_TRUE(step_until([&] { return http().queue_stopped; }));
    // Stepping on after the stop gives a third refresh time to show up in the count below.
    game_->step(2000);
    EXPECT_EQ(calls("PUT /v1/auth"), 2);
    EXPECT_EQ(server_scores(), 0);
    EXPECT_EQ(game_->log_count("HTTP Refresh Refused Again: no request is sent in this run"), 1);
    const plat::Json file = game_->read_save(kJobFileName);
    EXPECT_EQ(file["jobQ_0_sz"], 1);
    EXPECT_EQ(file["jobQ_0_job_0"][4][0], int(api_player_create_score));
    // The next launch sends it.
    server_ = std::make_unique<local_api::Server>();
    // This server starts without the faults added to the old one. It must be up before boot(),
    // which takes the address from it and restarts the game on the same data folder, where the job
    // file lies.
    ASSERT_TRUE(server_->start());
    boot();
    log_in();
    EXPECT_EQ(server_scores(), 1);
}

}  // namespace

namespace {

// Adds nothing to Token; it gives the fault test a suite name of its own.
class Faulty : public Token {};

TEST_F(Faulty, SlowCutAndGarbledAnswersLoseNoPostAndABodyGoesAgainOnlyAfterItsSendFailed) {
    start_server();
    boot("\"http_total_timeout_ms\": 400");
    log_in();
    const std::string path = "/v1/player/scores";
    auto fault = [&](int after, const char* kind, int status = 500, int delay = 0) {
        local_api::Fault f;
        f.method = "POST";
        f.path = path;
        f.after = after;
        f.kind = kind;
        f.status = status;
        f.delay_ms = delay;
        server_->add_fault(f);
    };
    // The first number is the fault's place in the order of sends. The first score meets 0, 1 and
    // 2, the second meets 3 and 4 and passes on its third send, the third passes at once: 3 + 3 +
    // 1 = 7 sends for three stored scores.
    fault(0, "delay", 0, 1500);  // past the time-out: handled, the client never hears
    fault(1, "cut");
    fault(2, "garble");  // an acknowledgement finishes whatever its body
    fault(3, "status", 503);
    fault(4, "status", 500);
    const size_t lines = game_->log_lines().size();
    for (double d : {100.0, 200.0, 300.0}) queue_post(d);
    ASSERT_TRUE(step_until([&] { return queue_idle() && server_scores() == 3; }));
    EXPECT_EQ(calls("POST " + path), 7);  // three for the first, three for the second, one
    const plat::Json file = game_->read_save(kJobFileName);
    EXPECT_EQ(file["jobQ_0_sz"], 0);

    // From the game's side: a post is sent again only once its earlier send has failed.
    const std::string url_line = "_url: " + server_->base() + path;
    bool in_flight = false;
    int sends = 0;
    const std::vector<std::string> all = game_->log_lines();
    // Starts past the login's lines and follows the sends like a switch: a URL line turns it on, a
    // failure or a pass turns it off. A URL line while it is on would mean two copies under way.
    for (size_t i = lines; i < all.size(); ++i) {
        if (all[i] == url_line) {
            EXPECT_FALSE(in_flight) << "line " << i;
            in_flight = true;
            ++sends;
        } else if (all[i] == "Job failed, stage return to idle" ||
                   all[i].rfind("HTTP Request Passed: endpoint - Player Create Score", 0) == 0) {
            in_flight = false;
        }
    }
    EXPECT_EQ(sends, 7);
}

}  // namespace
