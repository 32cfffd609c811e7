#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/loop/engine.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "starsystems/sequences.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using actors::o_starS_obj_par;

o_starS_obj_par* at(plat::KindId kind, double x, double y) {
    o_starS_obj_par* found = nullptr;
    plat::for_each_instance(kind, [&](plat::Instance& i) {
        if (i.x == x && i.y == y) found = static_cast<o_starS_obj_par*>(&i);
    });
    return found;
}

std::set<plat::InstId> objects_now() {
    std::set<plat::InstId> ids;
    for (plat::InstId id : plat::instance_ids(o_starS_obj_par::kind_id())) ids.insert(id);
    return ids;
}

// Kentaurus, the third system, with the chunk-type roll forced: a procedural chunk above the
// start, then a sequence chunk, then a mixed one, each drawn into the build tree at 540 x 960.
TEST(SeqScenes, ForcedSequenceAndMixedChunksInKentaurusAreLaidAndDrawn) {
    test_support::HarnessConfig cfg;
    cfg.draw = true;
    cfg.display_w = 540;
    cfg.display_h = 960;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);
    auto* ss = h.find<o_starS>();
    scr_starS_starS_set(*ss, 2);
    h.find<core::o_master>()->tutorial_completed = 1;
    core::gS_set(core::gS_playStart);
    scr_starS_gen_playStart(*ss);
    for (int f = 0; f < 10 && core::gameState != core::gS_play; ++f) h.step(1);
    ASSERT_EQ(core::gameState, core::gS_play);
    test_support::star_hold();
    ChunkType answer = chunkType_seq;
    starS_chunk_type_hook_set([&] { return answer; });

    // The procedural chunk from the start's trigger; its close asks the roll: a sequence.
    test_support::camera_place(0, -1600);
    h.step(21);
    ASSERT_EQ(ss->chunk_type_next, chunkType_seq);
    ASSERT_EQ(ss->chunk_y_end, -3000);
    answer = chunkType_seqProcMix;
    test_support::camera_place(0, ss->chunk_y_gen_next_trigger);
    h.step(1);
    // "all_0" from -3000: its column of medium planets and asteroids at x 540.
    EXPECT_EQ(ss->chunk_y_end, -6900);
    EXPECT_EQ(ss->chunk_type_next, chunkType_seqProcMix);
    for (double y : {-3300, -4500, -5700, -6900})
        EXPECT_TRUE(at(actors::o_planet_medium::kind_id(), 540, y)) << y;
    std::map<plat::InstId, double> rocks;  // the column's asteroids by height
    for (double y : {-3900, -5100, -6300}) {
        auto* a = at(actors::o_asteroid::kind_id(), 540, y);
        ASSERT_TRUE(a) << y;
        rocks[a->id] = y;
    }
    // Moons circle three asteroids and the top planet; orbs circle the planets.
    int moons_on_rocks = 0, orbs = 0;
    plat::for_each_instance(actors::o_planet_small::kind_id(), [&](plat::Instance& i) {
        auto& o = static_cast<o_starS_obj_par&>(i);
        if (o.orbit == 1 && o.orbit_rad == 310 && rocks.count(o.orbit_anch)) ++moons_on_rocks;
    });
    plat::for_each_instance(actors::o_orb_drkMtr::kind_id(), [&](plat::Instance& i) {
        auto& o = static_cast<o_starS_obj_par&>(i);
        if (o.orbit == 1 && o.orbit_rad == 314) ++orbs;
    });
    EXPECT_EQ(moons_on_rocks, 3);
    EXPECT_EQ(orbs, 4);
    // The view over the lower half of the column, the satellites on their circles.
    test_support::camera_place(0, -5000);
    h.step(30);
    const std::string shot_seq = test_support::screenshot_path("seq_chunk_all_0_kentaurus");
    EXPECT_TRUE(h.screenshot(shot_seq));
    EXPECT_GT(std::filesystem::file_size(shot_seq), 10000u);

    // The mixed chunk: the sequence again on its first frame, kinds 2 to 9 over the next 21.
    answer = chunkType_proc;
    test_support::camera_place(0, ss->chunk_y_gen_next_trigger);
    h.step(1);
    EXPECT_EQ(ss->chunk_y_start, -6900);
    EXPECT_EQ(ss->chunk_y_end, -10800);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_repeat_count, 6);
    const std::set<plat::InstId> laid_by_sequence = objects_now();
    h.step(21);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, -1);
    EXPECT_EQ(ss->chunk_type_next, chunkType_proc);
    std::map<std::string, int> kinds;
    double shown_y = -8850;  // the chunk's middle, unless a procedural object shows elsewhere
    for (plat::InstId id : objects_now()) {
        if (laid_by_sequence.count(id)) continue;
        plat::Instance* o = plat::inst_get<plat::Instance>(id);
        if (kinds.empty()) shown_y = o->y;
        ++kinds[plat::kind_name(o->kind())];
    }
    EXPECT_FALSE(kinds.empty());
    std::string listed;
    for (const auto& [name, n] : kinds) listed += name + " x" + std::to_string(n) + " ";
    SCOPED_TRACE(listed);
    EXPECT_EQ(kinds.count("o_planet_medium") + kinds.count("o_planet_large") +
                  kinds.count("o_orb_drkMtr"),
              0u);
    test_support::camera_place(0, shown_y - 960);
    h.step(30);
    const std::string shot_mix = test_support::screenshot_path("seq_chunk_mixed_kentaurus");
    EXPECT_TRUE(h.screenshot(shot_mix));
    EXPECT_GT(std::filesystem::file_size(shot_mix), 10000u);
    starS_chunk_type_hook_set({});
}

}  // namespace
