// The space behind a run: seven backgrounds of three 1080 x 1920 parts each, part 0 shared by
// all, and two star-field tiles the star-field layers repeat. The parts are soft clouds, so
// they are painted at a quarter of their size and drawn scaled up (kBgBaseDrawScale).
//
// A part fades to the plain space colour at its top and bottom where it meets another
// background's part, so any two parts stack without a seam; parts 1 and 2 of one background
// share one cloud field across their meeting edge.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/common.h"

namespace art {
namespace {

constexpr int kPartW = int(1080 / kBgBaseDrawScale);
constexpr int kPartH = int(1920 / kBgBaseDrawScale);
constexpr int kBackgrounds = 7;
constexpr int kTile = 512;

const plat::Rgba kSpace = rgb(0x04050c);

// Two cloud colours per background, climbing through the spectrum as the systems do.
struct Palette {
    uint32_t deep, bright;
};
constexpr Palette kPalettes[kBackgrounds] = {
    {0x3a1030, 0xd05a3a}, {0x3a2a08, 0xe0b040}, {0x123a10, 0x70d060}, {0x083430, 0x40d0c0},
    {0x0a1840, 0x4a80f0}, {0x200c44, 0x9a5af0}, {0x3a0c2a, 0xf05aa8},
};

double smoothstep(double a, double b, double v) {
    const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How much cloud a row keeps: none at an edge that meets another background.
double edge_keep(double y, bool fade_top, bool fade_bottom) {
    const double band = kPartH * 0.22;
    double k = 1;
    if (fade_top) k = std::min(k, smoothstep(0, band, y));
    if (fade_bottom) k = std::min(k, smoothstep(0, band, kPartH - 1 - y));
    return k;
}

// Part 1 or 2 of background b; v runs down through both parts, so they meet without a seam.
plat::Image cloud_part(int b, int part) {
    const Palette& pal = kPalettes[b];
    const plat::Rgba deep = rgb(pal.deep), bright = rgb(pal.bright);
    const uint32_t seed = 9100 + uint32_t(b) * 17;
    const double v0 = part == 2 ? 0 : kPartH;
    plat::Canvas cv(kPartW, kPartH);
    cv.fill_rect(0, 0, kPartW, kPartH, plat::Paint::custom([=](double x, double y) {
                     const double v = v0 + y;
                     const double keep = edge_keep(y, part == 2, part == 1);
                     const double n = plat::fractal_noise(seed, x / 70, v / 70, 5);
                     const double wisp = plat::fractal_noise(seed + 5, x / 28, v / 28, 4);
                     const double cloud = smoothstep(0.42, 0.78, n) * keep;
                     const double core = smoothstep(0.58, 0.86, n * 0.6 + wisp * 0.4) * keep;
                     plat::Rgba c = mix(kSpace, deep, cloud * 0.9);
                     c = mix(c, bright, core * 0.55);
                     // Faint dust far behind the star fields.
                     if (plat::hash_unit(seed + 11, uint32_t(x) * 977 + uint32_t(v)) > 0.997)
                         c = mix(c, rgb(0xffffff), 0.5);
                     return c;
                 }));
    return cv.take();
}

// The shared part 0, on which the name poster stands: plain space with a faint halo at its
// centre, fading out before its edges so it sits between any two backgrounds.
plat::Image poster_part() {
    plat::Canvas cv(kPartW, kPartH);
    const double cx = kPartW / 2.0, cy = kPartH / 2.0;
    cv.fill_rect(0, 0, kPartW, kPartH, plat::Paint::custom([=](double x, double y) {
                     const double keep = edge_keep(y, true, true);
                     const double d = std::hypot((x - cx) / kPartW, (y - cy) / kPartH) * 2;
                     const double n = plat::fractal_noise(9001, x / 50, y / 50, 4);
                     const double halo = std::max(0.0, 1 - d) * (0.5 + 0.5 * n) * keep;
                     return mix(kSpace, rgb(0x1c2040), halo * 0.8);
                 }));
    return cv.take();
}

// One star, wrapped across the tile's edges so the tile repeats without a seam.
void tile_star(plat::Canvas& cv, double x, double y, double r, plat::Rgba c) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const double sx = x + dx * kTile, sy = y + dy * kTile;
            if (sx < -8 || sx > kTile + 8 || sy < -8 || sy > kTile + 8) continue;
            cv.glow(sx, sy, r * 3, with_alpha(c, 0.35));
            cv.fill_circle(sx, sy, r, c);
        }
}

plat::Image star_tile(uint32_t seed, int count, double r_min, double r_max) {
    plat::Canvas cv(kTile, kTile);
    const plat::Rgba tints[] = {rgb(0xffffff), rgb(0xcfe0ff), rgb(0xfff0d0), rgb(0xd8d0ff)};
    for (int i = 0; i < count; ++i) {
        const double x = plat::hash_unit(seed, uint32_t(i * 4)) * kTile;
        const double y = plat::hash_unit(seed, uint32_t(i * 4 + 1)) * kTile;
        const double t = plat::hash_unit(seed, uint32_t(i * 4 + 2));
        const double r = r_min + (r_max - r_min) * t * t * t;
        const plat::Rgba c = tints[size_t(plat::hash_unit(seed, uint32_t(i * 4 + 3)) * 4) % 4];
        tile_star(cv, x, y, r, with_alpha(c, 0.55 + 0.45 * t));
    }
    return cv.take();
}

void add_sprite(Made& m, std::string name, plat::Image img) {
    plat::SpriteDef def;
    def.name = std::move(name);
    def.frames.push_back(std::move(img));
    def.mask = plat::MaskShape::box;
    m.sprites.push_back(std::move(def));
}

}  // namespace

void plan_backgrounds(Jobs& jobs) {
    jobs.add([](Made& m) { add_sprite(m, "spr_bg_base_0_0", poster_part()); });
    for (int b = 0; b < kBackgrounds; ++b)
        for (int part = 1; part <= 2; ++part)
            jobs.add([b, part](Made& m) {
                add_sprite(m, "spr_bg_base_" + std::to_string(b) + "_" + std::to_string(part),
                         cloud_part(b, part));
            });
    jobs.add([](Made& m) { add_sprite(m, "spr_bg_stars_0", star_tile(4401, 70, 0.8, 2.4)); });
    jobs.add([](Made& m) { add_sprite(m, "spr_bg_stars_1", star_tile(4402, 110, 0.5, 1.5)); });
}

}  // namespace art
