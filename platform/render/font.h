// Fonts by name and size through SDL_ttf, and the text layout every text draw and measure shares.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using FontId = int;  // -4 none
constexpr FontId kNoFont = -4;

// Registers a font name at a pixel size from a TTF file. A missing file logs one line and the
// font falls back to the first one that loaded (or to no text at all).
FontId font_add(const std::string& name, const std::string& ttf_path, int size_px);
FontId font_find(std::string_view name);  // kNoFont when unknown
bool font_exists(FontId f);
int font_line_height(FontId f);
void font_registry_clear();

// Width of one line of text in the font, in pixels at scale 1.
double font_text_width(FontId f, std::string_view text);

// ---- layout
struct TextLine {
    std::string text;
    double width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0;        // widest line
    double height = 0;       // lines x line separation
    double line_sep = 0;     // the separation used
};
// Breaks UTF-8 text into lines: at every '\n', and at spaces so no line is wider than
// `wrap_width` (a single word wider than it stands on its own line); wrap_width <= 0 never wraps.
// line_sep <= 0 uses `line_height`. `measure` gives a line's width.
TextLayout layout_text(std::string_view text, double line_sep, double wrap_width, double line_height,
                       const std::function<double(std::string_view)>& measure);
// The same in a registered font.
TextLayout layout_text(FontId f, std::string_view text, double line_sep, double wrap_width);

double string_width(std::string_view text);  // in the current draw font
double string_height(std::string_view text);
double string_width_ext(std::string_view text, double sep, double width);
double string_height_ext(std::string_view text, double sep, double width);

}  // namespace plat
