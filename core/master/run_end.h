// The end of a run and the way back to the menu.
#pragma once

#include <string>

namespace core {

// Ends the run with a cause of death: "star", "alien", "turret_bullet", "turret_missile",
// "turret_comet", "turret_laser" or "quit". Works only on the controllers it names, so any
// instance may call it.
void gS_set_playDeath(const std::string& cause);

}  // namespace core
