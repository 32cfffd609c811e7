/*
 * Starts the renderer for each test and shuts it down afterwards, resetting the drawing state both
 * times because it is global and would carry over into the next test.
 */
#include "tests/support/offscreen.h"

#include "platform/render/font.h"
#include "platform/render/render.h"

namespace test_support {
namespace {

void draw_state_defaults() {
    plat::draw_set_colour(plat::c_white);
    plat::draw_set_alpha(1);
    plat::draw_set_halign(plat::HAlign::left);
    plat::draw_set_valign(plat::VAlign::top);
}

}  // namespace

void Offscreen64::SetUp() {
    plat::RenderConfig cfg;
    cfg.backend = plat::RenderBackend::offscreen;
    cfg.width = kSize;
    cfg.height = kSize;
    // A failure here leaves SetUp at once and the test body is not run, but TearDown still is.
    ASSERT_TRUE(plat::render_init(cfg));
    draw_state_defaults();
}

void Offscreen64::TearDown() {
    plat::render_shutdown();
    draw_state_defaults();
    plat::draw_set_font(plat::kNoFont);
}

plat::Image Offscreen64::pixels() {
    plat::Image img;
    EXPECT_TRUE(plat::render_read_pixels(img));
    return img;
}

// Reads back the whole target on each call; to check many points, take pixels() once.
plat::Rgba Offscreen64::pixel(int x, int y) {
    return pixels().at(x, y);
}

long long Offscreen64::quads() {
    return plat::render_stats().quads;
}

}  // namespace test_support
