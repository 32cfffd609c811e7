/*
 * Wraps the SDL calls so that failures come back as false or an empty optional instead of SDL's
 * codes and null pointers.
 */
#include "platform/system/system.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace plat {

bool system_start(bool video) {
    // Set before SDL_Init, so that both hints already hold when the first event arrives.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 sub = SDL_INIT_EVENTS | SDL_INIT_TIMER | (video ? SDL_INIT_VIDEO : 0);
    if (SDL_Init(sub) != 0) {
        log_line(std::string("sdl: cannot start: ") + SDL_GetError());
        return false;
    }
    return true;
}

void system_stop() {
    SDL_Quit();
}

std::optional<std::string> system_pref_path(const std::string& org, const std::string& app) {
    char* p = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!p) return std::nullopt;
    std::string path = p;
    // SDL allocated the string, so it goes back through SDL_free once the copy is made.
    SDL_free(p);
    return path;
}

std::optional<int> system_usable_display_h() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
    return usable.h;
}

}  // namespace plat
