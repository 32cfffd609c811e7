// The fourteen star systems a run climbs through, Sol first and Proxima last, and the row each
// one keeps on the star-system controller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "starsystems/spawn_attr.h"

namespace starsystems {

constexpr int kStarSystemCount = 14;
constexpr int kStarSystemLast = kStarSystemCount - 1;
// Height climbed through one system; half-way the poster is prepared for the next.
constexpr double kStarSystemLength = 19200;
constexpr double kStarSystemNameAt = kStarSystemLength / 2;
constexpr int kSeqSetColumns = 6;

// A designed-sequence set: one row per sequence. Cells of -1 are empty.
using SeqSetGrid = std::vector<std::array<double, kSeqSetColumns>>;

struct StarSystem {
    std::string starS_name;
    double starS_spd = 0;
    double starS_grav_player = 0;
    int starS_catchUp = 0;
    double starS_pos = 0;
    uint32_t starS_col = 0;
    double starS_hue_pos = 0;
    // The sequence builders fill it; until then it holds its one placeholder row.
    SeqSetGrid starS_seqSet;
    // The system's own, from its builder.
    SpawnAttrList starS_spwnAtr_lst;
};

using StarSystemTable = std::array<StarSystem, kStarSystemCount>;

// The designed columns; everything else in a row follows from its id.
struct StarSystemDef {
    const char* name;
    double spd;
    uint32_t col;
};
extern const std::array<StarSystemDef, kStarSystemCount> kStarSystemDefs;

StarSystemTable starS_table_build();
// The id kept within 0 to 13.
int starS_id_clamp(int id);

}  // namespace starsystems
