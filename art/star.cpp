// The chasing star: a big bright disc (the game turns its hue per star system through a
// shader, so it is painted warm and saturated) and the soft glow drawn behind it, kept near
// white so it suits every hue.
#include <algorithm>
#include <cmath>

#include "art/common.h"

namespace art {
namespace {

constexpr int kStarRadius = 640;
constexpr int kGlowRadius = 1024;
constexpr int kGlowShrink = 8;  // the glow is smooth: painted small and scaled up

// The surface is soft, so it is painted at half size and scaled up; only the outline is
// drawn at full size, to stay crisp and give the exact radius.
plat::Image star_body() {
    const int half = kStarRadius + 2;
    const double hc = half / 2.0 + 0.5, hr = kStarRadius / 2.0 + 1;
    const plat::Rgba core = rgb(0xfff4c8), mid = rgb(0xffc040), limb = rgb(0xff6a10);
    const plat::Rgba hot = rgb(0xfffbe8), cool = rgb(0xff8a20);
    plat::Canvas surface(half, half);
    surface.fill_circle(hc, hc, hr, plat::Paint::custom([=](double x, double y) {
        double dx = (x - hc) / hr, dy = (y - hc) / hr;
        double mu = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
        double t = std::pow(1 - mu, 0.6);
        plat::Rgba col = t < 0.5 ? mix(core, mid, t * 2) : mix(mid, limb, t * 2 - 1);
        // Granules: hotter cells and cooler lanes between them.
        double g = plat::fractal_noise(77, x / 14, y / 14, 3) * 2 - 1;
        return g > 0 ? mix(col, hot, 0.3 * g) : mix(col, cool, -0.25 * g);
    }));

    const int size = 2 * kStarRadius + 3;
    const double c = kStarRadius + 1.5, r = kStarRadius + 0.5;
    plat::Image big = plat::image_scaled(surface.image(), size, size);
    plat::Canvas cv(size, size);
    cv.fill_circle(c, c, r, plat::Paint::custom([&big](double x, double y) {
                       plat::Rgba px = big.at(int(x), int(y));
                       px.a = 255;
                       return px;
                   }));
    // A thin bright edge keeps the outline clear against the glow.
    cv.ring(c, c, r - 6, r, rgb(0xffd080, 0.5));
    return cv.take();
}

plat::Image star_glow() {
    const int small = 2 * kGlowRadius / kGlowShrink;
    const double c = small / 2.0, r = small / 2.0;
    const double edge = double(kStarRadius) / kGlowRadius;  // the star's outline, as t
    const double k = 3.2, tail = std::exp(-k);
    const plat::Rgba near_c = rgb(0xfff6e8), far_c = rgb(0xffe4c8);
    plat::Canvas cv(small, small);
    cv.fill_circle(c, c, r, plat::Paint::custom([=](double x, double y) {
                       double t = std::hypot(x - c, y - c) / r;
                       double u = std::clamp((t - edge) / (1 - edge), 0.0, 1.0);
                       double a = 0.8 * (std::exp(-k * u) - tail) / (1 - tail);
                       return with_alpha(mix(near_c, far_c, u), a);
                   }));
    return plat::image_scaled(cv.image(), 2 * kGlowRadius, 2 * kGlowRadius);
}

}  // namespace

void register_star() {
    double body_origin = kStarRadius + 1.5;
    add_sprite("spr_star", {star_body()}, body_origin, body_origin, plat::MaskShape::circle);
    add_sprite("spr_star_glow", {star_glow()}, kGlowRadius, kGlowRadius);
}

}  // namespace art
