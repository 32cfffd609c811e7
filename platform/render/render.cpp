/*
 * Turns sprites, text, shapes and surfaces into triangles, batches them by texture and draws them
 * with SDL into canvases that the backend presents. A draw call maps its coordinates to target
 * pixels at once and queues vertices in the one batch, which flush sends. Caches, targets and draw
 * settings all live in g. Code that changes the target, frees a texture, clears or reads pixels
 * must flush or drop the batch first, or queued vertices land in the wrong place or use a dead
 * texture. Without a renderer, draws return early, while sizes, settings and surface ids still
 * work.
 */
#include "platform/render/render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/log/log.h"
#include "platform/math/angle.h"
#include "platform/render/backend.h"
#include "platform/render/font_ttf.h"

namespace plat {
namespace {

using render_detail::Backend;

constexpr long long kTextMaxAge = 120;  // frames an unused text line keeps its texture
// When a cache is full, the entry with the oldest last_used frame makes way for the new one.
constexpr size_t kTextMaxEntries = 512;
constexpr size_t kHueMaxEntries = 64;
// 65536 vertices; reserve flushes before a batch would grow past this.
constexpr size_t kBatchMaxVertices = 1 << 16;

static_assert(sizeof(Rgba) == 4, "Image pixels are read straight from SDL as RGBA32");

// Where the current space's coordinates land in target pixels: t = (p - o) * k.
struct Map {
    // The defaults leave coordinates as they are: one unit is one target pixel.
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

// Textures of one sprite, stored at its id in State::sprites. flat has the layout of tex with
// white pixels and the original alpha, and is built the first time a flat draw asks for it.
struct SpriteTex {
    Stamp stamp;
    Atlas atlas;
    SDL_Texture* tex = nullptr;
    SDL_Texture* flat = nullptr;
};

// Carries its own stamp because a changed sprite rebuilds only its SpriteTex; a stale hue entry is
// noticed when that hue is next drawn.
struct HueTex {
    Stamp stamp;
    SDL_Texture* tex = nullptr;
    long long last_used = 0;
};

// One rendered line of text. A null tex marks a line that could not be rendered.
struct TextTex {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long long last_used = 0;
};

struct Surf {
    int w = 0, h = 0;
    SDL_Texture* tex = nullptr;  // null in the none backend
};

// Triangles waiting for one SDL_RenderGeometry call. They share one texture, null for plain
// colour, and their positions are already target pixels, so a later change of view does not move
// them.
struct Batch {
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
};

struct State {
    bool up = false;  // between render_init and render_shutdown
    // Starts as the none backend, and stop_backend puts one back, so window calls can go through
    // it before render_init and after render_shutdown.
    std::unique_ptr<Backend> out = render_detail::make_none_backend();
    SDL_Renderer* r = nullptr;  // the backend's, null when it draws nothing
    bool software = false;      // SDL's software renderer, with its own quirks
    int max_tex_w = 0, max_tex_h = 0;

    // Frames are drawn into one of two canvases; the other keeps the last finished frame for
    // screenshots taken mid-frame.
    SDL_Texture* canvas[2] = {nullptr, nullptr};
    // Canvas that draws go to while no surface is the target.
    int cur = 0;
    // Canvas with the last finished frame, or -1 before the first one and after the canvases are
    // remade.
    int last = -1;
    bool in_frame = false;

    // Size of the canvases; the backend reports it separately from the window size below.
    int target_w = RenderConfig{}.width, target_h = RenderConfig{}.height;
    int win_w = RenderConfig{}.width, win_h = RenderConfig{}.height;

    Space space = Space::pixels;
    // Left, top, width and height of the visible world.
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
    // Keyed by sprite id in the high 32 bits and by hue in hundredths of a degree in the low ones.
    std::unordered_map<uint64_t, HueTex> hues;
    std::unordered_map<std::string, TextTex> texts;
    // The font generation the cached lines belong to.
    uint32_t text_font_gen = 0;

    std::unordered_map<SurfaceId, Surf> surfaces;
    SurfaceId next_surface = 0;  // never reused, so a lost id stays invalid
    // A stack: the last entry is the surface drawn to now, and an empty stack means the canvas.
    std::vector<SurfaceId> targets;

    std::unordered_set<std::string> logged;
};

// Never destroyed: a backend still open at exit must not be closed after SDL has quit.
State& g = *new State;

// Draw errors repeat every frame; one line per kind of fault is enough.
void log_once(const std::string& what) {
    if (g.logged.insert(what).second) log_line(what);
}

bool drawing() {
    return g.r != nullptr;
}

// A non-finite alpha counts as 0 here, so the draw is invisible, while draw_set_alpha turns one
// into 1. An alpha of 0.5 gives lround(127.5) = 128.
SDL_Color sdl_colour(uint32_t c, double alpha) {
    double a = std::clamp(std::isfinite(alpha) ? alpha : 0.0, 0.0, 1.0);
    return SDL_Color{Uint8(colour_red(c)), Uint8(colour_green(c)), Uint8(colour_blue(c)),
                     Uint8(std::lround(a * 255))};
}

// ---- space

void update_map() {
    // Has to run after each change of space, view, target size or target stack, since to_target
    // reads only the stored result.
    Map m;
    // A surface target ignores the chosen space and keeps the 1:1 map; the space counts again once
    // the stack is empty.
    if (g.targets.empty()) {
        if (g.space == Space::world) {
            m.ox = g.view[0];
            m.oy = g.view[1];
            // A view 320 wide on a target 640 wide gives a scale of 2, so with the view's left at
            // 100, x = 110 lands on pixel 20. A size that is not positive falls back to scale 1
            // instead of dividing by zero.
            m.kx = g.view[2] > 0 ? g.target_w / g.view[2] : 1;
            m.ky = g.view[3] > 0 ? g.target_h / g.view[3] : 1;
        } else if (g.space == Space::gui) {
            m.kx = g.gui[0] > 0 ? g.target_w / g.gui[0] : 1;
            m.ky = g.gui[1] > 0 ? g.target_h / g.gui[1] : 1;
        }
    }
    g.map = m;
}

SDL_FPoint to_target(double x, double y) {
    return SDL_FPoint{float((x - g.map.ox) * g.map.kx), float((y - g.map.oy) * g.map.ky)};
}

// Scale, then rotate counter-clockwise on a y-down screen, about (x, y).
struct Pivot {
    double x, y, xs, ys, c, s;
};

// rot is in degrees. Sine and cosine are worked out once here and used for each corner that goes
// through place.
Pivot make_pivot(double x, double y, double xs, double ys, double rot) {
    double a = deg_to_rad(rot);
    return Pivot{x, y, xs, ys, std::cos(a), std::sin(a)};
}

// With rot = 90 and scale 1, local (1, 0) goes to (x, y - 1), which is up on the screen. Scaling
// comes before rotation, so xs stretches an image along its own width even when it is turned; the
// map of the current space comes last.
SDL_FPoint place(const Pivot& p, double u, double v) {
    double su = u * p.xs, sv = v * p.ys;
    return to_target(p.x + su * p.c + sv * p.s, p.y - su * p.s + sv * p.c);
}

// ---- batch

void flush() {
    // The texture stays set after the batch is emptied, so more vertices for the same texture keep
    // filling it without another flush.
    Batch& b = g.batch;
    if (b.v.empty()) return;
    if (SDL_RenderGeometry(g.r, b.tex, b.v.data(), int(b.v.size()), b.idx.data(),
                           int(b.idx.size())) != 0)
        log_once(std::string("render: geometry refused: ") + SDL_GetError());
    // Refused geometry is counted and dropped like drawn geometry; it is not tried again.
    ++g.stats.draw_calls;
    b.v.clear();
    b.idx.clear();
}

// Room for n more vertices drawn with texture t; returns the index of the first.
int reserve(SDL_Texture* t, size_t n) {
    Batch& b = g.batch;
    // A batch has one texture, so a change of texture ends it. With 65534 vertices queued and n =
    // 4 the limit would be passed, so the old ones are drawn and the new base is 0. Callers push
    // at most n vertices and add the base to their indices; the base means nothing after the next
    // flush.
    if (b.tex != t || b.v.size() + n > kBatchMaxVertices) {
        flush();
        b.tex = t;
    }
    return int(b.v.size());
}

void push_vertex(SDL_FPoint p, SDL_Color c, float u = 0, float v = 0) {
    g.batch.v.push_back(SDL_Vertex{p, c, SDL_FPoint{u, v}});
}

// Corners in order top-left, top-right, bottom-right, bottom-left.
void push_quad(SDL_Texture* t, const SDL_FPoint p[4], const SDL_Color c[4],
               const SDL_FPoint* uv = nullptr) {
    // The base has to be taken before the vertices go in. With base = 8 the triangles are 8, 9, 10
    // and 8, 10, 11, sharing the diagonal from top-left to bottom-right.
    int base = reserve(t, 4);
    for (int i = 0; i < 4; ++i) push_vertex(p[i], c[i], uv ? uv[i].x : 0.f, uv ? uv[i].y : 0.f);
    for (int i : {0, 1, 2, 0, 2, 3}) g.batch.idx.push_back(base + i);
    ++g.stats.quads;
}

void push_flat_quad(const SDL_FPoint p[4], SDL_Color c) {
    SDL_Color cs[4] = {c, c, c, c};
    push_quad(nullptr, p, cs);
}

// A quad of one pixel's width (in target pixels) along a segment given in target pixels.
void push_target_line(SDL_FPoint a, SDL_FPoint b, double width, SDL_Color ca, SDL_Color cb) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    // Gives the normal a direction when both ends coincide; dividing by a zero length would put
    // NaN into the vertices.
    if (len <= 0) {
        dx = 1;
        dy = 0;
        len = 1;
    }
    // Half the width at right angles to the segment: from (0, 0) to (10, 0) with width 1 it is (0,
    // 0.5), so the quad spans y = -0.5 to 0.5 with the segment along its middle.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_FPoint p[4] = {{float(a.x + nx), float(a.y + ny)},
                       {float(b.x + nx), float(b.y + ny)},
                       {float(b.x - nx), float(b.y - ny)},
                       {float(a.x - nx), float(a.y - ny)}};
    SDL_Color c[4] = {ca, cb, cb, ca};
    push_quad(nullptr, p, c);
}

// A textured region: `src` in texture pixels, its top-left corner at local (u0, v0) and its
// size (w, h) in local units about the pivot; corner colours top-left first, clockwise.
void push_image(SDL_Texture* t, double tex_w, double tex_h, const SDL_FRect& src, double u0,
                double v0, const Pivot& p, const uint32_t colours[4], double alpha) {
    // The size comes from src, so one texture pixel is one local unit until the pivot's scale
    // applies.
    double u1 = u0 + src.w, v1 = v0 + src.h;
    SDL_FPoint pos[4] = {place(p, u0, v0), place(p, u1, v0), place(p, u1, v1), place(p, u0, v1)};
    // SDL_RenderGeometry wants texture coordinates from 0 to 1: a frame 30 wide at x = 33 in an
    // atlas 96 wide runs from about 0.344 to 0.656.
    float l = float(src.x / tex_w), r = float((src.x + src.w) / tex_w);
    float tp = float(src.y / tex_h), bt = float((src.y + src.h) / tex_h);
    SDL_FPoint uv[4] = {{l, tp}, {r, tp}, {r, bt}, {l, bt}};
    SDL_Color c[4];
    for (int i = 0; i < 4; ++i) c[i] = sdl_colour(colours[i], alpha);
    // SDL's software renderer turns axis-aligned quads into blits and gets quarter turns
    // wrong; a fan around the centre is never taken for a rectangle.
    bool quarter_turn =
        std::abs(pos[1].x - pos[0].x) < 1e-3f && std::abs(pos[3].y - pos[0].y) < 1e-3f;
    // At rot = 90 or 270 the top edge runs straight up or down the target and the left edge
    // straight across, which is what quarter_turn tests. Other angles, and other renderers, take
    // the plain quad.
    if (!g.software || !quarter_turn) {
        push_quad(t, pos, c, uv);
        return;
    }
    int base = reserve(t, 5);
    for (int i = 0; i < 4; ++i) push_vertex(pos[i], c[i], uv[i].x, uv[i].y);
    // Adding 2 before dividing by 4 rounds to the nearest value: 255, 255, 0 and 0 give 512 / 4 =
    // 128. The sum is an int, so it does not wrap at 255.
    auto avg = [&c](Uint8 SDL_Color::*ch) {
        return Uint8((c[0].*ch + c[1].*ch + c[2].*ch + c[3].*ch + 2) / 4);
    };
    SDL_Color mid{avg(&SDL_Color::r), avg(&SDL_Color::g), avg(&SDL_Color::b), avg(&SDL_Color::a)};
    push_vertex(place(p, (u0 + u1) / 2, (v0 + v1) / 2), mid, (l + r) / 2, (tp + bt) / 2);
    // Vertex 4 is the centre, and each triangle joins it to one side of the quad.
    for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) g.batch.idx.push_back(base + i);
    ++g.stats.quads;
}

// ---- targets

SDL_Texture* target_texture() {
    if (!g.targets.empty()) {
        auto it = g.surfaces.find(g.targets.back());
        return it == g.surfaces.end() ? nullptr : it->second.tex;
    }
    return g.canvas[g.cur];
}

void apply_target() {
    update_map();
    if (!drawing()) return;
    // The map may already have changed, as queued vertices are in target pixels, but this has to
    // come before SDL_SetRenderTarget, or they would be drawn into the new target.
    flush();
    SDL_SetRenderTarget(g.r, target_texture());
}

// Returns null after logging when SDL refuses. The contents of a new target texture are undefined,
// so callers clear it before use.
SDL_Texture* make_target(int w, int h, SDL_BlendMode blend) {
    SDL_Texture* t =
        SDL_CreateTexture(g.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        log_line("render: cannot make a " + std::to_string(w) + "x" + std::to_string(h) +
                 " target: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Leaves t bound as the render target, so the caller has to bind the current one again. The clear
// replaces pixels without blending, so an alpha of 0 really ends up in the texture.
void clear_texture(SDL_Texture* t, SDL_Color c) {
    SDL_SetRenderTarget(g.r, t);
    SDL_SetRenderDrawColor(g.r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(g.r);
}

void make_canvases() {
    // What the canvases showed is lost, so last goes back to -1 and screenshots fail until another
    // frame is finished. A canvas that cannot be made stays null. The last one cleared is left
    // bound, so callers that go on drawing follow with apply_target.
    for (SDL_Texture*& c : g.canvas) {
        if (c) SDL_DestroyTexture(c);
        // With blending off, a copy of the canvas replaces what is beneath it, whatever alpha its
        // pixels hold.
        c = make_target(g.target_w, g.target_h, SDL_BLENDMODE_NONE);
        if (c) clear_texture(c, SDL_Color{0, 0, 0, 255});
    }
    g.cur = 0;
    g.last = -1;
}

// ---- texture caches

void free_texture(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

void drop_texture_caches() {
    // Nothing is flushed here, so the batch must be empty by now; release_all resets it first.
    for (SpriteTex& s : g.sprites) {
        free_texture(s.tex);
        free_texture(s.flat);
    }
    g.sprites.clear();
    for (auto& [k, h] : g.hues) free_texture(h.tex);
    g.hues.clear();
    for (auto& [k, t] : g.texts) free_texture(t.tex);
    g.texts.clear();
}

// Only the address of the first frame's pixels is compared, not their content, so pixels changed
// in place need a new version to be noticed.
Stamp stamp_of(const Sprite& s) {
    return Stamp{s.version, s.width, s.height, int(s.frames.size()),
                 s.frames.empty() ? nullptr : s.frames.front().px.data()};
}

Atlas atlas_for(const Sprite& s) {
    // For 5 frames of 30x30 and a limit of 100, a cell is 32x32, 3 columns fit, and the 5 frames
    // need (5 + 2) / 3 = 2 rows: a texture of 96x64.
    int cw = s.width + 2, ch = s.height + 2;
    // A sprite without frames still gets one cell, which keeps the clamp below valid and the
    // texture from having no height.
    int n = std::max(1, int(s.frames.size()));
    int maxw = g.max_tex_w > 0 ? g.max_tex_w : 16384;
    Atlas a;
    a.cols = std::clamp(maxw / std::max(1, cw), 1, n);
    a.tex_w = a.cols * cw;
    a.tex_h = ((n + a.cols - 1) / a.cols) * ch;
    return a;
}

// Gives the frame without its border. With 30x30 frames in 3 columns, frame 4 is in column 1 of
// row 1, so it starts at (33, 33): one cell of 32 plus one border pixel.
SDL_FRect frame_rect(const Sprite& s, const Atlas& a, int frame) {
    int col = frame % a.cols, row = frame / a.cols;
    return SDL_FRect{float(col * (s.width + 2) + 1), float(row * (s.height + 2) + 1),
                     float(s.width), float(s.height)};
}

Image build_atlas(const Sprite& s, const Atlas& a) {
    Image img(a.tex_w, a.tex_h);
    for (size_t f = 0; f < s.frames.size(); ++f) {
        const Image& src = s.frames[f];
        // An empty frame has no edge pixels to repeat, and the clamps below need at least one.
        if (src.empty()) continue;
        SDL_FRect r = frame_rect(s, a, int(f));
        int ox = int(r.x), oy = int(r.y);
        // Runs one pixel past each side. The clamp picks the nearest edge pixel there: x = -1
        // reads column 0, and x = src.w reads column src.w - 1.
        for (int y = -1; y <= src.h; ++y)
            for (int x = -1; x <= src.w; ++x)
                img.at(ox + x, oy + y) =
                    src.at(std::clamp(x, 0, src.w - 1), std::clamp(y, 0, src.h - 1));
    }
    return img;
}

SDL_Texture* upload(const Image& img, const std::string& what) {
    // A limit of 0 counts as no limit. atlas_for wraps frames to fit the width but not the height,
    // so a sprite with many large frames can still end here.
    if ((g.max_tex_w > 0 && img.w > g.max_tex_w) || (g.max_tex_h > 0 && img.h > g.max_tex_h)) {
        log_once("render: " + what + " is too big for one texture; not drawn");
        return nullptr;
    }
    SDL_Texture* t =
        SDL_CreateTexture(g.r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.w, img.h);
    if (!t) {
        log_once("render: cannot make a texture for " + what + ": " + SDL_GetError());
        return nullptr;
    }
    // The pitch is the bytes in one row, 4 for each pixel.
    SDL_UpdateTexture(t, nullptr, img.px.data(), img.w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The standard luminance-preserving rotation about the grey axis.
void hue_rotate(Image& img, double degrees) {
    // Each row of the matrix adds up to 1 at any angle, so greys keep their value, and at 0
    // degrees it is the identity. Alpha is left alone.
    double a = deg_to_rad(degrees), c = std::cos(a), s = std::sin(a);
    const double m[9] = {
        0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
        0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
        0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072,
    };
    // The clamp is needed because saturated colours can leave the range: pure red turned by 180
    // degrees has a red of (0.213 - 0.787) * 255, about -146, which becomes 0.
    auto to8 = [](double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (Rgba& p : img.px) {
        double r = p.r, gg = p.g, b = p.b;
        p = Rgba{to8(m[0] * r + m[1] * gg + m[2] * b), to8(m[3] * r + m[4] * gg + m[5] * b),
                 to8(m[6] * r + m[7] * gg + m[8] * b), p.a};
    }
}

enum class Look { normal, flat, hue };

// Finds (making or refreshing it if needed) the texture of a sprite in the given look.
SDL_Texture* sprite_texture(SpriteId id, const Sprite& s, Look look, double hue, Atlas& atlas) {
    // Has to come before st is taken, since growing the vector can move its entries.
    if (size_t(id) >= g.sprites.size()) g.sprites.resize(size_t(id) + 1);
    SpriteTex& st = g.sprites[size_t(id)];
    Stamp now = stamp_of(s);
    // A failed upload leaves tex null, so it is tried again the next time the sprite is drawn.
    if (!(st.stamp == now) || !st.tex) {
        flush();  // queued vertices may still use the old texture
        free_texture(st.tex);
        // flat is covered by the same stamp and atlas, so it has to go with tex.
        free_texture(st.flat);
        st.stamp = now;
        st.atlas = atlas_for(s);
        st.tex = upload(build_atlas(s, st.atlas), "sprite " + s.name);
    }
    // Set ahead of the returns below, because the flat and hue textures use the same layout as the
    // normal one.
    atlas = st.atlas;
    if (look == Look::normal || !st.tex) return st.tex;
    if (look == Look::flat) {
        if (!st.flat) {
            Image img = build_atlas(s, st.atlas);
            // White pixels let the vertex colour come through unchanged, while the kept alpha
            // gives the sprite's outline.
            for (Rgba& p : img.px) p.r = p.g = p.b = 255;
            st.flat = upload(img, "sprite " + s.name);
        }
        return st.flat;
    }
    // Hues are rounded to hundredths of a degree so that near-equal ones share a texture: -30
    // becomes 330 and then 33000. 359.996 rounds to 36000 and wraps to 0, which is the normal
    // texture.
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360.0;
    long long hk = std::llround(h * 100) % 36000;
    if (hk == 0) return st.tex;
    uint64_t key = (uint64_t(uint32_t(id)) << 32) | uint64_t(hk);
    auto it = g.hues.find(key);
    // The sprite and hue match, but the texture was made from older pixels.
    if (it != g.hues.end() && !(it->second.stamp == now)) {
        flush();
        free_texture(it->second.tex);
        g.hues.erase(it);
        it = g.hues.end();
    }
    if (it == g.hues.end()) {
        if (g.hues.size() >= kHueMaxEntries) {
            auto oldest = std::min_element(g.hues.begin(), g.hues.end(), [](auto& a, auto& b) {
                return a.second.last_used < b.second.last_used;
            });
            // The evicted texture may have been queued earlier in this frame.
            flush();
            free_texture(oldest->second.tex);
            g.hues.erase(oldest);
        }
        Image img = build_atlas(s, st.atlas);
        // Turns by the rounded hue rather than the one asked for, so the texture fits its key
        // whichever draw made it first.
        hue_rotate(img, double(hk) / 100.0);
        it = g.hues.emplace(key, HueTex{now, upload(img, "sprite " + s.name), 0}).first;
    }
    it->second.last_used = g.frame;
    return it->second.tex;
}

const Sprite* sprite_for_draw(SpriteId spr) {
    const Sprite* s = sprite_data(spr);
    if (!s) log_once("render: drawing sprite " + std::to_string(spr) + ", which does not exist");
    return s;
}

// A region (left, top, w, h) of a frame, clipped to the sprite, whose unclipped top-left sits
// at local (ax, ay) about the pivot.
void draw_region(SpriteId spr, double subimg, Look look, double hue, double left, double top,
                 double w, double h, double ax, double ay, const Pivot& p,
                 const uint32_t colours[4], double alpha) {
    if (!drawing()) return;
    const Sprite* s = sprite_for_draw(spr);
    if (!s) return;
    // Clipping must not shift the picture: with left = -4 and w = 10 only columns 0 to 6 are
    // drawn, and cl - left = 4 moves the local corner 4 units right, where column 0 would have
    // been. A region wholly outside the sprite draws nothing.
    double cl = std::max(left, 0.0), ct = std::max(top, 0.0);
    double cr = std::min(left + w, double(s->width)), cb = std::min(top + h, double(s->height));
    if (cr <= cl || cb <= ct) return;
    Atlas a;
    SDL_Texture* t = sprite_texture(spr, *s, look, hue, a);
    if (!t) return;
    SDL_FRect cell = frame_rect(*s, a, sprite_frame_index(spr, subimg));
    SDL_FRect src{float(cell.x + cl), float(cell.y + ct), float(cr - cl), float(cb - ct)};
    push_image(t, a.tex_w, a.tex_h, src, ax + (cl - left), ay + (ct - top), p, colours, alpha);
}

void draw_whole(SpriteId spr, double subimg, Look look, double hue, double x, double y, double xs,
                double ys, double rot, uint32_t colour, double alpha) {
    if (!drawing()) return;
    // A missing sprite goes on with zeros, and draw_region logs it and stops. Starting the image
    // at (-xorig, -yorig) puts the sprite's origin on the pivot, so scale and rotation work around
    // it.
    const Sprite* s = sprite_data(spr);
    double xo = s ? s->xorig : 0, yo = s ? s->yorig : 0;
    double w = s ? s->width : 0, h = s ? s->height : 0;
    uint32_t c[4] = {colour, colour, colour, colour};
    draw_region(spr, subimg, look, hue, 0, 0, w, h, -xo, -yo, make_pivot(x, y, xs, ys, rot), c,
                alpha);
}

// ---- text

void sweep_text_cache() {
    if (g.texts.empty()) return;
    bool flushed = false;
    for (auto it = g.texts.begin(); it != g.texts.end();) {
        // A line last used in frame 10 goes in frame 131, the first in which its age exceeds 120.
        if (g.frame - it->second.last_used > kTextMaxAge) {
            // One flush covers the whole loop, since nothing is queued while it runs.
            if (!flushed) flush();
            flushed = true;
            free_texture(it->second.tex);
            it = g.texts.erase(it);
        } else {
            ++it;
        }
    }
}

const TextTex* text_texture(FontId font, TTF_Font* ttf, const std::string& line) {
    // A new font generation empties the whole cache, after a flush because queued vertices may
    // still use its textures.
    if (g.text_font_gen != font_generation()) {
        flush();
        for (auto& [k, t] : g.texts) free_texture(t.tex);
        g.texts.clear();
        g.text_font_gen = font_generation();
    }
    // The line break keeps id and text apart: without it, font 1 with "2x" and font 12 with "x"
    // would share a key.
    std::string key = std::to_string(font) + '\n' + line;
    auto it = g.texts.find(key);
    if (it == g.texts.end()) {
        if (g.texts.size() >= kTextMaxEntries) {
            auto oldest = std::min_element(g.texts.begin(), g.texts.end(), [](auto& a, auto& b) {
                return a.second.last_used < b.second.last_used;
            });
            flush();
            free_texture(oldest->second.tex);
            g.texts.erase(oldest);
        }
        TextTex tt;
        // Rendered in white so that the vertex colours tint it; one texture then serves a line in
        // whatever colour it is drawn.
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
    it->second.last_used = g.frame;
    // The pointer lasts only until the entry is evicted or swept, so callers use it before asking
    // for another line.
    return it->second.tex ? &it->second : nullptr;
}

void draw_text_block(double x, double y, std::string_view text, double sep, double width, double xs,
                     double ys, double rot) {
    if (!drawing()) return;
    FontId font = kNoFont;
    TTF_Font* ttf = font_handle(g.font, &font);
    if (!ttf) return;
    const TextLayout& lay = font_layout_cached(g.font, text, sep, width);
    // Places the block against the pivot: for a height of 40 its top is at 0, -20 or -40. Each
    // line is then aligned by its own width, so centred lines of different lengths share one
    // middle.
    double top = g.valign == VAlign::top      ? 0
                 : g.valign == VAlign::middle ? -lay.height / 2
                                              : -lay.height;
    Pivot p = make_pivot(x, y, xs, ys, rot);
    uint32_t c[4] = {g.colour, g.colour, g.colour, g.colour};
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        const TextLine& line = lay.lines[i];
        // An empty line draws nothing but keeps its row, because the position below comes from i.
        if (line.text.empty()) continue;
        const TextTex* t = text_texture(font, ttf, line.text);
        if (!t) continue;
        double left = g.halign == HAlign::left     ? 0
                      : g.halign == HAlign::center ? -line.width / 2
                                                   : -line.width;
        SDL_FRect src{0, 0, float(t->w), float(t->h)};
        push_image(t->tex, t->w, t->h, src, left, top + double(i) * lay.line_sep, p, c, g.alpha);
    }
}

// ---- pixels

bool read_texture(SDL_Texture* t, Image& out) {
    // out is left alone when t is null or cannot be queried; after that it is replaced, even if
    // the read then fails.
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return false;
    flush();
    out = Image(w, h);
    bool ok = g.out->read_pixels(t, out);
    // read_target_pixels leaves t bound, and without this later draws would go on into t.
    SDL_SetRenderTarget(g.r, target_texture());
    return ok;
}

void opaque(Image& img) {
    for (Rgba& p : img.px) p.a = 255;
}

void release_all() {
    // Queued vertices are dropped, not drawn, because the textures they use are freed next.
    g.batch = Batch{};
    drop_texture_caches();
    for (auto& [id, s] : g.surfaces) free_texture(s.tex);
    g.surfaces.clear();
    g.targets.clear();
    for (SDL_Texture*& c : g.canvas) free_texture(c);
}

std::unique_ptr<Backend> make_backend(const RenderConfig& cfg) {
    // render_init takes a null result as a failed start. A backend value outside the enum ends up
    // with the none backend.
    switch (cfg.backend) {
        case RenderBackend::window:
            return render_detail::make_window_backend(cfg);
        case RenderBackend::offscreen:
            return render_detail::make_offscreen_backend(cfg);
        case RenderBackend::none:
            break;
    }
    return render_detail::make_none_backend();
}

void stop_backend() {
    // SDL textures belong to their renderer, so they are freed before the backend is replaced.
    release_all();
    g.r = nullptr;
    g.out = render_detail::make_none_backend();
}

}  // namespace

// Mixes each channel on its own: from 0 to 200 at t = 0.25 gives 50. t is held between 0 and 1,
// and a non-finite t gives a.
uint32_t merge_colour(uint32_t a, uint32_t b, double t) {
    t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
    auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return make_colour_rgb(mix(colour_red(a), colour_red(b)), mix(colour_green(a), colour_green(b)),
                           mix(colour_blue(a), colour_blue(b)));
}

// ---- backends and the frame

bool render_init(const RenderConfig& cfg) {
    // A second init starts over: the old backend goes first, with its surfaces and textures.
    // Clearing logged lets each kind of fault be reported again.
    if (g.up) render_shutdown();
    g.logged.clear();
    g.surfaces.clear();
    g.targets.clear();
    g.space = Space::pixels;
    // A canvas needs at least one pixel each way, so zero and negative sizes become 1.
    int w = std::max(1, cfg.width), h = std::max(1, cfg.height);
    g.win_w = g.target_w = w;
    g.win_h = g.target_h = h;
    RenderConfig c = cfg;
    c.width = w;
    c.height = h;
    std::unique_ptr<Backend> out = make_backend(c);
    if (!out) {
        stop_backend();
        return false;
    }
    g.out = std::move(out);
    g.r = g.out->renderer();
    // The backend has the last word on the canvas size, so it is asked before make_canvases uses
    // it.
    g.out->target_size(&g.target_w, &g.target_h);
    if (g.r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(g.r, &info) == 0) {
            // atlas_for and upload read these limits, so they are set before any sprite is drawn.
            g.max_tex_w = info.max_texture_width;
            g.max_tex_h = info.max_texture_height;
            g.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        SDL_SetRenderDrawBlendMode(g.r, SDL_BLENDMODE_BLEND);
        make_canvases();
        // Both are required, since render_end_frame moves drawing to the other canvas after each
        // frame.
        if (!g.canvas[0] || !g.canvas[1]) {
            stop_backend();
            return false;
        }
    }
    g.up = true;
    g.in_frame = false;
    g.stats = RenderStats{};
    apply_target();
    return true;
}

// Surfaces and textures go, but colour, alpha, font and alignment are kept for a later
// render_init.
void render_shutdown() {
    stop_backend();
    g.up = false;
    g.in_frame = false;
}

RenderBackend render_backend() {
    return g.up ? g.out->kind() : RenderBackend::none;
}

bool render_draws() {
    return drawing();
}

void render_begin_frame(uint32_t clear_colour) {
    // Also runs without a renderer and is not reset by render_init; the caches measure age by it.
    ++g.frame;
    g.stats = RenderStats{};
    if (!g.targets.empty()) {
        log_line("render: a surface was still the target at the start of a frame; reset");
        // The emptied stack takes effect through update_map or apply_target below.
        g.targets.clear();
    }
    g.in_frame = true;
    if (!drawing()) {
        update_map();
        return;
    }
    sweep_text_cache();
    // With last at -1 or 1 this picks canvas 0, with last at 0 canvas 1, so the finished frame
    // stays whole while the new one is drawn.
    g.cur = g.last == 0 ? 1 : 0;
    apply_target();
    SDL_Color c = sdl_colour(clear_colour, 1);
    // The canvas starts opaque; the alpha of clear_colour plays no part.
    SDL_SetRenderDrawColor(g.r, c.r, c.g, c.b, 255);
    SDL_RenderClear(g.r);
}

void render_end_frame() {
    if (!g.targets.empty()) {
        log_line("render: a surface was still the target at the end of a frame; reset");
        g.targets.clear();
        // Draws still queued for the surface reach it first, and then the canvas is bound again.
        apply_target();
    }
    g.in_frame = false;
    if (!drawing()) return;
    // The rest of the batch has to be in the canvas before it is presented.
    flush();
    g.last = g.cur;
    g.cur = 1 - g.last;  // stray draws between frames must not touch the finished one
    g.out->present(g.canvas[g.last]);
    // Binds the other canvas now that cur has changed.
    apply_target();
}

int render_target_width() {
    return g.target_w;
}
int render_target_height() {
    return g.target_h;
}

void window_set_size(int w, int h) {
    if (w <= 0 || h <= 0) {
        log_line("render: ignoring window size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    g.win_w = w;
    g.win_h = h;
    // With nothing to ask for a real size, the requested one becomes both window and target size.
    if (!drawing()) {
        g.target_w = w;
        g.target_h = h;
        update_map();
        return;
    }
    // Queued positions were worked out for the old canvas, so they are drawn there before it is
    // destroyed.
    flush();
    g.out->resize_window(w, h);
    // The sizes are read back rather than assumed, since the backend may not end up with exactly w
    // x h.
    g.out->window_size(&g.win_w, &g.win_h);
    g.out->target_size(&w, &h);
    g.target_w = w;
    g.target_h = h;
    make_canvases();
    apply_target();
}

void window_center() {
    g.out->center_window();
}

int window_get_width() {
    // Asks the backend on each call, so the stored width is refreshed here and not only by
    // window_set_size.
    g.out->window_size(&g.win_w, nullptr);
    return g.win_w;
}
int window_get_height() {
    g.out->window_size(nullptr, &g.win_h);
    return g.win_h;
}

void render_device_reset() {
    log_line("render: device reset; every surface is lost");
    g.targets.clear();
    if (!drawing()) {
        // Ids are lost without a renderer as well, so callers see the same effect with any
        // backend. next_surface is not reset, so surface_exists stays false for the old ids.
        g.surfaces.clear();
        update_map();
        return;
    }
    g.batch.v.clear();  // its textures are gone with the device
    g.batch.idx.clear();
    release_all();
    // release_all left both canvases null, and drawing needs them again at once.
    make_canvases();
    apply_target();
}

// ---- coordinate spaces

void render_use_world(double view_x, double view_y, double view_w, double view_h) {
    // Written as a negated test so that NaN sizes are caught too; update_map then uses a scale of
    // 1 for each size that is not positive.
    if (!(view_w > 0 && view_h > 0)) log_once("render: a view of no size; drawing 1:1");
    g.space = Space::world;
    g.view[0] = view_x;
    g.view[1] = view_y;
    g.view[2] = view_w;
    g.view[3] = view_h;
    // No flush is needed, because queued vertices were mapped when they were pushed.
    update_map();
}

void render_use_gui(double gui_w, double gui_h) {
    if (!(gui_w > 0 && gui_h > 0)) log_once("render: an interface of no size; drawing 1:1");
    g.space = Space::gui;
    g.gui[0] = gui_w;
    g.gui[1] = gui_h;
    update_map();
}

// ---- draw state

void draw_set_colour(uint32_t c) {
    // Keeps the low 24 bits, which hold the three channels; alpha is set apart from colour.
    g.colour = c & 0xFFFFFF;
}
uint32_t draw_get_colour() {
    return g.colour;
}
void draw_set_alpha(double a) {
    g.alpha = std::clamp(std::isfinite(a) ? a : 1.0, 0.0, 1.0);
}
double draw_get_alpha() {
    return g.alpha;
}
void draw_set_halign(HAlign a) {
    g.halign = a;
}
void draw_set_valign(VAlign a) {
    g.valign = a;
}
HAlign draw_get_halign() {
    return g.halign;
}
VAlign draw_get_valign() {
    return g.valign;
}
void draw_set_font(FontId f) {
    g.font = f;
}
FontId draw_get_font() {
    return g.font;
}

// ---- sprites

void draw_sprite(SpriteId spr, double subimg, double x, double y) {
    // White leaves the sprite's own colours as they are. The current draw colour is not used, only
    // the current alpha.
    draw_whole(spr, subimg, Look::normal, 0, x, y, 1, 1, 0, c_white, g.alpha);
}

void draw_sprite_ext(SpriteId spr, double subimg, double x, double y, double xscale, double yscale,
                     double rot, uint32_t colour, double alpha) {
    draw_whole(spr, subimg, Look::normal, 0, x, y, xscale, yscale, rot, colour, alpha);
}

void draw_sprite_part(SpriteId spr, double subimg, double left, double top, double w, double h,
                      double x, double y) {
    draw_sprite_part_ext(spr, subimg, left, top, w, h, x, y, 1, 1, c_white, g.alpha);
}

void draw_sprite_part_ext(SpriteId spr, double subimg, double left, double top, double w, double h,
                          double x, double y, double xscale, double yscale, uint32_t colour,
                          double alpha) {
    // (x, y) is where the region's top-left corner lands; the sprite's origin plays no part,
    // unlike in draw_sprite_ext.
    uint32_t c[4] = {colour, colour, colour, colour};
    draw_region(spr, subimg, Look::normal, 0, left, top, w, h, 0, 0,
                make_pivot(x, y, xscale, yscale, 0), c, alpha);
}

void draw_sprite_general(SpriteId spr, double subimg, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double rot, uint32_t c1,
                         uint32_t c2, uint32_t c3, uint32_t c4, double alpha) {
    // Colours go clockwise from the top-left corner of the region, which is also the point it
    // turns around.
    uint32_t c[4] = {c1, c2, c3, c4};
    draw_region(spr, subimg, Look::normal, 0, left, top, w, h, 0, 0,
                make_pivot(x, y, xscale, yscale, rot), c, alpha);
}

void draw_sprite_flat(SpriteId spr, double subimg, double x, double y, double xscale, double yscale,
                      double rot, uint32_t colour, double alpha) {
    draw_whole(spr, subimg, Look::flat, 0, x, y, xscale, yscale, rot, colour, alpha);
}

void draw_sprite_hue(SpriteId spr, double subimg, double x, double y, double xscale, double yscale,
                     double rot, uint32_t colour, double alpha, double hue) {
    // A non-finite hue becomes 0, which draws the normal texture.
    draw_whole(spr, subimg, Look::hue, std::isfinite(hue) ? hue : 0, x, y, xscale, yscale, rot,
               colour, alpha);
}

// ---- shapes

void draw_rectangle(double x1, double y1, double x2, double y2, bool outline) {
    draw_rectangle_colour(x1, y1, x2, y2, g.colour, g.colour, g.colour, g.colour, outline);
}

void draw_rectangle_colour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2,
                           uint32_t c3, uint32_t c4, bool outline) {
    if (!drawing()) return;
    // Corners given in reverse are put in order and the colours move with them: from x1 = 10, x2 =
    // 4 the left edge becomes 4 and takes c2 and c3, which belonged to x2.
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(c1, c2);
        std::swap(c4, c3);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        std::swap(c1, c4);
        std::swap(c2, c3);
    }
    SDL_FPoint tl = to_target(x1, y1), br = to_target(x2, y2);
    SDL_Color c[4] = {sdl_colour(c1, g.alpha), sdl_colour(c2, g.alpha), sdl_colour(c3, g.alpha),
                      sdl_colour(c4, g.alpha)};
    if (!outline) {
        SDL_FPoint p[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        push_quad(nullptr, p, c);
        return;
    }
    // Edges one target pixel wide, inside the rectangle so it covers the same area filled.
    float l = std::min(tl.x, br.x), r = std::max(tl.x, br.x);
    float t = std::min(tl.y, br.y), b = std::max(tl.y, br.y);
    // A rectangle thinner than one pixel keeps its own thickness, so the edge does not stick out.
    float w = std::min(1.f, r - l), h = std::min(1.f, b - t);
    SDL_FPoint top[4] = {{l, t}, {r, t}, {r, t + h}, {l, t + h}};
    SDL_FPoint bottom[4] = {{l, b - h}, {r, b - h}, {r, b}, {l, b}};
    SDL_FPoint left[4] = {{l, t + h}, {l + w, t + h}, {l + w, b - h}, {l, b - h}};
    SDL_FPoint right[4] = {{r - w, t + h}, {r, t + h}, {r, b - h}, {r - w, b - h}};
    SDL_Color ct[4] = {c[0], c[1], c[1], c[0]}, cb[4] = {c[3], c[2], c[2], c[3]};
    SDL_Color cl[4] = {c[0], c[0], c[3], c[3]}, cr[4] = {c[1], c[1], c[2], c[2]};
    push_quad(nullptr, top, ct);
    push_quad(nullptr, bottom, cb);
    // At a height of 2 the top and bottom strips already cover everything. The side strips fill
    // only the rows between them, so corners are not blended twice when alpha is below 1.
    if (b - t > 2 * h) {
        push_quad(nullptr, left, cl);
        push_quad(nullptr, right, cr);
    }
}

void draw_circle(double x, double y, double r, bool outline) {
    // The negated test also turns away a NaN radius.
    if (!drawing() || !(r > 0)) return;
    SDL_FPoint centre = to_target(x, y);
    double rx = r * std::abs(g.map.kx), ry = r * std::abs(g.map.ky);
    // Aims at about 3 target pixels a side: a radius of 50 gives 314.2 / 3, so 105 sides. Small
    // circles get at least 12 and large ones at most 256.
    int segs = std::clamp(int(std::ceil(2 * kPi * std::max(rx, ry) / 3.0)), 12, 256);
    SDL_Color c = sdl_colour(g.colour, g.alpha);
    // Room for the whole circle is taken at once, because a flush halfway would leave its indices
    // pointing at vertices already sent.
    int base = reserve(nullptr, outline ? size_t(2 * segs) : size_t(segs + 1));
    if (!outline) {
        push_vertex(centre, c);
        for (int i = 0; i < segs; ++i) {
            double a = 2 * kPi * i / segs;
            push_vertex({float(centre.x + rx * std::cos(a)), float(centre.y + ry * std::sin(a))},
                        c);
        }
        // Vertex 0 is the centre and the rim starts at 1. The modulo closes the circle: with 12
        // sides the last triangle is 0, 12, 1.
        for (int i = 0; i < segs; ++i)
            for (int k : {0, 1 + i, 1 + (i + 1) % segs}) g.batch.idx.push_back(base + k);
        return;
    }
    // The ring is one target pixel thick, measured inwards. For a radius of 1 or less the inner
    // radius is 0 and the ring becomes a filled disc.
    double irx = std::max(0.0, rx - 1), iry = std::max(0.0, ry - 1);
    for (int i = 0; i < segs; ++i) {
        double a = 2 * kPi * i / segs, ca = std::cos(a), sa = std::sin(a);
        push_vertex({float(centre.x + rx * ca), float(centre.y + ry * sa)}, c);
        push_vertex({float(centre.x + irx * ca), float(centre.y + iry * sa)}, c);
    }
    for (int i = 0; i < segs; ++i) {
        // Outer points have even indices and inner ones odd: side 0 joins 0, 1, 2 and 3, and the
        // last side wraps back to 0 and 1.
        int o0 = 2 * i, i0 = o0 + 1, o1 = 2 * ((i + 1) % segs), i1 = o1 + 1;
        for (int k : {o0, o1, i1, o0, i1, i0}) g.batch.idx.push_back(base + k);
    }
}

void draw_line(double x1, double y1, double x2, double y2) {
    if (!drawing()) return;
    SDL_Color c = sdl_colour(g.colour, g.alpha);
    push_target_line(to_target(x1, y1), to_target(x2, y2), 1.0, c, c);
}

void draw_line_width(double x1, double y1, double x2, double y2, double width) {
    if (!drawing()) return;
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    if (len <= 0) {
        dx = 1;
        dy = 0;
        len = 1;
    }
    // Built in the current space so the width scales with it.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    // At a scale of 2, a width of 3 covers 6 target pixels, whereas draw_line stays one target
    // pixel wide at any scale.
    SDL_FPoint p[4] = {to_target(x1 + nx, y1 + ny), to_target(x2 + nx, y2 + ny),
                       to_target(x2 - nx, y2 - ny), to_target(x1 - nx, y1 - ny)};
    push_flat_quad(p, sdl_colour(g.colour, g.alpha));
}

void draw_triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
    if (!drawing()) return;
    SDL_Color c = sdl_colour(g.colour, g.alpha);
    SDL_FPoint a = to_target(x1, y1), b = to_target(x2, y2), d = to_target(x3, y3);
    if (outline) {
        // The outline is three separate lines one target pixel wide, each centred on its side, so
        // it reaches half a pixel beyond the filled shape.
        push_target_line(a, b, 1.0, c, c);
        push_target_line(b, d, 1.0, c, c);
        push_target_line(d, a, 1.0, c, c);
        return;
    }
    int base = reserve(nullptr, 3);
    push_vertex(a, c);
    push_vertex(b, c);
    push_vertex(d, c);
    for (int k : {0, 1, 2}) g.batch.idx.push_back(base + k);
}

// ---- text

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

// ---- surfaces

SurfaceId surface_create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        log_line("render: no surface of " + std::to_string(w) + "x" + std::to_string(h));
        return kNoSurface;
    }
    Surf s{w, h, nullptr};
    // Without a renderer the surface still gets an id and a size, so code that creates and
    // measures surfaces behaves the same.
    if (drawing()) {
        // clear_texture binds the new texture, so queued draws go out first and the current target
        // is bound again afterwards.
        flush();
        s.tex = make_target(w, h, SDL_BLENDMODE_BLEND);
        if (!s.tex) return kNoSurface;
        clear_texture(s.tex, SDL_Color{0, 0, 0, 0});
        SDL_SetRenderTarget(g.r, target_texture());
    }
    // Taken only once the texture exists, so a failed call uses up no id.
    SurfaceId id = g.next_surface++;
    g.surfaces.emplace(id, s);
    return id;
}

bool surface_exists(SurfaceId s) {
    return g.surfaces.count(s) != 0;
}

void surface_free(SurfaceId s) {
    auto it = g.surfaces.find(s);
    if (it == g.surfaces.end()) return;
    bool targeted = std::find(g.targets.begin(), g.targets.end(), s) != g.targets.end();
    if (targeted) {
        log_line("render: freeing a surface that is a draw target");
        // Removes each entry of this surface, which may be on the stack more than once or below
        // the top. What remains decides the next target.
        std::erase(g.targets, s);
    }
    // Queued vertices may use this surface as their source or be meant for it as their target.
    if (drawing()) flush();
    free_texture(it->second.tex);
    g.surfaces.erase(it);
    if (targeted) apply_target();
}

int surface_get_width(SurfaceId s) {
    auto it = g.surfaces.find(s);
    return it == g.surfaces.end() ? 0 : it->second.w;
}

int surface_get_height(SurfaceId s) {
    auto it = g.surfaces.find(s);
    return it == g.surfaces.end() ? 0 : it->second.h;
}

bool surface_set_target(SurfaceId s) {
    if (!surface_exists(s)) {
        log_once("render: cannot target surface " + std::to_string(s) + ", which does not exist");
        return false;
    }
    // Targets nest: each successful call needs one surface_reset_target, which brings back the
    // previous target.
    g.targets.push_back(s);
    apply_target();
    return true;
}

bool surface_reset_target() {
    if (g.targets.empty()) return false;
    g.targets.pop_back();
    apply_target();
    return true;
}

void draw_clear_alpha(uint32_t colour, double alpha) {
    if (!drawing()) return;
    // Earlier draws have to land before the clear, or they would show up on top of it.
    flush();
    SDL_Color c = sdl_colour(colour, alpha);
    SDL_SetRenderDrawColor(g.r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(g.r);
}

void draw_surface_general(SurfaceId s, double left, double top, double w, double h, double x,
                          double y, double xscale, double yscale, double rot, uint32_t c1,
                          uint32_t c2, uint32_t c3, uint32_t c4, double alpha) {
    if (!drawing()) return;
    auto it = g.surfaces.find(s);
    if (it == g.surfaces.end()) {
        log_once("render: drawing surface " + std::to_string(s) + ", which does not exist");
        return;
    }
    const Surf& sf = it->second;
    if (!sf.tex) return;
    // A texture cannot be source and target of the same draw. Only the top of the stack counts, so
    // a surface further down may be drawn into the current one.
    if (!g.targets.empty() && g.targets.back() == s) {
        log_once("render: a surface cannot be drawn onto itself");
        return;
    }
    // Clips like draw_region: the visible part keeps its place relative to (x, y), and a region
    // outside the surface draws nothing.
    double cl = std::max(left, 0.0), ct = std::max(top, 0.0);
    double cr = std::min(left + w, double(sf.w)), cb = std::min(top + h, double(sf.h));
    if (cr <= cl || cb <= ct) return;
    uint32_t c[4] = {c1, c2, c3, c4};
    SDL_FRect src{float(cl), float(ct), float(cr - cl), float(cb - ct)};
    push_image(sf.tex, sf.w, sf.h, src, cl - left, ct - top, make_pivot(x, y, xscale, yscale, rot),
               c, alpha);
}

void draw_surface_part(SurfaceId s, double left, double top, double w, double h, double x,
                       double y) {
    draw_surface_general(s, left, top, w, h, x, y, 1, 1, 0, c_white, c_white, c_white, c_white,
                         g.alpha);
}

// ---- texture groups

void texture_prefetch(std::string_view group) {
    log_line("texture group prefetch: " + std::string(group));
}

void texture_flush(std::string_view group) {
    log_line("texture group flush: " + std::string(group));
}

// ---- screenshots and pixels

bool render_read_pixels(Image& out) {
    if (!drawing()) return false;
    bool screen = g.targets.empty();
    SDL_Texture* t = target_texture();
    // render_end_frame has already moved cur to the other canvas, so between frames the finished
    // one is read. Within a frame this gives what has been drawn so far.
    if (screen && !g.in_frame && g.last >= 0) t = g.canvas[g.last];
    if (!read_texture(t, out)) return false;
    // draw_clear_alpha can leave low alpha in a canvas, which must not show in a picture of the
    // screen. A surface keeps its alpha.
    if (screen) opaque(out);
    return true;
}

bool render_screenshot(const std::string& png_path) {
    if (!drawing()) {
        log_line("render: no screenshot from a renderer that does not draw");
        return false;
    }
    if (g.last < 0) {
        log_line("render: no finished frame to save to " + png_path);
        return false;
    }
    Image img;
    // Mid-frame this is still the previous frame, since the new one goes into the other canvas.
    if (!read_texture(g.canvas[g.last], img)) return false;
    opaque(img);
    return image_save_png(img, png_path);
}

RenderStats render_stats() {
    // Counts since the last render_begin_frame. Vertices still queued are not yet in draw_calls,
    // though their quads are already counted; circles and filled triangles do not add to quads.
    return g.stats;
}

namespace render_detail {

// out must already be as large as t, because rows are written with out's width as the pitch. t
// stays bound as the render target, so the caller has to restore the previous one.
bool read_target_pixels(SDL_Renderer* r, SDL_Texture* t, Image& out) {
    SDL_SetRenderTarget(r, t);
    bool ok =
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.px.data(), out.w * 4) == 0;
    if (!ok) log_line(std::string("render: cannot read pixels: ") + SDL_GetError());
    return ok;
}

}  // namespace render_detail

}  // namespace plat
