/*
 * Checks the controller that decides which of the fourteen star systems is current, from its table
 * to a climb that goes on past the last one. A test starts a run, puts the character at a height
 * and steps frames; the character turns its height into a distance, and the controller turns that
 * into a system, passing colour, hue and speed to the star and the name to the poster. The name
 * changes at half way and the system itself at the boundary, so the two are out of step for half
 * of each length. Later tests cover analytics, Vox's offers, texture release and the spawn
 * modifiers set at run start.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "actors/store/o_store.h"
#include "core/analytics/analytics.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/render/render.h"
#include "starsystems/o_bg.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/star_run.h"

namespace {

using core::gameState;
using core::gS_set;
using starsystems::kStarSystemLength;
using starsystems::o_star;
using starsystems::o_starS;

// Adds two movements to the shared run fixture: starting in a chosen system and climbing to a
// total distance. Distances count from the bottom of Sol, not from where the run began.
class StarSystemGame : public test_support::StarRunGame {
  protected:
    // The name poster's texts, as the controller wrote them.
    const starsystems::o_bg& poster() const { return *plat::inst<starsystems::o_bg>(); }
    // With the character at the bottom of the chosen system: at height 0 it has travelled its
    // start distance, which is that system's.
    void start_run(int system) {
        // The qualified call reaches the base version; a plain start_run here would call itself
        // without end.
        StarRunGame::start_run(system);
        ASSERT_EQ(player->travel_dist_start, ss->starS_crnt_pos);
    }
    // The character's own step turns its height into the travelled distance. One system
    // advances per frame at most, so a few frames catch up with any height.
    void climb_to(double dist) {
        // Height is negative y, and the start distance is already counted before the character
        // rises. In a run from system 4, which starts at 76,800, a distance of 96,001 means y =
        // -19,201.
        player_place_y(player->travel_dist_start - dist);
        // The longest jump below is thirteen laps, from 14 L + 9601 to 27 L + 9601. At one system
        // per frame that needs at least 13 frames, so a smaller step count could stop short.
        h.step(20);
    }

};

// ---------------------------------------------------------------------------------------------
// The table

TEST_F(StarSystemGame, TableRisesFromSolToProximaWithEvenHuesButProxima) {
    struct Row {
        const char* name;
        double spd;
        int r, g, b;
    };
    const Row rows[] = {
        {"Sol", 4, 255, 106, 0},      {"Centauri", 5, 255, 216, 0},  {"Kentaurus", 6, 182, 225, 0},
        {"Canopus", 6, 76, 255, 0},   {"Habodag", 6, 0, 255, 33},    {"Rigel", 7, 0, 255, 144},
        {"Sirius", 7, 0, 255, 255},   {"Orionis", 8, 0, 148, 255},   {"Zeta", 8, 0, 38, 255},
        {"Epsilon", 8, 72, 0, 255},   {"Mesier 83", 9, 178, 0, 255}, {"Betelgeuse", 9, 255, 0, 220},
        {"Wolf 359", 9, 255, 0, 110}, {"Proxima", 10, 255, 0, 0},
    };
    // Ties the rows to the table's size: adding a system without a row stops the build, where the
    // loop would otherwise read past the end of rows.
    static_assert(std::size(rows) == starsystems::kStarSystemCount);
    const auto& t = ss->starS;
    for (int id = 0; id < starsystems::kStarSystemCount; ++id) {
        SCOPED_TRACE(id);
        const auto& s = t[size_t(id)];
        const Row& want = rows[id];
        EXPECT_EQ(s.starS_name, want.name);
        EXPECT_EQ(s.starS_spd, want.spd);
        EXPECT_EQ(s.starS_col, plat::make_colour_rgb(want.r, want.g, want.b));
        EXPECT_EQ(s.starS_pos, id * kStarSystemLength);
        // Hues are fourteenths of the circle, so system 7 sits at 0.5. Proxima would get 13 / 14,
        // about 0.929, but has 0.95 instead.
        EXPECT_DOUBLE_EQ(s.starS_hue_pos, id == 13 ? 0.95 : id / 14.0);
        EXPECT_EQ(s.starS_grav_player, 0.2);
        EXPECT_EQ(s.starS_catchUp, 1);
        ASSERT_EQ(s.starS_seqSet.size(), 2u);  // "all_0" and "all_1"
    }
    EXPECT_EQ(ss->starS_length_score, 256);
}

// ---------------------------------------------------------------------------------------------
// Making a system current

TEST_F(StarSystemGame, SetClampsTheIdAndHandsTheSystemToTheStarAndThePoster) {
    struct Case {
        int id, want;
    };
    // A reduction that is not zero makes the table speed and the target speed differ, so mixing
    // them up would show: for Sol 4 stays as the plain speed and the target becomes 3.6.
    star->spd_decr = 0.1;
    // Ids outside 0 to 13 are clamped to the nearer end: -3 gives Sol and 20 gives Proxima.
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{5, 5}, Case{13, 13}, Case{20, 13}}) {
        SCOPED_TRACE(c.id);
        scr_starS_starS_set(*ss, c.id);
        const auto& sys = ss->starS[size_t(c.want)];
        EXPECT_EQ(ss->starS_crnt, c.want);
        EXPECT_EQ(ss->starS_crnt_pos, c.want * kStarSystemLength);
        // This is a pointer into the controller's own table and not a copy, so the table must stay
        // in place while a system is current.
        EXPECT_EQ(ss->seqSet_crnt, &sys.starS_seqSet);
        EXPECT_EQ(star->starS, c.want);
        EXPECT_EQ(star->star_col, sys.starS_col);
        EXPECT_EQ(star->sh_hue_pos_trg, sys.starS_hue_pos);
        EXPECT_EQ(star->spd_max_no_decr, sys.starS_spd);
        EXPECT_DOUBLE_EQ(star->spd_max, sys.starS_spd * 0.9);
        EXPECT_EQ(star->catchUp_enable, 1);
        EXPECT_EQ(poster().starS_name_txt, sys.starS_name);
        EXPECT_EQ(poster().starS_sTtl_txt, "Level  " + std::to_string(c.want + 1));
        EXPECT_EQ(poster().starS_txt_c, sys.starS_col);
    }
}

TEST_F(StarSystemGame, TheReturnToMenuMakesSolCurrentButLeavesThePosterAlone) {
    scr_starS_starS_set(*ss, 6);
    // The state has to change before the call, because the same call in play would write Sol on
    // the poster. Sirius is id 6, hence level 7.
    gS_set(core::gS_playEnd);
    scr_starS_starS_set(*ss, 0);
    EXPECT_EQ(ss->starS_crnt, 0);
    EXPECT_EQ(star->starS, 0);
    EXPECT_EQ(poster().starS_name_txt, "Sirius");
    EXPECT_EQ(poster().starS_sTtl_txt, "Level  7");
}

// ---------------------------------------------------------------------------------------------
// Progression

struct ClimbCase {
    double dist;
    int crnt;
    // In endless play the id stays at 13 while this position goes on rising by one length per lap.
    double crnt_pos;
    // 1 from the half-way step until the next boundary, then back to 0, so the name is handed over
    // once per system.
    int next_name_set;
    const char* poster_name;
    const char* poster_level;
};

// Reads the state after the caller has climbed; the distance in the case is just a label for the
// failure message.
void expect_climb(const o_starS& ss, const ClimbCase& c) {
    const starsystems::o_bg& bg = *plat::inst<starsystems::o_bg>();
    SCOPED_TRACE(std::to_string(c.dist));
    EXPECT_EQ(ss.starS_crnt, c.crnt);
    EXPECT_EQ(ss.starS_crnt_pos, c.crnt_pos);
    EXPECT_EQ(ss.starS_next_name_set, c.next_name_set);
    EXPECT_EQ(bg.starS_name_txt, c.poster_name);
    EXPECT_EQ(bg.starS_sTtl_txt, c.poster_level);
}

constexpr double L = kStarSystemLength;

TEST_F(StarSystemGame, ARunClimbsASystemEvery19200WithTheNextNameAtHalfWayThenGoesEndless) {
    start_run(0);
    // Both steps need the distance to be exceeded: 9600 and L change nothing, 9601 and L + 1 do.
    // Past Proxima the names wrap with a lap number: at 27 L + 9601 the next index is 28, which is
    // 28 mod 14 = 0 for Sol, lap 28 / 14 + 1 = 3, level 29.
    const ClimbCase cases[] = {
        {9600, 0, 0, 0, "Sol", "Level  1"},
        {9601, 0, 0, 1, "Centauri", "Level  2"},
        {L, 0, 0, 1, "Centauri", "Level  2"},
        {L + 1, 1, L, 0, "Centauri", "Level  2"},
        {L + 9601, 1, L, 1, "Kentaurus", "Level  3"},
        {12 * L + 9601, 12, 12 * L, 1, "Proxima", "Level  14"},
        {13 * L + 1, 13, 13 * L, 0, "Proxima", "Level  14"},
        {13 * L + 9601, 13, 13 * L, 1, "Sol  2", "Level  15"},
        {14 * L + 1, 13, 14 * L, 0, "Sol  2", "Level  15"},
        {14 * L + 9601, 13, 14 * L, 1, "Centauri  2", "Level  16"},
        {27 * L + 9601, 13, 27 * L, 1, "Sol  3", "Level  29"},
    };
    // The cases share one run, so they must stay in rising order.
    for (const ClimbCase& c : cases) {
        climb_to(c.dist);
        expect_climb(*ss, c);
    }
    EXPECT_EQ(ss->starS_inifinite_active, 1);
    // Counts the boundaries passed beyond Proxima's start: 27 - 13 = 14.
    EXPECT_EQ(ss->starS_infinite_num, 14);
    EXPECT_EQ(ss->starS_playStart, 0);
}

// What reaches the analytics service at each change: the end of the system left, with its
// reached-end flag, then the start of the next; an endless lap reports nothing.
TEST_F(StarSystemGame, AChangeReportsTheEndOfTheSystemLeftThenTheStartOfTheNext) {
    start_run(12);
    // Collects the level starts and system-end events logged from a given mark on, in the order
    // they were sent, and ignores other calls.
    const auto reports_since = [this](size_t mark) {
        std::vector<std::string> out;
        const auto& calls = h.analytics_calls();
        for (size_t i = mark; i < calls.size(); ++i) {
            const plat::Json& c = calls[i];
            if (c["call"] == "level_start")
                out.push_back("start " + c["level_name"].get<std::string>());
            if (c["call"] == "custom_event" && c["name"] == core::kEventVykStarSystemEnd)
                out.push_back("end " + c["values"][0].get<std::string>() + " " +
                              plat::json_encode(c["values"][1]));
        }
        return out;
    };
    // Taken after the run has begun, so the report of its own start in system 12 is left out.
    size_t mark = h.analytics_calls().size();
    climb_to(13 * L + 1);
    EXPECT_EQ(reports_since(mark), (std::vector<std::string>{"end 12 1", "start 13"}));
    mark = h.analytics_calls().size();
    climb_to(14 * L + 1);
    // Proves that a lap did pass; without it an empty list could just mean that the climb fell
    // short.
    ASSERT_EQ(ss->starS_infinite_num, 1);
    EXPECT_TRUE(reports_since(mark).empty());
}

// Every 19,200 step, a new system or an endless lap, is news for Vox; the half-way step is not.
TEST_F(StarSystemGame, EachFullStepOffersVoxTheNewSystem) {
    std::vector<int> offers;
    // The hook holds a reference to the local list, so it has to be taken out before the test
    // returns.
    actors::vox_reaction_hook_set([&](actors::VoxReactionTrigger t) {
        if (t == actors::voxTrg_starS_new) offers.push_back(t);
    });
    start_run(12);
    climb_to(12 * L + 9601);
    EXPECT_TRUE(offers.empty());
    climb_to(13 * L + 1);
    EXPECT_EQ(offers.size(), 1u);
    climb_to(14 * L + 1);
    actors::vox_reaction_hook_set({});
    EXPECT_EQ(offers.size(), 2u);
}

TEST_F(StarSystemGame, ARunStartedInProximaIsEndlessFromItsFirstFrame) {
    start_run(13);
    // No system follows Proxima, so a run that begins there has nothing to climb to before the
    // laps.
    EXPECT_EQ(ss->starS_inifinite_active, 1);
    EXPECT_EQ(ss->starS_playStart, 13);
    climb_to(13 * L + 9601);
    expect_climb(*ss, {0, 13, 13 * L, 1, "Sol  2", "Level  15"});
    EXPECT_FALSE(h.log_has("TEXTURE FLUSH!: bg_base_12"));  // no background 12
    climb_to(14 * L + 1);
    // A lap changes the look and not the system: the star takes the colour and hue of index 14 mod
    // 14 = 0, which is Sol, and keeps Proxima's speed of 10.
    EXPECT_EQ(ss->starS_crnt, 13);
    EXPECT_EQ(star->star_col, ss->starS[0].starS_col);
    EXPECT_EQ(star->sh_hue_pos_trg, 0);
    EXPECT_EQ(star->spd_max_no_decr, 10);
}

TEST_F(StarSystemGame, AStartInALaterSystemChangesOnlyPastTheNextBoundary) {
    start_run(4);
    EXPECT_EQ(ss->starS_playStart, 4);
    EXPECT_TRUE(h.log_has("STAR START : 4"));
    // Exactly on the boundary the old system still holds; one unit more brings in system 5 and its
    // speed of 7.
    climb_to(5 * L);
    EXPECT_EQ(ss->starS_crnt, 4);
    climb_to(5 * L + 1);
    EXPECT_EQ(ss->starS_crnt, 5);
    EXPECT_EQ(star->spd_max_no_decr, 7);
}

// Only groups of backgrounds that exist (0 to 6) are named.
TEST_F(StarSystemGame, TheHalfWayStepReleasesTheTextureGroupTwoSystemsBack) {
    start_run(0);
    climb_to(9601);
    EXPECT_FALSE(h.log_has("TEXTURE FLUSH!"));  // naming Centauri would release group 13
    // Half way through system n the next one, n + 1, is named and group n - 1 is released. In
    // system 2 that is group 1, and in system 0 it would wrap to 13.
    climb_to(2 * L + 9601);
    EXPECT_TRUE(h.log_has("TEXTURE FLUSH!: bg_base_1"));
    climb_to(8 * L + 9601);
    EXPECT_TRUE(h.log_has("TEXTURE FLUSH!: bg_base_6"));
    // Groups 0 to 6 from the half-ways of Centauri to Orionis; Zeta's would be 7.
    EXPECT_EQ(h.log_count("TEXTURE FLUSH!"), 7);
}

TEST_F(StarSystemGame, TheReturnToMenuEndsEndlessPlayAndForgetsTheStart) {
    start_run(13);
    gS_set(core::gS_playEnd);
    // The controller sees the new state in its own step, so one frame has to pass before the reset
    // can be read.
    h.step(1);
    EXPECT_EQ(ss->starS_inifinite_active, 0);
    EXPECT_EQ(ss->starS_playStart, 0);
}

// ---------------------------------------------------------------------------------------------
// Spawn modifiers at run start

struct PassiveCase {
    const char* what;
    int item;
    double o_starS::*field;  // null: every modifier stays 0
    double value;
};

// GoogleTest finds this by argument lookup and prints the label in place of the struct's raw
// bytes.
void PrintTo(const PassiveCase& c, std::ostream* os) {
    *os << c.what;
}

class StarSystemPassive : public StarSystemGame,
                          public ::testing::WithParamInterface<PassiveCase> {};

// The modifiers that a run start has to reset. A new one must be added here, or the test will not
// notice a value left over from an earlier run.
constexpr double o_starS::*kModifiers[] = {
    &o_starS::turret_bullet_spwn_decr,  &o_starS::turret_laser_spwn_decr,
    &o_starS::turret_missile_spwn_decr, &o_starS::asteroid_spwn_decr,
    &o_starS::alien_spwn_decr,          &o_starS::comet_spwn_decr,
    &o_starS::drkMtr_super_spwn_incr,   &o_starS::player_shield_spwn_incr,
};

// A previous run's power-ups and flags are left behind; every run starts from the item alone.
TEST_P(StarSystemPassive, EachRunStartsFromTheEquippedItemAlone) {
    const PassiveCase c = GetParam();
    store->item_equip[actors::storefront_psv][0] = c.item;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The leftovers, 10 and then 11, match none of the expected values, so a modifier that was
        // missed or added to would show. Two runs also catch an item's value piling up from one
        // run to the next.
        for (auto f : kModifiers) ss->*f = 10 + run;
        ss->drkMtr_double_enable = 1;
        gS_set(core::gS_playStart);
        h.step(2);
        // Compares pointers to members: the one field the item sets must hold its value, the
        // others 0. A null field matches none of them, so then the whole list must be 0.
        for (auto f : kModifiers) EXPECT_EQ(ss->*f, f == c.field ? c.value : 0);
        EXPECT_EQ(ss->drkMtr_double_enable, 0);
        // Going back to the menu lets the next pass enter the run start as a real change of state.
        gS_set(core::gS_menu);
        h.step(1);
    }
}

// The turret item lowers bullet turrets alone, since lasers and missiles have items of their own.
// The last two items work elsewhere, so they must leave the spawn modifiers at 0.
INSTANTIATE_TEST_SUITE_P(
    StarSystemPassiveItems, StarSystemPassive,
    ::testing::Values(
        PassiveCase{"none", core::kNone, nullptr, 0},
        PassiveCase{"- Turrets", actors::psv_turret_spwn_decr, &o_starS::turret_bullet_spwn_decr,
                    30},
        PassiveCase{"- Lasers", actors::psv_turret_laser_spwn_decr,
                    &o_starS::turret_laser_spwn_decr, 30},
        PassiveCase{"- Missiles", actors::psv_turret_missile_spwn_decr,
                    &o_starS::turret_missile_spwn_decr, 30},
        PassiveCase{"- Asteroids", actors::psv_asteroid_spwn_decr, &o_starS::asteroid_spwn_decr,
                    30},
        PassiveCase{"- Aliens", actors::psv_alien_spwn_decr, &o_starS::alien_spwn_decr, 30},
        PassiveCase{"- Comets", actors::psv_comet_spwn_decr, &o_starS::comet_spwn_decr, 30},
        PassiveCase{"+ Super Matter", actors::psv_drkMtr_super_spwn_incr,
                    &o_starS::drkMtr_super_spwn_incr, 5},
        PassiveCase{"+ Shield", actors::psv_player_shield_num_incr,
                    &o_starS::player_shield_spwn_incr, 2},
        PassiveCase{"- Star Speed", actors::psv_star_spd_decr, nullptr, 0},
        PassiveCase{"Magnet", actors::psv_player_magnet_orb, nullptr, 0}));

}  // namespace
