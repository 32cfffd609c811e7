#include "online/job_file.h"

#include "platform/log/log.h"
#include "platform/storage/storage.h"

namespace online {
namespace {

std::string g_dir;

// Whole numbers only: a file edited by hand must not turn into a cast out of range.
bool read_whole(const plat::Json& v, int& out) {
    std::optional<int> w = plat::storage_whole(v);
    if (!w) return false;
    out = *w;
    return true;
}

std::optional<JobArgs> job_args_decode(const plat::Json& v) {
    if (!v.is_array() || v.size() != 4 || !v[2].is_string()) return std::nullopt;
    JobArgs a;
    int endpoint = 0;
    if (!read_whole(v[0], endpoint) || endpoint < 0 || endpoint >= kApiEndpointCount)
        return std::nullopt;
    if (!read_whole(v[1], a.jobArg_auth) || !read_whole(v[3], a.jobArg_req_id)) return std::nullopt;
    a.jobArg_endpoint = ApiEndpoint(endpoint);
    a.jobArg_body = v[2].get<std::string>();
    return a;
}

}  // namespace

std::string jobQ_key_job(int queue, int place) {
    return "jobQ_" + std::to_string(queue) + "_job_" + std::to_string(place);
}

std::string jobQ_key_sz(int queue) {
    return "jobQ_" + std::to_string(queue) + "_sz";
}

plat::Json job_record_encode(const JobRecord& job) {
    const JobArgs& a = job.job_arg_lst;
    plat::Json args =
        plat::Json::array({int(a.jobArg_endpoint), a.jobArg_auth, a.jobArg_body, a.jobArg_req_id});
    return plat::Json::array(
        {int(job.job_stage), job.job_jobQ_id, job.job_priority, job.job_scrpt, std::move(args)});
}

std::optional<JobRecord> job_record_decode(const plat::Json& value) {
    if (!value.is_array() || value.size() != 5) return std::nullopt;
    JobRecord job;
    int stage = 0;
    if (!read_whole(value[0], stage) || stage < jobStage_idle || stage > jobStage_blocked)
        return std::nullopt;
    if (!read_whole(value[1], job.job_jobQ_id) || !read_whole(value[2], job.job_priority) ||
        !read_whole(value[3], job.job_scrpt))
        return std::nullopt;
    std::optional<JobArgs> args = job_args_decode(value[4]);
    if (!args) return std::nullopt;
    job.job_stage = JobStage(stage);
    job.job_arg_lst = std::move(*args);
    return job;
}

void job_file_set_dir(const std::string& dir) {
    g_dir = dir;
}

std::optional<plat::Json> job_file_load() {
    if (g_dir.empty()) {
        plat::log_line("jobQ: no data folder; the job file is not read");
        return std::nullopt;
    }
    plat::LoadResult r = plat::storage_load(plat::path_join(g_dir, kJobFileName));
    if (r.status != plat::LoadStatus::ok) return std::nullopt;
    return std::move(r.map);
}

bool job_file_save(const plat::Json& map) {
    if (g_dir.empty()) {
        plat::log_line("jobQ: no data folder; the job file is not written");
        return false;
    }
    return plat::storage_save(plat::path_join(g_dir, kJobFileName), map);
}

}  // namespace online
