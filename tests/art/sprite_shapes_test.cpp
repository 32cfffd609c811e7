#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "art/art.h"
#include "platform/assets/sprite.h"
#include "platform/render/font.h"

namespace {

// Every sprite's size, frames, origin, box and mask, in registration order (so by id). Bounding
// boxes are the collision shapes: faster or different painting must leave every row as it is.
struct Shape {
    const char* name;
    int frames, width, height;
    double xorig, yorig;
    int left, top, right, bottom;
    const char* mask;
};

const Shape kShapes[] = {
#include "tests/art/sprite_shapes.inc"
};

// Shortest text that reads back as the same double, so an origin is pinned exactly.
std::string exact(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// One row as it is written in the table, for a readable diff.
std::string row(const std::string& name, int frames, int width, int height, double xorig,
                double yorig, const plat::BBox& b, const std::string& mask) {
    return "{\"" + name + "\", " + std::to_string(frames) + ", " + std::to_string(width) + ", " +
           std::to_string(height) + ", " + exact(xorig) + ", " + exact(yorig) + ", " +
           std::to_string(b.left) + ", " + std::to_string(b.top) + ", " + std::to_string(b.right) +
           ", " + std::to_string(b.bottom) + ", \"" + mask + "\"},";
}

std::string row(const Shape& s) {
    return row(s.name, s.frames, s.width, s.height, s.xorig, s.yorig,
               plat::BBox{s.left, s.top, s.right, s.bottom}, s.mask);
}

std::string row(const plat::Sprite& s) {
    return row(s.name, int(s.frames.size()), s.width, s.height, s.xorig, s.yorig, s.bbox,
               s.mask == plat::MaskShape::circle ? "circle" : "box");
}

TEST(ArtShapes, EverySpriteKeepsItsSizeOriginAndBoundingBox) {
    plat::sprite_registry_clear();
    art::register_all();
    std::vector<std::string> got;
    for (plat::SpriteId id = 0; id < plat::sprite_count(); ++id) {
        const plat::Sprite* s = plat::sprite_data(id);
        EXPECT_FALSE(s->placeholder) << s->name;
        got.push_back(row(*s));
    }
    plat::font_registry_clear();

    std::string diff;
    const size_t n = std::max(got.size(), std::size(kShapes));
    for (size_t i = 0; i < n; ++i) {
        std::string want = i < std::size(kShapes) ? row(kShapes[i]) : "(none)";
        std::string have = i < got.size() ? got[i] : "(none)";
        if (want != have)
            diff += "id " + std::to_string(i) + "\n  want " + want + "\n  got  " + have + "\n";
    }
    EXPECT_TRUE(diff.empty()) << diff;
}

}  // namespace
