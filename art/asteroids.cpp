// Asteroids: lumpy grey-brown rocks lit like the planets, so they sit in the same light. The
// bumper: a round rubber pad with a glowing core, clearly not a rock, because it breaks.
#include "art/asteroids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Point;
using plat::Rgba;

using plat::kPi;
// Both parts are negative, and y grows downwards on the canvas, so the light comes from the upper
// left.
constexpr double kLightX = -0.55, kLightY = -0.65;

// The seed drives the outline, the surface and the craters, so one look paints the same rock each
// time. c0 and c1 are the two colours the surface noise blends between.
struct RockLook {
    const char* name;
    int radius;  // of the furthest bump; the outline never reaches past it
    uint32_t c0, c1;
    uint32_t seed;
    int craters;
};

constexpr std::array<RockLook, 2> kRocks = {{
    {"spr_asteroid_0", 66, 0x8a8078, 0x4e4640, 11, 7},
    {"spr_asteroid_1", 56, 0x9c7e66, 0x574232, 12, 5},
}};

constexpr int kBumperRadius = 48;

// Bumps come from noise around the circle, so the outline closes on itself without a seam.
std::vector<Point> rock_outline(const RockLook& l, double c) {
    std::vector<Point> pts;
    const int n = 120;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double k =
            plat::fractal_noise(l.seed, 4 + 1.7 * std::cos(a), 4 + 1.7 * std::sin(a), 3);
        // The cap at 1 keeps the outline within the radius. For radius 66, noise of 0.4 gives a
        // factor of 0.9 and 59.4, and noise from 0.8 up gives the full 66.
        const double r = l.radius * (0.8 + 0.2 * std::min(1.0, k * 1.25));
        pts.push_back({c + r * std::cos(a), c + r * std::sin(a)});
    }
    return pts;
}

// nx and ny are offsets from the centre in units of the radius. Coarse noise picks the colour and
// fine noise varies its brightness; the shifted seeds keep both from repeating the outline's
// noise.
Rgba rock_albedo(const RockLook& l, double nx, double ny) {
    const double n = plat::fractal_noise(l.seed + 100, nx * 2.5 + 3, ny * 2.5 + 7, 4, 0.55);
    const Rgba c = mix(rgb(l.c0), rgb(l.c1), n);
    return brightness(c, 0.9 + 0.2 * plat::value_noise(l.seed + 7, nx * 35, ny * 35));
}

void rock_crater(plat::Canvas& cv, const RockLook& l, double c, int i) {
    // Each crater takes three hash inputs of its own: crater 2 uses 6, 7 and 8.
    const uint32_t k = uint32_t(i) * 3;
    // The square root spreads the craters evenly over the area; without it they would crowd at the
    // centre.
    const double rho = 0.65 * std::sqrt(plat::hash_unit(l.seed, k));
    const double theta = 2 * kPi * plat::hash_unit(l.seed, k + 1);
    const double size = l.radius * (0.07 + 0.12 * plat::hash_unit(l.seed, k + 2));
    const double x = c + rho * l.radius * std::cos(theta), y = c + rho * l.radius * std::sin(theta);
    const Rgba ground = rock_albedo(l, rho * std::cos(theta), rho * std::sin(theta));
    cv.fill_circle(x, y, size * 1.3, with_alpha(brightness(ground, 1.15), 0.5));
    // The dark floor is shifted towards the light, so more of the bright rim shows on the far
    // side, where light would strike a hollow's wall.
    cv.fill_circle(x + kLightX * size * 0.25, y + kLightY * size * 0.25, size,
                   with_alpha(brightness(ground, 0.62), 0.9));
}

plat::Image rock(const RockLook& l) {
    // For radius 66 the canvas is 135 wide with its centre at 67.5. plan_asteroids repeats the 1.5
    // for the origin, so the two must change together.
    const int size = 2 * l.radius + 3;
    const double c = l.radius + 1.5;
    plat::Canvas cv(size, size);
    cv.fill_polygon(rock_outline(l, c), plat::Paint::custom([&](double x, double y) {
                        return rock_albedo(l, (x - c) / l.radius, (y - c) / l.radius);
                    }));
    // Atop paints only where the rock already is. Craters near the edge and the light's full
    // circle would otherwise spill past the lumpy outline.
    cv.set_blend(plat::Blend::atop);
    for (int i = 0; i < l.craters; ++i) rock_crater(cv, l, c, i);
    plat::SphereLight light;
    light.lx = kLightX;
    light.ly = kLightY;
    light.ambient = 0.22;
    light.diffuse = 0.95;
    light.highlight = 0.05;
    light.rim_dark = 0.4;
    light.rim_color = rgb(0xffb070, 0.5);  // the star's warm light from below
    light.rim_from_x = 0.35;
    light.rim_from_y = 1;
    cv.light_sphere(c, c, l.radius + 0.5, light);
    return cv.take();
}

plat::Image bumper() {
    const int size = 2 * kBumperRadius + 3;
    const double c = kBumperRadius + 1.5, r = kBumperRadius + 0.5;
    plat::Canvas cv(size, size);
    plat::SphereLight pad;
    pad.ambient = 0.35;
    pad.diffuse = 0.75;
    pad.highlight = 0.55;
    pad.shininess = 20;
    pad.rim_dark = 0.35;
    cv.shaded_sphere(c, c, r, rgb(0xff3d7f), pad);
    cv.ring(c, c, r * 0.64, r * 0.78, rgb(0xffd94a));
    for (int i = 0; i < 8; ++i) {
        // The half step puts the first dot at 22.5 degrees, so none sits on an axis.
        const double a = 2 * kPi * (i + 0.5) / 8;
        cv.fill_circle(c + r * 0.88 * std::cos(a), c + r * 0.88 * std::sin(a), r * 0.06,
                       rgb(0xfff0f6, 0.9));
    }
    plat::SphereLight core = pad;
    core.highlight = 0.9;
    cv.shaded_sphere(c, c, r * 0.52, rgb(0x36d2ff), core);
    // Added light brightens the core instead of covering it. The mode stays set on the canvas, so
    // the glow comes last.
    cv.set_blend(plat::Blend::add);
    cv.glow(c, c, r * 0.5, rgb(0xbff4ff, 0.55), 2.5);
    return cv.take();
}

}  // namespace

void plan_asteroids(Jobs& jobs) {
    for (const RockLook& l : kRocks) {
        const double origin = l.radius + 1.5;
        // The job may run after the loop has ended. Capturing l by reference still holds, because
        // it refers to an element of the constant kRocks.
        add_sprite(
            jobs, l.name, [&l] { return rock(l); }, origin, origin, plat::MaskShape::circle);
    }
    const double origin = kBumperRadius + 1.5;
    add_sprite(jobs, "spr_bumper", bumper, origin, origin, plat::MaskShape::circle);
}

void register_asteroids() {
    register_planned(plan_asteroids);
}

}  // namespace art
