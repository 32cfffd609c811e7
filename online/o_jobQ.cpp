#include "online/o_jobQ.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/master/o_master.h"
#include "online/o_http.h"
#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace online {
namespace {

bool queue_known(int queue) {
    return queue >= 0 && queue < kJobQueueCount;
}

bool turn_due(const o_jobQ& q) {
    const core::o_master* m = plat::inst<core::o_master>();
    return (core::tick_now == 1 || core::tick_now == 2) && m && m->isSignedIn == 1 &&
           q.jobQ_empty[0] == 0 && core::isNetConnected;
}

plat::Json& save_map(o_jobQ& q) {
    if (!q.sSave_map) q.sSave_map = plat::Json::object();
    return *q.sSave_map;
}

// Every place key of the queue goes before a rewrite, so no place beyond the count survives.
void erase_places(plat::Json& map, int queue) {
    const std::string prefix = "jobQ_" + std::to_string(queue) + "_job_";
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it.key().rfind(prefix, 0) == 0) keys.push_back(it.key());
    for (const std::string& k : keys) map.erase(k);
}

void start_head(JobRecord& head) {
    if (!core::isNetConnected) return;
    if (!jobScr_http_action(head.job_arg_lst)) return;
    head.job_stage = jobStage_executed;
    plat::log_line("Job Executed");
}

void remove_head(o_jobQ& q, int queue) {
    JobQueue& jobs = q.jobQ[size_t(queue)];
    plat::log_line("Job Finished");
    scr_jobQ_remove_job(q, queue, 0);
    if (!jobs.empty()) return;
    q.jobQ_empty[size_t(queue)] = 1;
    plat::log_line("Job Queue Empty");
}

// Into its place by priority; equal priorities keep their order of arrival.
void job_insert(o_jobQ& q, int queue, int priority, int scrpt, JobArgs args) {
    JobRecord job;
    job.job_jobQ_id = queue;
    job.job_priority = priority;
    job.job_scrpt = scrpt;
    job.job_arg_lst = std::move(args);
    JobQueue& jobs = q.jobQ[size_t(queue)];
    auto at = std::upper_bound(jobs.begin(), jobs.end(), priority,
                               [](int p, const JobRecord& j) { return p < j.job_priority; });
    jobs.insert(at, std::move(job));
    q.jobQ_empty[size_t(queue)] = 0;
}

}  // namespace

void o_jobQ::ev_create() {
    persistent = true;
    sSave_map = job_file_load();
    jobQ[0].clear();
    jobQ_empty[0] = 1;
    gS_fin_boot = 0;
}

void o_jobQ::ev_step() {
    if (core::gameState == core::gS_boot && !boot_ran_) {
        boot_ran_ = true;
        scr_jobQ_gS_boot(*this);
    }
    if (turn_due(*this)) jobQ_execute_next(*this, 0);
}

void o_jobQ::ev_clean_up() {
    for (JobQueue& jobs : jobQ) jobs.clear();
    sSave_map.reset();
}

void jobQ_job_create_http_action(int /*priority*/, ApiEndpoint endpoint, int auth,
                                 plat::Json body) {
    o_jobQ* q = plat::inst<o_jobQ>();
    ApiRow* row = http_api_row(endpoint);
    if (!q || !row) {
        plat::log_line("jobQ: no job queue or no endpoint " + std::to_string(int(endpoint)) +
                       "; request dropped");
        return;
    }
    // The job already pending answers for this one too.
    if (row->api_job_save != 1 && row->api_job_num > 0) return;
    row->api_job_num += 1;
    JobArgs args;
    args.jobArg_endpoint = endpoint;
    args.jobArg_auth = auth;
    if (body.is_object()) args.jobArg_body = plat::json_encode(body);
    jobQ_job_create(*q, 0, row->api_priority, kJobScrHttpAction, std::move(args));
}

void jobQ_job_create(o_jobQ& q, int queue, int priority, int scrpt, JobArgs args) {
    if (!queue_known(queue)) {
        plat::log_line("jobQ: no queue " + std::to_string(queue) + "; job dropped");
        return;
    }
    job_insert(q, queue, priority, scrpt, std::move(args));
    scr_jobQ_save_jobQ(q, queue);
}

void jobQ_execute_next(o_jobQ& q, int queue) {
    if (!queue_known(queue)) return;
    JobQueue& jobs = q.jobQ[size_t(queue)];
    const size_t n = jobs.size();
    for (size_t i = 0; i < n; ++i) {
        JobRecord& head = jobs.front();
        if (head.job_stage == jobStage_executed || head.job_stage == jobStage_blocked) return;
        if (head.job_stage == jobStage_idle) {
            start_head(head);
            return;
        }
        remove_head(q, queue);
    }
}

bool jobScr_http_action(JobArgs& args) {
    int id = http_request_vyk(args.jobArg_endpoint, args.jobArg_auth, args.jobArg_body);
    if (id <= 0) return false;
    args.jobArg_req_id = id;
    return true;
}

void scr_jobQ_gS_boot(o_jobQ& q) {
    if (!q.sSave_map) {
        q.sSave_map = plat::Json::object();
        scr_jobQ_save_all(q);
    } else {
        scr_jobQ_load_all(q);
    }
    q.gS_fin_boot = 1;
}

void scr_jobQ_save_all(o_jobQ& q) {
    for (int queue = 0; queue < kJobQueueCount; ++queue) scr_jobQ_save_jobQ(q, queue);
}

void scr_jobQ_save_jobQ(o_jobQ& q, int queue) {
    if (!queue_known(queue)) return;
    plat::Json& map = save_map(q);
    const JobQueue& jobs = q.jobQ[size_t(queue)];
    erase_places(map, queue);
    // Only jobs that a restart brings back go to the file: the others are asked again anyway,
    // and the login bodies carry the platform's id token, signature and salt.
    int place = 0;
    for (const JobRecord& job : jobs) {
        const ApiRow* row = http_api_row(job.job_arg_lst.jobArg_endpoint);
        if (!row || row->api_job_save != 1) continue;
        map[jobQ_key_job(queue, place++)] = job_record_encode(job);
    }
    map[jobQ_key_sz(queue)] = place;
    job_file_save(map);
}

void scr_jobQ_load_all(o_jobQ& q) {
    if (!plat::inst<o_http>()) {
        plat::log_line("jobQ: no endpoint table; saved jobs left in the file");
        return;
    }
    // A copy: the rewrite below replaces the map.
    const plat::Json saved = save_map(q);
    const std::string sz_key = jobQ_key_sz(0);
    int n = 0;
    if (auto it = saved.find(sz_key); it != saved.end()) {
        if (std::optional<int> sz = plat::storage_whole(*it)) {
            n = *sz;
        } else {
            // Not a count (edited by hand): read as missing. Only a number's text is logged.
            plat::log_line(sz_key + ": " +
                           (it->is_number() ? plat::json_encode(*it) : std::string("no number")) +
                           " is not a count; no saved job is read");
        }
    }
    // No more places than keys, whatever a hand-edited count says.
    n = std::min(n, int(saved.size()));
    plat::log_line(sz_key + ": " + std::to_string(n));
    for (int place = 0; place < n; ++place) {
        const std::string key = jobQ_key_job(0, place);
        auto it = saved.find(key);
        if (it == saved.end() || !it->is_array()) continue;
        std::optional<JobRecord> job = job_record_decode(*it);
        if (!job) {
            plat::log_line("jobQ: " + key + " is not a job; dropped");
            continue;
        }
        const ApiRow* row = http_api_row(job->job_arg_lst.jobArg_endpoint);
        if (!row || row->api_job_save != 1) continue;
        job_insert(q, 0, job->job_priority, kJobScrHttpAction, std::move(job->job_arg_lst));
    }
    // One write once every job is back: a write per job would leave a file with only the first
    // few if the program died half-way. Also when nothing came back, so dropped jobs leave it.
    scr_jobQ_save_jobQ(q, 0);
}

void scr_jobQ_remove_job(o_jobQ& q, int queue, int place) {
    if (!queue_known(queue)) return;
    JobQueue& jobs = q.jobQ[size_t(queue)];
    if (place < 0 || size_t(place) >= jobs.size()) return;
    // The job's place in the file counts only the saved jobs ahead of it.
    int file_place = 0;
    bool saved = false;
    for (int i = 0; i <= place; ++i) {
        const ApiRow* row = http_api_row(jobs[size_t(i)].job_arg_lst.jobArg_endpoint);
        saved = row && row->api_job_save == 1;
        if (saved && i < place) ++file_place;
    }
    jobs.erase(jobs.begin() + place);
    if (saved) plat::log_line(jobQ_key_job(queue, file_place) + ": JOB REMOVED");
    // Rewritten whole: a file with a hole and a lowered count would lose its last job on reload.
    scr_jobQ_save_jobQ(q, queue);
}

}  // namespace online
