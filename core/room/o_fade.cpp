/*
 * Runs the overlay in two phases chosen by active. At 0 the step swings the text colour between
 * two ends; alarm 0 sets it to 1 and shows the room's layers, so they already stand under the
 * cover as it thins. From then on the step derives the cover's alpha from t_crnt, and drawing just
 * uses the alphas and colour it finds.
 */
#include "core/room/o_fade.h"

#include <algorithm>

#include "core/camera/o_cam.h"
#include "core/ease/ease.h"
#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "screens/mMain/o_mMain.h"
#include "starsystems/o_bg.h"
#include "ui/o_ui.h"
#include "ui/o_ui_obj_par.h"

namespace core {

namespace {

// The overlay's own layer, lyr_controllers, is not listed, so hiding the room leaves it switched
// on.
const char* const kSwitchedLayers[] = {
    "lyr_version",      "lyr_mMain",      "lyr_mInfo",        "lyr_mSocial",    "lyr_mScores",
    "lyr_mStore",       "lyr_mSettings",  "lyr_mPlay",        "lyr_mPause",     "lyr_hud",
    "lyr_fg_fx_part",   "lyr_mg_fx_part", "lyr_bg_fx_part",   "lyr_star",       "lyr_player",
    "lyr_drkMtr",       "lyr_turret",     "lyr_bullet",       "lyr_planet_orbit", "lyr_planet",
    "lyr_asteroid",     "lyr_wall",       "lyr_bg_star_back", "lyr_bg_stars_2", "lyr_bg_stars_1",
    "lyr_bg_stars_0",   "lyr_bg_base",    "lyr_mAgreement",
};

// Its idle state starts the main-menu wheel's intro; from then on it takes free touches.
void wheel_intro_start() {
    if (screens::o_mMain* w = screens::mMain()) w->localState = ui::uiLS_idle;
}

}  // namespace

void set_r_game_vis(bool enable) {
    for (const char* name : kSwitchedLayers) plat::layer_set_visible(plat::layer_get_id(name), enable);
    // The background controller also stands on lyr_controllers, so it needs its own flag.
    if (auto* bg = plat::inst<starsystems::o_bg>()) bg->visible = enable;
}

void o_fade::ev_create() {
    // Ahead of the interface controller, so the reveal it arms in its own countdown is counted
    // from the next frame.
    plat::instance_set_event_order(id, -60);
    txt_c_strt = plat::make_colour_rgb(34, 167, 240);
    txt_c_trg = plat::make_colour_rgb(207, 0, 15);
    txt_c = txt_c_strt;
}

void o_fade::ev_step() {
    if (dt_f >= 5) return;  // a very long frame leaves the overlay as it was
    if (active == 1) {
        // With t_max 6 and dt_f 1, the sixth step brings the alpha to 0, the seventh to -1/6,
        // which the draw skips, and the eighth removes the overlay.
        if (t_crnt <= t_max) {
            t_crnt += dt_f;
            a_crnt = 1 - t_crnt / t_max;
        } else {
            if (gameState != gS_agreement) wheel_intro_start();
            if (auto* u = plat::inst<ui::o_ui>()) u->loading = 0;
            plat::instance_destroy(this);
            return;
        }
    } else if (txt_c_t_crnt <= txt_c_t_max) {
        txt_c_t_crnt += dt_f;
        // The counter can pass its end, as in 61 / 60, so the blend is capped at 1.
        txt_c = plat::merge_colour(txt_c_strt, txt_c_trg, std::min(1.0, txt_c_t_crnt / txt_c_t_max));
    } else {
        txt_c_t_crnt = 0;
        std::swap(txt_c_strt, txt_c_trg);
    }
    if (txt_a_active == 1) txt_a_crnt = lerp_to(txt_a_crnt, 0, 0.16, 0.0001);
}

void o_fade::ev_alarm(int n) {
    if (n != 0) return;
    active = 1;
    set_r_game_vis(true);
}

void o_fade::ev_draw_gui_end() {
    double scl = 1, w = plat::display_get_gui_width(), h = plat::display_get_gui_height();
    if (auto* u = plat::inst<ui::o_ui>()) scl = u->gui_scl;
    if (auto* c = plat::inst<o_cam>()) {
        // The camera's size replaces the display's when there is one: 1080 wide at scale 0.5 gives
        // 540.
        w = c->cam_w * scl;
        h = c->cam_h * scl;
    }
    if (a_crnt > 0) {
        plat::draw_set_colour(plat::c_black);
        plat::draw_set_alpha(a_crnt);
        plat::draw_rectangle(-100, -100, w + 100, h + 100, false);
    }
    if (txt_a_crnt > 0) {
        txt_x = w / 2;
        txt_y = h / 2;
        plat::draw_set_font(plat::font_find("fnt_display_bold_72"));
        plat::draw_set_halign(plat::HAlign::center);
        plat::draw_set_valign(plat::VAlign::middle);
        plat::draw_set_alpha(txt_a_crnt);
        plat::draw_set_colour(txt_c);
        // The pulsing colour shows only in this offset copy, since the white text is drawn over
        // it.
        plat::draw_text_transformed(txt_x - 10 * scl, txt_y + 10 * scl, "LOADING", scl, scl, 0);
        plat::draw_set_colour(plat::c_white);
        plat::draw_text_transformed(txt_x, txt_y, "LOADING", scl, scl, 0);
    }
    // Restores full alpha so that later drawing does not inherit the fade.
    plat::draw_set_alpha(1);
}

}  // namespace core
