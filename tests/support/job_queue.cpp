/*
 * Counts the saved queue entries that decode to a score post; a readable file with none gives 0,
 * and an entry that does not decode is passed over.
 */
#include "tests/support/job_queue.h"

#include <optional>

#include "online/job_file.h"
#include "platform/storage/storage.h"

namespace test_support {

int score_posts_queued(const std::string& dir) {
    plat::LoadResult r = plat::storage_load(plat::path_join(dir, online::kJobFileName));
    if (r.status != plat::LoadStatus::ok) return -1;
    int n = 0;
    for (const auto& [key, value] : r.map.items()) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        if (key.rfind("jobQ_0_job_", 0) != 0) continue;
        std::optional<online::JobRecord> job = online::job_record_decode(value);
        n += job && job->job_arg_lst.jobArg_endpoint == online::api_player_create_score;
    }
    return n;
}

}  // namespace test_support
