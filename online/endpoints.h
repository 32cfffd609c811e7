// The web API's endpoint table: one row per kind of request, with its address, method, priority,
// persistence and answer handler, and the state of its last request and answer. o_http holds
// the live table `api`; the job queue reads a row's priority, persistence and pending count.
#pragma once

#include <optional>
#include <string>

#include "core/globals.h"
#include "platform/json/json.h"

namespace online {

class o_http;

enum ApiEndpoint : int {
    api_auth_login_android = 0,
    api_auth_login_ios = 1,
    api_auth_login_steam = 2,
    api_auth_logout = 3,
    api_auth_refresh_access = 4,
    api_player_create_score = 5,
    api_player_update = 6,
    api_player_get_first = 7,
    api_player_setup = 8,
    api_player_add_drkMtr_item = 9,
    api_player_add_drkMtr_item_upgrade = 10,
    api_player_add_money_item = 11,
    api_player_get = 12,
    api_player_get_stats = 13,
    api_player_get_scores = 14,
    api_player_get_drkMtr_items = 15,
    api_player_get_money_items = 16,
    api_scores_get = 17,
    api_scores_get_page_player = 18,
    api_scores_get_page_player_next = 19,
    api_scores_get_page_player_prev = 20,
    api_starS_get = 21,
    api_drkMtr_items_get = 22,
    api_money_items_get = 23,
    api_player_add_consumable_drkMtr_item = 24,
};
constexpr int kApiEndpointCount = 25;

// The columns of a row, in the order ApiRow keeps them.
enum ApiColumn : int {
    api_url = 0,
    api_method,
    api_req_id,
    api_body_map,
    api_fin,
    api_priority,
    api_scrpt,
    api_job_save,
    api_job_num,
};
constexpr int kApiColumnCount = 9;

// An answer handler, run as the client with the row's freshly stored answer; null is none.
using ApiHandler = void (*)(o_http& http, const plat::Json& answer);

struct ApiRow {
    std::string api_url;
    std::string api_method;
    int api_req_id = core::kNone;
    std::optional<plat::Json> api_body_map;  // empty: no answer held
    int api_fin = 0;                         // 1: read, the sweep may free it
    int api_priority = 0;                    // smaller runs first
    ApiHandler api_scrpt = nullptr;
    int api_job_save = 0;  // 1: jobs survive a restart and are never dropped as duplicates
    int api_job_num = 0;   // jobs accepted and not yet finished
};

// The thirteen addresses: the base address followed by each path (the upgrade path alone).
void http_api_urls_create(o_http& http, const std::string& base);
// Every row of `api` at creation, its address taken from the client's address fields.
void http_api_table_create(o_http& http);

}  // namespace online
