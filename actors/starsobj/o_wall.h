// The two side walls that bound the play column and bounce the character back. Not star-system
// objects: the game room places them at the column's edges for the whole program. During a run
// start, a run and the return to menu they follow the view's centre and spring back after a
// bounce pushed them; in every other state they stand still.
#pragma once

#include "core/transform/positioned.h"

namespace actors {

// The play column's edges, where the room places the walls.
constexpr double kWallLeftX = 0;
constexpr double kWallRightX = 1080;

class o_wall : public core::Positioned {
    PLAT_KIND(o_wall, core::Positioned)
  public:
    // The left wall turns -90 degrees and the right one 90, so the sprite's x axis, stretched to
    // the view's height, runs vertically; the character's bounce reads its way out from this.
    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
};

void scr_wall_gS_play(o_wall& w);

}  // namespace actors
