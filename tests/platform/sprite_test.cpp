/*
 * Drives the sprite registry through its free functions: tiny images go in as the frames of a
 * definition, and the id that comes back is used to ask for box, size, frame count and version.
 * The registry outlives a single test, so each test clears it first.
 */
#include <gtest/gtest.h>

#include "platform/assets/sprite.h"
#include "platform/log/log.h"

namespace {

// Opaque white runs from inset to size - inset - 1 on both axes; the border keeps whatever a new
// Image holds, which the box test needs to be transparent.
plat::Image square(int w, int h, int inset) {
    plat::Image img(w, h);
    for (int y = inset; y < h - inset; ++y)
        for (int x = inset; x < w - inset; ++x) img.at(x, y) = {255, 255, 255, 255};
    return img;
}

TEST(Sprite, BoundingBoxComesFromOpaquePixelsOfAllFrames) {
    plat::sprite_registry_clear();
    plat::SpriteDef def;
    def.name = "spr_test_box";
    def.frames = {square(10, 10, 3), square(10, 10, 2)};
    plat::SpriteId id = plat::sprite_add(def);
    plat::BBox b = plat::sprite_get_bbox(id);
    // The union of both frames, edges inclusive: the first covers 3 to 6, the second 2 to 7.
    EXPECT_EQ(b.left, 2);
    EXPECT_EQ(b.top, 2);
    EXPECT_EQ(b.right, 7);
    EXPECT_EQ(b.bottom, 7);
    EXPECT_EQ(plat::sprite_get_number(id), 2);
}

TEST(Sprite, ReplacingKeepsTheIdAndBumpsTheVersion) {
    plat::sprite_registry_clear();
    plat::SpriteDef def;
    def.name = "spr_test";
    def.frames = {square(4, 4, 0)};
    plat::SpriteId a = plat::sprite_add(def);
    def.frames = {square(8, 8, 0)};
    plat::SpriteId b = plat::sprite_add(def);
    EXPECT_EQ(a, b);
    EXPECT_EQ(plat::sprite_get_width(a), 8);
    EXPECT_EQ(plat::sprite_data(a)->version, 1u);
}

TEST(Sprite, UnknownNameGetsOnePlaceholderAndOneLogLine) {
    plat::sprite_registry_clear();
    plat::log_clear();
    plat::SpriteId a = plat::sprite_get("spr_missing");
    plat::SpriteId b = plat::sprite_get("spr_missing");
    EXPECT_EQ(a, b);
    ASSERT_NE(plat::sprite_data(a), nullptr);
    EXPECT_TRUE(plat::sprite_data(a)->placeholder);
    int lines = 0;
    for (const auto& l : plat::log_lines()) lines += l.find("spr_missing") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(plat::sprite_find("spr_other"), plat::kNoSprite);
    EXPECT_EQ(plat::sprite_data(plat::kNoSprite), nullptr);
}

TEST(Sprite, FrameIndexWrapsFractionalAndNegativeIndices) {
    plat::sprite_registry_clear();
    plat::SpriteDef def;
    def.name = "spr_three";
    def.frames = {square(2, 2, 0), square(2, 2, 0), square(2, 2, 0)};
    plat::SpriteId id = plat::sprite_add(def);
    EXPECT_EQ(plat::sprite_frame_index(id, 1.9), 1);
    // With three frames the fraction is dropped and the index wraps, so 3.0 gives 0 and -1.0 the
    // last frame.
    EXPECT_EQ(plat::sprite_frame_index(id, 3.0), 0);
    EXPECT_EQ(plat::sprite_frame_index(id, -1.0), 2);
}

}  // namespace
