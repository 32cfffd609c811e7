// The game's draw calls for sprites, text and surfaces: they skip draws that would show nothing
// and take the platform's untransformed draw when the transform is the identity.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/render/render.h"

namespace core {

// Nothing for a scale of exactly 0 or alpha of 0 or less; untransformed for scales 1, no
// rotation (modulo 360), white and alpha 1.
void draw_sprite_ext_vyk(plat::SpriteId sprite, double frame, double x, double y, double xscale,
                         double yscale, double rot, uint32_t colour, double alpha);

// Both text wrappers set alignment, font, alpha and colour when they draw and put alpha back to
// 1 after; alignment, font and colour stay. When they draw nothing they change no draw state.
void draw_text_vyk(double x, double y, std::string_view text, double xscale, double yscale,
                   double rot, uint32_t colour, double alpha, plat::HAlign halign,
                   plat::VAlign valign, plat::FontId font);
void draw_text_ext_transformed_vyk(double x, double y, std::string_view text, double sep,
                                   double width, double xscale, double yscale, double rot,
                                   uint32_t colour, double alpha, plat::HAlign halign,
                                   plat::VAlign valign, plat::FontId font);

// A region of a surface. Unrotated with four equal colours it is drawn tinted with that colour,
// or, when white, by the plain region draw (unscaled, the draw alpha).
void draw_surface_general_vyk(plat::SurfaceId surface, double left, double top, double width,
                              double height, double x, double y, double xscale, double yscale,
                              double rot, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              double alpha);

}  // namespace core
