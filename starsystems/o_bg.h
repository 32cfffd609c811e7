// The parallax background controller. One instance, placed in the game room; its visibility is
// switched with the game room's layers. Two star-field layers move with the camera at 0.64 and
// 0.59, and a strip of three 1920-high segments of base art moves at 0.7, cycling through seven
// backgrounds of three parts. Part 0 of each carries the name poster, whose texts the
// star-system controller writes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/loop/engine.h"

namespace starsystems {

// Columns of a star-field layer row.
enum StarLayerColumn : int {
    lyr_show = 0,
    lyr_layer = 1,  // the room layer
    lyr_off_x = 2,
    lyr_off_y = 3,
    lyr_spd_x = 4,  // drift in units a frame
    lyr_spd_y = 5,
    lyr_pf_x = 6,  // parallax
    lyr_pf_y = 7,
};
// Columns of a base segment row; row 0 is the lowest.
enum BaseSegColumn : int {
    seg_bg = 0,    // background 0 to 6
    seg_part = 1,  // 0, 1 or 2
    seg_sprite = 2,
    seg_x = 3,
    seg_y = 4,  // the segment's top edge
    seg_show = 5,
};
constexpr int kBgCount = 7;
constexpr int kBgParts = 3;

class o_bg : public plat::Instance {
    PLAT_KIND(o_bg, plat::Instance)
  public:
    std::array<std::array<double, 8>, 2> lyr{};

    double base_len = 1920;
    double base_len_hlf = 960;
    double base_pf_x = 0.7, base_pf_y = 0.7;
    double base_pos_x = 0;
    double base_pos_y = 0;  // a parallax offset in play, an absolute y in the menu
    double base_a = 0;      // alpha of the strip and the poster
    double base_a_lerpVal = 0.2;
    int base_bg_id_start = 0;
    std::array<std::array<double, 6>, 3> base{};

    // ---- the name poster
    std::string starS_name_txt;
    std::string starS_sTtl_txt;
    uint32_t starS_txt_c = 0xFFFFFF;
    int starS_base_seg = 1;  // the segment showing part 0
    int starS_txt_draw = 0;
    int starS_txt_front_draw = 0;
    double starS_name_x = 0, starS_name_y = 0;
    double starS_sTtl_x = 0, starS_sTtl_y = 0;
    double starS_name_front_x = 0, starS_name_front_y = 0;
    double starS_sTtl_front_x = 0, starS_sTtl_front_y = 0;
    double starS_sTtl_off_y = -185.6;  // above the name
    double starS_sTtl_draw_y_limit = 0;

    int localState = 0;  // 1 from the first frame in the menu

    void ev_create() override;
    void ev_step() override;
    void ev_draw() override;
};

// Places the poster on its segment and decides whether it is drawn.
void scr_bg_starS_name_pos_set();
void scr_bg_layer_speed_set(o_bg& bg, double spd_x, double spd_y);
// Another of the seven base art sets for the next run, drawn off the game's stream (a look
// only): the old set's textures are released and the new one's prefetched. The same set again
// changes nothing.
void scr_bg_base_pick(o_bg& bg);
void scr_bg_gS_menu(o_bg& bg);
void scr_bg_lS_idle(o_bg& bg);
void scr_bg_gS_playStart(o_bg& bg);
void scr_bg_gS_play(o_bg& bg);
// The middle segment's y after at most one shift of the strip.
double scr_bg_base_shift(o_bg& bg, double y, double cam_y);

// "spr_bg_base_" + background + "_" + part; every part 0 is background 0's.
std::string bg_base_sprite_name(int bg_id, int part);

}  // namespace starsystems
