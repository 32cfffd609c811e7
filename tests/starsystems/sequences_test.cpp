/*
 * Checks the hard-coded sequence sets as plain data, without laying a chunk. The first test reads
 * the sets that each star system holds at creation, runs system 2's builder on top, and compares
 * chosen rows field by field with literal tables. The second calls the create functions directly
 * on system 3's set and on a new set, to pin down what repeated names, repeated ids and bad system
 * numbers do. Both reach the game's state through the fixture's ss and change its sets in place,
 * so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "starsystems/o_starS.h"
#include "starsystems/sequences.h"
#include "tests/support/star_run.h"

namespace {

using namespace starsystems;

class SequenceSets : public test_support::StarRunGame {};

// Turns either form of obj_type into text, so one table column can hold both. A number gets a "#"
// and the six decimals of std::to_string: 0 becomes "#0.000000", which is what the blank row below
// expects.
std::string type_name(const SeqObjRow& r) {
    if (auto* s = std::get_if<std::string>(&r.obj_type)) return *s;
    return "#" + std::to_string(std::get<double>(r.obj_type));
}

// Skips rows without an id, such as a new set's placeholder. The pointer still belongs to the
// set's row, and is null when no row has the id; callers here dereference it at once, so they must
// ask for ids that exist.
const SeqGrid* find_seq(const SeqSetGrid& set, const std::string& id) {
    for (const auto& r : set)
        if (r.seq_id && *r.seq_id == id) return r.seq_grid.get();
    return nullptr;
}

TEST_F(SequenceSets, BuiltSetsHoldTheirSequencesAsData) {
    // Every system gets "all_0" and "all_1" at creation; the current set is system 0's.
    for (int id = 0; id < kStarSystemCount; ++id) {
        const SeqSetGrid& set = ss->starS[size_t(id)].starS_seqSet;
        // An assertion that stops the test, because the lines below index rows 0 and 1.
        ASSERT_EQ(set.size(), 2u) << id;
        EXPECT_EQ(*set[0].seq_id, "all_0");
        EXPECT_EQ(set[0].seq_rollW, 1);
        EXPECT_EQ(*set[1].seq_id, "all_1");
        EXPECT_EQ(set[1].seq_rollW, 0);
        EXPECT_EQ(set[0].seq_mirror_x, 50);
        EXPECT_EQ(set[0].seq_mirror_y, 0);
        EXPECT_EQ(set[0].seq_unused, 0);
    }
    // Compares addresses: the current set must be system 0's own set, not a copy of it.
    EXPECT_EQ(ss->seqSet_crnt, &ss->starS[0].starS_seqSet);
    EXPECT_EQ(ss->seqSet_crnt_h, 2);
    EXPECT_EQ(ss->chunk_gen_seq_proc_mix_spawn_obj_crnt, -1);

    // Adds to the two sequences already there, so the new ids follow "all_0" and "all_1" in the
    // order of their creation.
    scr_starS_seqSet_2(*ss);
    const SeqSetGrid& set = ss->starS[2].starS_seqSet;
    std::vector<std::string> ids;
    for (const auto& r : set) ids.push_back(*r.seq_id);
    EXPECT_EQ(ids, (std::vector<std::string>{"all_0", "all_1", "2_0", "jump_distance_medium_0",
                                             "jump_distance_medium_1", "jump_distance_medium_2",
                                             "jump_distance_medium_3", "jump_distance_medium_4",
                                             "gravboost_0", "lasers_0", "lasers_1"}));
    EXPECT_EQ(find_seq(set, "jump_distance_medium_3")->size(), 13u);
    // Index 6 is "jump_distance_medium_3", counted in the id list above; inserting a sequence
    // before it shifts this index.
    EXPECT_EQ(set[6].seq_rollW, 1);  // all_1's rows, with weight 1

    // The field row is the position in the grid and id the expected obj_id. They part where a
    // sequence skips ids: row 13 of "lasers_0" holds id 16.
    struct Row {
        const char* seq;
        int row;
        double id;
        int enable;
        const char* type;
        double anch, rad, vel, ang, x, y, size, link;
    };
    // A sample that covers free objects, orbiting ones, a disabled row and one blank row. Row 0 of
    // "jump_distance_medium_0" is blank: disabled, numeric type 0, and zeros where built rows have
    // -1 or -4.
    const Row rows[] = {
        {"all_0", 0, 0, 1, "planet medium", -1, -1, -1, -1, 0, 300, 1, -4},
        {"all_0", 5, 5, 1, "asteroid", -1, -1, -1, -1, 0, 3300, 1, -4},
        {"all_0", 6, 6, 1, "planet medium", -1, -1, -1, -1, 0, 3900, 1, -4},
        {"all_0", 8, 8, 1, "planet small", 3, 310, -1, 90, 0, 0, 1, -4},
        {"all_0", 10, 10, 1, "planet small", 6, 310, -1, 270, 0, 0, 1, -4},
        {"all_0", 12, 12, 1, "dark matter", 2, 314, -1, 180, 0, 0, 1, -4},
        {"all_0", 16, 16, 0, "dark matter", 0, 314, -1, 180, 0, 0, 1, -4},
        {"all_1", 2, 2, 1, "planet medium", -1, -1, -1, -1, 600, 1100, 1, -4},
        {"all_1", 12, 12, 1, "dark matter", -1, -1, -1, -1, -200, 2300, 1, -4},
        {"jump_distance_medium_0", 0, 0, 0, "#0.000000", 0, 0, 0, 0, 0, 0, 0, 0},
        {"jump_distance_medium_0", 4, 4, 1, "planet medium", -1, -1, -1, -1, 0, 3000, 1, -4},
        {"jump_distance_medium_1", 8, 8, 1, "planet medium", -1, -1, -1, -1, -350, 5200, 1, -4},
        {"jump_distance_medium_2", 5, 5, 1, "planet medium", -1, -1, -1, -1, -700, 2400, 1, -4},
        {"gravboost_0", 4, 4, 1, "planet medium", -1, -1, -1, -1, 0, 2050, 1, -4},
        {"lasers_0", 2, 2, 1, "planet large", -1, -1, -1, -1, 0, 900, 1.5, -4},
        {"lasers_0", 5, 5, 1, "super dark matter", 2, 400, 0.2, 144, 0, 300, 1, -4},
        {"lasers_0", 8, 8, 1, "turret laser", 2, 800, -0.2, 240, 300, 300, 1, -4},
        {"lasers_0", 10, 11, 1, "asteroid", 7, 150, 1, 0, 300, 300, 0.5, -4},
        {"lasers_0", 13, 16, 1, "super dark matter", 2, 400, 0.2, 288, 0, 300, 1, -4},
        {"lasers_1", 1, 1, 1, "turret laser", 0, 400, 0.2, 0, 0, 1200, 1, -4},
        {"lasers_1", 7, 7, 1, "turret laser", 5, 400, 0.2, 120, 0, 600, 1, -4},
        {"lasers_1", 16, 16, 1, "dark matter", 5, 400, 0.2, 180, 0, 600, 1, -4},
    };
    // Sizes count blank rows too, so the 5 of "jump_distance_medium_0" includes its empty row 0.
    const std::pair<const char*, size_t> sizes[] = {{"all_0", 17},
                                                    {"all_1", 13},
                                                    {"2_0", 1},
                                                    {"jump_distance_medium_0", 5},
                                                    {"jump_distance_medium_1", 9},
                                                    {"jump_distance_medium_2", 7},
                                                    {"jump_distance_medium_4", 17},
                                                    {"gravboost_0", 7},
                                                    {"lasers_0", 14},
                                                    {"lasers_1", 18}};
    for (auto [seq, n] : sizes) EXPECT_EQ(find_seq(set, seq)->size(), n) << seq;
    for (const Row& w : rows) {
        SCOPED_TRACE(std::string(w.seq) + " row " + std::to_string(w.row));
        // The checked at() throws when a grid is shorter than the table expects, which fails the
        // test instead of reading past the end.
        const SeqObjRow& r = find_seq(set, w.seq)->at(size_t(w.row));
        EXPECT_EQ(r.obj_id, w.id);
        EXPECT_EQ(r.enable, w.enable);
        EXPECT_EQ(type_name(r), w.type);
        EXPECT_EQ(r.orbit_anch, w.anch);
        EXPECT_EQ(r.orbit_rad, w.rad);
        EXPECT_EQ(r.orbit_vel, w.vel);
        EXPECT_EQ(r.orbit_ang, w.ang);
        EXPECT_EQ(r.spwn_x, w.x);
        EXPECT_EQ(r.spwn_y, w.y);
        EXPECT_EQ(r.size, w.size);
        EXPECT_EQ(r.wormhole_link, w.link);
        EXPECT_EQ(r.obj_inst, -4);
    }
}

TEST_F(SequenceSets, BuilderKeepsExistingSequencesAndReplacesRepeatedRows) {
    SeqSetGrid& set = ss->starS[3].starS_seqSet;
    // "all_0" exists already, so the 7, 1 and 1 passed here must change nothing: the weight stays
    // 1 and the horizontal mirror chance 50.
    SeqGrid& all_0 = scr_starS_create_seq(set, "all_0", 7, 1, 1);
    EXPECT_EQ(&all_0, set[0].seq_grid.get());
    EXPECT_EQ(set[0].seq_rollW, 1);
    EXPECT_EQ(set[0].seq_mirror_x, 50);

    // A grid handed out stays where it is while the set grows.
    SeqGrid& fresh = scr_starS_create_seq(set, "x", 2);
    // Grows the set far enough that its storage may move. The reference fresh must survive that,
    // since the rows hold their grids by pointer.
    for (int i = 0; i < 50; ++i) scr_starS_create_seq(set, "more_" + std::to_string(i), 1);
    // The first id used is 1, so the blank row 0 stays and the grid has two rows. The type is
    // given as a number this time.
    scr_starS_create_seq_obj(fresh, 1, 1, 0.5, 21.0, -1, -1, -1, -1, 10, 20, 1, -4);
    EXPECT_EQ(set[2].seq_grid->size(), 2u);
    EXPECT_EQ(set[2].seq_mirror_x, 0);
    // Id 1 again: the row is replaced as a whole, type included, and the size stays 2.
    scr_starS_create_seq_obj(fresh, 1, 0, 1, std::string("asteroid"), -1, -1, -1, -1, 5, 6, 2, -4);
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[1].spwn_x, 5);
    EXPECT_EQ(fresh[1].enable, 0);
    EXPECT_EQ(fresh[0].obj_inst, -4);

    // A new set's placeholder row is taken over by the first sequence.
    SeqSetGrid empty = seqSet_new();
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_FALSE(empty[0].seq_id);
    EXPECT_EQ(empty[0].seq_rollW, -1);
    scr_starS_create_seq(empty, "a", 3);
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(*empty[0].seq_id, "a");

    plat::log_clear();
    // The ids 14 and -1 lie just outside the valid range of 0 to 13. The log was cleared first, so
    // the messages can only come from these two calls.
    scr_starS_seqSet_lasers(*ss, 14);
    scr_starS_seqSet_all(*ss, -1);
    EXPECT_TRUE(plat::log_contains("scr_starS_seqSet_lasers: no star system 14"));
    EXPECT_TRUE(plat::log_contains("scr_starS_seqSet_all: no star system -1"));
    // The last valid system still has its two initial sequences, so 14 was not clamped to 13.
    EXPECT_EQ(ss->starS[13].starS_seqSet.size(), 2u);
}

}  // namespace
