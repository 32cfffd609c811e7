// Inside platform/render only: where frames go, under the shared draw code. The window and
// offscreen backends each hand that code an SDL renderer to draw with; none hands it nothing.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/assets/sprite.h"
#include "platform/render/render.h"

namespace plat::render_detail {

// The read both SDL backends do: `r` targets `t` and its pixels go into `out` as RGBA.
bool read_target_pixels(SDL_Renderer* r, SDL_Texture* t, Image& out);

// Deleting a backend stops it: it closes what its start opened, in the reverse order. Every
// texture made with its renderer must be gone by then. What a backend without a window has no
// use for does nothing by default.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual RenderBackend kind() const = 0;
    // What the shared code draws with; null when nothing is drawn.
    virtual SDL_Renderer* renderer() const = 0;
    // Shows a finished frame, from a target texture of the renderer.
    virtual void present(SDL_Texture*) {}
    // The pixels of a target texture into `out`, already sized to it; the texture is left as the
    // renderer's target. False when they cannot be read: with a log line from an SDL backend,
    // always and silently without a renderer.
    virtual bool read_pixels(SDL_Texture* t, Image& out) {
        return renderer() && read_target_pixels(renderer(), t, out);
    }
    // The target's size in pixels, which a high-density window may make larger than the window;
    // left alone where the target is simply the size it was asked for.
    virtual void target_size(int*, int*) {}
    // The window's own size calls; leaving the sizes alone without a window.
    virtual void resize_window(int, int) {}
    virtual void window_size(int*, int*) {}
    virtual void center_window() {}
};

std::unique_ptr<Backend> make_none_backend();
// Null (with a log line) when the window or the renderer cannot be had.
std::unique_ptr<Backend> make_window_backend(const RenderConfig& cfg);
std::unique_ptr<Backend> make_offscreen_backend(const RenderConfig& cfg);

}  // namespace plat::render_detail
