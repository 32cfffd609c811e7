#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/hazards/o_wormhole.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/room/room.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "starsystems/seq_csv.h"
#include "starsystems/sequences.h"
#include "tests/support/harness.h"
#include "tests/support/star_run.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using actors::o_starS_obj_par;

// Objects of `kind` above the start chunks.
std::vector<o_starS_obj_par*> above_start(plat::KindId kind) {
    std::vector<o_starS_obj_par*> out;
    plat::for_each_instance(kind, [&](plat::Instance& i) {
        if (i.y < -2400) out.push_back(static_cast<o_starS_obj_par*>(&i));
    });
    return out;
}

o_starS_obj_par* at(plat::KindId kind, double x, double y) {
    o_starS_obj_par* found = nullptr;
    plat::for_each_instance(kind, [&](plat::Instance& i) {
        if (i.x == x && i.y == y) found = static_cast<o_starS_obj_par*>(&i);
    });
    return found;
}

class SeqChunkGame : public test_support::StarRunGame {
  protected:
    void SetUp() override {
        StarRunGame::SetUp();
        lay_start_chunks = true;
        // No mirror unless a test asks; every other draw as drawn.
        starS_seq_draw_hook_set([this](SeqDraw what, double v) {
            draws.push_back(what);
            if (what == SeqDraw::mirror_x) return mirror_draw;
            if (what == SeqDraw::pick && pick >= 0) return pick;
            if (what == SeqDraw::chance && next_chance < chances.size())
                return chances[next_chance++];
            return v;
        });
    }
    void TearDown() override {
        starS_seq_draw_hook_set({});
        starS_chunk_type_hook_set({});
    }
    // The next chunk, of `type`, from the trigger above the start chunks.
    void lay_next(ChunkType type) {
        ss->chunk_type_next = type;
        test_support::camera_place(0, -1600);
        h.step(1);
    }

    // A sequence of its own in system 0's set, picked by the next sequence chunk.
    SeqGrid& own_seq(const std::string& id) {
        SeqSetGrid& set = ss->starS[0].starS_seqSet;
        SeqGrid& g = scr_starS_create_seq(set, id, 1);
        ss->seqSet_crnt_h = int(set.size());
        pick = double(set.size() - 1);
        return g;
    }
    static void put(SeqGrid& g, double id, SeqObjType type, double x, double y, double size = 1,
                    double anch = -1, double link = -4) {
        scr_starS_create_seq_obj(g, id, 1, 1, std::move(type), anch, 100, 1, 0, x, y, size, link);
    }

    std::vector<SeqDraw> draws;
    double mirror_draw = 100;
    double pick = -1;
    std::vector<double> chances;
    size_t next_chance = 0;
};

TEST_F(SeqChunkGame, All0LaysItsColumnWithMoonsAndOrbsAndEndsAt6300) {
    start_run(2);
    lay_next(chunkType_seq);
    EXPECT_EQ(ss->chunk_y_start, -2400);
    EXPECT_EQ(ss->chunk_y_end, -6300);
    EXPECT_EQ(ss->chunk_length, 3900);
    EXPECT_EQ(ss->chunk_y_gen_next_trigger, -5500);
    EXPECT_EQ(ss->chunk_type_next, chunkType_proc);
    EXPECT_EQ(ss->seqSet_seq_pos_crnt, 0);
    for (double y : {-2700, -3900, -5100, -6300})
        EXPECT_TRUE(at(actors::o_planet_medium::kind_id(), 540, y)) << y;
    for (double y : {-3300, -4500, -5700})
        EXPECT_TRUE(at(actors::o_asteroid::kind_id(), 540, y)) << y;
    // Laid at the start, bound to circle; the two disabled orbs are not laid.
    const auto moons = above_start(actors::o_planet_small::kind_id());
    EXPECT_EQ(moons.size(), 0u);  // laid at (540, -2400): not above it
    int circling_moons = 0, circling_orbs = 0;
    plat::for_each_instance(actors::o_planet_small::kind_id(), [&](plat::Instance& i) {
        auto& o = static_cast<o_starS_obj_par&>(i);
        if (o.orbit == 1 && o.orbit_rad == 310) ++circling_moons;
    });
    plat::for_each_instance(actors::o_orb_drkMtr::kind_id(), [&](plat::Instance& i) {
        auto& o = static_cast<o_starS_obj_par&>(i);
        if (o.orbit == 1 && o.orbit_rad == 314) ++circling_orbs;
    });
    EXPECT_EQ(circling_moons, 4);
    EXPECT_EQ(circling_orbs, 4);
    auto* moon = at(actors::o_planet_small::kind_id(), 540, -2400);
    ASSERT_TRUE(moon);
    for (const SeqObjRow& r : *ss->seqSet_crnt->at(0).seq_grid) EXPECT_EQ(r.obj_inst, -4);
    // Only the pick and the two mirror rolls: every row has chance 1.
    EXPECT_EQ(draws, (std::vector<SeqDraw>{SeqDraw::pick, SeqDraw::mirror_x, SeqDraw::mirror_y}));
}

TEST_F(SeqChunkGame, TheHorizontalMirrorPutsAll1Row2AtMinus60) {
    start_run(0);
    pick = 1;
    mirror_draw = 49;  // below the chance of 50
    lay_next(chunkType_seq);
    EXPECT_TRUE(at(actors::o_planet_medium::kind_id(), -60, -3500));
    EXPECT_FALSE(at(actors::o_planet_medium::kind_id(), 1140, -3500));
    EXPECT_EQ(ss->chunk_y_end, -2400 - 2900);
}

TEST_F(SeqChunkGame, SpawnChancesDrawInRowOrderAndAMissedAnchorLeavesItsOrbiterUnbound) {
    start_run(0);
    SeqGrid& g = *ss->starS[0].starS_seqSet[0].seq_grid;
    g[0].spwn_chance = 0.4;  // laid at a draw of 0.4
    g[2].spwn_chance = 0.4;  // not at 0.41
    g[4].spwn_chance = 0;
    chances = {0.4, 0.41, 0};
    lay_next(chunkType_seq);
    EXPECT_EQ(draws, (std::vector<SeqDraw>{SeqDraw::pick, SeqDraw::mirror_x, SeqDraw::mirror_y,
                                           SeqDraw::chance, SeqDraw::chance, SeqDraw::chance}));
    EXPECT_TRUE(at(actors::o_planet_medium::kind_id(), 540, -2700));
    EXPECT_FALSE(at(actors::o_planet_medium::kind_id(), 540, -3900));
    EXPECT_TRUE(at(actors::o_planet_medium::kind_id(), 540, -5100));  // chance 0 at a draw of 0
    // Row 12 circles row 2, which was not laid: it stays where it was laid.
    int unbound = 0;
    plat::for_each_instance(actors::o_orb_drkMtr::kind_id(), [&](plat::Instance& i) {
        auto& o = static_cast<o_starS_obj_par&>(i);
        if (o.x == 540 && o.y == -2400 && o.orbit == 0) ++unbound;
    });
    EXPECT_EQ(unbound, 1);
}

TEST_F(SeqChunkGame, ReferencesThatNameNoObjectOfThisChunkBindNothing) {
    start_run(0);
    SeqSetGrid& set = ss->starS[0].starS_seqSet;
    SeqGrid& g = scr_starS_create_seq(set, "refs", 1);  // row 0 stays blank
    ss->seqSet_crnt_h = int(set.size());
    pick = double(set.size() - 1);
    const auto put = [&](double id, int enable, double chance, SeqObjType type, double anch,
                         double x, double link = -4) {
        scr_starS_create_seq_obj(g, id, enable, chance, type, anch, 50, 1, 0, x, 300, 1, link);
    };
    put(1, 1, 1, std::string("planet medium"), -1, 0);
    put(2, 0, 1, std::string("planet medium"), -1, 100);
    put(3, 1, 0.5, std::string("planet medium"), -1, 200);
    put(4, 1, 1, std::string("nope"), -1, 300);
    chances = {0.9};
    struct Case {
        const char* name;
        double anch;
    };
    const Case cases[] = {{"disabled", 2},  {"not laid", 3},       {"unknown type", 4},
                          {"blank row", 0}, {"past the last", 99}, {"not whole", 1.5},
                          {"itself", -2}};
    double id = 10;
    for (const Case& c : cases) {
        put(id, 1, 1, std::string("dark matter"), c.anch == -2 ? double(g.size()) : c.anch,
            -400 + 10 * id);
        ++id;
    }
    put(30, 1, 1, std::string("dark matter"), 1, -400 + 10 * 30);  // the one that binds
    // A cycle: each planet names the other; the first binds, the second is refused.
    put(31, 1, 1, std::string("planet small"), double(g.size() + 1), 400);
    put(32, 1, 1, std::string("planet small"), double(g.size() - 1), 450);
    // A link to a planet is refused; two wormholes naming each other link.
    put(33, 1, 1, std::string("wormhole"), -1, 500, 1);
    put(34, 1, 1, std::string("wormhole"), -1, 520, double(g.size() + 1));
    put(35, 1, 1, std::string("wormhole"), -1, 540, double(g.size() - 1));
    plat::log_clear();
    lay_next(chunkType_seq);

    const double y = -2700;
    const auto orb = [&](double oid) {
        return at(actors::o_orb_drkMtr::kind_id(), 540 - 400 + 10 * oid, y);
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        auto* o = orb(10 + double(k));
        ASSERT_TRUE(o) << cases[k].name;
        EXPECT_EQ(o->orbit, 0) << cases[k].name;
    }
    auto* bound = orb(30);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->orbit, 1);
    EXPECT_EQ(bound->orbit_anch, at(actors::o_planet_medium::kind_id(), 540, y)->id);
    auto* a = at(actors::o_planet_small::kind_id(), 940, y);
    auto* b = at(actors::o_planet_small::kind_id(), 990, y);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->orbit + b->orbit, 1);
    EXPECT_TRUE(plat::log_contains("would close an orbit cycle"));
    EXPECT_TRUE(plat::log_contains("scr_starS_gen_seq_spwn: no object type \"nope\""));
    EXPECT_TRUE(plat::log_contains("links no two wormholes"));
    auto* w0 = static_cast<actors::o_wormhole*>(at(actors::o_wormhole::kind_id(), 1040, y));
    auto* w1 = static_cast<actors::o_wormhole*>(at(actors::o_wormhole::kind_id(), 1060, y));
    auto* w2 = static_cast<actors::o_wormhole*>(at(actors::o_wormhole::kind_id(), 1080, y));
    ASSERT_TRUE(w0 && w1 && w2);
    EXPECT_EQ(w0->wormhole_link, plat::noone);
    EXPECT_EQ(w1->wormhole_link, w2->id);
    EXPECT_EQ(w2->wormhole_link, w1->id);
    EXPECT_EQ(w1->wormhole_link_x, 1080);
    EXPECT_EQ(w1->wormhole_link_dir, 0);
}

TEST_F(SeqChunkGame, ZeroWeightsLayNothingAndAProceduralChunkFollows) {
    start_run(0);
    for (SeqSetRow& r : ss->starS[0].starS_seqSet) r.seq_rollW = 0;
    const size_t before = above_start(o_starS_obj_par::kind_id()).size();
    // Whatever the roll says after it: this chunk's trigger has not moved.
    starS_chunk_type_hook_set([] { return chunkType_seq; });
    lay_next(chunkType_seq);
    EXPECT_EQ(above_start(o_starS_obj_par::kind_id()).size(), before);
    EXPECT_EQ(ss->chunk_length, 0);
    EXPECT_EQ(ss->chunk_y_end, -2400);
    EXPECT_EQ(ss->chunk_type_next, chunkType_proc);
    h.step(1);
    EXPECT_EQ(ss->chunk_y_end, -3000);  // the procedural chunk opened on the next frame
}

TEST_F(SeqChunkGame, AMixedChunkTakes22FramesAndAddsNoPlanetsOrDarkMatter) {
    start_run(0);
    std::vector<uint64_t> seeds;
    starS_reseed_hook_set([&](uint64_t s) { seeds.push_back(s); });
    lay_next(chunkType_seqProcMix);
    starS_reseed_hook_set({});
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_repeat_count, 6);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, 0);
    EXPECT_EQ(seeds.size(), 1u);
    // All of them, anywhere: the sequence's moons and orbs move off the start as they circle.
    const auto count = [](plat::KindId kind) {
        int n = 0;
        plat::for_each_instance(kind, [&](plat::Instance&) { ++n; });
        return n;
    };
    const int planets = count(actors::o_planet_par::kind_id());
    const int orbs = count(actors::o_orb_drkMtr::kind_id());
    h.step(19);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, 9.5);
    h.step(1);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, 10);
    EXPECT_EQ(ss->chunk_type_next, chunkType_seqProcMix);
    h.step(1);  // the 22nd frame closes
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, -1);
    EXPECT_EQ(ss->chunk_type_next, chunkType_proc);
    EXPECT_EQ(ss->chunk_y_gen_next_trigger, -5500);
    EXPECT_EQ(count(actors::o_planet_par::kind_id()), planets);
    EXPECT_EQ(count(actors::o_orb_drkMtr::kind_id()), orbs);
}

TEST_F(SeqChunkGame, TheRunStartsMixedChunkIsFinishedAndAnEndedRunResetsIt) {
    // The run start's roll says mixed; every other roll (its reset's first) says procedural.
    int calls = 0;
    starS_chunk_type_hook_set([&] { return calls++ == 1 ? chunkType_seqProcMix : chunkType_proc; });
    start_run(0);
    starS_chunk_type_hook_set({});
    EXPECT_EQ(ss->chunk_type_next, chunkType_seqProcMix);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, 0);
    EXPECT_EQ(ss->chunk_y_start, -600);
    EXPECT_EQ(ss->chunk_y_end, -4500);
    test_support::camera_place(0, -3700);
    h.step(5);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, 2.5);
    core::gS_set(core::gS_playEnd);
    h.step(1);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, -1);
    EXPECT_EQ(ss->chunk_type_next, chunkType_proc);
}

// A planet laid at size 1.5 measures itself at that size on its first step, and the character
// lands on the surface it draws.
TEST_F(SeqChunkGame, APlanetLaidAtSize15IsThatLargeAndIsStoodOnAtItsDrawnSurface) {
    start_run(0);
    SeqGrid& g = own_seq("big");
    put(g, 0, std::string("planet large"), 0, 300, 1.5);
    lay_next(chunkType_seq);
    auto* pl =
        static_cast<actors::o_planet_par*>(at(actors::o_planet_large::kind_id(), 540, -2700));
    ASSERT_TRUE(pl);
    const plat::BBox box = plat::sprite_get_bbox(pl->sprt_idle);
    const double natural = (box.right - box.left) / 2;
    h.step(1);
    EXPECT_DOUBLE_EQ(pl->rad, 1.5 * natural);
    EXPECT_DOUBLE_EQ(pl->rad, pl->w / 2);
    EXPECT_DOUBLE_EQ(pl->image_xscale, 1.5);

    // Dropped onto its top, the character stands at the drawn radius plus its own foot offset.
    player->grav_planet_enable = 1;
    player->grav_planet_enable_reset_cD = 0;
    player->anch_write(core::pos_x, 540 - player->posRel.crnt(core::pos_x));
    player->x = 540;
    player_place_y(-2700 - pl->rad - player->h);
    player->fly_vel_v = 3;
    for (int f = 0; f < 120 && player->localState != actors::playerLS_grnd; ++f) h.step(1);
    ASSERT_EQ(player->localState, actors::playerLS_grnd);
    EXPECT_EQ(player->grnd_planet, pl->id);
    // Once the landing's recoil has settled, its position is its anchor's.
    h.step(90);
    ASSERT_EQ(player->localState, actors::playerLS_grnd);
    EXPECT_DOUBLE_EQ(player->grnd_anch_rad, pl->rad);
    EXPECT_NEAR(std::hypot(player->x - pl->x, player->y - pl->y), pl->rad + 0.2 * player->h, 1e-6);
}

// Every link of a chunk is made before any orbit, whatever the rows' order: the refused orbit
// of an earlier row is logged after the refused link of a later one.
TEST_F(SeqChunkGame, LinksAreMadeBeforeAnyOrbit) {
    start_run(0);
    SeqGrid& g = own_seq("order");
    put(g, 1, std::string("planet small"), 0, 300, 1, 2);    // circles row 2 ...
    put(g, 2, std::string("planet small"), 100, 300, 1, 1);  // ... which circles row 1: refused
    put(g, 3, std::string("wormhole"), 200, 300, 1, -1, 1);  // a link to a planet: refused
    plat::log_clear();
    lay_next(chunkType_seq);
    int link_at = -1, orbit_at = -1;
    const auto lines = h.log_lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("links no two wormholes") != std::string::npos) link_at = int(i);
        if (lines[i].find("would close an orbit cycle") != std::string::npos) orbit_at = int(i);
    }
    ASSERT_GE(link_at, 0);
    ASSERT_GE(orbit_at, 0);
    EXPECT_LT(link_at, orbit_at);
}

// Each type that names no object is logged once for the program, however often it is laid.
TEST_F(SeqChunkGame, UnknownTypesAreLoggedOncePerTypeAndStillExtendTheChunk) {
    start_run(0);
    SeqGrid& g = own_seq("unknown");
    put(g, 0, std::string("zz unknown a"), 0, 300);
    put(g, 1, std::string("zz unknown a"), 0, 500);
    put(g, 2, std::string("zz unknown b"), 0, 700);
    put(g, 3, std::string("11"), 0, 900);  // a number written as text names nothing
    put(g, 4, 99.5, 0, 1100);
    plat::log_clear();
    const int before = h.count(o_starS_obj_par::kind_id());
    lay_next(chunkType_seq);
    EXPECT_EQ(h.count(o_starS_obj_par::kind_id()), before);
    EXPECT_EQ(ss->chunk_y_end, -2400 - 1100);
    // A second chunk of the same sequence logs nothing new.
    test_support::camera_place(0, ss->chunk_y_gen_next_trigger);
    ss->chunk_type_next = chunkType_seq;
    h.step(1);
    EXPECT_EQ(ss->chunk_y_end, -2400 - 2 * 1100);
    for (const char* t : {"\"zz unknown a\"", "\"zz unknown b\"", "\"11\"", "99.5"})
        EXPECT_EQ(h.log_count(std::string("no object type ") + t), 1) << t;
}

// Spawners of every kind that record their calls: the mixed chunk's kinds by frame and band.
struct KindCall {
    long long frame;
    int kind;
    ChunkBand band;
};
std::vector<KindCall>& kind_calls() {
    static std::vector<KindCall> calls;
    return calls;
}
template <int K, class Rec>
void record_kind(o_starS&, const ChunkBand& band, const Rec&) {
    kind_calls().push_back({plat::engine_frame() + 1, K, band});  // the frame in progress
}
template <int K, class Rec>
void spy_on(Rec& rec) {
    rec.spwnAtr_enable = 1;
    rec.spwnAtr_num_w = {0, 1, 0, 0};  // one call a roll
    rec.spwnAtr_scrpt = &record_kind<K, Rec>;
}

TEST_F(SeqChunkGame, AMixedChunkRunsKinds2To9RepeatCountTimesOnFrames6To20OverItsWholeBand) {
    start_run(0);
    SpawnAttrList& l = ss->starS[0].starS_spwnAtr_lst;
    spy_on<0>(l.planet);
    spy_on<1>(l.drkMtr);
    spy_on<2>(l.asteroid);
    spy_on<3>(l.turret);
    spy_on<4>(l.alien);
    spy_on<5>(l.astronaut);
    spy_on<6>(l.powerup);
    spy_on<7>(l.ability);
    spy_on<8>(l.comet);
    spy_on<9>(l.wormhole);
    kind_calls().clear();
    lay_next(chunkType_seqProcMix);
    const long long first = plat::engine_frame();  // the number of the mixed chunk's first frame
    h.step(21);
    ASSERT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, -1);
    ASSERT_EQ(kind_calls().size(), 8u * 6u);
    for (size_t i = 0; i < kind_calls().size(); ++i) {
        const KindCall& c = kind_calls()[i];
        const int kind = 2 + int(i / 6);
        EXPECT_EQ(c.kind, kind) << i;
        EXPECT_EQ(c.frame - first + 1, 2 * kind + 2) << i;
        EXPECT_EQ(c.band.x1, -110);
        EXPECT_EQ(c.band.x2, 1190);
        EXPECT_EQ(c.band.y1, -2400);
        EXPECT_EQ(c.band.y2, -6300);
    }
}

// The designed sequence from a file: imported into a system's set, it takes part once that
// system becomes current, and a sequence chunk whose pick lands on its row lays it.
TEST_F(SeqChunkGame, ASequenceFileImportedIntoASystemIsLaidOnceTheSystemIsCurrent) {
    std::filesystem::create_directories(h.data_dir() + "/sequences");
    std::ofstream(h.data_dir() + "/sequences/demo.csv", std::ios::binary)
        << "seq_id,seq_rollW,obj_id,enable,spwn_chance,obj_type,orbit_anch,orbit_rad,orbit_vel,"
           "orbit_ang,spwn_x,spwn_y,size,wormhole_link\r\n"
           "demo,1,0,TRUE,1,planet large,,,,,-300,400,1,\r\n"
           "demo,1,1,TRUE,1,asteroid,0,260,1,0,-300,400,1,\r\n"
           "demo,1,2,TRUE,1,planet medium,,,,,300,1300,1,\r\n"
           "demo,1,3,TRUE,1,super dark matter,2,240,-1,90,300,1300,1,\r\n";
    plat::log_clear();
    scr_starS_csv_to_seqSet(*ss, 2, "demo");
    EXPECT_TRUE(h.log_has("SEQUENCE CSV FOUND"));
    EXPECT_TRUE(h.log_has("SEQUENCE CSV TO GRID"));
    for (const char* bad : {"../demo", "demo/x"}) {
        plat::log_clear();
        scr_starS_csv_to_seqSet(*ss, 2, bad);
        EXPECT_TRUE(h.log_has(std::string("scr_starS_csv_to_seqSet: refused the sequence name \"") +
                              bad + "\""))
            << bad;
        EXPECT_FALSE(h.log_has("SEQUENCE CSV FOUND")) << bad;
    }
    EXPECT_EQ(ss->starS[2].starS_seqSet.size(), 3u);

    start_run(2);  // the change of system takes the set's new row count
    EXPECT_EQ(ss->seqSet_crnt_h, 3);
    pick = 2;
    lay_next(chunkType_seq);
    EXPECT_EQ(ss->seqSet_seq_pos_crnt, 2);
    auto* big = at(actors::o_planet_large::kind_id(), 240, -2800);
    auto* med = at(actors::o_planet_medium::kind_id(), 840, -3700);
    auto* rock = at(actors::o_asteroid::kind_id(), 240, -2800);
    auto* orb = at(actors::o_orb_drkMtr_super::kind_id(), 840, -3700);
    ASSERT_TRUE(big && med && rock && orb);
    EXPECT_EQ(rock->orbit_anch, big->id);
    EXPECT_EQ(orb->orbit_anch, med->id);
    EXPECT_EQ(ss->chunk_y_end, -3700);
    // Once they turn, the satellites circle their planets at the file's radii.
    h.step(2);
    EXPECT_NEAR(std::hypot(rock->x - big->x, rock->y - big->y), 260, 1e-6);
    EXPECT_NEAR(std::hypot(orb->x - med->x, orb->y - med->y), 240, 1e-6);
}

// Every type of the table, by its number and by its name, lays its own kind on its own layer;
// a power-up or ability orb would carry nothing, so those rows lay nothing, logged once a chunk.
TEST_F(SeqChunkGame, EachTypeLaysItsKindOnItsLayerByNumberOrName) {
    start_run(0);
    struct Type {
        double num;
        const char* name;
        const char* kind;  // null: nothing laid
        const char* layer;
    };
    const Type types[] = {
        {10, "planet small", "o_planet_small", "lyr_planet"},
        {11, "planet medium", "o_planet_medium", "lyr_planet"},
        {12, "planet large", "o_planet_large", "lyr_planet"},
        {21, "asteroid", "o_asteroid", "lyr_asteroid"},
        {22, "bumper", "o_bumper", "lyr_bumper"},
        {15, "ability", nullptr, ""},
        {14, "powerup", nullptr, ""},
        {17, "dark matter", "o_orb_drkMtr", "lyr_drkMtr"},
        {18, "double dark matter", "o_orb_drkMtr_double", "lyr_drkMtr"},
        {19, "super dark matter", "o_orb_drkMtr_super", "lyr_drkMtr"},
        {24, "turret bullet", "o_turret_bullet_par", "lyr_turret"},
        {25, "turret laser", "o_turret_laser_par", "lyr_turret"},
        {26, "turret missile", "o_turret_missile_par", "lyr_turret"},
        {28, "bullet", "o_bullet", "lyr_bullet"},
        {29, "missile", "o_missile", "lyr_bullet"},
        {30, "comet", "o_comet", "lyr_comet"},
        {32, "alien move", "o_alien_0", "lyr_alien"},
        {33, "alien still", "o_alien_1", "lyr_alien"},
        {34, "astronaut", "o_astronaut_par", "lyr_astronaut"},
        {35, "wormhole", "o_wormhole", "lyr_wormhole"},
    };
    SeqGrid& g = own_seq("types");
    for (size_t i = 0; i < std::size(types); ++i) {
        const double row = 2.0 * double(i);
        put(g, row, types[i].num, 0, 100 + row, 2);
        put(g, row + 1, std::string(types[i].name), 0, 101 + row, 2);
    }
    for (int row = 0; row < int(g.size()); ++row) {
        const Type& t = types[size_t(row / 2)];
        SCOPED_TRACE(std::string(t.name) + (row % 2 ? " by name" : " by number"));
        const long long inst = scr_starS_gen_seq_spwn(*ss, g, row, false, false);
        if (!t.kind) {
            EXPECT_EQ(inst, plat::noone);
            continue;
        }
        auto* o = plat::inst_get<o_starS_obj_par>(inst);
        ASSERT_TRUE(o);
        EXPECT_EQ(plat::kind_name(o->kind()), t.kind);
        EXPECT_EQ(plat::layer_get_name(o->layer), t.layer);
        EXPECT_EQ(o->x, 540);
        EXPECT_EQ(o->posAnch.crnt(core::pos_sclX), 2);
        EXPECT_EQ(o->posAnch.crnt(core::pos_sclY), 2);
    }

    // Laid as a chunk, its four orb rows are logged once.
    plat::log_clear();
    lay_next(chunkType_seq);
    EXPECT_EQ(h.log_count("lays nothing (no content for its orb)"), 1);
}

}  // namespace
