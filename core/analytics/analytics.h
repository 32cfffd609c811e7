// The game's analytics calls. The current screen is reported only when it differs from the last
// one sent.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The last screen name sent; "Screen Not Set" at start.
extern std::string screen_crnt;

void fb_analytics_set_current_screen(std::string_view name);

}  // namespace core
