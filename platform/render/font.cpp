/*
 * Keeps a registry of TTF fonts by name and turns text into measured lines, which string_width and
 * its siblings read. A FontId is an index into one process-wide list, and font_handle swaps an id
 * with no loaded font for the first loaded one before anything is measured. Layouts in a
 * registered font go through font_layout_cached, which keys them by that resolved id; on a miss,
 * layout_text and wrap_paragraph do the splitting. Changes to the list must be paired with
 * changed(), which empties the cache and bumps the generation.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/log/log.h"
#include "platform/render/font_ttf.h"
#include "platform/render/render.h"

namespace plat {
namespace {

struct FontEntry {
    std::string name;
    TTF_Font* font = nullptr;  // null when the file did not load
};

// A changing score would otherwise fill the cache; past this size it starts over.
constexpr size_t kLayoutCacheMax = 256;

// The values in by_name index list. Entries are never removed one at a time, so an id stays good
// until font_registry_clear.
struct Fonts {
    std::vector<FontEntry> list;
    std::unordered_map<std::string, FontId> by_name;
    uint32_t generation = 0;
    std::unordered_map<std::string, TextLayout> layouts;
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

bool ttf_ready() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    static bool logged = false;
    if (!logged) log_line(std::string("font: SDL_ttf does not start: ") + TTF_GetError());
    logged = true;
    return false;
}

// Cached widths belong to the old fonts, and a replaced font keeps its id, so the old keys would
// still match.
void changed() {
    Fonts& fs = fonts();
    ++fs.generation;
    fs.layouts.clear();
}

void push_line(TextLayout& out, std::string_view line,
               const std::function<double(std::string_view)>& measure) {
    TextLine l;
    l.text = std::string(line);
    l.width = line.empty() ? 0.0 : measure(line);
    out.width = std::max(out.width, l.width);
    out.lines.push_back(std::move(l));
}

// Greedy: a word joins the line while the line still fits; the spaces at a break are dropped.
void wrap_paragraph(TextLayout& out, std::string_view p, double wrap,
                    const std::function<double(std::string_view)>& measure) {
    size_t start = 0;  // current line
    size_t end = 0;    // end of the last word accepted into it
    bool has_word = false;
    size_t i = 0;
    while (i < p.size()) {
        size_t ws = i;
        while (ws < p.size() && p[ws] == ' ') ++ws;
        if (ws == p.size()) break;
        size_t we = ws;
        while (we < p.size() && p[we] != ' ') ++we;
        // With characters 10 wide and wrap 50, "aa bb" measures 50 and fits, while "aa bb cc"
        // measures 80, so cc opens the next line. The first word is taken unmeasured, as is the
        // one that opens a line after a break, which lets an overlong word stand alone.
        if (!has_word || measure(p.substr(start, we - start)) <= wrap) {
            end = we;
            has_word = true;
        } else {
            push_line(out, p.substr(start, end - start), measure);
            start = ws;
            end = we;
        }
        i = we;
    }
    // Trailing spaces stay if they fit, like the ones between words.
    std::string_view rest = p.substr(start);
    // Text that ends in a word skips this check, so an overlong last word is kept. A paragraph of
    // only spaces that is too wide becomes an empty line, since end is still 0.
    if (end < p.size() && !rest.empty() && measure(rest) > wrap)
        rest = p.substr(start, end - start);
    push_line(out, rest, measure);
}

}  // namespace

// Out-of-range ids such as kNoFont take the same path as a font that failed to load: the first
// loaded entry in order of registration.
TTF_Font* font_handle(FontId f, FontId* resolved) {
    Fonts& fs = fonts();
    if (f >= 0 && size_t(f) < fs.list.size() && fs.list[size_t(f)].font) {
        if (resolved) *resolved = f;
        return fs.list[size_t(f)].font;
    }
    for (size_t i = 0; i < fs.list.size(); ++i)
        if (fs.list[i].font) {
            if (resolved) *resolved = FontId(i);
            return fs.list[i].font;
        }
    if (resolved) *resolved = kNoFont;
    return nullptr;
}

uint32_t font_generation() {
    return fonts().generation;
}

FontId font_add(const std::string& name, const std::string& ttf_path, int size_px) {
    Fonts& fs = fonts();
    TTF_Font* font = nullptr;
    if (size_px <= 0) {
        log_line("font: " + name + " has no usable size; using the fallback font");
    } else if (ttf_ready()) {
        font = TTF_OpenFont(ttf_path.c_str(), size_px);
        if (!font)
            log_line("font: cannot load " + name + " from " + ttf_path + " (" + TTF_GetError() +
                     "); using the fallback font");
    }
    changed();
    auto it = fs.by_name.find(name);
    // A known name keeps its id and gets the new font, even when that is null after a failed load.
    // The old handle is closed, so pointers from font_handle must not be held across this.
    if (it != fs.by_name.end()) {
        FontEntry& e = fs.list[size_t(it->second)];
        if (e.font) TTF_CloseFont(e.font);
        e.font = font;
        return it->second;
    }
    FontId id = FontId(fs.list.size());
    fs.list.push_back(FontEntry{name, font});
    fs.by_name.emplace(name, id);
    return id;
}

FontId font_find(std::string_view name) {
    Fonts& fs = fonts();
    auto it = fs.by_name.find(std::string(name));
    return it == fs.by_name.end() ? kNoFont : it->second;
}

bool font_exists(FontId f) {
    return f >= 0 && size_t(f) < fonts().list.size();
}

int font_line_height(FontId f) {
    TTF_Font* font = font_handle(f);
    return font ? TTF_FontLineSkip(font) : 0;
}

void font_registry_clear() {
    Fonts& fs = fonts();
    for (FontEntry& e : fs.list)
        if (e.font) TTF_CloseFont(e.font);
    fs.list.clear();
    fs.by_name.clear();
    changed();
}

double font_text_width(FontId f, std::string_view text) {
    TTF_Font* font = font_handle(f);
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    // The view need not end in a zero byte, which SDL_ttf relies on, hence the copy.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

TextLayout layout_text(std::string_view text, double line_sep, double wrap_width,
                       double line_height, const std::function<double(std::string_view)>& measure) {
    TextLayout out;
    out.line_sep = line_sep > 0 ? line_sep : line_height;
    size_t pos = 0;
    while (true) {
        // Each pass takes one paragraph, so "a\n" gives two lines and empty text gives one empty
        // line; with a separation of 20, "a\n" is 40 high.
        size_t nl = text.find('\n', pos);
        std::string_view p = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
        if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
        if (wrap_width > 0)
            wrap_paragraph(out, p, wrap_width, measure);
        else
            push_line(out, p, measure);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    out.height = double(out.lines.size()) * out.line_sep;
    return out;
}

const TextLayout& font_layout_cached(FontId f, std::string_view text, double line_sep,
                                     double wrap_width) {
    Fonts& fs = fonts();
    FontId used = kNoFont;
    font_handle(f, &used);
    // Negative separations and widths all mean the same thing; fold them so they share entries.
    double sep = line_sep > 0 ? line_sep : 0;
    double wrap = wrap_width > 0 ? wrap_width : 0;
    // The id and both numbers fill a prefix of fixed length, so the text that follows cannot be
    // mistaken for them.
    std::string key(sizeof used + 2 * sizeof(double), '\0');
    std::memcpy(key.data(), &used, sizeof used);
    std::memcpy(key.data() + sizeof used, &sep, sizeof sep);
    std::memcpy(key.data() + sizeof used + sizeof sep, &wrap, sizeof wrap);
    key.append(text);
    auto it = fs.layouts.find(key);
    if (it != fs.layouts.end()) return it->second;
    // This ends references returned earlier. Growing the map alone would not, as unordered_map
    // keeps references valid through a rehash.
    if (fs.layouts.size() >= kLayoutCacheMax) fs.layouts.clear();
    TextLayout l = layout_text(text, sep, wrap, font_line_height(used),
                               [used](std::string_view s) { return font_text_width(used, s); });
    return fs.layouts.emplace(std::move(key), std::move(l)).first->second;
}

TextLayout layout_text(FontId f, std::string_view text, double line_sep, double wrap_width) {
    return font_layout_cached(f, text, line_sep, wrap_width);
}

double string_width(std::string_view text) {
    // The -1 values select the font's own line height and no wrapping.
    return font_layout_cached(draw_get_font(), text, -1, -1).width;
}
double string_height(std::string_view text) {
    return font_layout_cached(draw_get_font(), text, -1, -1).height;
}
double string_width_ext(std::string_view text, double sep, double width) {
    return font_layout_cached(draw_get_font(), text, sep, width).width;
}
double string_height_ext(std::string_view text, double sep, double width) {
    return font_layout_cached(draw_get_font(), text, sep, width).height;
}

}  // namespace plat
