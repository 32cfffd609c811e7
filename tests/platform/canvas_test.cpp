/*
 * Draws shapes, gradients, lights and noise on small canvases and checks the pixels against
 * geometry worked out by hand. Most shape tests paint in opaque white, so alpha is coverage and
 * its sum over the image can be compared with the true area. Pixel centres lie at half
 * coordinates: pixel (24, 16) is sampled around (24.5, 16.5), which decides the expected values at
 * edges. Colours are straight alpha, and several tests check that clear pixels do not tint or
 * darken their neighbours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/assets/canvas.h"
#include "platform/math/angle.h"

namespace {

using plat::Canvas;
using plat::Image;
using plat::Point;
using plat::Rgba;

using plat::kPi;
// Opaque, so the alpha a shape leaves on an empty canvas is its coverage alone, which area()
// relies on.
const Rgba kWhite{255, 255, 255, 255};

// Total coverage in pixels: the drawn area.
double area(const Image& img) {
    double sum = 0;
    for (const Rgba& p : img.px) sum += p.a / 255.0;
    return sum;
}

TEST(CanvasShapes, CircleIsOpaqueInsideClearOutsideAndSoftAtTheEdge) {
    Canvas cv(32, 32);
    cv.fill_circle(16, 16, 8.3, kWhite);
    const Image& img = cv.image();
    EXPECT_EQ(img.at(16, 16).a, 255);
    EXPECT_EQ(img.at(2, 2).a, 0);
    // This centre is about 9.5 px from the circle's, more than a pixel beyond the radius, so no
    // softening may reach it.
    EXPECT_EQ(img.at(16, 25).a, 0);
    uint8_t edge = img.at(24, 16).a;  // its centre lies 0.2 px outside the circle
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    EXPECT_NEAR(area(img), kPi * 8.3 * 8.3, 2.0);
}

TEST(CanvasShapes, ShapesCoverTheirArea) {
    struct Case {
        const char* what;
        void (*draw)(Canvas&);
        double area;
    };
    // Areas come from plain geometry. The rounded rect is 20 * 12 = 240 less what its corners
    // lose, four 4 x 4 squares minus a circle of radius 4, about 226.3. The line runs 16 across
    // and 12 down, so it is 20 long; its two caps make one circle of radius 1.5.
    const Case cases[] = {
        {"rect on fractions", [](Canvas& c) { c.fill_rect(3.25, 4.5, 10.5, 6, kWhite); }, 63},
        {"rounded rect", [](Canvas& c) { c.fill_rounded_rect(4, 4, 20, 12, 4, kWhite); },
         240 - (4 * 16 - kPi * 16)},
        {"ellipse turned", [](Canvas& c) { c.fill_ellipse(16, 16, 10, 5, 0.6, kWhite); }, kPi * 50},
        {"ring", [](Canvas& c) { c.ring(16, 16, 6, 10, kWhite); }, kPi * (100 - 36)},
        {"diagonal line, round caps",
         [](Canvas& c) {
             c.stroke_line({8, 8}, {24, 20}, 3, kWhite);
         },
         20 * 3 + kPi * 2.25},
    };
    for (const Case& k : cases) {
        Canvas cv(32, 32);
        k.draw(cv);
        // Allows 2% plus one pixel for edge coverage: about 2.3 px on the rect's 63.
        EXPECT_NEAR(area(cv.image()), k.area, 0.02 * k.area + 1) << k.what;
    }
}

TEST(CanvasShapes, LineHasItsWidthAndRoundCaps) {
    Canvas cv(32, 20);
    cv.stroke_line({4, 10}, {28, 10}, 4, kWhite);
    const Image& img = cv.image();
    // Width 4 around y = 10 spans 8 to 12, so exactly rows 8 to 11 are full and 7 and 12 stay
    // clear. The caps have radius 2 and end at x = 30.
    for (int y = 8; y <= 11; ++y) EXPECT_EQ(img.at(16, y).a, 255) << y;
    EXPECT_EQ(img.at(16, 7).a, 0);
    EXPECT_EQ(img.at(16, 12).a, 0);
    EXPECT_GT(img.at(29, 10).a, 200);  // inside the cap, past the end point
    EXPECT_EQ(img.at(31, 10).a, 0);
}

TEST(CanvasPolygon, SquareFillsExactlyItsPixelsEitherWinding) {
    const std::vector<Point> cw{{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    const std::vector<Point> ccw{{4, 4}, {4, 12}, {12, 12}, {12, 4}};
    for (const auto& pts : {cw, ccw}) {
        Canvas cv(16, 16);
        cv.fill_polygon(pts, kWhite);
        const Image& img = cv.image();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The edges lie on pixel borders, so 4 to 12 covers pixels 4 to 11 in full and no
                // pixel in part. Reversing the point order must not change that.
                bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
                EXPECT_EQ(img.at(x, y).a, inside ? 255 : 0) << x << "," << y;
            }
    }
}

TEST(CanvasPolygon, ConcaveShapeLeavesItsNotchEmpty) {
    // A U: the notch between the arms must stay clear.
    Canvas cv(24, 24);
    cv.fill_polygon({{2, 2}, {8, 2}, {8, 16}, {16, 16}, {16, 2}, {22, 2}, {22, 22}, {2, 22}},
                    kWhite);
    const Image& img = cv.image();
    EXPECT_EQ(img.at(12, 8).a, 0);
    EXPECT_EQ(img.at(4, 8).a, 255);
    EXPECT_EQ(img.at(12, 19).a, 255);
    // The 20 x 20 outline less a notch 8 wide and 14 deep: 400 - 112 = 288.
    EXPECT_NEAR(area(img), 400 - 8 * 14, 0.5);
}

TEST(CanvasPolygon, SlantedEdgesAreAntialiasedToTheTrueArea) {
    Canvas cv(20, 20);
    cv.fill_polygon({{0.5, 0.5}, {16.5, 0.5}, {0.5, 16.5}}, kWhite);
    // A right triangle with legs of 16 has area 128. Its long side is the line x + y = 17, which
    // cuts pixel (8, 8) from corner to corner, so that one must be partly covered.
    EXPECT_NEAR(area(cv.image()), 128, 1.0);
    EXPECT_GT(cv.image().at(8, 8).a, 0);
    EXPECT_LT(cv.image().at(8, 8).a, 255);
}

TEST(CanvasPolygon, DegenerateInputDrawsNothing) {
    Canvas cv(8, 8);
    // Two points enclose nothing, a NaN corner voids the whole polygon, and the last triangle is a
    // proper one that lies wholly off the canvas.
    cv.fill_polygon({{1, 1}, {6, 6}}, kWhite);
    cv.fill_polygon({{1, 1}, {6, 1}, {NAN, 5}}, kWhite);
    cv.fill_polygon({{-40, -40}, {-30, -40}, {-30, -30}}, kWhite);
    EXPECT_EQ(area(cv.image()), 0);
}

TEST(CanvasBlend, EachModeCombinesAsStraightAlpha) {
    const Rgba blue{0, 0, 255, 255}, half_red{255, 0, 0, 128};
    struct Case {
        plat::Blend blend;
        Rgba under, expect;
    };
    // Alpha 128 is a weight of about 0.5, so red over blue gives 128 and 127. Atop mixes colour
    // the same way but keeps the alpha below it, 100 in the fifth case and 0 on nothing. Erase
    // lowers alpha and leaves colour alone; add gives 100 + 128 = 228.
    const Case cases[] = {
        {plat::Blend::over, blue, {128, 0, 127, 255}},
        {plat::Blend::over, {}, half_red},  // onto nothing the colour must not darken
        {plat::Blend::atop, blue, {128, 0, 127, 255}},
        {plat::Blend::atop, {}, {}},
        {plat::Blend::atop, {0, 0, 255, 100}, {128, 0, 127, 100}},
        {plat::Blend::erase, blue, {0, 0, 255, 127}},
        {plat::Blend::add, {100, 100, 100, 255}, {228, 100, 100, 255}},
    };
    for (const Case& k : cases) {
        Canvas cv(4, 4);
        cv.clear(k.under);
        cv.set_blend(k.blend);
        cv.fill_rect(0, 0, 4, 4, half_red);
        Rgba got = cv.image().at(1, 1);
        SCOPED_TRACE(int(k.blend));
        EXPECT_NEAR(got.r, k.expect.r, 1);
        EXPECT_NEAR(got.g, k.expect.g, 1);
        EXPECT_NEAR(got.b, k.expect.b, 1);
        EXPECT_NEAR(got.a, k.expect.a, 1);
    }
}

TEST(CanvasPaint, LinearGradientRunsThroughItsStops) {
    Canvas cv(101, 1);
    // The stops are passed out of order, so the paint has to sort them. The ends sit on the
    // centres of the first and last pixels, which puts pixel 50 exactly on the middle stop and
    // lets the checks ask for exact values.
    cv.fill_rect(
        0, 0, 101, 1,
        plat::Paint::linear({0.5, 0}, {100.5, 0},
                            {{1, kWhite}, {0, Rgba{0, 0, 0, 255}}, {0.5, Rgba{255, 0, 0, 255}}}));
    const Image& img = cv.image();
    EXPECT_EQ(img.at(0, 0).r, 0);
    EXPECT_EQ(img.at(50, 0).r, 255);
    EXPECT_EQ(img.at(50, 0).g, 0);
    EXPECT_EQ(img.at(100, 0).g, 255);
    for (int x = 1; x < 50; ++x) EXPECT_GE(img.at(x, 0).r, img.at(x - 1, 0).r);
}

TEST(CanvasPaint, FadeToTransparentKeepsTheColour) {
    // The end stop is transparent black: mixing straight colours would darken the fade.
    Canvas cv(40, 40);
    cv.fill_circle(20, 20, 19,
                   plat::Paint::radial({20, 20}, 19, {{0, Rgba{255, 40, 0, 255}}, {1, Rgba{}}}));
    int seen = 0;
    for (const Rgba& p : cv.image().px)
        if (p.a > 0) {
            ++seen;
            EXPECT_NEAR(p.r, 255, 1);
            EXPECT_NEAR(p.g, 40, 1);
        }
    // The circle covers about 1134 px, so this makes sure the colour checks above really ran over
    // most of it.
    EXPECT_GT(seen, 1000);
    EXPECT_GT(cv.image().at(20, 20).a, cv.image().at(30, 20).a);
}

TEST(CanvasLight, GlowFallsFromItsCentreToNothingAtItsRadius) {
    Canvas cv(64, 64);
    cv.glow(32, 32, 20, Rgba{255, 200, 100, 200});
    const Image& img = cv.image();
    EXPECT_NEAR(img.at(32, 32).a, 200, 2);
    for (int x = 33; x < 52; ++x) EXPECT_LE(img.at(x, 32).a, img.at(x - 1, 32).a) << x;
    // This pixel's centre is 20.5 px away, just past the radius, so it must be fully clear. The
    // fall is in alpha alone: the red checked below stays at 255.
    EXPECT_EQ(img.at(52, 32).a, 0);
    EXPECT_EQ(img.at(32, 60).a, 0);
    EXPECT_EQ(img.at(40, 32).r, 255);
}

TEST(CanvasLight, SphereIsBrightTowardTheLightAndKeepsItsOutline) {
    plat::SphereLight light;  // from the upper left
    Canvas lit(64, 64), flat(64, 64);
    lit.shaded_sphere(32, 32, 24, Rgba{200, 120, 80, 255}, light);
    flat.fill_circle(32, 32, 24, Rgba{200, 120, 80, 255});
    const Image& img = lit.image();
    EXPECT_GT(img.at(22, 22).r, img.at(42, 42).r + 60);
    EXPECT_GT(img.at(32, 32).r, img.at(54, 32).r);  // darker toward the rim
    // Shading may change colour but not coverage, so alpha must match the flat circle pixel for
    // pixel, soft edge included.
    for (size_t i = 0; i < img.px.size(); ++i) ASSERT_EQ(img.px[i].a, flat.image().px[i].a) << i;
    // The highlight sits in the lit quarter.
    size_t best = 0;
    // Searches by green, which starts at 120 and is further from the 255 ceiling than red at 200.
    // The index is then split into column (% 64) and row (/ 64).
    for (size_t i = 0; i < img.px.size(); ++i)
        if (img.px[i].g > img.px[best].g) best = i;
    EXPECT_LT(int(best % 64), 32);
    EXPECT_LT(int(best / 64), 32);
}

TEST(CanvasNoise, SameSeedSameValuesAndSmoothInRange) {
    double lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
        // Runs from negative coordinates to positive ones, so cells on both sides of zero are
        // sampled.
        double x = i * 0.173 - 50, y = i * 0.071 - 20;
        double v = plat::value_noise(7, x, y);
        ASSERT_EQ(v, plat::value_noise(7, x, y));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1);
        // A step of 0.001 may move the value by 0.01 at most; a jump at a cell border would break
        // this.
        ASSERT_NEAR(v, plat::value_noise(7, x + 0.001, y), 0.01);
        double f = plat::fractal_noise(7, x, y, 4);
        ASSERT_GE(f, 0);
        ASSERT_LE(f, 1);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.2);  // it varies, not a constant
    EXPECT_GT(hi, 0.8);
}

TEST(CanvasNoise, SeedsGiveDifferentFields) {
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        differ += std::abs(plat::value_noise(1, i * 0.37, 0.5) -
                           plat::value_noise(2, i * 0.37, 0.5)) > 0.05;
        double h = plat::hash_unit(9, uint32_t(i));
        ASSERT_GE(h, 0);
        // The range leaves 1 out, unlike the noise above, so scaling by n and cutting to an
        // integer stays below n.
        ASSERT_LT(h, 1);
        ASSERT_EQ(h, plat::hash_unit(9, uint32_t(i)));
    }
    // Asks for a clear difference at more than half the points, so seeds that merely nudge the
    // field a little would fail.
    EXPECT_GT(differ, 50);
    EXPECT_NE(plat::hash_unit(9, 0), plat::hash_unit(10, 0));
}

TEST(CanvasScale, ShrinkingAveragesAndGrowingLendsNoColourFromClearPixels) {
    Image checks(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) checks.at(x, y) = (x + y) % 2 ? kWhite : Rgba{0, 0, 0, 255};
    Image half = plat::image_scaled(checks, 4, 4);
    ASSERT_EQ(half.w, 4);
    ASSERT_EQ(half.h, 4);
    // Every 2 x 2 block holds two white and two black pixels, so averaging gives 127.5, while
    // picking single pixels would give 0 or 255.
    for (const Rgba& p : half.px) EXPECT_NEAR(p.r, 128, 2);

    Image edge(4, 4);  // left half red, right half clear black
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) edge.at(x, y) = Rgba{255, 0, 0, 255};
    Image big = plat::image_scaled(edge, 16, 16);
    ASSERT_EQ(big.w, 16);
    bool soft = false;
    for (const Rgba& p : big.px)
        if (p.a > 0) {
            // Pixels between the halves blend red with clear black. Colour has to be weighted by
            // alpha, so they lose opacity but stay fully red; `soft` proves that such pixels
            // exist.
            EXPECT_EQ(p.r, 255);
            soft = soft || p.a < 255;
        }
    EXPECT_TRUE(soft);
    // A zero size gives an empty image, not a failure.
    EXPECT_TRUE(plat::image_scaled(edge, 0, 5).empty());
}

}  // namespace
