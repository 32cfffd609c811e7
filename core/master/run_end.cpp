// The end of a run: the end-of-run processing, the death sequence and the return to menu.
#include "core/master/run_end.h"

#include "core/analytics/analytics.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/services/os.h"

namespace core {

void gS_set_playDeath(const std::string&) { gameState = gS_playDeath; }

void scr_master_gS_playDeath(o_master& m) {
    // The pause during the death sequence leads back into it on resume.
    if (!plat::os_is_paused()) return;
    m.pause_prev_gS = gS_playDeath;
    gameState = gS_pause;
    fb_analytics_set_current_screen("Pause");
    scr_master_pause_toggle_raise();
}

void scr_master_gS_playEnd(o_master&) {}

}  // namespace core
