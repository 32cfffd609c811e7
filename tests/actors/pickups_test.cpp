/*
 * Boots the game to its main room and checks the pickups object there: how a power-up is taken,
 * what its effect changes, how game states reset or show it, and what the in-run display draws.
 * Tests write slots and counts straight into the live o_pickups with fill, or go through the take
 * routines, then read the fields back. Effects write into other live instances, so tests look up
 * the star and its controller and create a test character when one is needed. h->step runs a whole
 * frame, while p->ev_step runs the pickups object's step alone in the state core::gS_set has
 * chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "actors/pickups/o_pickups.h"
#include "actors/pickups/powerups.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "core/room/o_fade.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/room/room.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "platform/render/render.h"
#include "tests/support/harness.h"
#include "ui/o_ui.h"

namespace {

using actors::o_pickups;
using actors::PowerupId;
using core::kNone;

// Stands in for the character with the fields the effects change, at the values a character
// with "+ Speed", "+ Jump" and "Magnet" equipped starts with.
class o_pickups_test_player : public plat::Instance, public actors::PowerupPlayer {
    PLAT_KIND(o_pickups_test_player, plat::Instance)
public:
    int shield_crnt = 0;
    double grnd_ang_vel_max = 5;
    int grnd_speed_incr = 0;
    core::AnimRecord img_body{};
    double jump_accel_max = 26;
    // Keeps the argument of each setter call in order. The final limit alone could not show
    // whether the effect went through the setter or how often.
    std::vector<double> jump_set_calls;
    plat::SpriteId jump_line_seg_sprt = 1;
    int jump_incr = 0;
    double magnet_orb_mag = 0.4;

    static constexpr plat::SpriteId kUpgradedSeg = 2;

    // Accessors that return a reference let an effect write the field in place. The jump limit
    // comes back by value instead, so changing it has to go through pwrup_jump_set_accel_max.
    int& pwrup_shield_crnt() override { return shield_crnt; }
    double& pwrup_grnd_ang_vel_max() override { return grnd_ang_vel_max; }
    int& pwrup_grnd_speed_incr() override { return grnd_speed_incr; }
    core::AnimRecord& pwrup_img_body() override { return img_body; }
    double pwrup_jump_accel_max() const override { return jump_accel_max; }
    void pwrup_jump_set_accel_max(double v) override {
        jump_accel_max = v;
        jump_set_calls.push_back(v);
    }
    plat::SpriteId& pwrup_jump_line_seg_sprt() override { return jump_line_seg_sprt; }
    plat::SpriteId pwrup_jump_line_seg_sprt_upgraded() const override { return kUpgradedSeg; }
    int& pwrup_jump_incr() override { return jump_incr; }
    double& pwrup_magnet_orb_mag() override { return magnet_orb_mag; }
};

// A global because effect_counted is a plain function with no object to count into. SetUp puts it
// back to 0 for each test.
int g_effect_runs = 0;
void effect_counted() { ++g_effect_runs; }

// The whole game booted into the game room, where the star and the interface live.
class PowerupGame : public ::testing::Test {
protected:
    // Called from SetUp and not from a constructor, so an override in a derived fixture decides
    // the settings before the game is built.
    virtual test_support::HarnessConfig config() { return {}; }
    void SetUp() override {
        h = std::make_unique<test_support::GameHarness>(config());
        // Stops on the frame the room appears. The limit of 120 frames turns a boot that never
        // gets there into a failed assertion, not an endless loop.
        for (int i = 0; i < 120 && plat::room_name(plat::room_current()) != "r_game"; ++i)
            h->step(1);
        ASSERT_EQ(plat::room_name(plat::room_current()), "r_game");
        // A plain pointer to the instance living in the room, not owned here, so it is looked up
        // only after the boot loop. A failed assertion in SetUp keeps the test body from running
        // with it null.
        p = plat::inst<o_pickups>();
        ASSERT_NE(p, nullptr);
        g_effect_runs = 0;
    }
    // Writes held into the slots from index 0 and leaves the rest at kNone. Only the counts of
    // listed kinds are set; a count left from earlier stays. held must fit in powerup_slot, as the
    // loop does not check it.
    void fill(int slot_max, const std::vector<std::pair<int, int>>& held) {
        p->powerup_slot.fill(kNone);
        p->powerup_slot_max_crnt = slot_max;
        for (size_t i = 0; i < held.size(); ++i) {
            auto [kind, count] = held[i];
            p->powerup_slot[i] = kind;
            // A gap is a negative kind and would turn into a huge index after the cast.
            if (kind != kNone) p->powerup[size_t(kind)].powerup_crnt = count;
        }
        // Slots past slot_max are left out, or a run limited to 4 could never read as full. With
        // slot_max 4 and three kinds held, one kNone remains among the first four and the flag
        // becomes 0.
        p->powerup_slot_all_full = int(std::count(p->powerup_slot.begin(),
                                                  p->powerup_slot.begin() + slot_max, kNone) == 0);
    }
    int slot_of(int kind) const {
        for (int i = 0; i < p->powerup_slot_max_crnt; ++i)
            if (p->powerup_slot[size_t(i)] == kind) return i;
        return -1;
    }
    std::unique_ptr<test_support::GameHarness> h;
    o_pickups* p = nullptr;
};

// ---- the taking rule

struct TakeCase {
    const char* name;
    int slot_max;
    std::vector<std::pair<int, int>> held;  // slot by slot: kind (or -4 for a gap) and count
    int kind;
    bool accepted;
    int count_after;
    int slot_after;  // -1: in no used slot
    int full_after;
};

class PowerupTakeRule : public PowerupGame, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(PowerupTakeRule, CountSlotFullFlagAndEffect) {
    const TakeCase& c = GetParam();
    fill(c.slot_max, c.held);
    p->powerup[size_t(c.kind)].powerup_scr = effect_counted;

    EXPECT_EQ(actors::scr_powerup_take_and_run(*p, c.kind), c.accepted);
    EXPECT_EQ(p->powerup[size_t(c.kind)].powerup_crnt, c.count_after);
    EXPECT_EQ(slot_of(c.kind), c.slot_after);
    EXPECT_EQ(p->powerup_slot_all_full, c.full_after);
    EXPECT_EQ(g_effect_runs, c.accepted ? 1 : 0);
}

using P = std::pair<int, int>;
// The cases cross three questions: is the kind held, is it at the limit of 3, is a slot free. In
// FirstCopyFillsTheGap the slots are 1, gap, 2, empty; kind 7 goes to index 1, and index 3 is
// still empty, so the full flag stays 0. A full row refuses new kinds only: kind 1 at count 2
// still rises to 3.
INSTANTIATE_TEST_SUITE_P(
    PowerupTake, PowerupTakeRule,
    ::testing::Values(
        TakeCase{"FirstCopyTakesTheFirstSlot", 4, {}, 5, true, 1, 0, 0},
        TakeCase{"FirstCopyFillsTheGap", 4, {P{1, 1}, P{kNone, 0}, P{2, 1}}, 7, true, 1, 1, 0},
        TakeCase{"LastFreeSlotSetsFull", 4, {P{1, 1}, P{2, 1}, P{3, 1}}, 7, true, 1, 3, 1},
        TakeCase{"HeldKindCountsUp", 4, {P{5, 1}}, 5, true, 2, 0, 0},
        TakeCase{"AtThreeNothingChanges", 4, {P{5, 3}}, 5, false, 3, 0, 0},
        TakeCase{"FourKindsInFourSlotsRefuseAFifth", 4, {P{0, 1}, P{1, 1}, P{2, 1}, P{3, 1}},
                 9, false, 0, -1, 1},
        TakeCase{"FullSlotsStillCountAHeldKind", 4, {P{0, 1}, P{1, 2}, P{2, 1}, P{3, 1}}, 1,
                 true, 3, 1, 1},
        TakeCase{"FullHeldKindAtThreeIsWasted", 4, {P{0, 1}, P{1, 3}, P{2, 1}, P{3, 1}}, 1,
                 false, 3, 1, 1},
        TakeCase{"SixSlotsTakeAFifthKind", 6, {P{0, 1}, P{1, 1}, P{2, 1}, P{3, 1}}, 9, true, 1,
                 4, 0},
        TakeCase{"SixthKindFillsSixSlots", 6, {P{0, 1}, P{1, 1}, P{2, 1}, P{3, 1}, P{4, 1}}, 9,
                 true, 1, 5, 1}),
    [](const ::testing::TestParamInfo<TakeCase>& i) { return std::string(i.param.name); });

TEST_F(PowerupGame, TakeOfAnUnknownKindLogsAndChangesNothing) {
    // 12 is one past the last kind and kNone is below the first, so both ends of the range check
    // are tried.
    EXPECT_FALSE(actors::scr_powerup_take(*p, 12));
    EXPECT_FALSE(actors::scr_powerup_take(*p, kNone));
    for (int slot : p->powerup_slot) EXPECT_EQ(slot, kNone);
    EXPECT_TRUE(h->log_has("scr_powerup_take: no power-up 12"));
}

// Whatever the order of pickups, a held kind has exactly one used slot and an unheld one none.
TEST_F(PowerupGame, SlotsKeepOneSlotPerHeldKindOverManyPickups) {
    std::mt19937 rng(11);
    for (int slot_max : {4, 6}) {
        actors::scr_powerups_gS_playStart(*p);
        // Has to follow the run start, which brings the limit back to 4 when no passive is
        // equipped; set earlier, the round with 6 slots would run with 4.
        p->powerup_slot_max_crnt = slot_max;
        for (int n = 0; n < 200; ++n) {
            int kind = int(rng() % actors::kPowerupCount);
            actors::scr_powerup_take(*p, kind);
            int used = 0;
            for (int k = 0; k < actors::kPowerupCount; ++k) {
                int crnt = p->powerup[size_t(k)].powerup_crnt;
                int slots = int(std::count(p->powerup_slot.begin(),
                                           p->powerup_slot.begin() + slot_max, k));
                ASSERT_EQ(slots, crnt > 0 ? 1 : 0) << "kind " << k << " after " << n;
                ASSERT_LE(crnt, 3);
                used += slots;
            }
            // Since each held kind has one slot, used is also the number of different kinds held.
            // With 4 slots the flag has to turn to 1 on the pickup that brings the fourth kind,
            // not on a later refusal.
            ASSERT_EQ(p->powerup_slot_all_full, used == slot_max ? 1 : 0);
        }
    }
}

// ---- passive items and the kinds they enable

TEST_F(PowerupGame, EachPassiveEnablesItsOwnKindOnly) {
    // Indexed by passive, giving the kind: passive 0 enables kind 1 and passive 5 enables kind 0.
    // Each kind from 0 to 11 appears once, so no two passives share one.
    const int kWant[] = {1, 2, 6, 7, 5, 0, 3, 8, 10, 9, 11, 4};
    for (int passive = 0; passive < 12; ++passive) {
        // Flags stay set until cleared, so without this the kinds of earlier passives would still
        // read 1.
        for (auto& r : p->powerup) r.powerup_enable = 0;
        actors::scr_powerup_set_spawnEnable_from_passive_item(passive, 1);
        for (int k = 0; k < actors::kPowerupCount; ++k)
            EXPECT_EQ(p->powerup[size_t(k)].powerup_enable, k == kWant[passive] ? 1 : 0)
                << "passive " << passive << ", kind " << k;
    }
}

TEST_F(PowerupGame, PowerSlotsAndNumbersOutsideThePassivesEnableNothing) {
    for (int passive : {12, 13, -1, kNone}) {
        actors::scr_powerup_set_spawnEnable_from_passive_item(passive, 1);
        for (const auto& r : p->powerup) EXPECT_EQ(r.powerup_enable, 0) << passive;
    }
}

TEST_F(PowerupGame, EnableFlagsOutliveRunsAndReturnsToMenu) {
    actors::scr_powerup_set_spawnEnable_from_passive_item(10, 1);  // "- Comets"
    actors::scr_powerup_set_spawnEnable_from_passive_item(5, 1);   // "+ Shield"
    for (core::GameState state :
         {core::gS_playStart, core::gS_play, core::gS_playDeath, core::gS_playScores,
          core::gS_playEnd, core::gS_menu, core::gS_playStart}) {
        // Set before the step because ev_step acts on the current state. gS_playStart comes both
        // first and last, so the flags must also survive the clearing at a second run start.
        core::gS_set(state);
        p->ev_step();
        EXPECT_EQ(p->powerup[actors::pwrup_comet_spwn_decr].powerup_enable, 1) << state;
        EXPECT_EQ(p->powerup[actors::pwrup_player_shield].powerup_enable, 1) << state;
        EXPECT_EQ(p->powerup[actors::pwrup_alien_spwn_decr].powerup_enable, 0) << state;
    }
}

// ---- effects on the star-system controller and the star

struct StarSEffectCase {
    PowerupId kind;
    double starsystems::o_starS::*field;
    double per_copy;
};

class PowerupStarSEffect : public PowerupGame,
                           public ::testing::WithParamInterface<StarSEffectCase> {};

TEST_P(PowerupStarSEffect, EachCopyRaisesItsModifierAndAFourthDoesNot) {
    const StarSEffectCase& c = GetParam();
    auto* s = plat::inst<starsystems::o_starS>();
    ASSERT_NE(s, nullptr);
    s->*c.field = 30;  // the matching passive's starting value
    for (int copy = 1; copy <= 4; ++copy) {
        actors::scr_powerup_take_and_run(*p, c.kind);
        // With 5 per copy the values run 35, 40, 45, 45: the fourth copy is refused, so its effect
        // does not run.
        EXPECT_DOUBLE_EQ(s->*c.field, 30 + c.per_copy * std::min(copy, 3)) << copy;
    }
    // Nothing else on the controller moved.
    for (double starsystems::o_starS::*other :
         {&starsystems::o_starS::asteroid_spwn_decr, &starsystems::o_starS::turret_bullet_spwn_decr,
          &starsystems::o_starS::turret_laser_spwn_decr,
          &starsystems::o_starS::turret_missile_spwn_decr, &starsystems::o_starS::alien_spwn_decr,
          &starsystems::o_starS::comet_spwn_decr, &starsystems::o_starS::drkMtr_super_spwn_incr,
          &starsystems::o_starS::player_shield_spwn_incr})
        if (other != c.field) {
            // Only the field under test was given a value, so the other modifiers must still hold
            // the 0 they have when no passive is equipped.
            EXPECT_EQ(s->*other, 0);
        }
}

INSTANTIATE_TEST_SUITE_P(
    PowerupKinds, PowerupStarSEffect,
    ::testing::Values(
        StarSEffectCase{actors::pwrup_drkMtr_super_spwn_incr,
                        &starsystems::o_starS::drkMtr_super_spwn_incr, 1},
        StarSEffectCase{actors::pwrup_asteroid_spwn_decr,
                        &starsystems::o_starS::asteroid_spwn_decr, 5},
        StarSEffectCase{actors::pwrup_turret_bullet_spwn_decr,
                        &starsystems::o_starS::turret_bullet_spwn_decr, 5},
        StarSEffectCase{actors::pwrup_turret_laser_spwn_decr,
                        &starsystems::o_starS::turret_laser_spwn_decr, 5},
        StarSEffectCase{actors::pwrup_turret_missile_spwn_decr,
                        &starsystems::o_starS::turret_missile_spwn_decr, 5},
        StarSEffectCase{actors::pwrup_alien_spwn_decr, &starsystems::o_starS::alien_spwn_decr, 5},
        StarSEffectCase{actors::pwrup_comet_spwn_decr, &starsystems::o_starS::comet_spwn_decr,
                        5}));

TEST_F(PowerupGame, StarSpeedThreeTimesOnTopOfTheSlowerStarPassive) {
    auto* star = plat::inst<starsystems::o_star>();
    ASSERT_NE(star, nullptr);
    star->spd_max_no_decr = 6;
    star->spd_decr = 0.1;
    // Matches spd_decr 0.1, giving 5.4. Three copies add 0.03 each, so the total is 0.19 and the
    // maximum 6 * 0.81 = 4.86. That follows from the undiminished 6; cutting 5.4 by 3% three times
    // would give about 4.93.
    star->spd_max = 6 * 0.9;
    for (int i = 0; i < 3; ++i) actors::scr_powerup_take_and_run(*p, actors::pwrup_star_spd_decr);
    EXPECT_NEAR(star->spd_decr, 0.19, 1e-12);
    EXPECT_NEAR(star->spd_max, 0.81 * 6, 1e-12);
}

// ---- effects on the character

class PowerupPlayerEffect : public PowerupGame {
protected:
    // The base has to run first, since it builds the game that the character is created in.
    // PowerupGame itself creates no character, which the test of effects without one depends on.
    void SetUp() override {
        PowerupGame::SetUp();
        pl = plat::create<o_pickups_test_player>(0, 0);
        pl->img_body.ani_spd = 45;
    }
    void take(PowerupId kind, int copies) {
        for (int i = 0; i < copies; ++i) actors::scr_powerup_take_and_run(*p, kind);
    }
    o_pickups_test_player* pl = nullptr;
};

TEST_F(PowerupPlayerEffect, ShieldsFollowTheShieldCountUpToThree) {
    for (int copy = 1; copy <= 4; ++copy) {
        take(actors::pwrup_player_shield, 1);
        EXPECT_EQ(pl->shield_crnt, std::min(copy, 3));
    }
}

// Speed grows by 0.3 and the animation by 5 per copy: 5 + 0.6 = 5.6 and 45 + 10 = 55.
// grnd_speed_incr is 1 after two copies, so it marks that the effect is on and is not a count.
TEST_F(PowerupPlayerEffect, TwoSpeedCopiesOnTopOfTheSpeedPassive) {
    take(actors::pwrup_player_spd_incr, 2);
    EXPECT_NEAR(pl->grnd_ang_vel_max, 5.6, 1e-12);
    EXPECT_EQ(pl->grnd_speed_incr, 1);
    EXPECT_DOUBLE_EQ(pl->img_body.ani_spd, 55);
}

TEST_F(PowerupPlayerEffect, JumpGoesThroughTheCharactersJumpRoutine) {
    take(actors::pwrup_player_jump_incr, 2);
    ASSERT_EQ(pl->jump_set_calls.size(), 2u);
    EXPECT_NEAR(pl->jump_set_calls[0], 26.3, 1e-12);
    EXPECT_NEAR(pl->jump_set_calls[1], 26.6, 1e-12);
    EXPECT_EQ(pl->jump_line_seg_sprt, o_pickups_test_player::kUpgradedSeg);
    EXPECT_EQ(pl->jump_incr, 1);
}

TEST_F(PowerupPlayerEffect, MagnetAddsATenthPerCopy) {
    take(actors::pwrup_player_magnet_orb, 3);
    EXPECT_NEAR(pl->magnet_orb_mag, 0.7, 1e-12);
}

// The take itself succeeds, so it returns true even though the effect finds nobody to change.
TEST_F(PowerupGame, CharacterEffectsWithoutACharacterLogAndGoOn) {
    for (PowerupId k : {actors::pwrup_player_shield, actors::pwrup_player_spd_incr,
                        actors::pwrup_player_jump_incr, actors::pwrup_player_magnet_orb})
        EXPECT_TRUE(actors::scr_powerup_take_and_run(*p, k));
    EXPECT_TRUE(h->log_has("scr_powerup_active_player_jump_incr: no character; nothing changes"));
}

// ---- the game states

class PowerupStates : public PowerupGame {
protected:
    // Gives each field that expect_cleared looks at a value different from its cleared one, for
    // example 6 slots against 4, so a reset that did nothing would fail.
    void hold_a_run() {
        fill(6, {P{0, 3}, P{4, 2}, P{6, 1}, P{1, 1}, P{2, 1}, P{3, 1}});
        p->powerup_slot_all_full = 1;
        p->passive_icon = 7;
        p->hud_pickup_scl = 1;
    }
    void expect_cleared() {
        for (int slot : p->powerup_slot) EXPECT_EQ(slot, kNone);
        for (const auto& r : p->powerup) EXPECT_EQ(r.powerup_crnt, 0);
        EXPECT_EQ(p->powerup_slot_all_full, 0);
        EXPECT_EQ(p->powerup_slot_max_crnt, 4);  // no passive equipped
        EXPECT_EQ(p->passive_icon, plat::kNoSprite);
    }
};

TEST_F(PowerupStates, RunStartClearsTheRunAndShowsTheDisplayFromZero) {
    hold_a_run();
    core::gS_set(core::gS_playStart);
    h->step(1);
    expect_cleared();
    EXPECT_EQ(p->hud_pickup_enable, 1);
    // The display must begin at 0 so that play can grow it; hold_a_run left it at 1.
    EXPECT_EQ(p->hud_pickup_scl, 0);
}

TEST_F(PowerupStates, PowerSlotsGiveSixSlotsOnlyInRunsWhereTheyAreEquipped) {
    auto* store = plat::inst<actors::o_store>();
    ASSERT_NE(store, nullptr);
    // A reference into the store, so writing it in the loop changes what the next step finds
    // equipped.
    int& equipped = store->item_equip[actors::storefront_psv][0];
    core::gS_set(core::gS_playStart);
    struct Case {
        int passive;
        int slots;
    };
    for (Case c : {Case{actors::psv_player_powerup_slots_incr, 6},
                   Case{actors::psv_comet_spwn_decr, 4}}) {
        equipped = c.passive;
        p->ev_step();
        EXPECT_EQ(p->powerup_slot_max_crnt, c.slots) << c.passive;
        EXPECT_EQ(p->passive_icon, store->item_store_psv[size_t(c.passive)].item_sprite);
        // The passive's icon, then one draw per empty slot.
        EXPECT_EQ(actors::scr_pickups_hud_layout(*p, 1).size(), size_t(1 + c.slots));
    }
}

TEST_F(PowerupStates, ReturnToMenuClearsTheRunAndHidesTheDisplay) {
    hold_a_run();
    p->hud_pickup_enable = 1;
    core::gS_set(core::gS_playEnd);
    p->ev_step();
    expect_cleared();
    EXPECT_EQ(p->hud_pickup_enable, 0);
}

TEST_F(PowerupStates, DisplayGrowsInPlayHoldsInDeathAndShrinksAfter) {
    p->hud_pickup_scl = 0;
    core::gS_set(core::gS_play);
    p->ev_step();
    EXPECT_NEAR(p->hud_pickup_scl, 0.2, 1e-12);
    // Many more steps than moving by 0.2 needs. The exact comparison then requires the scale to
    // stop on 1, without creeping near it or passing it.
    for (int i = 0; i < 40; ++i) p->ev_step();
    EXPECT_EQ(p->hud_pickup_scl, 1);

    core::gS_set(core::gS_playDeath);
    p->ev_step();
    EXPECT_EQ(p->hud_pickup_scl, 1);

    for (core::GameState state : {core::gS_playScores, core::gS_menu}) {
        p->hud_pickup_scl = 1;
        core::gS_set(state);
        p->ev_step();
        EXPECT_NEAR(p->hud_pickup_scl, 0.8, 1e-12) << state;
        for (int i = 0; i < 40; ++i) p->ev_step();
        EXPECT_EQ(p->hud_pickup_scl, 0) << state;
    }
}

// ---- the in-run display

class PowerupDisplay : public PowerupGame {
protected:
    // Sets the growth scale to 1, so sizes depend on gui_scl alone. A test that needs a half-grown
    // display calls scr_pickups_hud_layout directly.
    std::vector<actors::PickupsHudDraw> layout(double gui_scl = 0.5) {
        p->hud_pickup_scl = 1;
        return actors::scr_pickups_hud_layout(*p, gui_scl);
    }
    static std::vector<std::string> texts(const std::vector<actors::PickupsHudDraw>& d) {
        std::vector<std::string> out;
        for (const auto& e : d)
            if (e.sprite == plat::kNoSprite) out.push_back(e.text);
        return out;
    }
};

TEST_F(PowerupDisplay, CountTextIsNothingForOneThenXTwoThenMax) {
    struct Case {
        int count;
        std::vector<std::string> want;
    };
    for (const Case& c : {Case{1, {}}, Case{2, {"x2"}}, Case{3, {"max"}}}) {
        fill(4, {P{actors::pwrup_comet_spwn_decr, c.count}});
        EXPECT_EQ(texts(layout()), c.want) << c.count;
    }
}

TEST_F(PowerupDisplay, PlacesAreDesignUnitsTimesTheInterfaceScale) {
    fill(4, {P{actors::pwrup_comet_spwn_decr, 2}});
    p->passive_icon = 9;
    p->hud_pickup_scl = 0.5;
    auto d = actors::scr_pickups_hud_layout(*p, 2);
    // Passive, the held slot's icon and text, three empty slots.
    ASSERT_EQ(d.size(), 6u);
    // Sizes take both scales, places only the interface's. With 2 and 0.5 the sizes come out at 1
    // times their design value, while x is 55 * 2 = 110 and the first slot's y is 450 * 2 = 900.
    const double s = 2 * 0.5;
    EXPECT_EQ(d[0].sprite, 9);
    EXPECT_DOUBLE_EQ(d[0].x, 110);
    EXPECT_DOUBLE_EQ(d[0].y, 700);
    EXPECT_DOUBLE_EQ(d[0].scl, 0.75 * s);
    EXPECT_EQ(d[1].sprite, p->powerup[actors::pwrup_comet_spwn_decr].powerup_icon);
    EXPECT_DOUBLE_EQ(d[1].y, 900);
    EXPECT_DOUBLE_EQ(d[1].scl, 0.5 * s);
    EXPECT_EQ(d[2].text, "x2");
    EXPECT_DOUBLE_EQ(d[2].x, 230);
    EXPECT_DOUBLE_EQ(d[2].scl, s);
    // The held slot takes two draws, so draw 3 is slot 1 and i - 2 gives its slot number: y is
    // (450 + 70) * 2 = 1040, then 1180 and 1320.
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(d[size_t(i)].sprite, p->sprt_slot_empty);
        EXPECT_DOUBLE_EQ(d[size_t(i)].y, (450 + 70 * (i - 2)) * 2);
        EXPECT_DOUBLE_EQ(d[size_t(i)].scl, s);
    }
}

TEST_F(PowerupDisplay, NoPassiveShowsALargeEmptySlotAndSixSlotsShowSix) {
    fill(6, {});
    auto d = layout(1);
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0].sprite, p->sprt_slot_empty);
    // The empty place for the passive uses the same sprite as an ordinary empty slot, at 1.5 times
    // its size.
    EXPECT_DOUBLE_EQ(d[0].scl, 1.5);
}

TEST_F(PowerupDisplay, ShieldShowsMaxThenXTwoAfterAHitAndFreesItsSlotAtZero) {
    for (int i = 0; i < 3; ++i) actors::scr_powerup_take(*p, actors::pwrup_player_shield);
    EXPECT_EQ(texts(layout()), std::vector<std::string>{"max"});
    // The character's hit lowers the count, and at zero frees the slot.
    p->powerup[actors::pwrup_player_shield].powerup_crnt = 2;
    EXPECT_EQ(texts(layout()), std::vector<std::string>{"x2"});
    p->powerup[actors::pwrup_player_shield].powerup_crnt = 0;
    // Count and slot record the same fact in two places and have to change together; the next new
    // kind then lands at index 0.
    p->powerup_slot[0] = kNone;
    p->powerup_slot_all_full = 0;
    EXPECT_TRUE(actors::scr_powerup_take(*p, actors::pwrup_comet_spwn_decr));
    EXPECT_EQ(slot_of(actors::pwrup_comet_spwn_decr), 0);
}

// Drawn by the real renderer: the display shows at its slot only while it is on.
class PowerupDrawn : public PowerupGame {
protected:
    test_support::HarnessConfig config() override {
        test_support::HarnessConfig c;
        c.draw = true;
        c.display_w = 720;
        c.display_h = 1280;
        return c;
    }
    // (x, y) in interface pixels; the interface layer fills the whole target.
    plat::Rgba pixel_after_frame(int enable, double x, double y) {
        // The frame must run after the flag is set, or the image would still show the previous
        // setting. Dividing by gui_w and gui_h below turns interface pixels into a share of the
        // image, so a quarter of the width lands at a quarter of img.w.
        p->hud_pickup_enable = enable;
        h->step(1);
        plat::Image img;
        EXPECT_TRUE(plat::render_read_pixels(img));
        auto* u = plat::inst<ui::o_ui>();
        return img.at(int(x * img.w / u->gui_w), int(y * img.h / u->gui_h));
    }
};

TEST_F(PowerupDrawn, DisplayShowsOnTheInterfaceLayerAtTheInterfaceScale) {
    auto* u = plat::inst<ui::o_ui>();
    ASSERT_NE(u, nullptr);
    // Until the loading cover has faded (about 70 frames into the menu) it hides everything.
    for (int i = 0; i < 300 && plat::instance_exists_kind(core::o_fade::kind_id()); ++i)
        h->step(1);
    ASSERT_FALSE(plat::instance_exists_kind(core::o_fade::kind_id()));
    core::gS_set(core::gS_play);
    h->step(35);  // the background's art fades in with play; the probe waits for it to settle
    p->hud_pickup_scl = 1;
    fill(4, {P{actors::pwrup_comet_spwn_decr, 1}});
    // At a scale of 1, design units and interface pixels would be the same and a display that
    // ignored the scale would pass.
    ASSERT_NE(u->gui_scl, 1);
    const double x = 55 * u->gui_scl, y = 450 * u->gui_scl;
    plat::Rgba off = pixel_after_frame(0, x, y);
    plat::Rgba on = pixel_after_frame(1, x, y);
    // The second picture without the display guards against a moving background: if the two
    // differ, a change between off and on proves nothing.
    plat::Rgba off_again = pixel_after_frame(0, x, y);
    auto same = [](plat::Rgba a, plat::Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(off, off_again));
    EXPECT_FALSE(same(off, on));
}

// ---- abilities and the icons

class AbilityGame : public PowerupGame {};

// A null ability_scr is the normal value for both entries, so code that runs abilities cannot call
// it unchecked.
TEST_F(AbilityGame, OnlyTheJetpackHasAnIconAndNeitherHasARoutine) {
    EXPECT_EQ(p->ability[actors::ability_jetpack].ability_scr, nullptr);
    EXPECT_EQ(p->ability[actors::ability_reserved].ability_scr, nullptr);
    EXPECT_NE(p->ability[actors::ability_jetpack].ability_icon, plat::kNoSprite);
    EXPECT_EQ(p->ability[actors::ability_reserved].ability_icon, plat::kNoSprite);
}

// A name the art does not paint would show as a placeholder in the slots and on the orbs.
TEST_F(PowerupGame, EveryIconIsPaintedArt) {
    // Power-up icons are gathered from the live table and not listed by name, so a kind added to
    // it is checked too.
    std::vector<plat::SpriteId> icons = {p->sprt_slot_empty,
                                         p->ability[actors::ability_jetpack].ability_icon};
    for (const auto& r : p->powerup) icons.push_back(r.powerup_icon);
    for (plat::SpriteId id : icons) {
        const plat::Sprite* spr = plat::sprite_data(id);
        ASSERT_NE(spr, nullptr);
        EXPECT_FALSE(spr->placeholder) << spr->name;
    }
}

}  // namespace
