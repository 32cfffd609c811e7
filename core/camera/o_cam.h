// The camera controller: owns the one world view. It rests at a static corner in the menu and
// follows the character during a run with a smoothed look-ahead that turns toward the star when
// the star comes close; it adds shake and two zoom factors (the eased pulse and the character's
// flight zoom) to the view size, and picks the render size and the interface scale.
//
// A followed object passes its vertical flight speed by listing `fly_vel_v` among its named
// fields (PLAT_NAMED_FIELDS); an object without it never counts as falling. The star, the master
// and the interface live in the game above this layer: the camera reaches them through CamLinks.
#pragma once

#include <array>

#include "core/ease/ease.h"
#include "core/transform/pos_record.h"
#include "platform/loop/engine.h"

namespace core {

// What the camera reads of, or tells, the game above it. The game installs them at boot; one
// left empty reads as no star, or no master or interface to tell.
struct CamLinks {
    // The star's position, for the look-ahead; false when there is no star.
    bool (*star_pos)(double& x, double& y) = nullptr;
    // The window took a new size: the master centres it two frames on.
    void (*window_resized)() = nullptr;
    // The interface controller takes this scale, its inverse and the interface layer's size;
    // false when there is none.
    bool (*gui_scale_set)(double scl, double scl_inv, double gui_w, double gui_h) = nullptr;
};
void cam_links_set(const CamLinks& links);
const CamLinks& cam_links();

enum CamLocalState : int {
    camLS_static = 0,
    camLS_follow = 1,
};

class o_cam : public plat::Instance {
    PLAT_KIND(o_cam, plat::Instance)
public:
    int localState = camLS_static;

    // ---- view size: current (zoomed) and unzoomed, with halves, centres and far edges
    double cam_w = 0, cam_h = 0;
    double cam_w_hlf = 0, cam_h_hlf = 0;
    double cam_w_ini = 0, cam_h_ini = 0;
    double cam_w_ini_hlf = 0, cam_h_ini_hlf = 0;
    double cam_cent_x = 0, cam_cent_y = 0;
    double cam_end_x = 0, cam_end_y = 0;
    double cam_cent_ini_x = 0, cam_cent_ini_y = 0;
    double cam_end_ini_x = 0, cam_end_ini_y = 0;

    // ---- static
    double stc_targ_x = 0, stc_targ_y = 0;

    // ---- follow
    plat::InstId flw_targ_id = plat::noone;
    double flw_targ_x = 0, flw_targ_y = 0;
    double flw_x = 0, flw_y = 0;
    double flw_offSet_x = 0, flw_offSet_y = 0;
    double flw_offSet_targ_x = 0, flw_offSet_targ_y = 0;
    double flw_cam_w_offSet = 0, flw_cam_h_offSet = 0;
    int flw_cam_wh_offSet_start = 1;

    // ---- shake
    double shake_len = 0;  // frames
    double shake_mag = 0;
    double shake_rem = 0;
    double shake_mag_mstr = 1;

    // ---- zoom pulse: one tween channel laid out as a transform record's rows (row_crnt to
    // row_new of PosRow); entry 0 is the factor everyone reads
    std::array<double, 7> zoom{1, 1, 1, 0, 0, double(EaseId::none), 0};
    int zoom_recoil = 0;

    // ---- flight zoom, driven by the character's flight and landing
    double zoom_fly_crnt = 1, zoom_fly_targ = 1, zoom_fly_lerpVal = 0.025;
    double zoom_fly_mag = 0, zoom_fly_mag_incr = 1.0 / 90.0;
    int zoom_fly_recoil = 0;
    double zoom_fly_recoil_start = 0;
    double zoom_fly_recoil_t_crnt = 0;
    double zoom_fly_recoil_t_max = 15;
    double zoom_fly_recoil_t_max_def = 15;

    void ev_create() override;
    void ev_step() override;
    // The world view is the platform's own, so there is no view camera to free at clean-up.

private:
    bool star_missing_logged_ = false;
    friend void scr_cam_lS_follow(o_cam& c);
};

// ---- per-state steps
void scr_cam_gS_DEFAULT(o_cam& c);
void scr_cam_gS_playStart(o_cam& c);
void scr_cam_gS_playEnd(o_cam& c);
void scr_cam_lS_static(o_cam& c);
void scr_cam_lS_follow(o_cam& c);

// ---- shake and zoom
void scr_cam_scrnShk(o_cam& c);
void scr_cam_zoom(o_cam& c);
void scr_cam_zoom_update(o_cam& c);
// Requests on the camera controller; without one they log and do nothing.
void camShk(double seconds, double magnitude);
void camZoom(double start, double target, double elapsed, double duration, EaseId ease,
             int recoil);

// ---- view placement: the view at the corner, then the centres and edges from it
void scr_cam_view_place(o_cam& c);
void scr_cam_edges_refresh(o_cam& c);
// Current and unzoomed size both become w by h (halves, centres, edges) and the view takes it.
void scr_cam_size_set(o_cam& c, double w, double h);

// ---- resolution
// The render height for a display height: the design height 1920 reached by a whole factor.
double newRes_render_h(double h);
void newRes(o_cam& c, double w, double h);
void newRes_intW(o_cam& c, double w, double h);
void setRes(o_cam& c, double w, double h);

// ---- on-screen tests, run as the object: 1 when its position lies in the view rectangle
int on_cam(const plat::Instance& self);
int on_cam(const plat::Instance& self, double buf_w, double buf_h);
int on_cam_gui(const plat::Instance& self);
int on_cam_gui(const plat::Instance& self, double buf_w, double buf_h);
int on_cam_gui_originTopLeft(const plat::Instance& self, double buf_w, double buf_h);

}  // namespace core
