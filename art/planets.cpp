// Planets: three sizes, several looks each. The game takes a planet's radius as half its
// sprite's bounding-box width, so each disc is sized to give exactly the radius below.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Rgba;

using plat::kPi;

constexpr int kSmallRadius = 60;
constexpr int kMediumRadius = 100;
constexpr int kLargeRadius = 160;

enum class Surface { rocky, banded, icy, lush, lava };

// Rocky uses c0 and c1; banded adds c2 for its thin streaks; icy and lava take c2 for the cracks;
// lush blends c0 to c1 for sea and c2 to c3 for land. A storm uses c2 and c3 on whatever surface
// it lies. Colours a look does not use are left 0.
struct PlanetLook {
    Surface surface;
    uint32_t c0, c1, c2, c3;  // meaning depends on the surface
    uint32_t seed;
    int craters;
    bool storm = false;
};

// Needs a and b to differ, or it divides by zero. With a = 0.3, b = 0.7 and x = 0.4, t is 0.25 and
// the result about 0.16.
double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Surface colour at a point of the unit disc (nx, ny), before lighting.
Rgba albedo(const PlanetLook& p, double nx, double ny) {
    const uint32_t s = p.seed;
    switch (p.surface) {
        case Surface::rocky: {
            double n = plat::fractal_noise(s, nx * 3 + 17, ny * 3 + 5, 4, 0.55);
            Rgba c = mix(rgb(p.c0), rgb(p.c1), smoothstep(0.3, 0.7, n));
            return brightness(c, 0.92 + 0.16 * plat::value_noise(s + 7, nx * 40, ny * 40));
        }
        case Surface::banded: {
            double warp = plat::fractal_noise(s, nx * 2.5 + 3, ny * 7, 4);
            // Without the warp, b runs from -4.5 to 4.5 from top to bottom, which gives four and a
            // half light and dark pairs. The warp bends their edges.
            double b = ny * 4.5 + warp * 1.8;
            Rgba c = mix(rgb(p.c0), rgb(p.c1), 0.5 + 0.5 * std::sin(b * kPi));
            double thin = 0.5 + 0.5 * std::sin(b * 2.3 * kPi + 1);
            // Squared here and again in the mix, so the streaks stay narrow: a wave value of 0.5
            // ends up as 0.0625, while a crest keeps its full 1.
            thin *= thin;
            c = mix(c, rgb(p.c2), 0.45 * thin * thin);
            return brightness(c, 0.95 + 0.1 * plat::value_noise(s + 9, nx * 30, ny * 60));
        }
        case Surface::icy:
        case Surface::lava: {
            double n = plat::fractal_noise(s, nx * 3, ny * 3, 4);
            Rgba c = mix(rgb(p.c0), rgb(p.c1), 0.6 * n);
            // Cracks: where a second noise crosses its middle value.
            double r = std::abs(plat::fractal_noise(s + 3, nx * 4 + 9, ny * 4, 3) - 0.5);
            // Strongest on the crossing itself and fading to nothing at 0.03, so a crack has no
            // hard edge: r = 0.015 mixes in 0.425 of c2.
            if (r < 0.03) c = mix(c, rgb(p.c2), (1 - r / 0.03) * 0.85);
            return c;
        }
        case Surface::lush: {
            double h = plat::fractal_noise(s, nx * 2.2 + 11, ny * 2.2, 4, 0.55);
            // The coast is the jump from c1 to c2 at h = 0.5; on either side of it the colours
            // blend smoothly.
            Rgba c = h < 0.5 ? mix(rgb(p.c0), rgb(p.c1), smoothstep(0.3, 0.5, h))
                             : mix(rgb(p.c2), rgb(p.c3), smoothstep(0.52, 0.72, h));
            // Uses the distance from the equator, so both poles get a cap, and the noise makes its
            // edge ragged.
            double cap = std::abs(ny) + 0.12 * plat::value_noise(s + 5, nx * 6, ny * 6);
            return mix(c, rgb(0xf4f8ff), smoothstep(0.8, 0.86, cap));
        }
    }
    return rgb(p.c0);
}

// Points up and to the left, as y grows downwards. The craters and the sphere lighting share it,
// so their shadows agree.
const double kLightX = -0.55, kLightY = -0.65;

// A bowl seen on a ball: squashed along the radius as it nears the outline, its floor in
// shadow on the side facing the light.
void crater(plat::Canvas& cv, const PlanetLook& p, double c, double r, int i) {
    // Each crater has its own block of four hash indices, of which three are used, so adding a
    // crater leaves the earlier ones where they were.
    uint32_t n = uint32_t(i) * 4;
    // The square root spreads craters evenly over the area; without it they would crowd the
    // middle.
    double rho = 0.92 * std::sqrt(plat::hash_unit(p.seed, n));
    double theta = 2 * kPi * plat::hash_unit(p.seed, n + 1);
    // Squaring favours small craters: a hash of 0.5 gives 0.085 r, between the limits of 0.05 r
    // and 0.19 r.
    double size = r * (0.05 + 0.14 * std::pow(plat::hash_unit(p.seed, n + 2), 2));
    double nz = std::sqrt(std::max(0.05, 1 - rho * rho));
    double x = c + rho * r * std::cos(theta), y = c + rho * r * std::sin(theta);
    Rgba ground = albedo(p, rho * std::cos(theta), rho * std::sin(theta));
    double lxy = std::hypot(kLightX, kLightY);
    double ox = kLightX / lxy * 0.2 * size, oy = kLightY / lxy * 0.2 * size;
    // Painted from the outside in: faint halo, bright wall, dark floor. Facing the viewer, the
    // floor has 0.8 of the wall's radius and is shifted by 0.2, so it just touches the wall's edge
    // on the lit side.
    cv.fill_ellipse(x, y, size * 1.35 * nz, size * 1.35, theta,
                    with_alpha(brightness(ground, 1.1), 0.2));
    cv.fill_ellipse(x, y, size * nz, size, theta, with_alpha(brightness(ground, 1.2), 0.6));
    cv.fill_ellipse(x + ox * nz, y + oy * nz, size * 0.8 * nz, size * 0.8, theta,
                    with_alpha(brightness(ground, 0.68), 0.85));
}

plat::Image paint_planet(int radius, const PlanetLook& p) {
    int size = 2 * radius + 3;
    // A disc of radius + 0.5 about a pixel centre covers columns 1 to 2 * radius + 1.
    double c = radius + 1.5, r = radius + 0.5;
    plat::Canvas cv(size, size);
    cv.fill_circle(c, c, r, plat::Paint::custom([&](double x, double y) {
                       return albedo(p, (x - c) / r, (y - c) / r);
                   }));
    // From here on paint lands only where the disc already is, so a crater near the outline cannot
    // spill over it and change the width the game measures.
    cv.set_blend(plat::Blend::atop);
    for (int i = 0; i < p.craters; ++i) crater(cv, p, c, r, i);
    if (p.storm) {
        double sx = c + 0.32 * r, sy = c + 0.28 * r;
        cv.fill_ellipse(sx, sy, 0.24 * r, 0.13 * r, 0.1, with_alpha(rgb(p.c2), 0.55));
        cv.fill_ellipse(sx, sy, 0.17 * r, 0.085 * r, 0.1, with_alpha(rgb(p.c3), 0.85));
    }

    // Lit after craters and storm, so they are shaded along with the ground. Ice gets a stronger
    // and tighter highlight than the rest.
    plat::SphereLight light;
    light.lx = kLightX;
    light.ly = kLightY;
    light.ambient = 0.24;
    light.diffuse = 0.95;
    light.highlight = p.surface == Surface::icy ? 0.3 : 0.1;
    light.shininess = p.surface == Surface::icy ? 40 : 16;
    light.rim_dark = 0.35;
    // Warm light from below, where the star is.
    light.rim_color = rgb(0xffb070, 0.6);
    light.rim_from_x = 0.35;
    light.rim_from_y = 1;
    cv.light_sphere(c, c, r, light);

    // The haze goes on after the lighting, so it is not darkened on the shadow side. It starts at
    // 0.78 of the radius and thickens towards the outline.
    if (p.surface == Surface::lush || p.surface == Surface::icy) {
        Rgba air = p.surface == Surface::lush ? rgb(0x9fd4ff) : rgb(0xe8fbff);
        cv.fill_circle(c, c, r,
                       plat::Paint::radial(
                           {c, c}, r, {{0.78, with_alpha(air, 0)}, {1.0, with_alpha(air, 0.55)}}));
    }
    return cv.take();
}

// One job per look, each painting its own planet.
void plan_size(Jobs& jobs, const std::string& kind, int radius,
               const std::vector<PlanetLook>& looks) {
    // Must equal the centre c in paint_planet, or the sprite and its circular mask sit off the
    // planet's position.
    double origin = radius + 1.5;
    // The large ones are among the longest pieces of the painting.
    Jobs::Start start = radius >= kLargeRadius ? Jobs::Start::first : Jobs::Start::in_order;
    for (size_t i = 0; i < looks.size(); ++i)
        jobs.add(
            [kind, radius, look = looks[i], i, origin](Made& m) {
                plat::Image img = paint_planet(radius, look);
                // The plain name is the first look, for code that wants "a planet of this size".
                if (i == 0)
                    m.sprites.push_back(sprite_def("spr_planet_" + kind, img, origin, origin,
                                                   plat::MaskShape::circle));
                // The image is moved only here, after the first look has made its copy for the
                // plain name.
                m.sprites.push_back(sprite_def("spr_planet_" + kind + "_" + std::to_string(i),
                                               std::move(img), origin, origin,
                                               plat::MaskShape::circle));
            },
            start);
}

}  // namespace

// A look's place in its list becomes the number in its sprite name, so inserting one in the middle
// renames those after it. The seed fixes the noise and the craters.
void plan_planets(Jobs& jobs) {
    plan_size(jobs, "small", kSmallRadius,
              {
                  {Surface::rocky, 0x9a9aa2, 0x66646f, 0, 0, 101, 9},
                  {Surface::rocky, 0xc0704a, 0x7e3e2c, 0, 0, 102, 7},
                  {Surface::icy, 0xe2f4ff, 0xa4cfe8, 0x4f86b8, 0, 103, 4},
              });
    plan_size(jobs, "medium", kMediumRadius,
              {
                  {Surface::lush, 0x1f4f9a, 0x3a8fd0, 0x4fae5a, 0x9c8a52, 201, 0},
                  {Surface::rocky, 0xa88a6a, 0x6d5640, 0, 0, 202, 10},
                  {Surface::banded, 0xf0b070, 0xc0603a, 0xfff0d0, 0, 203, 0},
                  {Surface::icy, 0xc8f4f4, 0x86d0dc, 0x3a7f9a, 0, 204, 5},
                  {Surface::banded, 0xb08ae0, 0x6a4aa8, 0xf0d8ff, 0, 205, 0},
                  {Surface::rocky, 0xb6a8c6, 0x746684, 0, 0, 206, 12},
                  {Surface::lush, 0x1c6f7a, 0x35a7a0, 0xd8b070, 0x9a6a3c, 207, 0},
                  {Surface::banded, 0x7fd6c0, 0x3a8a8a, 0xe8fff4, 0, 208, 0},
                  {Surface::lava, 0x5e3434, 0x2a1a20, 0xff7a2a, 0, 209, 6},
              });
    plan_size(jobs, "large", kLargeRadius,
              {
                  {Surface::banded, 0xe8c89a, 0xb07a50, 0xfff2dc, 0xc0583a, 301, 0, true},
                  {Surface::banded, 0x8ab8f0, 0x4a6ad0, 0xe0f0ff, 0x3050a8, 302, 0},
                  {Surface::banded, 0xf0a0b8, 0xa05a8a, 0xffe8f0, 0x7a3a6a, 303, 0, true},
              });
}

}  // namespace art
