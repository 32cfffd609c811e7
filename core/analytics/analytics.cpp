#include "core/analytics/analytics.h"

#include "platform/services/analytics.h"

namespace core {

std::string screen_crnt = "Screen Not Set";

void fb_analytics_set_current_screen(std::string_view name) {
    if (name == screen_crnt) return;
    screen_crnt = std::string(name);
    plat::analytics_set_current_screen(name);
}

}  // namespace core
