// Surfaces: off-screen render targets on a stack, drawn in their own pixels while targeted.
// Their ids are never reused, so one lost in a device reset stays invalid.
#include <string>

#include "platform/log/log.h"
#include "platform/render/render_state.h"

namespace plat {
using namespace render_detail;

// Keeps surfaces in g.surfaces by id and the ids being drawn to in g.targets, a stack whose last
// entry is the current target. Pushing, popping or freeing a targeted surface changes the stack
// first and then calls apply_target to bring the renderer into line. Queued geometry is flushed
// before a texture is freed or the target is cleared, because the batch may still depend on
// either.
SurfaceId surface_create(int w, int h) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        log_line("render: no surface of " + std::to_string(w) + "x" + std::to_string(h));
        return kNoSurface;
    }
    Surf s{w, h, nullptr};
    // When not drawing, the surface still gets an id and a size but no texture. The size queries
    // work on it, and draw_surface_general skips it.
    if (drawing()) {
        flush();
        s.tex = make_target(w, h, SDL_BLENDMODE_BLEND);
        if (!s.tex) return kNoSurface;
        clear_texture(s.tex, SDL_Color{0, 0, 0, 0});
        // Points the renderer back at the target in use, so creating a surface between draws does
        // not redirect the ones that follow.
        SDL_SetRenderTarget(g.r, target_texture());
    }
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
        // Removes every entry, since one surface may have been pushed more than once: freeing 3
        // from 3, 5, 3 leaves 5.
        std::erase(g.targets, s);
    }
    if (drawing()) flush();
    free_texture(it->second.tex);
    g.surfaces.erase(it);
    // Runs after the erase, so the target is chosen from surfaces that still exist.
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

// On false nothing was pushed, so the caller has no matching surface_reset_target to make.
bool surface_set_target(SurfaceId s) {
    if (!surface_exists(s)) {
        log_once("render: cannot target surface " + std::to_string(s) + ", which does not exist");
        return false;
    }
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
    // Shapes queued earlier must reach the target before the clear, or they would appear on top of
    // it.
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
    // Only the top of the stack is being drawn to, so a surface lower down may still be used as a
    // source.
    if (!g.targets.empty() && g.targets.back() == s) {
        log_once("render: a surface cannot be drawn onto itself");
        return;
    }
    double cl = std::max(left, 0.0), ct = std::max(top, 0.0);
    double cr = std::min(left + w, double(sf.w)), cb = std::min(top + h, double(sf.h));
    if (cr <= cl || cb <= ct) return;
    uint32_t c[4] = {c1, c2, c3, c4};
    SDL_FRect src{float(cl), float(ct), float(cr - cl), float(cb - ct)};
    // The clipped amount is passed on as an offset, so the visible part stays in place: left = -5
    // and w = 20 give a source from 0 to 15, placed 5 to the right.
    push_image(sf.tex, sf.w, sf.h, src, cl - left, ct - top, make_pivot(x, y, xscale, yscale, rot),
               c, alpha);
}

void draw_surface_part(SurfaceId s, double left, double top, double w, double h, double x,
                       double y) {
    draw_surface_general(s, left, top, w, h, x, y, 1, 1, 0, c_white, c_white, c_white, c_white,
                         g.alpha);
}

}  // namespace plat
