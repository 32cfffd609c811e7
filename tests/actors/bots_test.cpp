/*
 * Checks the companion bots one step at a time: following their owner, fading at death, and the
 * separate talents of Vox, Kay and Ilo. A case puts a motionless character in a headless run,
 * makes a bot through the equipped store row or by hand, then steps the game and compares
 * positions, states and run statistics with closed-form numbers. The bot's first step only adopts
 * its owner, so moves and searches begin on the second. Searches wait on a countdown that cases
 * set to 0 to force one or to 1e9 to rule one out. Statistics are compared with a value read
 * beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "actors/bots/o_bot_par.h"
#include "actors/hazards/o_alien_par.h"
#include "actors/hazards/turrets.h"
#include "actors/pickups/abilities.h"
#include "actors/pickups/powerups.h"
#include "actors/player/bot_reactions.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_orb_par.h"
#include "actors/store/o_store.h"
#include "core/globals.h"
#include "core/script.h"
#include "platform/assets/sprite.h"
#include "platform/loop/engine.h"
#include "platform/random/random.h"
#include "starsystems/o_starS.h"
#include "tests/actors/hazards_support.h"

namespace {

using namespace actors;

// The view spans y -1920 to 0; its top quarter, where the checks look, ends at y -1440.
class BotTest : public hazards_test::HazardGame {
  protected:
    // A character holding still at (x, y), made with `row` of the bots equipped (-4 none).
    o_player* player_with(int row, double x, double y) {
        // The row has to be in the store before the character is made, because the character
        // creates its bot during its own creation.
        plat::inst<o_store>()->item_equip[storefront_bot][0] = row;
        return still_player(x, y);
    }
    // A bot made by hand at (x, y) for `owner`; its first play step makes it follow.
    template <class T>
    T* bot_for(const o_player& owner, double x, double y) {
        // The bot exists before it has an owner, so set the owner before any step runs; the first
        // step reads it to decide what to follow.
        T* b = plat::create<T>(x, y, "lyr_bot");
        b->owner = owner.id;
        return b;
    }
    // A turret that holds its fire: it is made after the character, which sends turrets away.
    static o_turret_par* quiet_turret(test_support::TurretKind kind, double x, double y) {
        o_turret_par* t = test_support::place_turret(kind, x, y);
        t->player_exists = 0;
        return t;
    }
    // Steps until the bot's state is `state` or `max` steps have passed; the steps taken.
    int step_until_state(const o_bot_par& b, int state, int max) {
        // Returns 0 without stepping if the state already holds, and `max` if it was never
        // reached. Running out of steps does not fail by itself, so callers must check the state
        // or its effects afterwards.
        int n = 0;
        while (b.localState != state && n < max) {
            h->step();
            ++n;
        }
        return n;
    }
};

// =============================================================================================
// Creation and following

struct FollowCase {
    // Doubles as the suffix of the generated test name, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    int row;
    // Holds the function rather than its result, so the kind is asked for while the test runs and
    // not while the parameter table is being built.
    plat::KindId (*kind)();
};

// GoogleTest finds this by argument-dependent lookup and prints the name on a failure instead of
// the struct's raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class BotFollow : public BotTest, public ::testing::WithParamInterface<FollowCase> {};

// The character stands at -600, so the bot starts at -3600 and heads for -800, a gap of 2800. One
// move closes 140 and leaves it at -3460; after n moves 2800 * 0.95^n remains, about 360 at n =
// 40.
TEST_P(BotFollow, MadeThreeThousandAboveItClosesFivePercentOfTheGapToTwoHundredAboveEachStep) {
    o_player* p = player_with(GetParam().row, 540, -600);
    // Counting by the parent kind takes in the bots derived from it, so a second bot of another
    // sort would fail here too.
    ASSERT_EQ(h->count(o_bot_par::kind_id()), 1);
    auto* b = plat::inst<o_bot_par>();
    EXPECT_EQ(b->kind(), GetParam().kind());
    EXPECT_EQ(b->owner, p->id);
    // The owner must also be readable by its field name, where it comes back as a double.
    EXPECT_EQ(plat::field_read(*b, "owner", 0), double(p->id));
    EXPECT_DOUBLE_EQ(b->x, 540);
    EXPECT_DOUBLE_EQ(b->y, -3600);
    h->step();  // the first step only takes the owner as what it follows
    EXPECT_EQ(b->localState, botLS_follow);
    EXPECT_EQ(b->follow_targ, p->id);
    EXPECT_DOUBLE_EQ(b->y, -3600);
    for (int n = 1; n <= 40; ++n) {
        h->step();
        ASSERT_NEAR(b->y, -800 - 2800 * std::pow(0.95, n), 1e-6) << n;
        ASSERT_DOUBLE_EQ(b->x, 540) << n;
    }
    EXPECT_EQ(b->localState, botLS_follow);
}

INSTANTIATE_TEST_SUITE_P(
    EachBot, BotFollow,
    ::testing::Values(FollowCase{"vox", bot_vox, &o_bot_vox::kind_id},
                      FollowCase{"seph", bot_seph, &o_bot_seph::kind_id},
                      FollowCase{"kay", bot_kay, &o_bot_kay::kind_id},
                      FollowCase{"ilo", bot_ilo, &o_bot_ilo::kind_id}),
    [](const auto& info) { return std::string(info.param.name); });

// Three characters are made but the first has no bot equipped, so 0 + 1 + 1 bots stand at the end.
// No step runs in between.
TEST_F(BotTest, WithNoBotEquippedThereIsNoneAndARunStartLeavesOnlyTheNewOnesBot) {
    player_with(core::kNone, 540, -600);
    EXPECT_EQ(h->count(o_bot_par::kind_id()), 0);
    player_with(bot_kay, 540, -600);
    player_with(bot_ilo, 540, -600);
    // Every character made its own; the run start removes the old ones before the new one.
    EXPECT_EQ(h->count(o_bot_par::kind_id()), 2);
}

// Off the vertical line it moves along the line through both, and turns the short way to face
// away from the character.
TEST_F(BotTest, OffToTheSideItStaysOnTheLineThroughBothAndTurnsTheShortWay) {
    o_player* p = still_player(540, -600);
    auto* b = bot_for<o_bot_seph>(*p, 540 + 700, -600 - 700);
    h->step();
    // Measured after the adopting step, which does not move the bot, so d0 is still the starting
    // distance of about 990.
    const double d0 = std::hypot(b->x - p->x, b->y - p->y);
    h->step();
    // Away from the character at 45 degrees is 315; from 0 it goes down through 360.
    EXPECT_DOUBLE_EQ(b->image_angle, 360 - 0.1 * 45);
    // Starts at 2 because the step before the angle check was already the first move; together
    // they make the 30 moves in the power below.
    for (int n = 2; n <= 30; ++n) h->step();
    // Equal and opposite offsets mean the bot is still on the 45 degree line it started on, y
    // growing downwards.
    EXPECT_NEAR(b->x - p->x, -(b->y - p->y), 1e-6);
    EXPECT_NEAR(std::hypot(b->x - p->x, b->y - p->y), 200 + (d0 - 200) * std::pow(0.95, 30), 1e-6);
    // A tenth of the remaining turn is taken each step, so the 45 degrees have shrunk far below
    // the tolerance by now.
    for (int n = 0; n < 200; ++n) h->step();
    EXPECT_NEAR(b->image_angle, 315, 1e-3);
}

// The move it made is measured back from where it ends: the drawn x-scale is 0.8 (1 - 0.2 p)
// and the y-scale 0.8 (1 + 0.2 p) for p = length / 50, with p at most 5.
TEST_F(BotTest, TheSpeedStretchFollowsTheMoveAndAFarMoveNeverMirrorsTheBody) {
    // Both bots head for y -800. The near one has a gap of 2800 and moves 140, so p = 2.8 and the
    // scales are 0.352 and 1.248. The far one has 40000 to go and moves 2000, so p would be 40;
    // held at 5 it gives an x-scale of exactly 0, where an uncapped p would turn it negative and
    // flip the body.
    o_player* p = still_player(540, -600);
    auto* near = bot_for<o_bot_seph>(*p, 540, -3600);
    auto* far = bot_for<o_bot_seph>(*p, 540, -40800);
    // One step to adopt the owner and one to move; the numbers below are for that single first
    // move.
    h->step(2);
    EXPECT_DOUBLE_EQ(near->move_dif_dist, 140);
    EXPECT_DOUBLE_EQ(near->move_dif_dir, 90);  // back up the way it came
    EXPECT_NEAR(near->image_xscale, 0.8 * (1 - 0.2 * 2.8), 1e-12);
    EXPECT_NEAR(near->image_yscale, 0.8 * (1 + 0.2 * 2.8), 1e-12);
    EXPECT_DOUBLE_EQ(far->move_dif_dist, 2000);
    EXPECT_DOUBLE_EQ(far->image_xscale, 0);
    EXPECT_DOUBLE_EQ(far->image_yscale, 0.8 * 2);
    // At rest the body is back at its base scale.
    h->step(600);
    EXPECT_NEAR(near->image_xscale, 0.8, 1e-6);
}

// =============================================================================================
// The death fade

TEST_F(BotTest, SentToItsDeathInPlayItFadesOverSixtyFramesAndIsGoneOnTheNext) {
    o_player* p = still_player(540, -600);
    auto* b = bot_for<o_bot_kay>(*p, 540, -800);
    // The id is kept because `b` dangles once the bot is destroyed, and existence is asked for
    // after that.
    const plat::InstId id = b->id;
    h->step(3);
    // The state is written directly, so the fade is tested apart from whatever normally sends a
    // bot to its death.
    b->localState = botLS_death;
    // The eases' first update shows their start, the 61st their end.
    h->step();
    EXPECT_DOUBLE_EQ(b->image_alpha, 1);
    double alpha = 1;
    // Alpha must drop strictly on each of the 60 steps, so a fade that pauses or jumps ahead fails
    // at the step where it happens. The bot still exists at alpha 0 and goes one step later.
    for (int n = 1; n <= 60; ++n) {
        h->step();
        ASSERT_TRUE(plat::instance_exists(id)) << n;
        EXPECT_LT(b->image_alpha, alpha) << n;
        alpha = b->image_alpha;
    }
    EXPECT_DOUBLE_EQ(b->image_alpha, 0);
    EXPECT_DOUBLE_EQ(b->image_xscale, 0);
    EXPECT_DOUBLE_EQ(b->image_yscale, 0);
    h->step();
    EXPECT_FALSE(plat::instance_exists(id));
}

TEST_F(BotTest, AtTheEndOfARunEveryBotFadesWhateverItsStateAndDisappears) {
    o_player* p = player_with(bot_vox, 540, -600);
    auto* v = plat::inst<o_bot_vox>();
    const plat::InstId id = v->id;
    h->step(5);
    // This trigger has a chance of 100, so the bot is certain to be active when the run ends.
    scr_bot_vox_reaction_trigger(voxTrg_astronaut_save);
    ASSERT_EQ(v->localState, botLS_active);
    scr_player_kill(*p, "quit");
    int n = 0;
    while (plat::instance_exists(id) && n < 200) {
        h->step();
        ++n;
    }
    EXPECT_FALSE(plat::instance_exists(id));
    // The fade alone takes a little over 60 steps. The lower bound rules out a bot that vanishes
    // at once, the upper one a bot that first finishes showing its face; the slack covers the
    // steps the ending needs to reach it.
    EXPECT_GE(n, 60);
    EXPECT_LE(n, 70);
}

// =============================================================================================
// Vox

struct VoxCase {
    // One row per trigger: the chance it passes, as used in the draw, and the sprite name of the
    // face it must show.
    VoxReactionTrigger trigger;
    int chance;
    const char* face;
};

// Also serves as the list of triggers to offer when Vox is not there, so a trigger added here is
// covered by both tests.
const VoxCase kVoxCases[] = {
    {voxTrg_land, 10, "spr_bot_vox_face_land"},
    {voxTrg_land_orbit, 10, "spr_bot_vox_face_land"},
    {voxTrg_col_asteroid, 50, "spr_bot_vox_face_bump"},
    {voxTrg_astronaut_save, 100, "spr_bot_vox_face_cheer"},
    {voxTrg_col_wall, 40, "spr_bot_vox_face_bump"},
    {voxTrg_powerup, 100, "spr_bot_vox_face_pickup"},
    {voxTrg_ability, 100, "spr_bot_vox_face_pickup"},
    {voxTrg_drkMtr, 10, "spr_bot_vox_face_pickup"},
    {voxTrg_drkMtr_double, 100, "spr_bot_vox_face_cheer"},
    {voxTrg_drkMtr_super, 100, "spr_bot_vox_face_cheer"},
    {voxTrg_star_orbit, 100, "spr_bot_vox_face_cheer"},
    {voxTrg_alien_still_kill, 80, "spr_bot_vox_face_alienKill"},
    {voxTrg_alien_move_kill, 80, "spr_bot_vox_face_alienKill"},
    {voxTrg_star_onCam, 100, "spr_bot_vox_face_star"},
    {voxTrg_starS_new, 100, "spr_bot_vox_face_cheer"},
};

// Chance c passes in (c + 1) of 101 draws; 100 always, drawing nothing.
TEST_F(BotTest, VoxReactsToEachTriggerWithItsChanceAndFace) {
    o_player* p = still_player(540, -600);
    auto* v = bot_for<o_bot_vox>(*p, 540, -800);
    h->step(2);
    // A multiple of 101, which makes the expected counts whole: chance 10 gives 20200 * 11 / 101 =
    // 2200 passes. The standard deviation is then about 44, so counts from 2023 to 2377 are
    // accepted.
    constexpr int kTrials = 20200;
    for (const VoxCase& c : kVoxCases) {
        SCOPED_TRACE(c.trigger);
        // Looked up and checked first, since a misspelt name would otherwise compare faces with
        // the no-sprite value.
        const plat::SpriteId face = plat::sprite_find(c.face);
        ASSERT_NE(face, plat::kNoSprite);
        int passed = 0;
        const double acts = stat(botActivations);
        for (int i = 0; i < (c.chance == 100 ? 3 : kTrials); ++i) {
            // An active Vox ignores triggers, so state and face are put back before each try. No
            // step runs inside the loop, which is why the bot never returns to following by
            // itself.
            v->localState = botLS_follow;
            v->reaction_sprt_crnt = v->reaction_sprt_idle;
            scr_bot_vox_reaction_trigger(c.trigger);
            if (v->localState != botLS_active) continue;
            ++passed;
            EXPECT_EQ(v->reaction_sprt_crnt, face);
            // The face starts at scale 0 and grows in over the following steps, while the
            // countdown of 120 frames starts full.
            EXPECT_DOUBLE_EQ(v->reaction_scl, 0);
            EXPECT_DOUBLE_EQ(v->active_show_cD_crnt, 120);
        }
        // A trigger that fails its draw must not count as an activation, so the statistic grows by
        // exactly the passes.
        EXPECT_DOUBLE_EQ(stat(botActivations), acts + passed);
        if (c.chance == 100) {
            EXPECT_EQ(passed, 3);
        } else {
            const double pr = (c.chance + 1) / 101.0;
            const double sd = std::sqrt(kTrials * pr * (1 - pr));
            // Four standard deviations keep a correct chance from failing by bad luck in practice.
            EXPECT_NEAR(passed, kTrials * pr, 4 * sd);
        }
    }
}

// A sure reaction draws only the sound's pick from the game's stream; an offer while the face
// shows draws nothing at all.
TEST_F(BotTest, ASureReactionDrawsOnlyTheSoundsPick) {
    o_player* p = still_player(540, -600);
    auto* v = bot_for<o_bot_vox>(*p, 540, -800);
    h->step(2);
    // `r` refers to the game's live stream, while `one_pick` is a copy taken before the trigger.
    // Advancing the copy by the one expected draw gives the state the live stream must reach;
    // comparing digests shows any extra or missing draw.
    plat::RandomStream& r = plat::game_random();
    plat::RandomStream one_pick = r;
    one_pick.next_below(2);
    scr_bot_vox_reaction_trigger(voxTrg_star_onCam);
    ASSERT_EQ(v->localState, botLS_active);
    EXPECT_EQ(r.state_digest(), one_pick.state_digest());
    // Landing has a chance of 10 and would need a draw if it were considered, so an unchanged
    // digest proves the offer is dropped before the chance is rolled.
    scr_bot_vox_reaction_trigger(voxTrg_land);
    EXPECT_EQ(r.state_digest(), one_pick.state_digest());
}

TEST_F(BotTest, VoxShowsAFaceForTwoSecondsRegrowsItsIdleFaceAndIgnoresTriggersMeanwhile) {
    o_player* p = still_player(540, -600);
    auto* v = bot_for<o_bot_vox>(*p, 540, -800);
    h->step(2);
    const plat::SpriteId cheer = plat::sprite_find("spr_bot_vox_face_cheer");
    scr_bot_vox_reaction_trigger(voxTrg_astronaut_save);
    // Read after the first reaction has counted, so the equal value at the end means none of the
    // offers made in the meantime counted.
    const double acts = stat(botActivations);
    // The countdown starts at 120 and the cheering face must last through 119 steps. A different
    // sure trigger is offered after each one, so accepting it would show as another face.
    for (int n = 1; n <= 119; ++n) {
        h->step();
        scr_bot_vox_reaction_trigger(voxTrg_star_onCam);
        ASSERT_EQ(v->reaction_sprt_crnt, cheer) << n;
        ASSERT_EQ(v->localState, botLS_active) << n;
    }
    EXPECT_DOUBLE_EQ(v->reaction_scl, 1);
    h->step();
    // Step 120 swaps in the idle face at scale 0, but the bot stays active until that face has
    // grown back. Triggers are still refused during the regrowth, and the bot follows again once
    // the scale reaches 1.
    EXPECT_EQ(v->reaction_sprt_crnt, v->reaction_sprt_idle);
    EXPECT_DOUBLE_EQ(v->reaction_scl, 0);
    int regrow = 0;
    // The limit of 100 only stops an endless loop; the bounds on `regrow` below are the real
    // check.
    while (v->localState == botLS_active && regrow < 100) {
        scr_bot_vox_reaction_trigger(voxTrg_powerup);
        EXPECT_EQ(v->reaction_sprt_crnt, v->reaction_sprt_idle);
        h->step();
        ++regrow;
    }
    EXPECT_EQ(v->localState, botLS_follow);
    EXPECT_DOUBLE_EQ(v->reaction_scl, 1);
    EXPECT_GT(regrow, 15);
    EXPECT_LT(regrow, 30);
    EXPECT_DOUBLE_EQ(stat(botActivations), acts);
    scr_bot_vox_reaction_trigger(voxTrg_powerup);
    EXPECT_EQ(v->localState, botLS_active);
}

TEST_F(BotTest, WithAnotherBotOrNoneTheTriggersDoNothing) {
    std::vector<VoxReactionTrigger> offered;
    // The hook hears of an offer whichever bot is along, so the count below shows that the
    // triggers did arrive and were dropped by the reaction, not lost earlier.
    vox_reaction_hook_set([&](VoxReactionTrigger t) { offered.push_back(t); });
    player_with(bot_kay, 540, -600);
    auto* k = plat::inst<o_bot_kay>();
    h->step(2);
    const double acts = stat(botActivations);
    for (const VoxCase& c : kVoxCases) scr_bot_vox_reaction_trigger(c.trigger);
    EXPECT_EQ(k->localState, botLS_follow);
    EXPECT_DOUBLE_EQ(stat(botActivations), acts);
    EXPECT_EQ(offered.size(), std::size(kVoxCases));
    // With the bot destroyed, the same offers now run with no bot at all.
    plat::instance_destroy(k->id);
    for (const VoxCase& c : kVoxCases) scr_bot_vox_reaction_trigger(c.trigger);
    EXPECT_DOUBLE_EQ(stat(botActivations), acts);
    // The hook captures `offered` by reference, so it must be cleared before the vector goes out
    // of scope or a later trigger would write to a dead object.
    vox_reaction_hook_set({});
}

// =============================================================================================
// Kay

TEST_F(BotTest, KayLetsAnAbilityOrbGoAsItsFirstTarget) {
    o_player* p = still_player(540, -600);
    // The ability orb is the sole orb in the top quarter and so the first target. Kay gives up the
    // search there instead of looking further.
    test_support::place_orb_ability(540, -1700, ability_jetpack);
    test_support::place_drkMtr(300, -1000);  // below the top quarter
    settle();
    auto* k = bot_for<o_bot_kay>(*p, 540, -800);
    k->active_check_cD_crnt = 0;
    const double acts = stat(botActivations);
    h->step(3);
    EXPECT_EQ(k->localState, botLS_follow);
    EXPECT_TRUE(k->moveTo_targ_list.empty());
    // The first step adopts the owner, the second runs the due check and resets the countdown to
    // 60, and the third counts it down to 59.
    EXPECT_DOUBLE_EQ(k->active_check_cD_crnt, 60 - 1);
    EXPECT_DOUBLE_EQ(stat(botActivations), acts);
}

// The first orb in the top quarter and every other orb within 300 units of it make the route;
// Kay flies over them all and collects only the dark matter.
TEST_F(BotTest, KayFliesItsRouteOverEveryOrbNearTheFirstAndCollectsOnlyDarkMatter) {
    o_player* p = still_player(540, -600);
    // Distances from d1 are about 158 to the ability, 180 to the powerup, 283 to d2 and 652 to
    // `far`. d2 lies below the -1440 line, so it joins through its distance to d1, while `far` is
    // inside the top quarter and still left out.
    auto* d1 = test_support::place_drkMtr(300, -1600);
    auto* ab = test_support::place_orb_ability(450, -1550, ability_jetpack);
    auto* pw = test_support::place_orb_powerup(200, -1450, pwrup_player_spd_incr);
    auto* d2 = test_support::place_drkMtr_double(500, -1400);
    auto* far = test_support::place_drkMtr(950, -1650);
    settle();
    auto* k = bot_for<o_bot_kay>(*p, 540, -800);
    k->active_check_cD_crnt = 0;
    const double acts = stat(botActivations), by_bot = stat(darkMatterCollectedByBot);
    // Rewards are read now because the orbs may be gone after they are collected.
    const double reward = d1->reward_drkMtr + d2->reward_drkMtr;
    h->step(2);
    ASSERT_EQ(k->localState, botLS_active);
    EXPECT_EQ(k->moveTo_targ_list, (std::vector<plat::InstId>{d1->id, ab->id, pw->id, d2->id}));
    EXPECT_EQ(k->sprt_crnt, k->sprt_active);
    EXPECT_DOUBLE_EQ(stat(botActivations), acts + 1);
    EXPECT_TRUE(last_sfx_is(core::snd_bot_kay_active));
    h->step();
    EXPECT_EQ(k->moveTo_targ, d1->id);
    // The search and the first leg fall on separate steps: the route was filled on the step
    // before, and this one picks d1 and starts at the first leg's speed of 15.
    EXPECT_DOUBLE_EQ(k->moveTo_spd, 15);
    const plat::InstId ab_id = ab->id, pw_id = pw->id, far_id = far->id;
    bool trail = false;
    int n = 0;
    while (k->localState == botLS_active && n < 400) {
        h->step();
        ++n;
        // Legs average 15 units a step or less, so a move above 30 shows that the ease bunches the
        // motion together.
        trail |= k->move_dif_dist > 30;
    }
    EXPECT_EQ(k->localState, botLS_follow);
    EXPECT_EQ(k->sprt_crnt, k->sprt_idle);
    EXPECT_TRUE(k->moveTo_targ_list.empty());
    EXPECT_TRUE(trail);
    EXPECT_DOUBLE_EQ(stat(darkMatterCollectedByBot), by_bot + reward);
    // Looked up by id, not through the old pointers. The first two were flown over and the third
    // never was on the route; none may be activated.
    for (plat::InstId id : {ab_id, pw_id, far_id}) {
        const auto* o = plat::inst_get<o_orb_par>(id);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->activated, 0);
    }
}

TEST_F(BotTest, KayCollectsDarkMatterItTouchesWhileItOnlyFollows) {
    o_player* p = still_player(540, -600);
    // Both orbs lie below the top quarter, so a search cannot pick them and only touch counts. Kay
    // sinks from -2000 towards -800 and passes both; after 59 moves about 58 units are left.
    auto* pw = test_support::place_orb_powerup(540, -1100, pwrup_player_spd_incr);
    auto* d = test_support::place_drkMtr(540, -1300);
    settle();
    auto* k = bot_for<o_bot_kay>(*p, 540, -2000);
    const double by_bot = stat(darkMatterCollectedByBot), reward = d->reward_drkMtr;
    const plat::InstId pw_id = pw->id;
    h->step(60);
    EXPECT_EQ(k->localState, botLS_follow);
    EXPECT_DOUBLE_EQ(stat(darkMatterCollectedByBot), by_bot + reward);
    const auto* left = plat::inst_get<o_orb_par>(pw_id);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->activated, 0);
}

// =============================================================================================
// Ilo

// An older alien stands in the top quarter too; the turret goes first, the alien at the next
// check, 180 frames on.
TEST_F(BotTest, IloBreaksTheTurretBeforeItKillsTheAlien) {
    o_player* p = still_player(540, -300);
    o_planet_par* pl = test_support::place_planet(planet_medium, 200, -1800);
    auto* alien = test_support::place_alien(*pl, false, 270);
    auto* t = quiet_turret(test_support::TurretKind::bullet, 850, -1650);
    settle();
    auto* ilo = bot_for<o_bot_ilo>(*p, 540, -500);
    // The first check comes after 60 frames and later ones after 180, so the 200 steps allowed
    // further down are enough for the alien's turn.
    EXPECT_DOUBLE_EQ(ilo->active_check_cD_crnt, 60);
    EXPECT_DOUBLE_EQ(ilo->active_check_cD_crnt_max, 180);
    ilo->active_check_cD_crnt = 0;
    const double bullets = stat(bulletTurretsKilledByBot), aliens = stat(aliensKilledByBot);
    const double killed = stat(aliensKilled);
    h->step(2);
    ASSERT_EQ(ilo->localState, botLS_active);
    // The route holds the turret alone although the alien is in range as well: Ilo takes one
    // target per search.
    EXPECT_EQ(ilo->moveTo_targ_list, std::vector<plat::InstId>{t->id});
    EXPECT_TRUE(last_sfx_is(core::snd_bot_ilo_active_a) ||
                last_sfx_is(core::snd_bot_ilo_active_b));
    // Kept as an id because a broken turret is destroyed once it has shrunk away.
    const plat::InstId t_id = t->id;
    step_until_state(*ilo, botLS_follow, 300);
    // Broken, it shrinks away; it may already be gone.
    if (const auto* left = plat::inst_get<o_turret_par>(t_id)) {
        EXPECT_EQ(left->hit, 1);
        // Compared with `>=` since the turret may already have moved on to a later state than
        // death.
        EXPECT_GE(left->localState, lS_death);
    }
    EXPECT_DOUBLE_EQ(stat(bulletTurretsKilledByBot), bullets + 1);
    EXPECT_EQ(h->log_count("BOT KILL BULLET"), 1);
    EXPECT_EQ(alien->hit, 0);
    const plat::InstId alien_id = alien->id;
    step_until_state(*ilo, botLS_active, 200);
    EXPECT_EQ(ilo->moveTo_targ_list, std::vector<plat::InstId>{alien_id});
    step_until_state(*ilo, botLS_follow, 300);
    EXPECT_DOUBLE_EQ(stat(aliensKilledByBot), aliens + 1);
    // A kill by the bot counts twice over: in the bot's own statistic and in the general one for
    // aliens.
    EXPECT_DOUBLE_EQ(stat(aliensKilled), killed + 1);
}

// Ties a turret kind to the statistic and the log line its break must produce.
struct TurretCase {
    const char* name;
    test_support::TurretKind kind;
    StarSystemStat stat;
    const char* line;
};

void PrintTo(const TurretCase& c, std::ostream* os) {
    *os << c.name;
}

class IloTurret : public BotTest, public ::testing::WithParamInterface<TurretCase> {};

// Touched once it breaks and counts by its kind; touched again, or already broken, nothing.
TEST_P(IloTurret, ABreakCountsByKindAndABrokenTurretGivesNothing) {
    const TurretCase& c = GetParam();
    o_player* p = still_player(540, -300);
    auto* t = quiet_turret(c.kind, 400, -1000);
    auto* broken = quiet_turret(c.kind, 800, -1000);
    // Marked as hit but left idle, so it is still there to be touched and only the mark tells it
    // from a whole turret.
    broken->hit = 1;
    settle();
    const double before = stat(c.stat);
    // Ilo is placed right on the turret. With nothing to follow it stays put, and the huge
    // countdown rules out a search, so what follows comes from touch alone.
    auto* ilo = bot_for<o_bot_ilo>(*p, 400, -1000);
    ilo->follow_targ = plat::noone;
    ilo->localState = botLS_follow;
    ilo->active_check_cD_crnt = 1e9;
    h->step();
    EXPECT_EQ(t->hit, 1);
    EXPECT_EQ(t->localState, lS_death);
    EXPECT_DOUBLE_EQ(stat(c.stat), before + 1);
    EXPECT_EQ(h->log_count(c.line), 1);
    // Ilo still overlaps the turret for these steps; the count must not rise again while it
    // shrinks.
    h->step(3);
    EXPECT_DOUBLE_EQ(stat(c.stat), before + 1);
    // Set on the broken one: no state change, count or line.
    ilo->x = broken->x;
    ilo->y = broken->y;
    h->step(2);
    EXPECT_EQ(broken->localState, lS_idle);
    EXPECT_DOUBLE_EQ(stat(c.stat), before + 1);
    EXPECT_EQ(h->log_count(c.line), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, IloTurret,
    ::testing::Values(
        TurretCase{"bullet", test_support::TurretKind::bullet, bulletTurretsKilledByBot,
                   "BOT KILL BULLET"},
        TurretCase{"laser", test_support::TurretKind::laser, laserTurretsKilledByBot,
                   "BOT KILL LASER"},
        TurretCase{"missile", test_support::TurretKind::missile, missileTurretsKilledByBot,
                   "BOT KILL MISSILE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BotTest, IloStillFliesAtABrokenTurretAndBreaksNothing) {
    o_player* p = still_player(540, -300);
    auto* t = quiet_turret(test_support::TurretKind::missile, 700, -1600);
    // The search does not look at this mark, so the turret is still chosen and flown to; the mark
    // matters at the touch, where nothing is counted or logged.
    t->hit = 1;
    settle();
    auto* ilo = bot_for<o_bot_ilo>(*p, 540, -500);
    ilo->active_check_cD_crnt = 0;
    h->step(2);
    ASSERT_EQ(ilo->localState, botLS_active);
    const double before = stat(missileTurretsKilledByBot);
    step_until_state(*ilo, botLS_follow, 300);
    EXPECT_EQ(ilo->localState, botLS_follow);
    // The flight really led to the turret at x 700, so the unchanged statistic is not due to Ilo
    // staying away.
    EXPECT_NEAR(ilo->moveTo_targ_x, 700, 1e-9);
    EXPECT_EQ(t->localState, lS_idle);
    EXPECT_DOUBLE_EQ(stat(missileTurretsKilledByBot), before);
    EXPECT_FALSE(h->log_has("BOT KILL"));
}

// =============================================================================================
// The route and its legs

class BotRoute : public BotTest {
  protected:
    // Kay on a route of its own, entered as a check would enter it.
    o_bot_kay* kay_on(std::vector<plat::InstId> route, double x, double y) {
        // Each call makes a new character and a new bot, so a second call in one test leaves the
        // earlier pair in the game.
        o_player* p = still_player(540, -300);
        auto* k = bot_for<o_bot_kay>(*p, x, y);
        // Keeps a search from replacing the hand-made route while the test runs.
        k->active_check_cD_crnt = 1e9;
        // Lets the bot adopt its owner and enter following without moving, so it still stands at
        // (x, y). The route goes in afterwards, and the caller's next step starts its first leg.
        h->step();
        k->moveTo_targ_list = std::move(route);
        scr_bot_route_start(*k);
        return k;
    }
    // Makes a real orb and destroys it, giving an id that was once valid and now refers to
    // nothing, as when an orb on the route is taken by someone else.
    static plat::InstId gone_orb() {
        auto* o = test_support::place_orb_ability(100, -1000, ability_jetpack);
        const plat::InstId id = o->id;
        plat::instance_destroy(id);
        return id;
    }
};

TEST_F(BotRoute, GoneEntriesAreSkippedAndAnOffCameraOneEndsTheRouteWhereItStands) {
    const plat::InstId gone = gone_orb();
    // The view ends at -1920, so the orb at -2600 is off camera while the one at -1000 is on it.
    auto* off = test_support::place_orb_ability(540, -2600, ability_jetpack);
    auto* on = test_support::place_orb_ability(540, -1000, ability_jetpack);
    settle();
    o_bot_kay* k = kay_on({gone, off->id, on->id}, 540, -600);
    h->step();
    EXPECT_EQ(k->localState, botLS_follow);
    EXPECT_EQ(k->sprt_crnt, k->sprt_idle);
    EXPECT_EQ(k->moveTo_targ, plat::noone);
    // The gone entry was dropped, but the off-camera one stays at the head and the visible orb
    // behind it is never tried. Skipping and ending both happen within a single step.
    EXPECT_EQ(k->moveTo_targ_list, (std::vector<plat::InstId>{off->id, on->id}));
}

TEST_F(BotRoute, PastGoneEntriesTheLegStartsAndTheLastEntryTakesTheLastLegsEase) {
    const plat::InstId gone = gone_orb(), gone2 = gone_orb();
    auto* a = test_support::place_orb_ability(540, -1000, ability_jetpack);
    settle();
    o_bot_kay* k = kay_on({gone, gone2, a->id}, 540, -600);
    // Set after the route starts but before the step, because the ease is chosen when a leg
    // begins.
    k->moveTo_ease_scrpt_last = core::EaseId::linear;
    h->step();
    EXPECT_EQ(k->moveTo_targ, a->id);
    EXPECT_EQ(k->moveTo_targ_list, std::vector<plat::InstId>{a->id});
    // The choice depends on the number of entries when looking for the next target, counted before
    // the gone ones are dropped. Three entries therefore give the normal ease although one real
    // orb is left; the single-entry route below gets the last leg's ease.
    EXPECT_EQ(k->moveTo_ease_scrpt, core::EaseId::inOutBack);  // three entries at the search
    EXPECT_DOUBLE_EQ(k->moveTo_t_max, 400.0 / 15);
    // Its top away from the orb straight above: upside down.
    EXPECT_DOUBLE_EQ(k->moveTo_targ_rot, 180);

    o_bot_kay* k2 = kay_on({a->id}, 540, -600);
    k2->moveTo_ease_scrpt_last = core::EaseId::linear;
    h->step();
    EXPECT_EQ(k2->moveTo_ease_scrpt, core::EaseId::linear);
}

// Three legs each as long as its distance over its speed: 100 / 15 frames is not whole, and the
// bot still ends exactly on the point.
TEST_F(BotRoute, ALegOfNoLengthEndsAtOnceAndAFractionalOneEndsExactlyOnItsPoint) {
    auto* a = test_support::place_orb_ability(540, -1000, ability_jetpack);
    auto* b = test_support::place_orb_ability(540, -1100, ability_jetpack);
    settle();
    o_bot_kay* k = kay_on({a->id, b->id}, 540, -1000);
    h->step();
    EXPECT_EQ(k->moveTo_targ, a->id);
    // The bot already stands on the orb, so the duration is 0 / 15 = 0. Dividing elapsed time by
    // it would give a position that is not a number, which the finite check after the next step
    // would catch.
    EXPECT_DOUBLE_EQ(k->moveTo_t_max, 0);
    h->step();  // the empty leg ends; the next starts at the later legs' speed
    EXPECT_TRUE(std::isfinite(k->x) && std::isfinite(k->y));
    EXPECT_DOUBLE_EQ(k->x, 540);
    EXPECT_DOUBLE_EQ(k->y, -1000);
    EXPECT_EQ(k->moveTo_targ, b->id);
    // Later legs fly at 10 instead of 15, so 100 units take 10 steps.
    EXPECT_DOUBLE_EQ(k->moveTo_spd, 10);
    EXPECT_DOUBLE_EQ(k->moveTo_t_max, 10);
    // A whole leg is there after its duration, holds one step more and then ends.
    for (int n = 0; n < 10; ++n) h->step();
    EXPECT_DOUBLE_EQ(k->y, -1100);
    h->step();
    EXPECT_EQ(k->moveTo_targ, b->id);
    EXPECT_DOUBLE_EQ(k->y, -1100);
    h->step();
    EXPECT_EQ(k->localState, botLS_follow);
    EXPECT_TRUE(k->moveTo_targ_list.empty());

    auto* c = test_support::place_orb_ability(540, -1500, ability_jetpack);
    settle();
    o_bot_kay* k2 = kay_on({c->id}, 540, -1400);
    h->step();
    ASSERT_EQ(k2->moveTo_targ, c->id);
    // 100 / 15 is about 6.67, so the bot is still short of the point after step 6 and the end
    // falls inside step 7.
    EXPECT_DOUBLE_EQ(k2->moveTo_t_max, 100.0 / 15);
    for (int n = 1; n <= 6; ++n) {
        h->step();
        EXPECT_NE(k2->y, -1500) << n;
    }
    h->step();  // elapsed 7, past the end: the ease stops at its end
    EXPECT_DOUBLE_EQ(k2->y, -1500);
    EXPECT_DOUBLE_EQ(k2->x, 540);
    h->step();
    EXPECT_EQ(k2->localState, botLS_follow);
}

TEST_F(BotRoute, AFrameOfThirtyStepsPutsTheBotOnTheLegsEndAndNoFurther) {
    auto* a = test_support::place_orb_ability(540, -750, ability_jetpack);
    settle();
    o_bot_kay* k = kay_on({a->id}, 540, -600);
    // Starts the leg of 150 / 15 = 10 frames; the next step brings the elapsed time to 1.
    h->step();
    ASSERT_DOUBLE_EQ(k->moveTo_t_max, 10);
    h->step();
    // Half a second at 60 steps a second is 30 steps, taken as one update: elapsed time goes from
    // 1 to 31, far beyond the 10 the leg lasts. Position must be held at the leg's end rather than
    // carried past it. The normal frame length is put back afterwards.
    h->set_frame_us(500000);
    h->step();
    h->set_frame_us(1000000 / 60);
    EXPECT_DOUBLE_EQ(k->moveTo_t_crnt, 31);
    EXPECT_NEAR(k->x, 540, 1e-9);
    EXPECT_NEAR(k->y, -750, 1e-9);
    EXPECT_GE(k->image_xscale, 0);
}

}  // namespace
