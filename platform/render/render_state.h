// Inside platform/render only: the state the draw sources share and the helpers they call
// each other by. One renderer's worth of it; the backend under it is in backend.h.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/math/angle.h"
#include "platform/render/backend.h"
#include "platform/render/render.h"

namespace plat::render_detail {

// Where the current space's coordinates land in target pixels: t = (p - o) * k.
struct Map {
    double ox = 0, oy = 0, kx = 1, ky = 1;
};

enum class Space { pixels, world, gui };

// What a sprite's textures were made from; any difference rebuilds them. The pixel pointer
// catches a registry cleared and refilled under the same name and version.
struct Stamp {
    uint32_t version = 0;
    int w = 0, h = 0, frames = 0;
    const void* pixels = nullptr;
    bool operator==(const Stamp&) const = default;
};

// Frames sit in cells of (w + 2) x (h + 2): each frame with its edge pixels repeated one pixel
// outwards, so linear filtering never pulls in the neighbouring frame.
struct Atlas {
    int cols = 1, tex_w = 0, tex_h = 0;
};

// One look of a sprite's atlas (as painted, flat or hue-turned) as textures: upright, and turned
// a quarter turn either way for the software renderer, made the first time it draws one.
struct LookTex {
    SDL_Texture* tex = nullptr;
    SDL_Texture* turned[2] = {nullptr, nullptr};  // kTurnCcw, kTurnCw
};

struct SpriteTex {
    Stamp stamp;
    Atlas atlas;
    LookTex normal;
    LookTex flat;
    // Each frame as painted, turned kTurnCcw and kTurnCw, for the offscreen backend's own
    // blending of quarter turns; made the first time one is drawn.
    std::vector<Image> turned_frames[2];
};

struct HueTex {
    Stamp stamp;
    LookTex look;
    size_t bytes = 0;  // of every texture in `look`
    long long last_used = 0;
};

struct TextTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long long last_used = 0;
};

struct Surf {
    int w = 0, h = 0;
    SDL_Texture* tex = nullptr;  // null in the none backend
};

struct Batch {
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
};

// The whole renderer between calls; `g` is its one instance (frame.cpp).
struct State {
    bool up = false;  // between render_init and render_shutdown
    std::unique_ptr<Backend> out = make_none_backend();
    SDL_Renderer* r = nullptr;  // the backend's, null when it draws nothing
    bool software = false;      // SDL's software renderer, with its own quirks
    bool own_blending = true;   // see render_set_own_blending
    int max_tex_w = 0, max_tex_h = 0;

    // Frames are drawn into one of two canvases; the other keeps the last finished frame for
    // screenshots taken mid-frame.
    SDL_Texture* canvas[2] = {nullptr, nullptr};
    int cur = 0;
    int last = -1;
    bool in_frame = false;

    int target_w = RenderConfig{}.width, target_h = RenderConfig{}.height;
    int win_w = RenderConfig{}.width, win_h = RenderConfig{}.height;

    Space space = Space::pixels;
    double view[4] = {0, 0, 1, 1};
    double gui[2] = {1, 1};
    Map map;  // in effect now (surface pixels while a surface is the target)

    uint32_t colour = c_white;
    double alpha = 1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    FontId font = kNoFont;

    Batch batch;
    RenderStats stats;
    long long frame = 0;

    std::vector<SpriteTex> sprites;
    std::unordered_map<uint64_t, HueTex> hues;
    size_t hue_bytes = 0;  // of every texture in `hues`
    size_t hue_budget = kHueCacheBudget;
    long long hue_use = 0;  // ticks on every hue draw, for least-recently-used eviction
    std::unordered_map<std::string, TextTex> texts;
    uint32_t text_font_gen = 0;

    std::unordered_map<SurfaceId, Surf> surfaces;
    SurfaceId next_surface = 0;  // never reused, so a lost id stays invalid
    std::vector<SurfaceId> targets;

    std::unordered_set<std::string> logged;
};

extern State& g;

// Draw errors repeat every frame; one line per kind of fault is enough.
void log_once(const std::string& what);

inline bool drawing() {
    return g.r != nullptr;
}

inline SDL_Color sdl_colour(uint32_t c, double alpha) {
    double a = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
    return SDL_Color{Uint8(colour_red(c)), Uint8(colour_green(c)), Uint8(colour_blue(c)),
                     Uint8(std::lround(a * 255))};
}

// ---- coordinate spaces (draw_state.cpp)

void update_map();

inline SDL_FPoint to_target(double x, double y) {
    return SDL_FPoint{float((x - g.map.ox) * g.map.kx), float((y - g.map.oy) * g.map.ky)};
}

// Scale, then rotate counter-clockwise on a y-down screen, about (x, y).
struct Pivot {
    double x, y, xs, ys, c, s;
};

inline Pivot make_pivot(double x, double y, double xs, double ys, double rot) {
    double a = deg_to_rad(rot);
    return Pivot{x, y, xs, ys, std::cos(a), std::sin(a)};
}

inline SDL_FPoint place(const Pivot& p, double u, double v) {
    double su = u * p.xs, sv = v * p.ys;
    return to_target(p.x + su * p.c + sv * p.s, p.y - su * p.s + sv * p.c);
}

// ---- the batch and its target (batch.cpp)

void flush();
// Room for n more vertices drawn with texture t; returns the index of the first.
int reserve(SDL_Texture* t, size_t n);
// Call after reserve, which decides the batch the vertex lands in.
inline void push_vertex(SDL_FPoint p, SDL_Color c, float u = 0, float v = 0) {
    g.batch.v.push_back(SDL_Vertex{p, c, SDL_FPoint{u, v}});
}

// Corners in order top-left, top-right, bottom-right, bottom-left.
void push_quad(SDL_Texture* t, const SDL_FPoint p[4], const SDL_Color c[4],
               const SDL_FPoint* uv = nullptr);
void push_flat_quad(const SDL_FPoint p[4], SDL_Color c);
// A quad of one pixel's width (in target pixels) along a segment given in target pixels.
void push_target_line(SDL_FPoint a, SDL_FPoint b, double width, SDL_Color ca, SDL_Color cb);
// What push_image queues for a textured region, before it is queued.
struct ImageQuad {
    SDL_FPoint pos[4];  // top-left, top-right, bottom-right, bottom-left of the region
    SDL_FPoint uv[4];
    SDL_Color c[4];
    bool fan = false;  // drawn as a fan around `mid`, which SDL never takes for a rectangle
    SDL_FPoint mid{};
    bool sdl_only = false;  // for blend_quads: drawn through SDL all the same
};
ImageQuad image_quad(double tex_w, double tex_h, const SDL_FRect& src, double u0, double v0,
                     const Pivot& p, const uint32_t colours[4], double alpha);
// A textured region: `src` in texture pixels, its top-left corner at local (u0, v0) and its
// size (w, h) in local units about the pivot; corner colours top-left first, clockwise.
void push_image(SDL_Texture* t, double tex_w, double tex_h, const SDL_FRect& src, double u0,
                double v0, const Pivot& p, const uint32_t colours[4], double alpha);

// Quarter turns on the software renderer, which draws an upright quad as a rectangle copy and
// so cannot turn one: the texture is turned instead, once, and drawn upright.
constexpr int kTurnCcw = 0;  // +90 degrees: the texture's x axis runs up the target
constexpr int kTurnCw = 1;   // -90 degrees: down the target
// kTurnCcw or kTurnCw when a w x h region drawn about the pivot needs a turned texture, else -1.
int software_quarter_turn(const Pivot& p, double w, double h);
// An image turned as kTurnCcw or kTurnCw says.
Image turn_image(const Image& img, int turn);
// push_image's region as a quad upright on the tex_w x tex_h texture turned by `turn`.
ImageQuad turned_quad(double tex_w, double tex_h, const SDL_FRect& src, double u0, double v0,
                      const Pivot& p, const uint32_t colours[4], double alpha, int turn);
// push_image's region, drawn upright from `turned`: the tex_w x tex_h texture turned by `turn`.
void push_turned(SDL_Texture* turned, double tex_w, double tex_h, const SDL_FRect& src, double u0,
                 double v0, const Pivot& p, const uint32_t colours[4], double alpha, int turn);

// ---- quads blended into the target's pixels (pixel_blend.cpp)

// The offscreen backend can blend runs of one image's quads into the target itself, giving the
// pictures SDL's software renderer gives them, much faster than its per-pixel triangles.
bool can_blend_into_target();
// blend_quads leaves what it drew in its own buffer until something else touches the target:
// flush writes it back, first of all; a target about to be destroyed with its pixels lost drops it.
void commit_blend();
void drop_blend();
// Once a frame: writes back, and lets a large buffer go.
void trim_blend_buffers();
// What blending keeps of images between frames (looked up by pixels and version, which a
// registry cleared and filled again may give another image) goes, with the textures.
void forget_blend_images();
// One frame of an atlas as its texture shows it: tex_w x tex_h texels, the frame's top-left at
// texel (x, y) and its edge pixels repeated one texel outwards.
struct BlendImage {
    const Image* frame = nullptr;
    int x = 0, y = 0;
    int tex_w = 0, tex_h = 0;
    uint32_t version = 0;  // the sprite's, which changes with its pixels
    bool nearest = false;  // sampled at the nearest texel (a turned texture), else linearly
    bool mirrors = false;  // an upright copy mirrored is drawn as the mirror image, not by SDL
};
// Blends quads from `first` on, in order, as queued quads of a texture of `img` would be drawn,
// up to the first that must go through SDL (marked so, a fan, a turned copy mirrored); returns
// how many it drew. What was queued before is drawn first.
size_t blend_quads(const BlendImage& img, const std::vector<ImageQuad>& quads, size_t first);

// The texture draws land in: the targeted surface's, or the canvas of the frame.
SDL_Texture* target_texture();
// Refreshes the map and, flushing first, points the renderer at target_texture(); after the
// target stack or the frame's canvas changes.
void apply_target();
SDL_Texture* make_target(int w, int h, SDL_BlendMode blend);
void clear_texture(SDL_Texture* t, SDL_Color c);

inline void free_texture(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

inline void free_look(LookTex& l) {
    free_texture(l.tex);
    for (SDL_Texture*& t : l.turned) free_texture(t);
}

// Drops text lines unused for a while (text.cpp); once a frame.
void sweep_text_cache();

}  // namespace plat::render_detail
