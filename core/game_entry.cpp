// The game's side of the program: its rooms, its state report and its end.
#include "app/game_entry.h"

#include "core/analytics/analytics.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/rooms.h"
#include "core/settings.h"

namespace app {

void game_boot(const GameContext& ctx) {
    core::globals_reset();
    core::settings_set(ctx.settings);
    core::boot_seed = ctx.seed;
    core::rooms_register();
    plat::room_enter_now(core::room_r_boot());
}

void game_state_fields(plat::Json& out) {
    if (plat::inst<core::o_master>()) out["gameState"] = core::gameState;
}

void game_shutdown() {
    core::globals_reset();
    core::screen_crnt = "Screen Not Set";
}

}  // namespace app
