// The render size at start, the fixed design width after boot, and the interface scale.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/camera/o_cam.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "platform/room/room.h"
#include "ui/o_ui.h"

namespace core {

namespace {

constexpr double kDesignH = 1920;
constexpr double kDesignW = 1080;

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
    const int iw = int(std::lround(w)), ih = int(std::lround(h));
    plat::window_set_size(iw, ih);
    if (o_master* m = plat::inst<o_master>()) m->alarm[0] = 2;
    plat::app_surface_resize(iw, ih);
    plat::display_set_gui_size(w, h);
}

void gui_scale_set(ui::o_ui& u, double scl) {
    u.gui_scl = scl;
    u.gui_sclInv = 1 / scl;
    u.gui_w = plat::display_get_gui_width();
    u.gui_h = plat::display_get_gui_height();
}

}  // namespace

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
    scr_cam_size_set(c, rh * w / h, rh);
    log_size(c);
    if (ui::o_ui* u = plat::inst<ui::o_ui>()) gui_scale_set(*u, h / kDesignH);
}

void newRes_intW(o_cam& c, double w, double h) {
    if (w <= 0 || h <= 0) {
        plat::log_line("newRes_intW: no size (" + num_text(w) + " x " + num_text(h) + ")");
        return;
    }
    res_apply_surfaces(w, h);
    scr_cam_size_set(c, kDesignW, kDesignW * h / w);
    log_size(c);
    ui::o_ui* u = plat::inst<ui::o_ui>();
    if (!u) return;
    gui_scale_set(*u, w / kDesignW);
    plat::log_line("gui scl: " + num_text(u->gui_scl));
    plat::log_line("gui sclInv: " + num_text(u->gui_sclInv));
    plat::log_line("gui w: " + num_text(u->gui_w));
    plat::log_line("gui h: " + num_text(u->gui_h));
}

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
    if (ui::o_ui* u = plat::inst<ui::o_ui>()) gui_scale_set(*u, 1);
}

}  // namespace core
