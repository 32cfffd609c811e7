// Drawing. One renderer with three backends: an SDL window, an offscreen software surface
// (headless runs and PNG screenshots) and none (draws nothing, for fast simulation).
//
// Sections: backends and the frame; coordinate spaces; draw state; sprites; shapes; text;
// surfaces; texture groups; screenshots.
//
// Colours are whole numbers with red in the low byte and blue in the top byte (white 0xFFFFFF).
// Rotations are degrees counter-clockwise with y down; a sprite is drawn around its origin.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/assets/sprite.h"
#include "platform/render/font.h"

namespace plat {

constexpr uint32_t make_colour_rgb(int r, int g, int b) {
    return uint32_t(r & 255) | (uint32_t(g & 255) << 8) | (uint32_t(b & 255) << 16);
}
constexpr int colour_red(uint32_t c) { return int(c & 255); }
constexpr int colour_green(uint32_t c) { return int((c >> 8) & 255); }
constexpr int colour_blue(uint32_t c) { return int((c >> 16) & 255); }
constexpr uint32_t c_white = 0xFFFFFF;
constexpr uint32_t c_black = 0x000000;
// Mixes two colours channel by channel; t 0 gives a, 1 gives b.
uint32_t merge_colour(uint32_t a, uint32_t b, double t);

// ---- backends and the frame
enum class RenderBackend { window, offscreen, none };

struct RenderConfig {
    RenderBackend backend = RenderBackend::offscreen;
    int width = 540;   // window or offscreen target size in pixels
    int height = 960;
    std::string title = "game";
};

// Starts the backend; a window that cannot get an accelerated renderer falls back to software,
// and one that cannot open at all logs a line and returns false.
bool render_init(const RenderConfig& cfg);
void render_shutdown();
RenderBackend render_backend();
bool render_draws();  // false for the none backend

void render_begin_frame(uint32_t clear_colour);
void render_end_frame();  // flushes batches and presents

int render_target_width();  // the window or offscreen target in pixels
int render_target_height();
// Window size and centring (a no-op for the offscreen and none backends, which resize the target).
void window_set_size(int w, int h);
void window_center();
int window_get_width();
int window_get_height();
// Device reset (SDL_RENDER_TARGETS_RESET / DEVICE_RESET): marks every surface lost.
void render_device_reset();

// ---- coordinate spaces: where the next draws land
// World: the room rectangle (x, y, w, h) of the view fills the whole target.
void render_use_world(double view_x, double view_y, double view_w, double view_h);
// Interface: a gui_w x gui_h layer fills the whole target.
void render_use_gui(double gui_w, double gui_h);

// ---- draw state (persists between calls)
void draw_set_colour(uint32_t c);
uint32_t draw_get_colour();
void draw_set_alpha(double a);
double draw_get_alpha();
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };
void draw_set_halign(HAlign a);
void draw_set_valign(VAlign a);
HAlign draw_get_halign();
VAlign draw_get_valign();
void draw_set_font(FontId f);
FontId draw_get_font();

// ---- sprites
void draw_sprite(SpriteId spr, double subimg, double x, double y);
void draw_sprite_ext(SpriteId spr, double subimg, double x, double y, double xscale, double yscale,
                     double rot, uint32_t colour, double alpha);
// A region (left, top, w, h in sprite pixels) drawn with its top-left at (x, y).
void draw_sprite_part(SpriteId spr, double subimg, double left, double top, double w, double h,
                      double x, double y);
void draw_sprite_part_ext(SpriteId spr, double subimg, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, uint32_t colour,
                          double alpha);
// A region with scales, rotation about its top-left corner and one colour per corner
// (top-left, top-right, bottom-right, bottom-left).
void draw_sprite_general(SpriteId spr, double subimg, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double rot,
                         uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
// The sprite's shape in one flat colour (its pixels' colour replaced, alpha kept).
void draw_sprite_flat(SpriteId spr, double subimg, double x, double y, double xscale,
                      double yscale, double rot, uint32_t colour, double alpha);
// The sprite with its hue turned by `hue` degrees. Each hue drawn is kept as a texture, within
// a byte budget: the least recently drawn go first, and one larger than the whole budget is
// kept alone. A hue drawn again after it went is painted again, the same.
void draw_sprite_hue(SpriteId spr, double subimg, double x, double y, double xscale, double yscale,
                     double rot, uint32_t colour, double alpha, double hue);
// One image drawn many times, each as draw_sprite_ext would draw it, in order. The offscreen
// backend blends them into the target itself, with the same pictures and much faster.
struct SpriteDraw {
    double x = 0, y = 0, xscale = 1, yscale = 1, rot = 0;
    uint32_t colour = c_white;
    double alpha = 1;
};
void draw_sprite_many(SpriteId spr, double subimg, std::span<const SpriteDraw> draws);
constexpr long long kHueCacheBudget = 16LL << 20;  // two of the star's, at 6.6 MB each
// Another budget (tests); what the cache holds beyond it goes at once.
void render_set_hue_cache_budget(long long bytes);

// ---- shapes (current colour and alpha)
void draw_rectangle(double x1, double y1, double x2, double y2, bool outline);
void draw_rectangle_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2,
                           uint32_t c3, uint32_t c4, bool outline);
void draw_circle(double x, double y, double r, bool outline);
void draw_line(double x1, double y1, double x2, double y2);
void draw_line_width(double x1, double y1, double x2, double y2, double width);
void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);

// ---- text (current font, alignment, colour and alpha); UTF-8; `sep` <= 0 means the font's
// line height; `width` <= 0 means no wrapping
void draw_text(double x, double y, std::string_view text);
void draw_text_transformed(double x, double y, std::string_view text, double xscale, double yscale,
                           double rot);
void draw_text_ext(double x, double y, std::string_view text, double sep, double width);
void draw_text_ext_transformed(double x, double y, std::string_view text, double sep, double width,
                               double xscale, double yscale, double rot);

// ---- surfaces: off-screen render targets, drawn in their own pixels while targeted
using SurfaceId = int;  // -4 none
constexpr SurfaceId kNoSurface = -4;
SurfaceId surface_create(int w, int h);
bool surface_exists(SurfaceId s);
void surface_free(SurfaceId s);
int surface_get_width(SurfaceId s);
int surface_get_height(SurfaceId s);
bool surface_set_target(SurfaceId s);  // pushes onto the target stack
bool surface_reset_target();           // pops
void draw_clear_alpha(uint32_t colour, double alpha);
// A region of a surface with scales, rotation about its top-left, four corner colours and alpha.
void draw_surface_general(SurfaceId s, double left, double top, double w, double h, double x,
                          double y, double xscale, double yscale, double rot, uint32_t c1,
                          uint32_t c2, uint32_t c3, uint32_t c4, double alpha);
void draw_surface_part(SurfaceId s, double left, double top, double w, double h, double x,
                       double y);

// ---- texture groups: log lines only, never fail on unknown names
void texture_prefetch(std::string_view group);
void texture_flush(std::string_view group);

// ---- screenshots: PNG of what the last finished frame showed
bool render_screenshot(const std::string& png_path);
// The pixels of the current target (the frame being drawn, or the last finished one between
// frames, or the targeted surface), for tests; false when nothing is drawn.
bool render_read_pixels(Image& out);

// For tests: false leaves every draw to SDL, which the offscreen backend's own blending must
// match pixel for pixel.
void render_set_own_blending(bool on);

// Counters for tests and benchmarks.
struct RenderStats {
    long long draw_calls = 0;       // backend geometry submissions this frame
    long long quads = 0;            // quads queued this frame
    long long hue_cache_bytes = 0;  // held now by draw_sprite_hue's textures
    int hue_cache_entries = 0;
};
RenderStats render_stats();

}  // namespace plat
