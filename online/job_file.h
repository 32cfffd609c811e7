// A queued server job and its form in the job file "jQ_nothing10.atall", which keeps the queue
// across program starts: each job as a nested list under "jobQ_" + queue + "_job_" + place
// (places in priority order from 0) and the number of jobs under "jobQ_" + queue + "_sz".
//
//   [stage, queue, priority, routine, [endpoint, auth, body text, request id]]
#pragma once

#include <optional>
#include <string>

#include "core/globals.h"
#include "online/endpoints.h"
#include "platform/json/json.h"

namespace online {

enum JobStage : int {
    jobStage_idle = 0,      // waiting to be started
    jobStage_executed = 1,  // sent, and no answer has moved it yet
    jobStage_finished = 2,  // answered; removed when it reaches the head
    jobStage_blocked = 3,   // stopped for the rest of the run
};

struct JobArgs {
    ApiEndpoint jobArg_endpoint = api_auth_login_android;
    int jobArg_auth = 1;      // 1: send the bearer token when one is held
    std::string jobArg_body;  // JSON text; empty for no body
    int jobArg_req_id = core::kNone;
};

// The routine number of the one job routine, jobScr_http_action, as records store it.
constexpr int kJobScrHttpAction = 129;

struct JobRecord {
    JobStage job_stage = jobStage_idle;
    int job_jobQ_id = 0;
    int job_priority = 0;
    int job_scrpt = kJobScrHttpAction;
    JobArgs job_arg_lst;
};

inline constexpr const char* kJobFileName = "jQ_nothing10.atall";

std::string jobQ_key_job(int queue, int place);
std::string jobQ_key_sz(int queue);

plat::Json job_record_encode(const JobRecord& job);
// Empty when the value is not a record as the game writes them, its endpoint a row of the table.
std::optional<JobRecord> job_record_decode(const plat::Json& value);

// The folder the job file lives in (the program's data directory); empty: none, nothing is kept.
void job_file_set_dir(const std::string& dir);
// The saved map; empty when there is no file or it could not be read (the storage layer logs a
// damaged file and moves it aside).
std::optional<plat::Json> job_file_load();
bool job_file_save(const plat::Json& map);

}  // namespace online
