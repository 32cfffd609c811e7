#include "art/common.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

uint8_t byte(double v) {
    return uint8_t(std::clamp(v, 0.0, 255.0) + 0.5);
}

}  // namespace

plat::Rgba rgb(uint32_t hex, double alpha) {
    return plat::Rgba{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), byte(alpha * 255)};
}

plat::Rgba mix(plat::Rgba a, plat::Rgba b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](uint8_t x, uint8_t y) { return byte(x + (y - x) * t); };
    return plat::Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

plat::Rgba brightness(plat::Rgba c, double k) {
    return plat::Rgba{byte(c.r * k), byte(c.g * k), byte(c.b * k), c.a};
}

plat::Rgba with_alpha(plat::Rgba c, double alpha) {
    c.a = byte(alpha * 255);
    return c;
}

void add_sprite(std::string name, std::vector<plat::Image> frames, double xorig, double yorig,
                plat::MaskShape mask) {
    plat::SpriteDef def;
    def.name = std::move(name);
    def.frames = std::move(frames);
    def.xorig = xorig;
    def.yorig = yorig;
    def.mask = mask;
    plat::sprite_add(std::move(def));
}

}  // namespace art
