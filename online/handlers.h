// The answer handlers of the 25 endpoint rows, run as the web API client with the row's freshly
// stored answer, and the check of which answers a row's handler can read at all.
#pragma once

#include <initializer_list>

#include "online/endpoints.h"
#include "platform/json/json.h"

namespace online {

class o_http;

// The handler of each row, the table's handler column.
ApiHandler http_api_handler(ApiEndpoint endpoint);

// Rows whose handler only acknowledges (and row 8, whose handler reads nothing of the answer):
// a listed 2xx finishes them whatever the body.
bool answer_acknowledges(ApiEndpoint endpoint);
// Whether the answer holds, with their types, the keys the row's handler reads.
bool answer_usable(ApiEndpoint endpoint, const plat::Json& answer);

// Copies "data" -> "auth" of an auth answer into the token record.
void http_req_auth_login(o_http& http, const plat::Json& answer);

// The first score sent after a setup: the local best distance as a run in the star system it
// reaches, with zero counters.
plat::Json first_score_body(double best_distance, long long completed_at);
// The setup: the local balance and every owned item of storefronts 0, 2 and 3.
plat::Json player_setup_body(long long purchased_at);

// The value under a path of object keys, or null where a key is missing or a level is not an
// object.
const plat::Json* answer_at(const plat::Json& answer, std::initializer_list<const char*> keys);

// A number as the platform writes it: whole numbers without decimals, others with two.
std::string number_text(double v);

}  // namespace online
