// The game's side of the program: its rooms, its state report and its end.
#include "core/game_entry.h"

#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/store/o_store.h"
#include "core/analytics/analytics.h"
#include "core/camera/o_cam.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/rooms.h"
#include "core/save/save.h"
#include "core/settings.h"
#include "online/job_file.h"
#include "platform/room/room.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "starsystems/seq_csv.h"
#include "ui/o_ui.h"

namespace core {

namespace {

// Without a star it returns false and leaves x and y untouched, so the caller must test the result
// before using them.
bool cam_star_pos(double& x, double& y) {
    const auto* star = plat::inst<starsystems::o_star>();
    if (!star) return false;
    x = star->x;
    y = star->y;
    return true;
}

void cam_window_resized() {
    // Alarm 0 of the master centres the window. Each further resize sets the count back to 2, so a
    // quick series of resizes ends in one centring.
    if (o_master* m = plat::inst<o_master>()) m->alarm[0] = 2;
}

// Stores the scale and its inverse as given; the caller must keep the two consistent.
bool cam_gui_scale_set(double scl, double scl_inv, double gui_w, double gui_h) {
    ui::o_ui* u = plat::inst<ui::o_ui>();
    if (!u) return false;
    u->gui_scl = scl;
    u->gui_sclInv = scl_inv;
    u->gui_w = gui_w;
    u->gui_h = gui_h;
    return true;
}

}  // namespace

void cam_links_install() {
    CamLinks links;
    links.star_pos = cam_star_pos;
    links.window_resized = cam_window_resized;
    links.gui_scale_set = cam_gui_scale_set;
    cam_links_set(links);
}

void game_boot(const GameContext& ctx) {
    cam_links_install();
    core::globals_reset();
    core::settings_set(ctx.settings);
    core::boot_seed = ctx.seed;
    online::job_file_set_dir(ctx.data_dir);
    core::save_set_dir(ctx.data_dir);
    ui::ui_save_set_dir(ctx.data_dir);
    starsystems::seq_file_set_dir(ctx.data_dir);
    core::rooms_register();
    // Comes last because o_master's create event reads boot_seed and the ad ids from the settings.
    plat::room_enter_now(core::room_r_boot());
}

// A key is left out when its instance does not exist, except "player", which is then present as
// null.
void game_state_fields(plat::Json& out) {
    if (plat::inst<core::o_master>()) out["gameState"] = core::gameState;
    actors::o_score* score = plat::inst<actors::o_score>();
    if (score) out["run_num_crnt"] = score->run_num_crnt;
    if (auto* store = plat::inst<actors::o_store>()) out["drkMtr_crnt"] = store->drkMtr_crnt;
    if (score) {
        out["score_run_crnt"] = score->score_run_crnt;
        out["score_run_best"] = score->score_run_best;
    }
    if (auto* s = plat::inst<starsystems::o_starS>()) out["starS_crnt"] = s->starS_crnt;
    if (auto* p = plat::inst<actors::o_player>())
        out["player"] = {{"localState", p->localState}, {"x", p->x}, {"y", p->y}};
    else
        out["player"] = nullptr;
}

// The settings and boot_seed keep their values; the next game_boot overwrites both.
void game_shutdown() {
    cam_links_set({});
    online::job_file_set_dir("");
    core::save_set_dir("");
    ui::ui_save_set_dir("");
    starsystems::seq_file_set_dir("");
    core::globals_reset();
    // Not covered by globals_reset, so it is put back here to the text the master's create event
    // also sets.
    core::screen_crnt = "Screen Not Set";
}

}  // namespace core
