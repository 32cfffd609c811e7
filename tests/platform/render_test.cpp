/*
 * Checks the drawing layer by painting small scenes and reading the pixels back, mostly from a
 * 64x64 offscreen target that the fixtures bring up. A typical test begins a frame, sets the draw
 * state, draws and calls pixels(), then looks at single points within a tolerance or compares
 * whole pictures channel by channel. Several tests paint one scene by two routes, such as in one
 * call and copy by copy, and want equal pixels. The renderer, the draw state and the sprite and
 * font registries are shared by the process, so fixtures clear what they use, and the RenderNone
 * and RenderWindow tests start or stop the renderer themselves.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "tests/support/offscreen.h"
#include "tests/support/temp_dir.h"

namespace {

using plat::Rgba;

constexpr uint32_t kRed = plat::make_colour_rgb(255, 0, 0);
constexpr uint32_t kGreen = plat::make_colour_rgb(0, 255, 0);
constexpr uint32_t kBlue = plat::make_colour_rgb(0, 0, 255);
constexpr uint32_t kYellow = plat::make_colour_rgb(255, 255, 0);
// The text tests are skipped on a machine that has no font at this path.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

::testing::AssertionResult near_colour(const Rgba& p, uint32_t c, int tol = 3) {
    // Alpha is not looked at. The default tolerance takes up rounding in blends; callers pass 0
    // where a colour must arrive unchanged. The channels are printed as int, since a byte would be
    // written as a character.
    int dr = std::abs(p.r - plat::colour_red(c)), dg = std::abs(p.g - plat::colour_green(c)),
        db = std::abs(p.b - plat::colour_blue(c));
    if (dr <= tol && dg <= tol && db <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ") wanted ("
           << plat::colour_red(c) << "," << plat::colour_green(c) << "," << plat::colour_blue(c)
           << ")";
}

plat::Image filled(int w, int h, Rgba c) {
    plat::Image img(w, h);
    for (Rgba& p : img.px) p = c;
    return img;
}

// Registers a sprite with one frame. The origin is the point of the image that lands on the draw
// position: origin (1, 3) drawn at (20, 30) puts the top-left corner at (19, 27). Adding a name
// that is already taken replaces that sprite's art and returns the same id.
plat::SpriteId add_sprite(const std::string& name, plat::Image img, double xo = 0, double yo = 0) {
    plat::SpriteDef def;
    def.name = name;
    def.frames = {std::move(img)};
    def.xorig = xo;
    def.yorig = yo;
    return plat::sprite_add(std::move(def));
}

// 16x16 with its origin in the middle: a green 4x4 centre and a red 4x4 marker to its right,
// so wherever the marker lands shows how the sprite was turned.
plat::SpriteId marker_sprite() {
    plat::Image img(16, 16);
    // The red block covers columns 12 to 15 and rows 6 to 9, so its centre is (14, 8). That is 6
    // to the right of the origin (8, 8) and level with it, the offset expected of the plain case.
    for (int y = 6; y < 10; ++y) {
        for (int x = 6; x < 10; ++x) img.at(x, y) = {0, 255, 0, 255};
        for (int x = 12; x < 16; ++x) img.at(x, y) = {255, 0, 0, 255};
    }
    return add_sprite("spr_marker", std::move(img), 8, 8);
}

class RenderOffscreen : public test_support::Offscreen64 {
  protected:
    void SetUp() override {
        // Sprites outlive the renderer, so the registry is emptied before the base class brings up
        // a new one; otherwise a test would start with the sprites of the test before it.
        plat::sprite_registry_clear();
        Offscreen64::SetUp();
    }
};

TEST_F(RenderOffscreen, StartsWithTheConfiguredTarget) {
    EXPECT_EQ(plat::render_backend(), plat::RenderBackend::offscreen);
    EXPECT_TRUE(plat::render_draws());
    EXPECT_EQ(plat::render_target_width(), 64);
    EXPECT_EQ(plat::render_target_height(), 64);
    plat::render_begin_frame(plat::c_black);
    plat::Image img = pixels();
    EXPECT_EQ(img.w, 64);
    EXPECT_EQ(img.h, 64);
}

TEST_F(RenderOffscreen, FilledRectangleReadsBackInItsColour) {
    plat::render_begin_frame(plat::c_black);
    plat::draw_set_colour(kRed);
    // The right and bottom edges are exclusive: 10 to 20 fills columns 10 to 19, and 10 to 30
    // fills rows 10 to 29. The points below stand on the last lit and the first dark pixel on
    // those sides.
    plat::draw_rectangle(10, 10, 20, 30, false);
    plat::Image img = pixels();
    EXPECT_TRUE(near_colour(img.at(10, 10), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(19, 29), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(15, 20), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(9, 20), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(20, 20), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(15, 30), plat::c_black, 0));
    EXPECT_EQ(img.at(15, 20).a, 255);
}

TEST_F(RenderOffscreen, SpriteLandsAroundItsOrigin) {
    plat::SpriteId spr = add_sprite("spr_block", filled(4, 4, {0, 255, 0, 255}), 1, 3);
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite(spr, 0, 20, 30);  // covers x 19..22, y 27..30
    plat::Image img = pixels();
    EXPECT_TRUE(near_colour(img.at(19, 27), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(22, 30), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(18, 28), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(23, 28), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(20, 26), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(20, 31), plat::c_black, 0));
}

// Angles are in degrees, counter-clockwise on a screen whose y grows downwards, so 90 takes the
// marker from (6, 0) to (0, -6). The scale acts before the turn: mirrored and then turned by 90,
// the marker goes from (6, 0) to (-6, 0) and on to (0, 6).
struct TurnCase {
    const char* name;
    double xs, ys, rot;
    int dx, dy;  // where the marker's centre lands relative to the draw position
};

class RenderTurn : public RenderOffscreen, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RenderTurn, MarkerLandsWhereTheTransformPutsIt) {
    const TurnCase& c = GetParam();
    plat::SpriteId spr = marker_sprite();
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite_ext(spr, 0, 32, 32, c.xs, c.ys, c.rot, plat::c_white, 1);
    plat::Image img = pixels();
    // Sample the pixel whose centre is nearest the marker's centre.
    EXPECT_TRUE(near_colour(img.at(32 + c.dx, 32 + c.dy), kRed));
    // The green centre lies around the origin, so it stays under the draw position whatever the
    // turn or scale.
    EXPECT_TRUE(near_colour(img.at(32, 32), kGreen));
    // Unless the marker belongs at the plain offset, that place must be empty, or a sprite drawn
    // twice would pass. Doubled, the green reaches 4 from the origin and the red starts at 8, so
    // offset 6 falls in the clear gap between them.
    if (c.dx != 6 || c.dy != 0) {
        EXPECT_TRUE(near_colour(img.at(38, 32), plat::c_black));
    }
}

INSTANTIATE_TEST_SUITE_P(RenderOffscreen, RenderTurn,
                         ::testing::Values(TurnCase{"plain", 1, 1, 0, 6, 0},
                                           TurnCase{"ccw90_points_up", 1, 1, 90, 0, -6},
                                           TurnCase{"half_turn", 1, 1, 180, -6, 0},
                                           TurnCase{"ccw270_points_down", 1, 1, 270, 0, 6},
                                           TurnCase{"mirrored_x", -1, 1, 0, -6, 0},
                                           TurnCase{"mirrored_y_keeps_marker", 1, -1, 0, 6, 0},
                                           TurnCase{"mirrored_then_turned", -1, 1, 90, 0, 6},
                                           TurnCase{"doubled", 2, 2, 0, 12, 0}),
                         [](const ::testing::TestParamInfo<TurnCase>& i) {
                             // GoogleTest makes this part of the test's name, where only letters,
                             // digits and underscores are allowed and each name must be unique.
                             return std::string(i.param.name);
                         });

// Every pixel its own colour, so a texel out of place anywhere shows.
plat::Image patterned(int w, int h) {
    // Red tells the column and green the row. Neither wraps past 255 up to 17 columns (40 + 13 *
    // 16 = 248) and 14 rows (30 + 17 * 13 = 251), so larger images would need smaller steps.
    plat::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = {uint8_t(40 + 13 * x), uint8_t(30 + 17 * y), uint8_t(7 * x * y % 256),
                            255};
    return img;
}

struct Diff {
    int max = 0;
    long long over = 0;  // channels apart by more than 8
};

// Compares red, green and blue but not alpha. It walks the pixels of a and uses the same index in
// b, so both pictures must have the same size.
Diff compare(const plat::Image& a, const plat::Image& b) {
    Diff d;
    for (size_t i = 0; i < a.px.size(); ++i)
        for (int c : {std::abs(a.px[i].r - b.px[i].r), std::abs(a.px[i].g - b.px[i].g),
                      std::abs(a.px[i].b - b.px[i].b)}) {
            d.max = std::max(d.max, c);
            d.over += c > 8;
        }
    return d;
}

struct QuarterCase {
    const char* name;
    double x, y, xs, ys, rot;
};

class RenderQuarterTurn : public RenderOffscreen,
                          public ::testing::WithParamInterface<QuarterCase> {};

// A whole quarter turn on the software renderer is drawn upright from a turned texture: every
// pixel shows the texel its centre turns back onto (the turned quad SDL drew before misplaced
// some by one).
TEST_P(RenderQuarterTurn, TurnedTextureShowsEachTexelWhereTheTurnPutsIt) {
    const QuarterCase& c = GetParam();
    const plat::Image art = patterned(12, 7);
    // An image that is not square, with its origin off the middle, makes swapped axes or a wrong
    // pivot show.
    const double xo = 3, yo = 2;
    plat::SpriteId spr = add_sprite("spr_pattern", art, xo, yo);
    auto draw = [&](double rot) {
        plat::render_begin_frame(plat::c_black);
        plat::draw_sprite_ext(spr, 0, c.x, c.y, c.xs, c.ys, rot, plat::c_white, 1);
        return pixels();
    };
    const plat::Image turned = draw(c.rot);
    const double a = c.rot * 3.14159265358979323846 / 180, cs = std::cos(a), sn = std::sin(a);
    plat::Image want(turned.w, turned.h);
    for (int y = 0; y < want.h; ++y)
        for (int x = 0; x < want.w; ++x) {
            // Works backwards from the centre of a target pixel: take off the draw position, undo
            // the turn, undo the scale, add the origin. For the case ccw, pixel (32, 25) gives dx
            // = 2.5 and dy = -4.5, so u = 4.5 + 3 = 7.5 and v = 2.5 + 2 = 4.5, which is texel (7,
            // 4).
            double dx = x + 0.5 - c.x, dy = y + 0.5 - c.y;
            double u = (dx * cs - dy * sn) / c.xs + xo, v = (dx * sn + dy * cs) / c.ys + yo;
            // The bounds are tested before the cast to int, because the cast cuts towards zero and
            // would turn -0.5 into texel 0.
            bool in = u >= 0 && v >= 0 && u < art.w && v < art.h;
            want.at(x, y) = in ? art.at(int(u), int(v)) : Rgba{0, 0, 0, 255};
        }
    Diff d = compare(turned, want);
    // No tolerance here: a single texel out of place changes some channel, since neighbouring
    // texels of the pattern differ.
    EXPECT_EQ(d.max, 0) << d.over << " channels off";
}

INSTANTIATE_TEST_SUITE_P(RenderOffscreen, RenderQuarterTurn,
                         ::testing::Values(QuarterCase{"ccw", 30, 30, 1, 1, 90},
                                           QuarterCase{"cw", 30, 30, 1, 1, -90},
                                           QuarterCase{"ccw_as_450", 30, 30, 1, 1, 450},
                                           QuarterCase{"stretched", 20, 40, 3, 2, 90},
                                           QuarterCase{"mirrored", 30, 30, -1, 1, -90},
                                           QuarterCase{"flipped", 30, 30, 2, -1, 90}),
                         [](const ::testing::TestParamInfo<QuarterCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(RenderOffscreen, HalfAlphaBlendsWithWhatIsBelow) {
    plat::SpriteId spr = add_sprite("spr_red", filled(8, 8, {255, 0, 0, 255}));
    plat::render_begin_frame(kBlue);
    plat::draw_sprite_ext(spr, 0, 4, 4, 1, 1, 0, plat::c_white, 0.5);
    // The sprite got its alpha as an argument; the rectangle takes it from the draw state. Both
    // routes should blend alike: half red over blue gives about (128, 0, 127), half white over
    // blue about (128, 128, 255).
    plat::draw_set_alpha(0.5);
    plat::draw_set_colour(plat::c_white);
    plat::draw_rectangle(30, 30, 40, 40, false);
    plat::Image img = pixels();
    EXPECT_TRUE(near_colour(img.at(8, 8), plat::make_colour_rgb(128, 0, 127)));
    EXPECT_TRUE(near_colour(img.at(35, 35), plat::make_colour_rgb(128, 128, 255)));
}

TEST_F(RenderOffscreen, SpriteColourTintsItsPixels) {
    // White art shows the tint itself: red and green stay full and blue drops to 0.
    plat::SpriteId spr = add_sprite("spr_white", filled(8, 8, {255, 255, 255, 255}));
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite_ext(spr, 0, 4, 4, 1, 1, 0, kYellow, 1);
    EXPECT_TRUE(near_colour(pixels().at(8, 8), kYellow));
}

TEST_F(RenderOffscreen, WorldAndInterfaceSpacesFillTheTarget) {
    plat::render_begin_frame(plat::c_black);
    plat::draw_set_colour(kRed);
    // A 32x32 view at (100, 100) fills the 64x64 target: everything is doubled and shifted.
    plat::render_use_world(100, 100, 32, 32);
    // The left edge lands at (108 - 100) * 64 / 32 = 16 and the right at (116 - 100) * 2 = 32,
    // which is exclusive.
    plat::draw_rectangle(108, 108, 116, 116, false);  // target 16..31
    plat::draw_set_colour(kGreen);
    // A 128x128 interface on the same target: everything is halved.
    plat::render_use_gui(128, 128);
    // Interface units no longer depend on the world view set above: 80 * 64 / 128 = 40, and 112
    // gives 56, which is exclusive.
    plat::draw_rectangle(80, 80, 112, 112, false);  // target 40..55
    plat::Image img = pixels();
    EXPECT_TRUE(near_colour(img.at(16, 16), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(31, 31), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(15, 20), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(32, 20), plat::c_black, 0));
    EXPECT_TRUE(near_colour(img.at(40, 40), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(55, 55), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(56, 48), plat::c_black, 0));
}

// One shape and the target points that prove it. The call is kept as a function because each shape
// takes other arguments; it runs later, inside the test, once a frame has begun and the colour is
// set.
struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    std::vector<std::pair<int, int>> lit, dark;
};

class RenderShapes : public RenderOffscreen, public ::testing::WithParamInterface<ShapeCase> {};

// The software rasteriser may put a thin edge one pixel off, so a lit point only needs a lit
// neighbour; the dark points are far enough from every edge.
bool lit_near(const plat::Image& img, int x, int y) {
    // All eight neighbours are read, so a lit point has to lie at least one pixel inside the
    // picture.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (near_colour(img.at(x + dx, y + dy), kYellow, 8)) return true;
    return false;
}

TEST_P(RenderShapes, CoverTheirPixelsAndNoMore) {
    const ShapeCase& c = GetParam();
    plat::render_begin_frame(plat::c_black);
    plat::draw_set_colour(kYellow);
    c.draw();
    plat::Image img = pixels();
    for (auto [x, y] : c.lit) EXPECT_TRUE(lit_near(img, x, y)) << "at " << x << "," << y;
    for (auto [x, y] : c.dark)
        EXPECT_TRUE(near_colour(img.at(x, y), plat::c_black, 8)) << "at " << x << "," << y;
}

// The points follow from the geometry. An outline from 10 to 30 lies on columns 10 and 29, so 11
// and 28 must stay dark. A radius of 10 around 32 spans 22 to 42. A width of 4 around y = 20
// covers rows 18 to 21. The thin line is given at y = 50.5 because that is the centre of pixel row
// 50; on a whole number it would lie on the border between two rows.
INSTANTIATE_TEST_SUITE_P(
    RenderOffscreen, RenderShapes,
    ::testing::Values(ShapeCase{"rectangle_outline",
                                [] { plat::draw_rectangle(10, 10, 30, 30, true); },
                                {{10, 20}, {29, 20}, {20, 10}, {20, 29}},
                                {{20, 20}, {11, 20}, {28, 20}, {20, 11}, {9, 20}, {30, 20}}},
                      ShapeCase{"circle_filled",
                                [] { plat::draw_circle(32, 32, 10, false); },
                                {{32, 32}, {39, 32}, {24, 32}, {32, 24}},
                                {{43, 32}, {20, 32}, {41, 41}, {23, 23}}},
                      ShapeCase{"circle_outline",
                                [] { plat::draw_circle(32, 32, 10, true); },
                                {{41, 32}, {22, 32}, {32, 22}, {32, 41}},
                                {{32, 32}, {36, 32}, {43, 32}, {32, 28}}},
                      ShapeCase{"line_one_pixel",
                                [] { plat::draw_line(10, 50.5, 50, 50.5); },
                                {{12, 50}, {30, 50}, {48, 50}},
                                {{30, 48}, {30, 52}, {5, 50}, {55, 50}}},
                      ShapeCase{"line_with_width",
                                [] { plat::draw_line_width(10, 20, 50, 20, 4); },
                                {{30, 18}, {30, 21}, {12, 20}},
                                {{30, 16}, {30, 23}, {55, 20}}},
                      ShapeCase{"triangle_filled",
                                [] { plat::draw_triangle(10, 10, 40, 10, 10, 40, false); },
                                {{12, 12}, {30, 12}, {12, 30}},
                                {{30, 30}, {38, 38}, {8, 20}}},
                      ShapeCase{
                          "triangle_outline",
                          [] { plat::draw_triangle(10.5, 10.5, 40.5, 10.5, 10.5, 40.5, true); },
                          {{25, 10}, {10, 25}},
                          {{15, 15}, {30, 30}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

TEST_F(RenderOffscreen, FourColourRectangleBlendsItsCorners) {
    plat::render_begin_frame(plat::c_black);
    // The first two colours belong to the top corners and the last two to the bottom ones.
    plat::draw_rectangle_colour(0, 0, 64, 64, kRed, kRed, kBlue, kBlue, false);
    plat::Image img = pixels();
    // Colours are those at pixel centres, so even rows near an edge are slightly mixed: row 1 is
    // 1.5 / 64 of the way down, giving red of about 249 and blue of about 6. Row 32 lies just past
    // the middle, hence the tolerance of 6 there.
    EXPECT_GT(img.at(32, 1).r, 240);
    EXPECT_LT(img.at(32, 1).b, 15);
    EXPECT_GT(img.at(32, 62).b, 240);
    EXPECT_LT(img.at(32, 62).r, 15);
    EXPECT_TRUE(near_colour(img.at(32, 32), plat::make_colour_rgb(128, 0, 128), 6));
}

TEST_F(RenderOffscreen, SpritePartDrawsTheClippedRegionAtItsPlace) {
    plat::Image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.at(x, y) = x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
    // The origin is set only to show that a part ignores it. If it counted, the first part would
    // start at 6 instead of 10 and cover the pixel (9, 12) that must stay black.
    plat::SpriteId spr = add_sprite("spr_halves", std::move(img), 4, 4);
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite_part(spr, 0, 4, 0, 4, 8, 10, 10);  // the green half, origin ignored
    // A region hanging off the left edge: only sprite columns 0..1 exist, two pixels in.
    plat::draw_sprite_part(spr, 0, -2, 0, 4, 8, 30, 10);
    plat::Image out = pixels();
    EXPECT_TRUE(near_colour(out.at(10, 10), kGreen, 0));
    EXPECT_TRUE(near_colour(out.at(13, 17), kGreen, 0));
    EXPECT_TRUE(near_colour(out.at(9, 12), plat::c_black, 0));
    EXPECT_TRUE(near_colour(out.at(14, 12), plat::c_black, 0));
    // Column c of the second region lands at 30 + (c + 2). Columns -2 and -1 do not exist, so 30
    // and 31 stay black; columns 0 and 1 land on 32 and 33, and the region ends before 34.
    EXPECT_TRUE(near_colour(out.at(31, 12), plat::c_black, 0));
    EXPECT_TRUE(near_colour(out.at(32, 12), kRed, 0));
    EXPECT_TRUE(near_colour(out.at(33, 12), kRed, 0));
    EXPECT_TRUE(near_colour(out.at(34, 12), plat::c_black, 0));
}

TEST_F(RenderOffscreen, SpriteGeneralTurnsAboutTheRegionCornerWithCornerColours) {
    plat::SpriteId spr = add_sprite("spr_white", filled(8, 8, {255, 255, 255, 255}), 4, 4);
    plat::render_begin_frame(plat::c_black);
    // Turned a quarter counter-clockwise about its top-left at (40, 40): it now spans
    // x 40..47, y 32..39, and the old top edge (red) runs down the left side.
    plat::draw_sprite_general(spr, 0, 0, 0, 8, 8, 40, 40, 1, 1, 90, kRed, kRed, kBlue, kBlue, 1);
    plat::Image img = pixels();
    // The limits leave room for the ramp between the edges: the first pixel's centre is already
    // 0.5 / 8 of the way from red to blue. The last check lies below the pivot, where the region
    // would have been without the turn.
    EXPECT_GT(img.at(40, 36).r, 200);
    EXPECT_LT(img.at(40, 36).b, 60);
    EXPECT_GT(img.at(47, 36).b, 200);
    EXPECT_TRUE(near_colour(img.at(44, 44), plat::c_black, 0));
}

TEST_F(RenderOffscreen, FlatDrawKeepsTheShapeInOneColour) {
    plat::Image img = filled(8, 8, {0, 0, 255, 255});
    // A clear corner in blue art. The clear texels must stay clear in the flat draw, and the blue
    // must be replaced: an ordinary yellow tint on blue would leave no channel lit and come out
    // black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) img.at(x, y).a = 0;
    plat::SpriteId spr = add_sprite("spr_notched", std::move(img));
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite_flat(spr, 0, 10, 10, 1, 1, 0, kYellow, 1);
    plat::Image out = pixels();
    EXPECT_TRUE(near_colour(out.at(15, 15), kYellow));
    EXPECT_TRUE(near_colour(out.at(11, 11), plat::c_black));
}

TEST_F(RenderOffscreen, HueTurnMovesRedTowardsGreenAndBlue) {
    plat::SpriteId spr = add_sprite("spr_red", filled(8, 8, {255, 0, 0, 255}));
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite_hue(spr, 0, 0, 0, 1, 1, 0, plat::c_white, 1, 0);
    plat::draw_sprite_hue(spr, 0, 10, 0, 1, 1, 0, plat::c_white, 1, 120);
    plat::draw_sprite_hue(spr, 0, 20, 0, 1, 1, 0, plat::c_white, 1, 240);
    plat::draw_sprite_hue(spr, 0, 30, 0, 1, 1, 0, plat::c_white, 1, -240);  // same as 120
    plat::Image img = pixels();
    EXPECT_TRUE(near_colour(img.at(4, 4), kRed, 0));
    // A turn of hue need not land on a pure primary, so the test only asks that the expected
    // channel leads the others by more than 60.
    Rgba g = img.at(14, 4), b = img.at(24, 4);
    EXPECT_GT(g.g, g.r + 60);
    EXPECT_GT(g.g, g.b + 60);
    EXPECT_GT(b.b, b.r + 60);
    EXPECT_GT(b.b, b.g + 60);
    // -240 + 360 = 120, so this copy is held against the colour measured for 120 and not against a
    // constant.
    EXPECT_TRUE(near_colour(img.at(34, 4), plat::make_colour_rgb(g.r, g.g, g.b), 1));
}

// Each hue of a 10 x 10 sprite is a 12 x 12 texture: room for three in the budget.
TEST_F(RenderOffscreen, HueCacheStaysInItsBudgetAndRepaintsAnEvictedHueTheSame) {
    // 144 pixels of 4 bytes are 576 bytes, so the budget set below is 1728.
    constexpr long long kEntry = 12 * 12 * 4;
    // The budget is a setting of the whole renderer. The destructor puts it back however the test
    // is left, and as a local it runs before TearDown.
    struct Restore {
        ~Restore() { plat::render_set_hue_cache_budget(plat::kHueCacheBudget); }
    } restore;
    plat::render_set_hue_cache_budget(3 * kEntry);
    plat::SpriteId spr = add_sprite("spr_pattern", patterned(10, 10));
    auto draw = [&](double hue) {
        plat::render_begin_frame(plat::c_black);
        plat::draw_sprite_hue(spr, 0, 20, 20, 2, 2, 0, plat::c_white, 1, hue);
        plat::render_end_frame();
        return pixels();
    };
    plat::Image first = draw(10);
    // held is the number of hues the cache should have after each draw: hue 10 is in it already,
    // so hue 20 makes 2 and hue 30 makes 3. From hue 40 on, one texture must go for each that
    // comes, and the count stays at 3.
    for (int hue = 20, held = 2; hue <= 60; hue += 10, held = std::min(3, held + 1)) {
        draw(hue);
        plat::RenderStats st = plat::render_stats();
        EXPECT_LE(st.hue_cache_bytes, 3 * kEntry) << "hue " << hue;
        EXPECT_EQ(st.hue_cache_entries, held) << "hue " << hue;
    }
    plat::Image again = draw(10);  // long gone from the cache
    EXPECT_EQ(compare(first, again).max, 0);
    EXPECT_GT(compare(first, draw(0)).max, 20);  // and it was turned in hue at all

    // A budget below one texture keeps the last one alone; a hue of 0 is the sprite itself.
    plat::render_set_hue_cache_budget(kEntry / 2);
    // A lower budget takes effect at once, without waiting for a draw: one entry of 576 bytes is
    // already more than the 288 allowed, so none is left.
    EXPECT_EQ(plat::render_stats().hue_cache_entries, 0);
    draw(70);
    EXPECT_EQ(plat::render_stats().hue_cache_entries, 1);
    // 360 comes round to 0, which needs no turned texture, so the entry for hue 70 stays the only
    // one.
    draw(360);
    EXPECT_EQ(plat::render_stats().hue_cache_entries, 1);
}

TEST_F(RenderOffscreen, ReplacedSpriteIsDrawnWithItsNewPixels) {
    plat::SpriteId spr = add_sprite("spr_swap", filled(8, 8, {255, 0, 0, 255}));
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite(spr, 0, 0, 0);
    EXPECT_TRUE(near_colour(pixels().at(4, 4), kRed, 0));
    // Same name, so the id stays valid while the art behind it changes. The red texture has been
    // used in this very frame; the next draw must not take it again.
    ASSERT_EQ(add_sprite("spr_swap", filled(8, 8, {0, 255, 0, 255})), spr);
    plat::draw_sprite(spr, 0, 0, 0);
    EXPECT_TRUE(near_colour(pixels().at(4, 4), kGreen, 0));
}

TEST_F(RenderOffscreen, EachFrameOfASpriteIsDrawnFromItsOwnCell) {
    plat::SpriteDef def;
    def.name = "spr_frames";
    def.frames = {filled(4, 4, {255, 0, 0, 255}), filled(4, 4, {0, 255, 0, 255}),
                  filled(4, 4, {0, 0, 255, 255})};
    plat::SpriteId spr = plat::sprite_add(std::move(def));
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite(spr, 0, 0, 0);
    // A fractional frame number is cut down, not rounded: 1.7 shows frame 1 in green, where
    // rounding would show frame 2 in blue.
    plat::draw_sprite(spr, 1.7, 10, 0);
    plat::draw_sprite(spr, 5, 20, 0);  // wraps to frame 2
    plat::Image img = pixels();
    // Opposite corners are read for each copy, since a cell that is off by a texel shows at its
    // edge first.
    EXPECT_TRUE(near_colour(img.at(0, 0), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(3, 3), kRed, 0));
    EXPECT_TRUE(near_colour(img.at(10, 0), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(13, 3), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(20, 0), kBlue, 0));
    EXPECT_TRUE(near_colour(img.at(23, 3), kBlue, 0));
}

TEST_F(RenderOffscreen, SameTextureDrawsShareOneDrawCall) {
    plat::SpriteId a = add_sprite("spr_a", filled(4, 4, {255, 0, 0, 255}));
    plat::SpriteId b = add_sprite("spr_b", filled(4, 4, {0, 255, 0, 255}));
    plat::render_begin_frame(plat::c_black);
    for (int i = 0; i < 50; ++i) plat::draw_sprite(a, 0, i, i);
    plat::render_end_frame();
    // Draws that follow each other with the same texture are joined into one call, while each copy
    // still counts as a quad.
    EXPECT_EQ(plat::render_stats().draw_calls, 1);
    EXPECT_EQ(plat::render_stats().quads, 50);

    plat::render_begin_frame(plat::c_black);
    for (int i = 0; i < 10; ++i) plat::draw_sprite(a, 0, i, 0);
    for (int i = 0; i < 10; ++i) plat::draw_sprite(b, 0, i, 10);
    plat::draw_rectangle(0, 0, 4, 4, false);
    for (int i = 0; i < 10; ++i) plat::draw_sprite(a, 0, i, 20);
    plat::render_end_frame();
    // Order on screen has to be kept, so only neighbours can share a call: the sprites of a, those
    // of b, the rectangle, and a again make four. The last run cannot join the first, because it
    // lies over what came between. The quads are 10 + 10 + 1 + 10 = 31.
    EXPECT_EQ(plat::render_stats().draw_calls, 4);
    EXPECT_EQ(plat::render_stats().quads, 31);

    plat::render_begin_frame(plat::c_black);
    // Beginning a frame sets the counts back to 0, so they have to be read before the next one
    // begins.
    EXPECT_EQ(plat::render_stats().draw_calls, 0);
    EXPECT_EQ(plat::render_stats().quads, 0);
}

// ---- many copies of one image, which the offscreen backend blends into the target itself

// How far two pictures are apart, channel by channel (alpha included).
struct Apart {
    int most = 0;
    long long channels = 0;  // that differ at all
};

// Stricter than compare: alpha counts too, and so does the smallest difference. Pixels beyond the
// shorter picture are passed over, so it says nothing about two pictures of different size.
Apart apart(const plat::Image& a, const plat::Image& b) {
    Apart d;
    for (size_t i = 0; i < a.px.size() && i < b.px.size(); ++i)
        for (int c : {a.px[i].r - b.px[i].r, a.px[i].g - b.px[i].g, a.px[i].b - b.px[i].b,
                      a.px[i].a - b.px[i].a}) {
            d.most = std::max(d.most, std::abs(c));
            d.channels += c != 0;
        }
    return d;
}

// Copies of every kind SDL draws differently: upright and turned, stretched, mirrored, quarter
// and half turns, tiny and large, off the edges, tinted or not, opaque or not.
std::vector<plat::SpriteDraw> mixed_draws(int n, unsigned seed) {
    // A small generator with its state in seed. Unsigned arithmetic wraps, so a seed gives its
    // list again on each run. The low 8 bits are dropped, as they repeat after few steps in a
    // generator of this kind; the other 24 make a fraction from 0 up to but not including 1. A
    // fraction of 0.5 between -12 and 76 gives 32.
    auto next = [&seed](double lo, double hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * double(seed >> 8) / double(1u << 24);
    };
    std::vector<plat::SpriteDraw> out;
    for (int i = 0; i < n; ++i) {
        plat::SpriteDraw d;
        d.x = next(-12, 76);
        d.y = next(-12, 76);
        d.xscale = next(0.2, 4);
        d.yscale = i % 2 ? d.xscale : next(0.2, 4);
        const double turns[] = {0, 0, 0, 90, 180, -90, 0};
        // Every third copy takes its turn from the table, which i / 3 walks through: i = 9 gives
        // 90 and i = 12 gives 180. The others get a free angle. The zeros in the table keep
        // upright copies common.
        d.rot = i % 3 ? next(-360, 360) : turns[i / 3 % 7];
        if (i % 11 == 5) d.xscale = -d.xscale;
        // With the alpha below, i % 4 picks the mix: 0 is untinted and opaque, 1 is tinted and
        // opaque, 2 and 3 are tinted with an alpha of their own.
        d.colour = i % 4 == 0 ? plat::c_white
                              : plat::make_colour_rgb(int(next(0, 255)), int(next(0, 255)),
                                                      int(next(0, 255)));
        d.alpha = i % 4 < 2 ? 1 : next(0, 1);
        out.push_back(d);
    }
    return out;
}

TEST_F(RenderOffscreen, ManyCopiesBlendedIntoTheTargetLookAsDrawnOneByOne) {
    // An even opaque image (as the pixel particle), a soft round one with clear corners, and an
    // even translucent one.
    plat::Image soft(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // Distance from the centre, with 1 at the rim. Alpha falls off as 1 - d * d, so d =
            // 0.5 gives 191. In the corners d is about 1.36 and the formula would go negative,
            // which must not be cast to a byte, so from 1 on alpha is set to 0.
            double d = std::hypot(x - 11.5, y - 11.5) / 12;
            soft.at(x, y) = {uint8_t(255 - 9 * x), uint8_t(40 + 8 * y), 200,
                             uint8_t(d >= 1 ? 0 : 255 * (1 - d * d))};
        }
    const plat::SpriteId images[] = {
        add_sprite("spr_even", filled(3, 3, {255, 255, 255, 255}), 1.5, 1.5),
        add_sprite("spr_soft", soft, 12, 12),
        add_sprite("spr_glass", filled(5, 5, {250, 20, 60, 128}), 2, 1)};
    plat::SurfaceId surf = plat::surface_create(48, 40);
    // Paints the whole scene by one of two routes: all copies in a single call, or one call for
    // each. Everything else is the same, so any difference between the pictures comes from the
    // route.
    auto picture = [&](plat::SpriteId spr, const std::vector<plat::SpriteDraw>& draws,
                       bool on_surface, bool at_once) {
        plat::render_begin_frame(plat::c_black);
        if (on_surface) {
            // EXPECT and not ASSERT, because a failed ASSERT returns without a value and cannot be
            // used in a lambda that returns an Image.
            EXPECT_TRUE(plat::surface_set_target(surf));
            plat::draw_clear_alpha(kBlue, 0.4);
        }
        // Translucent on the surface, so the blends have an alpha below to mix with too.
        plat::draw_set_alpha(on_surface ? 0.5 : 1);
        plat::draw_rectangle_colour(0, 0, 64, 64, kRed, kGreen, kYellow, kBlue, false);
        plat::draw_set_alpha(1);
        if (at_once) {
            plat::draw_sprite_many(spr, 0, draws);
        } else {
            for (const plat::SpriteDraw& d : draws)
                plat::draw_sprite_ext(spr, 0, d.x, d.y, d.xscale, d.yscale, d.rot, d.colour,
                                      d.alpha);
        }
        // pixels() reads whatever is the current target, so it has to come before the surface is
        // left, or it would read the screen instead.
        plat::Image img = pixels();
        if (on_surface) plat::surface_reset_target();
        plat::render_end_frame();
        return img;
    };
    for (plat::SpriteId spr : images) {
        for (bool on_surface : {false, true}) {
            SCOPED_TRACE(std::string(plat::sprite_data(spr)->name) +
                         (on_surface ? " on a surface" : ""));
            std::vector<plat::SpriteDraw> draws = mixed_draws(120, unsigned(spr) * 7 + on_surface);
            long long quads[2];
            plat::Image at_once = picture(spr, draws, on_surface, true);
            // The counts last only until the next frame begins, so they are saved between the two
            // pictures.
            quads[0] = plat::render_stats().quads;
            plat::Image one_by_one = picture(spr, draws, on_surface, false);
            quads[1] = plat::render_stats().quads;
            Apart d = apart(at_once, one_by_one);
            // The same sums in the same order as SDL's, so the very same pixels.
            EXPECT_EQ(d.most, 0);
            EXPECT_EQ(d.channels, 0);
            EXPECT_EQ(quads[0], quads[1]);
        }
    }
}

// One frame of `draws` over a gradient, on the target or on a surface holding translucent blue,
// with the offscreen backend's own blending or with SDL's alone; against SDL's, every pixel of
// the own must be the same.
Apart own_apart_from_sdl(bool on_surface, const std::function<void()>& draws) {
    // Everything is set up anew for each picture, the surface included, so the second cannot start
    // from pixels of the first. draws runs twice and has to make the same calls both times.
    auto picture = [&](bool own) {
        plat::render_set_own_blending(own);
        plat::SurfaceId surf = on_surface ? plat::surface_create(64, 64) : plat::kNoSurface;
        plat::render_begin_frame(plat::c_black);
        if (on_surface) {
            EXPECT_TRUE(plat::surface_set_target(surf));
            plat::draw_clear_alpha(kBlue, 0.4);
        }
        plat::draw_rectangle_colour(0, 0, 64, 64, kRed, kGreen, kYellow, kBlue, false);
        draws();
        // Read while the surface is still the target; after the reset below this would give the
        // screen.
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        if (on_surface) plat::surface_reset_target();
        plat::render_end_frame();
        if (on_surface) plat::surface_free(surf);
        // Own blending is switched back on after each picture, so no later test runs on SDL's
        // blending without asking for it.
        plat::render_set_own_blending(true);
        return img;
    };
    const plat::Image own = picture(true);
    return apart(own, picture(false));
}

// Large draws (a background scaled over the screen) are blended into the target too, and look
// as SDL draws them: stretched a little or a lot, off the edges, turned, tinted. (Mirrored, SDL
// reaches outside the image; those are the mirror image, below.)
TEST_F(RenderOffscreen, LargeDrawsBlendedIntoTheTargetLookAsSdlDrawsThem) {
    plat::Image cloud(40, 30), glass(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // One image is opaque throughout; the other has an alpha that jumps from texel to
            // texel, so neighbours differ in how much of the background they let through.
            cloud.at(x, y) = {uint8_t(6 * x), uint8_t(255 - 8 * y), uint8_t((x * y) & 255), 255};
            glass.at(x, y) = {uint8_t(200 - 5 * x), uint8_t(7 * y), 90,
                              uint8_t((x * 13 + y * 7) & 255)};
        }
    const plat::SpriteId images[] = {add_sprite("spr_cloud", cloud, 20, 15),
                                     add_sprite("spr_glass", glass, 3, 4)};
    struct Case {
        double x, y, xs, ys, rot;
        uint32_t colour;
        double alpha;
    };
    // How far a draw reaches follows from the 40 x 30 art and its origin. The cloud, with origin
    // (20, 15), is 180 wide at a scale of 4.5 and runs from 32 - 90 = -58 to 122, past both sides
    // of the 64 pixel target. In the last case it ends at -300 + 100 = -200 and touches nothing.
    const Case cases[] = {
        {32, 32, 4.5, 4.5, 0, plat::c_white, 1},  // over the whole target, past every edge
        {10, -20, 10, 9, 0, plat::c_white, 1},    // far larger than the target
        {40, 50, 4, 5.5, 0, kYellow, 0.6},        // tinted and translucent
        {20, 20, 7, 7, 30, plat::c_white, 1},     // turned: triangles
        {-300, 20, 5, 5, 0, plat::c_white, 1},    // wholly off the target
    };
    for (plat::SpriteId spr : images)
        for (bool on_surface : {false, true}) {
            SCOPED_TRACE(std::string(plat::sprite_data(spr)->name) +
                         (on_surface ? " on a surface" : ""));
            Apart d = own_apart_from_sdl(on_surface, [&] {
                for (const Case& c : cases) {
                    plat::draw_sprite_ext(spr, 0, c.x, c.y, c.xs, c.ys, c.rot, c.colour, c.alpha);
                    // A rectangle after each sprite makes the two ways of drawing alternate on the
                    // same pixels: it must lie over the sprite before it and under the one after
                    // it.
                    plat::draw_set_alpha(0.3);
                    plat::draw_rectangle(5, 5, 20, 40, false);  // between them, drawn by SDL
                    plat::draw_set_alpha(1);
                }
            });
            EXPECT_EQ(d.most, 0);
            EXPECT_EQ(d.channels, 0);
        }
}

// Large tiles of a few stars on clear (as the star field is laid), blended together: at their
// own size, shrunk and grown, tinted, they look as SDL draws them, though only the texels that
// are not clear are laid.
TEST_F(RenderOffscreen, SparseLargeTilesBlendedIntoTheTargetLookAsSdlDrawsThem) {
    plat::Image stars(300, 290);
    for (int i = 0; i < 60; ++i) {
        // The remainders leave room for the largest star, 2 wide and 3 high: x reaches 297 + 1 =
        // 298 of 300 columns, and y reaches 287 + 2 = 289 of 290 rows.
        const int x = (i * 97 + 13) % 298, y = (i * 61 + 7) % 288;
        for (int dy = 0; dy < 1 + i % 3; ++dy)
            for (int dx = 0; dx < 1 + i % 2; ++dx)
                stars.at(x + dx, y + dy) = {uint8_t(200 + i % 50), 220, uint8_t(150 + i),
                                            uint8_t(60 + 3 * i)};
    }
    // Opaque bands across, which each draw shows somewhere.
    for (int y : {0, 100, 101, 102, 180, 181, 182, 229, 230})
        for (int x = 0; x < 300; ++x) stars.at(x, y) = {uint8_t(x), uint8_t(255 - x / 2), 40, 255};
    const plat::SpriteId spr = add_sprite("spr_stars", stars, 10, 20);
    // Row r lands at y + (r - 20) * yscale. That puts row 180 at 10 in the first draw, row 100 at
    // about 11 in the second, row 229 at about 30 in the third and row 180 at about 29 in the
    // last, so each shows a band. Moving a draw or the origin may lose that.
    const std::vector<plat::SpriteDraw> draws = {
        {-100, -150, 1, 1, 0, plat::c_white, 1},     // its own size
        {-180, -60, 0.89, 0.89, 0, plat::c_white, 1},  // shrunk, as in a zoomed-out view
        {-20, -200, 1.3, 1.1, 0, kYellow, 1},          // grown and tinted
        {-150, -120, 0.93, 0.93, 0, plat::c_white, 0.6},
    };
    Apart d = own_apart_from_sdl(false, [&] { plat::draw_sprite_many(spr, 0, draws); });
    EXPECT_EQ(d.most, 0);
    EXPECT_EQ(d.channels, 0);
}

// Quarter turns are blended into the target from the frame turned, and look as SDL copies the
// turned texture: a thin strip stretched far along its length (as the walls are), inside the
// target and across its edges, tinted or not, opaque or not.
TEST_F(RenderOffscreen, QuarterTurnsBlendedIntoTheTargetLookAsSdlDrawsThem) {
    // Odd sizes that differ from each other, so a turn that swaps the axes wrongly or is off by a
    // texel changes the picture.
    plat::Image strip(7, 3), glass(7, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            strip.at(x, y) = {uint8_t(40 + 30 * x), uint8_t(200 - 50 * y), uint8_t(9 * x * y), 255};
            glass.at(x, y) = {uint8_t(250 - 20 * x), 90, uint8_t(60 * y),
                              uint8_t((x * 37 + y * 80) & 255)};
        }
    const plat::SpriteId images[] = {add_sprite("spr_strip", strip, 0, 1),
                                     add_sprite("spr_glass", glass, 3, 1)};
    struct Case {
        double x, y, xs, ys, rot;
        uint32_t colour;
        double alpha;
    };
    // Turned by 90, the art's x runs up the screen and its y runs to the right. In the first case
    // the length is 7 * 8 = 56, from y = 60 up to 4. With the origin in row 1 and a scale of 3,
    // the width goes from 10 - 3 = 7 to 10 + 6 = 16. The angle 450 is 90 and one whole turn.
    const Case cases[] = {
        {10, 60, 8, 3, 90, plat::c_white, 1},   // inside
        {50, 4, 8, 2.5, -90, plat::c_white, 1}, // inside, the other way
        {-3, 70, 12, 5, 90, plat::c_white, 1},  // across the left and top edges
        {62, 30, 20, 3, -90, kYellow, 0.6},     // across the right and bottom, tinted
        {30, 80, 30, 2, 90, plat::c_white, 0.5},
        {20, 20, 5.5, 1.5, 450, kGreen, 1},
    };
    for (plat::SpriteId spr : images)
        for (bool on_surface : {false, true}) {
            SCOPED_TRACE(std::string(plat::sprite_data(spr)->name) +
                         (on_surface ? " on a surface" : ""));
            Apart d = own_apart_from_sdl(on_surface, [&] {
                for (const Case& c : cases)
                    plat::draw_sprite_ext(spr, 0, c.x, c.y, c.xs, c.ys, c.rot, c.colour, c.alpha);
            });
            EXPECT_EQ(d.most, 0);
            EXPECT_EQ(d.channels, 0);
        }
}

// A large draw mirrored by a negative scale is the upright draw's mirror image, pixel for
// pixel, and takes nothing from outside its art.
TEST_F(RenderOffscreen, MirroredLargeDrawIsTheMirrorImageOfTheUprightOne) {
    plat::Image art(40, 30);
    // The three opaque columns are at the art's left edge, which lies right on the mirror line,
    // while the rest is translucent. That makes the edge texels stand out from their neighbours.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            art.at(x, y) = {uint8_t(6 * x), uint8_t(255 - 8 * y), uint8_t((x * y) & 255),
                            uint8_t(x < 3 ? 255 : 120 + 3 * y)};
    const plat::SpriteId spr = add_sprite("spr_art", art);
    struct Case {
        const char* name;
        double xs, ys;
        uint32_t colour;
        double alpha;
    };
    const Case cases[] = {{"across", -4, 4, plat::c_white, 1},
                          {"down", 4, -4, plat::c_white, 1},
                          {"both", -4.5, -4, plat::c_white, 1},
                          {"tinted", -4, 4, kYellow, 0.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto picture = [&](double xs, double ys) {
            plat::render_begin_frame(plat::c_black);
            plat::draw_sprite_ext(spr, 0, 32, 32, xs, ys, 0, c.colour, c.alpha);
            plat::Image img = pixels();
            plat::render_end_frame();
            return img;
        };
        // With its origin at the top-left and drawn at (32, 32), the upright art fills the lower
        // right quarter of the target and runs off it, so that quarter is all there is to mirror.
        const plat::Image up = picture(std::abs(c.xs), std::abs(c.ys));
        const plat::Image mirrored = picture(c.xs, c.ys);
        plat::Image want(64, 64);
        for (Rgba& p : want.px) p = {0, 0, 0, 255};
        // The mirror line is the border at 32, between pixels 31 and 32, so pixel x goes to 63 -
        // x: 32 to 31, and 63 to 0. Everything outside the mirrored quarter keeps the black of the
        // background.
        for (int y = 32; y < 64; ++y)
            for (int x = 32; x < 64; ++x)
                want.at(c.xs < 0 ? 63 - x : x, c.ys < 0 ? 63 - y : y) = up.at(x, y);
        Apart d = apart(mirrored, want);
        EXPECT_EQ(d.most, 0);
        EXPECT_EQ(d.channels, 0);
    }
}

// What a run blends is written back before anything else draws on, reads or shows the target.
TEST_F(RenderOffscreen, BlendedCopiesLieUnderAndOverWhatElseIsDrawnInTurn) {
    plat::SpriteId spr = add_sprite("spr_even", filled(3, 3, {255, 255, 255, 255}), 1.5, 1.5);
    plat::SurfaceId surf = plat::surface_create(32, 32);
    const std::vector<plat::SpriteDraw> first = mixed_draws(40, 3), second = mixed_draws(40, 4);
    auto picture = [&](bool at_once) {
        auto copies = [&](const std::vector<plat::SpriteDraw>& draws) {
            if (at_once) return plat::draw_sprite_many(spr, 0, draws);
            for (const plat::SpriteDraw& d : draws)
                plat::draw_sprite_ext(spr, 0, d.x, d.y, d.xscale, d.yscale, d.rot, d.colour,
                                      d.alpha);
        };
        // The order of the steps is the test. A run of copies is followed in turn by a change of
        // target, a translucent rectangle, a read in mid-frame and the end of the frame. Each of
        // these goes wrong if the run's pixels have not reached the target by then.
        plat::render_begin_frame(plat::c_black);
        EXPECT_TRUE(plat::surface_set_target(surf));
        plat::draw_clear_alpha(kGreen, 1);
        copies(first);
        EXPECT_TRUE(plat::surface_reset_target());
        copies(second);
        plat::draw_set_alpha(0.5);
        plat::draw_rectangle(10, 10, 40, 30, false);  // over the second run
        plat::draw_set_alpha(1);
        plat::draw_surface_part(surf, 0, 0, 32, 32, 30, 30);  // the first, from the surface
        copies(first);
        plat::Image mid = pixels();
        copies(second);
        plat::render_end_frame();
        // Read after the frame has ended. Nothing else was drawn after the last run, so ending the
        // frame alone has to bring its pixels into the picture.
        plat::Image last;
        EXPECT_TRUE(plat::render_read_pixels(last));
        return std::pair{mid, last};
    };
    auto [mid_at_once, last_at_once] = picture(true);
    auto [mid_one_by_one, last_one_by_one] = picture(false);
    EXPECT_EQ(apart(mid_at_once, mid_one_by_one).channels, 0);
    EXPECT_EQ(apart(last_at_once, last_one_by_one).channels, 0);
}

TEST_F(RenderOffscreen, SurfaceIsDrawnInItsOwnPixelsThenOntoTheScreen) {
    plat::SurfaceId s = plat::surface_create(16, 16);
    ASSERT_TRUE(plat::surface_exists(s));
    EXPECT_EQ(plat::surface_get_width(s), 16);
    EXPECT_EQ(plat::surface_get_height(s), 16);

    plat::render_begin_frame(plat::c_black);
    plat::render_use_world(0, 0, 32, 32);  // the screen doubles; the surface must not
    ASSERT_TRUE(plat::surface_set_target(s));
    plat::draw_clear_alpha(kBlue, 1);
    plat::draw_set_colour(kRed);
    plat::draw_rectangle(4, 4, 8, 8, false);
    // While the surface is the target, pixels() reads the surface, hence the width of 16. The
    // rectangle is found at 4 to 7, so the doubling of the world view did not apply to it.
    plat::Image inside = pixels();
    ASSERT_EQ(inside.w, 16);
    EXPECT_TRUE(near_colour(inside.at(4, 4), kRed, 0));
    EXPECT_TRUE(near_colour(inside.at(7, 7), kRed, 0));
    EXPECT_TRUE(near_colour(inside.at(8, 8), kBlue, 0));
    EXPECT_TRUE(plat::surface_reset_target());
    // Only one target was set, so a second reset has nothing to go back from and reports false.
    EXPECT_FALSE(plat::surface_reset_target());

    // Back on the screen the world view is in force again: 4 * 2 = 8 and (4 + 16) * 2 = 40, which
    // is exclusive. The red square, at 4 in the surface, starts at (4 + 4) * 2 = 16.
    plat::draw_surface_part(s, 0, 0, 16, 16, 4, 4);  // target 8..39
    plat::draw_surface_general(s, 4, 4, 4, 4, 24, 0, 1, 1, 0, plat::c_white, plat::c_white,
                               plat::c_white, plat::c_white, 1);  // red corner: target 48..55
    plat::Image img = pixels();
    EXPECT_TRUE(near_colour(img.at(9, 9), kBlue));
    EXPECT_TRUE(near_colour(img.at(20, 20), kRed));
    EXPECT_TRUE(near_colour(img.at(38, 38), kBlue));
    EXPECT_TRUE(near_colour(img.at(6, 6), plat::c_black));
    EXPECT_TRUE(near_colour(img.at(42, 20), plat::c_black));
    EXPECT_TRUE(near_colour(img.at(51, 3), kRed));
    EXPECT_TRUE(near_colour(img.at(51, 10), plat::c_black));
}

TEST_F(RenderOffscreen, SurfaceTargetsNest) {
    plat::SurfaceId outer = plat::surface_create(8, 8), inner = plat::surface_create(4, 4);
    ASSERT_TRUE(plat::surface_set_target(outer));
    ASSERT_TRUE(plat::surface_set_target(inner));
    EXPECT_EQ(pixels().w, 4);
    // Leaving the inner surface goes back to the outer one, not to the screen. The clear that
    // follows proves it, as it must be found in a picture 8 wide.
    ASSERT_TRUE(plat::surface_reset_target());
    plat::draw_clear_alpha(kGreen, 1);
    plat::Image img = pixels();
    EXPECT_EQ(img.w, 8);
    EXPECT_TRUE(near_colour(img.at(0, 0), kGreen, 0));
    ASSERT_TRUE(plat::surface_reset_target());
    EXPECT_EQ(pixels().w, 64);
}

TEST_F(RenderOffscreen, DeviceResetLosesSurfacesButSpritesComeBack) {
    plat::SpriteId spr = add_sprite("spr_green", filled(4, 4, {0, 255, 0, 255}));
    plat::SurfaceId s = plat::surface_create(8, 8);
    plat::render_begin_frame(plat::c_black);
    // Drawn once before the reset, so the sprite has been in use on the device that is about to be
    // lost.
    plat::draw_sprite(spr, 0, 0, 0);
    plat::render_end_frame();

    // What was drawn on a surface exists nowhere else, so the surface is gone and its id stops
    // working. A sprite's art is still in the registry and can be drawn again without the caller
    // doing anything.
    plat::render_device_reset();
    EXPECT_FALSE(plat::surface_exists(s));
    EXPECT_FALSE(plat::surface_set_target(s));
    EXPECT_EQ(plat::surface_get_width(s), 0);
    plat::SurfaceId again = plat::surface_create(8, 8);
    // The new surface must not get the old id, or code still holding that id would draw on a
    // surface it never made.
    EXPECT_NE(again, s);
    EXPECT_TRUE(plat::surface_exists(again));

    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite(spr, 0, 0, 0);
    EXPECT_TRUE(near_colour(pixels().at(2, 2), kGreen, 0));
}

TEST_F(RenderOffscreen, FreedSurfaceIsGoneAndDrawsNothing) {
    plat::SurfaceId s = plat::surface_create(8, 8);
    plat::surface_free(s);
    EXPECT_FALSE(plat::surface_exists(s));
    plat::render_begin_frame(plat::c_black);
    plat::draw_surface_part(s, 0, 0, 8, 8, 0, 0);
    // The draw with a freed id is dropped before it is counted, so it leaves no quad. A surface
    // with a side of 0 is refused with kNoSurface.
    EXPECT_EQ(plat::render_stats().quads, 0);
    EXPECT_EQ(plat::surface_create(0, 8), plat::kNoSurface);
}

TEST_F(RenderOffscreen, ScreenshotSavesTheLastFinishedFrame) {
    test_support::TempDir dir;
    plat::render_begin_frame(kRed);
    plat::render_end_frame();
    plat::render_begin_frame(kBlue);  // unfinished: the picture is still the red frame
    std::string path = dir.file("shot.png");
    ASSERT_TRUE(plat::render_screenshot(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded picture may have any pixel layout. RGBA32 puts the bytes in the order red, green,
    // blue, alpha on every machine, which is what reading them as Rgba below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check, so a failed conversion does not leave the first surface behind.
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 64);
    const auto* px = static_cast<const Rgba*>(rgba->pixels);
    // pitch is the length of a row in bytes and may be more than 4 * w, so a row is stepped over
    // by pitch / 4 pixels and not by the width.
    EXPECT_TRUE(near_colour(px[10 * (rgba->pitch / 4) + 10], kRed, 0));
    EXPECT_EQ(px[0].a, 255);
    SDL_FreeSurface(rgba);
}

TEST_F(RenderOffscreen, ScreenshotBeforeAnyFrameFails) {
    test_support::TempDir dir;
    // Emptied first, so that any line found below was written by the failed screenshot.
    plat::log_clear();
    EXPECT_FALSE(plat::render_screenshot(dir.file("shot.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("shot.png")));
    EXPECT_FALSE(plat::log_lines().empty());
}

TEST_F(RenderOffscreen, ResizingKeepsTexturesAndChangesTheTarget) {
    plat::SpriteId spr = add_sprite("spr_green", filled(4, 4, {0, 255, 0, 255}));
    plat::render_begin_frame(plat::c_black);
    plat::draw_sprite(spr, 0, 0, 0);
    plat::render_end_frame();
    plat::window_set_size(40, 30);
    EXPECT_EQ(plat::window_get_width(), 40);
    EXPECT_EQ(plat::window_get_height(), 30);
    EXPECT_EQ(plat::render_target_width(), 40);
    EXPECT_EQ(plat::render_target_height(), 30);
    plat::render_begin_frame(plat::c_black);
    // 36 + 4 = 40 and 26 + 4 = 30, so the sprite fills the bottom right corner of the new size
    // exactly. It was drawn before the change too, so this also shows that its texture still
    // works.
    plat::draw_sprite(spr, 0, 36, 26);
    plat::Image img = pixels();
    EXPECT_EQ(img.w, 40);
    EXPECT_EQ(img.h, 30);
    EXPECT_TRUE(near_colour(img.at(38, 28), kGreen, 0));
}

TEST_F(RenderOffscreen, TextureGroupsOnlyLog) {
    plat::log_clear();
    plat::texture_prefetch("no_such_group");
    plat::texture_flush("no_such_group");
    EXPECT_TRUE(plat::log_contains("texture group prefetch: no_such_group"));
    EXPECT_TRUE(plat::log_contains("texture group flush: no_such_group"));
}

TEST(RenderColour, MergeMixesEachChannel) {
    EXPECT_EQ(plat::merge_colour(kRed, kBlue, 0), kRed);
    EXPECT_EQ(plat::merge_colour(kRed, kBlue, 1), kBlue);
    // Halfway between 0 and 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(plat::merge_colour(plat::c_black, plat::c_white, 0.5),
              plat::make_colour_rgb(128, 128, 128));
    // Each channel moves a quarter of the way: 10 + 20 / 4 = 15, 200 - 100 / 4 = 175, and 40
    // stays.
    EXPECT_EQ(plat::merge_colour(plat::make_colour_rgb(10, 200, 40),
                                 plat::make_colour_rgb(30, 100, 40), 0.25),
              plat::make_colour_rgb(15, 175, 40));
    // An amount above 1 is held at 1 and does not run past the second colour.
    EXPECT_EQ(plat::merge_colour(kRed, kBlue, 7), kBlue);
}

// Bounds of the pixels brighter than the background.
struct Ink {
    // Starts inside out, with left and top far beyond any pixel and right and bottom before the
    // first, so the first bright pixel sets all four. If none is found, right stays -1, and that
    // is what any() tests.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool any() const { return right >= 0; }
};

Ink ink_of(const plat::Image& img) {
    Ink k;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Rgba& p = img.at(x, y);
            // The sum of the channels leaves out the faint rims of smoothed letters. Pure red text
            // reaches at most 255, so its pixels count from about 70 percent coverage. The
            // background has to be dark, or all of it would count as ink.
            if (p.r + p.g + p.b < 180) continue;
            k.left = std::min(k.left, x);
            k.right = std::max(k.right, x);
            k.top = std::min(k.top, y);
            k.bottom = std::max(k.bottom, y);
        }
    return k;
}

class RenderText : public RenderOffscreen {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, before the renderer is started. GoogleTest then
        // leaves out the test body but still calls TearDown, which therefore has to cope with
        // nothing having been set up.
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu font installed";
        RenderOffscreen::SetUp();
        plat::font_registry_clear();
        plat::draw_set_font(plat::font_add("fnt_test", kDejaVu, 16));
    }
    void TearDown() override {
        RenderOffscreen::TearDown();
        // Font and alignment are draw state that stays from test to test. They are put back so
        // that later tests do not draw with a font that is gone or with text shifted to the
        // middle.
        plat::font_registry_clear();
        plat::draw_set_font(plat::kNoFont);
        plat::draw_set_halign(plat::HAlign::left);
        plat::draw_set_valign(plat::VAlign::top);
    }
};

TEST_F(RenderText, DrawsTintedTextAsWideAsItMeasures) {
    plat::render_begin_frame(plat::c_black);
    plat::draw_set_colour(kRed);
    plat::draw_text(8, 8, "HH");
    plat::Image img = pixels();
    Ink k = ink_of(img);
    ASSERT_TRUE(k.any());
    double w = plat::string_width("HH");
    // Letters have a little empty space at their sides. The ink may therefore start up to 3 pixels
    // after the draw point, and is somewhat narrower than the measured width.
    EXPECT_GE(k.left, 8);
    EXPECT_LE(k.left, 11);
    EXPECT_NEAR(k.right + 1 - k.left, w, 4);
    EXPECT_GE(k.top, 8);
    EXPECT_LE(k.bottom, 8 + plat::string_height("HH"));
    // Looks at the whole box and not only at the bright pixels, so a smoothed edge that kept some
    // white would be found as well.
    for (int y = k.top; y <= k.bottom; ++y)
        for (int x = k.left; x <= k.right; ++x) {
            EXPECT_LE(img.at(x, y).g, 2);
            EXPECT_LE(img.at(x, y).b, 2);
        }
}

struct AlignCase {
    const char* name;
    plat::HAlign h;
    plat::VAlign v;
    double fx, fy;  // how far the block sits left of and above the draw point, in its size
};

class RenderTextAlign : public RenderText, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RenderTextAlign, BlockSitsAgainstTheDrawPoint) {
    const AlignCase& c = GetParam();
    plat::draw_set_halign(c.h);
    plat::draw_set_valign(c.v);
    plat::render_begin_frame(plat::c_black);
    plat::draw_text(32, 32, "HH");
    Ink k = ink_of(pixels());
    ASSERT_TRUE(k.any());
    double w = plat::string_width("HH"), h = plat::string_height("HH");
    // The share times the size is how far the block is moved back: 0.5 puts half of the width to
    // the left of 32, and 1 puts all of it there.
    double left = 32 - c.fx * w, top = 32 - c.fy * h;
    EXPECT_NEAR(k.left, left, 3);
    EXPECT_NEAR(k.right + 1, left + w, 3);
    // Up and down, the ink is only held inside the block. A line is higher than its capital
    // letters, so the ink does not reach the block's edges as it nearly does sideways.
    EXPECT_GE(k.top, top - 1);
    EXPECT_LE(k.bottom, top + h + 1);
}

INSTANTIATE_TEST_SUITE_P(
    RenderText, RenderTextAlign,
    ::testing::Values(AlignCase{"left_top", plat::HAlign::left, plat::VAlign::top, 0, 0},
                      AlignCase{"center_middle", plat::HAlign::center, plat::VAlign::middle, 0.5,
                                0.5},
                      AlignCase{"right_bottom", plat::HAlign::right, plat::VAlign::bottom, 1, 1}),
    [](const ::testing::TestParamInfo<AlignCase>& i) { return std::string(i.param.name); });

TEST_F(RenderText, TurnedTextRunsUpwards) {
    plat::render_begin_frame(plat::c_black);
    plat::draw_text_transformed(24, 60, "HHH", 1, 1, 90);
    Ink k = ink_of(pixels());
    ASSERT_TRUE(k.any());
    double w = plat::string_width("HHH"), h = plat::string_height("HHH");
    EXPECT_GT(k.bottom - k.top, k.right - k.left);
    // Turned by 90, the text starts at (24, 60) and runs up, so its width becomes the distance
    // from 60 to the top, and its line height reaches to the right of 24. The extra pixel on each
    // side allows for smoothing.
    EXPECT_GE(k.left, 23);
    EXPECT_LE(k.right, 24 + h + 1);
    EXPECT_NEAR(k.top, 60 - w, 3);
    EXPECT_LE(k.bottom, 61);
}

TEST_F(RenderText, WrappedLinesStackBySeparation) {
    plat::render_begin_frame(plat::c_black);
    double word = plat::string_width("HH");
    // Lines are 20 apart and may be as wide as one word and 2 pixels more. The second word does
    // not fit beside the first, so it goes to the next line.
    plat::draw_text_ext(4, 4, "HH HH", 20, word + 2);
    plat::Image img = pixels();
    Ink k = ink_of(img);
    ASSERT_TRUE(k.any());
    EXPECT_NEAR(k.right + 1 - k.left, word, 3);  // one word per line
    // The second line's ink starts 20 pixels below the first's.
    int first = k.top, second = -1;
    // The search starts 18 rows below the first ink: past the letters of the first line at size
    // 16, and still above row 20, so a line placed slightly too high is noticed. break leaves only
    // the inner loop; the test on second ends the outer one.
    for (int y = first + 18; y < img.h && second < 0; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y).r >= 180) {
                second = y;
                break;
            }
    EXPECT_EQ(second - first, 20);
}

TEST(RenderNone, KeepsStateButDrawsNothing) {
    plat::sprite_registry_clear();
    plat::RenderConfig cfg;
    cfg.backend = plat::RenderBackend::none;
    cfg.width = 100;
    cfg.height = 200;
    ASSERT_TRUE(plat::render_init(cfg));
    EXPECT_EQ(plat::render_backend(), plat::RenderBackend::none);
    EXPECT_FALSE(plat::render_draws());
    EXPECT_EQ(plat::render_target_width(), 100);
    EXPECT_EQ(plat::render_target_height(), 200);

    // Without a picture behind them, surfaces still have an id, a size and a place in the order of
    // targets, so game code takes the same path as with a real renderer.
    plat::SurfaceId s = plat::surface_create(8, 4);
    EXPECT_TRUE(plat::surface_exists(s));
    EXPECT_EQ(plat::surface_get_width(s), 8);
    EXPECT_EQ(plat::surface_get_height(s), 4);
    EXPECT_TRUE(plat::surface_set_target(s));
    EXPECT_TRUE(plat::surface_reset_target());
    EXPECT_FALSE(plat::surface_reset_target());

    plat::SpriteId spr = add_sprite("spr_none", filled(4, 4, {255, 0, 0, 255}));
    // One draw of several kinds, among them text with no font set up here and a turned hue. None
    // of them may add to the counts, while the colour set before them can still be read back.
    plat::render_begin_frame(plat::c_black);
    plat::draw_set_colour(kRed);
    EXPECT_EQ(plat::draw_get_colour(), kRed);
    plat::draw_sprite(spr, 0, 1, 1);
    plat::draw_sprite_hue(spr, 0, 1, 1, 1, 1, 0, plat::c_white, 1, 90);
    plat::draw_rectangle(0, 0, 10, 10, false);
    plat::draw_circle(5, 5, 3, true);
    plat::draw_text(0, 0, "hello");
    plat::draw_surface_part(s, 0, 0, 8, 4, 0, 0);
    plat::render_end_frame();
    EXPECT_EQ(plat::render_stats().draw_calls, 0);
    EXPECT_EQ(plat::render_stats().quads, 0);

    plat::Image img;
    // There are no pixels to give, so reading and the screenshot report failure; the screenshot
    // also writes to the log.
    EXPECT_FALSE(plat::render_read_pixels(img));
    test_support::TempDir dir;
    plat::log_clear();
    EXPECT_FALSE(plat::render_screenshot(dir.file("shot.png")));
    EXPECT_FALSE(plat::log_lines().empty());

    plat::window_set_size(300, 400);
    EXPECT_EQ(plat::window_get_width(), 300);
    EXPECT_EQ(plat::window_get_height(), 400);

    plat::render_device_reset();
    // A reset drops the surfaces here as well, so code that has to make them again can be tested
    // without a device.
    EXPECT_FALSE(plat::surface_exists(s));
    plat::render_shutdown();
    // The size outlives the renderer, so a restart can reuse it.
    EXPECT_EQ(plat::window_get_width(), 300);
}

TEST(RenderNone, CallsWithoutARendererAreSafe) {
    // Ends any renderer that an earlier test left running. The call at the end of the test then
    // shows that shutting down twice in a row is allowed.
    plat::render_shutdown();
    // The registry needs no renderer, so the draws below get a real sprite id and cannot pass
    // merely because the sprite is unknown.
    plat::SpriteId spr = add_sprite("spr_none", filled(4, 4, {255, 0, 0, 255}));
    EXPECT_FALSE(plat::render_draws());
    plat::render_begin_frame(plat::c_black);
    plat::render_use_world(0, 0, 10, 10);
    plat::draw_sprite(spr, 0, 0, 0);
    plat::draw_sprite_flat(spr, 0, 0, 0, 1, 1, 0, kRed, 1);
    plat::draw_sprite_general(spr, 0, 0, 0, 4, 4, 0, 0, 1, 1, 0, kRed, kRed, kRed, kRed, 1);
    plat::draw_line_width(0, 0, 5, 5, 2);
    plat::draw_triangle(0, 0, 1, 0, 0, 1, false);
    plat::draw_text_ext_transformed(0, 0, "a b", -1, 10, 2, 2, 45);
    plat::draw_clear_alpha(kRed, 0.5);
    EXPECT_FALSE(plat::surface_set_target(plat::kNoSurface));
    plat::render_device_reset();
    plat::render_end_frame();
    plat::Image img;
    EXPECT_FALSE(plat::render_read_pixels(img));
    // Every call above returned without effect, so nothing has been counted.
    EXPECT_EQ(plat::render_stats().quads, 0);
    plat::render_shutdown();
}

// The dummy video driver has no accelerated renderer, so this also takes the software fallback.
TEST(RenderWindow, DrawsAndResizesUnderAnyVideoDriver) {
    plat::RenderConfig cfg;
    cfg.backend = plat::RenderBackend::window;
    cfg.width = 64;
    cfg.height = 48;
    // Whether a window can be opened depends on the machine, so a failed start skips the test and
    // does not fail it.
    if (!plat::render_init(cfg)) GTEST_SKIP() << "no video driver here";
    EXPECT_EQ(plat::render_backend(), plat::RenderBackend::window);
    EXPECT_EQ(plat::window_get_width(), 64);
    // An interface of the window's own size makes one unit one pixel, so the rectangle below
    // covers the upper left quarter.
    plat::render_use_gui(64, 48);
    plat::render_begin_frame(plat::c_black);
    plat::draw_set_colour(kGreen);
    // Set openly, because an earlier test may have left another alpha behind, and the colours
    // below are compared without tolerance.
    plat::draw_set_alpha(1);
    plat::draw_rectangle(0, 0, 32, 24, false);
    plat::render_end_frame();
    plat::Image img;
    // Read after the frame has ended: the finished picture must still be there once it has been
    // shown.
    ASSERT_TRUE(plat::render_read_pixels(img));
    EXPECT_TRUE(near_colour(img.at(10, 10), kGreen, 0));
    EXPECT_TRUE(near_colour(img.at(40, 30), plat::c_black, 0));
    plat::window_set_size(80, 40);
    plat::window_center();
    EXPECT_EQ(plat::window_get_width(), 80);
    EXPECT_EQ(plat::window_get_height(), 40);
    // Window and target are asked separately, as a resize has to reach both.
    EXPECT_EQ(plat::render_target_width(), 80);
    EXPECT_EQ(plat::render_target_height(), 40);
    plat::render_shutdown();
}

}  // namespace
