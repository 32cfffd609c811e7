// The chasing star: rises from below during a run at the current system's speed, burns the
// star-system objects it touches, jumps up to catch a character that got far ahead, and pulls on
// the flying character. At rest it streams particles from its rim. One instance, placed in the
// game room; the star-system controller pushes each system's colour, hue and speed into it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/fx/fx_part.h"
#include "platform/loop/engine.h"
#include "platform/room/room.h"

namespace starsystems {

// One spot on the rim that particles leave from: a box given as offsets from the star's centre,
// and the outward direction.
struct StarAmbRegion {
    double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    double dir = 0;
};
// Rows 1 to 99 are used; row 0 stays empty.
constexpr int kStarAmbRegionRows = 100;

class o_star : public plat::Instance {
    PLAT_KIND(o_star, plat::Instance)
  public:
    int starS = 0;
    uint32_t star_col = 0;

    double spd_crnt = 0;
    double spd_max = 0;
    double spd_max_no_decr = 0;
    double spd_decr = 0;
    int catchUp_enable = 0;
    double grav_player = 0.2;

    // The hue the draw turns the sprite by, 0 to 1 of a full turn, and whether it moved since.
    double sh_hue_pos_trg = 0;
    double sh_hue_pos_crnt = 0;
    int sh_hue_pos_new = 0;
    double sh_hue_deg = 0;  // as last handed to the draw, in whole degrees

    int oncam = 1;
    double w = 0, h = 0, rad = 0;
    double oncam_buf_w = 0, oncam_buf_h = 0;

    plat::SpriteId sprt_idle = plat::kNoSprite;
    plat::ElementId sprt_back = plat::kNoElement;

    std::vector<plat::InstId> starS_obj_col_list;
    core::FxPart fx_part;
    std::array<StarAmbRegion, kStarAmbRegionRows> fx_part_star_amb_emtr_reg{};

    void ev_create() override;
    void ev_begin_step() override;
    void ev_step() override;
    void ev_draw() override;
    void ev_clean_up() override;
};

void scr_star_gS_DEFAULT(o_star& s);
void scr_star_gS_menu(o_star& s);
void scr_star_gS_play(o_star& s);
// Run start: the speed target from the current system and the star-speed passive.
void scr_star_spd_playStart(o_star& s);
void scr_star_mv_def(o_star& s);
// The jump toward a character far ahead; true when the star jumped.
bool scr_star_catchUp(o_star& s);
void scr_star_hue_update(o_star& s);

// Sends the star-system objects the star overlaps to their death; with `marked_only`, only
// those marked to burn in the star.
void scr_star_kill_overlap(o_star& s, bool marked_only);
// Sends every star-system object below the star to its death.
void scr_star_kill_below(o_star& s);

// The rim particles: the chance of a burst and the effect table, then the burst itself.
void scr_star_part_amb(o_star& s);
void scr_star_part_amb_brst(o_star& s, core::FxPart& fx, int row, plat::PartSystem system);
// The star's colour, with the rim particles going from white to it.
void scr_star_colour_set(o_star& s, uint32_t col);

}  // namespace starsystems
