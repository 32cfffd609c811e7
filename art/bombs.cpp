// The two bombs, seen only once they have gone off: the blackhole a dark core swallowing a
// violet accretion swirl, the repulse a bright cyan shock ring pushing outward. Both spin while
// they grow, so their details are arms and spokes that show the turn. Each collides by its disc,
// measured without the glow around it.
#include <algorithm>
#include <cmath>
#include <span>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Canvas;
using plat::kPi;
using plat::Rgba;

// The body painted alone gives the box; the glow goes under it in the sprite itself.
plat::SpriteDef bomb_sprite(const char* name, int size, void (*glow)(Canvas&, double),
                            void (*body)(Canvas&, double)) {
    const double c = size / 2.0;
    Canvas alone(size, size);
    body(alone, c);
    Canvas cv(size, size);
    glow(cv, c);
    body(cv, c);
    plat::SpriteDef def;
    def.name = name;
    def.frames.push_back(cv.take());
    def.xorig = def.yorig = c;
    def.mask = plat::MaskShape::circle;
    def.bbox_auto = false;
    def.bbox = plat::opaque_bounds(std::span(&alone.image(), 1));
    return def;
}

// ---- blackhole: radius 64, the size of its detonation cloud
constexpr int kBlackholeSize = 176;
constexpr double kBlackholeR = 64;

void blackhole_glow(Canvas& cv, double c) {
    cv.glow(c, c, c - 1, rgb(0x8a3cff, 0.6), 2.2);
}

Rgba blackhole_surface(double c, double x, double y) {
    const double d = std::hypot(x - c, y - c) / kBlackholeR;
    const double a = std::atan2(y - c, x - c);
    // Two arms wound inward, brightest at the rim, gone into the dark heart.
    const double arm = 0.5 + 0.5 * std::cos(2 * a - 9 * std::log(std::max(d, 0.05)));
    const double grain = plat::fractal_noise(41, x / 7, y / 7, 3);
    const double lit = std::pow(arm, 3) * std::clamp((d - 0.3) / 0.5, 0.0, 1.0);
    Rgba base = mix(rgb(0x050108), rgb(0x3a1270), std::clamp(d, 0.0, 1.0));
    return mix(base, rgb(0xe6c2ff), lit * (0.7 + 0.3 * grain));
}

void blackhole_body(Canvas& cv, double c) {
    cv.fill_circle(c, c, kBlackholeR, plat::Paint::custom([c](double x, double y) {
                       return blackhole_surface(c, x, y);
                   }));
    cv.glow(c, c, kBlackholeR * 0.45, rgb(0x000000, 0.95), 1.4);
    cv.ring(c, c, kBlackholeR - 2.5, kBlackholeR, rgb(0xd9a8ff));
}

// ---- repulse: radius 100, the size of its detonation cloud
constexpr int kRepulseSize = 260;
constexpr double kRepulseR = 100;

void repulse_glow(Canvas& cv, double c) {
    cv.glow(c, c, c - 1, rgb(0x2ee6ff, 0.5), 2.4);
}

void repulse_body(Canvas& cv, double c) {
    const double r = kRepulseR;
    cv.fill_circle(c, c, r,
                   plat::Paint::radial({c, c}, r,
                                       {{0, rgb(0xffffff, 0.95)},
                                        {0.25, rgb(0x9ff6ff, 0.7)},
                                        {0.7, rgb(0x1aa8d8, 0.28)},
                                        {1, rgb(0x38e0ff, 0.6)}}));
    // Spokes pointing out, so the push reads and the spin shows.
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * kPi * i / 8;
        const double ca = std::cos(a), sa = std::sin(a);
        cv.stroke_line({c + 0.35 * r * ca, c + 0.35 * r * sa},
                       {c + 0.85 * r * ca, c + 0.85 * r * sa}, 6, rgb(0xd8fcff, 0.8));
    }
    cv.ring(c, c, r - 7, r, rgb(0x7ff0ff));
    cv.ring(c, c, r * 0.55, r * 0.55 + 3, rgb(0xe8feff, 0.7));
    cv.fill_circle(c, c, r * 0.18, rgb(0xffffff));
}

}  // namespace

void plan_bombs(Jobs& jobs) {
    jobs.add([](Made& m) {
        m.sprites.push_back(
            bomb_sprite("spr_bomb_blackhole", kBlackholeSize, blackhole_glow, blackhole_body));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(
            bomb_sprite("spr_bomb_repulse", kRepulseSize, repulse_glow, repulse_body));
    });
}

}  // namespace art
