/*
 * Builds the starting table of star systems by joining the designed columns with values computed
 * from each id. The id is the shared index: it picks the design row, the spawn-attribute builder
 * and the place in the climb, so those lists must keep the same order.
 */
#include "starsystems/star_systems_table.h"

#include <algorithm>

#include "platform/render/render.h"

namespace starsystems {

using plat::make_colour_rgb;

const std::array<StarSystemDef, kStarSystemCount> kStarSystemDefs = {{
    {"Sol", 4, make_colour_rgb(255, 106, 0)},
    {"Centauri", 5, make_colour_rgb(255, 216, 0)},
    {"Kentaurus", 6, make_colour_rgb(182, 225, 0)},
    {"Canopus", 6, make_colour_rgb(76, 255, 0)},
    {"Habodag", 6, make_colour_rgb(0, 255, 33)},
    {"Rigel", 7, make_colour_rgb(0, 255, 144)},
    {"Sirius", 7, make_colour_rgb(0, 255, 255)},
    {"Orionis", 8, make_colour_rgb(0, 148, 255)},
    {"Zeta", 8, make_colour_rgb(0, 38, 255)},
    {"Epsilon", 8, make_colour_rgb(72, 0, 255)},
    {"Mesier 83", 9, make_colour_rgb(178, 0, 255)},
    {"Betelgeuse", 9, make_colour_rgb(255, 0, 220)},
    {"Wolf 359", 9, make_colour_rgb(255, 0, 110)},
    {"Proxima", 10, make_colour_rgb(255, 0, 0)},
}};

SeqSetGrid seqSet_new() {
    SeqSetGrid set;
    // The row's defaults leave its grid pointer null, so a reader must check it before use.
    set.emplace_back();
    return set;
}

StarSystemTable starS_table_build() {
    StarSystemTable t;
    for (int id = 0; id < kStarSystemCount; ++id) {
        StarSystem& s = t[size_t(id)];
        // The floating divisor keeps the fraction: id 7 gives 0.5, where integer division would
        // give 0.
        s.starS_hue_pos = id / 14.0;
        s.starS_seqSet = seqSet_new();
        s.starS_catchUp = 1;
        // Systems stack without gaps: id 0 starts at 0, id 2 at 38400.
        s.starS_pos = id * kStarSystemLength;
    }
    for (int id = 0; id < kStarSystemCount; ++id) {
        StarSystem& s = t[size_t(id)];
        const StarSystemDef& d = kStarSystemDefs[size_t(id)];
        s.starS_name = d.name;
        s.starS_col = d.col;
        s.starS_spd = d.spd;
        s.starS_grav_player = 0.2;
        s.starS_spwnAtr_lst = kSpawnAttrBuilders[size_t(id)]();
    }
    // Proxima stands off the even steps of the others.
    t[kStarSystemLast].starS_hue_pos = 0.95;
    return t;
}

// Makes an id fit to index the table: -1 becomes 0 and 14 becomes 13.
int starS_id_clamp(int id) {
    return std::clamp(id, 0, kStarSystemLast);
}

}  // namespace starsystems
