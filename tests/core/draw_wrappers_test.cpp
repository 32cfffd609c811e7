/*
 * Runs the sprite, text and surface draw wrappers against an offscreen target and judges them by
 * the number of quads a call adds and by the colour of chosen pixels. The base fixture registers a
 * white 4x4 sprite and opens a black frame, so a test body can draw at once and read the pixels
 * back. The text and surface fixtures build on it with a font and a white 8x8 surface. Tables of
 * cases cover the arguments that must draw nothing, and the other tests cover placement, tint,
 * rotation, wrapping and the drawing state a call leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/draw/draw_wrappers.h"
#include "platform/assets/sprite.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "tests/support/offscreen.h"

namespace {

constexpr uint32_t kRed = plat::make_colour_rgb(255, 0, 0);
constexpr uint32_t kGreen = plat::make_colour_rgb(0, 255, 0);
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Compares the three colour channels with a slack of 3 for rounding in blending; alpha is not
// looked at. White at half alpha over black comes to 127.5, so both 127 and 128 match the expected
// 128.
bool is_colour(const plat::Rgba& p, uint32_t c) {
    return std::abs(p.r - plat::colour_red(c)) <= 3 && std::abs(p.g - plat::colour_green(c)) <= 3 &&
           std::abs(p.b - plat::colour_blue(c)) <= 3;
}

class DrawWrapTest : public test_support::Offscreen64 {
  protected:
    void SetUp() override {
        Offscreen64::SetUp();
        // A fatal assertion inside the base set-up only returns from that function, so the failure
        // has to be looked for here before anything is drawn.
        if (HasFatalFailure()) return;
        plat::SpriteDef def;
        def.name = "spr_drawwrap_block";
        plat::Image img(4, 4);
        // Opaque white makes the tint show unchanged: white multiplied by red gives red, and the
        // sprite's own alpha adds nothing to the alpha passed in.
        for (plat::Rgba& p : img.px) p = {255, 255, 255, 255};
        def.frames = {img};
        block = plat::sprite_add(def);
        plat::render_begin_frame(plat::c_black);
    }
    plat::SpriteId block = plat::kNoSprite;
};

struct SpriteCase {
    const char* name;
    double xs, ys, alpha;
    bool drawn;
};

using DrawWrapSprite = DrawWrapTest;

TEST_F(DrawWrapSprite, SkipsOnlyExactlyZeroScalesAndNoAlpha) {
    // A scale is refused only when it is exactly 0: 1e-9 still has to issue a quad although it
    // would cover no pixel, and -1 is a mirror image. Alpha is refused at 0 and below, while 0.001
    // still counts as something to draw.
    const SpriteCase cases[] = {
        {"identity", 1, 1, 1, true},           {"x scale 0", 0, 1, 1, false},
        {"y scale 0", 1, 0, 1, false},         {"mirrored", -1, 1, 1, true},
        {"tiny scale", 1e-9, 1, 1, true},      {"alpha 0", 1, 1, 0, false},
        {"negative alpha", 1, 1, -0.5, false}, {"faint", 1, 1, 0.001, true},
    };
    for (const SpriteCase& c : cases) {
        // The counter keeps running through the frame, so each case is judged by the difference it
        // makes.
        const long long before = quads();
        core::draw_sprite_ext_vyk(block, 0, 20, 20, c.xs, c.ys, 0, plat::c_white, c.alpha);
        EXPECT_EQ(quads() - before, c.drawn ? 1 : 0) << c.name;
    }
}

TEST_F(DrawWrapSprite, TransformedDrawsKeepScaleTintAndAlpha) {
    // With an x scale of -1 the block covers x 16 to 19 instead of 20 to 23, in rows 20 to 23.
    // That is why (17, 21) must be lit and (21, 21) must have stayed black.
    core::draw_sprite_ext_vyk(block, 0, 20, 20, -1, 1, 0, plat::c_white, 1);
    core::draw_sprite_ext_vyk(block, 0, 40, 40, 1, 1, 0, kRed, 1);
    core::draw_sprite_ext_vyk(block, 0, 40, 10, 1, 1, 0, plat::c_white, 0.5);
    EXPECT_TRUE(is_colour(pixel(17, 21), plat::c_white)) << "mirrored to the left of x";
    EXPECT_TRUE(is_colour(pixel(21, 21), plat::c_black));
    EXPECT_TRUE(is_colour(pixel(41, 41), kRed));
    EXPECT_TRUE(is_colour(pixel(41, 11), plat::make_colour_rgb(128, 128, 128)))
        << "white at half alpha over black";
}

TEST_F(DrawWrapSprite, WholeTurnsCountAsNoRotation) {
    core::draw_sprite_ext_vyk(block, 0, 10, 10, 1, 1, -360, plat::c_white, 1);
    core::draw_sprite_ext_vyk(block, 0, 30, 30, 1, 1, 720, plat::c_white, 1);
    // Angles turn counter-clockwise on screen: the block's rightward side points up and its
    // downward side points right. The quarter turn at (50, 50) therefore covers x 50 to 53 and y
    // 46 to 49, which lights (52, 47) and leaves (52, 52) dark.
    core::draw_sprite_ext_vyk(block, 0, 50, 50, 1, 1, 90, plat::c_white, 1);
    EXPECT_TRUE(is_colour(pixel(12, 12), plat::c_white));
    EXPECT_TRUE(is_colour(pixel(32, 32), plat::c_white));
    EXPECT_TRUE(is_colour(pixel(52, 52), plat::c_black)) << "a quarter turn lifts it above y";
    EXPECT_TRUE(is_colour(pixel(52, 47), plat::c_white));
}

class DrawWrapText : public DrawWrapTest {
  protected:
    void SetUp() override {
        // The skip comes ahead of the base set-up, so nothing offscreen is prepared when the font
        // file is absent. gtest then leaves out the test body but still calls TearDown.
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu font installed";
        DrawWrapTest::SetUp();
        plat::font_registry_clear();
        font = plat::font_add("fnt_drawwrap", kDejaVu, 12);
    }
    void TearDown() override {
        DrawWrapTest::TearDown();
        // The registry is shared by the process, so the font is taken out again and later tests do
        // not find it.
        plat::font_registry_clear();
    }
    // Lit pixels in rows y0..y1 (inclusive) of the frame so far.
    static int lit_rows(int y0, int y1) {
        // Reads the frame back once and counts pixels whose red is above 64, which leaves out the
        // faintest edges of the glyphs. It works for text with a strong red channel, such as
        // white, and y1 must stay inside the image.
        const plat::Image img = pixels();
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < img.w; ++x) n += img.at(x, y).r > 64;
        return n;
    }
    plat::FontId font = plat::kNoFont;
};

struct TextCase {
    const char* name;
    const char* text;
    double xs, ys, alpha;
    bool drawn;
};

TEST_F(DrawWrapText, SkipsEmptyTextZeroScalesAndNoAlpha) {
    const TextCase cases[] = {
        {"plain", "Hi", 1, 1, 1, true},      {"scaled", "Hi", 2, 1, 1, true},
        {"empty", "", 1, 1, 1, false},       {"x scale 0", "Hi", 0, 1, 1, false},
        {"y scale 0", "Hi", 1, 0, 1, false}, {"alpha 0", "Hi", 1, 1, 0, false},
    };
    // Both text wrappers go through the same table, so they must agree on what counts as nothing
    // to draw. Only a rise in the quad count is asked for; how many quads a string takes is not
    // the point here.
    for (const TextCase& c : cases) {
        long long before = quads();
        core::draw_text_vyk(5, 5, c.text, c.xs, c.ys, 0, kRed, c.alpha, plat::HAlign::left,
                            plat::VAlign::top, font);
        EXPECT_EQ(quads() > before, c.drawn) << "draw_text_vyk " << c.name;
        before = quads();
        core::draw_text_ext_transformed_vyk(5, 5, c.text, -1, 0, c.xs, c.ys, 0, kRed, c.alpha,
                                            plat::HAlign::left, plat::VAlign::top, font);
        EXPECT_EQ(quads() > before, c.drawn) << "draw_text_ext_transformed_vyk " << c.name;
    }
}

TEST_F(DrawWrapText, DrawingSetsTheStateAndPutsAlphaBack) {
    core::draw_text_vyk(5, 5, "Hi", 1, 1, 0, kGreen, 0.5, plat::HAlign::center,
                        plat::VAlign::bottom, font);
    // The call was given alpha 0.5, yet 1, the value from before the call, must be back
    // afterwards. Colour, alignments and font are expected to stay as the call set them, so later
    // drawing inherits them.
    EXPECT_EQ(plat::draw_get_alpha(), 1);
    EXPECT_EQ(plat::draw_get_colour(), kGreen);
    EXPECT_EQ(plat::draw_get_halign(), plat::HAlign::center);
    EXPECT_EQ(plat::draw_get_valign(), plat::VAlign::bottom);
    EXPECT_EQ(plat::draw_get_font(), font);
}

TEST_F(DrawWrapText, DrawingNothingLeavesTheStateAlone) {
    // Each value set here differs from the one passed to the calls below (0.7 against 1, red
    // against green, right against left, middle against top, no font against a font), so a setter
    // that ran before the early return would show up.
    plat::draw_set_alpha(0.7);
    plat::draw_set_colour(kRed);
    plat::draw_set_halign(plat::HAlign::right);
    plat::draw_set_valign(plat::VAlign::middle);
    plat::draw_set_font(plat::kNoFont);
    // Two different reasons to draw nothing are used, empty text in the plain form and a zero x
    // scale in the wrapped form.
    core::draw_text_vyk(5, 5, "", 1, 1, 0, kGreen, 1, plat::HAlign::left, plat::VAlign::top, font);
    core::draw_text_ext_transformed_vyk(5, 5, "Hi", -1, 0, 0, 1, 0, kGreen, 1, plat::HAlign::left,
                                        plat::VAlign::top, font);
    EXPECT_DOUBLE_EQ(plat::draw_get_alpha(), 0.7);
    EXPECT_EQ(plat::draw_get_colour(), kRed);
    EXPECT_EQ(plat::draw_get_halign(), plat::HAlign::right);
    EXPECT_EQ(plat::draw_get_valign(), plat::VAlign::middle);
    EXPECT_EQ(plat::draw_get_font(), plat::kNoFont);
}

TEST_F(DrawWrapText, AQuarterTurnLaysTheTextUpwardFromItsPoint) {
    for (bool wrapped : {false, true}) {
        // A new frame for each form keeps the pixels of the first draw out of the count for the
        // second.
        plat::render_begin_frame(plat::c_black);
        if (wrapped) {
            core::draw_text_ext_transformed_vyk(20, 40, "Hi", -1, 0, 1, 1, 90, plat::c_white, 1,
                                                plat::HAlign::left, plat::VAlign::top, font);
        } else {
            core::draw_text_vyk(20, 40, "Hi", 1, 1, 90, plat::c_white, 1, plat::HAlign::left,
                                plat::VAlign::top, font);
        }
        // Text anchored at (20, 40) and turned by 90 degrees runs up the screen, so its pixels lie
        // above row 40. Unturned, top-aligned text would fill rows below 40 instead. Row 40 itself
        // is in neither range, because edge pixels may land on it.
        EXPECT_GT(lit_rows(20, 39), 0) << (wrapped ? "wrapped" : "plain");
        EXPECT_EQ(lit_rows(41, 63), 0) << (wrapped ? "wrapped" : "plain") << ": drawn unturned";
    }
}

TEST_F(DrawWrapText, WrappedTextBreaksAtTheWidthInBothForms) {
    const long long before = quads();
    // A wrap width of 1 is narrower than any word, so the text breaks at both spaces into "aa",
    // "bb" and "cc". The expected 3 fits one quad per line, as the text has six letters.
    core::draw_text_ext_transformed_vyk(2, 2, "aa bb cc", -1, 1, 1, 1, 0, plat::c_white, 1,
                                        plat::HAlign::left, plat::VAlign::top, font);
    const long long plain = quads() - before;
    // The same text at scale 1.5 must break in the same places; subtracting the first draw's quads
    // leaves those of this one.
    core::draw_text_ext_transformed_vyk(2, 2, "aa bb cc", -1, 1, 1.5, 1.5, 0, plat::c_white, 1,
                                        plat::HAlign::left, plat::VAlign::top, font);
    EXPECT_EQ(plain, 3);
    EXPECT_EQ(quads() - before - plain, 3);
}

class DrawWrapSurface : public DrawWrapTest {
  protected:
    void SetUp() override {
        DrawWrapTest::SetUp();
        surf = plat::surface_create(8, 8);
        // The surface is filled with opaque white so that corner colours show as given. The target
        // has to be reset afterwards, or the draws in the tests would go into the surface rather
        // than the frame.
        ASSERT_TRUE(plat::surface_set_target(surf));
        plat::draw_clear_alpha(plat::c_white, 1);
        plat::surface_reset_target();
    }
    void TearDown() override {
        // The surface is freed while the base fixture is still up.
        plat::surface_free(surf);
        DrawWrapTest::TearDown();
    }
    // Draws a region of the surface at (10, 10) with one scale for both axes. c2 goes to the
    // second corner alone and c1 to the other three. An id of -1 stands for the fixture's own
    // surface, so a test for a missing surface needs some other unused id.
    void draw(double left, double top, double w, double h, double xs, double rot, uint32_t c1,
              uint32_t c2, double alpha, plat::SurfaceId s = -1) {
        core::draw_surface_general_vyk(s == -1 ? surf : s, left, top, w, h, 10, 10, xs, xs, rot, c1,
                                       c2, c1, c1, alpha);
    }
    plat::SurfaceId surf = plat::kNoSurface;
};

struct SurfaceCase {
    const char* name;
    double left, top, w, h, xs, alpha;
    bool missing, drawn;
};

TEST_F(DrawWrapSurface, SkipsWhatWouldShowNothing) {
    // Each row after the first changes one thing from a call that draws. A region starting at -1
    // is refused outright, not clipped to the part that lies on the surface.
    const SurfaceCase cases[] = {
        {"whole", 0, 0, 8, 8, 1, 1, false, true},
        {"no alpha", 0, 0, 8, 8, 1, 0, false, false},
        {"missing surface", 0, 0, 8, 8, 1, 1, true, false},
        {"zero width", 0, 0, 0, 8, 1, 1, false, false},
        {"negative height", 0, 0, 8, -1, 1, 1, false, false},
        {"zero scale", 0, 0, 8, 8, 0, 1, false, false},
        {"negative left", -1, 0, 8, 8, 1, 1, false, false},
        {"negative top", 0, -1, 8, 8, 1, 1, false, false},
    };
    for (const SurfaceCase& c : cases) {
        const long long before = quads();
        draw(c.left, c.top, c.w, c.h, c.xs, 0, kRed, kRed, c.alpha, c.missing ? 999 : -1);
        EXPECT_EQ(quads() - before, c.drawn ? 1 : 0) << c.name;
    }
}

TEST_F(DrawWrapSurface, WhiteUnrotatedRegionIsDrawnUnscaled) {
    // A scale of 2 is passed but must have no effect on a white, unrotated region: it covers 10 to
    // 17 in both directions. Scaled, it would reach 25 and (20, 20) would be white.
    draw(0, 0, 8, 8, 2, 0, plat::c_white, plat::c_white, 1);
    EXPECT_TRUE(is_colour(pixel(16, 16), plat::c_white));
    EXPECT_TRUE(is_colour(pixel(20, 20), plat::c_black));
}

TEST_F(DrawWrapSurface, TintedAndMixedCornersAreScaled) {
    // With a tint the scale does apply, so the 8x8 region covers 10 to 25 and (24, 24) lies inside
    // it.
    draw(0, 0, 8, 8, 2, 0, kRed, kRed, 1);
    EXPECT_TRUE(is_colour(pixel(24, 24), kRed));
    const long long before = quads();
    draw(0, 0, 8, 8, 1, 0, kRed, kGreen, 1);
    EXPECT_EQ(quads() - before, 1) << "four different corners take the general form";
}

}  // namespace
