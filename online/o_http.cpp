#include "online/o_http.h"

#include <algorithm>

#include "actors/score/o_score.h"
#include "core/master/o_master.h"
#include "core/master/social.h"
#include "core/settings.h"
#include "online/handlers.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "platform/net/net.h"

namespace online {
namespace {

constexpr long kConnectMsDefault = 10000;
constexpr long kTotalMsDefault = 30000;

long setting_ms(const char* key, long fallback) {
    const plat::Json& s = core::settings();
    double v = plat::json_number(s, key, double(fallback));
    if (!(v >= 1 && v <= 600000)) return fallback;
    return long(v);
}

bool link_char_ok(unsigned char c) {
    return c > 0x20 && c != 0x7f && c != '@' && c != '\\';
}

// What became of the job whose answer came.
enum class Outcome { keep, finish, idle, retry, block, drop, refresh_refused };

bool listed_2xx(int s) {
    return (s >= 200 && s <= 208) || s == 226;
}

bool is_login(int row) {
    return row == api_auth_login_android || row == api_auth_login_ios ||
           row == api_auth_login_steam;
}

bool is_auth_row(int row) {
    return row >= api_auth_login_android && row <= api_auth_refresh_access;
}

int job_place(const JobQueue& jobs, int req_id) {
    for (size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].job_stage == jobStage_executed && jobs[i].job_arg_lst.jobArg_req_id == req_id)
            return int(i);
    return -1;
}

void backoff_start(o_http& h) {
    h.retry_frames =
        h.retry_frames == 0 ? kRetryFramesFirst : std::min(h.retry_frames * 2, kRetryFramesMax);
    h.retry_at_frame = plat::engine_frame() + h.retry_frames;
    plat::log_line("HTTP Request Retry in " + std::to_string(h.retry_frames) + " frames");
}

void token_clear(o_http& h) {
    h.auth_tokenType = nullptr;
    h.auth_accessToken = nullptr;
    h.auth_refreshToken = nullptr;
    h.auth_createdAt = nullptr;
    h.auth_expiresAt = nullptr;
}

// A 2xx answer: stored and handled when its row can use it, else retried a few times.
Outcome answer_2xx(o_http& h, int row, const std::string& text) {
    ApiRow& r = h.api[size_t(row)];
    plat::JsonResult parsed = plat::json_decode(text);
    const plat::Json& body = parsed.value;
    if (!answer_acknowledges(ApiEndpoint(row)) && !answer_usable(ApiEndpoint(row), body)) {
        plat::log_line("HTTP Answer Unusable: endpoint - " + r.api_url);
        if (++h.bad_answer_num[size_t(row)] > kBadAnswerRetries) {
            h.bad_answer_num[size_t(row)] = 0;
            return Outcome::drop;
        }
        return Outcome::retry;
    }
    h.bad_answer_num[size_t(row)] = 0;
    // Stored unread: the sweep frees only what a reader has marked since.
    r.api_body_map = body;
    r.api_fin = 0;
    if (r.api_scrpt) r.api_scrpt(h, *r.api_body_map);
    // The token is copied; the answer that carried it goes at once.
    if (is_auth_row(row)) {
        h.api[size_t(row)].api_body_map.reset();
        h.api[size_t(row)].api_fin = 0;
    }
    return Outcome::finish;
}

Outcome answer_completed(o_http& h, int row, const plat::HttpEvent& e) {
    const int s = e.http_status;
    ApiRow& r = h.api[size_t(row)];
    if (listed_2xx(s)) return answer_2xx(h, row, e.result);
    if (s >= 200 && s <= 299) return Outcome::drop;
    if (s == 401) {
        if (is_login(row)) return Outcome::drop;
        if (row == api_auth_refresh_access) return Outcome::refresh_refused;
        if (http_token_held()) {
            jobQ_job_create_http_action(0, api_auth_refresh_access, 1);
            plat::log_line("HTTP Request Status Code 401 - Refresh Access Requested");
        }
        return Outcome::idle;
    }
    if (s == 400 && row == api_player_setup) {
        const core::o_master* m = plat::inst<core::o_master>();
        if (m && m->isSetUp == 1) {
            r.api_fin = 1;
            return Outcome::finish;
        }
    }
    if (s == 408 || s == 429 || (s >= 500 && s <= 599)) {
        http_req_fail_sdm(r.api_url);
        return Outcome::retry;
    }
    if (s >= 300 && s <= 499) {
        // A persistent job is dropped only for its body; anything else would refuse every job
        // alike, so it waits in the file for the next launch.
        if (r.api_job_save != 1) return Outcome::drop;
        if (s == 400 || s == 409 || s == 422) return Outcome::drop;
        return Outcome::block;
    }
    plat::log_line("HTTP Request Status Code Unassigned");
    return Outcome::block;
}

void job_drop(o_jobQ& q, int place, int row, const plat::HttpEvent& e) {
    ApiRow* r = http_api_row(row);
    plat::log_line("Job dropped: endpoint - " + (r ? r->api_url : std::string()) + ", status - " +
                   std::to_string(e.status < 0 ? e.status : e.http_status));
    if (r) r->api_job_num -= 1;
    scr_jobQ_remove_job(q, 0, place);
    if (q.jobQ[0].empty()) q.jobQ_empty[0] = 1;
}

void refresh_refused(o_http& h) {
    token_clear(h);
    if (++h.refresh_refusals >= 2) {
        h.queue_stopped = true;
        plat::log_line("HTTP Refresh Refused Again: no request is sent in this run");
        return;
    }
    const core::o_master* m = plat::inst<core::o_master>();
    if (m && m->isSignedIn == 1) core::mob_social_signIn();
}

void apply(o_http& h, o_jobQ& q, int place, int row, Outcome o, const plat::HttpEvent& e,
           bool bearer) {
    JobRecord& job = q.jobQ[0][size_t(place)];
    switch (o) {
        case Outcome::keep:
            break;
        case Outcome::finish:
            job.job_stage = jobStage_finished;
            h.api[size_t(row)].api_job_num -= 1;
            h.retry_frames = 0;
            if (bearer) h.refresh_refusals = 0;
            break;
        case Outcome::idle:
        case Outcome::retry:
            job.job_stage = jobStage_idle;
            plat::log_line("Job failed, stage return to idle");
            if (o == Outcome::retry) backoff_start(h);
            break;
        case Outcome::block:
            job.job_stage = jobStage_blocked;
            plat::log_line("Job stage blocked");
            break;
        case Outcome::drop:
            job_drop(q, place, row, e);
            break;
        case Outcome::refresh_refused:
            job_drop(q, place, row, e);
            refresh_refused(h);
            break;
    }
}

}  // namespace

std::string http_base_checked(std::string base) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return {};
    std::optional<plat::UrlParts> u = plat::url_parse(base);
    if (!u || !u->user.empty() || !u->password.empty() || !u->query.empty() ||
        !u->fragment.empty() || base.find_first_of("?#@") != std::string::npos)
        return {};
    if (u->scheme == "https") return base;
    if (u->scheme == "http" && plat::net_host_is_loopback(u->host)) return base;
    return {};
}

bool http_base_is_loopback() {
    std::string base = http_base_checked(core::setting_string("api_base_url", ""));
    if (base.empty()) return false;
    std::optional<plat::UrlParts> u = plat::url_parse(base);
    return u && plat::net_host_is_loopback(u->host);
}

void o_http::ev_create() {
    persistent = true;
    const std::string setting = core::setting_string("api_base_url", "");
    api_base = http_base_checked(setting);
    // Without a usable base the table still has its rows, so the queue keeps its jobs.
    std::string base = setting;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (api_base.empty())
        plat::log_line(setting.empty() ? "HTTP: no api_base_url; no request is sent"
                                       : "HTTP: api_base_url is not https, nor http to this "
                                         "machine, or has a user, query or fragment; no request "
                                         "is sent");
    http_api_urls_create(*this, api_base.empty() ? base : api_base);
    http_api_table_create(*this);
    token_clear(*this);
    regFinChck_ind_crnt = 0;
    plat::net_set_timeouts(setting_ms("http_connect_timeout_ms", kConnectMsDefault),
                           setting_ms("http_total_timeout_ms", kTotalMsDefault));
    alarm[0] = 60;
}

void o_http::ev_alarm(int n) {
    if (n != 0) return;
    const int end = std::min(regFinChck_ind_crnt + 10, kApiEndpointCount);
    for (int i = regFinChck_ind_crnt; i < end; ++i) {
        ApiRow& row = api[size_t(i)];
        if (row.api_fin != 1) continue;
        row.api_fin = 0;
        row.api_body_map.reset();
    }
    regFinChck_ind_crnt += 10;
    if (regFinChck_ind_crnt >= kApiEndpointCount) regFinChck_ind_crnt = 0;
    alarm[0] = 60;
}

void o_http::ev_async_http(const plat::HttpEvent& e) {
    plat::log_line("");
    if (e.status == 1) {
        plat::log_line("HTTP Request Downloading: id - " + std::to_string(e.id));
        plat::log_line("");
        return;
    }
    answer_http_status = e.http_status;
    const bool bearer = bearer_sent.count(e.id) && bearer_sent[e.id];
    bearer_sent.erase(e.id);
    o_jobQ* q = plat::inst<o_jobQ>();
    const int place = q ? job_place(q->jobQ[0], e.id) : -1;
    Outcome o = Outcome::keep;
    if (e.status > 0) {
        plat::log_line("HTTP Request Invalid: id - " + std::to_string(e.id) + ", status - " +
                       std::to_string(e.status));
        o = Outcome::block;
    }
    if (place < 0) {
        plat::log_line("HTTP Request No Endpoint Match");
        plat::log_line("");
        return;
    }
    const int row = q->jobQ[0][size_t(place)].job_arg_lst.jobArg_endpoint;
    if (e.status < 0) {
        http_req_fail_sdm(api[size_t(row)].api_url);
        o = Outcome::retry;
    } else if (e.status == 0) {
        o = answer_completed(*this, row, e);
    }
    // A handler may have queued jobs ahead of this one: find it again.
    const int at = job_place(q->jobQ[0], e.id);
    if (at >= 0) apply(*this, *q, at, row, o, e, bearer);
    plat::log_line("");
}

void o_http::ev_clean_up() {
    for (ApiRow& row : api) row.api_body_map.reset();
    token_clear(*this);
    bearer_sent.clear();
}

ApiRow* http_api_row(int endpoint) {
    o_http* http = plat::inst<o_http>();
    if (!http || endpoint < 0 || endpoint >= kApiEndpointCount) return nullptr;
    return &http->api[size_t(endpoint)];
}

bool http_token_held() {
    const o_http* h = plat::inst<o_http>();
    return h && h->auth_accessToken.is_string() && !h->auth_accessToken.get<std::string>().empty();
}

int http_request_vyk(ApiEndpoint endpoint, int auth, const std::string& body) {
    o_http* h = plat::inst<o_http>();
    ApiRow* row = http_api_row(endpoint);
    if (!h || !row || h->api_base.empty() || h->queue_stopped) return kHttpNotSent;
    if (plat::engine_frame() < h->retry_at_frame) return kHttpNotSent;
    // A bearer job waits for the next login's token rather than be refused without one.
    const bool bearer = auth == 1 && http_token_held();
    if (auth == 1 && !bearer) return kHttpNotSent;
    std::map<std::string, std::string> headers{{"Content-Type", "application/json"}};
    if (bearer) headers["Authorization"] = "Bearer " + h->auth_accessToken.get<std::string>();
    plat::log_line("");
    plat::log_line("_url: " + row->api_url);
    plat::log_line("_method: " + row->api_method);
    plat::log_line("");
    const int id = plat::http_request(row->api_url, row->api_method, headers, body);
    if (id <= 0) {
        backoff_start(*h);
        return kHttpNotSent;
    }
    row->api_req_id = id;
    h->bearer_sent[id] = bearer;
    return id;
}

bool http_page_link_usable(const std::string& base, const plat::Json& path) {
    if (!path.is_string() || base.empty()) return false;
    const std::string link = path.get<std::string>();
    if (link.size() < 2 || link[0] != '/' || link[1] == '/') return false;
    for (unsigned char c : link)
        if (!link_char_ok(c)) return false;
    std::optional<plat::UrlParts> b = plat::url_parse(base);
    std::optional<plat::UrlParts> u = plat::url_parse(base + link);
    return b && u && u->scheme == b->scheme && u->host == b->host && u->port == b->port &&
           u->user.empty() && u->password.empty();
}

bool http_api_endpoint_set_url(ApiEndpoint endpoint, const plat::Json& path) {
    o_http* h = plat::inst<o_http>();
    ApiRow* row = http_api_row(endpoint);
    if (!h || !row) return false;
    if (path.is_null()) return false;
    if (!http_page_link_usable(h->api_base, path)) {
        plat::log_line("HTTP: page link for endpoint " + std::to_string(int(endpoint)) +
                       " refused; it counts as absent");
        return false;
    }
    row->api_url = h->api_base + path.get<std::string>();
    return true;
}

plat::Json http_state_json() {
    plat::Json out = plat::Json::object();
    const core::o_master* m = plat::inst<core::o_master>();
    out["isSignedIn"] = m ? m->isSignedIn : 0;
    out["isSetUp"] = m ? m->isSetUp : 0;
    out["token_held"] = http_token_held();
    plat::Json queue = plat::Json::array();
    if (const o_jobQ* q = plat::inst<o_jobQ>())
        for (const JobRecord& j : q->jobQ[0])
            queue.push_back({int(j.job_arg_lst.jobArg_endpoint), int(j.job_stage)});
    out["queue"] = std::move(queue);
    const actors::o_score* sc = plat::inst<actors::o_score>();
    out["leaderboard_player_position"] = sc ? sc->leaderboard_player_position : -1;
    const o_http* h = plat::inst<o_http>();
    out["leaderboard"] = h ? h->leaderboard_last : plat::Json::array();
    return out;
}

void http_req_pass_sdm(const std::string& name) {
    const o_http* h = plat::inst<o_http>();
    plat::log_line("HTTP Request Passed: endpoint - " + name + ", status_code - " +
                   std::to_string(h ? h->answer_http_status : 0));
}

void http_req_fail_sdm(const std::string& name) {
    const o_http* h = plat::inst<o_http>();
    plat::log_line("HTTP Request Failed: endpoint - " + name + ", status_code - " +
                   std::to_string(h ? h->answer_http_status : 0));
}

}  // namespace online
