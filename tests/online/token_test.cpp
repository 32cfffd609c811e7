#include <algorithm>

#include "online/handlers.h"
#include "tests/online/online_test.h"

namespace {

using namespace online;
using online_test::OnlineGame;

class Token : public OnlineGame {
  protected:
    int calls(const std::string& call) {
        const std::vector<std::string> all = server_calls();
        return int(std::count(all.begin(), all.end(), call));
    }
    void queue_post(double distance) {
        jobQ_job_create_http_action(0, api_player_create_score, 1,
                                    first_score_body(distance, 1767225600));
    }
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
    game_->step(2000);
    EXPECT_EQ(calls("PUT /v1/auth"), 2);
    EXPECT_EQ(server_scores(), 0);
    EXPECT_EQ(game_->log_count("HTTP Refresh Refused Again: no request is sent in this run"), 1);
    const plat::Json file = game_->read_save(kJobFileName);
    EXPECT_EQ(file["jobQ_0_sz"], 1);
    EXPECT_EQ(file["jobQ_0_job_0"][4][0], int(api_player_create_score));
    // The next launch sends it.
    server_ = std::make_unique<local_api::Server>();
    ASSERT_TRUE(server_->start());
    boot();
    log_in();
    EXPECT_EQ(server_scores(), 1);
}

}  // namespace
