/*
 * Feeds answers to the online code and checks what becomes of the jobs, the stored bodies, the
 * balance and the leaderboard. Answers does so without a server: it marks a queued job as sent,
 * posts an event with the same request id and steps a frame. Leaderboard logs in to the local
 * server with a chosen best distance and checks which pages are requested. Both depend on the job
 * queue and the table of endpoint rows, which tests that run several cases have to clear by hand.
 */
#include <algorithm>

#include "online/handlers.h"
#include "tests/online/online_test.h"

namespace {

using namespace online;
using online_test::OnlineGame;

// Answers handed to the game as the platform would post them, with no server: a job is made
// to look sent and its answer arrives at the next frame.
class Answers : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::HarnessConfig cfg;
        cfg.settings_json = R"({"api_base_url": "https://api.test"})";
        h_ = std::make_unique<test_support::GameHarness>(cfg);
        h_->step(2);
    }
    void TearDown() override { h_.reset(); }

    // Returns the first job of the row in queue 0. The pointer leads into the queue itself, so
    // fetch it again after a step or a clear, when the job may have moved or gone.
    JobRecord* job_of(ApiEndpoint row) {
        for (JobRecord& j : plat::inst<o_jobQ>()->jobQ[0])
            if (j.job_arg_lst.jobArg_endpoint == row) return &j;
        return nullptr;
    }
    // Queues the row's job if it has none, marks it sent and answers it.
    void answer(ApiEndpoint row, const std::string& text, int status = 200) {
        if (!job_of(row)) jobQ_job_create_http_action(0, row, 1);
        JobRecord* j = job_of(row);
        ASSERT_TRUE(j);
        // Stage and id must be set before the step. The event repeats the new id, 50001 for the
        // first call; without a match the answer would be logged as having no endpoint and the job
        // left alone.
        j->job_stage = jobStage_executed;
        j->job_arg_lst.jobArg_req_id = ++id_;
        plat::post_http_event({id_, 0, status, text});
        h_->step();
    }
    ApiRow& row(ApiEndpoint e) { return *http_api_row(e); }
    actors::o_score& score() { return *plat::inst<actors::o_score>(); }

    std::unique_ptr<test_support::GameHarness> h_;
    int id_ = 50000;
};

// A usable answer finishes its job; an unusable one is logged and puts the job back to idle. Wrong
// types are unusable, such as "yes" or 1 for isSetUp and "5" for darkMatter, and so is 1e300,
// while -5 and 1.5 pass but do not reach the balance. In the item list, 7 and a numeric code do
// not stop "vox" from being marked as purchased.
TEST_F(Answers, AReadingRowTakesOnlyAnswersWithTheKeysItReads) {
    plat::inst<actors::o_store>()->drkMtr_crnt = 77;
    struct Case {
        ApiEndpoint row;
        const char* text;
        bool usable;
    };
    const Case cases[] = {
        {api_player_get, R"({"nodata": 1})", false},
        {api_player_get, R"({"data": {"player": {"isSetUp": "yes", "darkMatter": 5}}})", false},
        {api_player_get_first, R"({"data": {"player": {"isSetUp": 1}}})", false},
        {api_player_get, R"({"data": {"player": {"isSetUp": true, "darkMatter": 1e300}}})", false},
        {api_player_get, R"({"data": {"player": {"isSetUp": true, "darkMatter": "5"}}})", false},
        {api_player_get, R"({"data": {"player": {"isSetUp": true, "darkMatter": -5}}})", true},
        {api_player_get, R"({"data": {"player": {"isSetUp": true, "darkMatter": 1.5}}})", true},
        {api_scores_get, R"({"data": {"scores": "first"}})", false},
        {api_scores_get, R"({"data": {"scores": [{"isCurrentPlayer": true}]}})", true},
        {api_player_get_stats, R"({"data": {"statistics": {}}})", false},
        {api_player_get_drkMtr_items, R"({"data": {"darkMatterItems": {"code": "vox"}}})", false},
        {api_player_get_drkMtr_items,
         R"({"data": {"darkMatterItems": [7, {"code": 5}, {"code": "vox", "type": "bot"}]}})",
         true},
        {api_auth_login_android, R"({"data": {"auth": {"accessToken": ""}}})", false},
        // Taken, and not kept once the token is copied.
        {api_auth_login_android, R"({"data": {"auth": {"accessToken": "t"}}})", true},
        {api_player_get, R"({"data": {"pla)", false},
        {api_player_get, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ": " << c.text);
        const int unusable =
            h_->log_count("HTTP Answer Unusable: endpoint - " + row(c.row).api_url);
        answer(c.row, c.text);
        EXPECT_EQ(row(c.row).api_body_map.has_value(), c.usable && c.row != api_auth_login_android);
        EXPECT_EQ(h_->log_count("HTTP Answer Unusable: endpoint - " + row(c.row).api_url),
                  unusable + (c.usable ? 0 : 1));
        JobRecord* j = job_of(c.row);
        if (c.usable) {
            ASSERT_TRUE(j);
            EXPECT_EQ(j->job_stage, jobStage_finished);
        } else {
            ASSERT_TRUE(j);
            EXPECT_EQ(j->job_stage, jobStage_idle);
        }
        // Clear the way for the next case.
        plat::inst<o_jobQ>()->jobQ[0].clear();
        // Emptying the queue by hand leaves the rows' job counts and bodies behind, so they are
        // reset too. So is the count of bad answers: api_player_get has four unusable ones before
        // its first good one, and a fourth in a row would drop the job that the check expects to
        // find idle.
        for (int e = 0; e < kApiEndpointCount; ++e) {
            row(ApiEndpoint(e)).api_job_num = 0;
            row(ApiEndpoint(e)).api_body_map.reset();
        }
        plat::inst<o_http>()->bad_answer_num = {};
    }
    // Neither -5 nor 1.5 is a balance.
    EXPECT_EQ(plat::inst<actors::o_store>()->drkMtr_crnt, 77);
    EXPECT_EQ(plat::inst<actors::o_store>()->item_store_bot[0].item_purchased, 1);
    // The score entry carried no position, so the place is -1 although the list itself was taken.
    EXPECT_EQ(score().leaderboard_player_position, -1);
    EXPECT_EQ(score().new_leaderboard_top, 1);
}

// The second field of the event decides: 1 is still downloading and leaves the job executed, 0 is
// a finished answer, and 2 is an invalid request, which blocks the job.
TEST_F(Answers, ProgressInvalidAndUnmatchedAnswersAsTheirRulesSay) {
    jobQ_job_create_http_action(0, api_scores_get, 1);
    JobRecord* j = job_of(api_scores_get);
    j->job_stage = jobStage_executed;
    j->job_arg_lst.jobArg_req_id = 777;
    plat::post_http_event({777, 1, 0, ""});
    h_->step();
    EXPECT_EQ(h_->log_count("HTTP Request Downloading: id - 777"), 1);
    EXPECT_EQ(job_of(api_scores_get)->job_stage, jobStage_executed);
    // No job carries id 778, so the body is dropped and the waiting job stays as it was.
    plat::post_http_event({778, 0, 200, R"({"data": {"scores": []}})"});
    h_->step();
    EXPECT_EQ(h_->log_count("HTTP Request No Endpoint Match"), 1);
    EXPECT_EQ(job_of(api_scores_get)->job_stage, jobStage_executed);
    EXPECT_FALSE(row(api_scores_get).api_body_map);
    plat::post_http_event({777, 2, 0, ""});
    h_->step();
    EXPECT_EQ(h_->log_count("HTTP Request Invalid: id - 777, status - 2"), 1);
    EXPECT_EQ(job_of(api_scores_get)->job_stage, jobStage_blocked);
    EXPECT_EQ(h_->log_count("Job stage blocked"), 1);
}

// A balance of 500 is offered four times. While one of the three jobs is open the store keeps its
// 10; with none open it takes 500 and saves it.
TEST_F(Answers, TheServersBalanceWaitsWhileAPostOrPurchaseIsOpen) {
    actors::o_store& store = *plat::inst<actors::o_store>();
    store.drkMtr_crnt = 10;
    const std::string player = R"({"data": {"player": {"isSetUp": true, "darkMatter": 500}}})";
    for (ApiEndpoint open : {api_player_create_score, api_player_add_drkMtr_item,
                             api_player_add_consumable_drkMtr_item}) {
        SCOPED_TRACE(open);
        jobQ_job_create_http_action(0, open, 1, {{"n", 1}});
        answer(api_player_get, player);
        EXPECT_EQ(store.drkMtr_crnt, 10);
        plat::inst<o_jobQ>()->jobQ[0].clear();
        for (int e = 0; e < kApiEndpointCount; ++e) row(ApiEndpoint(e)).api_job_num = 0;
    }
    answer(api_player_get, player);
    EXPECT_EQ(store.drkMtr_crnt, 500);
    EXPECT_EQ(h_->read_save("nothing5.atall")["drkMtr"], 500);
}

// The first three bad answers return the job to idle, where it can be sent again; the fourth
// removes it and brings the row's count to 0. The logged status is 200, because the body and not
// the status made the answer unusable.
TEST_F(Answers, AnUnusableAnswerIsTriedThreeTimesMoreThenTheJobIsDropped) {
    for (int i = 0; i < 3; ++i) {
        answer(api_scores_get, "{}");
        ASSERT_TRUE(job_of(api_scores_get));
        EXPECT_EQ(job_of(api_scores_get)->job_stage, jobStage_idle);
    }
    answer(api_scores_get, "{}");
    EXPECT_FALSE(job_of(api_scores_get));
    EXPECT_EQ(row(api_scores_get).api_job_num, 0);
    EXPECT_EQ(
        h_->log_count("Job dropped: endpoint - " + row(api_scores_get).api_url + ", status - 200"),
        1);
}

// Refused are a full address, even one on the base's own host, two leading slashes, a missing
// slash, an at sign, a backslash, a space, control characters and a number. The row then keeps the
// address it had.
TEST_F(Answers, APageLinkIsFollowedOnlyOnTheBasesServer) {
    const std::string kept = row(api_scores_get_page_player).api_url;
    ASSERT_EQ(kept, "https://api.test/v1/scores?page_size=10");
    const plat::Json links[] = {
        "http://api.test/v1/scores?page=4",
        "https://evil.test/v1/scores",
        "//evil.test/v1/scores",
        "/v1/scores@evil.test",
        "v1/scores?page=4",
        "/v1\\scores",
        "/v1/sc\x01ores",
        "/v1/sc ores",
        "https://api.test/v1/x",
        "/v1/scores\x7f",
        42,
        nullptr,
    };
    o_http& http = *plat::inst<o_http>();
    for (const plat::Json& link : links) {
        SCOPED_TRACE(link.dump());
        const int refused = h_->log_count("HTTP: page link for endpoint 18 refused");
        plat::Json a = {{"data", {{"scores", plat::Json::array()}}},
                        {"meta", {{"playerPage", link}}}};
        // Calls the row's handler directly, so no job or event is needed and only the link differs
        // between rounds.
        row(api_scores_get).api_scrpt(http, a);
        EXPECT_EQ(row(api_scores_get_page_player).api_url, kept);
        EXPECT_EQ(score().leaderboard_me_page_player_null, 1);
        EXPECT_FALSE(job_of(api_scores_get_page_player));
        // A null link means there is no such page: the page counts as absent, but nothing is
        // logged as refused.
        EXPECT_EQ(h_->log_count("HTTP: page link for endpoint 18 refused"),
                  refused + (link.is_null() ? 0 : 1));
    }
    plat::Json good = {{"data", {{"scores", plat::Json::array()}}},
                       {"meta", {{"playerPage", "/v1/scores?page_size=10&page=4"}}}};
    row(api_scores_get).api_scrpt(http, good);
    EXPECT_EQ(row(api_scores_get_page_player).api_url,
              "https://api.test/v1/scores?page_size=10&page=4");
    EXPECT_EQ(score().leaderboard_me_page_player_null, 0);
    EXPECT_TRUE(job_of(api_scores_get_page_player));
    EXPECT_EQ(h_->log_count("GET PLAYER PAGE"), 1);
}

// Rows 0 to 9 give 9, as row 3 is unread, rows 10 to 19 give 10, and rows 20 to 24 give 5.
TEST_F(Answers, TheSweepFreesOnlyReadAnswersTenRowsAtATime) {
    o_http& http = *plat::inst<o_http>();
    for (ApiRow& r : http.api) {
        r.api_body_map = plat::Json::object();
        r.api_fin = 1;
    }
    http.api[3].api_fin = 0;  // unread: kept
    // The sweep runs 60 frames after creation and every 60 after.
    auto held = [&] {
        int n = 0;
        for (const ApiRow& r : http.api) n += r.api_body_map.has_value() ? 1 : 0;
        return n;
    };
    const long long start = h_->frame();
    std::vector<int> seen;
    // 240 frames leave room for four sweeps. A sweep that frees nothing does not change the number
    // held and so leaves no entry.
    while (h_->frame() < start + 240) {
        const int before = held();
        h_->step();
        if (held() != before) seen.push_back(before - held());
    }
    EXPECT_EQ(seen, (std::vector<int>{9, 10, 5}));
    EXPECT_TRUE(http.api[3].api_body_map.has_value());
    // A stored answer starts unread, so the sweep does not take it before anyone reads it.
    http.api[api_scores_get].api_fin = 1;
    answer(api_scores_get, R"({"data": {"scores": []}})");
    EXPECT_EQ(row(api_scores_get).api_fin, 0);
}

// Where the player stands decides which pages are asked for.
class Leaderboard : public OnlineGame {
  protected:
    // The best distance is set after boot and before the login, so the login already works with
    // it. The place is the number of seeds above that distance, counted from 0.
    void play_at(double best) {
        local_api::Options o;
        o.players = 50;  // seed k scores 60 * (50 - k) + 5
        start_server(o);
        boot();
        score().score_run_best[actors::runScore_dist] = best;
        log_in();
    }
    int page_requests() {
        int n = 0;
        for (const local_api::Logged& l : server_->log()) n += l.path == "/v1/scores" ? 1 : 0;
        return n;
    }
};

// 2900 lies below the seeds with 3005 and 2945 and above the one with 2885, which makes place 2.
TEST_F(Leaderboard, APlayerInTheFirstFiveNeedsNoOtherPage) {
    play_at(2900);
    EXPECT_EQ(score().leaderboard_player_position, 2);
    EXPECT_EQ(score().new_leaderboard_top, 1);
    EXPECT_EQ(score().new_leaderboard_me_isTop, 1);
    EXPECT_EQ(score().new_leaderboard_me_page_player, 0);
    EXPECT_EQ(page_requests(), 1);
    // The state file shows the top list as the server has it, the player marked.
    const plat::Json online = game_->state()["online"];
    EXPECT_EQ(online["leaderboard_player_position"], 2);
    const std::vector<local_api::BoardEntry> board = server_->board();
    ASSERT_EQ(online["leaderboard"].size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(online["leaderboard"][i]["position"], board[i].position);
        EXPECT_EQ(online["leaderboard"][i]["name"], board[i].name);
        EXPECT_EQ(online["leaderboard"][i]["distance"], board[i].distance);
        EXPECT_EQ(online["leaderboard"][i]["current"], i == 2);
    }
    EXPECT_EQ(online["isSetUp"], 1);
    EXPECT_EQ(online["token_held"], true);
    EXPECT_EQ(online["queue"], plat::Json::array());
}

// Seven seeds, from 3005 down to 2645, lie above 2595, so the place is 7: on the first page but
// outside the first five. The second request fetches page 1, which starts at place 10.
TEST_F(Leaderboard, APlayerAtSevenKeepsACopyOfTheTopListAndAsksForTheNextPage) {
    play_at(2595);
    EXPECT_EQ(score().leaderboard_player_position, 7);
    EXPECT_EQ(score().new_leaderboard_me_isTop, 0);
    EXPECT_EQ(score().new_leaderboard_me_page_player, 1);
    EXPECT_EQ(score().new_leaderboard_me_page_player_next, 1);
    EXPECT_EQ(score().leaderboard_me_page_player_next_null, 0);
    EXPECT_EQ(page_requests(), 2);
    std::vector<std::string> queries;
    for (const local_api::Logged& l : server_->log())
        if (l.path == "/v1/scores") queries.push_back(l.query);
    EXPECT_EQ(queries, (std::vector<std::string>{"page_size=10", "page_size=10&page=1"}));
    ASSERT_TRUE(http().api[api_scores_get_page_player].api_body_map);
    // The TOP poster reads row 17 and marks it; its sweep leaves row 18's copy.
    http().api[api_scores_get].api_fin = 1;
    // 200 frames leave room for three sweeps of ten rows, so row 17 gets its turn.
    game_->step(200);
    EXPECT_FALSE(http().api[api_scores_get].api_body_map);
    ASSERT_TRUE(http().api[api_scores_get_page_player].api_body_map);
    EXPECT_EQ((*http().api[api_scores_get_page_player].api_body_map)["data"]["scores"][7]
                                                                    ["isCurrentPlayer"],
              true);
}

// Forty seeds lie above 615, the lowest of them with 665, so the place is 40. With ten places to a
// page, counted from 0, that is page 4, whose neighbours are 5 and 3.
TEST_F(Leaderboard, APlayerAtFortyGetsThePlayerPageWithLinksBothWays) {
    play_at(615);
    EXPECT_EQ(score().leaderboard_player_position, 40);
    EXPECT_EQ(score().new_leaderboard_me_page_player, 1);
    EXPECT_EQ(score().leaderboard_me_page_player_next_null, 0);
    EXPECT_EQ(score().leaderboard_me_page_player_prev_null, 0);
    EXPECT_EQ(game_->log_count("GET PLAYER PAGE"), 1);
    EXPECT_EQ(http().api[api_scores_get_page_player_next].api_url,
              server_->base() + "/v1/scores?page_size=10&page=5");
    EXPECT_EQ(http().api[api_scores_get_page_player_prev].api_url,
              server_->base() + "/v1/scores?page_size=10&page=3");
    // One request for the top list and one for the player's page; the neighbours' addresses are
    // stored but not yet requested.
    EXPECT_EQ(page_requests(), 2);
}

}  // namespace
