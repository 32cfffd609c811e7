// The vertex batch every draw call adds to, and the target it is flushed onto. Quads with the
// same texture go to SDL in one geometry call; a texture or target change flushes first.
#include "platform/log/log.h"
#include "platform/render/render_state.h"

namespace plat::render_detail {
namespace {

constexpr size_t kBatchMaxVertices = 1 << 16;

}  // namespace

void flush() {
    commit_blend();
    Batch& b = g.batch;
    if (b.v.empty()) return;
    if (SDL_RenderGeometry(g.r, b.tex, b.v.data(), int(b.v.size()), b.idx.data(),
                           int(b.idx.size())) != 0)
        log_once(std::string("render: geometry refused: ") + SDL_GetError());
    ++g.stats.draw_calls;
    b.v.clear();
    b.idx.clear();
}

int reserve(SDL_Texture* t, size_t n) {
    Batch& b = g.batch;
    if (b.tex != t || b.v.size() + n > kBatchMaxVertices) {
        flush();
        b.tex = t;
    }
    return int(b.v.size());
}

void push_quad(SDL_Texture* t, const SDL_FPoint p[4], const SDL_Color c[4], const SDL_FPoint* uv) {
    int base = reserve(t, 4);
    for (int i = 0; i < 4; ++i) push_vertex(p[i], c[i], uv ? uv[i].x : 0.f, uv ? uv[i].y : 0.f);
    for (int i : {0, 1, 2, 0, 2, 3}) g.batch.idx.push_back(base + i);
    ++g.stats.quads;
}

void push_flat_quad(const SDL_FPoint p[4], SDL_Color c) {
    SDL_Color cs[4] = {c, c, c, c};
    push_quad(nullptr, p, cs);
}

void push_target_line(SDL_FPoint a, SDL_FPoint b, double width, SDL_Color ca, SDL_Color cb) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    if (len <= 0) {
        dx = 1;
        dy = 0;
        len = 1;
    }
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_FPoint p[4] = {{float(a.x + nx), float(a.y + ny)},
                       {float(b.x + nx), float(b.y + ny)},
                       {float(b.x - nx), float(b.y - ny)},
                       {float(a.x - nx), float(a.y - ny)}};
    SDL_Color c[4] = {ca, cb, cb, ca};
    push_quad(nullptr, p, c);
}

ImageQuad image_quad(double tex_w, double tex_h, const SDL_FRect& src, double u0, double v0,
                     const Pivot& p, const uint32_t colours[4], double alpha) {
    ImageQuad q;
    double u1 = u0 + src.w, v1 = v0 + src.h;
    q.pos[0] = place(p, u0, v0);
    q.pos[1] = place(p, u1, v0);
    q.pos[2] = place(p, u1, v1);
    q.pos[3] = place(p, u0, v1);
    float l = float(src.x / tex_w), r = float((src.x + src.w) / tex_w);
    float tp = float(src.y / tex_h), bt = float((src.y + src.h) / tex_h);
    q.uv[0] = {l, tp};
    q.uv[1] = {r, tp};
    q.uv[2] = {r, bt};
    q.uv[3] = {l, bt};
    for (int i = 0; i < 4; ++i) q.c[i] = sdl_colour(colours[i], alpha);
    // SDL's software renderer turns axis-aligned quads into blits and gets quarter turns
    // wrong; a fan around the centre is never taken for a rectangle.
    q.fan = g.software && std::abs(q.pos[1].x - q.pos[0].x) < 1e-3f &&
            std::abs(q.pos[3].y - q.pos[0].y) < 1e-3f;
    if (q.fan) q.mid = place(p, (u0 + u1) / 2, (v0 + v1) / 2);
    return q;
}

void push_image(SDL_Texture* t, double tex_w, double tex_h, const SDL_FRect& src, double u0,
                double v0, const Pivot& p, const uint32_t colours[4], double alpha) {
    ImageQuad q = image_quad(tex_w, tex_h, src, u0, v0, p, colours, alpha);
    if (!q.fan) {
        push_quad(t, q.pos, q.c, q.uv);
        return;
    }
    const SDL_Color* c = q.c;
    int base = reserve(t, 5);
    for (int i = 0; i < 4; ++i) push_vertex(q.pos[i], c[i], q.uv[i].x, q.uv[i].y);
    auto avg = [c](Uint8 SDL_Color::*ch) {
        return Uint8((c[0].*ch + c[1].*ch + c[2].*ch + c[3].*ch + 2) / 4);
    };
    SDL_Color mid{avg(&SDL_Color::r), avg(&SDL_Color::g), avg(&SDL_Color::b), avg(&SDL_Color::a)};
    push_vertex(q.mid, mid, (q.uv[0].x + q.uv[2].x) / 2, (q.uv[0].y + q.uv[2].y) / 2);
    for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) g.batch.idx.push_back(base + i);
    ++g.stats.quads;
}

int software_quarter_turn(const Pivot& p, double w, double h) {
    // Only whole quarter turns (up to the rounding of their cosine): a particle spinning
    // through one must stay in its image's batch.
    if (!g.software || std::abs(p.c) > 1e-9) return -1;
    // Then push_image's test: the region's x axis runs straight up or down the target.
    SDL_FPoint a = place(p, 0, 0), b = place(p, w, 0), d = place(p, 0, h);
    if (std::abs(b.x - a.x) >= 1e-3f || std::abs(d.y - a.y) >= 1e-3f) return -1;
    return p.s > 0 ? kTurnCcw : kTurnCw;
}

Image turn_image(const Image& img, int turn) {
    Image out(img.h, img.w);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            out.at(x, y) = turn == kTurnCcw ? img.at(img.w - 1 - y, x) : img.at(y, img.h - 1 - x);
    return out;
}

namespace {

// SDL's software renderer turns a texture coordinate back into a whole texel by truncating
// coordinate x size in float: nudged up until that gives the texel meant.
float texel_coord(double texel, double size) {
    float c = float(texel / size);
    while (std::floor(texel) == texel && c * float(size) < float(texel)) c = std::nextafter(c, 2.f);
    return c;
}

}  // namespace

ImageQuad turned_quad(double tex_w, double tex_h, const SDL_FRect& src, double u0, double v0,
                      const Pivot& p, const uint32_t colours[4], double alpha, int turn) {
    double u1 = u0 + src.w, v1 = v0 + src.h;
    SDL_FPoint pos[4] = {place(p, u0, v0), place(p, u1, v0), place(p, u1, v1), place(p, u0, v1)};
    // Exactly upright, or SDL takes it for triangles: corners sharing v share x, and sharing u y.
    pos[1].x = pos[0].x;
    pos[2].x = pos[3].x;
    pos[3].y = pos[0].y;
    pos[2].y = pos[1].y;
    // A point (u, v) of the upright texture is (v, w - u) of the one turned counter-clockwise
    // (which is tex_h wide and tex_w high) and (h - v, u) of the one turned clockwise.
    const double us[4] = {src.x, src.x + src.w, src.x + src.w, src.x};
    const double vs[4] = {src.y, src.y, src.y + src.h, src.y + src.h};
    // SDL finds the rectangle only when the quad's first corner is its top-left on the target,
    // the diagonal the two triangles share running to the bottom-right.
    int first = 0;
    for (int i = 1; i < 4; ++i)
        if (pos[i].x <= pos[first].x && pos[i].y <= pos[first].y) first = i;
    ImageQuad q;
    for (int k = 0; k < 4; ++k) {
        int i = (first + k) % 4;
        double tx = turn == kTurnCcw ? vs[i] : tex_h - vs[i];
        double ty = turn == kTurnCcw ? tex_w - us[i] : us[i];
        q.pos[k] = pos[i];
        q.uv[k] = {texel_coord(tx, tex_h), texel_coord(ty, tex_w)};
        q.c[k] = sdl_colour(colours[i], alpha);
    }
    return q;
}

void push_turned(SDL_Texture* turned, double tex_w, double tex_h, const SDL_FRect& src, double u0,
                 double v0, const Pivot& p, const uint32_t colours[4], double alpha, int turn) {
    ImageQuad q = turned_quad(tex_w, tex_h, src, u0, v0, p, colours, alpha, turn);
    push_quad(turned, q.pos, q.c, q.uv);
}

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
    flush();
    SDL_SetRenderTarget(g.r, target_texture());
}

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

void clear_texture(SDL_Texture* t, SDL_Color c) {
    SDL_SetRenderTarget(g.r, t);
    SDL_SetRenderDrawColor(g.r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(g.r);
}

}  // namespace plat::render_detail

namespace plat {
using namespace render_detail;

RenderStats render_stats() {
    RenderStats s = g.stats;
    s.hue_cache_bytes = (long long)g.hue_bytes;
    s.hue_cache_entries = int(g.hues.size());
    return s;
}

}  // namespace plat
