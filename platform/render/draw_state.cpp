// Coordinate spaces and the draw state: where the next draws land, and the colour, alpha,
// alignment and font they take. The none backend keeps all of it too.
#include "platform/render/render_state.h"

namespace plat::render_detail {

// Derives g.map from the space, view, interface size and target size, so it has to run again after
// a change to one of them. With a surface on the target stack the map keeps its defaults,
// whichever space is chosen.
void update_map() {
    Map m;
    if (g.targets.empty()) {
        if (g.space == Space::world) {
            m.ox = g.view[0];
            m.oy = g.view[1];
            // A view 640 wide on a target 1280 wide gives kx = 2; a zero, negative or NaN width
            // fails the test and gives 1 instead of a division.
            m.kx = g.view[2] > 0 ? g.target_w / g.view[2] : 1;
            m.ky = g.view[3] > 0 ? g.target_h / g.view[3] : 1;
        } else if (g.space == Space::gui) {
            m.kx = g.gui[0] > 0 ? g.target_w / g.gui[0] : 1;
            m.ky = g.gui[1] > 0 ? g.target_h / g.gui[1] : 1;
        }
    }
    g.map = m;
}

}  // namespace plat::render_detail

namespace plat {
using namespace render_detail;

uint32_t merge_colour(uint32_t a, uint32_t b, double t) {
    // std::clamp would let NaN through, so a non-finite t becomes 0 first and the result has the
    // channels of a.
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    // Rounds to nearest: halfway from 0 to 255 is 127.5, stored as 128.
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return make_colour_rgb(mix(colour_red(a), colour_red(b)), mix(colour_green(a), colour_green(b)),
                           mix(colour_blue(a), colour_blue(b)));
}

// ---- coordinate spaces

void render_use_world(double view_x, double view_y, double view_w, double view_h) {
    if (!(view_w > 0 && view_h > 0)) log_once("render: a view of no size; drawing 1:1");
    g.space = Space::world;
    g.view[0] = view_x;
    g.view[1] = view_y;
    g.view[2] = view_w;
    g.view[3] = view_h;
    update_map();
}

void render_use_gui(double gui_w, double gui_h) {
    if (!(gui_w > 0 && gui_h > 0)) log_once("render: an interface of no size; drawing 1:1");
    g.space = Space::gui;
    g.gui[0] = gui_w;
    g.gui[1] = gui_h;
    update_map();
}

// ---- draw state

void draw_set_colour(uint32_t c) {
    g.colour = c & 0xFFFFFF;
}
uint32_t draw_get_colour() {
    return g.colour;
}
void draw_set_alpha(double a) {
    // Infinity of either sign counts as opaque here, not as an end of the range.
    g.alpha = std::clamp(std::isfinite(a) ? a : 1.0, 0.0, 1.0);
}
double draw_get_alpha() {
    return g.alpha;
}
void draw_set_halign(HAlign a) {
    g.halign = a;
}
void draw_set_valign(VAlign a) {
    g.valign = a;
}
HAlign draw_get_halign() {
    return g.halign;
}
VAlign draw_get_valign() {
    return g.valign;
}
void draw_set_font(FontId f) {
    g.font = f;
}
FontId draw_get_font() {
    return g.font;
}

}  // namespace plat
