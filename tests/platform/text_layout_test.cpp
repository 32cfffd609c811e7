/*
 * Checks how text is split into lines and measured, in two ways. A table of cases runs the layout
 * with a made-up measure, so every width can be worked out by hand; the other tests go through the
 * font registry, with a real font, a missing one, or none loaded. The registry and the current
 * drawing font are shared state, so the font tests clear the registry before use and reset both
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/font.h"
#include "platform/render/render.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Ten pixels a byte: widths are easy to reason about and multi-byte characters count double,
// which is what shows a split inside a character.
double fake_measure(std::string_view s) {
    return 10.0 * double(s.size());
}

struct LayoutCase {
    // Ends up in the gtest name, so it must be unique in the table and use only letters, digits
    // and underscores.
    const char* name;
    std::string text;
    // Distance from one line to the next; zero or less means the line height is used.
    double sep;
    // Widest line allowed, in pixels; zero or less turns wrapping off.
    double wrap;
    std::vector<std::string> lines;
    double height;  // with a line height of 12
};

class TextLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutTable, BreaksIntoTheExpectedLines) {
    const LayoutCase& c = GetParam();
    plat::TextLayout l = plat::layout_text(c.text, c.sep, c.wrap, 12, fake_measure);
    std::vector<std::string> got;
    double widest = 0;
    for (const plat::TextLine& line : l.lines) {
        got.push_back(line.text);
        EXPECT_DOUBLE_EQ(line.width, fake_measure(line.text)) << line.text;
        // The layout's width must be that of its widest line, not the wrap width that was asked
        // for.
        widest = std::max(widest, line.width);
    }
    EXPECT_EQ(got, c.lines);
    EXPECT_DOUBLE_EQ(l.width, widest);
    EXPECT_DOUBLE_EQ(l.height, c.height);
    EXPECT_DOUBLE_EQ(l.line_sep, c.sep > 0 ? c.sep : 12);
}

// A line may fill the wrap width exactly: at 50, "aa bb" measures 50 and stays, while adding " cc"
// would make 80. Spaces at a break vanish, and a word wider than the limit gets its own line
// uncut. Height is lines times separation, so three lines at 0 give 3 * 12 = 36.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, TextLayoutTable,
    ::testing::Values(
        LayoutCase{"no_wrap", "hello world", 20, 0, {"hello world"}, 20},
        LayoutCase{"wrap_at_space", "hello world", 20, 100, {"hello", "world"}, 40},
        LayoutCase{"exact_fit_stays", "aa bb cc", 20, 50, {"aa bb", "cc"}, 40},
        LayoutCase{"long_word_alone", "a verylongword b", 20, 50, {"a", "verylongword", "b"}, 60},
        LayoutCase{"spaces_kept_inside_dropped_at_break", "a  b   c", 20, 60, {"a  b", "c"}, 40},
        LayoutCase{"leading_spaces_kept", "  ab cd", 20, 1000, {"  ab cd"}, 20},
        LayoutCase{"newline", "ab\ncd", 20, 0, {"ab", "cd"}, 40},
        LayoutCase{"blank_line", "ab\n\ncd", 20, 0, {"ab", "", "cd"}, 60},
        LayoutCase{"trailing_newline", "ab\n", 20, 0, {"ab", ""}, 40},
        LayoutCase{"crlf", "ab\r\ncd", 20, 0, {"ab", "cd"}, 40},
        LayoutCase{"empty_is_one_line", "", 20, 0, {""}, 20},
        LayoutCase{"newline_then_wrap", "aa bb\ncc dd ee", 20, 50, {"aa bb", "cc dd", "ee"}, 60},
        LayoutCase{"negative_width_never_wraps", "one two three", 20, -5, {"one two three"}, 20},
        LayoutCase{"zero_sep_uses_line_height", "a\nb\nc", 0, 0, {"a", "b", "c"}, 36},
        LayoutCase{"negative_sep_uses_line_height", "a b", -1, 10, {"a", "b"}, 24},
        // "héllo" is six bytes: the wrap must count bytes as measured, never cut inside "é".
        LayoutCase{"utf8_wraps_between_words",
                   "h\xc3\xa9llo w\xc3\xb6rld",
                   20,
                   70,
                   {"h\xc3\xa9llo", "w\xc3\xb6rld"},
                   40},
        LayoutCase{"utf8_long_word_whole",
                   "\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4 x",
                   20,
                   50,
                   {"\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4", "x"},
                   40}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

// The real font: measuring works without any renderer or video, and wrapped lines fit.
class TextLayoutFont : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // so it has to cope with no font added.
        if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << "no DejaVu font installed";
        // An empty registry makes fnt_body the first loaded font, which the fallback test relies
        // on.
        plat::font_registry_clear();
        font = plat::font_add("fnt_body", kDejaVu, 20);
    }
    void TearDown() override {
        plat::font_registry_clear();
        plat::draw_set_font(plat::kNoFont);
    }
    plat::FontId font = plat::kNoFont;
};

TEST_F(TextLayoutFont, MeasuresAndWrapsInTheFont) {
    ASSERT_TRUE(plat::font_exists(font));
    EXPECT_EQ(plat::font_find("fnt_body"), font);
    int lh = plat::font_line_height(font);
    EXPECT_GT(lh, 15);
    double one = plat::font_text_width(font, "hello");
    EXPECT_GT(one, 20);
    EXPECT_GT(plat::font_text_width(font, "hello hello"), one * 2);

    // Room for one word but not two: "hello hello" is wider than twice one, and one is over 20, so
    // three words need three lines.
    double wrap = one + 4;
    plat::TextLayout l = plat::layout_text(font, "hello hello hello", -1, wrap);
    ASSERT_EQ(l.lines.size(), 3u);
    for (const plat::TextLine& line : l.lines) EXPECT_LE(line.width, wrap);
    // The separation of -1 falls back to the font's line height.
    EXPECT_DOUBLE_EQ(l.height, 3.0 * lh);

    // The string_ functions take no font and measure with the one set here.
    plat::draw_set_font(font);
    EXPECT_DOUBLE_EQ(plat::string_width(""), 0);
    // Empty text has no width but still counts as one line.
    EXPECT_DOUBLE_EQ(plat::string_height(""), lh);
    EXPECT_DOUBLE_EQ(plat::string_width("hello"), one);
    EXPECT_DOUBLE_EQ(plat::string_height_ext("hello hello hello", 30, wrap), 90);
    // Separation affects height only, so the width equals that of the layout made with -1.
    EXPECT_DOUBLE_EQ(plat::string_width_ext("hello hello hello", 30, wrap), l.width);
}

TEST_F(TextLayoutFont, MissingFileFallsBackToTheFirstLoadedFont) {
    plat::log_clear();
    plat::FontId bad = plat::font_add("fnt_missing", "/nonexistent/none.ttf", 30);
    EXPECT_TRUE(plat::log_contains("fnt_missing"));
    EXPECT_TRUE(plat::font_exists(bad));
    EXPECT_NE(bad, font);
    // The missing font keeps its own id but measures with fnt_body as loaded, at size 20; the 30
    // asked for has no effect.
    EXPECT_DOUBLE_EQ(plat::font_text_width(bad, "abc"), plat::font_text_width(font, "abc"));
    EXPECT_EQ(plat::font_line_height(bad), plat::font_line_height(font));
    EXPECT_EQ(plat::font_find("fnt_unknown"), plat::kNoFont);
}

// Needs no font file, so it stays outside the fixture and does its own clearing. The id is usable
// even with nothing to fall back on: widths and line height are 0, and so two lines are 0 high as
// well.
TEST(TextLayoutNoFont, WithNothingLoadedTextMeasuresZero) {
    plat::font_registry_clear();
    plat::FontId bad = plat::font_add("fnt_missing", "/nonexistent/none.ttf", 30);
    EXPECT_DOUBLE_EQ(plat::font_text_width(bad, "abc"), 0);
    EXPECT_EQ(plat::font_line_height(bad), 0);
    plat::draw_set_font(bad);
    EXPECT_DOUBLE_EQ(plat::string_width("abc"), 0);
    EXPECT_DOUBLE_EQ(plat::string_height("abc\ndef"), 0);
    plat::font_registry_clear();
    plat::draw_set_font(plat::kNoFont);
}

}  // namespace
