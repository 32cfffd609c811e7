/*
 * Steps a hand-made animation record against a bare body object, with no game running, and then
 * tests the small helpers that set a state and run its entry routine or read the calendar. The
 * first cycle after a sprite change at a running speed only takes the sprite up and rests on frame
 * 0, so cycle counts here are often one higher than the number of advances. The frame-time factor
 * and the calendar clock are global, so the fixtures put them back after a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/draw/animation.h"
#include "core/draw/small_routines.h"
#include "core/globals.h"
#include "core/transform/positioned.h"
#include "platform/assets/sprite.h"
#include "platform/clock/clock.h"
#include "platform/log/log.h"

namespace {

// The fields are left for routines to write: `entries` counts runs, and `state_seen` starts at -1,
// a state no test sets, so a routine that never ran is noticeable.
class o_anim_body : public core::Positioned {
    PLAT_KIND(o_anim_body, core::Positioned)
  public:
    int localState = 0;
    int entries = 0;
    int state_seen = -1;
};

// Has a localState like o_anim_body but is not derived from it, which is what the mismatched-kind
// test needs.
class o_anim_other : public plat::Instance {
    PLAT_KIND(o_anim_other, plat::Instance)
  public:
    int localState = 0;
};

// A sprite of `frames` frames, `w` by `h`, fully opaque.
plat::SpriteId strip(const std::string& name, int frames, int w = 6, int h = 4) {
    plat::SpriteDef def;
    def.name = name;
    plat::Image img(w, h);
    // Opaque to the edges, so the measured box depends on the image's size alone.
    for (plat::Rgba& p : img.px) p = {255, 255, 255, 255};
    for (int i = 0; i < frames; ++i) def.frames.push_back(img);
    return plat::sprite_add(def);
}

class AnimCycle : public ::testing::Test {
  protected:
    void SetUp() override {
        core::dt_f = 1;
        eight = strip("spr_anim_eight", 8);
        rec.ani_sprtCrnt = eight;
        rec.ani_spd = 25;
    }
    void TearDown() override { core::dt_f = 1; }
    void cycle(int n = 1) {
        for (int i = 0; i < n; ++i) core::animation_cycle(rec, body);
    }
    o_anim_body body;
    core::AnimRecord rec;
    plat::SpriteId eight = plat::kNoSprite;
};

TEST_F(AnimCycle, ANewSpriteStartsAtFrameZeroThenAdvancesBySpeedOverSixty) {
    // Stale positions, which the first cycle must wipe when it takes up the new sprite.
    rec.ani_img = 5.5;
    rec.ani_subI = 5;
    cycle();
    EXPECT_EQ(rec.ani_sprtNum, 8);
    EXPECT_EQ(rec.ani_sprtPrev, eight);
    EXPECT_EQ(rec.ani_img, 0);
    EXPECT_EQ(rec.ani_subI, 0);
    cycle();
    EXPECT_NEAR(rec.ani_img, 25.0 / 60, 1e-12);
    // Doubling the frame time doubles the advance: 0.4167 + 0.8333 = 1.25, so the whole frame
    // becomes 1.
    core::dt_f = 2;
    cycle();
    EXPECT_NEAR(rec.ani_img, 3 * 25.0 / 60, 1e-12);
    EXPECT_EQ(rec.ani_subI, 1);
}

TEST_F(AnimCycle, WrapsToFrameZeroExactlyOnTheStepThatReachesTheEnd) {
    rec.ani_spd = 60;  // one frame a step, so the end is reached with no overshoot
    cycle();
    for (int f = 1; f < 8; ++f) {
        cycle();
        EXPECT_EQ(rec.ani_subI, f);
    }
    cycle();
    EXPECT_EQ(rec.ani_img, 0);
    EXPECT_EQ(rec.ani_subI, 0);

    rec.ani_spd = 25;  // 19 steps stop short of 8, the 20th passes it; the overshoot is dropped
    // The sprite has not changed, so no cycle is spent taking it up and all 19 advance: 19 * 25 /
    // 60 = 7.92. The 20th would reach 8.33 and gives 0, not 0.33.
    rec.ani_img = 0;
    cycle(19);
    EXPECT_EQ(rec.ani_subI, 7);
    cycle();
    EXPECT_EQ(rec.ani_img, 0);
    EXPECT_EQ(rec.ani_subI, 0);
}

TEST_F(AnimCycle, SpeedZeroFreezesAndResumesFromTheSamePlace) {
    // One cycle takes up the sprite and six advance, which freezes the position at 2.5, between
    // two frames.
    cycle(7);
    const double frozen = rec.ani_img;
    rec.ani_spd = 0;
    cycle(10);
    EXPECT_EQ(rec.ani_img, frozen);
    rec.ani_spd = 25;
    cycle();
    EXPECT_NEAR(rec.ani_img, frozen + 25.0 / 60, 1e-12);
}

TEST_F(AnimCycle, HoldRuleKeepsTheLastFrame) {
    rec.ani_loopScr = core::kAnimLoopHold;
    // One cycle to take up the sprite and 19 advances reach 7.92; the next step would pass the
    // end, which is where the hold rule first acts.
    cycle(1 + 19);
    for (int i = 0; i < 12; ++i) {
        cycle();
        EXPECT_EQ(rec.ani_subI, 7) << "step " << i;
    }
}

TEST_F(AnimCycle, RestartRuleOfMinusFourWrapsLikeMinusTwo) {
    rec.ani_loopScr = -4;
    rec.ani_spd = 60;
    // One cycle takes up the sprite and eight one-frame steps reach the end at 8.
    cycle(9);
    EXPECT_EQ(rec.ani_subI, 0);
}

TEST_F(AnimCycle, LoopRoutineRunsAsTheObjectAndGivesTheFrame) {
    rec.ani_spd = 60;
    // The routine's return value becomes the position when the end is reached, so the ninth cycle
    // lands on 3 instead of 0.
    rec.ani_loopScr = core::script_for<o_anim_body>([](o_anim_body& self) {
        ++self.entries;
        return 3;
    });
    cycle(9);
    EXPECT_EQ(rec.ani_img, 3);
    EXPECT_EQ(rec.ani_subI, 3);
    EXPECT_GT(body.entries, 0);
}

TEST_F(AnimCycle, NothingAnimatesWithoutASpriteOrWithOneFrame) {
    rec.ani_sprtCrnt = plat::kNoSprite;
    cycle(5);
    EXPECT_EQ(rec.ani_img, 0);
    rec.ani_sprtCrnt = strip("spr_anim_single", 1);
    cycle(5);
    EXPECT_EQ(rec.ani_img, 0);
    // The frame count is still taken from the sprite even though nothing moves.
    EXPECT_EQ(rec.ani_sprtNum, 1);
}

TEST_F(AnimCycle, ASpriteChangeWhileStoppedKeepsThePosition) {
    cycle(6);
    const double at = rec.ani_img;
    // With the speed at zero a new sprite updates the count and the previous-sprite field but does
    // not reset the position, unlike a change while the animation runs.
    rec.ani_spd = 0;
    rec.ani_sprtCrnt = strip("spr_anim_four", 4);
    cycle();
    EXPECT_EQ(rec.ani_img, at);
    EXPECT_EQ(rec.ani_sprtNum, 4);
    EXPECT_EQ(rec.ani_sprtPrev, rec.ani_sprtCrnt);
}

TEST_F(AnimCycle, SetSpriteMeasuresTheBoxAndRestartsAtTheNextCycle) {
    cycle(6);
    const plat::SpriteId wide = strip("spr_anim_wide", 3, 21, 11);
    core::animation_set_sprite(rec, body, wide);
    // The box is the distance between the first and last pixel, one less than the size: 21 by 11
    // gives 20 by 10.
    EXPECT_EQ(body.bbox_w, 20);
    EXPECT_EQ(body.bbox_h, 10);
    EXPECT_EQ(rec.ani_sprtCrnt, wide);
    cycle();
    EXPECT_EQ(rec.ani_img, 0);
    EXPECT_EQ(rec.ani_sprtNum, 3);

    // A marker value: if the call measured the sprite again, the width would return to 20.
    body.bbox_w = -1;
    core::animation_set_sprite(rec, body, wide);
    EXPECT_EQ(body.bbox_w, -1) << "the sprite already shown changes nothing";
}

// The cast is unchecked, so this routine may only be run on an o_anim_body.
void enter_by_plain_routine(plat::Instance& self) {
    ++static_cast<o_anim_body&>(self).entries;
}

class AnimSmallRoutines : public ::testing::Test {
  protected:
    void TearDown() override { plat::set_calendar_clock(nullptr); }
};

TEST_F(AnimSmallRoutines, SetExecuteRunsTheSlotAfterSettingTheState) {
    o_anim_body body;
    const core::ScriptId entry = core::script_for<o_anim_body>([](o_anim_body& self) {
        ++self.entries;
        self.state_seen = self.localState;
    });
    core::localState_set_execute(body, 2, entry);
    EXPECT_EQ(body.localState, 2);
    EXPECT_EQ(body.entries, 1);
    // Seeing 2 proves the order: a routine run before the assignment would have seen 0.
    EXPECT_EQ(body.state_seen, 2);

    // An empty slot still changes the state; it just runs nothing.
    core::localState_set_execute(body, 4, core::ScriptId{});
    EXPECT_EQ(body.localState, 4);
    EXPECT_EQ(body.entries, 1);

    core::localState_set_execute(body, 5, enter_by_plain_routine);
    EXPECT_EQ(body.entries, 2);
    // A null function pointer has to turn into an empty slot, not into one that would be called.
    void (*no_routine)(plat::Instance&) = nullptr;
    EXPECT_TRUE(core::ScriptId(no_routine).none());
}

TEST_F(AnimSmallRoutines, ASlotForAnotherKindOnlyLogs) {
    o_anim_other other;
    const core::ScriptId entry =
        core::script_for<o_anim_body>([](o_anim_body& self) { ++self.entries; });
    // Cleared so that the message found below can only come from this call. The state is still
    // set; only the routine is refused.
    plat::log_clear();
    core::localState_set_execute(other, 1, entry);
    EXPECT_EQ(other.localState, 1);
    EXPECT_TRUE(plat::log_contains("script: routine for o_anim_body run as o_anim_other"));
}

// A calendar clock partway through a second.
class SubSecondClock : public plat::CalendarClock {
  public:
    SubSecondClock(double unix_t, int offset) : unix_t_(unix_t), offset_(offset) {}
    // Drops the fraction, so a span built on this reading could not tell 0.4 from 0.6; the cases
    // below need unix_time().
    int64_t unix_seconds() override { return int64_t(std::floor(unix_t_)); }
    double unix_time() override { return unix_t_; }
    int utc_offset_seconds() override { return offset_; }

  private:
    double unix_t_;
    int offset_;
};

TEST_F(AnimSmallRoutines, EpochSpanIsUnixTimePlusTheDevicesOffsetToTheNearestSecond) {
    const int64_t unix_s = 1767225600;  // 2026-01-01 00:00:00 UTC
    struct Case {
        double fraction;
        int offset;
        int64_t want;
    };
    // With 0.6 s and an offset of 3600, the sum ends in .6 and rounds up, giving 3601 seconds past
    // the base; 0.4 s rounds down, also with a negative offset.
    const Case cases[] = {
        {0, 0, unix_s},
        {0.4, 0, unix_s},
        {0.6, 0, unix_s + 1},
        {0.6, 3600, unix_s + 3601},
        {0.4, -5 * 3600, unix_s - 5 * 3600},
    };
    for (const Case& c : cases) {
        plat::set_calendar_clock(
            std::make_unique<SubSecondClock>(double(unix_s) + c.fraction, c.offset));
        EXPECT_EQ(core::epoch_second_span(), c.want) << c.fraction << " s, offset " << c.offset;
    }
}

}  // namespace
