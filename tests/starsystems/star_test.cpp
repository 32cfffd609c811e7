#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "actors/pickups/powerups.h"
#include "actors/player/bot_reactions.h"
#include "actors/player/o_player.h"
#include "actors/score/o_score.h"
#include "actors/starsobj/o_starS_obj_par.h"
#include "actors/store/o_store.h"
#include "core/camera/o_cam.h"
#include "core/fx/o_vis.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "platform/math/angle.h"
#include "platform/particles/particles.h"
#include "platform/random/random.h"
#include "platform/room/room.h"
#include "starsystems/o_star.h"
#include "starsystems/o_starS.h"
#include "tests/support/harness.h"
#include "tests/support/star_run.h"
#include "tests/support/world.h"

namespace {

using core::gameState;
using core::gS_set;
using starsystems::o_star;
using starsystems::o_starS;

// Where the star stands until play begins; from the menu's camera position it is in view here.
constexpr double kStarRestY = 2464;
// Far enough below the resting view that the star is out of it.
constexpr double kStarOutOfViewY = 6000;

// A star-system object that only sits where it is put, so its state shows what the star did.
class o_star_test_rock : public actors::o_starS_obj_par {
    PLAT_KIND(o_star_test_rock, actors::o_starS_obj_par)
  public:
    void ev_create() override {
        // The parent's creation runs first so that the idle state set below is the one that stays.
        o_starS_obj_par::ev_create();
        sprite_index = plat::sprite_get("spr_orb_drkMtr");
        localState = actors::lS_idle;
    }
};

// A holder of the run start's finish flag that never finishes, so the state stays.
class o_star_test_holder : public plat::Instance {
    PLAT_KIND(o_star_test_holder, plat::Instance)
  public:
    double gS_fin_playStart = 0;
    PLAT_NAMED_FIELDS(gS_fin_playStart)
};

class StarGame : public test_support::StarRunGame {
  protected:
    // The view stays where the menu left it.
    void start_run(int system) {
        auto* cam = h.find<core::o_cam>();
        // Read before the run starts, since starting it may move the camera, and the star heights
        // used in these tests are in or out of view from this position.
        const double cam_x = cam->x, cam_y = cam->y;
        StarRunGame::start_run(system);
        test_support::camera_place(cam_x, cam_y);
    }

    // With star_col_kill at 1 the star may burn the rock during play; with 0 play spares it,
    // though other states and a catch-up jump do not.
    o_star_test_rock* rock(double x, double y, int star_col_kill = 1) {
        auto* r = plat::create<o_star_test_rock>(x, y, "lyr_asteroid");
        r->star_col_kill = star_col_kill;
        return r;
    }
    static bool dead(const o_star_test_rock* r) { return r->localState == actors::lS_death; }

    // Steps to the next frame of tick phase 0; false when a rock died before it.
    bool step_to_phase0(const std::vector<o_star_test_rock*>& rocks) {
        // One full cycle of the tick counter fits in 24 frames. The phase is tested before the
        // rocks, so a death in the phase 0 frame itself returns true and is left for the caller to
        // judge, while an earlier one returns false.
        for (int i = 0; i < 24; ++i) {
            h.step();
            if (core::tick_now == 0) return true;
            for (const auto* r : rocks)
                if (dead(r)) return false;
        }
        return false;
    }

    void star_move_to(double y) {
        star->y = y;
        // The sprite behind the star lives on a layer with a y of its own, so both have to be
        // moved together.
        plat::layer_sprite_y(star->sprt_back, y);
    }

    double catchups() const {
        const auto* sc = h_score();
        // Jumps are counted per system, so this reads the entry of the current one. A result of -1
        // means there is no score object, which keeps it apart from a count of 0.
        return sc ? sc->score_starS_crnt[size_t(ss->starS_crnt)][actors::starCatchups] : -1;
    }
    const actors::o_score* h_score() const { return plat::inst<actors::o_score>(); }

};

// ---------------------------------------------------------------------------------------------
// Kills on tick phase 0

struct KillCase {
    const char* what;
    core::GameState state;
    double star_y;
    bool marked_die, unmarked_die;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.what;
}

class StarKill : public StarGame, public ::testing::WithParamInterface<KillCase> {};

TEST_P(StarKill, OnPhaseZeroTheStarBurnsWhatItOverlapsAsTheStateAllows) {
    const KillCase c = GetParam();
    star_move_to(c.star_y);
    // Two rocks lie 100 from the star's centre, one of them marked. The third lies 200 beyond the
    // rim and must survive in every case.
    auto* marked = rock(star->x, star->y + 100, 1);
    auto* unmarked = rock(star->x - 100, star->y, 0);
    auto* apart = rock(star->x, star->y - star->rad - 200, 0);
    // The run start would otherwise move on by itself before phase 0 comes round, and the kill
    // would be judged in the wrong state.
    if (c.state == core::gS_playStart) plat::create<o_star_test_holder>(0, 0, "lyr_player");
    gS_set(c.state);
    ASSERT_TRUE(step_to_phase0({marked, unmarked, apart})) << "a kill before phase 0";
    EXPECT_EQ(dead(marked), c.marked_die);
    EXPECT_EQ(dead(unmarked), c.unmarked_die);
    EXPECT_FALSE(dead(apart));
}

// Menu and pauses burn nothing; play burns marked rocks, and just while the star is in view; the
// remaining states burn both, even out of view. The rocks are placed relative to the star, so they
// overlap it at either height.
INSTANTIATE_TEST_SUITE_P(
    StarKillByState, StarKill,
    ::testing::Values(KillCase{"menu", core::gS_menu, kStarRestY, false, false},
                      KillCase{"pause", core::gS_pause, kStarRestY, false, false},
                      KillCase{"pauseOs", core::gS_pauseOs, kStarRestY, false, false},
                      KillCase{"play in view", core::gS_play, kStarRestY, true, false},
                      KillCase{"play out of view", core::gS_play, kStarOutOfViewY, false, false},
                      KillCase{"playStart", core::gS_playStart, kStarRestY, true, true},
                      KillCase{"playDeath", core::gS_playDeath, kStarRestY, true, true},
                      KillCase{"playScores", core::gS_playScores, kStarRestY, true, true},
                      KillCase{"agreement", core::gS_agreement, kStarRestY, true, true},
                      KillCase{"freeze", core::gS_freeze, kStarRestY, true, true},
                      KillCase{"out of view at rest", core::gS_playDeath, kStarOutOfViewY, true,
                               true}));

// ---------------------------------------------------------------------------------------------
// Rise and catch-up

class StarRise : public StarGame {};

TEST_F(StarRise, RunStartStandsStillThenPlayAcceleratesAFifthOfTheGapPerFrame) {
    star->spd_decr = 0.5;  // a previous run's power-ups
    start_run(0);
    EXPECT_EQ(star->y, kStarRestY);
    EXPECT_EQ(star->spd_crnt, 0);
    EXPECT_EQ(star->spd_decr, 0);
    EXPECT_EQ(star->spd_max, 4);
    double y = kStarRestY, spd = 0;
    for (int f = 0; f < 30; ++f) {
        h.step();
        // The model closes a fifth of the gap to 4 per frame and snaps once 0.1 or less is left.
        // From rest the speed goes 0.8, 1.44, 1.952; after frame 17 the gap is about 0.09, and
        // frame 18 lands on 4 exactly.
        spd = std::abs(4 - spd) > 0.1 ? spd + (4 - spd) * 0.2 : 4;
        // The speed changes before the star moves, so the first frame already lifts it by 0.8,
        // from 2464 to 2463.2.
        y -= spd;
        ASSERT_NEAR(star->spd_crnt, spd, 1e-9) << "frame " << f;
        ASSERT_NEAR(star->y, y, 1e-6) << "frame " << f;
    }
    EXPECT_EQ(star->spd_crnt, 4);
    EXPECT_DOUBLE_EQ(plat::layer_sprite_get_y(star->sprt_back), star->y);
}

TEST_F(StarRise, ANewSystemRaisesTheTargetAndTheSpeedFollowsThenSnaps) {
    start_run(0);
    // Skips the ramp from rest, so the gap at the change of system is exactly 5 - 4 = 1.
    star->spd_crnt = 4;
    scr_starS_starS_set(*ss, 1);
    double gap = 1;
    for (int f = 0; f < 20 && gap != 0; ++f) {
        h.step();
        // The gap is about 0.086 after eleven frames and snaps to 0 on the twelfth, well inside
        // the limit of 20.
        gap = gap > 0.1 ? gap * 0.8 : 0;
        ASSERT_NEAR(5 - star->spd_crnt, gap, 1e-9) << "frame " << f;
    }
    EXPECT_EQ(star->spd_crnt, 5);
}

TEST_F(StarRise, TheTutorialHoldsTheStarInTheFirstTwoSystemsOnly) {
    start_run(0);
    core::tutorial_active = true;
    // At full speed a star that stays put must be held by the tutorial and not merely be slow to
    // start.
    star->spd_crnt = star->spd_max;
    for (int sys : {0, 1}) {
        scr_starS_starS_set(*ss, sys);
        double before = star->y;
        h.step(5);
        EXPECT_EQ(star->y, before) << "system " << sys;
    }
    scr_starS_starS_set(*ss, 2);
    double before = star->y;
    h.step();
    EXPECT_LT(star->y, before);
    core::tutorial_active = false;
}

TEST_F(StarRise, ALongerFrameMovesTheStarFurther) {
    start_run(0);
    star->spd_crnt = star->spd_max;
    // Sol's speed of 4 is per sixtieth of a second, so a frame of three sixtieths must move the
    // star 4 * 3 = 12.
    h.set_frame_us(50000);  // three sixtieths
    double before = star->y;
    h.step();
    EXPECT_NEAR(before - star->y, 12, 1e-6);
}

struct CatchUpCase {
    const char* what;
    double player_y, star_y;
    int catchUp_enable;
    bool jumps;
};

void PrintTo(const CatchUpCase& c, std::ostream* os) {
    *os << c.what;
}

class StarRiseCatchUp : public StarGame, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(StarRiseCatchUp, OutOfViewTheStarJumpsTowardAFarCharacterAndBurnsAllBelow) {
    const CatchUpCase c = GetParam();
    start_run(0);
    // Lining up with phase 0 first leaves a full cycle before the next check, so the positions
    // below are all set before the star can act on them.
    ASSERT_TRUE(step_to_phase0({}));
    player_place_y(c.player_y);
    star_move_to(c.star_y);
    star->catchUp_enable = c.catchUp_enable;
    // From 3000 a jump of 1000 takes the star to 2000 or a little higher. This rock, at 2100, is
    // then below it and burns though unmarked; the other, at 1700, is still above and survives
    // though marked.
    auto* below = rock(540, c.star_y - 900, 0);
    auto* above = rock(540, c.star_y - 1300, 1);
    double before = star->y;
    ASSERT_TRUE(step_to_phase0({below, above}));
    double risen = before - star->y;
    if (c.jumps) {
        EXPECT_GT(risen, 1000);
        // One jump plus at most 24 frames of ordinary rise at Sol's speed of 4, so no more than
        // 1096. Two jumps would go over it.
        EXPECT_LE(risen, 1000 + 24 * 4);
        EXPECT_EQ(catchups(), 1);
        EXPECT_TRUE(dead(below));
        EXPECT_FALSE(dead(above));
    } else {
        EXPECT_LE(risen, 24 * 4);
        EXPECT_EQ(catchups(), 0);
        EXPECT_FALSE(dead(below));
    }
}

// The second case has a wider gap than the first, 7400 against 5000, yet gives no jump, so
// distance alone is not enough: the character must also be high. The other two each take away one
// further condition.
INSTANTIATE_TEST_SUITE_P(
    StarRiseCatchUpCases, StarRiseCatchUp,
    ::testing::Values(CatchUpCase{"far ahead, out of view", -2000, 3000, 1, true},
                      CatchUpCase{"not high enough", -1400, kStarOutOfViewY, 1, false},
                      CatchUpCase{"star in view", -5000, kStarRestY, 1, false},
                      CatchUpCase{"catch-up off", -2000, 3000, 0, false}));

TEST_F(StarRise, AfterAJumpIntoViewTheStarJumpsNoMore) {
    start_run(0);
    ASSERT_TRUE(step_to_phase0({}));
    player_place_y(-2000);
    star_move_to(3000);
    ASSERT_TRUE(step_to_phase0({}));
    ASSERT_EQ(catchups(), 1);
    // The first jump brought the star into view, so three more full cycles must leave the count at
    // 1.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(step_to_phase0({}));
    EXPECT_EQ(catchups(), 1);
}

// ---------------------------------------------------------------------------------------------
// Speed target, hue and rim particles

class Star : public StarGame {};

TEST_F(Star, StarSpeedPassiveAndTwoPowerUpsLeaveProximaAt84) {
    store->item_equip[actors::storefront_psv][0] = actors::psv_star_spd_decr;
    start_run(13);
    EXPECT_DOUBLE_EQ(star->spd_decr, 0.1);
    EXPECT_DOUBLE_EQ(star->spd_max, 9);
    actors::scr_powerup_active_star_spd_decr();
    actors::scr_powerup_active_star_spd_decr();
    // Reductions add up: 0.1 from the item and 0.03 from each power-up make 0.16, and 10 * 0.84 =
    // 8.4. Multiplying them one after another would give about 8.47.
    EXPECT_DOUBLE_EQ(star->spd_decr, 0.16);
    EXPECT_DOUBLE_EQ(star->spd_max, 8.4);
}

TEST_F(Star, HueApproachesItsTargetInEveryStateAndReachesTheDrawWhenInView) {
    scr_starS_starS_set(*ss, 7);
    ASSERT_EQ(star->sh_hue_pos_trg, 0.5);
    h.step();
    // One frame covers a tenth of the way from 0 to 0.5. The drawing step turns that into degrees,
    // 0.05 * 360 = 18, and clears the flag for a new value.
    EXPECT_DOUBLE_EQ(star->sh_hue_pos_crnt, 0.05);
    EXPECT_EQ(star->sh_hue_pos_new, 0);
    EXPECT_EQ(star->sh_hue_deg, 18);

    // Out of view nothing is drawn, so the change waits for the star to come back.
    star_move_to(kStarOutOfViewY);
    gS_set(core::gS_pause);
    h.step(200);
    EXPECT_EQ(star->sh_hue_pos_crnt, 0.5);
    EXPECT_EQ(star->sh_hue_pos_new, 1);
    // The hue has moved on to 0.5, but the degrees are still those last drawn; the next frame in
    // view brings them to 0.5 * 360 = 180.
    EXPECT_EQ(star->sh_hue_deg, 18);
    star_move_to(kStarRestY);
    h.step();
    EXPECT_EQ(star->sh_hue_pos_new, 0);
    EXPECT_EQ(star->sh_hue_deg, 180);
}

// The particle's distance from the star's centre, and how many degrees its flight strays from
// straight outward.
struct RimParticle {
    double dist, off_angle;
};

std::vector<RimParticle> newborn_rim(const o_star& s) {
    std::vector<RimParticle> out;
    auto* vis = plat::inst<core::o_vis>();
    for (const plat::ParticleView& p : plat::part_particles_read(vis->part_system_mg)) {
        // Age 0 means born in this frame, so the position is still the birthplace, and a caller
        // that reads once per frame meets each particle once.
        if (p.age != 0) continue;
        double dx = p.x - s.x, dy = p.y - s.y;
        double outward = plat::point_direction(s.x, s.y, p.x, p.y);
        // Brings the difference into -180 to 180, so directions either side of zero compare
        // rightly: 359 against 1 gives -2 and not 358.
        double off = std::remainder(p.direction - outward, 360.0);
        out.push_back({std::hypot(dx, dy), std::abs(off)});
    }
    return out;
}

TEST_F(Star, RimParticlesStreamOutwardAroundWhereTheStarIsNow) {
    plat::cosmetic_random().seed(3);  // the stream carries over from earlier tests otherwise
    // Moves the star from its usual place before any particle is read, so a burst tied to a fixed
    // point would miss the expected ring.
    star->x = 300;
    star_move_to(1500);
    std::vector<RimParticle> seen;
    for (int f = 0; f < 60; ++f) {
        h.step();
        for (const RimParticle& p : newborn_rim(*star)) seen.push_back(p);
    }
    // Guards the loop below, which would pass without checking anything if no particles had been
    // born.
    ASSERT_GT(seen.size(), 20u);
    const double ring = 0.8 * star->rad;
    for (const RimParticle& p : seen) {
        EXPECT_NEAR(p.dist, ring, 37);
        EXPECT_LT(p.off_angle, 5);
    }

    start_run(0);
    for (int f = 0; f < 20; ++f) {
        h.step();
        EXPECT_TRUE(newborn_rim(*star).empty()) << "a burst in play";
    }
}

}  // namespace

namespace {

// Vox hears the star come into view once each time it does, in any state.
TEST_F(Star, ComingIntoViewOffersVoxItsGreetingOnce) {
    std::vector<int> offers;
    // Records whatever trigger is offered, with no filter, so an unexpected reaction would fail
    // the final comparison too.
    actors::vox_reaction_hook_set([&](actors::VoxReactionTrigger t) { offers.push_back(t); });
    star_move_to(kStarRestY);
    h.step(3);
    offers.clear();  // the menu's view shows the star from its first frame
    star_move_to(kStarOutOfViewY);
    h.step(3);
    EXPECT_TRUE(offers.empty());
    // Three frames in view must give one offer, and a single frame out of view is then enough for
    // the next return to count as new.
    star_move_to(kStarRestY);
    h.step(3);
    star_move_to(kStarOutOfViewY);
    h.step(1);
    star_move_to(kStarRestY);
    h.step(1);
    actors::vox_reaction_hook_set({});
    EXPECT_EQ(offers, (std::vector<int>{actors::voxTrg_star_onCam, actors::voxTrg_star_onCam}));
}

}  // namespace
