#include "core/camera/o_cam.h"

#include <algorithm>
#include <cmath>

#include "core/globals.h"
#include "core/pending_kinds.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/room/room.h"

namespace core {

namespace {

// Below this the star is close enough for the look-ahead to turn toward it.
constexpr double kStarNearDist = 1500;
// A fading shake is over once this little is left: the linear fade sums its steps in floating
// point, and a remainder of 1e-16 would otherwise buy one more, invisible, shaken frame.
constexpr double kShakeDone = 1e-9;

CamLinks g_links;

void cam_defaults(o_cam& c) {
    c.shake_len = 0;
    c.shake_mag = 0;
    c.shake_rem = 0;
    c.shake_mag_mstr = 1;
    c.zoom = {1, 1, 1, 0, 0, double(EaseId::none), 0};
    c.zoom_recoil = 0;
    c.zoom_fly_crnt = 1;
    c.zoom_fly_targ = 1;
    c.zoom_fly_lerpVal = 0.025;
    c.zoom_fly_mag = 0;
    c.zoom_fly_mag_incr = 1.0 / 90.0;
    c.zoom_fly_recoil = 0;
    c.zoom_fly_recoil_start = 0;
    c.zoom_fly_recoil_t_crnt = 0;
    c.zoom_fly_recoil_t_max_def = 15;
    c.zoom_fly_recoil_t_max = 15;
    c.flw_targ_id = plat::noone;
    c.flw_targ_x = c.flw_targ_y = 0;
    c.flw_x = c.flw_y = 0;
    c.flw_cam_w_offSet = c.flw_cam_h_offSet = 0;
    c.flw_cam_wh_offSet_start = 1;
    c.flw_offSet_x = c.flw_offSet_y = 0;
    c.flw_offSet_targ_x = c.flw_offSet_targ_y = 0;
    c.stc_targ_x = c.stc_targ_y = 0;
}

// The sign of the followed object's vertical flight speed; 0 when it does not declare one.
int fly_vel_v_sign(plat::Instance& target) {
    const plat::FieldRef f = target.named_field(pending::o_player::fly_vel_v);
    if (!plat::field_exists(f)) return 0;
    const double v = plat::field_get(f);
    return (v > 0) - (v < 0);
}

// The look-ahead target: toward the star when it is near, else ahead of the character.
void follow_offset_target(o_cam& c, double star_x, double star_y, double tx, double ty, int vsign) {
    if (std::hypot(star_x - tx, star_y - ty) < kStarNearDist) {
        c.flw_offSet_targ_x = (star_x - c.flw_targ_x) * 0.05;
        c.flw_offSet_targ_y = (star_y - c.flw_targ_y) * 0.05;
        return;
    }
    c.flw_offSet_targ_y = vsign == 1 ? 0 : -0.16 * c.cam_h;
    c.flw_offSet_targ_x = c.flw_targ_x > star_x ? -0.2 * c.cam_w : 0.2 * c.cam_w;
}

// Eases the centring offsets from the corner to half the view, then keeps them there.
void follow_centring(o_cam& c) {
    if (c.flw_cam_wh_offSet_start != 1) {
        c.flw_cam_w_offSet = c.cam_w_hlf;
        c.flw_cam_h_offSet = c.cam_h_hlf;
        return;
    }
    if (c.flw_cam_w_offSet != c.cam_w_hlf || c.flw_cam_h_offSet != c.cam_h_hlf) {
        c.flw_cam_w_offSet = lerp_to(c.flw_cam_w_offSet, c.cam_w_hlf, 0.2, 1);
        c.flw_cam_h_offSet = lerp_to(c.flw_cam_h_offSet, c.cam_h_hlf, 0.2, 1);
    }
    if (c.flw_cam_w_offSet == c.cam_w_hlf && c.flw_cam_h_offSet == c.cam_h_hlf)
        c.flw_cam_wh_offSet_start = 0;
}

// One step of the flight zoom's spring back to 1 after a landing.
double zoom_fly_recoil_step(o_cam& c) {
    if (c.zoom_fly_recoil_t_crnt >= c.zoom_fly_recoil_t_max) {
        c.zoom_fly_recoil_t_crnt = 0;
        c.zoom_fly_recoil = 0;
        return 1;
    }
    const double f = ease_outBack(c.zoom_fly_recoil_start, 1, false, c.zoom_fly_recoil_t_crnt,
                                  c.zoom_fly_recoil_t_max);
    c.zoom_fly_recoil_t_crnt += dt_f;
    return f;
}

// One step of the zoom pulse's tween.
void zoom_tween_step(o_cam& c) {
    std::array<double, 7>& z = c.zoom;
    if (z[row_tCrnt] >= z[row_tMax]) {
        z[row_crnt] = z[row_trg];
        z[row_tCrnt] = z[row_tMax];
        z[row_new] = 0;
        return;
    }
    z[row_crnt] = ease_apply(ease_from_value(z[row_easeScr]), z[row_strt], z[row_trg],
                             z[row_tCrnt], z[row_tMax]);
    z[row_tCrnt] += dt_f;
}

}  // namespace

void cam_links_set(const CamLinks& links) {
    g_links = links;
}
const CamLinks& cam_links() {
    return g_links;
}

// ---------------------------------------------------------------------------------------------
void o_cam::ev_create() {
    persistent = true;
    localState = camLS_static;
    const double dw = plat::display_get_width(), dh = plat::display_get_height();
    scr_cam_size_set(*this, dw, dh);
    plat::view_set_pos(0, 0);
    newRes(*this, dw, dh);
    // The centres and edges keep the placed corner until the view is next placed.
    x = 0;
    y = 0;
    plat::view_set_pos(0, 0);
    cam_defaults(*this);
}

void o_cam::ev_step() {
    switch (gameState) {
        case gS_playStart: scr_cam_gS_playStart(*this); break;
        case gS_menu:
        case gS_play:
        case gS_playDeath:
        case gS_playScores: scr_cam_gS_DEFAULT(*this); break;
        case gS_playEnd: scr_cam_gS_playEnd(*this); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
void scr_cam_gS_DEFAULT(o_cam& c) {
    scr_cam_zoom(c);
    if (c.localState == camLS_follow) {
        scr_cam_lS_follow(c);
    } else {
        scr_cam_lS_static(c);
    }
}

// The follow then starts with the corner at the follow point and slides it to the centre.
void scr_cam_gS_playStart(o_cam& c) {
    c.flw_cam_w_offSet = 0;
    c.flw_cam_h_offSet = 0;
    c.flw_cam_wh_offSet_start = 1;
}

// The zoom does not advance in this state: the request lands once the menu begins.
void scr_cam_gS_playEnd(o_cam& c) {
    c.stc_targ_x = 0;
    c.stc_targ_y = 0;
    camZoom(c.zoom[row_crnt], 1, 0, 30, EaseId::outQuad, 0);
    c.zoom_fly_targ = 1;
    c.zoom_fly_lerpVal = 0.3;
}

void scr_cam_lS_static(o_cam& c) {
    const double x0 = c.x, y0 = c.y;
    if (c.x != c.stc_targ_x) c.x = lerp_to(c.x, c.stc_targ_x, 0.1, 0.1);
    if (c.y != c.stc_targ_y) c.y = lerp_to(c.y, c.stc_targ_y, 0.1, 0.1);
    const bool shaken = c.shake_rem > 0;
    if (shaken) scr_cam_scrnShk(c);
    if (shaken || c.x != x0 || c.y != y0) scr_cam_view_place(c);
}

void scr_cam_lS_follow(o_cam& c) {
    if (plat::Instance* t = plat::instance_get_active(c.flw_targ_id)) {
        const int vsign = fly_vel_v_sign(*t);
        c.flw_targ_x = t->x + c.flw_offSet_x;
        c.flw_targ_y = t->y + c.flw_offSet_y;
        double star_x = 0, star_y = 0;
        if (g_links.star_pos && g_links.star_pos(star_x, star_y)) {
            follow_offset_target(c, star_x, star_y, t->x, t->y, vsign);
            c.star_missing_logged_ = false;
        } else if (!c.star_missing_logged_) {
            plat::log_line("cam: no star to look toward; the look-ahead holds its target");
            c.star_missing_logged_ = true;
        }
    } else {
        // Stays centred on the last follow point.
        c.stc_targ_x = c.flw_targ_x - c.cam_w_hlf;
        c.stc_targ_y = c.flw_targ_y - c.cam_h_hlf;
        c.localState = camLS_static;
    }
    c.flw_x = lerp_to(c.flw_x, c.flw_targ_x, 0.1, 0.1);
    c.flw_y = lerp_to(c.flw_y, c.flw_targ_y, 0.1, 0.1);
    follow_centring(c);
    c.x = c.flw_x - c.flw_cam_w_offSet;
    c.y = c.flw_y - c.flw_cam_h_offSet;
    // Per step, not per frame time: takes effect in the next step's follow point.
    c.flw_offSet_x += (c.flw_offSet_targ_x - c.flw_offSet_x) * 0.01;
    c.flw_offSet_y += (c.flw_offSet_targ_y - c.flw_offSet_y) * 0.01;
    scr_cam_scrnShk(c);
    scr_cam_view_place(c);
}

// ---------------------------------------------------------------------------------------------
void scr_cam_scrnShk(o_cam& c) {
    if (c.shake_rem <= 0) return;
    const double r = c.shake_rem * c.shake_mag_mstr;
    c.x += plat::random_range(-r, r);
    c.y += plat::random_range(-r, r);
    if (c.shake_len <= 0) {
        c.shake_rem = 0;
        return;
    }
    c.shake_rem -= dt_f / c.shake_len * c.shake_mag;
    if (c.shake_rem < kShakeDone) c.shake_rem = 0;
}

void camShk(double seconds, double magnitude) {
    o_cam* c = plat::inst<o_cam>();
    if (!c) {
        plat::log_line("camShk: no camera to shake");
        return;
    }
    if (magnitude <= c->shake_rem) return;
    c->shake_mag = magnitude;
    c->shake_rem = magnitude;
    c->shake_len = seconds * 60;
}

void camZoom(double start, double target, double elapsed, double duration, EaseId ease,
             int recoil) {
    o_cam* c = plat::inst<o_cam>();
    if (!c) {
        plat::log_line("camZoom: no camera to zoom");
        return;
    }
    if (target == start) return;
    c->zoom[row_strt] = start;
    c->zoom[row_trg] = target;
    c->zoom[row_tCrnt] = elapsed;
    c->zoom[row_tMax] = duration;
    c->zoom[row_easeScr] = double(ease);
    c->zoom[row_new] = 1;
    c->zoom_recoil = recoil;
}

void scr_cam_zoom(o_cam& c) {
    const double zoom0 = c.zoom[row_crnt], fly0 = c.zoom_fly_crnt;
    if (c.zoom[row_new] != 0) zoom_tween_step(c);
    // Starts on the very step the pulse lands.
    if (c.zoom[row_new] == 0 && c.zoom_recoil != 0) {
        camZoom(c.zoom[row_crnt], 1, 0, 60, EaseId::outBack, 0);
        c.zoom_recoil = 0;
    }
    if (c.zoom_fly_recoil != 0) {
        const double f = zoom_fly_recoil_step(c);
        c.zoom_fly_crnt = f;
        c.zoom_fly_targ = f;
    } else if (c.zoom_fly_crnt != c.zoom_fly_targ) {
        c.zoom_fly_crnt = lerp_to(c.zoom_fly_crnt, c.zoom_fly_targ, c.zoom_fly_lerpVal, 0.001);
    }
    if (c.zoom[row_crnt] != zoom0 || c.zoom_fly_crnt != fly0) scr_cam_zoom_update(c);
}

void scr_cam_zoom_update(o_cam& c) {
    const double f = c.zoom[row_crnt] * c.zoom_fly_crnt;
    c.cam_w = c.cam_w_ini * f;
    c.cam_h = c.cam_h_ini * f;
    c.cam_w_hlf = c.cam_w / 2;
    c.cam_h_hlf = c.cam_h / 2;
    plat::view_set_size(c.cam_w, c.cam_h);
}

// ---------------------------------------------------------------------------------------------
void scr_cam_view_place(o_cam& c) {
    plat::view_set_pos(c.x, c.y);
    scr_cam_edges_refresh(c);
}

void scr_cam_edges_refresh(o_cam& c) {
    c.cam_cent_x = c.x + c.cam_w_hlf;
    c.cam_cent_y = c.y + c.cam_h_hlf;
    c.cam_end_x = c.x + c.cam_w;
    c.cam_end_y = c.y + c.cam_h;
    c.cam_cent_ini_x = c.x + c.cam_w_ini_hlf;
    c.cam_cent_ini_y = c.y + c.cam_h_ini_hlf;
    c.cam_end_ini_x = c.x + c.cam_w_ini;
    c.cam_end_ini_y = c.y + c.cam_h_ini;
}

void scr_cam_size_set(o_cam& c, double w, double h) {
    c.cam_w = c.cam_w_ini = w;
    c.cam_h = c.cam_h_ini = h;
    c.cam_w_hlf = c.cam_w_ini_hlf = w / 2;
    c.cam_h_hlf = c.cam_h_ini_hlf = h / 2;
    scr_cam_edges_refresh(c);
    plat::view_set_size(w, h);
}

}  // namespace core
