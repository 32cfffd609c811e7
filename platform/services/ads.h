// The mobile ad network: initialisation, the consent update and its answer, the under-age flag,
// the personalised-ads switch and interstitial adverts. Answers arrive as social events with the
// numeric id 9817: {"id": 9817, "type": "consent_status", "status": ...} (or "error" in place of
// "status"), {"id": 9817, "type": "interstitial_load", "loaded": 1} and "interstitial_closed".
#pragma once

#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace plat {

inline constexpr int kAdNetworkAnswerId = 9817;

void ads_init(std::string_view app_id, std::string_view interstitial_unit_id);

// Which choices the consent form offers; the game offers both kinds of advert and no ad-free
// option.
struct ConsentFormOptions {
    bool personalised = true;
    bool non_personalised = true;
    bool ad_free = false;
};
// The stand-ins answer with the configured status (or error) a set number of frames later.
void ads_consent_update(std::string_view publisher_id, std::string_view privacy_url,
                        const ConsentFormOptions& options = {});
void ads_set_under_age(bool under_age);
void ads_set_personalised(bool allowed);

// Loading answers "interstitial_load" with "loaded" 1; showing a loaded advert answers
// "interstitial_closed" once it has been up for the same number of frames. Both need ads_init.
void ads_interstitial_load();
void ads_interstitial_show();

// The recording stand-in's calls since the services started, e.g. {"call":"under_age",
// "value":true}.
const std::vector<Json>& ads_recorded();

}  // namespace plat
