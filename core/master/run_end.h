// The end of a run and the way back to the menu. The master runs the death sequence and the
// return to menu as its state routines (declared with the others in o_master.h).
#pragma once

#include <string>

namespace core {

// Ends the run with a cause of death: "star", "alien", "turret_bullet", "turret_missile",
// "turret_comet", "turret_laser" or "quit". Works only on the controllers it names, so any
// instance may call it. It always enters the death state; the run is counted, scored, banked,
// saved, posted and reported only on the first call of a run, so a second fatal contact or a
// quit after a pause taken during the death sequence changes nothing more.
void gS_set_playDeath(const std::string& cause);

// Leaves the pause for the state it came from: the run, or the death sequence when the
// operating system paused the app during it, so that a dying run still reaches its scores. The
// pause menu's resume and the pause toggle leave the pause through it.
void scr_master_pause_leave();

}  // namespace core
