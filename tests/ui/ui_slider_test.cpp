// The slider: the mapping from a finger to a value as a table, the change rule, and drags
// through the whole game (live or not, a release missed in an OS pause, grouped sliders).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_sldr;
using test_support::ui_place;
using test_support::ui_slot_log_take;
using Log = std::vector<std::string>;

// The log holds one string per slot run, as name:slot, so this counts how often a given widget ran
// a given slot.
int count_of(const Log& log, const std::string& e) {
    return int(std::count(log.begin(), log.end(), e));
}

// Each test starts in the menu with one slider centred at 540, 900 that has already taken a step.
// Taking the log at the end of SetUp empties it, so later counts hold just what the test causes.
struct SliderGame : ::testing::Test {
    void SetUp() override {
        test_support::enter_menu(h);
        s = ui_place<o_uiTest_sldr>(540, 900, "s");
        h.step();
        ui_slot_log_take();
    }
    // The slider's x is its centre, so the left end lies half a width before it. Tests add a
    // fraction of the width to this to aim at a value.
    double left() const { return s->x - s->w / 2; }
    test_support::GameHarness h;
    o_uiTest_sldr* s = nullptr;
};

TEST_F(SliderGame, MapsTheFingerOntoTheRange) {
    struct Case {
        const char* name;
        double min, max;
        int dscr, num;
        double at;  // fraction of the width from the left end (may lie outside)
        double want;
    };
    // With dscr 1 the range is cut into num equal steps and the finger snaps to the nearest: 5.4 /
    // 13 rounds to step 5, and 1 + 5 gives 6. At 0.125 of 4 steps the finger is at 0.5, which goes
    // up to step 1, or 0.25. With dscr 0 num has no effect, so 0.33 of 0..10 stays 3.3.
    const std::vector<Case> cases = {
        {"1..14 in 13 steps, left end", 1, 14, 1, 13, 0, 1},
        {"1..14, fifth step", 1, 14, 1, 13, 5.0 / 13, 6},
        {"1..14, near the sixth step", 1, 14, 1, 13, 5.4 / 13, 6},
        {"1..14, right end", 1, 14, 1, 13, 1, 14},
        {"0..1 in 4, a quarter", 0, 1, 1, 4, 0.3, 0.25},
        {"0..1 in 4, half-way rounds up", 0, 1, 1, 4, 0.125, 0.25},
        {"0..1 in 4, three quarters", 0, 1, 1, 4, 0.74, 0.75},
        {"past the left end", 0, 1, 1, 4, -2, 0},
        {"past the right end", 0, 1, 0, 4, 3, 1},
        {"continuous", 0, 10, 0, 4, 0.33, 3.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s->val_min = c.min;
        s->val_max = c.max;
        s->dscr = c.dscr;
        s->dscr_num = c.num;
        EXPECT_NEAR(ui::scr_sldr_par_value_at(*s, left() + c.at * s->w), c.want, 1e-9);
    }
    // Every one of the fourteen positions, shown as a whole number.
    s->val_min = 1;
    s->val_max = 14;
    s->dscr = 1;
    s->dscr_num = 13;
    for (int k = 0; k <= 13; ++k) {
        const double v = ui::scr_sldr_par_value_at(*s, left() + s->w * k / 13.0);
        EXPECT_EQ(ui::scr_sldr_par_val_text(v, 0), std::to_string(k + 1));
    }
    // The second argument is the number of decimals. A half shown with none gives 12, not 13, and
    // trailing zeros are dropped, so 3 with two decimals is plain 3.
    EXPECT_EQ(ui::scr_sldr_par_val_text(12.5, 0), "12");
    EXPECT_EQ(ui::scr_sldr_par_val_text(0.25, 2), "0.25");
    EXPECT_EQ(ui::scr_sldr_par_val_text(3, 2), "3");
    // A slider at x-scale 0 keeps its value, also mid-drag: 0/0 would be no number.
    s->val_crnt = 7;
    s->w = 0;
    EXPECT_EQ(ui::scr_sldr_par_value_at(*s, 100), 7);
}

TEST_F(SliderGame, ChangesByCodeAreClampedAndNotifiedOnce) {
    // 50 lies above the upper limit of 10, so the step pulls it back and tells the owner once. The
    // next step finds nothing changed and must stay silent.
    s->val_crnt = 50;
    h.step();
    EXPECT_EQ(s->val_crnt, 10);
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 1);
    h.step();
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 0);
    // The value 10 is now below the range, so the new limits alone change it and cause one more
    // notice.
    s->val_min = 12;
    s->val_max = 20;
    h.step();
    EXPECT_EQ(s->val_crnt, 12) << "a new range re-clamps";
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 1);
    // The pointer's x is relative to the slider's centre, which puts the minimum at minus half the
    // width.
    EXPECT_NEAR(s->posPntr.crnt(core::pos_x), -s->w / 2, 1e-9) << "the pointer at the left end";
}

TEST_F(SliderGame, NotLiveTellsOnceAfterTheReleaseLiveOnEveryHeldStep) {
    h.press(540, 900);
    h.step();
    // The value changes while the finger is held here, yet the log has to stay free of s:active
    // until the release.
    h.move(left() + s->w * 0.8, 900);
    h.step(3);
    h.move(2000, 900);  // off the widget: the value follows, clamped
    h.step();
    EXPECT_EQ(s->val_crnt, 10);
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 0) << "nothing during the drag";
    h.release();
    // The release step just enters the active state. The slot runs one step later, after the
    // slider has gone back to idle.
    h.step();
    EXPECT_EQ(s->localState, ui::uiLS_active) << "wherever the finger was lifted";
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 0);
    h.step();
    // Comparing the whole log also checks the order, idle_ini before active, and that no other
    // slot ran.
    EXPECT_EQ(ui_slot_log_take(), (Log{"s:idle_ini", "s:active"}));

    s->live = 1;
    h.press(540, 900);
    h.step();
    // Drops what the press step logged, so the three steps that follow must give exactly three
    // entries.
    ui_slot_log_take();
    h.step(3);
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 3) << "held still, every step";
    h.release();
    h.step();
    EXPECT_EQ(s->localState, ui::uiLS_down) << "released over it: still marked this step";
    h.step();
    EXPECT_EQ(s->localState, ui::uiLS_idle);
}

TEST_F(SliderGame, AReleaseMissedInAnOsPauseStillEndsTheDrag) {
    h.press(540, 900);
    // The finger goes up while the interface is not stepping, so the slider has to end the drag on
    // return without having seen the release as it happened.
    h.step(2);
    h.set_os_pause(true);
    h.step();
    ASSERT_EQ(core::gameState, core::gS_pauseOs);
    h.release();
    h.step(3);
    ASSERT_EQ(s->localState, ui::uiLS_down) << "no interface step in the OS pause";
    h.set_os_pause(false);
    // Coming back from the OS pause may take many steps. The bound of 300 turns a game that does
    // not return into a failed assertion instead of an endless loop.
    for (int f = 0; f < 300 && core::gameState != core::gS_menu; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_menu);
    h.step(3);
    EXPECT_EQ(s->localState, ui::uiLS_idle);
    EXPECT_EQ(count_of(ui_slot_log_take(), "s:active"), 1) << "the owner hears the final value";
}

TEST_F(SliderGame, OnlyAGroupedSliderJoinsADrag) {
    // The sliders share one x and differ in y, so the same finger x means the same value on both
    // that follow it.
    auto* grouped = ui_place<o_uiTest_sldr>(540, 1100, "g");
    auto* alone = ui_place<o_uiTest_sldr>(540, 1300, "a");
    grouped->group_enable = 1;
    h.step();
    h.press(540, 900);
    h.step();
    h.move(540, 1300);  // over the ungrouped one: it does not move
    h.step(2);
    EXPECT_EQ(alone->localState, ui::uiLS_idle);
    // x 440 is left of the centre at 540, so the shared value has to fall below 5.
    h.move(440, 1100);  // over the grouped one: both follow the finger
    h.step(2);
    EXPECT_EQ(grouped->localState, ui::uiLS_down);
    EXPECT_NEAR(grouped->val_crnt, s->val_crnt, 1e-9);
    EXPECT_LT(s->val_crnt, 5);
}

}  // namespace
