// The render size at start, the fixed design width after boot, and the interface scale.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/camera/o_cam.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "platform/room/room.h"

namespace core {

namespace {

constexpr double kDesignH = 1920;
constexpr double kDesignW = 1080;

// Whole values print without decimals and the rest with four, so 1080 gives "1080" and 1.25 gives
// "1.2500". The 1e15 bound keeps the cast to long long in range.
std::string num_text(double v) {
    if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string((long long)v);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

void log_size(const o_cam& c) {
    plat::log_line("new width : " + num_text(c.cam_w));
    plat::log_line("new height : " + num_text(c.cam_h));
    plat::log_line("new half width : " + num_text(c.cam_w_hlf));
    plat::log_line("new half height : " + num_text(c.cam_h_hlf));
    plat::log_line("");
}

// Window, surface and interface layer take w by h; the master centres the window two frames on.
void res_apply_surfaces(double w, double h) {
    // The window and surface take whole pixels, while the interface layer below keeps the
    // unrounded size.
    const int iw = int(std::lround(w)), ih = int(std::lround(h));
    plat::window_set_size(iw, ih);
    if (cam_links().window_resized) cam_links().window_resized();
    plat::app_surface_resize(iw, ih);
    plat::display_set_gui_size(w, h);
}

// False when there is no interface controller to take the scale.
bool gui_scale_set(double scl) {
    // The layer size is read back from the platform here, so callers must set the interface size
    // before they call this.
    const CamLinks& l = cam_links();
    return l.gui_scale_set && l.gui_scale_set(scl, 1 / scl, plat::display_get_gui_width(),
                                              plat::display_get_gui_height());
}

}  // namespace

// Compares the two whole factors around the exact one and keeps the result nearer 1920. For h 1080
// the factors 2 and 1 give 2160 and 1080, so 2160 wins; for h 2400 the divisors 2 and 1 give 1200
// and 2400, so 2400 wins. h must be above 0, which newRes checks first.
double newRes_render_h(double h) {
    double c = kDesignH, f = kDesignH;
    if (h > kDesignH) {
        c = h / std::ceil(h / kDesignH);
        f = h / std::floor(h / kDesignH);
    } else if (h < kDesignH) {
        c = h * std::ceil(kDesignH / h);
        f = h * std::floor(kDesignH / h);
    }
    // A tie goes to the ceil form.
    return std::abs(f - kDesignH) < std::abs(c - kDesignH) ? f : c;
}

void newRes(o_cam& c, double w, double h) {
    if (w <= 0 || h <= 0) {
        plat::log_line("newRes: no display size (" + num_text(w) + " x " + num_text(h) + ")");
        return;
    }
    res_apply_surfaces(w, h);
    const double rh = newRes_render_h(h);
    // The width follows from the display's aspect ratio, so the picture is not stretched: 720 by
    // 1280 renders at 1440 by 2560.
    scr_cam_size_set(c, rh * w / h, rh);
    log_size(c);
    gui_scale_set(h / kDesignH);
}

void newRes_intW(o_cam& c, double w, double h) {
    if (w <= 0 || h <= 0) {
        plat::log_line("newRes_intW: no size (" + num_text(w) + " x " + num_text(h) + ")");
        return;
    }
    res_apply_surfaces(w, h);
    // The width is fixed and the height takes up the difference in shape: 1440 by 2960 gives a
    // view of 1080 by 2220 and an interface scale of 1.3333.
    scr_cam_size_set(c, kDesignW, kDesignW * h / w);
    log_size(c);
    const double scl = w / kDesignW;
    if (!gui_scale_set(scl)) return;
    plat::log_line("gui scl: " + num_text(scl));
    plat::log_line("gui sclInv: " + num_text(1 / scl));
    plat::log_line("gui w: " + num_text(plat::display_get_gui_width()));
    plat::log_line("gui h: " + num_text(plat::display_get_gui_height()));
}

// Takes the size as given, with no fitting to the design size, and the interface scale is 1.
// Unlike the other two it does not call window_resized.
void setRes(o_cam& c, double w, double h) {
    if (w <= 0 || h <= 0) {
        plat::log_line("setRes: no size (" + num_text(w) + " x " + num_text(h) + ")");
        return;
    }
    const int iw = int(std::lround(w)), ih = int(std::lround(h));
    plat::window_set_size(iw, ih);
    plat::app_surface_resize(iw, ih);
    plat::display_set_gui_size(w, h);
    scr_cam_size_set(c, w, h);
    gui_scale_set(1);
}

}  // namespace core
