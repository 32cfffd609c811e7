/*
 * Writes an image out as a PNG by lending its pixels to an SDL surface; failures are logged and
 * returned as false.
 */
#include "platform/assets/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/log.h"

namespace plat {

bool image_save_png(const Image& img, const std::string& path) {
    if (img.empty()) {
        log_line("image: nothing to save to " + path);
        return false;
    }
    // The surface borrows the vector's memory instead of copying it, so img must stay alive until
    // SDL_FreeSurface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Rgba*>(img.px.data()), img.w, img.h, 32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log_line(std::string("image: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) log_line("image: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace plat
