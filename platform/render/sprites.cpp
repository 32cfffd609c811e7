// Sprites: each sprite's frames uploaded as one atlas texture, with its flat and hue-turned
// looks made on first use, and the sprite draw calls. Texture groups are here too.
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/render_state.h"

namespace plat {
using namespace render_detail;
namespace {

Stamp stamp_of(const Sprite& s) {
    return Stamp{s.version, s.width, s.height, int(s.frames.size()),
                 s.frames.empty() ? nullptr : s.frames.front().px.data()};
}

Atlas atlas_for(const Sprite& s) {
    int cw = s.width + 2, ch = s.height + 2;
    int n = std::max(1, int(s.frames.size()));
    int maxw = g.max_tex_w > 0 ? g.max_tex_w : 16384;
    Atlas a;
    a.cols = std::clamp(maxw / std::max(1, cw), 1, n);
    a.tex_w = a.cols * cw;
    a.tex_h = ((n + a.cols - 1) / a.cols) * ch;
    return a;
}

SDL_FRect frame_rect(const Sprite& s, const Atlas& a, int frame) {
    int col = frame % a.cols, row = frame / a.cols;
    return SDL_FRect{float(col * (s.width + 2) + 1), float(row * (s.height + 2) + 1),
                     float(s.width), float(s.height)};
}

Image build_atlas(const Sprite& s, const Atlas& a) {
    Image img(a.tex_w, a.tex_h);
    for (size_t f = 0; f < s.frames.size(); ++f) {
        const Image& src = s.frames[f];
        if (src.empty()) continue;
        SDL_FRect r = frame_rect(s, a, int(f));
        int ox = int(r.x), oy = int(r.y);
        for (int y = -1; y <= src.h; ++y)
            for (int x = -1; x <= src.w; ++x)
                img.at(ox + x, oy + y) =
                    src.at(std::clamp(x, 0, src.w - 1), std::clamp(y, 0, src.h - 1));
    }
    return img;
}

SDL_Texture* upload(const Image& img, const std::string& what) {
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
    SDL_UpdateTexture(t, nullptr, img.px.data(), img.w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The standard luminance-preserving rotation about the grey axis. The star's hues are made
// while it is drawn, so per channel the products come from tables and repeated colours from a
// small memo; the sums are the same, in the same order, so every pixel is what the plain
// formula gives.
void hue_rotate(Image& img, double degrees) {
    double a = deg_to_rad(degrees), c = std::cos(a), s = std::sin(a);
    const double m[9] = {
        0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
        0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
        0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072,
    };
    // Rounded half away from zero and clamped to a byte, as lround and clamp do.
    auto to8 = [](double v) -> uint8_t {
        if (!(v > 0)) return 0;
        if (v >= 255) return 255;
        int k = int(v);
        return uint8_t(v - k >= 0.5 ? k + 1 : k);
    };
    std::vector<double> t(9 * 256);
    for (int k = 0; k < 9; ++k)
        for (int v = 0; v < 256; ++v) t[size_t(k * 256 + v)] = m[k] * double(v);
    auto row = [&t](int k, const Rgba& p) {
        return t[size_t(k * 256 + p.r)] + t[size_t((k + 1) * 256 + p.g)] +
               t[size_t((k + 2) * 256 + p.b)];
    };
    struct Memo {
        uint32_t key = ~0u;
        Rgba out;
    };
    std::vector<Memo> memo(4096);
    for (Rgba& p : img.px) {
        uint32_t key = uint32_t(p.r) | uint32_t(p.g) << 8 | uint32_t(p.b) << 16;
        Memo& e = memo[(key * 2654435761u) >> 20];
        if (e.key != key) e = Memo{key, Rgba{to8(row(0, p)), to8(row(3, p)), to8(row(6, p)), 0}};
        p = Rgba{e.out.r, e.out.g, e.out.b, p.a};
    }
}

enum class Look { normal, flat, hue };

// Hundredths of a degree in [0, 36000); 0 is the sprite as painted.
long long hue_key(double hue) {
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360.0;
    return std::llround(h * 100) % 36000;
}

// The atlas in a look, as that look's textures are made from it.
Image look_image(const Sprite& s, const Atlas& a, Look look, long long hk) {
    Image img = build_atlas(s, a);
    if (look == Look::flat)
        for (Rgba& p : img.px) p.r = p.g = p.b = 255;
    if (look == Look::hue) hue_rotate(img, double(hk) / 100.0);
    return img;
}

size_t atlas_bytes(const Atlas& a) {
    return size_t(a.tex_w) * size_t(a.tex_h) * 4;
}

void drop_hue(std::unordered_map<uint64_t, HueTex>::iterator it) {
    flush();  // queued vertices may still use its textures
    g.hue_bytes -= it->second.bytes;
    free_look(it->second.look);
    g.hues.erase(it);
}

// Drops the least recently drawn hues other than `keep` until `extra` more bytes fit the budget.
void trim_hues(uint64_t keep, size_t extra) {
    while (!g.hues.empty() && g.hue_bytes + extra > g.hue_budget) {
        auto oldest = g.hues.end();
        for (auto it = g.hues.begin(); it != g.hues.end(); ++it)
            if (it->first != keep &&
                (oldest == g.hues.end() || it->second.last_used < oldest->second.last_used))
                oldest = it;
        if (oldest == g.hues.end()) return;
        drop_hue(oldest);
    }
}

// The textures of a sprite in one look; `hue` is set for a hue-turned one, which the cache
// owns under `key`.
struct LookRef {
    LookTex* tex = nullptr;
    Look look = Look::normal;
    long long hk = 0;
    HueTex* hue = nullptr;
    uint64_t key = 0;
};

HueTex* hue_entry(const Sprite& s, const SpriteTex& st, long long hk, uint64_t key) {
    Stamp now = stamp_of(s);
    auto it = g.hues.find(key);
    if (it != g.hues.end() && !(it->second.stamp == now)) {
        drop_hue(it);
        it = g.hues.end();
    }
    if (it == g.hues.end()) {
        size_t bytes = atlas_bytes(st.atlas);
        trim_hues(0, bytes);
        if (bytes > g.hue_budget)
            log_once("render: a hue of sprite " + s.name +
                     " is larger than the hue cache; kept "
                     "alone");
        SDL_Texture* t = upload(look_image(s, st.atlas, Look::hue, hk), "sprite " + s.name);
        HueTex h{now, LookTex{t, {nullptr, nullptr}}, t ? bytes : 0, 0};
        g.hue_bytes += h.bytes;
        it = g.hues.emplace(key, h).first;
    }
    it->second.last_used = ++g.hue_use;
    return &it->second;
}

// Finds (making or refreshing it if needed) the textures of a sprite in the given look.
LookRef sprite_look(SpriteId id, const Sprite& s, Look look, double hue, Atlas& atlas) {
    if (size_t(id) >= g.sprites.size()) g.sprites.resize(size_t(id) + 1);
    SpriteTex& st = g.sprites[size_t(id)];
    Stamp now = stamp_of(s);
    if (!(st.stamp == now) || !st.normal.tex) {
        flush();  // queued vertices may still use the old textures
        free_look(st.normal);
        free_look(st.flat);
        for (std::vector<Image>& t : st.turned_frames) t.clear();
        st.stamp = now;
        st.atlas = atlas_for(s);
        st.normal.tex = upload(build_atlas(s, st.atlas), "sprite " + s.name);
    }
    atlas = st.atlas;
    long long hk = look == Look::hue ? hue_key(hue) : 0;
    if (look == Look::normal || !st.normal.tex || (look == Look::hue && hk == 0))
        return LookRef{&st.normal};
    if (look == Look::flat) {
        if (!st.flat.tex)
            st.flat.tex = upload(look_image(s, st.atlas, look, 0), "sprite " + s.name);
        return LookRef{&st.flat, look};
    }
    uint64_t key = (uint64_t(uint32_t(id)) << 32) | uint64_t(hk);
    HueTex* h = hue_entry(s, st, hk, key);
    return LookRef{&h->look, look, hk, h, key};
}

// The look turned a quarter turn, made on first use; null when it cannot be had.
SDL_Texture* turned_texture(const LookRef& ref, int turn, const Sprite& s, const Atlas& a) {
    SDL_Texture*& t = ref.tex->turned[turn];
    if (t) return t;
    if ((g.max_tex_w > 0 && a.tex_h > g.max_tex_w) || (g.max_tex_h > 0 && a.tex_w > g.max_tex_h))
        return nullptr;
    size_t bytes = atlas_bytes(a);
    if (ref.hue) trim_hues(ref.key, bytes);
    t = upload(turn_image(look_image(s, a, ref.look, ref.hk), turn), "sprite " + s.name);
    // Sampled as SDL's triangles sampled the turned quad before (the nearest texel), which is
    // also the quicker copy.
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    if (t && ref.hue) {
        ref.hue->bytes += bytes;
        g.hue_bytes += bytes;
    }
    return t;
}

const Sprite* sprite_for_draw(SpriteId spr) {
    const Sprite* s = sprite_data(spr);
    if (!s) log_once("render: drawing sprite " + std::to_string(spr) + ", which does not exist");
    return s;
}

// A large draw on the offscreen backend (a background over the screen, a big glow) blended
// into the target as SDL would draw it, without the temporary surfaces SDL makes for it; false
// when it is left to SDL.
bool big_quad_blended(const Sprite& s, SpriteId spr, double subimg, const Atlas& a,
                      const SDL_FRect& src, double u0, double v0, const Pivot& p,
                      const uint32_t colours[4], double alpha) {
    constexpr double kBigPixels = 128 * 128;
    if (!can_blend_into_target() || s.frames.empty()) return false;
    if (colours[1] != colours[0] || colours[2] != colours[0] || colours[3] != colours[0])
        return false;
    // Magnified ones only: SDL copies an image at its own size without a temporary surface.
    constexpr double kMagnified = 1.5;
    const double kx = std::abs(p.xs * g.map.kx), ky = std::abs(p.ys * g.map.ky);
    if (!(kx >= kMagnified && ky >= kMagnified && src.w * kx * src.h * ky >= kBigPixels))
        return false;
    const int fi = sprite_frame_index(spr, subimg);
    const Image& frame = s.frames[size_t(fi)];
    if (frame.w != s.width || frame.h != s.height) return false;
    SDL_FRect cell = frame_rect(s, a, fi);
    static std::vector<ImageQuad> quads(1);
    quads[0] = image_quad(a.tex_w, a.tex_h, src, u0, v0, p, colours, alpha);
    const BlendImage img{&frame, int(cell.x), int(cell.y), a.tex_w, a.tex_h, s.version, false,
                         true};
    return blend_quads(img, quads, 0) == 1;
}

// A quarter turn on the offscreen backend blended into the target from the frame turned, as SDL
// copies the turned texture (without the temporary surfaces it makes for one crossing an edge);
// false when it is left to SDL.
bool turned_blended(const Sprite& s, SpriteId spr, double subimg, const Atlas& a,
                    const SDL_FRect& src, double u0, double v0, const Pivot& p,
                    const uint32_t colours[4], double alpha, int turn) {
    if (!can_blend_into_target() || s.frames.empty()) return false;
    if (colours[1] != colours[0] || colours[2] != colours[0] || colours[3] != colours[0])
        return false;
    const int fi = sprite_frame_index(spr, subimg);
    const Image& frame = s.frames[size_t(fi)];
    if (frame.w != s.width || frame.h != s.height) return false;
    std::vector<Image>& turned = g.sprites[size_t(spr)].turned_frames[turn];
    if (turned.size() != s.frames.size()) turned.assign(s.frames.size(), Image());
    if (turned[size_t(fi)].empty()) turned[size_t(fi)] = turn_image(frame, turn);
    // Where the frame's cell lies in the atlas turned: (x, y) of the upright atlas is at
    // (y, tex_w - 1 - x) turned counter-clockwise and at (tex_h - 1 - y, x) clockwise.
    const SDL_FRect cell = frame_rect(s, a, fi);
    const int cx = int(cell.x), cy = int(cell.y);
    const int tx = turn == kTurnCcw ? cy : a.tex_h - cy - s.height;
    const int ty = turn == kTurnCcw ? a.tex_w - cx - s.width : cx;
    static std::vector<ImageQuad> quads(1);
    quads[0] = turned_quad(a.tex_w, a.tex_h, src, u0, v0, p, colours, alpha, turn);
    const BlendImage img{&turned[size_t(fi)], tx, ty, a.tex_h, a.tex_w, s.version, true};
    return blend_quads(img, quads, 0) == 1;
}

// A region (left, top, w, h) of a frame, clipped to the sprite, whose unclipped top-left sits
// at local (ax, ay) about the pivot.
void draw_region(SpriteId spr, double subimg, Look look, double hue, double left, double top,
                 double w, double h, double ax, double ay, const Pivot& p,
                 const uint32_t colours[4], double alpha) {
    if (!drawing()) return;
    const Sprite* s = sprite_for_draw(spr);
    if (!s) return;
    double cl = std::max(left, 0.0), ct = std::max(top, 0.0);
    double cr = std::min(left + w, double(s->width)), cb = std::min(top + h, double(s->height));
    if (cr <= cl || cb <= ct) return;
    Atlas a;
    LookRef ref = sprite_look(spr, *s, look, hue, a);
    if (!ref.tex || !ref.tex->tex) return;
    SDL_FRect cell = frame_rect(*s, a, sprite_frame_index(spr, subimg));
    SDL_FRect src{float(cell.x + cl), float(cell.y + ct), float(cr - cl), float(cb - ct)};
    double u0 = ax + (cl - left), v0 = ay + (ct - top);
    if (int turn = software_quarter_turn(p, src.w, src.h); turn >= 0) {
        if (look == Look::normal &&
            turned_blended(*s, spr, subimg, a, src, u0, v0, p, colours, alpha, turn))
            return;
        if (SDL_Texture* t = turned_texture(ref, turn, *s, a)) {
            push_turned(t, a.tex_w, a.tex_h, src, u0, v0, p, colours, alpha, turn);
            return;
        }
    }
    if (look == Look::normal &&
        big_quad_blended(*s, spr, subimg, a, src, u0, v0, p, colours, alpha))
        return;
    push_image(ref.tex->tex, a.tex_w, a.tex_h, src, u0, v0, p, colours, alpha);
}

void draw_whole(SpriteId spr, double subimg, Look look, double hue, double x, double y, double xs,
                double ys, double rot, uint32_t colour, double alpha) {
    if (!drawing()) return;
    const Sprite* s = sprite_data(spr);
    double xo = s ? s->xorig : 0, yo = s ? s->yorig : 0;
    double w = s ? s->width : 0, h = s ? s->height : 0;
    uint32_t c[4] = {colour, colour, colour, colour};
    draw_region(spr, subimg, look, hue, 0, 0, w, h, -xo, -yo, make_pivot(x, y, xs, ys, rot), c,
                alpha);
}

// draw_sprite_many blended into the target: the quads draw_whole would queue, handed over
// together, and any that SDL must draw queued in their place; false when none can be blended.
bool blend_many(SpriteId spr, double subimg, std::span<const SpriteDraw> draws) {
    const Sprite* s = sprite_data(spr);
    if (!s || s->frames.empty()) return false;
    Atlas a;
    LookRef ref = sprite_look(spr, *s, Look::normal, 0, a);
    if (!ref.tex || !ref.tex->tex) return false;
    int fi = sprite_frame_index(spr, subimg);
    const Image& frame = s->frames[size_t(fi)];
    if (frame.w != s->width || frame.h != s->height) return false;
    SDL_FRect cell = frame_rect(*s, a, fi);
    static std::vector<ImageQuad> quads;
    quads.clear();
    for (const SpriteDraw& d : draws) {
        Pivot p = make_pivot(d.x, d.y, d.xscale, d.yscale, d.rot);
        const uint32_t c[4] = {d.colour, d.colour, d.colour, d.colour};
        quads.push_back(image_quad(a.tex_w, a.tex_h, cell, -s->xorig, -s->yorig, p, c, d.alpha));
        // A quarter turn is drawn from a turned texture.
        quads.back().sdl_only = software_quarter_turn(p, cell.w, cell.h) >= 0;
    }
    const BlendImage img{&frame, int(cell.x), int(cell.y), a.tex_w, a.tex_h, s->version};
    for (size_t i = 0; i < quads.size();) {
        i += blend_quads(img, quads, i);
        if (i == quads.size()) break;
        const SpriteDraw& d = draws[i++];
        draw_whole(spr, subimg, Look::normal, 0, d.x, d.y, d.xscale, d.yscale, d.rot, d.colour,
                   d.alpha);
    }
    return true;
}

}  // namespace

// ---- sprites

void draw_sprite(SpriteId spr, double subimg, double x, double y) {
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
    uint32_t c[4] = {colour, colour, colour, colour};
    draw_region(spr, subimg, Look::normal, 0, left, top, w, h, 0, 0,
                make_pivot(x, y, xscale, yscale, 0), c, alpha);
}

void draw_sprite_general(SpriteId spr, double subimg, double left, double top, double w, double h,
                         double x, double y, double xscale, double yscale, double rot, uint32_t c1,
                         uint32_t c2, uint32_t c3, uint32_t c4, double alpha) {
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
    draw_whole(spr, subimg, Look::hue, std::isfinite(hue) ? hue : 0, x, y, xscale, yscale, rot,
               colour, alpha);
}

void draw_sprite_many(SpriteId spr, double subimg, std::span<const SpriteDraw> draws) {
    if (!drawing() || draws.empty()) return;
    if (can_blend_into_target() && blend_many(spr, subimg, draws)) return;
    for (const SpriteDraw& d : draws)
        draw_whole(spr, subimg, Look::normal, 0, d.x, d.y, d.xscale, d.yscale, d.rot, d.colour,
                   d.alpha);
}

void render_set_hue_cache_budget(long long bytes) {
    g.hue_budget = size_t(std::max(0LL, bytes));
    trim_hues(0, 0);
}

// ---- texture groups

void texture_prefetch(std::string_view group) {
    log_line("texture group prefetch: " + std::string(group));
}

void texture_flush(std::string_view group) {
    log_line("texture group flush: " + std::string(group));
}

}  // namespace plat
