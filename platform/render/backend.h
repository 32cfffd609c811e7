// Inside platform/render only: where frames go, under the shared draw code. The window and
// offscreen backends each hand that code an SDL renderer to draw with; none hands it nothing.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/assets/sprite.h"
#include "platform/render/render.h"

namespace plat::render_detail {

// Deleting a backend stops it: it closes what its start opened, in the reverse order. Every
// texture made with its renderer must be gone by then.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual RenderBackend kind() const = 0;
    // What the shared code draws with; null when nothing is drawn.
    virtual SDL_Renderer* renderer() const = 0;
    // Shows a finished frame, from a target texture of the renderer.
    virtual void present(SDL_Texture* frame) = 0;
    // The pixels of a target texture into `out`, already sized to it; the texture is left as the
    // renderer's target. False when they cannot be read: with a log line from an SDL backend,
    // always and silently from none.
    virtual bool read_pixels(SDL_Texture* t, Image& out) = 0;
    // The target's size in pixels, which a high-density window may make larger than the window;
    // left alone where the target is simply the size it was asked for.
    virtual void target_size(int* w, int* h) = 0;
    // The window's own size calls; no-ops, leaving the sizes alone, for a backend without one.
    virtual void resize_window(int w, int h) = 0;
    virtual void window_size(int* w, int* h) = 0;
    virtual void center_window() = 0;
};

std::unique_ptr<Backend> make_none_backend();
// Null (with a log line) when the window or the renderer cannot be had.
std::unique_ptr<Backend> make_window_backend(const RenderConfig& cfg);
std::unique_ptr<Backend> make_offscreen_backend(const RenderConfig& cfg);

// The read both SDL backends do: `r` targets `t` and its pixels go into `out` as RGBA.
bool read_target_pixels(SDL_Renderer* r, SDL_Texture* t, Image& out);

}  // namespace plat::render_detail
