#include "art/common.h"

namespace art {

void sparkle(plat::Canvas& cv, double x, double y, double r, plat::Rgba c) {
    const double t = r * 0.18;
    cv.fill_polygon({{x, y - r},
                     {x + t, y - t},
                     {x + r, y},
                     {x + t, y + t},
                     {x, y + r},
                     {x - t, y + t},
                     {x - r, y},
                     {x - t, y - t}},
                    c);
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

void add_sprite(std::string name, plat::Image frame, double xorig, double yorig,
                plat::MaskShape mask) {
    std::vector<plat::Image> frames;
    frames.push_back(std::move(frame));
    add_sprite(std::move(name), std::move(frames), xorig, yorig, mask);
}

}  // namespace art
