// The scroll window: the threshold, the limits with the drag start reset at a limit, inertia,
// crossing limits, a tap that stops a fling, and the store's two-step show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/store/o_store.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_btn;
using test_support::o_uiTest_wndw;
using test_support::ui_place;

// The tests share one window centred at 540, 900 that scrolls vertically. Scroll values go
// negative as the finger moves up, and -500 is the far limit unless a test changes it.
struct WindowGame : ::testing::Test {
    void SetUp() override {
        test_support::enter_menu(h);
        w = ui_place<o_uiTest_wndw>(540, 900, "w");
        w->scrl_y_enable = 1;
        w->scrl_y_min = -500;
        h.step();
    }
    // Press at y 900, then move to each y in turn, one step each.
    void drag(std::initializer_list<double> ys) {
        // The press gets a step of its own, so the window is down before the first move. The
        // finger is still down on return and the caller has to release it.
        h.press(540, 900);
        h.step();
        for (double y : ys) {
            h.move(540, y);
            h.step();
        }
    }
    test_support::GameHarness h;
    o_uiTest_wndw* w = nullptr;
};

TEST_F(WindowGame, AnAxisScrollsOnlyPastItsThreshold) {
    struct Case {
        double y;
        int active;
    };
    // 890 and 910 are exactly 10 from the press, which is not enough; 889 and 911 are 11 away and
    // start the scroll. The release and two steps at the end of each round clear the state for the
    // next.
    for (Case c : {Case{890, 0}, Case{910, 0}, Case{889, 1}, Case{911, 1}}) {
        SCOPED_TRACE(c.y);
        drag({c.y});
        EXPECT_EQ(w->scrl_y_active, c.active);
        EXPECT_EQ(w->scrl_y, 0) << "the content does not move on the step it starts";
        h.release();
        h.step(2);
        EXPECT_EQ(w->scrl_y_active, 0);
    }
    // The move to 889 starts the scroll and becomes its origin, so 879 and 869 add 10 each.
    // Measured from the press the result would be -31.
    drag({889, 879, 869});
    EXPECT_DOUBLE_EQ(w->scrl_y, -20) << "the threshold is not applied later";
    h.release();
    h.step();
    EXPECT_EQ(w->localState, ui::uiLS_active);
}

// From 889 to 800 is 89 units, cut to -20 at the limit. The drag start moves to 800 there, so 810
// gives -10 at once. With the old start the finger would have to go back beyond 869 before
// anything moved.
TEST_F(WindowGame, ALimitResetsTheDragStartSoTheWayBackIsAtOnce) {
    w->scrl_y_min = -20;
    drag({889, 800});
    EXPECT_DOUBLE_EQ(w->scrl_y, -20);
    h.move(540, 810);
    h.step();
    EXPECT_DOUBLE_EQ(w->scrl_y, -10);
}

TEST_F(WindowGame, InertiaSlowsToNothingOrKeepsGoingToALimit) {
    w->scrl_y_decel = 0.5;
    drag({889, 879, 869});
    h.release();
    h.step();
    EXPECT_DOUBLE_EQ(w->scrl_y_spd, -10) << "the change of the step before the release";
    // Thirty steps are enough for the speed to reach exactly 0. The position is then compared over
    // five more steps to show that nothing creeps on.
    h.step(30);
    EXPECT_EQ(w->scrl_y_spd, 0);
    const double rest = w->scrl_y;
    h.step(5);
    EXPECT_EQ(w->scrl_y, rest);

    // Without deceleration the -10 of the last move is kept. Eighty steps would cover 800 units,
    // more than the whole range, so the content surely meets the limit.
    w->scrl_y_decel = 0;
    drag({889, 879});
    h.release();
    h.step(80);
    EXPECT_DOUBLE_EQ(w->scrl_y, -500) << "deceleration 0 coasts to the limit";
    EXPECT_NE(w->scrl_y_spd, 0) << "and keeps its speed against it";
}

TEST_F(WindowGame, CrossingLimitsGiveTheMinimumAndATapStopsAFling) {
    // The minimum lies above the maximum, so no position satisfies both, and the minimum wins.
    w->scrl_y_min = 10;
    w->scrl_y_max = -10;
    drag({889, 870});
    EXPECT_DOUBLE_EQ(w->scrl_y, 10);
    h.release();
    h.step(2);

    // Sets up a fling by hand: content at -100 moving by -8 a step. The press must stop it before
    // it moves again, and the release must not bring the speed back, so -100 stays exact.
    w->scrl_y_min = -500;
    w->scrl_y_max = 0;
    w->scrl_y = -100;
    w->scrl_y_spd = -8;
    h.press(540, 900);
    h.step();
    EXPECT_EQ(w->scrl_y_spd, 0);
    h.release();
    h.step(5);
    EXPECT_DOUBLE_EQ(w->scrl_y, -100) << "the fling stays stopped after the tap";
}

TEST_F(WindowGame, ADragMakesEveryButtonInactiveAndThenIdleSoNothingIsPressed) {
    auto* item = ui_place<o_uiTest_btn>(540, 900, "item");
    // Ties this button to the window. The other stands at y 300, outside the window and without a
    // tie, to show that a drag switches off unrelated buttons too.
    item->wndw.inst = w->id;
    auto* other = ui_place<o_uiTest_btn>(540, 300, "other");
    h.step();
    // Five units are below the threshold, so the button under the finger is pressed as usual
    // before the scroll takes over.
    drag({895});
    EXPECT_EQ(item->localState, ui::uiLS_down) << "pressed first";
    drag({880, 870});
    EXPECT_EQ(item->localState, ui::uiLS_inactive);
    EXPECT_EQ(other->localState, ui::uiLS_inactive);
    test_support::ui_slot_log_take();
    h.release();
    h.step(2);
    EXPECT_EQ(item->localState, ui::uiLS_idle);
    EXPECT_EQ(other->localState, ui::uiLS_idle);
    const std::vector<std::string> after = test_support::ui_slot_log_take("item");
    // An assertion rather than an expectation, because the next check reads the first element.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "item:idle_ini");
    EXPECT_EQ(std::count(after.begin(), after.end(), "item:active"), 0)
        << "the drag pressed nothing";
}

TEST_F(WindowGame, ADragThatLeavesTheWindowEndsThereUnlessItMayLeave) {
    // The speed kept is that of the last move inside, 879 to 869. The jump of 169 to 700 must not
    // count, or the content would shoot off.
    drag({889, 879, 869, 700});  // the last move leaves the window (y 750..1050)
    EXPECT_EQ(w->localState, ui::uiLS_idle) << "ended where the finger left";
    EXPECT_DOUBLE_EQ(w->scrl_y_spd, -10) << "and the content coasts on";
    h.release();
    h.step(2);

    // Without this requirement the finger may leave the window and keep the drag. Position and
    // speed are cleared because the first half left the content coasting.
    w->down_ms_col_req = 0;
    w->scrl_y = 0;
    w->scrl_y_spd = 0;
    drag({889, 879, 700});
    EXPECT_EQ(w->localState, ui::uiLS_down);
    // The scroll starts at 889, so a finger at 700 gives 700 - 889 = -189.
    EXPECT_DOUBLE_EQ(w->scrl_y, -189) << "the drag follows the finger outside";
}

TEST(UiStore, TheStoreShowsItsTabsThenTheStoreAndTheCurrentStorefront) {
    test_support::GameHarness h;
    test_support::enter_menu(h);
    // Makes a button, puts it in the group and switches it off, so that whatever is active later
    // was activated by the store call.
    auto member = [](int group) {
        auto* b = ui_place<o_uiTest_btn>(540, 900);
        ui::uiGrp_set(group, b->id);
        plat::instance_deactivate(b->id);
        return b;
    };
    auto* tab = member(ui::uiGrp_mStore_tabs);
    auto* store = member(ui::uiGrp_mStore);
    auto* bots = member(ui::uiGrp_mStore_bot);
    auto* chars = member(ui::uiGrp_mStore_char);
    plat::inst<actors::o_store>()->storefront_crnt = actors::storefront_bot;
    // The tabs come on within the call itself, while the store and its storefront follow on the
    // second step. The check after the first step pins down that delay.
    ui::scr_ui_grp_activate_handleStore(ui::uiGrp_mStore);
    EXPECT_TRUE(tab->active());
    EXPECT_FALSE(store->active());
    h.step();
    EXPECT_FALSE(store->active());
    h.step();
    EXPECT_TRUE(store->active());
    EXPECT_TRUE(bots->active());
    EXPECT_FALSE(chars->active());
}

}  // namespace

namespace {

// The content surface: made at its first drawing, cleared after each, made again when lost and
// freed with the window.
TEST(UiWindowSurface, IsMadeClearedRemadeAndFreed) {
    test_support::HarnessConfig cfg;
    // The surface is made while drawing, so this test needs a harness that draws.
    cfg.draw = true;
    cfg.display_w = 540;
    cfg.display_h = 960;
    test_support::GameHarness h(cfg);
    test_support::enter_menu(h);
    auto* w = ui_place<o_uiTest_wndw>(540, 900);
    w->srf_w = 300;
    w->srf_h = 200;
    h.step(2);
    ASSERT_TRUE(plat::surface_exists(w->srf));
    const double g = plat::inst<ui::o_ui>()->gui_scl;
    EXPECT_EQ(plat::surface_get_width(w->srf), int(300 * g)) << "in interface pixels";
    // Draws into the surface by hand and reads a pixel back first. Without that, the later check
    // for an empty pixel would pass even if nothing had been drawn.
    ASSERT_TRUE(plat::surface_set_target(w->srf));
    plat::draw_set_colour(plat::c_white);
    plat::draw_rectangle(0, 0, 50, 50, false);
    plat::Image img;
    ASSERT_TRUE(plat::render_read_pixels(img));
    EXPECT_GT(img.at(10, 10).a, 0);
    plat::surface_reset_target();
    h.step();
    ASSERT_TRUE(plat::surface_set_target(w->srf));
    ASSERT_TRUE(plat::render_read_pixels(img));
    EXPECT_EQ(img.at(10, 10).a, 0) << "cleared once shown";
    plat::surface_reset_target();

    plat::render_device_reset();
    h.step();
    EXPECT_TRUE(plat::surface_exists(w->srf)) << "made again when lost";
    // Keeps the id in a local, since the window must not be read once it is destroyed.
    const plat::SurfaceId s = w->srf;
    plat::instance_destroy(w->id);
    EXPECT_FALSE(plat::surface_exists(s));
}

}  // namespace
