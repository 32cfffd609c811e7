// What the art files share: each topic's list of painting jobs and a few colour helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/jobs.h"
#include "platform/assets/canvas.h"
#include "platform/assets/sprite.h"

namespace art {

// Each adds its topic's jobs, in the order its sprites and sounds are registered.
void plan_planets(Jobs& jobs);
void plan_characters(Jobs& jobs);
void plan_orbs(Jobs& jobs);
void plan_star(Jobs& jobs);
void plan_walls(Jobs& jobs);
void plan_sounds(Jobs& jobs);
void plan_particles(Jobs& jobs);
void plan_asteroids(Jobs& jobs);
void plan_store_icons(Jobs& jobs);
void plan_powerup_icons(Jobs& jobs);
void plan_character_extras(Jobs& jobs);
void plan_hazards(Jobs& jobs);
void plan_bombs(Jobs& jobs);
void plan_backgrounds(Jobs& jobs);
void plan_ui_kit(Jobs& jobs);
void plan_pause_set(Jobs& jobs);
void plan_home_settings(Jobs& jobs);
void plan_agreement_set(Jobs& jobs);
void plan_tutorial_set(Jobs& jobs);
// The Scores, Credits & Social and Info boards.
void plan_menu_boards(Jobs& jobs);
void plan_store_ui(Jobs& jobs);

// Paints one topic on every hardware thread and registers it.
void register_planned(void (*plan)(Jobs&));

void register_orbs();
void register_fonts();  // fonts are opened, not painted: always on the registering thread

// Inline: the surface painters call these for every pixel.
inline uint8_t to_channel(double v) {
    return uint8_t((v < 0 ? 0 : (v > 255 ? 255 : v)) + 0.5);
}

inline plat::Rgba rgb(uint32_t hex, double alpha = 1.0) {  // 0xRRGGBB
    return plat::Rgba{uint8_t(hex >> 16), uint8_t(hex >> 8), uint8_t(hex), to_channel(alpha * 255)};
}

inline plat::Rgba mix(plat::Rgba a, plat::Rgba b, double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    auto m = [t](uint8_t x, uint8_t y) { return to_channel(x + (y - x) * t); };
    return plat::Rgba{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Colour times k, alpha kept.
inline plat::Rgba brightness(plat::Rgba c, double k) {
    return plat::Rgba{to_channel(c.r * k), to_channel(c.g * k), to_channel(c.b * k), c.a};
}

inline plat::Rgba with_alpha(plat::Rgba c, double alpha) {
    c.a = to_channel(alpha * 255);
    return c;
}

// A four-pointed glint of radius r centred on (x, y).
void sparkle(plat::Canvas& cv, double x, double y, double r, plat::Rgba c);

}  // namespace art
