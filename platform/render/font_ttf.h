// The SDL_ttf side of the font registry, shared by the render sources only (not for the game).
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string_view>

#include "platform/render/font.h"

namespace plat {

// The loaded font behind an id after fallback, or null when no font loaded at all.
// `resolved` receives the id actually used (for cache keys).
TTF_Font* font_handle(FontId f, FontId* resolved = nullptr);
// Bumps whenever a font is added, replaced or cleared, so caches of rendered text can drop.
uint32_t font_generation();
// layout_text for a registered font, from a small cache; the reference lives until the next
// call that adds to the cache.
const TextLayout& font_layout_cached(FontId f, std::string_view text, double line_sep,
                                     double wrap_width);

}  // namespace plat
