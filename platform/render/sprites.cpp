// Sprites: each sprite's frames uploaded as one atlas texture, with its flat and hue-turned
// looks made on first use, and the sprite draw calls. Texture groups are here too.
#include <string>

#include "platform/log/log.h"
#include "platform/render/render_state.h"

namespace plat {
using namespace render_detail;
namespace {

constexpr size_t kHueMaxEntries = 64;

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

// The standard luminance-preserving rotation about the grey axis.
void hue_rotate(Image& img, double degrees) {
    double a = deg_to_rad(degrees), c = std::cos(a), s = std::sin(a);
    const double m[9] = {
        0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928,
        0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283,
        0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072,
    };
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
    if (size_t(id) >= g.sprites.size()) g.sprites.resize(size_t(id) + 1);
    SpriteTex& st = g.sprites[size_t(id)];
    Stamp now = stamp_of(s);
    if (!(st.stamp == now) || !st.tex) {
        flush();  // queued vertices may still use the old texture
        free_texture(st.tex);
        free_texture(st.flat);
        st.stamp = now;
        st.atlas = atlas_for(s);
        st.tex = upload(build_atlas(s, st.atlas), "sprite " + s.name);
    }
    atlas = st.atlas;
    if (look == Look::normal || !st.tex) return st.tex;
    if (look == Look::flat) {
        if (!st.flat) {
            Image img = build_atlas(s, st.atlas);
            for (Rgba& p : img.px) p.r = p.g = p.b = 255;
            st.flat = upload(img, "sprite " + s.name);
        }
        return st.flat;
    }
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360.0;
    long long hk = std::llround(h * 100) % 36000;
    if (hk == 0) return st.tex;
    uint64_t key = (uint64_t(uint32_t(id)) << 32) | uint64_t(hk);
    auto it = g.hues.find(key);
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
            flush();
            free_texture(oldest->second.tex);
            g.hues.erase(oldest);
        }
        Image img = build_atlas(s, st.atlas);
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
    const Sprite* s = sprite_data(spr);
    double xo = s ? s->xorig : 0, yo = s ? s->yorig : 0;
    double w = s ? s->width : 0, h = s ? s->height : 0;
    uint32_t c[4] = {colour, colour, colour, colour};
    draw_region(spr, subimg, look, hue, 0, 0, w, h, -xo, -yo, make_pivot(x, y, xs, ys, rot), c,
                alpha);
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

// ---- texture groups

void texture_prefetch(std::string_view group) {
    log_line("texture group prefetch: " + std::string(group));
}

void texture_flush(std::string_view group) {
    log_line("texture group flush: " + std::string(group));
}

}  // namespace plat
