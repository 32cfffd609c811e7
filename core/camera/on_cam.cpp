// Whether an object lies in the view: in room units for world objects, in interface design
// units for widgets. Edges count as inside.
#include <string>

#include "core/camera/o_cam.h"
#include "platform/log/log.h"

namespace core {

namespace {

// The padding goes on both sides of each axis, so pad_x widens the span by twice its value: left
// 100, w 1080 and pad_x 50 accept x from 50 to 1230.
int inside(const plat::Instance& self, double left, double top, double w, double h, double pad_x,
           double pad_y) {
    return self.x >= left - pad_x && self.x <= left + w + pad_x && self.y >= top - pad_y &&
           self.y <= top + h + pad_y;
}

const o_cam* camera(const char* who) {
    const o_cam* c = plat::inst<o_cam>();
    if (!c) plat::log_line(std::string(who) + ": no camera; reading as off screen");
    return c;
}

}  // namespace

int on_cam(const plat::Instance& self) { return on_cam(self, 0, 0); }

// The buffer is halved per side, which suits an object centred on its position: buf_w 200 reaches
// 100 past each edge.
int on_cam(const plat::Instance& self, double buf_w, double buf_h) {
    const o_cam* c = camera("on_cam");
    return c ? inside(self, c->x, c->y, c->cam_w, c->cam_h, buf_w / 2, buf_h / 2) : 0;
}

int on_cam_gui(const plat::Instance& self) { return on_cam_gui(self, 0, 0); }

int on_cam_gui(const plat::Instance& self, double buf_w, double buf_h) {
    const o_cam* c = camera("on_cam_gui");
    return c ? inside(self, 0, 0, c->cam_w, c->cam_h, buf_w / 2, buf_h / 2) : 0;
}

// The buffer is passed whole, not halved: an object of width buf_w that extends right from its
// position still touches the view down to x = -buf_w.
int on_cam_gui_originTopLeft(const plat::Instance& self, double buf_w, double buf_h) {
    const o_cam* c = camera("on_cam_gui_originTopLeft");
    return c ? inside(self, 0, 0, c->cam_w, c->cam_h, buf_w, buf_h) : 0;
}

}  // namespace core
