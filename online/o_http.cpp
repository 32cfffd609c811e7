#include "online/o_http.h"

#include "core/settings.h"
#include "platform/log/log.h"

namespace online {

void o_http::ev_create() {
    persistent = true;
    std::string base = core::setting_string("api_base_url", "");
    // A base written with its closing slash would double the one every path starts with.
    while (!base.empty() && base.back() == '/') base.pop_back();
    http_api_urls_create(*this, base);
    http_api_table_create(*this);
}

void o_http::ev_clean_up() {
    for (ApiRow& row : api) row.api_body_map.reset();
}

ApiRow* http_api_row(int endpoint) {
    o_http* http = plat::inst<o_http>();
    if (!http || endpoint < 0 || endpoint >= kApiEndpointCount) return nullptr;
    return &http->api[size_t(endpoint)];
}

int http_request_vyk(ApiEndpoint endpoint, int /*auth*/, const std::string& /*body*/) {
    const ApiRow* row = http_api_row(endpoint);
    plat::log_line("HTTP Request Not Sent: endpoint - " + (row ? row->api_url : std::string()));
    return kHttpNotSent;
}

}  // namespace online
