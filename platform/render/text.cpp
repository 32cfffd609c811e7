// Text: each laid-out line rendered once by SDL_ttf into a texture, kept while it is drawn, and
// placed by the current alignment, colour and alpha.
#include <string>

#include "platform/log/log.h"
#include "platform/render/font_ttf.h"
#include "platform/render/render_state.h"

namespace plat::render_detail {
namespace {

// Draws strings as one textured quad per laid-out line. draw_text_block takes the layout, asks
// text_texture for each line and queues the result about a shared pivot. The textures live in
// g.texts and are dropped when unused for too long, when the cache is full or when the font
// generation changes. Each of these flushes first, as queued quads may still use a texture about
// to be freed.
constexpr long long kTextMaxAge = 120;  // frames an unused text line keeps its texture
constexpr size_t kTextMaxEntries = 512;

}  // namespace

void sweep_text_cache() {
    if (g.texts.empty()) return;
    bool flushed = false;
    for (auto it = g.texts.begin(); it != g.texts.end();) {
        // A line last used in frame 100 is kept through frame 220 and dropped by a sweep in frame
        // 221.
        if (g.frame - it->second.last_used > kTextMaxAge) {
            // One flush covers the whole sweep, because nothing is queued while it runs.
            if (!flushed) flush();
            flushed = true;
            free_texture(it->second.tex);
            it = g.texts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace plat::render_detail

namespace plat {
using namespace render_detail;
namespace {

const TextTex* text_texture(FontId font, TTF_Font* ttf, const std::string& line) {
    if (g.text_font_gen != font_generation()) {
        flush();
        for (auto& [k, t] : g.texts) free_texture(t.tex);
        g.texts.clear();
        g.text_font_gen = font_generation();
    }
    // The newline ends the font number, so font 1 with "2a" and font 12 with "a" get different
    // keys.
    std::string key = std::to_string(font) + '\n' + line;
    auto it = g.texts.find(key);
    if (it == g.texts.end()) {
        // Makes room before inserting, so the cache never grows past the limit. The scan for the
        // oldest entry runs only on a miss with a full cache.
        if (g.texts.size() >= kTextMaxEntries) {
            auto oldest = std::min_element(g.texts.begin(), g.texts.end(), [](auto& a, auto& b) {
                return a.second.last_used < b.second.last_used;
            });
            flush();
            free_texture(oldest->second.tex);
            g.texts.erase(oldest);
        }
        TextTex tt;
        // Rendered in white so that the quad's colour can tint it, and one texture serves every
        // colour.
        SDL_Surface* surf =
            TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (surf) {
            tt.tex = SDL_CreateTextureFromSurface(g.r, surf);
            tt.w = surf->w;
            tt.h = surf->h;
            SDL_FreeSurface(surf);
        }
        if (tt.tex) {
            SDL_SetTextureBlendMode(tt.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tt.tex, SDL_ScaleModeLinear);
        } else {
            log_once(std::string("render: cannot render text: ") + TTF_GetError());
        }
        // A failed line is remembered too, so it is not retried every frame.
        it = g.texts.emplace(std::move(key), tt).first;
    }
    // Failed lines are stamped as well, so they age out like the others and are tried again if
    // drawn after that.
    it->second.last_used = g.frame;
    // The pointer leads into g.texts, where a later call may erase the entry, so it must be used
    // before the next line is looked up.
    return it->second.tex ? &it->second : nullptr;
}

void draw_text_block(double x, double y, std::string_view text, double sep, double width, double xs,
                     double ys, double rot) {
    if (!drawing()) return;
    FontId font = kNoFont;
    // The id written to font, not g.font, goes into the cache key, so it matches the handle that
    // renders the line.
    TTF_Font* ttf = font_handle(g.font, &font);
    if (!ttf) return;
    const TextLayout& lay = font_layout_cached(g.font, text, sep, width);
    double top = g.valign == VAlign::top      ? 0
                 : g.valign == VAlign::middle ? -lay.height / 2
                                              : -lay.height;
    Pivot p = make_pivot(x, y, xs, ys, rot);
    uint32_t c[4] = {g.colour, g.colour, g.colour, g.colour};
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const TextLine& line = lay.lines[i];
        // An empty line needs no texture but keeps its row, because the vertical offset below
        // counts by i.
        if (line.text.empty()) continue;
        const TextTex* t = text_texture(font, ttf, line.text);
        if (!t) continue;
        double left = g.halign == HAlign::left     ? 0
                      : g.halign == HAlign::center ? -line.width / 2
                                                   : -line.width;
        SDL_FRect src{0, 0, float(t->w), float(t->h)};
        // Offsets are local to the pivot, so scale and rotation act on the block as a whole. With
        // a height of 60, middle alignment and a line_sep of 20, the third line sits at -30 + 40 =
        // 10.
        push_image(t->tex, t->w, t->h, src, left, top + double(i) * lay.line_sep, p, c, g.alpha);
    }
}

}  // namespace

void draw_text(double x, double y, std::string_view text) {
    draw_text_block(x, y, text, -1, -1, 1, 1, 0);
}
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double rot) {
    draw_text_block(x, y, text, -1, -1, xscale, yscale, rot);
}
void draw_text_ext(double x, double y, std::string_view text, double sep, double width) {
    draw_text_block(x, y, text, sep, width, 1, 1, 0);
}
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width,
                               double xscale, double yscale, double rot) {
    draw_text_block(x, y, text, sep, width, xscale, yscale, rot);
}

}  // namespace plat
