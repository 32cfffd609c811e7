// A 64 x 64 offscreen target for drawing tests: the renderer started on it with the drawing
// state at its defaults (white, opaque, text from its top left), read back pixel by pixel, and
// shut down with the state put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "platform/assets/image.h"

namespace test_support {

class Offscreen64 : public ::testing::Test {
  protected:
    static constexpr int kSize = 64;

    void SetUp() override;
    void TearDown() override;

    // The target as drawn so far in this frame, or as the last frame left it.
    static plat::Image pixels();
    static plat::Rgba pixel(int x, int y);
    // Quads queued so far in this frame.
    static long long quads();
};

}  // namespace test_support
