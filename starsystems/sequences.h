// Designed sequences: hand-laid groups of star-system objects, kept per star system in its
// sequence set, and the builders and data routines that fill the sets. Everything runs as the
// star-system controller.
#pragma once

#include <functional>
#include <string>

#include "starsystems/star_systems_table.h"

namespace starsystems {

class o_starS;

// The sequence `id` of `set`: the first row with that id or the placeholder row, taking over a
// row without a grid; a row that has its grid is returned unchanged, weight and chances too.
SeqGrid& scr_starS_create_seq(SeqSetGrid& set, const std::string& id, double rollW,
                              double mirror_x = 0, double mirror_y = 0);
// Writes the object's row (a new id gets a new row, a repeated id replaces its row).
void scr_starS_create_seq_obj(SeqGrid& grid, double id, int enable, double spwn_chance,
                              const SeqObjType& type, double orbit_anch, double orbit_rad,
                              double orbit_vel, double orbit_ang, double spwn_x, double spwn_y,
                              double size, double wormhole_link);
// The first row with `id`; without one the grid grows by a blank row and that row is returned.
int scr_starS_get_seq_obj_row(SeqGrid& grid, double id);
// A new sequence grid: its blank row.
SeqGrid seq_grid_new();

// The data routines. A star-system id outside 0 to 13 is refused with a log line.
void scr_starS_seqSet_all(o_starS& s, int starS_id);
void scr_starS_seqSet_jumping_medium(o_starS& s, int starS_id);
void scr_starS_seqSet_gravboost(o_starS& s, int starS_id);
void scr_starS_seqSet_lasers(o_starS& s, int starS_id);
// scr_starS_seqSet_0 to scr_starS_seqSet_13, by system: each system's own routine.
void scr_starS_seqSet_n(o_starS& s, int starS_id);
void scr_starS_seqSet_0(o_starS& s);
void scr_starS_seqSet_1(o_starS& s);
void scr_starS_seqSet_2(o_starS& s);
void scr_starS_seqSet_3(o_starS& s);
void scr_starS_seqSet_4(o_starS& s);
void scr_starS_seqSet_5(o_starS& s);
void scr_starS_seqSet_6(o_starS& s);
void scr_starS_seqSet_7(o_starS& s);
void scr_starS_seqSet_8(o_starS& s);
void scr_starS_seqSet_9(o_starS& s);
void scr_starS_seqSet_10(o_starS& s);
void scr_starS_seqSet_11(o_starS& s);
void scr_starS_seqSet_12(o_starS& s);
void scr_starS_seqSet_13(o_starS& s);

// The set of system `starS_id`, or null (logged) outside 0 to 13.
SeqSetGrid* starS_seqSet_of(o_starS& s, int starS_id, const char* who);

}  // namespace starsystems

namespace starsystems {

// ---- laying sequences (a sequence chunk, or the sequence of a mixed chunk)

// Lays one row at the chunk's start and returns the object, or plat::noone. A row of a type the
// table does not know, or of a powerup or ability (an orb without content), lays nothing but
// still extends the chunk.
long long scr_starS_gen_seq_spwn(o_starS& s, SeqGrid& grid, int row, bool mirror_x, bool mirror_y);
// Binds `obj` to circle `anch` with the row's orbit values; refused (logged) when `anch`
// already circles `obj`, directly or through others.
void scr_starS_gen_seq_obj_set_orbit(const SeqGrid& grid, int row, long long obj, long long anch);
// Points wormhole `obj` at wormhole `partner`; anything but two wormholes is refused (logged).
void scr_starS_gen_seq_obj_set_wormhole_link(const SeqGrid& grid, int row, long long obj,
                                             long long partner);
// A sequence chunk, all in one frame.
void scr_starS_gen_seq(o_starS& s);
// One frame of a mixed chunk: the sequence, then kinds 2 to 9 on every second frame.
void scr_starS_gen_seq_proc_mix(o_starS& s);
// The mixed chunk closed and the next type the roll's: a run's start and the return to menu.
void scr_starS_gen_seq_proc_mix_reset(o_starS& s);

// What a sequence chunk draws, in order; a test's hook may replace each value as it is drawn.
enum class SeqDraw { pick, mirror_x, mirror_y, chance };
using StarSSeqDrawHook = std::function<double(SeqDraw what, double drawn)>;
void starS_seq_draw_hook_set(StarSSeqDrawHook hook);

}  // namespace starsystems
