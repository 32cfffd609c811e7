/*
 * Builds the designed sequences and stores them in the star systems' sets, from which the chunk
 * generator picks. A set holds weighted rows, each owning a grid of objects; the builders look up
 * the set, find or create a sequence by id, then write its objects by id. Both lookups reuse what
 * they find, so building a system twice rewrites the same rows instead of adding more. Row order
 * matters, because an orbit names its anchor by row index.
 */
#include "starsystems/sequences.h"

#include <string>

#include "platform/log/log.h"
#include "starsystems/o_starS.h"

namespace starsystems {
namespace {

// The generator tests for exactly these values. Row 0 is a valid anchor, so 0 could not stand for
// none.
constexpr double kNoAnch = -1;
constexpr double kNoLink = -4;
constexpr double kBuiltMirrorX = 50;

// A placed row: no orbit, no link.
void obj(SeqGrid& g, double id, const char* type, double x, double y, double size = 1,
         int enable = 1) {
    // Chance 1 lays the row whenever it is enabled, without a roll.
    scr_starS_create_seq_obj(g, id, enable, 1, std::string(type), kNoAnch, kNoAnch, kNoAnch,
                             kNoAnch, x, y, size, kNoLink);
}

// An orbiting row; its own position only extends the chunk.
void orb(SeqGrid& g, double id, const char* type, double anch, double rad, double vel, double ang,
         double x, double y, double size = 1, int enable = 1) {
    // The anchor is a row index in the same grid and may point further down, since orbits are
    // bound after all rows are laid.
    scr_starS_create_seq_obj(g, id, enable, 1, std::string(type), anch, rad, vel, ang, x, y, size,
                             kNoLink);
}

SeqGrid& built_seq(SeqSetGrid& set, const std::string& id, double rollW = 1) {
    // Vertical mirroring stays at 0: flipped, the heights would run down from the chunk's start
    // instead of up.
    return scr_starS_create_seq(set, id, rollW, kBuiltMirrorX, 0);
}

void rows_all_0(SeqGrid& g) {
    // Seven bodies at heights 300, 900 and so on to 3900, which becomes the chunk's length. Ids 0
    // to 16 are given out in order so that each equals its row, and the anchors below depend on
    // that.
    for (int i = 0; i <= 6; ++i)
        obj(g, i, i % 2 == 0 ? "planet medium" : "asteroid", 0, 300 + 600 * i);
    // Moons circle asteroids 1, 3 and 5 and planet 6; the dark matter after them circles planets
    // 0, 2, 4 and 6. Neighbours in each group turn opposite ways.
    const double moon_anch[] = {1, 3, 5, 6};
    for (int i = 0; i < 4; ++i)
        orb(g, 7 + i, "planet small", moon_anch[i], 310, i % 2 == 0 ? 1 : -1, 90 * i, 0, 0);
    for (int i = 0; i < 4; ++i)
        orb(g, 11 + i, "dark matter", 2 * i, 314, i % 2 == 0 ? 1 : -1, i % 2 == 0 ? 0 : 180, 0, 0);
    // Disabled rows keep their place in the grid, but the generator neither lays them nor counts
    // their height.
    orb(g, 15, "dark matter", 0, 314, 1, 0, 0, 0, 1, 0);
    orb(g, 16, "dark matter", 0, 314, -1, 180, 0, 0, 1, 0);
}

void rows_all_1(SeqGrid& g) {
    struct P {
        const char* type;
        double x, y;
    };
    // Not sorted by height: the chunk's length comes from the tallest row, 2900. An x offset of
    // 600 lands at 1140, or at -60 when mirrored, both inside the initial chunk edges of -110 and
    // 1190.
    const P rows[] = {
        {"planet medium", 0, 500},     {"asteroid", 300, 800},       {"planet medium", 600, 1100},
        {"asteroid", 300, 1400},       {"planet medium", 300, 2300}, {"asteroid", -300, 2000},
        {"planet medium", -600, 2300}, {"asteroid", -300, 2600},     {"planet medium", 0, 2900},
        {"planet medium", -300, 1100}, {"planet medium", 0, 1700},   {"dark matter", 200, 1100},
        {"dark matter", -200, 2300},
    };
    for (int i = 0; i < 13; ++i) obj(g, i, rows[i].type, rows[i].x, rows[i].y);
}

}  // namespace

// One default row is there from the start; an object whose id equals that row's takes it over
// instead of appending.
SeqGrid seq_grid_new() {
    return SeqGrid(1);
}

SeqGrid& scr_starS_create_seq(SeqSetGrid& set, const std::string& id, double rollW, double mirror_x,
                              double mirror_y) {
    SeqSetRow* row = nullptr;
    for (SeqSetRow& r : set) {
        // The search stops at the first placeholder, so filled rows must come before placeholders
        // for an existing id to be found again.
        if (!r.seq_id || *r.seq_id == id) {
            row = &r;
            break;
        }
    }
    if (!row) row = &set.emplace_back();
    // Weight and mirror chances count only when the grid is first made; later calls with the same
    // id leave them alone.
    if (!row->seq_grid) {
        row->seq_grid = std::make_unique<SeqGrid>(seq_grid_new());
        row->seq_rollW = rollW;
        row->seq_id = id;
        row->seq_mirror_x = mirror_x;
        row->seq_mirror_y = mirror_y;
        row->seq_unused = 0;
    }
    // The grid is owned through a pointer, so this reference stays valid when the set grows and
    // its rows move.
    return *row->seq_grid;
}

int scr_starS_get_seq_obj_row(SeqGrid& grid, double id) {
    for (size_t i = 0; i < grid.size(); ++i)
        if (grid[i].obj_id == id) return int(i);
    // The new row does not carry the id yet. The caller must write it, or the next search for the
    // same id would append again.
    grid.emplace_back();
    return int(grid.size()) - 1;
}

void scr_starS_create_seq_obj(SeqGrid& grid, double id, int enable, double spwn_chance,
                              const SeqObjType& type, double orbit_anch, double orbit_rad,
                              double orbit_vel, double orbit_ang, double spwn_x, double spwn_y,
                              double size, double wormhole_link) {
    SeqObjRow& r = grid[size_t(scr_starS_get_seq_obj_row(grid, id))];
    // Replaces the whole row in place, so reusing an id keeps its row number and references to
    // that row still hold.
    r = SeqObjRow{id,        enable, spwn_chance, type, orbit_anch,    orbit_rad, orbit_vel,
                  orbit_ang, spwn_x, spwn_y,      size, wormhole_link, -4};
}

SeqSetGrid* starS_seqSet_of(o_starS& s, int starS_id, const char* who) {
    // Null means the caller builds nothing. Otherwise the pointer leads into the controller's own
    // table, so writes change that system directly.
    if (starS_id < 0 || starS_id > kStarSystemLast) {
        plat::log_line(std::string(who) + ": no star system " + std::to_string(starS_id));
        return nullptr;
    }
    return &s.starS[size_t(starS_id)].starS_seqSet;
}

void scr_starS_seqSet_all(o_starS& s, int starS_id) {
    SeqSetGrid* set = starS_seqSet_of(s, starS_id, "scr_starS_seqSet_all");
    if (!set) return;
    rows_all_0(built_seq(*set, "all_0"));
    rows_all_1(built_seq(*set, "all_1", 0));
}

void scr_starS_seqSet_jumping_medium(o_starS& s, int starS_id) {
    SeqSetGrid* set = starS_seqSet_of(s, starS_id, "scr_starS_seqSet_jumping_medium");
    if (!set) return;
    SeqGrid& g0 = built_seq(*set, "jump_distance_medium_0");
    // Heights 300, 1200, 2100 and 3000: a straight column 900 apart.
    for (int r = 1; r <= 4; ++r) obj(g0, r, "planet medium", 0, 300 + 900 * (r - 1));
    SeqGrid& g1 = built_seq(*set, "jump_distance_medium_1");
    // A zigzag: odd rows at x 890, even rows at 190, climbing 700 each time to 5200. Mirroring
    // swaps the sides.
    for (int r = 1; r <= 8; ++r)
        obj(g1, r, "planet medium", r % 2 == 1 ? 350 : -350, 300 + 700 * (r - 1));
    SeqGrid& g2 = built_seq(*set, "jump_distance_medium_2");
    const double pos2[6][2] = {{-700, 300}, {700, 300},   {0, 1000},
                               {0, 1700},   {-700, 2400}, {700, 2400}};
    for (int r = 1; r <= 6; ++r) obj(g2, r, "planet medium", pos2[r - 1][0], pos2[r - 1][1]);
    rows_all_1(built_seq(*set, "jump_distance_medium_3"));
    rows_all_0(built_seq(*set, "jump_distance_medium_4"));
}

void scr_starS_seqSet_gravboost(o_starS& s, int starS_id) {
    SeqSetGrid* set = starS_seqSet_of(s, starS_id, "scr_starS_seqSet_gravboost");
    if (!set) return;
    SeqGrid& g = built_seq(*set, "gravboost_0");
    // The same triple twice, the second 1750 higher: 300 and 1000 become 2050 and 2750.
    const double pos[6][2] = {{0, 300},  {-700, 1000}, {700, 1000},
                              {0, 2050}, {-700, 2750}, {700, 2750}};
    for (int r = 1; r <= 6; ++r) obj(g, r, "planet medium", pos[r - 1][0], pos[r - 1][1]);
}

void scr_starS_seqSet_lasers(o_starS& s, int starS_id) {
    SeqSetGrid* set = starS_seqSet_of(s, starS_id, "scr_starS_seqSet_lasers");
    if (!set) return;
    SeqGrid& g0 = built_seq(*set, "lasers_0");
    obj(g0, 0, "planet medium", 0, 300);
    obj(g0, 1, "planet medium", 0, 1500);
    obj(g0, 2, "planet large", 0, 900, 1.5);
    // Together with ids 15 and 16 below, these make five orbs 72 degrees apart (0, 72, 144, 216,
    // 288) around the large planet in row 2.
    for (int i = 0; i < 3; ++i) orb(g0, 3 + i, "super dark matter", 2, 400, 0.2, 72 * i, 0, 300);
    for (int i = 0; i < 3; ++i)
        orb(g0, 6 + i, "turret laser", 2, 800, -0.2, 120 * i, i == 2 ? 300 : 0, 300);
    // Ids 11, 13, 15 and 16 take rows 10 to 13: references name rows, not ids.
    const double asteroid_ids[] = {9, 11, 13};
    // Each asteroid circles a turret in rows 6 to 8, which itself circles row 2, so the orbits
    // chain without closing a loop.
    for (int i = 0; i < 3; ++i)
        orb(g0, asteroid_ids[i], "asteroid", 6 + i, 150, 1, 0, 300, 300, 0.5);
    orb(g0, 15, "super dark matter", 2, 400, 0.2, 216, 0, 300);
    orb(g0, 16, "super dark matter", 2, 400, 0.2, 288, 0, 300);

    // Three large planets with one, two and three turrets. The dark matter sits in the gaps
    // between turrets: at 180, at 90 and 270, and at 60, 180 and 300. Ids run from 0 to 17 without
    // a gap, so they match the rows.
    SeqGrid& g1 = built_seq(*set, "lasers_1");
    obj(g1, 0, "planet large", 0, 600, 1.5);
    orb(g1, 1, "turret laser", 0, 400, 0.2, 0, 0, 1200);
    obj(g1, 2, "planet large", 0, 1200, 1.5);
    orb(g1, 3, "turret laser", 2, 400, 0.2, 0, 0, 600);
    orb(g1, 4, "turret laser", 2, 400, 0.2, 180, 0, 600);
    obj(g1, 5, "planet large", 0, 1800, 1.5);
    for (int i = 0; i < 3; ++i) orb(g1, 6 + i, "turret laser", 5, 400, 0.2, 120 * i, 0, 600);
    obj(g1, 9, "planet medium", 0, 300);
    obj(g1, 10, "planet medium", 0, 900);
    obj(g1, 11, "asteroid", 0, 1500);
    orb(g1, 12, "dark matter", 0, 400, 0.2, 180, 0, 1200);
    orb(g1, 13, "dark matter", 2, 400, 0.2, 90, 0, 600);
    orb(g1, 14, "dark matter", 2, 400, 0.2, 270, 0, 600);
    for (int i = 0; i < 3; ++i) orb(g1, 15 + i, "dark matter", 5, 400, 0.2, 60 + 120 * i, 0, 600);
}

void scr_starS_seqSet_n(o_starS& s, int starS_id) {
    SeqSetGrid* set = starS_seqSet_of(s, starS_id, "scr_starS_seqSet_n");
    if (!set) return;
    // One planet at height 300, named after the system, such as "3_0". In a mixed chunk this
    // length gives floor(300 / 600) = 0 procedural repeats.
    obj(built_seq(*set, std::to_string(starS_id) + "_0"), 0, "planet medium", 0, 300);
    // Sets grow with the system number: system 0 has one sequence, system 1 has seven, and from
    // system 2 on the two laser sequences make nine, all of weight 1.
    if (starS_id == 0) return;
    scr_starS_seqSet_jumping_medium(s, starS_id);
    scr_starS_seqSet_gravboost(s, starS_id);
    if (starS_id >= 2) scr_starS_seqSet_lasers(s, starS_id);
}

// This and the functions below each fix one system number and leave the choice of sequences to
// scr_starS_seqSet_n.
void scr_starS_seqSet_0(o_starS& s) {
    scr_starS_seqSet_n(s, 0);
}
void scr_starS_seqSet_1(o_starS& s) {
    scr_starS_seqSet_n(s, 1);
}
void scr_starS_seqSet_2(o_starS& s) {
    scr_starS_seqSet_n(s, 2);
}
void scr_starS_seqSet_3(o_starS& s) {
    scr_starS_seqSet_n(s, 3);
}
void scr_starS_seqSet_4(o_starS& s) {
    scr_starS_seqSet_n(s, 4);
}
void scr_starS_seqSet_5(o_starS& s) {
    scr_starS_seqSet_n(s, 5);
}
void scr_starS_seqSet_6(o_starS& s) {
    scr_starS_seqSet_n(s, 6);
}
void scr_starS_seqSet_7(o_starS& s) {
    scr_starS_seqSet_n(s, 7);
}
void scr_starS_seqSet_8(o_starS& s) {
    scr_starS_seqSet_n(s, 8);
}
void scr_starS_seqSet_9(o_starS& s) {
    scr_starS_seqSet_n(s, 9);
}
void scr_starS_seqSet_10(o_starS& s) {
    scr_starS_seqSet_n(s, 10);
}
void scr_starS_seqSet_11(o_starS& s) {
    scr_starS_seqSet_n(s, 11);
}
void scr_starS_seqSet_12(o_starS& s) {
    scr_starS_seqSet_n(s, 12);
}
// The last of the fourteen systems; its content follows the same rule as that of systems 2 to 12.
void scr_starS_seqSet_13(o_starS& s) {
    scr_starS_seqSet_n(s, 13);
}

}  // namespace starsystems
