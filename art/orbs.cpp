// Dark-matter orbs: single (violet), double (two blue cores) and super (a large magenta
// core with a gold ring), each in its own soft glow so they read against any background.
#include <cmath>
#include <vector>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Point;
using plat::Rgba;

using plat::kPi;

plat::SphereLight core_light(Rgba rim) {
    plat::SphereLight l;
    l.ambient = 0.35;
    l.diffuse = 0.8;
    l.highlight = 0.8;
    l.shininess = 28;
    l.rim_dark = 0.2;
    l.rim_color = rim;
    return l;
}

// A dark core with a bright swirl of its own colour and a bright edge.
void core(plat::Canvas& cv, double x, double y, double r, Rgba dark, Rgba bright) {
    cv.glow(x, y, r * 1.7, with_alpha(bright, 0.55), 2.0);
    cv.shaded_sphere(x, y, r, plat::Paint::custom([=](double px, double py) {
                         double a = std::atan2(py - y, px - x);
                         double d = std::hypot(px - x, py - y) / r;
                         // atan2 jumps by a full turn on the left side; multiplying by the whole
                         // number 3 makes that three full turns, so no seam shows and the swirl
                         // gets three arms. Adding 7 * d twists them with distance.
                         double swirl = 0.5 + 0.5 * std::sin(3 * a + 7 * d);
                         // The share of bright grows from 0 at the centre to at most 0.55 at the
                         // edge.
                         return mix(dark, bright, 0.55 * swirl * d);
                     }),
                     core_light(with_alpha(bright, 1.0)));
}

// Part of a tilted elliptical band between angles a0 and a1 (radians).
std::vector<Point> ring_arc(double cx, double cy, double rx, double ry, double width, double tilt,
                            double a0, double a1) {
    std::vector<Point> pts;
    const int n = 48;
    double ct = std::cos(tilt), st = std::sin(tilt);
    auto point = [&](double a, double grow) {
        // Scaling grow by ry / rx foreshortens the band: for rx 34, ry 10 and width 5 it is 5 wide
        // at the sides and about 1.5 at front and back. rx must not be 0.
        double ex = (rx + grow) * std::cos(a), ey = (ry + grow * ry / rx) * std::sin(a);
        return Point{cx + ex * ct - ey * st, cy + ex * st + ey * ct};
    };
    for (int i = 0; i <= n; ++i) pts.push_back(point(a0 + (a1 - a0) * i / n, width / 2));
    // Walking the inner edge backwards closes the band into one outline that does not cross
    // itself.
    for (int i = n; i >= 0; --i) pts.push_back(point(a0 + (a1 - a0) * i / n, -width / 2));
    return pts;
}

plat::Image single_orb() {
    plat::Canvas cv(64, 64);
    cv.glow(32, 32, 31, rgb(0x9a5cff, 0.7), 2.5);
    core(cv, 32, 32, 12, rgb(0x24103e), rgb(0xc48aff));
    cv.ring(32, 32, 15, 16.5, rgb(0xd8b8ff, 0.45));
    return cv.take();
}

plat::Image double_orb() {
    plat::Canvas cv(76, 76);
    cv.glow(38, 38, 37, rgb(0x4a8cff, 0.55), 2.5);
    // Drawn before the cores, which cover both its ends.
    cv.stroke_line({29, 42}, {47, 34}, 5, rgb(0xa8d4ff, 0.6));
    core(cv, 28.5, 42.5, 10.5, rgb(0x0c1a40), rgb(0x6ab8ff));
    core(cv, 47.5, 33.5, 10.5, rgb(0x0c1a40), rgb(0x6ab8ff));
    cv.ring(38, 38, 22, 23.2, rgb(0xbfe0ff, 0.35));
    return cv.take();
}

plat::Image super_orb() {
    plat::Canvas cv(100, 100);
    const double c = 50, tilt = -0.35;
    cv.glow(c, c, 49, rgb(0xff4ad8, 0.6), 2.2);
    cv.glow(c, c, 30, rgb(0xffd27a, 0.35), 2.0);
    Rgba gold = rgb(0xffd35a);
    // Angles from pi to 2 pi have a negative sine, which gives the upper, far half of the ring. It
    // goes under the core and the brighter near half goes over it, so the ring seems to pass round
    // the core.
    cv.fill_polygon(ring_arc(c, c, 34, 10, 5, tilt, kPi, 2 * kPi), brightness(gold, 0.75));
    core(cv, c, c, 17, rgb(0x3a0830), rgb(0xff7ae6));
    cv.fill_polygon(ring_arc(c, c, 34, 10, 5, tilt, 0, kPi), gold);
    sparkle(cv, 24, 22, 8, rgb(0xfff4c0, 0.95));
    sparkle(cv, 78, 74, 6, rgb(0xfff4c0, 0.85));
    sparkle(cv, 80, 26, 4, rgb(0xffffff, 0.8));
    return cv.take();
}

}  // namespace

void plan_orbs(Jobs& jobs) {
    // Each origin is half the canvas (64, 76, 100), so a painter's size and these numbers must
    // change together.
    add_sprite(jobs, "spr_orb_drkMtr", single_orb, 32, 32, plat::MaskShape::circle);
    add_sprite(jobs, "spr_orb_drkMtr_double", double_orb, 38, 38, plat::MaskShape::circle);
    add_sprite(jobs, "spr_orb_drkMtr_super", super_orb, 50, 50, plat::MaskShape::circle);
}

}  // namespace art
