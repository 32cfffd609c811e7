/*
 * Fills a chunk of space with a designed sequence, alone or mixed with procedural objects. Both
 * entry points take the same path: reseed, pick a row of the current set, open a chunk at length
 * 0, lay the objects, bind wormholes and orbits, then set the trigger and type of the next chunk.
 * Laying rows is what stretches the chunk, so closing has to come last. A plain sequence does all
 * this in one call; a mixed one spreads it over many and keeps its place in the controller.
 */
#include <cmath>
#include <set>
#include <string>

#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/o_astronaut_par.h"
#include "actors/hazards/o_bullet_par.h"
#include "actors/hazards/o_wormhole.h"
#include "actors/hazards/turrets.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "starsystems/sequences.h"

namespace starsystems {
namespace {

using actors::o_starS_obj_par;

// Midway between the controller's initial chunk edges: (-110 + 1190) / 2 = 540. Row x offsets
// count from here, so negating one mirrors it.
constexpr double kCentreX = 540;
// y shrinks upwards, so adding this puts the trigger below the chunk's upper edge and the next
// chunk starts before the view gets there: an edge at -2100 gives a trigger at -1300.
constexpr double kTriggerBelowEnd = 800;
constexpr double kMixRepeatPer = 600;
constexpr double kMixEnd = 10;

struct SeqType {
    double num;
    const char* name;
    plat::KindId (*kind)();
    const char* layer;
    bool needs_content;  // an orb that would carry a power-up or ability
};

template <class T>
plat::KindId kind_of() {
    return T::kind_id();
}

// A row's type matches by number or by exact name. Types imported from CSV are always text, so
// "21" in a file matches nothing while "asteroid" does. Kinds are held as functions, so an id is
// asked for when an object is laid, not while this table is initialised.
const SeqType kSeqTypes[] = {
    {10, "planet small", kind_of<actors::o_planet_small>, "lyr_planet", false},
    {11, "planet medium", kind_of<actors::o_planet_medium>, "lyr_planet", false},
    {12, "planet large", kind_of<actors::o_planet_large>, "lyr_planet", false},
    {21, "asteroid", kind_of<actors::o_asteroid>, "lyr_asteroid", false},
    {22, "bumper", kind_of<actors::o_bumper>, "lyr_bumper", false},
    {15, "ability", kind_of<actors::o_orb_ability>, "lyr_ability", true},
    {14, "powerup", kind_of<actors::o_orb_powerup>, "lyr_powerup", true},
    {17, "dark matter", kind_of<actors::o_orb_drkMtr>, "lyr_drkMtr", false},
    {18, "double dark matter", kind_of<actors::o_orb_drkMtr_double>, "lyr_drkMtr", false},
    {19, "super dark matter", kind_of<actors::o_orb_drkMtr_super>, "lyr_drkMtr", false},
    {24, "turret bullet", kind_of<actors::o_turret_bullet_par>, "lyr_turret", false},
    {25, "turret laser", kind_of<actors::o_turret_laser_par>, "lyr_turret", false},
    {26, "turret missile", kind_of<actors::o_turret_missile_par>, "lyr_turret", false},
    {28, "bullet", kind_of<actors::o_bullet>, "lyr_bullet", false},
    {29, "missile", kind_of<actors::o_missile>, "lyr_bullet", false},
    {30, "comet", kind_of<actors::o_comet>, "lyr_comet", false},
    {32, "alien move", kind_of<actors::o_alien_0>, "lyr_alien", false},
    {33, "alien still", kind_of<actors::o_alien_1>, "lyr_alien", false},
    {34, "astronaut", kind_of<actors::o_astronaut_par>, "lyr_astronaut", false},
    {35, "wormhole", kind_of<actors::o_wormhole>, "lyr_wormhole", false},
};

const SeqType* seq_type_find(const SeqObjType& t) {
    for (const SeqType& e : kSeqTypes) {
        if (const double* n = std::get_if<double>(&t)) {
            if (*n == e.num) return &e;
        } else if (std::get<std::string>(t) == e.name) {
            return &e;
        }
    }
    return nullptr;
}

// The quotes keep the text "21" and the number 21 (written 21.000000) apart in the log.
std::string seq_type_text(const SeqObjType& t) {
    if (const double* n = std::get_if<double>(&t)) return std::to_string(*n);
    return "\"" + std::get<std::string>(t) + "\"";
}

StarSSeqDrawHook& draw_hook() {
    static StarSSeqDrawHook hook;
    return hook;
}

// The game's own value is already drawn when this runs, so a hook replaces the result without
// saving a random draw.
double drawn(SeqDraw what, double v) {
    return draw_hook() ? draw_hook()(what, v) : v;
}

// Unknown types are logged once each for the program; content-less orbs once per chunk.
std::set<std::string>& unknown_logged() {
    static std::set<std::string> logged;
    return logged;
}
bool g_orb_logged = false;

// The row a reference names when it counts: whole, an existing row other than `self`, with an
// object laid for it in this chunk.
long long ref_inst(const SeqGrid& g, int self, double ref) {
    // These tests must precede the cast, since converting NaN or a huge double to int is
    // undefined. In a grid of 9 rows, 8 passes while -1, 2.5 and 9 do not.
    if (!std::isfinite(ref) || ref != std::floor(ref) || ref < 0 || ref >= double(g.size()))
        return plat::noone;
    const int r = int(ref);
    if (r == self) return plat::noone;
    return g[size_t(r)].obj_inst;
}

// Lays the picked sequence and binds it: steps 4 to 8 of a sequence chunk.
void seq_lay(o_starS& s, SeqGrid& g, const SeqSetRow& seq, bool every_enabled) {
    // Drawn once for the whole sequence, so its rows flip together. With a mirror cell of 50, a
    // draw of 49 flips and 50 does not.
    const bool mx = drawn(SeqDraw::mirror_x, double(plat::irandom(100))) < seq.seq_mirror_x;
    const bool my = drawn(SeqDraw::mirror_y, double(plat::irandom(100))) < seq.seq_mirror_y;
    g_orb_logged = false;
    for (size_t r = 0; r < g.size(); ++r) {
        SeqObjRow& row = g[r];
        row.obj_inst = plat::noone;
        if (row.enable != 1) continue;
        // A chance of 1 takes no draw. A chance of 0.3 is laid on a draw of 0.2 and skipped on
        // 0.5. Skipped rows do not lengthen the chunk.
        if (!every_enabled && row.spwn_chance != 1 &&
            row.spwn_chance < drawn(SeqDraw::chance, plat::random(1)))
            continue;
        row.obj_inst = scr_starS_gen_seq_spwn(s, g, int(r), mx, my);
    }
    // Every link before any orbit.
    for (size_t r = 0; r < g.size(); ++r) {
        // Binding waits until all rows are laid, so a row may refer to one further down the grid.
        const SeqObjRow& row = g[r];
        if (row.enable != 1 || row.obj_inst == plat::noone || row.wormhole_link == -4) continue;
        const long long other = ref_inst(g, int(r), row.wormhole_link);
        if (other != plat::noone)
            scr_starS_gen_seq_obj_set_wormhole_link(g, int(r), row.obj_inst, other);
    }
    for (size_t r = 0; r < g.size(); ++r) {
        const SeqObjRow& row = g[r];
        if (row.enable != 1 || row.obj_inst == plat::noone || row.orbit_anch == -1) continue;
        const long long anch = ref_inst(g, int(r), row.orbit_anch);
        if (anch != plat::noone) scr_starS_gen_seq_obj_set_orbit(g, int(r), row.obj_inst, anch);
    }
    // The grid belongs to the star system and can be picked again, so this chunk's instance ids
    // must not stay in it.
    for (SeqObjRow& row : g) row.obj_inst = plat::noone;
}

// Steps 1 to 3: the reseed, the pick and the chunk of length 0. Null when no sequence can be
// picked; the chunk is open all the same.
SeqSetRow* seq_open(o_starS& s, ChunkType type) {
    scr_starS_reset_seed(s);
    int pick = -1;
    if (s.seqSet_crnt) pick = roll_weight_grid_col(*s.seqSet_crnt, seq_rollW, s.seqSet_crnt_h);
    pick = int(drawn(SeqDraw::pick, pick));
    scr_starS_gen_seq_chunk_update(s, 0, type);
    // The pick can be -1 or whatever a hook returned, hence the check against the set's real size.
    if (!s.seqSet_crnt || pick < 0 || pick >= int(s.seqSet_crnt->size())) return nullptr;
    s.seqSet_seq_pos_crnt = pick;
    auto& row = const_cast<SeqSetRow&>((*s.seqSet_crnt)[size_t(pick)]);
    return row.seq_grid ? &row : nullptr;
}

// The close: a chunk that stayed at length 0 never moved its trigger, so it would fire again
// every frame; a procedural chunk follows it whatever the roll says.
void seq_close(o_starS& s) {
    s.chunk_y_gen_next_trigger = s.chunk_y_end + kTriggerBelowEnd;
    s.chunk_type_next = scr_starS_gen_chunk_type_get_from_roll();
    if (s.chunk_length == 0) s.chunk_type_next = chunkType_proc;
}

}  // namespace

// The caller stores the result in the row; noone there makes later references to this row drop
// out. The index is not checked here.
long long scr_starS_gen_seq_spwn(o_starS& s, SeqGrid& grid, int row, bool mirror_x, bool mirror_y) {
    const SeqObjRow& r = grid[size_t(row)];
    const double xo = mirror_x ? -r.spwn_x : r.spwn_x;
    const double yo = mirror_y ? -r.spwn_y : r.spwn_y;
    const double x = kCentreX + xo;
    const double y = s.chunk_y_start - yo;
    // Runs before the type lookup, so a row that lays nothing still stretches the chunk. Only a
    // higher row moves the edge: from a start of -600, offsets 2300 and then 2000 give y -2900 and
    // -2600, and the length stays 2300.
    if (y < s.chunk_y_end) {
        s.chunk_y_end = y;
        s.chunk_length = yo;
    }
    const SeqType* t = seq_type_find(r.obj_type);
    if (!t) {
        const std::string text = seq_type_text(r.obj_type);
        if (unknown_logged().insert(text).second)
            plat::log_line("scr_starS_gen_seq_spwn: no object type " + text);
        return plat::noone;
    }
    if (t->needs_content) {
        if (!g_orb_logged)
            plat::log_line(std::string("scr_starS_gen_seq_spwn: a ") + t->name +
                           " row lays nothing (no content for its orb)");
        g_orb_logged = true;
        return plat::noone;
    }
    const plat::InstId id = plat::instance_create_layer(x, y, t->layer, t->kind());
    // Size 1 writes nothing, so the object keeps the scale it was created with.
    if (r.size != 1) {
        if (auto* o = plat::inst_get<o_starS_obj_par>(id)) {
            o->anch_write(core::pos_sclX, r.size);
            o->anch_write(core::pos_sclY, r.size);
        }
    }
    return id;
}

void scr_starS_gen_seq_obj_set_orbit(const SeqGrid& grid, int row, long long obj, long long anch) {
    auto* o = plat::inst_get<o_starS_obj_par>(obj);
    if (!o || !plat::inst_get<o_starS_obj_par>(anch)) return;
    // Two objects each circling the other would each place the other and run away.
    for (long long a = anch; a != plat::noone;) {
        // Follows the anchors up from the proposed one. If row 1 already circles row 0, asking row
        // 0 to circle row 1 visits 1, then 0, and is refused. An object named as its own anchor is
        // refused at the first step.
        if (a == obj) {
            plat::log_line("scr_starS_gen_seq_obj_set_orbit: row " + std::to_string(row) +
                           " would close an orbit cycle; left unbound");
            return;
        }
        const auto* ao = plat::inst_get<o_starS_obj_par>(a);
        a = ao && ao->orbit ? ao->orbit_anch : plat::noone;
    }
    const SeqObjRow& r = grid[size_t(row)];
    o->orbit = 1;
    o->orbit_anch = anch;
    o->orbit_rad = r.orbit_rad;
    o->orbit_ang = r.orbit_ang;
    o->orbit_vel = r.orbit_vel;
    o->orbit_vel_max = std::abs(r.orbit_vel);
}

void scr_starS_gen_seq_obj_set_wormhole_link(const SeqGrid&, int row, long long obj,
                                             long long partner) {
    auto* w = plat::inst_get<actors::o_wormhole>(obj);
    const auto* p = plat::inst_get<actors::o_wormhole>(partner);
    if (!w || !p) {
        plat::log_line("scr_starS_gen_seq_obj_set_wormhole_link: row " + std::to_string(row) +
                       " links no two wormholes; left unlinked");
        return;
    }
    // Links one way only: the partner needs its own row reference to link back. Its position is
    // copied now and not refreshed here if it moves.
    w->wormhole_link = partner;
    w->wormhole_link_x = p->x;
    w->wormhole_link_y = p->y;
    w->wormhole_link_dir = plat::point_direction(w->x, w->y, p->x, p->y);
}

void scr_starS_gen_seq(o_starS& s) {
    if (SeqSetRow* seq = seq_open(s, chunkType_seq)) seq_lay(s, *seq->seq_grid, *seq, false);
    seq_close(s);
}

// Each call does one step: the first lays the sequence, the next twenty raise the counter from 0
// to 10 by halves, and one more closes the chunk.
void scr_starS_gen_seq_proc_mix(o_starS& s) {
    double& n = s.chunk_gen_seq_proc_mix_spawn_obj_crnt;
    if (n == -1) {
        if (SeqSetRow* seq = seq_open(s, chunkType_seqProcMix))
            seq_lay(s, *seq->seq_grid, *seq, true);
        n = 0;
        // Needs the length that laying produced: 1500 gives floor(2.5) = 2 repeats of each kind,
        // and anything under 600 gives 0, so the steps pass without adding objects.
        s.chunk_gen_seq_proc_mix_repeat_count = int(std::floor(s.chunk_length / kMixRepeatPer));
        return;
    }
    if (n < kMixEnd) {
        // Halves are exact in binary, so these comparisons hold. Half steps lay nothing.
        if (n == std::floor(n) && n >= double(spwn_asteroid) && n <= 9) {
            for (int i = 0; i < s.chunk_gen_seq_proc_mix_repeat_count; ++i)
                scr_starS_gen_proc_spwn_obj(s, SpawnKind(int(n)));
        }
        n += 0.5;
        return;
    }
    n = -1;
    seq_close(s);
}

// Drops a mixed chunk at any step, so the next call opens a new one. The chunk's edges and trigger
// stay as they are.
void scr_starS_gen_seq_proc_mix_reset(o_starS& s) {
    s.chunk_gen_seq_proc_mix_spawn_obj_crnt = -1;
    s.chunk_type_next = scr_starS_gen_chunk_type_get_from_roll();
}

// An empty hook brings back the game's own draws.
void starS_seq_draw_hook_set(StarSSeqDrawHook hook) {
    draw_hook() = std::move(hook);
}

}  // namespace starsystems
