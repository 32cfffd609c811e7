/*
 * Fills bands of space with objects as the camera climbs, which means towards smaller y. The
 * dispatcher compares the camera with the trigger and runs the generator for chunk_type_next. The
 * procedural generator spreads one chunk over many calls, keeping its place in the o_starS fields,
 * and at the end chunk_close moves the trigger and rolls the next type. The bounds and the seed
 * counter must be set by scr_starS_gen_create or scr_starS_gen_playStart before the dispatcher
 * runs. What gets spawned depends on the order of reseeds and draws, so an added, dropped or moved
 * one changes the world laid after it.
 */
#include "starsystems/generator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/camera/o_cam.h"
#include "platform/log/log.h"
#include "starsystems/o_starS.h"
#include "starsystems/sequences.h"

namespace starsystems {
namespace {

constexpr double kChunkLength = 600;
constexpr int kPlayStartChunks = 4;
// The trigger lies this far below the newest chunk's upper edge (200 below its lower edge).
constexpr double kTriggerBelowTop = 800;
// The stepper casts the whole numbers below this to SpawnKind, so it has to agree with the number
// of kinds.
constexpr double kStepperEnd = 10;
constexpr long long kRunCounterMax = 9999999;

// A function static is built on first use, so a hook can be set at any point of start-up.
StarSReseedHook& reseed_hook() {
    static StarSReseedHook hook;
    return hook;
}

StarSChunkTypeHook& chunk_type_hook() {
    static StarSChunkTypeHook hook;
    return hook;
}

void chunk_close(o_starS& s) {
    s.chunk_gen_proc_spawn_obj_crnt = 0;
    // A chunk from -600 to -1200 puts the trigger at -400.
    s.chunk_y_gen_next_trigger = s.chunk_y_end + kTriggerBelowTop;
    s.chunk_type_next = scr_starS_gen_chunk_type_get_from_roll();
}

}  // namespace

int roll_weight(std::span<const double> w) {
    double sum = 0;
    for (double v : w) sum += v;
    if (sum <= 0) return -1;
    const double r = plat::random(sum);
    double run = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        run += w[i];
        // The strict comparison keeps zero weights out: with {1, 0, 3} a draw of 0.5 gives 0,
        // while a draw of exactly 1 passes index 1, whose running sum is still 1, and gives 2.
        if (run > r) return int(i);
    }
    return 0;
}

int roll_weight(std::initializer_list<double> w) {
    return roll_weight(std::span<const double>(w.begin(), w.size()));
}

int roll_weight_grid_col(const SeqSetGrid& grid, int column, int count) {
    // The number columns only: a grid or a text id is no weight.
    double SeqSetRow::*const cols[kSeqSetColumns] = {nullptr,
                                                     &SeqSetRow::seq_rollW,
                                                     nullptr,
                                                     &SeqSetRow::seq_mirror_x,
                                                     &SeqSetRow::seq_mirror_y,
                                                     &SeqSetRow::seq_unused};
    if (column < 0 || column >= kSeqSetColumns || !cols[column]) return -1;
    // The count is raised to 0 before the cast, since a negative one would become a huge size_t.
    // No rows means no weights, and the pick is then -1.
    const size_t n = std::min(size_t(std::max(count, 0)), grid.size());
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i) w[i] = grid[i].*cols[column];
    return roll_weight(w);
}

void scr_starS_gen_create(o_starS& s) {
    s.chunk_x_start = -110;
    s.chunk_x_end = 1190;
    s.chunk_length = kChunkLength;
    s.chunk_y_start = 0;
    s.chunk_y_end = -kChunkLength;
    s.chunk_y_gen_next_trigger = s.chunk_y_end + kTriggerBelowTop;
    s.chunk_type_crnt = chunkType_proc;
    s.chunk_type_next = scr_starS_gen_chunk_type_get_from_roll();
    s.chunk_gen_proc_spawn_obj_crnt = 0;
    s.gen_seed = 100;
    s.gen_seed_use_num = 0;
    // Seeds with 100 + 0 and leaves the use counter at 1.
    scr_starS_reset_seed(s);
}

void scr_starS_gen(o_starS& s) {
    const core::o_cam* cam = plat::inst<core::o_cam>();
    // A larger y is further down, so the view has not reached the trigger yet. The trigger stays
    // put while a procedural chunk is open, which lets each further call take that chunk's next
    // step.
    if (!cam || cam->y > s.chunk_y_gen_next_trigger) return;
    switch (s.chunk_type_next) {
        case chunkType_proc:
            scr_starS_gen_proc(s);
            break;
        case chunkType_seq:
            scr_starS_gen_seq(s);
            break;
        case chunkType_seqProcMix:
            scr_starS_gen_seq_proc_mix(s);
            break;
        default:
            plat::log_line("scr_starS_gen: no generator for chunk type " +
                           std::to_string(s.chunk_type_next));
            break;
    }
}

void scr_starS_gen_proc(o_starS& s) {
    double& n = s.chunk_gen_proc_spawn_obj_crnt;
    // n runs 0, 0.5, 1 and so on to 9.5 over twenty calls; the next finds 10 and only closes the
    // chunk.
    if (n >= kStepperEnd) {
        chunk_close(s);
        return;
    }
    if (n == 0) {
        // The opening call reseeds here and again for kind 0, so a full chunk advances the seed
        // counter by 11. Leaving this one out would shift the seed of every later kind.
        scr_starS_reset_seed(s);
        scr_starS_gen_seq_chunk_update(s, kChunkLength, chunkType_proc);
    }
    // Halves are exact in a double, so this holds on every second call, with n a whole kind
    // number.
    if (n == std::floor(n)) {
        scr_starS_reset_seed(s);
        scr_starS_gen_proc_spwn_obj(s, SpawnKind(int(n)));
    }
    // Half a kind a call whatever the frame time: a chunk always takes 21 calls.
    n += 0.5;
}

void scr_starS_gen_proc_spwn_obj(o_starS& s, SpawnKind kind) {
    if (!s.proc_spwnAtr_lst) {
        plat::log_line("scr_starS_gen_proc_spwn_obj: no spawn lists; kind " +
                       std::to_string(int(kind)) + " skipped");
        return;
    }
    // The band is a copy, so all spawner calls of this kind get the same bounds even if one
    // changes the controller's fields.
    const ChunkBand band = starS_gen_band(s);
    spawnAtr_visit(*s.proc_spwnAtr_lst, kind, [&](const auto& rec) {
        if (rec.spwnAtr_enable != 1) return;
        const int count = roll_weight(rec.spwnAtr_num_w);
        // The index rolled is itself the number of objects: weights {1, 3} give none a quarter of
        // the time and one otherwise. The -1 for weights without a positive sum ends here too.
        if (count <= 0 || !rec.spwnAtr_scrpt) return;
        // One stream for all calls of the kind: each later call sees what the earlier made.
        for (int i = 0; i < count; ++i) rec.spwnAtr_scrpt(s, band, rec);
    });
}

void scr_starS_gen_proc_spwn(o_starS& s, SpawnKind kind) {
    scr_starS_gen_proc_spwn_obj(s, kind);
}

void scr_starS_gen_seq_chunk_update(o_starS& s, double length, ChunkType type) {
    s.chunk_length = length;
    // The old end must be read before it is overwritten: 0 to -600 becomes -600 to -1200.
    s.chunk_y_start = s.chunk_y_end;
    s.chunk_y_end = s.chunk_y_start - length;
    s.chunk_type_crnt = type;
}

void scr_starS_gen_playStart(o_starS& s) {
    // The counter has to be in place before the reseed below, which builds the run's first seed
    // from it.
    s.gen_seed_use_num = double(starS_gen_run_random().irandom(kRunCounterMax));
    scr_starS_reset_seed(s);
    // A run that ended mid-chunk leaves no kinds to finish inside the start chunks.
    s.chunk_gen_proc_spawn_obj_crnt = 0;
    scr_starS_gen_seq_proc_mix_reset(s);
    s.chunk_type_crnt = scr_starS_gen_chunk_type_get_from_roll();
    if (s.chunk_type_crnt == chunkType_seq || s.chunk_type_crnt == chunkType_seqProcMix) {
        const ChunkType type = ChunkType(s.chunk_type_crnt);
        // A run that opens with a designed chunk still gets one procedural band first, 0 to -600,
        // filled with kind 0 alone because the stepper was just zeroed. The sequence generator is
        // then called at once, without waiting for the trigger.
        s.chunk_type_crnt = chunkType_proc;
        s.chunk_length = kChunkLength;
        s.chunk_y_start = 0;
        s.chunk_y_end = -kChunkLength;
        scr_starS_gen_proc_spwn_obj(s, SpawnKind(int(s.chunk_gen_proc_spawn_obj_crnt)));
        // Set before the chunk: a sequence chunk closes itself with the roll's type, while a
        // mixed chunk stays open for the dispatcher to finish.
        s.chunk_type_next = type;
        if (type == chunkType_seq)
            scr_starS_gen_seq(s);
        else
            scr_starS_gen_seq_proc_mix(s);
        return;
    }
    if (s.chunk_type_crnt != chunkType_proc) {
        plat::log_line("scr_starS_gen_playStart: no generator for chunk type " +
                       std::to_string(s.chunk_type_crnt));
        return;
    }
    // The four chunks draw from the one stream seeded above.
    s.chunk_length = kChunkLength;
    s.chunk_y_start = 0;
    s.chunk_y_end = -kChunkLength;
    scr_starS_gen_proc_spwn_obj(s, spwn_planet);
    for (int c = 1; c < kPlayStartChunks; ++c) {
        // The passes start at -600, -1200 and -1800, each from the end of the one before.
        s.chunk_y_start = s.chunk_y_end;
        s.chunk_y_end = s.chunk_y_start - kChunkLength;
        scr_starS_gen_proc_spwn_obj(s, spwn_planet);
    }
    s.chunk_y_gen_next_trigger = s.chunk_y_end + kTriggerBelowTop;
}

ChunkType scr_starS_gen_chunk_type_get_from_roll() {
    if (chunk_type_hook()) return chunk_type_hook()();
    return chunkType_proc;
}

void starS_chunk_type_hook_set(StarSChunkTypeHook hook) {
    chunk_type_hook() = std::move(hook);
}

void scr_starS_reset_seed(o_starS& s) {
    // The seed is taken before the count goes up: with gen_seed 100 and a counter of 5 this call
    // seeds 105 and the next 106. The hook runs after the seeding, so a hook that drew from the
    // game's source would shift the spawners' draws.
    const uint64_t seed = uint64_t(s.gen_seed + s.gen_seed_use_num);
    plat::random_set_seed(seed);
    s.gen_seed_use_num += 1;
    if (reseed_hook()) reseed_hook()(seed);
}

// Leaves the seed fields alone, as scr_starS_gen_playStart draws a new counter for the next run.
// The trigger comes out at -600 + 800 = 200.
void scr_starS_gen_playEnd(o_starS& s) {
    s.chunk_length = kChunkLength;
    s.chunk_y_start = 0;
    s.chunk_y_end = -kChunkLength;
    s.chunk_y_gen_next_trigger = s.chunk_y_end + kTriggerBelowTop;
    s.chunk_type_crnt = chunkType_proc;
    s.chunk_gen_proc_spawn_obj_crnt = 0;
    scr_starS_gen_seq_proc_mix_reset(s);
}

ChunkBand starS_gen_band(const o_starS& s) {
    // The start is the lower edge and the larger y, so the height is start minus end.
    return {s.chunk_x_start, s.chunk_x_end, s.chunk_y_start, s.chunk_y_end};
}

// Returned by reference so that seeding from outside and the draw in scr_starS_gen_playStart act
// on the same stream.
plat::RandomStream& starS_gen_run_random() {
    static plat::RandomStream stream;
    return stream;
}

void starS_reseed_hook_set(StarSReseedHook hook) {
    reseed_hook() = std::move(hook);
}

}  // namespace starsystems
