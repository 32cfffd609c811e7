// Backends and the frame: starting and stopping the renderer, the two canvases frames are drawn
// into, presenting, sizes and device resets. What differs per backend is behind backend.h.
#include <memory>
#include <string>

#include "platform/log/log.h"
#include "platform/render/render_state.h"

namespace plat::render_detail {

// Never destroyed: a backend still open at exit must not be closed after SDL has quit.
State& g = *new State;

// The set of messages is emptied by render_init, so a message can appear again after a restart.
void log_once(const std::string& what) {
    if (g.logged.insert(what).second) log_line(what);
}

}  // namespace plat::render_detail

namespace plat {
using namespace render_detail;
namespace {

// Replaces both canvases at the current target size; their pictures are lost and both start opaque
// black. A failed creation leaves null, which render_init tests. With last at -1 no frame counts
// as finished.
void make_canvases() {
    drop_blend();  // flushed before where its pixels matter; the old canvases go
    for (SDL_Texture*& c : g.canvas) {
        if (c) SDL_DestroyTexture(c);
        c = make_target(g.target_w, g.target_h, SDL_BLENDMODE_NONE);
        if (c) clear_texture(c, SDL_Color{0, 0, 0, 255});
    }
    g.cur = 0;
    g.last = -1;
}

void drop_texture_caches() {
    for (SpriteTex& s : g.sprites) {
        free_look(s.normal);
        free_look(s.flat);
    }
    g.sprites.clear();
    for (auto& [k, h] : g.hues) free_look(h.look);
    g.hues.clear();
    g.hue_bytes = 0;
    for (auto& [k, t] : g.texts) free_texture(t.tex);
    g.texts.clear();
}

// Open blending goes first, as it holds a pointer to a target that is about to be freed, and the
// batch is dropped undrawn. The renderer must still be alive here.
void release_all() {
    drop_blend();
    forget_blend_images();
    g.batch = Batch{};
    drop_texture_caches();
    for (auto& [id, s] : g.surfaces) free_texture(s.tex);
    g.surfaces.clear();
    g.targets.clear();
    for (SDL_Texture*& c : g.canvas) free_texture(c);
}

std::unique_ptr<Backend> make_backend(const RenderConfig& cfg) {
    switch (cfg.backend) {
        case RenderBackend::window:
            return make_window_backend(cfg);
        case RenderBackend::offscreen:
            return make_offscreen_backend(cfg);
        case RenderBackend::none:
            break;
    }
    return make_none_backend();
}

// The textures are released before g.out is replaced, because destroying the old backend may
// destroy their renderer. The none backend takes its place, so calls through g.out still have an
// object to land on.
void stop_backend() {
    release_all();
    g.r = nullptr;
    g.out = make_none_backend();
}

}  // namespace

bool render_init(const RenderConfig& cfg) {
    if (g.up) render_shutdown();
    g.logged.clear();
    g.surfaces.clear();
    g.targets.clear();
    g.space = Space::pixels;
    // A zero or negative size becomes 1, so the canvases have an area.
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
    // The backend has the last word on the target size, so this comes before make_canvases, which
    // reads it.
    g.out->target_size(&g.target_w, &g.target_h);
    if (g.r) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(g.r, &info) == 0) {
            g.max_tex_w = info.max_texture_width;
            g.max_tex_h = info.max_texture_height;
            g.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        SDL_SetRenderDrawBlendMode(g.r, SDL_BLENDMODE_BLEND);
        make_canvases();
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
    ++g.frame;
    g.stats = RenderStats{};
    if (!g.targets.empty()) {
        log_line("render: a surface was still the target at the start of a frame; reset");
        g.targets.clear();
    }
    g.in_frame = true;
    if (!drawing()) {
        update_map();
        return;
    }
    sweep_text_cache();
    // Takes the canvas that was not presented last: last 0 gives 1, while last 1 or -1 gives 0.
    g.cur = g.last == 0 ? 1 : 0;
    apply_target();
    SDL_Color c = sdl_colour(clear_colour, 1);
    // Clears with full alpha, whatever alpha sdl_colour gives.
    SDL_SetRenderDrawColor(g.r, c.r, c.g, c.b, 255);
    SDL_RenderClear(g.r);
}

void render_end_frame() {
    if (!g.targets.empty()) {
        log_line("render: a surface was still the target at the end of a frame; reset");
        g.targets.clear();
        apply_target();
    }
    g.in_frame = false;
    if (!drawing()) return;
    // Queued quads must reach the canvas before it is presented; trim_blend_buffers then writes
    // back a region still open and releases an oversized buffer.
    flush();
    trim_blend_buffers();
    g.last = g.cur;
    g.cur = 1 - g.last;  // stray draws between frames must not touch the finished one
    g.out->present(g.canvas[g.last]);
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
    if (!drawing()) {
        g.target_w = w;
        g.target_h = h;
        update_map();
        return;
    }
    // Pending draws go out before the window changes. make_canvases then destroys the canvases
    // they went to, so the picture has to be drawn again.
    flush();
    g.out->resize_window(w, h);
    // The window may not get the size asked for, so both sizes are read back before the canvases
    // are made.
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
        // Surfaces go here too, so the none backend loses them at a reset just as the drawing ones
        // do.
        g.surfaces.clear();
        update_map();
        return;
    }
    g.batch.v.clear();  // its textures are gone with the device
    g.batch.idx.clear();
    // What was made on the old device is forgotten before fresh canvases are made; the sprite, hue
    // and text caches start empty.
    release_all();
    make_canvases();
    apply_target();
}

}  // namespace plat
