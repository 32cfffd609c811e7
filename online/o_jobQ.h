// The job queue: every request to the game's web API waits here as a job, ordered by its
// endpoint's priority (smaller first; equal priorities in the order they came), and is kept in
// the job file whenever a job is added or removed. At boot the jobs of persistent endpoints come
// back as waiting jobs. On tick phases 1 and 2, while the player is signed in and the network
// is up, a turn looks at the head only: a finished head is removed and the next one looked at,
// a waiting head is started, and a sent or blocked head holds everything behind it.
//
// One persistent instance from the first frame; a holder of the boot finish flag.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "online/endpoints.h"
#include "online/job_file.h"
#include "platform/json/json.h"
#include "platform/loop/engine.h"

namespace online {

// Priority order; the head is the front.
using JobQueue = std::vector<JobRecord>;
constexpr int kJobQueueCount = 1;

class o_jobQ : public plat::Instance {
    PLAT_KIND(o_jobQ, plat::Instance)
  public:
    std::array<JobQueue, kJobQueueCount> jobQ{};
    // 1 while the queue holds no job; the turn is skipped then.
    std::array<int, kJobQueueCount> jobQ_empty{1};
    // The job file's map; empty when no file could be read at creation, until the boot step.
    std::optional<plat::Json> sSave_map;
    double gS_fin_boot = 0;

    void ev_create() override;
    void ev_step() override;
    void ev_clean_up() override;

    PLAT_NAMED_FIELDS(gS_fin_boot)

    bool boot_ran_ = false;
};

// The job factory, the one way to send a request. The priority passed has no effect (the
// endpoint's own decides); a body map is encoded to JSON text at once, anything else means no
// body. A request for a non-persistent endpoint that still has a job pending is dropped.
void jobQ_job_create_http_action(int priority, ApiEndpoint endpoint, int auth,
                                 plat::Json body = {});

// Adds a waiting job behind every job of the same or smaller priority and writes the job file.
void jobQ_job_create(o_jobQ& q, int queue, int priority, int scrpt, JobArgs args);
// One turn of the queue.
void jobQ_execute_next(o_jobQ& q, int queue);
// The job routine of every job; true when its request went out (its id is then kept).
bool jobScr_http_action(JobArgs& args);

void scr_jobQ_gS_boot(o_jobQ& q);
void scr_jobQ_save_all(o_jobQ& q);
void scr_jobQ_save_jobQ(o_jobQ& q, int queue);
void scr_jobQ_load_all(o_jobQ& q);
// Takes the job at `place` of the queue out of the queue and rewrites the job file.
void scr_jobQ_remove_job(o_jobQ& q, int queue, int place);

}  // namespace online
