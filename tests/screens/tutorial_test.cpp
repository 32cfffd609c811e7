// The tutorial overlay inside a first run: its badge stages and rests, both lessons' hand loops,
// the ends of the lessons on the character's state, the completion, the hold in a pause and the
// reset at the return to the menu. The overlay is stepped on its own while the rest of the game
// stands still, so the character is in exactly the state a case gives it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/player/o_player.h"
#include "actors/player/o_tutorial.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/save/save_keys.h"
#include "platform/assets/sprite.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using actors::o_player;
using actors::o_tutorial;

class Tutorial : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<test_support::GameHarness>();
        test_support::enter_menu(*h);
        screens::scr_mPlay_btn_play_active();
        for (int f = 0; f < 60 && core::gameState != core::gS_play; ++f) h->step();
        ASSERT_EQ(core::gameState, core::gS_play);
        ASSERT_TRUE(core::tutorial_active);
        m = plat::inst<core::o_master>();
        t = plat::inst_get<o_tutorial>(m->tutorial_instance);
        ASSERT_NE(t, nullptr);
        p = plat::inst<o_player>();
        ASSERT_NE(p, nullptr);
        core::dt_f = 1;
    }
    void TearDown() override { core::tutorial_active = false; }

    // The overlay's own steps with the character held in `state`; the stages met, in order.
    std::vector<int> run(int frames, int state, bool badge = false) {
        std::vector<int> seen;
        for (int f = 0; f < frames; ++f) {
            p->localState = state;
            t->ev_step();
            const int s = badge ? t->icon_stage_crnt : t->stage_crnt;
            if (seen.empty() || seen.back() != s) seen.push_back(s);
        }
        return seen;
    }
    // Steps until the badge rests in `stage`; false when it does not within the limit.
    bool rest_in(int stage, int state) {
        for (int f = 0; f < 600 && t->icon_stage_crnt != stage; ++f) run(1, state);
        return t->icon_stage_crnt == stage;
    }
    int analytics_count(const std::string& call) const {
        int n = 0;
        for (const plat::Json& c : h->analytics_calls()) n += c.value("call", "") == call;
        return n;
    }

    std::unique_ptr<test_support::GameHarness> h;
    core::o_master* m = nullptr;
    o_tutorial* t = nullptr;
    o_player* p = nullptr;
};

TEST_F(Tutorial, BothLessonsPlayTheirHandLoopsAndCompleteOnce) {
    using namespace actors;
    // The badge grows in, holds and rises to its first rest, 165 frames on.
    EXPECT_EQ(run(170, playerLS_grnd, true), (std::vector<int>{0, 1, 2, 3}));
    // Lesson 1: a 60-frame wait, then the tap loop, again from stage 1 once the fade is done.
    EXPECT_EQ(run(190, playerLS_grnd), (std::vector<int>{0, 1, 2, 3, 4, 8, 1}));
    EXPECT_EQ(t->icon_stage_crnt, 3);
    EXPECT_DOUBLE_EQ(t->tutorial_icon_y, 0);  // risen to its rest, 700 above the centre
    EXPECT_DOUBLE_EQ(t->tutorial_icon_scl, 1);
    // After the fade the loop starts again only on the ground.
    for (int f = 0; f < 300 && t->stage_crnt != 8; ++f) run(1, playerLS_grnd);
    run(6, playerLS_fly);
    // The fade-out starts where the lift ended.
    EXPECT_DOUBLE_EQ(t->hand_x, 100);
    EXPECT_DOUBLE_EQ(t->hand_y, -200);
    EXPECT_GT(t->hand_a, 0.2);
    EXPECT_LT(t->hand_a, 0.8);
    run(20, playerLS_fly);
    EXPECT_EQ(t->stage_crnt, 8);
    run(1, playerLS_grnd);
    EXPECT_EQ(t->stage_crnt, 1);

    // Four jumps: the hand is pulled away; lesson 2 starts once the character stands.
    t->tutorial_jump_crnt = 4;
    run(120, playerLS_fly);
    EXPECT_EQ(t->tutorial_jump_active, 1);
    EXPECT_DOUBLE_EQ(t->hand_a, 0);
    run(1, playerLS_grnd);
    EXPECT_EQ(t->tutorial_jump_active, 0);
    EXPECT_EQ(t->tutorial_use_active, 1);
    EXPECT_EQ(t->icon_stage_crnt, 4);
    EXPECT_EQ(t->stage_crnt, 1);
    EXPECT_DOUBLE_EQ(t->stage_t_max, 12);

    // The badge comes down, pops into lesson 2 and rises to its second rest.
    EXPECT_EQ(run(54 + 12 + 45 + 4, playerLS_grnd, true), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(t->tutorial_lesson_string, "2");
    EXPECT_EQ(t->tutorial_lesson_progress_string, "0 / 8");
    // Lesson 2: press, move, lift, press and hold (the hold marker), lift, fade.
    EXPECT_EQ(run(64, playerLS_grnd), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t->tap_sprt, plat::sprite_find(actors::kSprTutorialHold));
    EXPECT_EQ(run(18 + 60 + 18 + 12 + 8, playerLS_grnd), (std::vector<int>{5, 6, 7, 8, 1}));
    EXPECT_EQ(t->tap_sprt, plat::sprite_find(actors::kSprTutorialTap));

    // Eight uses: the hand goes, then the completion, once.
    t->tutorial_use_crnt = 8;
    const int num = m->tutorial_completed_num;
    run(200, playerLS_fly);
    EXPECT_EQ(t->tutorial_use_active, 0);
    EXPECT_FALSE(core::tutorial_active);
    EXPECT_EQ(m->tutorial_completed, 1);
    EXPECT_EQ(m->tutorial_completed_num, num + 1);
    EXPECT_EQ(h->log_count("Tutorial Completed"), 2);  // the line and the count's line
    EXPECT_TRUE(h->log_has("Tutorial Completed Num: " + std::to_string(num + 1)));
    EXPECT_EQ(analytics_count("tutorial_complete"), 1);
    bool property = false;
    for (const plat::Json& c : h->analytics_calls())
        property |= c.value("call", "") == "user_property" &&
                    c.value("name", "") == "TutorialsCompleted" &&
                    c.value("value", "") == std::to_string(num + 1);
    EXPECT_TRUE(property);
    EXPECT_EQ(h->read_save(core::kSaveFileName)["tutorial_completed"], 1);
    // The overlay fades away while the run goes on.
    run(200, playerLS_grnd);
    EXPECT_DOUBLE_EQ(t->tutorial_icon_a, 0);
    EXPECT_DOUBLE_EQ(t->tutorial_icon_scl, 0);
    EXPECT_EQ(m->tutorial_completed_num, num + 1);
}

// Jumps made before the badge first rests end lesson 1 on the first grounded step of the rest,
// with no hand shown.
TEST_F(Tutorial, FourJumpsBeforeTheRestEndTheLessonOnTheFirstGroundedRestStep) {
    using namespace actors;
    t->tutorial_jump_crnt = 4;
    double hand_seen = 0;
    for (int f = 0; f < 400 && t->tutorial_jump_active == 1; ++f) {
        run(1, playerLS_grnd);
        hand_seen = std::max(hand_seen, t->hand_a);
    }
    EXPECT_EQ(t->tutorial_jump_active, 0);
    EXPECT_EQ(t->icon_stage_crnt, 4);  // it ended on the badge's first step of stage 3
    EXPECT_DOUBLE_EQ(t->icon_stage_t_crnt, 0);
    EXPECT_DOUBLE_EQ(hand_seen, 0);
}

// In lesson 2's hold, flight keeps it past its 60 frames; a landing ends it at once.
TEST_F(Tutorial, LandingEndsTheHold) {
    using namespace actors;
    t->tutorial_jump_crnt = 4;
    ASSERT_TRUE(rest_in(7, playerLS_grnd));
    for (int f = 0; f < 400 && t->stage_crnt != 6; ++f) run(1, playerLS_grnd);
    ASSERT_EQ(t->stage_crnt, 6);
    run(5, playerLS_fly);
    run(1, playerLS_land);  // long before the hold's 60 frames are up
    EXPECT_EQ(t->stage_crnt, 7);

    // Held in flight after its time, it goes on as soon as the flight ends.
    for (int f = 0; f < 400 && t->stage_crnt != 6; ++f) run(1, playerLS_grnd);
    run(200, playerLS_fly);
    EXPECT_EQ(t->stage_crnt, 6);
    run(1, playerLS_grnd);
    EXPECT_EQ(t->stage_crnt, 7);
}

// A pause (or a freeze) holds the overlay where it is; after the run it fades.
TEST_F(Tutorial, APauseFreezesItAndTheEndOfTheRunFadesIt) {
    using namespace actors;
    run(100, playerLS_grnd);  // the badge in its hold
    for (int state : {core::gS_pause, core::gS_freeze}) {
        core::gS_set(core::GameState(state));
        const double y = t->tutorial_icon_y, s = t->tutorial_icon_scl, tc = t->icon_stage_t_crnt;
        run(40, playerLS_grnd);
        EXPECT_DOUBLE_EQ(t->tutorial_icon_y, y);
        EXPECT_DOUBLE_EQ(t->tutorial_icon_scl, s);
        EXPECT_DOUBLE_EQ(t->icon_stage_t_crnt, tc);
    }
    core::gS_set(core::gS_play);
    run(1, playerLS_grnd);
    EXPECT_GT(t->icon_stage_t_crnt, 0);
    core::gS_set(core::gS_playDeath);
    run(200, playerLS_grnd);
    EXPECT_DOUBLE_EQ(t->tutorial_icon_a, 0);
    EXPECT_DOUBLE_EQ(t->tutorial_icon_y, 0);
}

// The return to the menu takes it back to lesson 1's start and puts it away; the next run
// starts over.
TEST_F(Tutorial, TheReturnToTheMenuResetsItAndTheNextRunStartsOver) {
    using namespace actors;
    t->tutorial_jump_crnt = 4;
    ASSERT_TRUE(rest_in(7, playerLS_grnd));
    t->tutorial_use_crnt = 3;
    for (int f = 0; f < 400 && t->stage_crnt != 6; ++f) run(1, playerLS_grnd);
    ASSERT_EQ(t->tap_sprt, plat::sprite_find(kSprTutorialHold));

    screens::scr_mPause_btn_quit_active();
    for (int f = 0; f < 400 && core::gameState != core::gS_playScores; ++f) h->step();
    ASSERT_EQ(core::gameState, core::gS_playScores);
    screens::scr_mPScores_btn_mMain_active();
    for (int f = 0; f < 60 && core::gameState != core::gS_menu; ++f) h->step();
    ASSERT_EQ(core::gameState, core::gS_menu);

    auto* kept = static_cast<o_tutorial*>(plat::instance_get(m->tutorial_instance));
    ASSERT_EQ(kept, t);
    EXPECT_FALSE(plat::instance_exists(t->id));  // put away
    EXPECT_EQ(t->tutorial_jump_active, 1);
    EXPECT_EQ(t->tutorial_use_active, 0);
    EXPECT_EQ(t->tutorial_jump_crnt, 0);
    EXPECT_EQ(t->tutorial_use_crnt, 0);
    EXPECT_EQ(t->tutorial_lesson_string, "1");
    EXPECT_EQ(t->tutorial_lesson_progress_string, "0 / 4");
    EXPECT_EQ(t->stage_crnt, 0);
    EXPECT_DOUBLE_EQ(t->stage_t_crnt, 0);
    EXPECT_DOUBLE_EQ(t->stage_t_max, 60);
    EXPECT_EQ(t->icon_stage_crnt, 0);
    EXPECT_DOUBLE_EQ(t->icon_stage_t_crnt, 0);
    EXPECT_DOUBLE_EQ(t->icon_stage_t_max, 60);
    EXPECT_EQ(t->tap_sprt, plat::sprite_find(kSprTutorialTap));
    EXPECT_EQ(m->tutorial_completed, 0);
}

}  // namespace
