/*
 * Drives the job queue through a running game harness: a test adds jobs, steps frames, then
 * compares queue 0 in memory, the job file and the log with what it expects. The fixture keeps one
 * temporary folder for a whole test, so a second boot() reads what the first run saved. The job
 * folder and the network override are set through free functions and outlive a harness, so they
 * are set before a boot and undone afterwards. The queue reads its file in the first step after a
 * boot, not during the boot itself. The last test checks the table of HTTP rows that the jobs
 * refer to.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "core/globals.h"
#include "core/master/o_master.h"
#include "online/handlers.h"
#include "online/o_http.h"
#include "online/o_jobQ.h"
#include "platform/net/net.h"
#include "platform/storage/storage.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace online;
using test_support::GameHarness;
using test_support::HarnessConfig;
using test_support::TempDir;

// Keys compared without regard to their order in the file.
nlohmann::json unordered(const plat::Json& v) {
    // Going through text gives a default nlohmann::json, which sorts object keys. Arrays still
    // compare place by place, so the field order inside a job record counts.
    return nlohmann::json::parse(v.dump());
}

// Builds one job as the file stores it. For example record(2, 30, 9, "", -4) is a finished job of
// priority 30 for endpoint 9, with -4 as the request id that a newly added job holds. The nested
// list holds the job's arguments.
plat::Json record(int stage, int priority, int endpoint, const std::string& body, int req_id) {
    return plat::Json::array(
        {stage, 0, priority, kJobScrHttpAction, plat::Json::array({endpoint, 1, body, req_id})});
}

// A test has to call boot() or boot_past_boot() before it uses the queue, the log or file(),
// because h_ is null until then.
class JobQ : public ::testing::Test {
  protected:
    void SetUp() override { job_file_set_dir(dir_.path()); }
    // The harness ends first, while the folder and the override it ran with are still in place.
    void TearDown() override {
        h_.reset();
        job_file_set_dir("");
        plat::net_set_reachable_override(std::nullopt);
    }

    // Starts the program, ending the one before on the same data folder: a restart.
    void boot(bool connected = true,
              const std::string& settings = R"({"api_base_url": "https://api.test/"})") {
        // Set before the harness is built, so the first frame already sees the wanted connection
        // state.
        plat::net_set_reachable_override(connected);
        // Without this reset, the assignment below would build the new harness while the old one
        // is still alive, and the two would share one data folder.
        h_.reset();
        HarnessConfig cfg;
        cfg.data_dir = dir_.path();
        cfg.settings_json = settings;
        h_ = std::make_unique<GameHarness>(cfg);
    }
    // Takes two steps because the first one finds the queue still loading; the menu comes with the
    // second. A failed ASSERT here returns from this helper and not from the test that called it.
    void boot_past_boot(bool connected = true,
                        const std::string& settings = R"({"api_base_url": "https://api.test/"})") {
        boot(connected, settings);
        h_->step(2);
        ASSERT_EQ(core::gameState, core::gS_menu);
    }
    // Sets the flag directly, so no login request enters the queue. It has to follow the boot,
    // since a new harness starts signed out.
    void sign_in() { plat::inst<core::o_master>()->isSignedIn = 1; }

    // Looked up on each call, so it stays right after a restart. A reference kept across boot()
    // would point into the ended run.
    o_jobQ& q() { return *plat::inst<o_jobQ>(); }
    JobQueue& jobs() { return q().jobQ[0]; }
    std::vector<int> endpoints() {
        std::vector<int> out;
        for (const JobRecord& j : jobs()) out.push_back(j.job_arg_lst.jobArg_endpoint);
        return out;
    }
    std::string file_path() const { return plat::path_join(dir_.path(), kJobFileName); }
    plat::Json file() const { return h_->read_save(kJobFileName); }

    TempDir dir_;
    std::unique_ptr<GameHarness> h_;
};

// The stored priority comes from the endpoint and not from the first argument:
// api_player_create_score is given -1 and later 0, and holds 10 both times. A lower number stands
// nearer the head, so the refresh job with -100 goes in front of jobs that were added before it.
TEST_F(JobQ, EndpointPriorityOrdersTheQueueAndALaterUrgentJobBecomesTheHead) {
    boot_past_boot();
    jobQ_job_create_http_action(0, api_scores_get, 1);
    jobQ_job_create_http_action(-1, api_player_create_score, 1, {{"distance", 12.0}});
    jobQ_job_create_http_action(10, api_player_get_stats, 1);
    EXPECT_EQ(endpoints(), (std::vector<int>{5, 13, 17}));

    jobQ_job_create_http_action(100, api_auth_refresh_access, 1);
    jobQ_job_create_http_action(0, api_player_create_score, 1, {{"distance", 30}});
    // Equal priorities keep the order they came in.
    EXPECT_EQ(endpoints(), (std::vector<int>{4, 5, 5, 13, 17}));
    std::vector<int> priorities;
    for (const JobRecord& j : jobs()) priorities.push_back(j.job_priority);
    EXPECT_EQ(priorities, (std::vector<int>{-100, 10, 10, 40, 50}));
    // The body is stored as JSON text, and the whole double 12.0 is written there as 12.
    EXPECT_EQ(jobs()[1].job_arg_lst.jobArg_body, R"({"distance":12})");
    EXPECT_EQ(jobs()[2].job_arg_lst.jobArg_body, R"({"distance":30})");
    EXPECT_EQ(jobs()[0].job_arg_lst.jobArg_body, "");
    EXPECT_EQ(q().jobQ_empty[0], 0);
}

// Places in the file count persistent jobs and not places in the queue. With 0, 5, 9 and 17
// queued, job 5 stands at index 1 in memory but is saved as jobQ_0_job_0, job 9 as jobQ_0_job_1,
// and the count is 2.
TEST_F(JobQ, EveryAddRewritesTheFileWithThePersistentJobsByPlaceAndTheirCount) {
    boot_past_boot();
    jobQ_job_create_http_action(0, api_player_create_score, 1, {{"name", "a"}});
    EXPECT_EQ(
        unordered(file()),
        unordered({{"jobQ_0_job_0", record(0, 10, 5, R"({"name":"a"})", -4)}, {"jobQ_0_sz", 1}}));

    // A login ahead of it and a leaderboard request behind it stay out of the file: neither
    // comes back after a restart, and the login body holds the platform's token.
    jobQ_job_create_http_action(0, api_scores_get, 1);
    jobQ_job_create_http_action(0, api_auth_login_android, 0, {{"id_token", "secret-token"}});
    jobQ_job_create_http_action(0, api_player_add_drkMtr_item, 1, {{"item", "x"}});
    EXPECT_EQ(endpoints(), (std::vector<int>{0, 5, 9, 17}));
    EXPECT_EQ(unordered(file()),
              unordered({{"jobQ_0_job_0", record(0, 10, 5, R"({"name":"a"})", -4)},
                         {"jobQ_0_job_1", record(0, 30, 9, R"({"item":"x"})", -4)},
                         {"jobQ_0_sz", 2}}));
    // Searches the raw text instead of the parsed records, so the token would be found under
    // whatever key it was written.
    std::ifstream in(file_path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret-token"), std::string::npos);
}

// Priorities 10, 10 and 30 put the jobs in the order 5, 6, 9. Removal works from the head: 5
// leaves, 6 is idle and stops it, and 9 stays behind although it is finished.
TEST_F(JobQ, ATurnRemovesFinishedHeadsOnlyAndRewritesTheFile) {
    boot_past_boot();
    sign_in();
    jobQ_job_create_http_action(0, api_player_create_score, 1);
    jobQ_job_create_http_action(0, api_player_update, 1);
    jobQ_job_create_http_action(0, api_player_add_drkMtr_item, 1);
    jobs()[0].job_stage = jobStage_finished;
    jobs()[2].job_stage = jobStage_finished;  // not the head: it waits
    h_->step(24);
    EXPECT_EQ(endpoints(), (std::vector<int>{6, 9}));
    EXPECT_EQ(h_->log_count("Job Finished"), 1);
    EXPECT_EQ(h_->log_count("jobQ_0_job_0: JOB REMOVED"), 1);
    // Job 9 moves from place 2 to place 1 and keeps its finished stage, saved as 2. Places are
    // numbered anew on each write, so a key does not identify a job over time.
    EXPECT_EQ(unordered(file()), unordered({{"jobQ_0_job_0", record(0, 10, 6, "", -4)},
                                            {"jobQ_0_job_1", record(2, 30, 9, "", -4)},
                                            {"jobQ_0_sz", 2}}));

    // Job 9 has been finished since the start, so once 6 leaves it becomes the head and leaves too
    // within the same 24 frames.
    jobs()[0].job_stage = jobStage_finished;
    h_->step(24);
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(q().jobQ_empty[0], 1);
    EXPECT_EQ(h_->log_count("Job Queue Empty"), 1);
    EXPECT_EQ(unordered(file()), unordered({{"jobQ_0_sz", 0}}));

    // The first job after the queue ran empty opens it again.
    jobQ_job_create_http_action(0, api_player_create_score, 1);
    EXPECT_EQ(q().jobQ_empty[0], 0);
}

// An executed head still waits for its answer, and a blocked one waits for good. Either way the
// finished job 9 behind it must not be removed, which would break the order of the queue.
TEST_F(JobQ, ASentOrBlockedHeadHoldsTheQueue) {
    boot_past_boot();
    sign_in();
    for (JobStage holding : {jobStage_executed, jobStage_blocked}) {
        // Empties the list without touching the job counts of the rows. That does no harm here,
        // since both endpoints are persistent and take a new job whatever their count is.
        jobs().clear();
        jobQ_job_create_http_action(0, api_player_create_score, 1);
        jobQ_job_create_http_action(0, api_player_add_drkMtr_item, 1);
        jobs()[0].job_stage = holding;
        jobs()[1].job_stage = jobStage_finished;
        h_->step(24);
        EXPECT_EQ(endpoints(), (std::vector<int>{5, 9})) << holding;
    }
    EXPECT_EQ(h_->log_count("Job Finished"), 0);
}

// A non-persistent endpoint keeps the first job and drops the later one; it does not replace the
// body. Endpoint 17 ends with {"n":1} and a count of 1, endpoint 5 with both bodies and a count of
// 2. No frame is stepped between the adds and the checks, so no job can leave in between.
TEST_F(JobQ, NonPersistentEndpointsTakeOneJobAtATimePersistentOnesEveryOne) {
    boot_past_boot();
    const std::vector<int> persistent = {5, 6, 9, 10, 11, 24};
    size_t log_before = h_->log_lines().size();
    for (int e = 0; e < kApiEndpointCount; ++e) {
        jobQ_job_create_http_action(0, ApiEndpoint(e), 1, {{"n", 1}});
        jobQ_job_create_http_action(0, ApiEndpoint(e), 1, {{"n", 2}});
    }
    EXPECT_EQ(h_->log_lines().size(), log_before);  // drops are silent
    for (int e = 0; e < kApiEndpointCount; ++e) {
        bool keeps = std::find(persistent.begin(), persistent.end(), e) != persistent.end();
        std::vector<std::string> bodies;
        for (const JobRecord& j : jobs())
            if (j.job_arg_lst.jobArg_endpoint == e) bodies.push_back(j.job_arg_lst.jobArg_body);
        std::vector<std::string> want = {R"({"n":1})"};
        if (keeps) want.push_back(R"({"n":2})");
        EXPECT_EQ(bodies, want) << "endpoint " << e;
        EXPECT_EQ(http_api_row(e)->api_job_num, int(want.size())) << "endpoint " << e;
    }
}

// Only what the last write held comes back. Jobs 17 and 13 are not persistent, so of five queued
// jobs three return, and 9 stays ahead of 24 because both have priority 30 and it was saved first.
TEST_F(JobQ, RestartBringsBackThePersistentJobsAsWaiting) {
    boot_past_boot();
    jobQ_job_create_http_action(0, api_player_create_score, 1, {{"distance", 7}});
    jobQ_job_create_http_action(0, api_scores_get, 1);
    jobQ_job_create_http_action(0, api_player_add_drkMtr_item, 1, {{"item", "x"}});
    jobQ_job_create_http_action(0, api_player_get_stats, 1);
    // Sent before the program closed; the next add writes it so.
    jobs()[0].job_stage = jobStage_executed;
    // Changing the record in memory does not write the file, so the next add is needed to save
    // stage 1 and id 42.
    jobs()[0].job_arg_lst.jobArg_req_id = 42;
    jobQ_job_create_http_action(0, api_player_add_consumable_drkMtr_item, 1, {{"boost", 1}});
    ASSERT_EQ(file()["jobQ_0_job_0"][0], 1);

    boot();
    h_->step();
    EXPECT_EQ(h_->log_count("jobQ_0_sz: 3"), 1);  // the two others never reached the file
    EXPECT_EQ(endpoints(), (std::vector<int>{5, 9, 24}));
    // A job sent by the earlier run can get no answer in this one, so it has to go back to idle to
    // be sent again. Loaded jobs are not counted in api_job_num; that count covers jobs added in
    // this run.
    for (const JobRecord& j : jobs()) {
        EXPECT_EQ(j.job_stage, jobStage_idle);
        EXPECT_EQ(http_api_row(j.job_arg_lst.jobArg_endpoint)->api_job_num, 0);
    }
    EXPECT_EQ(jobs()[0].job_arg_lst.jobArg_req_id, 42);
    EXPECT_EQ(jobs()[0].job_arg_lst.jobArg_body, R"({"distance":7})");
    // Loading also rewrites the file: stage 1 is now saved as 0, while request id 42 is kept.
    EXPECT_EQ(unordered(file()),
              unordered({{"jobQ_0_job_0", record(0, 10, 5, R"({"distance":7})", 42)},
                         {"jobQ_0_job_1", record(0, 30, 9, R"({"item":"x"})", -4)},
                         {"jobQ_0_job_2", record(0, 30, 24, R"({"boost":1})", -4)},
                         {"jobQ_0_sz", 3}}));
}

// The saved priority wins over the endpoint's own: job 5 returns with 60 instead of 10 and so
// lands behind job 9 with 30. A count of 6 covers places 0 to 5, of which 2, 3 and 4 are refused,
// 5 has no key, and 6 is not looked at. The log line about place 4 shows that the refused places
// before it do not end the read.
TEST_F(JobQ, ReloadKeepsTheSavedPriorityAndSkipsPlacesThatHoldNoPersistentJob) {
    plat::Json saved = {
        {"jobQ_0_job_0", record(1, 60, 5, R"({"a":1})", 7)},
        {"jobQ_0_job_1", record(3, 30, 9, "", -4)},
        {"jobQ_0_job_2", record(0, 50, 17, "", -4)},  // not persistent
        {"jobQ_0_job_3", "not a job"},                // holds no list
        {"jobQ_0_job_4", record(0, 10, 99, "", -4)},  // no such endpoint
        {"jobQ_0_job_6", record(0, 10, 5, "", -4)},   // beyond the count
        {"jobQ_0_sz", 6},
    };
    ASSERT_TRUE(plat::storage_save(file_path(), saved));
    boot();
    h_->step();
    EXPECT_EQ(endpoints(), (std::vector<int>{9, 5}));
    EXPECT_EQ(jobs()[1].job_priority, 60);
    EXPECT_EQ(jobs()[1].job_arg_lst.jobArg_req_id, 7);
    EXPECT_EQ(jobs()[0].job_stage, jobStage_idle);
    EXPECT_EQ(jobs()[1].job_stage, jobStage_idle);
    EXPECT_TRUE(h_->log_has("jobQ_0_job_4 is not a job"));
    EXPECT_EQ(unordered(file()), unordered({{"jobQ_0_job_0", record(0, 30, 9, "", -4)},
                                            {"jobQ_0_job_1", record(0, 60, 5, R"({"a":1})", 7)},
                                            {"jobQ_0_sz", 2}}));
}

// A refused count gives up the whole file, while a refused record costs just its own place. With
// the largest int as count, place 0 gives job 5, places 1 and 2 are refused for 1e300 and 2.5, and
// place 3 gives job 9.
TEST_F(JobQ, ACountOrRecordFieldNoIntHoldsReadsAsMissing) {
    const double kMax = 2147483647;
    auto with = [](int stage, const plat::Json& priority, int endpoint, const plat::Json& req_id) {
        return plat::Json::array(
            {stage, 0, priority, kJobScrHttpAction, plat::Json::array({endpoint, 1, "", req_id})});
    };
    for (const plat::Json& sz : {plat::Json(1e300), plat::Json(-1e300), plat::Json(1.5),
                                 plat::Json("NaN"), plat::Json(kMax)}) {
        SCOPED_TRACE("count " + sz.dump());
        plat::Json saved = {
            {"jobQ_0_job_0", record(0, 10, 5, "", -4)},
            {"jobQ_0_job_1", with(0, 1e300, 9, -4)},  // no priority an int holds
            {"jobQ_0_job_2", with(0, 30, 24, 2.5)},   // nor a request id
            {"jobQ_0_job_3", record(0, 30, 9, "", -4)},
            {"jobQ_0_sz", sz},
        };
        ASSERT_TRUE(plat::storage_save(file_path(), saved));
        boot();
        h_->step();
        // The largest int is passed as a double and still accepted, since it is whole and in
        // range. 1.5 is in range but not whole, and "NaN" is text, which the log reports as "no
        // number".
        const bool fits = sz == plat::Json(kMax);
        // No more places than keys are read, so the largest count reads every job there is.
        const std::vector<int> want = fits ? std::vector<int>{5, 9} : std::vector<int>{};
        EXPECT_EQ(endpoints(), want);
        EXPECT_EQ(h_->log_has("jobQ_0_job_1 is not a job"), fits);
        EXPECT_EQ(h_->log_has("jobQ_0_job_2 is not a job"), fits);
        if (!fits) {
            const std::string shown = sz.is_number() ? plat::json_encode(sz) : "no number";
            const std::string line =
                "jobQ_0_sz: " + shown + " is not a count; no saved job is read";
            EXPECT_EQ(h_->log_count(line), 1);
            // The load ends by writing the empty queue, so the jobs under a refused count are gone
            // from the file as well.
            EXPECT_EQ(unordered(file()), unordered({{"jobQ_0_sz", 0}}));
        }
    }
}

// The queue reports through gS_fin_boot. In step one the master finds 0 and logs that boot is not
// finished, then the queue writes its file and sets 1. In step two the master sees the 1 and opens
// the menu, and the flag is 0 again. The 60 further steps show that neither message is repeated.
TEST_F(JobQ, BootWaitsForTheJobQueueToLoadOrCreateItsFile) {
    boot();
    EXPECT_EQ(q().gS_fin_boot, 0);
    EXPECT_FALSE(plat::storage_exists(file_path()));
    h_->step();  // the master steps first and finds the queue not yet done
    EXPECT_EQ(core::gameState, core::gS_boot);
    EXPECT_EQ(h_->log_count("BOOT NOT FINISHED"), 1);
    EXPECT_EQ(q().gS_fin_boot, 1);
    EXPECT_EQ(unordered(file()), unordered({{"jobQ_0_sz", 0}}));
    h_->step();
    EXPECT_EQ(core::gameState, core::gS_menu);
    EXPECT_EQ(q().gS_fin_boot, 0);
    h_->step(60);
    EXPECT_EQ(h_->log_count("BOOT FINISHED"), 1);
    EXPECT_EQ(h_->log_count("BOOT NOT FINISHED"), 1);
}

// Counts the "Job Executed" lines before and after each step to find the exact frame in which the
// head was sent. Being signed out or offline must leave the job idle, with no URL logged.
TEST_F(JobQ, TurnStartsTheHeadOnTickPhasesOneAndTwoOnlyWhenSignedInAndConnected) {
    struct Case {
        bool signed_in, connected;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "signed in " << c.signed_in << ", connected " << c.connected);
        // Nothing listens on port 1: the request goes out and fails in transport.
        boot_past_boot(c.connected, R"({"api_base_url": "http://127.0.0.1:1"})");
        if (c.signed_in) sign_in();
        jobQ_job_create_http_action(0, api_player_create_score, 0, {{"n", 1}});
        std::vector<long long> tried, turn_frames;
        for (int f = 0; f < 48; ++f) {
            const int before = h_->log_count("Job Executed");
            h_->step();
            if (core::tick_now == 1 || core::tick_now == 2) turn_frames.push_back(h_->frame());
            if (h_->log_count("Job Executed") > before) tried.push_back(h_->frame());
        }
        // The 48 frames contain four turn frames, two for each pass through the tick phases.
        // Without this check, turn_frames[0] below could read from an empty list.
        ASSERT_EQ(turn_frames.size(), 4u);
        // The first turn sends it; the failure's back-off keeps later turns from sending again.
        EXPECT_EQ(tried, c.signed_in && c.connected ? std::vector<long long>{turn_frames[0]}
                                                    : std::vector<long long>{});
        // This base address has no slash at its end, while the default one in boot() has. Both
        // give a single slash before v1.
        EXPECT_EQ(h_->log_count("_url: http://127.0.0.1:1/v1/player/scores"),
                  c.signed_in && c.connected ? 1 : 0);
    }
}

// The text breaks off inside its first key, so it cannot be parsed. The old file is kept under the
// name with .bad added, a new empty one takes its place, and the boot still reaches the menu on
// the second step.
TEST_F(JobQ, DamagedFileIsMovedAsideWithOneLineAndTheQueueStartsEmpty) {
    std::ofstream(file_path()) << "KVSAVE 1 5 00000000\n{\"jo";
    boot();
    h_->step();
    EXPECT_EQ(h_->log_count(kJobFileName), 1);
    EXPECT_TRUE(plat::storage_exists(file_path() + ".bad"));
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(unordered(file()), unordered({{"jobQ_0_sz", 0}}));
    h_->step();
    EXPECT_EQ(core::gameState, core::gS_menu);
}

// Stands outside the fixture, so it sets and clears the job folder itself. The rows are checked
// without a single step, which means they are filled in while the harness is being built.
TEST(HttpTable, RowsTakeTheBaseAddressAndStartWithNoRequestOrAnswer) {
    TempDir dir;
    job_file_set_dir(dir.path());
    HarnessConfig cfg;
    cfg.data_dir = dir.path();
    cfg.settings_json = R"({"api_base_url": "https://api.test/"})";
    GameHarness h(cfg);
    struct Case {
        ApiEndpoint row;
        const char* method;
        const char* url;
    };
    const Case cases[] = {
        {api_auth_refresh_access, "PUT", "https://api.test/v1/auth"},
        {api_auth_logout, "DELETE", "https://api.test/v1/auth"},
        {api_player_create_score, "POST", "https://api.test/v1/player/scores"},
        {api_player_add_drkMtr_item, "POST",
         "https://api.test/v1/player/dark_matter_items?page_size=100"},
        {api_player_add_drkMtr_item_upgrade, "PUT", "/upgrade"},
        {api_player_get_stats, "GET", "https://api.test/v1/player/statistics"},
        {api_scores_get_page_player_prev, "GET", "https://api.test/v1/scores?page_size=10"},
        {api_player_add_consumable_drkMtr_item, "POST",
         "https://api.test/v1/player/consumable_dark_matter_items"},
    };
    // The upgrade row holds just "/upgrade" without the base address, unlike the other rows
    // listed, so code that uses api_url as it stands cannot treat all rows alike.
    for (const Case& c : cases) {
        EXPECT_EQ(http_api_row(c.row)->api_method, c.method) << c.row;
        EXPECT_EQ(http_api_row(c.row)->api_url, c.url) << c.row;
    }
    // Covers the whole table, so a new endpoint without a handler fails here. An idle row has -4
    // as its request id, no body map and api_fin at 0.
    for (int e = 0; e < kApiEndpointCount; ++e) {
        const ApiRow& r = *http_api_row(e);
        EXPECT_EQ(r.api_req_id, -4) << e;
        EXPECT_FALSE(r.api_body_map.has_value()) << e;
        EXPECT_EQ(r.api_fin, 0) << e;
        EXPECT_NE(r.api_scrpt, nullptr) << e;
        EXPECT_EQ(r.api_scrpt, http_api_handler(ApiEndpoint(e))) << e;
    }
    job_file_set_dir("");
}

}  // namespace
