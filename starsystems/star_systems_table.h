// The fourteen star systems a run climbs through, Sol first and Proxima last, and the row each
// one keeps on the star-system controller.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "starsystems/spawn_attr.h"

namespace starsystems {

constexpr int kStarSystemCount = 14;
constexpr int kStarSystemLast = kStarSystemCount - 1;
// Height climbed through one system; half-way the poster is prepared for the next.
constexpr double kStarSystemLength = 19200;
constexpr double kStarSystemNameAt = kStarSystemLength / 2;
constexpr int kSeqSetColumns = 6;

enum SeqSetColumn : int {
    seq_grid = 0,
    seq_rollW = 1,
    seq_id = 2,
    seq_mirror_x = 3,
    seq_mirror_y = 4,
    seq_unused = 5,
};

// An object's kind in a sequence, as an object-id number or as a type name; a number written as
// text is a name that matches nothing.
using SeqObjType = std::variant<double, std::string>;

// One object of a designed sequence. The blank row a new grid starts with is all zeros, so it is
// disabled, with no object (-4) laid for it.
struct SeqObjRow {
    double obj_id = 0;
    int enable = 0;
    double spwn_chance = 0;
    SeqObjType obj_type = 0.0;
    double orbit_anch = 0;  // a row number; -1 none
    double orbit_rad = 0, orbit_vel = 0, orbit_ang = 0;
    double spwn_x = 0, spwn_y = 0;
    double size = 0;
    double wormhole_link = 0;  // a row number; -4 none
    long long obj_inst = -4;   // the object laid for the row in the chunk being generated
};
using SeqGrid = std::vector<SeqObjRow>;

// One sequence of a set. A placeholder row has every cell -1: no grid, no id (nullopt).
struct SeqSetRow {
    // Owned one by one, so a grid handed out stays put while the set grows.
    std::unique_ptr<SeqGrid> seq_grid;
    double seq_rollW = -1;
    std::optional<std::string> seq_id;
    double seq_mirror_x = -1, seq_mirror_y = -1, seq_unused = -1;
};
using SeqSetGrid = std::vector<SeqSetRow>;
// A new set: its one placeholder row.
SeqSetGrid seqSet_new();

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
