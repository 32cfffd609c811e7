// What the art files share: each topic's registration and a few colour helpers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/canvas.h"
#include "platform/assets/sprite.h"

namespace art {

void register_planets();
void register_characters();
void register_orbs();
void register_star();
void register_walls();
void register_fonts();

plat::Rgba rgb(uint32_t hex, double alpha = 1.0);  // 0xRRGGBB
plat::Rgba mix(plat::Rgba a, plat::Rgba b, double t);
plat::Rgba brightness(plat::Rgba c, double k);  // colour times k, alpha kept
plat::Rgba with_alpha(plat::Rgba c, double alpha);

void add_sprite(std::string name, std::vector<plat::Image> frames, double xorig, double yorig,
                plat::MaskShape mask = plat::MaskShape::box);

}  // namespace art
