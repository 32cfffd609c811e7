// The chasing star: a big bright disc (the game turns its hue per star system through a
// shader, so it is painted warm and saturated) and the soft glow drawn behind it, kept near
// white so it suits every hue.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/common.h"

namespace art {
namespace {

constexpr int kStarRadius = 640;
constexpr int kGlowRadius = 1024;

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
                            double t = std::sqrt(1 - mu);
                            plat::Rgba col =
                                t < 0.5 ? mix(core, mid, t * 2) : mix(mid, limb, t * 2 - 1);
                            // Granules: hotter cells and cooler lanes between them.
                            double g = plat::fractal_noise(77, x / 14, y / 14, 3) * 2 - 1;
                            return g > 0 ? mix(col, hot, 0.3 * g) : mix(col, cool, -0.25 * g);
                        }));

    const int size = 2 * kStarRadius + 3;
    const double c = kStarRadius + 1.5, r = kStarRadius + 0.5;
    plat::Image big = plat::image_scaled(surface.image(), size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            double d = std::sqrt(dx * dx + dy * dy) - r;
            plat::Rgba& px = big.at(x, y);
            px = d >= 0.5 ? plat::Rgba{} : with_alpha(px, std::min(1.0, 0.5 - d));
        }
    plat::Canvas cv(std::move(big));
    // A thin bright edge keeps the outline clear against the glow.
    cv.ring(c, c, r - 6, r, rgb(0xffd080, 0.5));
    return cv.take();
}

// Smooth and large, so it is read from a table by squared distance rather than computed
// per pixel.
plat::Image star_glow() {
    const int size = 2 * kGlowRadius;
    const double c = kGlowRadius, r = kGlowRadius;
    const double edge = double(kStarRadius) / kGlowRadius;  // the star's outline, as t
    const double k = 3.2, tail = std::exp(-k);
    const plat::Rgba near_c = rgb(0xfff6e8), far_c = rgb(0xffe4c8);
    constexpr int kSteps = 4096;
    std::vector<plat::Rgba> table(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        double t = std::sqrt(double(i) / kSteps);
        double u = std::clamp((t - edge) / (1 - edge), 0.0, 1.0);
        double a = 0.8 * (std::exp(-k * u) - tail) / (1 - tail);
        table[size_t(i)] = with_alpha(mix(near_c, far_c, u), a);
    }
    plat::Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            double t2 = (dx * dx + dy * dy) / (r * r);
            if (t2 < 1) img.at(x, y) = table[size_t(t2 * kSteps)];
        }
    return img;
}

}  // namespace

void register_star() {
    double body_origin = kStarRadius + 1.5;
    add_sprite("spr_star", star_body(), body_origin, body_origin, plat::MaskShape::circle);
    add_sprite("spr_star_glow", star_glow(), kGlowRadius, kGlowRadius);
}

}  // namespace art
