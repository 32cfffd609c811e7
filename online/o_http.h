// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The web API client: the endpoint table and the request builder the job queue calls. One
// persistent instance, created before the job queue's first step, since the queue's reload at
// boot reads the table's persistence column.
//
// Nothing goes to the server yet: the builder, the answer event, the answer handlers, the token
// and the answer sweep come with the online work. Until then every row's handler is none and
// the builder reports each request as not sent, so the queue keeps the job waiting.
#pragma once

#include <array>
#include <string>

#include "online/endpoints.h"
#include "platform/loop/engine.h"

namespace online {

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

    void ev_create() override;
    void ev_clean_up() override;
};

// The live row, or null while no client exists or the row is not in the table.
ApiRow* http_api_row(int endpoint);

// What the builder gives back for a request that did not go out.
constexpr int kHttpNotSent = -1;

// The request builder: sends the row's method to its address and gives the request id, or
// kHttpNotSent. Until the online work brings it, every call logs one line and gives kHttpNotSent.
int http_request_vyk(ApiEndpoint endpoint, int auth, const std::string& body);

}  // namespace online
