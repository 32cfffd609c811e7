#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/starsobj/asteroids.h"
#include "actors/starsobj/planets.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "screens/mPlay/o_mPlay.h"
#include "starsystems/generator.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/star_run.h"
#include "tests/support/world.h"

namespace {

using namespace starsystems;
using actors::o_planet_par;
using test_support::camera_place;

// ---------------------------------------------------------------------------------------------
// The weighted roll

// The draw roll_weight makes next, taken from a copy of the stream.
double next_draw(uint64_t seed, double sum) {
    plat::RandomStream copy(seed);
    return copy.random(sum);
}

TEST(RollWeight, PicksTheFirstRunningSumAboveTheDrawAndNothingFromNoWeight) {
    struct Case {
        std::vector<double> w;
        int want_low, want_high;  // below the split draw, and at or above it
        double split;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, -1, -1, 0}, {{-2, 1}, -1, -1, 0},    {{0, 100}, 1, 1, 0},
        {{1, 1}, 0, 1, 1},         {{30, 0, 70}, 0, 2, 30},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(::testing::Message() << "case " << c.w.size() << " seed " << seed);
            double sum = 0;
            for (double v : c.w) sum += v;
            plat::random_set_seed(seed);
            const int got = roll_weight(c.w);
            if (sum <= 0) {
                EXPECT_EQ(got, -1);
                continue;
            }
            const double r = next_draw(seed, sum);
            EXPECT_EQ(got, r < c.split ? c.want_low : c.want_high);
        }
    }
}

TEST(RollWeight, AGridColumnIsReadNoFurtherThanItsRows) {
    SeqSetGrid grid(2);
    grid[0].seq_rollW = 0;
    grid[1].seq_rollW = 5;
    grid[0].seq_mirror_x = grid[1].seq_mirror_x = 0;
    struct Case {
        int column, count, want;
    };
    for (Case c : {Case{1, 1, -1}, Case{1, 2, 1}, Case{1, 50, 1}, Case{3, 50, -1}, Case{0, 50, -1},
                   Case{2, 50, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.column << " " << c.count);
        EXPECT_EQ(roll_weight_grid_col(grid, c.column, c.count), c.want);
    }
}

// ---------------------------------------------------------------------------------------------
// A run's chunks

// A list with one large planet a chunk, each with one moon, so counts show what was laid.
SpawnAttrList one_planet_one_moon() {
    SpawnAttrList l = scr_starS_proc_spwnAtr_lst_0();
    l.planet.spwnAtr_num_w = {0, 100, 0, 0};
    l.planet.planet_size_w = {0, 0, 100};
    l.planet.orbit_planet_enable = 1;
    l.planet.orbit_planet_num_w = {0, 100, 0, 0};
    l.drkMtr.spwnAtr_enable = l.asteroid.spwnAtr_enable = 0;
    return l;
}

int circling(plat::KindId kind) {
    int n = 0;
    plat::for_each_instance(kind, [&](plat::Instance& i) {
        if (static_cast<actors::o_starS_obj_par&>(i).orbit == 1) ++n;
    });
    return n;
}

class GeneratorGame : public test_support::StarRunGame {
  protected:
    void SetUp() override {
        StarRunGame::SetUp();
        starS_reseed_hook_set([this](uint64_t s) { seeds.push_back(s); });
        lay_start_chunks = true;
    }
    void TearDown() override { starS_reseed_hook_set({}); }

    // The run's counter N: the seeds of the run are 100 + N, 101 + N, ...
    uint64_t run_base() const { return seeds.at(0) - 100; }

    std::vector<uint64_t> seeds;
};

TEST_F(GeneratorGame, TheStartLaysPlanetsUpTo2400AndTheNextChunksFollowTheView) {
    start_run(0);
    ASSERT_EQ(seeds.size(), 1u);  // the four chunks draw from one stream
    EXPECT_EQ(ss->gen_seed_use_num, double(run_base()) + 1);
    EXPECT_EQ(ss->chunk_y_end, -2400);
    EXPECT_EQ(ss->chunk_y_gen_next_trigger, -1600);
    int planets = 0;
    plat::for_each_instance(o_planet_par::kind_id(), [&](plat::Instance& p) {
        ++planets;
        EXPECT_GE(p.y, -2400);
        EXPECT_LE(p.y, 0);
    });
    EXPECT_GE(planets, 4);  // Sol tries one to three a chunk

    camera_place(0, -1599);
    h.step(5);
    EXPECT_EQ(seeds.size(), 1u);
    camera_place(0, -1600);
    h.step(1);
    EXPECT_EQ(ss->chunk_y_start, -2400);
    EXPECT_EQ(ss->chunk_y_end, -3000);
    h.step(19);
    EXPECT_EQ(ss->chunk_y_gen_next_trigger, -1600);  // closed on the 21st call
    h.step(1);
    EXPECT_EQ(ss->chunk_y_gen_next_trigger, -2200);
    EXPECT_EQ(ss->chunk_gen_proc_spawn_obj_crnt, 0);
    h.step(10);  // the view stays below the new trigger
    EXPECT_EQ(ss->chunk_y_end, -3000);

    camera_place(0, -2200);
    h.step(21);
    EXPECT_EQ(ss->chunk_y_end, -3600);
    // Chunk c opens with 100 + N + 1 + 11c and seeds kind k with 100 + N + 2 + 11c + k.
    ASSERT_EQ(seeds.size(), 1u + 2 * 11);
    const uint64_t n = run_base();
    for (uint64_t c = 0; c < 2; ++c) {
        EXPECT_EQ(seeds[1 + 11 * c], 100 + n + 1 + 11 * c);
        for (uint64_t k = 0; k < 10; ++k)
            EXPECT_EQ(seeds[2 + 11 * c + k], 100 + n + 2 + 11 * c + k);
    }
}

TEST_F(GeneratorGame, AStepOfTheStepperIsHalfAKindWhateverTheFrameTime) {
    start_run(0);
    h.set_frame_us(50000);  // three sixtieths a frame
    camera_place(0, -1600);
    h.step(20);
    EXPECT_EQ(ss->chunk_gen_proc_spawn_obj_crnt, 10);
    h.step(1);
    EXPECT_EQ(ss->chunk_gen_proc_spawn_obj_crnt, 0);
}

TEST_F(GeneratorGame, NothingIsGeneratedOutsidePlay) {
    start_run(0);
    core::gS_set(core::gS_pause);
    camera_place(0, -1600);
    h.step(30);
    EXPECT_EQ(ss->chunk_y_end, -2400);
}

// The play button lays the chunks before the run-start routine clears the modifiers, so the
// start chunks' satellites take what the previous run left.
TEST_F(GeneratorGame, TheStartChunksTakeThePreviousRunsModifiers) {
    struct Case {
        double decr_left;
        int double_left;
        int want_circling;
    };
    SpawnAttrList l = one_planet_one_moon();
    l.planet.orbit_planet_enable = 0;
    l.planet.orbit_asteroid_enable = 1;
    l.planet.orbit_asteroid_num_w = {0, 100, 0, 0};
    l.planet.orbit_orb_enable = 1;
    l.planet.orbit_orb_num_w = {0, 100, 0, 0};
    // (Each case leaves the run start's finish flags behind, so only the first sees that state.)
    for (Case c : {Case{100, 1, 0}, Case{0, 0, 4}}) {
        SCOPED_TRACE(c.decr_left);
        plat::instance_destroy_kind(actors::o_starS_obj_par::kind_id());
        core::gS_set(core::gS_menu);
        h.step(1);
        ss->proc_spwnAtr_lst = &l;
        ss->asteroid_spwn_decr = c.decr_left;
        ss->drkMtr_double_enable = c.double_left;
        h.find<core::o_master>()->tutorial_completed = 1;
        screens::scr_mPlay_btn_play_active();
        EXPECT_EQ(circling(actors::o_asteroid::kind_id()), c.want_circling);
        // (A later planet made at (-100, -100) may take an orb still waiting out there.)
        const int doubles = circling(actors::o_orb_drkMtr_double::kind_id());
        const int singles = circling(actors::o_orb_drkMtr::kind_id());
        EXPECT_GE(c.double_left ? doubles : singles, 3);
        EXPECT_EQ(c.double_left ? singles : doubles, 0);
        h.step(1);
        EXPECT_EQ(ss->asteroid_spwn_decr, 0);
        EXPECT_EQ(ss->drkMtr_double_enable, 0);
    }
}

TEST_F(GeneratorGame, InTheMenuStateTheStartChunksAreBarePlanets) {
    const SpawnAttrList l = one_planet_one_moon();
    ss->proc_spwnAtr_lst = &l;
    ASSERT_EQ(core::gameState, core::gS_menu);
    scr_starS_gen_playStart(*ss);
    EXPECT_EQ(h.count(actors::o_planet_large::kind_id()), 4);
    EXPECT_EQ(circling(o_planet_par::kind_id()), 0);

    plat::instance_destroy_kind(o_planet_par::kind_id());
    core::gS_set(core::gS_playStart);
    scr_starS_gen_playStart(*ss);
    EXPECT_EQ(h.count(actors::o_planet_large::kind_id()), 4);
    EXPECT_EQ(circling(o_planet_par::kind_id()), 4);
}

// A run that ends mid-chunk: its counter goes back to 0, so the next run's first trigger opens
// a chunk of its own instead of finishing the old one's kinds inside the start chunks.
TEST_F(GeneratorGame, ARunEndedMidChunkLeavesNoKindsForTheNextStart) {
    start_run(0);
    camera_place(0, -1600);
    h.step(7);
    ASSERT_EQ(ss->chunk_gen_proc_spawn_obj_crnt, 3.5);
    core::gS_set(core::gS_playEnd);
    h.step(1);
    EXPECT_EQ(ss->chunk_gen_proc_spawn_obj_crnt, 0);
    EXPECT_EQ(ss->chunk_y_end, -600);
    EXPECT_EQ(ss->chunk_y_gen_next_trigger, 200);

    ss->chunk_gen_proc_spawn_obj_crnt = 4.5;
    core::gS_set(core::gS_playStart);
    scr_starS_gen_playStart(*ss);
    EXPECT_EQ(ss->chunk_gen_proc_spawn_obj_crnt, 0);
    scr_starS_gen_proc(*ss);
    EXPECT_EQ(ss->chunk_y_start, -2400);
}

TEST_F(GeneratorGame, TheCurrentSystemsOwnListsAreRead) {
    scr_starS_starS_set(*ss, 9);
    EXPECT_EQ(ss->proc_spwnAtr_lst, &ss->starS[9].starS_spwnAtr_lst);
}

// ---------------------------------------------------------------------------------------------
// One counter, one world

struct Laid {
    std::string kind;
    double x, y;
    bool operator==(const Laid&) const = default;
};

// A fresh launch with `launch_seed`: Proxima's run start and one chunk above it, what exists.
std::vector<Laid> world_after_five_chunks(uint64_t launch_seed, uint64_t* counter) {
    test_support::HarnessConfig cfg;
    cfg.seed = launch_seed;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);
    auto* ss = h.find<o_starS>();
    scr_starS_starS_set(*ss, 13);
    h.find<core::o_master>()->tutorial_completed = 1;
    core::gS_set(core::gS_playStart);
    scr_starS_gen_playStart(*ss);
    *counter = uint64_t(ss->gen_seed_use_num);
    h.step(1);  // the character the generator's step needs
    core::gS_set(core::gS_play);
    test_support::star_hold();
    camera_place(0, -1600);
    h.step(21);
    EXPECT_EQ(ss->chunk_y_end, -3000);
    std::vector<Laid> out;
    plat::for_each_instance(actors::o_starS_obj_par::kind_id(), [&](plat::Instance& i) {
        const auto& o = static_cast<actors::o_starS_obj_par&>(i);
        out.push_back(
            {std::to_string(i.kind()), o.posAnch.crnt(core::pos_x), o.posAnch.crnt(core::pos_y)});
    });
    return out;
}

TEST(GeneratorWorld, OneCounterLaysOneWorldAndAnotherLaunchSeedAnother) {
    uint64_t n1 = 0, n1b = 0, n2 = 0;
    const auto a = world_after_five_chunks(7, &n1);
    const auto b = world_after_five_chunks(7, &n1b);
    const auto c = world_after_five_chunks(8, &n2);
    EXPECT_GT(a.size(), 8u);
    EXPECT_EQ(n1, n1b);
    EXPECT_EQ(a, b);
    EXPECT_NE(n1, n2);
    EXPECT_NE(a, c);
}

}  // namespace
