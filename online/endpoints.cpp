/*
 * Builds the client's live endpoint table from a constant one. http_api_urls_create fills the
 * client's address fields from the base address, and http_api_table_create then copies address,
 * method, priority, persistence and handler into each row. The order matters: rows take copies of
 * the address strings, so a table built first would hold whatever the fields contained before, and
 * a later change of base needs both calls again.
 */
#include "online/endpoints.h"

#include <array>

#include "online/handlers.h"
#include "online/o_http.h"

namespace online {
namespace {

// The constant part of a row. The address is known only at run time, so the entry names the o_http
// member that holds it, and several rows can share one member, as the three logins do.
struct ApiEndpointDef {
    ApiEndpoint row;
    const char* method;
    int priority;
    int persistent;
    std::string o_http::*url;
};

using H = o_http;

// clang-format off
constexpr std::array<ApiEndpointDef, kApiEndpointCount> kApiTable{{
    {api_auth_login_android,                "POST",      0, 0, &H::api_url_auth},
    {api_auth_login_ios,                    "POST",      0, 0, &H::api_url_auth},
    {api_auth_login_steam,                  "POST",      0, 0, &H::api_url_auth},
    {api_auth_logout,                       "DELETE",  100, 0, &H::api_url_auth},
    {api_auth_refresh_access,               "PUT",    -100, 0, &H::api_url_auth},
    {api_player_create_score,               "POST",     10, 1, &H::api_url_player_scores},
    {api_player_update,                     "PUT",      10, 1, &H::api_url_player},
    {api_player_get_first,                  "GET",      20, 0, &H::api_url_player},
    {api_player_setup,                      "PUT",      20, 0, &H::api_url_player_setup},
    {api_player_add_drkMtr_item,            "POST",     30, 1, &H::api_url_player_drkMtr_items},
    {api_player_add_drkMtr_item_upgrade,    "PUT",      30, 1,
     &H::api_url_player_drkMtr_items_upgrade},
    {api_player_add_money_item,             "POST",     30, 1, &H::api_url_player_money_items},
    {api_player_get,                        "GET",      40, 0, &H::api_url_player},
    {api_player_get_stats,                  "GET",      40, 0, &H::api_url_player_stats},
    {api_player_get_scores,                 "GET",      40, 0, &H::api_url_player_scores},
    {api_player_get_drkMtr_items,           "GET",      40, 0, &H::api_url_player_drkMtr_items},
    {api_player_get_money_items,            "GET",      40, 0, &H::api_url_player_money_items},
    {api_scores_get,                        "GET",      50, 0, &H::api_url_scores},
    {api_scores_get_page_player,            "GET",      51, 0, &H::api_url_scores},
    {api_scores_get_page_player_next,       "GET",      52, 0, &H::api_url_scores},
    {api_scores_get_page_player_prev,       "GET",      52, 0, &H::api_url_scores},
    {api_starS_get,                         "GET",      60, 0, &H::api_url_starS},
    {api_drkMtr_items_get,                  "GET",      70, 0, &H::api_url_drkMtr_items},
    {api_money_items_get,                   "GET",      70, 0, &H::api_url_money_items},
    {api_player_add_consumable_drkMtr_item, "POST",     30, 1,
     &H::api_url_player_consumbable_drkMtr_items},
}};
// clang-format on

constexpr bool rows_in_order() {
    // Together with the fixed table size this proves that each endpoint from 0 to 24 has exactly
    // one entry. A swapped or forgotten line stops the build instead of leaving a live row without
    // address or handler.
    for (size_t i = 0; i < kApiTable.size(); ++i)
        if (kApiTable[i].row != int(i)) return false;
    return true;
}
static_assert(rows_in_order(), "the endpoint table is indexed by ApiEndpoint");

}  // namespace

void http_api_urls_create(o_http& http, const std::string& base) {
    http.api_url_auth = base + "/v1/auth";
    http.api_url_player = base + "/v1/player";
    http.api_url_player_setup = base + "/v1/player/setup";
    http.api_url_player_stats = base + "/v1/player/statistics";
    http.api_url_player_scores = base + "/v1/player/scores";
    http.api_url_player_drkMtr_items = base + "/v1/player/dark_matter_items?page_size=100";
    http.api_url_player_drkMtr_items_upgrade = "/upgrade";
    http.api_url_player_consumbable_drkMtr_items = base + "/v1/player/consumable_dark_matter_items";
    http.api_url_player_money_items = base + "/v1/player/money_items";
    // The rows for the player's page and its neighbours start with this address too; the
    // leaderboard handlers later point them at the links the server sends.
    http.api_url_scores = base + "/v1/scores?page_size=10";
    http.api_url_starS = base + "/v1/star_systems";
    http.api_url_drkMtr_items = base + "/v1/dark_matter_items";
    http.api_url_money_items = base + "/v1/money_items";
}

void http_api_table_create(o_http& http) {
    for (const ApiEndpointDef& d : kApiTable) {
        ApiRow& row = http.api[size_t(d.row)];
        // Starting from an empty row also discards the request id, the held answer and the count
        // of open jobs. Run this at creation, not while jobs are pending, or their count is lost.
        row = ApiRow{};
        // Reads the string through the member pointer, so the row holds its own copy and can be
        // redirected without touching the client's field or the rows sharing it.
        row.api_url = http.*d.url;
        row.api_method = d.method;
        row.api_priority = d.priority;
        row.api_job_save = d.persistent;
        row.api_scrpt = http_api_handler(d.row);
    }
}

}  // namespace online
