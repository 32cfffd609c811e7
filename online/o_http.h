// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The web API client: the endpoint table, the bearer token, the request builder the job queue
// calls, the answer event that moves each job to its next stage and runs the row's handler,
// and the sweep that frees answers once read. One persistent instance, created before the job
// queue's first step, since the queue's reload at boot reads the table's persistence column.
#pragma once

#include <array>
#include <map>
#include <string>

#include "online/endpoints.h"
#include "platform/loop/engine.h"

namespace online {

// Back-off of a request that failed in a way a later try may mend, in frames.
constexpr int kRetryFramesFirst = 120;
constexpr int kRetryFramesMax = 3600;
// Answers of a reading row that lack the keys its handler reads, before the job is dropped.
constexpr int kBadAnswerRetries = 3;

class o_http : public plat::Instance {
    PLAT_KIND(o_http, plat::Instance)
  public:
    // One field per distinct address; the table's address column is filled from them.
    std::string api_url_auth;
    std::string api_url_player;
    std::string api_url_player_setup;
    std::string api_url_player_stats;
    std::string api_url_player_scores;
    std::string api_url_player_drkMtr_items;
    std::string api_url_player_drkMtr_items_upgrade;
    std::string api_url_player_consumbable_drkMtr_items;
    std::string api_url_player_money_items;
    std::string api_url_scores;
    std::string api_url_starS;
    std::string api_url_drkMtr_items;
    std::string api_url_money_items;

    std::array<ApiRow, kApiEndpointCount> api{};

    // The token record, memory only; null is none. Only the access token is sent.
    plat::Json auth_tokenType, auth_accessToken, auth_refreshToken, auth_createdAt, auth_expiresAt;

    // The first row of the sweep's next window.
    int regFinChck_ind_crnt = 0;

    // The base address without its closing slash; empty when it may not be used, and then no
    // request is ever sent.
    std::string api_base;

    // ---- what the answer event keeps between answers (memory only)
    int retry_frames = 0;          // the last back-off; 0 after a job finished
    long long retry_at_frame = 0;  // no request starts before this frame
    std::array<int, kApiEndpointCount> bad_answer_num{};
    int refresh_refusals = 0;         // refused refreshes since a bearer request last passed
    bool queue_stopped = false;       // two refusals in a row: nothing more this run
    std::map<int, bool> bearer_sent;  // request id: it carried the bearer header
    int answer_http_status = 0;       // of the answer being handled, for the log lines
    // The last top list's entries as the state file shows them: position, name, distance and
    // the current player's mark.
    plat::Json leaderboard_last = plat::Json::array();

    void ev_create() override;
    void ev_alarm(int n) override;
    void ev_async_http(const plat::HttpEvent& e) override;
    void ev_clean_up() override;
};

// The live row, or null while no client exists or the row is not in the table.
ApiRow* http_api_row(int endpoint);
bool http_token_held();

// What the builder gives back for a request that did not go out.
constexpr int kHttpNotSent = -1;

// The request builder: sends the row's method to its address with the JSON and bearer headers
// and gives the request id, or kHttpNotSent (no usable base, the back-off still running, a
// bearer job without a token, or the platform refused it).
int http_request_vyk(ApiEndpoint endpoint, int auth, const std::string& body);

// The leaderboard's page links: the row's address becomes the base followed by the link when
// the link is a text that stays on the base's server; false (one line) when it counts as absent.
bool http_api_endpoint_set_url(ApiEndpoint endpoint, const plat::Json& path);
// Whether a page link may be followed at all (the rule of http_api_endpoint_set_url).
bool http_page_link_usable(const std::string& base, const plat::Json& path);

// What the state file shows of the online side; never a token.
plat::Json http_state_json();

// The pass and failure lines of the answer being handled.
void http_req_pass_sdm(const std::string& name);
void http_req_fail_sdm(const std::string& name);

// The base address as the settings give it, if it may be used: https, or http to this machine,
// without user, query or fragment. Empty otherwise.
std::string http_base_checked(std::string base);
// A usable base on this machine: the network counts as up for it.
bool http_base_is_loopback();

}  // namespace online
