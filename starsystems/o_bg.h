// The parallax background controller. One instance, placed in the game room; its visibility is
// switched with the game room's layers.
#pragma once

#include <array>

#include "platform/loop/engine.h"

namespace starsystems {

class o_bg : public plat::Instance {
    PLAT_KIND(o_bg, plat::Instance)
public:
    int base_bg_id_start = 0;
    double base_pos_y = 0;
    double base_len = 1920;
    // Three base segments; column 4 is the segment's y.
    std::array<std::array<double, 5>, 3> base{};
};

}  // namespace starsystems
