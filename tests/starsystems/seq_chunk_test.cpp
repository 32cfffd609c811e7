#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/hazards/o_wormhole.h"
#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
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

}  // namespace
