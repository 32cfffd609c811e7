// The side wall. The game stretches the sprite's x axis to the view's height and turns it
// -90 / 90 degrees, so the art is a cross-section: 2 px long, its top edge the inner face
// toward the play column and its bottom the outer face, where the origin sits.
#include "art/common.h"

namespace art {
namespace {

constexpr int kLength = 2;
constexpr int kGlow = 16;   // soft light spilling into the play column; drawn, not solid
constexpr int kSolid = 40;  // energy edge and metal

plat::Image wall() {
    plat::Canvas cv(kLength, kGlow + kSolid);
    auto band = [&](double y0, double y1, const plat::Paint& p) {
        cv.fill_rect(0, y0, kLength, y1 - y0, p);
    };
    const double e = kGlow;
    band(0, e,
         plat::Paint::linear({0, 0}, {0, e}, {{0, rgb(0x40e0ff, 0)}, {1, rgb(0x40e0ff, 0.55)}}));
    band(e, e + 2, rgb(0xe8fdff));
    band(e + 2, e + 5, rgb(0x58e8ff));
    band(e + 5, e + 7, rgb(0x1a8ab0));
    band(e + 7, e + 9, rgb(0xb8c4d0));
    band(e + 9, e + kSolid - 4,
         plat::Paint::linear({0, e + 9}, {0, e + kSolid - 4},
                             {{0, rgb(0x6a7686)}, {0.5, rgb(0x4a5464)}, {1, rgb(0x2c3440)}}));
    band(e + 15, e + 17, rgb(0x262c36));
    band(e + 17, e + 18, rgb(0x8894a4));
    band(e + 28, e + 30, rgb(0x20262e));
    band(e + 30, e + 31, rgb(0x6a7686));
    band(e + kSolid - 4, e + kSolid, rgb(0x161a20));
    return cv.take();
}

}  // namespace

void plan_walls(Jobs& jobs) {
    jobs.add([](Made& m) {
        plat::SpriteDef def;
        def.name = "spr_wall";
        def.frames.push_back(wall());
        def.xorig = kLength / 2.0;
        def.yorig = kGlow + kSolid;
        def.mask = plat::MaskShape::box;
        // The character bounces off the energy edge, not off the glow in front of it.
        def.bbox_auto = false;
        def.bbox = plat::BBox{0, kGlow, kLength - 1, kGlow + kSolid - 1};
        m.sprites.push_back(std::move(def));
    });
}

}  // namespace art
