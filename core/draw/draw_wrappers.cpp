/*
 * Filters and routes draw calls: each wrapper first drops a draw that could show nothing, then
 * picks the plain platform call when the transform allows it, else the transformed one. Text
 * passes its colour, alpha, alignment and font through the platform's shared draw state, whereas
 * sprites and surfaces hand theirs over as arguments.
 */
#include "core/draw/draw_wrappers.h"

#include <cmath>

namespace core {
namespace {

// The remainder keeps the rotation's sign, so -360 and 720 count as unrotated.
bool unrotated(double rot) {
    return std::fmod(rot, 360.0) == 0;
}

// Only a scale of exactly 0 hides the text; negative scales go on to the transformed draw.
bool text_hidden(std::string_view text, double xscale, double yscale, double alpha) {
    return xscale == 0 || yscale == 0 || alpha <= 0 || text.empty();
}

// This state is global to the platform, so what is set here also applies to later draws until
// something changes it.
void text_state_set(uint32_t colour, double alpha, plat::HAlign halign, plat::VAlign valign,
                    plat::FontId font) {
    plat::draw_set_halign(halign);
    plat::draw_set_valign(valign);
    plat::draw_set_font(font);
    plat::draw_set_alpha(alpha);
    plat::draw_set_colour(colour);
}

}  // namespace

void draw_sprite_ext_vyk(plat::SpriteId sprite, double frame, double x, double y, double xscale,
                         double yscale, double rot, uint32_t colour, double alpha) {
    if (xscale == 0 || yscale == 0 || alpha <= 0) return;
    // The plain call has no arguments for colour or alpha, so both must be neutral as well as the
    // transform; a tinted sprite at scale 1 still needs the full call.
    if (xscale == 1 && yscale == 1 && unrotated(rot) && colour == plat::c_white && alpha == 1) {
        plat::draw_sprite(sprite, frame, x, y);
        return;
    }
    plat::draw_sprite_ext(sprite, frame, x, y, xscale, yscale, rot, colour, alpha);
}

void draw_text_vyk(double x, double y, std::string_view text, double xscale, double yscale,
                   double rot, uint32_t colour, double alpha, plat::HAlign halign,
                   plat::VAlign valign, plat::FontId font) {
    if (text_hidden(text, xscale, yscale, alpha)) return;
    text_state_set(colour, alpha, halign, valign, font);
    // Colour and alpha are left out of this test because the draw state set above carries them
    // into either call.
    if (xscale == 1 && yscale == 1 && unrotated(rot)) {
        plat::draw_text(x, y, text);
    } else {
        plat::draw_text_transformed(x, y, text, xscale, yscale, rot);
    }
    // Without this reset, a text faded to 0.3 would leave later draws that rely on the state alpha
    // at 0.3.
    plat::draw_set_alpha(1);
}

void draw_text_ext_transformed_vyk(double x, double y, std::string_view text, double sep,
                                   double width, double xscale, double yscale, double rot,
                                   uint32_t colour, double alpha, plat::HAlign halign,
                                   plat::VAlign valign, plat::FontId font) {
    // The test comes before any state is set, so a skipped text needs no reset of alpha.
    if (text_hidden(text, xscale, yscale, alpha)) return;
    text_state_set(colour, alpha, halign, valign, font);
    if (xscale == 1 && yscale == 1 && unrotated(rot)) {
        plat::draw_text_ext(x, y, text, sep, width);
    } else {
        plat::draw_text_ext_transformed(x, y, text, sep, width, xscale, yscale, rot);
    }
    plat::draw_set_alpha(1);
}

// The white path stays unscaled: its one caller fills the surface already at interface scale.
void draw_surface_general_vyk(plat::SurfaceId surface, double left, double top, double width,
                              double height, double x, double y, double xscale, double yscale,
                              double rot, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                              double alpha) {
    // The surface is checked on each draw since surfaces can be lost while the game runs. An empty
    // region is dropped here, and one starting left of or above the surface is dropped below.
    if (alpha <= 0 || !plat::surface_exists(surface) || width <= 0 || height <= 0) return;
    if (xscale == 0 || yscale == 0 || left < 0 || top < 0) return;
    // The rotation must be exactly 0 here; 360 takes the general call at the end instead of the
    // white shortcut.
    if (rot == 0 && c1 == c2 && c2 == c3 && c3 == c4) {
        if (c1 == plat::c_white) {
            plat::draw_surface_part(surface, left, top, width, height, x, y);
        } else {
            plat::draw_surface_general(surface, left, top, width, height, x, y, xscale, yscale, 0,
                                       c1, c1, c1, c1, alpha);
        }
        return;
    }
    plat::draw_surface_general(surface, left, top, width, height, x, y, xscale, yscale, rot, c1, c2,
                               c3, c4, alpha);
}

}  // namespace core
