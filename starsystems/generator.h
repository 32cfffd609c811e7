// The chunk generator: fills the space above the view with star-system objects, one band 600
// high and 1,300 wide at a time, kind by kind in SpawnKind order, one kind every second frame.
// Before each kind (and at each chunk's opening) the game's random source is reseeded from the
// run's counter, so a counter lays one world. A run starts with four chunks of planets.
// Every routine here runs as the star-system controller; its fields are the generator's state.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "platform/random/random.h"
#include "starsystems/spawn_attr.h"
#include "starsystems/star_systems_table.h"

namespace starsystems {

class o_starS;

enum ChunkType : int {
    chunkType_proc = 0,
    chunkType_seq = 1,         // designed sequences, which the roll never picks
    chunkType_seqProcMix = 2,  // the same mixed with procedural kinds
};

// The weighted pick: -1 when the weights sum to 0 or less, else the first index whose running
// sum exceeds a real drawn from [0, sum). A zero weight is never picked.
int roll_weight(std::span<const double> w);
int roll_weight(std::initializer_list<double> w);
// The same over the first `count` cells of one grid column (no more than the column has).
int roll_weight_grid_col(const SeqSetGrid& grid, int column, int count);

// The generator's fields as at the controller's creation, then one reseed (seed 100).
void scr_starS_gen_create(o_starS& s);
// The dispatcher, every frame of play: the next chunk's generator while the view's top edge is
// at or above the trigger.
void scr_starS_gen(o_starS& s);
// The procedural stepper, one call a frame: the opening, the ten kinds on the odd calls, the
// close on the 21st.
void scr_starS_gen_proc(o_starS& s);
// One kind's count roll and spawner calls for the current band. The second name is the same
// routine; nothing calls it.
void scr_starS_gen_proc_spwn_obj(o_starS& s, SpawnKind kind);
void scr_starS_gen_proc_spwn(o_starS& s, SpawnKind kind);
// Opens the next chunk above the current one.
void scr_starS_gen_seq_chunk_update(o_starS& s, double length, ChunkType type);
// A run's first chunks: planets from 0 up to -2400 from one new seed, the trigger at -1600.
void scr_starS_gen_playStart(o_starS& s);
ChunkType scr_starS_gen_chunk_type_get_from_roll();
// Seeds the game's random source with gen_seed + gen_seed_use_num, then counts the use.
void scr_starS_reset_seed(o_starS& s);
// The return to menu: the chunk bounds and the stepper back to where a run starts from.
void scr_starS_gen_playEnd(o_starS& s);

// The band of the chunk being filled.
ChunkBand starS_gen_band(const o_starS& s);

// Where each run's seed counter comes from: a stream of its own, which the master seeds from
// the launch seed, so the generator's reseeds of the game's stream do not make every launch's
// first run the same world.
plat::RandomStream& starS_gen_run_random();

// Told every seed the generator sets (tests follow the seeding through it); empty for none.
using StarSReseedHook = std::function<void(uint64_t seed)>;
void starS_reseed_hook_set(StarSReseedHook hook);

// Answers the chunk-type roll in place of its constant 0 (tests reach the designed chunks
// through it); empty for none.
using StarSChunkTypeHook = std::function<ChunkType()>;
void starS_chunk_type_hook_set(StarSChunkTypeHook hook);

}  // namespace starsystems
