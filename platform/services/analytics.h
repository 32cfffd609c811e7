// Analytics and crash reporting: what the player sees and does, one call per report. The desktop
// stand-in appends one JSON line per call to analytics.jsonl in the data directory, for example
//     {"call":"event","name":"play_start","params":[["run_number",3]]}
// and the recording stand-in keeps the same objects in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/json.h"

namespace plat {

void analytics_crash_reporting_enable();
void analytics_start();
void analytics_set_user_property(std::string_view name, std::string_view value);
void analytics_set_current_screen(std::string_view screen);

// ---- the service's standard events
void analytics_tutorial_begin();
void analytics_tutorial_complete();
void analytics_login(std::string_view method);
void analytics_level_start(std::string_view level_name);
void analytics_earn_virtual_currency(std::string_view currency, double value);
void analytics_spend_virtual_currency(std::string_view currency, std::string_view item_name,
                                      std::string_view item_category, double value);
void analytics_select_content(std::string_view content_type, std::string_view item_id);

// ---- named events: one to four text parameters in order, or one number parameter
struct AnalyticsParam {
    std::string key;
    std::string value;
};
void analytics_event(std::string_view name, const std::vector<AnalyticsParam>& params);
void analytics_event(std::string_view name, std::string_view key, double value);

// ---- the game's own events: ordered values of three types. Build them with the helpers so a
// whole number meant as a number is not taken for a 64-bit value, or the other way round.
using AnalyticsValue = std::variant<std::string, double, std::int64_t>;
inline AnalyticsValue analytics_text(std::string_view s) { return std::string(s); }
inline AnalyticsValue analytics_number(double v) { return v; }
inline AnalyticsValue analytics_whole(std::int64_t v) { return v; }
// Written as {"call":"custom_event","name":...,"values":[...]}: text as strings, numbers as
// numbers, 64-bit values as exact integers.
void analytics_custom_event(std::string_view name, const std::vector<AnalyticsValue>& values);

// The recording stand-in's calls since the services started, oldest first.
const std::vector<Json>& analytics_recorded();

}  // namespace plat
