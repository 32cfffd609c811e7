// Screenshots and pixels: what the last finished frame or the current target shows, read back
// through the backend, for PNG files and tests.
#include <string>

#include "platform/log/log.h"
#include "platform/render/render_state.h"

namespace plat::render_detail {

// Fills out with the whole of t. out must already have t's size, since its width sets the row
// pitch: 4 bytes a pixel, so 1280 for a width of 320. t stays bound as the render target
// afterwards, which is why read_texture binds the current one again.
bool read_target_pixels(SDL_Renderer* r, SDL_Texture* t, Image& out) {
    SDL_SetRenderTarget(r, t);
    bool ok =
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.px.data(), out.w * 4) == 0;
    if (!ok) log_line(std::string("render: cannot read pixels: ") + SDL_GetError());
    return ok;
}

}  // namespace plat::render_detail

namespace plat {
using namespace render_detail;
namespace {

static_assert(sizeof(Rgba) == 4, "Image pixels are read straight from SDL as RGBA32");

bool read_texture(SDL_Texture* t, Image& out) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return false;
    // Queued draws have to reach the current target before it is read or another one is bound.
    flush();
    out = Image(w, h);
    bool ok = g.out->read_pixels(t, out);
    SDL_SetRenderTarget(g.r, target_texture());
    return ok;
}

void opaque(Image& img) {
    for (Rgba& p : img.px) p.a = 255;
}

}  // namespace

bool render_read_pixels(Image& out) {
    if (!drawing()) return false;
    bool screen = g.targets.empty();
    SDL_Texture* t = target_texture();
    // Outside a frame the current canvas is the one to be drawn next, so the finished one is read
    // instead, if there is one.
    if (screen && !g.in_frame && g.last >= 0) t = g.canvas[g.last];
    if (!read_texture(t, out)) return false;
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
    if (!read_texture(g.canvas[g.last], img)) return false;
    opaque(img);
    return image_save_png(img, png_path);
}

}  // namespace plat
