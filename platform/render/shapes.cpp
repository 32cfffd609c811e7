// Shapes in the current colour and alpha: rectangles, circles, lines and triangles, as
// untextured geometry in the shared batch.
#include "platform/render/render_state.h"

namespace plat {
using namespace render_detail;

// Queues untextured triangles for shapes given in the current drawing space. Each shape first
// checks drawing(), then maps its points with to_target and pushes them under a null texture.
// Colour and alpha are read from g during the call, so a later change leaves queued shapes alone.
// Where vertices are pushed by hand, reserve gives the base that the indices are added to, so the
// push order must match the index pattern.
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    draw_rectangle_colour(x1, y1, x2, y2, g.colour, g.colour, g.colour, g.colour, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2,
                           uint32_t c3, uint32_t c4, bool outline) {
    if (!drawing()) return;
    // The colours run top left, top right, bottom right, bottom left. Ordering the corners swaps
    // colours with them, so each colour stays at the point it was given for: with x1 = 10 and x2 =
    // 4, c1 belongs to x = 10 and ends up in c2, on the right.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(c1, c2);
        std::swap(c4, c3);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        std::swap(c1, c4);
        std::swap(c2, c3);
    }
    SDL_FPoint tl = to_target(x1, y1), br = to_target(x2, y2);
    SDL_Color c[4] = {sdl_colour(c1, g.alpha), sdl_colour(c2, g.alpha), sdl_colour(c3, g.alpha),
                      sdl_colour(c4, g.alpha)};
    if (!outline) {
        SDL_FPoint p[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        push_quad(nullptr, p, c);
        return;
    }
    // Edges one target pixel wide, inside the rectangle so it covers the same area filled.
    float l = std::min(tl.x, br.x), r = std::max(tl.x, br.x);
    float t = std::min(tl.y, br.y), b = std::max(tl.y, br.y);
    // Limits the edge thickness to the rectangle's own size, so one 0.4 pixels wide gets edges 0.4
    // wide and nothing spills outside.
    float w = std::min(1.f, r - l), h = std::min(1.f, b - t);
    SDL_FPoint top[4] = {{l, t}, {r, t}, {r, t + h}, {l, t + h}};
    SDL_FPoint bottom[4] = {{l, b - h}, {r, b - h}, {r, b}, {l, b}};
    // The side strips start below the top strip and stop above the bottom one, so corners are not
    // blended twice when alpha is below 1.
    SDL_FPoint left[4] = {{l, t + h}, {l + w, t + h}, {l + w, b - h}, {l, b - h}};
    SDL_FPoint right[4] = {{r - w, t + h}, {r, t + h}, {r, b - h}, {r - w, b - h}};
    // Each strip keeps the corner colours at its two ends and blends along its length, with no
    // change across its thickness.
    SDL_Color ct[4] = {c[0], c[1], c[1], c[0]}, cb[4] = {c[3], c[2], c[2], c[3]};
    SDL_Color cl[4] = {c[0], c[0], c[3], c[3]}, cr[4] = {c[1], c[1], c[2], c[2]};
    push_quad(nullptr, top, ct);
    push_quad(nullptr, bottom, cb);
    // At a height of 2 with h = 1, the top and bottom strips already meet, and the sides would
    // have no height left.
    if (b - t > 2 * h) {
        push_quad(nullptr, left, cl);
        push_quad(nullptr, right, cr);
    }
}

void draw_circle(double x, double y, double r, bool outline) {
    // Written as a negated test so that a NaN radius is turned away along with zero and negative
    // ones.
    if (!drawing() || !(r > 0)) return;
    SDL_FPoint centre = to_target(x, y);
    double rx = r * std::abs(g.map.kx), ry = r * std::abs(g.map.ky);
    // Aims at about 3 target pixels of rim per segment: a radius of 30 gives 62.8, so 63. The
    // limits keep small circles round and large ones affordable.
    int segs = std::clamp(int(std::ceil(2 * kPi * std::max(rx, ry) / 3.0)), 12, 256);
    SDL_Color c = sdl_colour(g.colour, g.alpha);
    int base = reserve(nullptr, outline ? size_t(2 * segs) : size_t(segs + 1));
    if (!outline) {
        push_vertex(centre, c);
        for (int i = 0; i < segs; ++i) {
            double a = 2 * kPi * i / segs;
            push_vertex({float(centre.x + rx * std::cos(a)), float(centre.y + ry * std::sin(a))},
                        c);
        }
        // A fan around vertex 0. The modulo closes it: with 12 segments the last triangle is 0,
        // 12, 1.
        for (int i = 0; i < segs; ++i)
            for (int k : {0, 1 + i, 1 + (i + 1) % segs}) g.batch.idx.push_back(base + k);
        return;
    }
    // The ring is one target pixel thick, measured inwards. A radius of 1 or less brings the inner
    // rim to the centre.
    double irx = std::max(0.0, rx - 1), iry = std::max(0.0, ry - 1);
    for (int i = 0; i < segs; ++i) {
        double a = 2 * kPi * i / segs, ca = std::cos(a), sa = std::sin(a);
        push_vertex({float(centre.x + rx * ca), float(centre.y + ry * sa)}, c);
        push_vertex({float(centre.x + irx * ca), float(centre.y + iry * sa)}, c);
    }
    for (int i = 0; i < segs; ++i) {
        // Outer vertices have even offsets and inner ones odd, as pushed above. With 12 segments
        // the last step joins 22 and 23 back to 0 and 1.
        int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % segs), i1 = o1 + 1;
        for (int k : {o0, o1, i1, o0, i1, i0}) g.batch.idx.push_back(base + k);
    }
}

void draw_line(double x1, double y1, double x2, double y2) {
    if (!drawing()) return;
    SDL_Color c = sdl_colour(g.colour, g.alpha);
    push_target_line(to_target(x1, y1), to_target(x2, y2), 1.0, c, c);
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    if (!drawing()) return;
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    // A line without length has no direction, so a horizontal one is assumed to avoid dividing by
    // zero.
    if (len <= 0) {
        dx = 1;
        dy = 0;
        len = 1;
    }
    // Built in the current space so the width scales with it.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    // Both ends are moved half the width to either side: from (0, 0) to (10, 0) with width 4, the
    // corners lie at y = 2 and y = -2.
    SDL_FPoint p[4] = {to_target(x1 + nx, y1 + ny), to_target(x2 + nx, y2 + ny),
                       to_target(x2 - nx, y2 - ny), to_target(x1 - nx, y1 - ny)};
    push_flat_quad(p, sdl_colour(g.colour, g.alpha));
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    if (!drawing()) return;
    SDL_Color c = sdl_colour(g.colour, g.alpha);
    SDL_FPoint a = to_target(x1, y1), b = to_target(x2, y2), d = to_target(x3, y3);
    if (outline) {
        push_target_line(a, b, 1.0, c, c);
        push_target_line(b, d, 1.0, c, c);
        push_target_line(d, a, 1.0, c, c);
        return;
    }
    int base = reserve(nullptr, 3);
    push_vertex(a, c);
    push_vertex(b, c);
    push_vertex(d, c);
    for (int k : {0, 1, 2}) g.batch.idx.push_back(base + k);
}

}  // namespace plat
