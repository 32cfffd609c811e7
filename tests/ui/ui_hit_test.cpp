// The pointer hit test and the button's press rules, through the whole game in its menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "art/ui_kit.h"
#include "core/draw/small_routines.h"
#include "core/globals.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mStore/o_mStore.h"
#include "tests/support/harness.h"
#include "tests/support/ui_kinds.h"
#include "tests/support/world.h"
#include "ui/o_ui.h"

namespace {

using test_support::o_uiTest_btn;
using test_support::o_uiTest_wndw;
using test_support::ui_place;
using test_support::ui_slot_log_take;
using Log = std::vector<std::string>;

// Drives a whole game in its menu with a simulated finger and checks which widgets the touch
// reaches and what they do with it. Each test, or each case in a loop, builds its own game, places
// widgets at known points, then presses, moves or lifts and steps, since input takes effect only
// in a step. Hits are read from ms_col_seen, as ms_col is already cleared when the step ends, and
// from the controller's ms_col_any. The main menu's wheel takes a touch that no widget took, so
// tests that slide over empty space deactivate it first. Later tests build on the same steps for
// toggles, bulk state changes and the default feedback.
struct Game {
    Game() {
        test_support::enter_menu(h);
        ui_slot_log_take();
    }
    ui::o_ui& ctl() { return *plat::inst<ui::o_ui>(); }
    test_support::GameHarness h;
};

// Each case sets up its widgets around (540, 900), then presses there for one step.
TEST(UiHitTest, WhatATouchHits) {
    struct Case {
        const char* name;
        std::function<void(Game&, o_uiTest_btn&)> setup;
        int hit;  // the button's ms_col in the press step
        int any;  // ms_col_any after it
    };
    const std::vector<Case> cases = {
        {"plain", [](Game&, o_uiTest_btn&) {}, 1, 1},
        {"inactive", [](Game&, o_uiTest_btn& b) { b.localState = ui::uiLS_inactive; }, 0, 0},
        {"hiding",
         [](Game&, o_uiTest_btn& b) {
             // A step follows the setup before the press, and it would complete this hide. With
             // gSOp off for the menu the button does not step, so the state is still pending when
             // the touch comes.
             b.localState = ui::uiLS_deactivate;
             b.gSOp[core::gS_menu] = false;
         },
         0, 0},
        {"showing",
         [](Game&, o_uiTest_btn& b) {
             // Left to step, the button would pass through its activation to idle before the press
             // and be hit. Turning gSOp off below holds it in uiLS_activate.
             b.localState = ui::uiLS_activate;
             b.gSOp[core::gS_menu] = false;
         },
         0, 0},
        {"hit test off", [](Game&, o_uiTest_btn& b) { b.ms_col_enable = 0; }, 0, 0},
        {"scale 0 (the pause menu during play)",
         [](Game&, o_uiTest_btn& b) {
             // A length of 0 applies the target in the next step, so the button is active and idle
             // but has no width left to hit.
             core::position_set(b.posAnch, core::pos_sclX, 1, 0, 0, 0, core::EaseId::none);
         },
         0, 0},
        {"edge is outside",
         [](Game&, o_uiTest_btn& b) {
             // With the centre moved to 440, the press at 540 falls exactly on the right edge,
             // which must count as outside.
             b.posAnch.crnt(core::pos_x) = 440;
             // The line above writes the current value directly instead of going through
             // position_set, so the change flags are raised by hand for the step to take up the
             // new place.
             b.posAnchRel_new.fill(true);
         },
         0, 0},
        {"inside its window",
         [](Game&, o_uiTest_btn& b) { b.wndw.inst = ui_place<o_uiTest_wndw>(540, 950)->id; }, 1, 1},
        {"its window by kind",
         [](Game&, o_uiTest_btn& b) {
             // The button names a kind here and no instance, so the window has to be found among
             // the placed ones.
             ui_place<o_uiTest_wndw>(540, 950);
             b.wndw.kind = o_uiTest_wndw::kind_id();
         },
         1, 1},
        {"outside its window (scrolled away)",
         [](Game&, o_uiTest_btn& b) { b.wndw.inst = ui_place<o_uiTest_wndw>(540, 1400)->id; }, 0,
         0},
        {"its window gone",
         [](Game&, o_uiTest_btn& b) {
             // The button keeps the id of a window that no longer exists. That must block the
             // touch, and not be treated like having no window at all.
             auto* w = ui_place<o_uiTest_wndw>(540, 900);
             b.wndw.inst = w->id;
             plat::instance_destroy(w->id);
         },
         0, 0},
        {"loading", [](Game& g, o_uiTest_btn&) { g.ctl().loading = 1; }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game per case, since some setups change the controller and others place a window
        // that a later lookup by kind could find.
        Game g;
        plat::instance_deactivate(screens::mMain()->id);  // a touch on nothing would be its
        auto* b = ui_place<o_uiTest_btn>(540, 900);
        g.h.step();
        c.setup(g, *b);
        g.h.step();  // widgets placed in the setup take their first step
        g.h.press(540, 900);
        g.h.step();
        EXPECT_EQ(b->ms_col_seen, c.hit);
        EXPECT_EQ(g.ctl().ms_col_any, c.any);
    }
}

TEST(UiHitTest, OverlapsAreHitTogetherAndFlagsLastOneStep) {
    Game g;
    auto* a = ui_place<o_uiTest_btn>(540, 900, "a");
    auto* b = ui_place<o_uiTest_btn>(600, 920, "b");
    g.h.step();
    // The point lies 20 right of a's centre and 40 left of b's, inside both. Neither button hides
    // the other from the touch.
    g.h.press(560, 910);
    g.h.step();
    EXPECT_EQ(a->ms_col_seen, 1);
    EXPECT_EQ(b->ms_col_seen, 1);
    EXPECT_EQ(a->ms_col, 0) << "cleared at the end of the step";
    g.h.release();
    g.h.step();
    EXPECT_EQ(a->ms_col_seen, 1) << "the release step is pointer activity";
    EXPECT_EQ(g.ctl().ms_col_any, 1);
    g.h.move(100, 100);  // a move without the finger is no activity
    g.h.step();
    EXPECT_EQ(g.ctl().ms_col_any, 0);
    EXPECT_DOUBLE_EQ(g.ctl().ms_GUI_sclInv_x, 560) << "the pointer is not refreshed";
    EXPECT_EQ(a->ms_col_seen, 0);
}

TEST(UiHitTest, ATouchOnNothingGoesToTheWheelUnlessAWidgetHoldsTheFinger) {
    Game g;
    screens::o_mMain* wheel = screens::mMain();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->localState, ui::uiLS_idle);
    auto* b = ui_place<o_uiTest_btn>(540, 900);
    g.h.step();
    g.h.press(100, 100);
    g.h.step();
    EXPECT_EQ(wheel->localState, ui::uiLS_down) << "the wheel took the free touch";
    EXPECT_EQ(g.ctl().ms_col_any, 1);
    g.h.release();
    // Two steps, because a release takes the wheel out of its down state first and back to idle
    // only afterwards.
    g.h.step(2);
    EXPECT_EQ(wheel->localState, ui::uiLS_idle);

    g.h.press(540, 900);
    g.h.step(2);
    EXPECT_EQ(wheel->localState, ui::uiLS_idle) << "the button took it";
    // The finger stays down on empty space for the next three steps. In the first the button
    // cancels, in the second that cancel still keeps the wheel out, and only in the third does the
    // wheel go down. So one finger never drives both in the same step.
    g.h.move(100, 100);
    g.h.step();
    EXPECT_EQ(wheel->localState, ui::uiLS_idle) << "the button held the finger in the frame before";
    EXPECT_EQ(b->localState, ui::uiLS_idle) << "and lets it go now";
    g.h.step();
    EXPECT_EQ(wheel->localState, ui::uiLS_idle) << "its cancelling step still counts as holding";
    g.h.step();
    EXPECT_EQ(wheel->localState, ui::uiLS_down);
    g.h.release();
    g.h.step(2);
    plat::instance_deactivate(wheel->id);
    g.h.press(100, 100);
    g.h.step();
    EXPECT_EQ(g.ctl().ms_col_any, 0) << "a deactivated wheel takes nothing";
}

// ---- buttons
TEST(UiButton, SlideOffAndBackOntoASecondAndLiftOutside) {
    Game g;
    plat::instance_deactivate(screens::mMain()->id);  // sliding onto nothing would turn it
    ui_place<o_uiTest_btn>(300, 900, "a");
    auto* b = ui_place<o_uiTest_btn>(800, 900, "b");
    g.h.step();
    ui_slot_log_take();
    // Drops the idle entries of every step but keeps idle_ini and idle_fin, told apart by the
    // underscore. Widget names used with it must have no underscore, or their plain idle entries
    // would be kept too.
    auto take = [] {
        Log out;
        for (const std::string& e : ui_slot_log_take())
            if (e.find(":idle") == std::string::npos || e.find("_") != std::string::npos)
                out.push_back(e);
        return out;
    };
    g.h.press(300, 900);
    g.h.step();
    g.h.move(300, 1300);
    g.h.step();
    g.h.move(300, 900);
    g.h.step();
    EXPECT_EQ(take(), (Log{"a:down_ini", "a:idle_fin", "a:idle_ini", "a:down_fin", "a:down_ini",
                           "a:idle_fin"}))
        << "cancelled, then pressed again";
    // The finger was never lifted, and one step is enough for both sides: a cancels and b goes
    // down. The release then belongs to b alone.
    g.h.move(800, 900);
    g.h.step();
    g.h.release();
    g.h.step(2);
    EXPECT_EQ(take(), (Log{"a:idle_ini", "a:down_fin", "b:down_ini", "b:idle_fin", "b:active_ini",
                           "b:down_fin", "b:idle_ini", "b:active"}))
        << "only the second one acts";

    g.h.press(300, 900);
    g.h.step();
    // Move and release are given with no step between them, so the button learns of the lift when
    // the pointer is already outside. It must cancel and not act.
    g.h.move(300, 1400);
    g.h.release();
    g.h.step(2);
    const Log lifted = take();
    EXPECT_EQ(std::count(lifted.begin(), lifted.end(), "a:active"), 0) << "lifted outside";

    // A button that wants a fresh press is not pressed by a finger sliding onto it.
    b->cntrl_mb_pressed_req = 1;
    g.h.press(300, 900);
    g.h.step();
    g.h.move(800, 900);
    g.h.step(2);
    EXPECT_EQ(b->localState, ui::uiLS_idle);
    g.h.release();
    g.h.step();
    g.h.press(800, 900);
    g.h.step();
    EXPECT_EQ(b->localState, ui::uiLS_down);
}

TEST(UiButton, TogglesOneWayRefusalsAndMonoGroupsAcrossScreens) {
    Game g;
    auto* t = ui_place<o_uiTest_btn>(300, 900, "t");
    t->isTgl = 1;
    t->sprt_idle_tgl = plat::sprite_find(art::kSprNotification);
    // two one-way members of mono group 3, the second on another screen's group
    auto* m1 = ui_place<o_uiTest_btn>(300, 1200, "m1");
    auto* m2 = ui_place<o_uiTest_btn>(800, 1200, "m2");
    for (auto* m : {m1, m2}) {
        m->isTgl = m->tgl_group_enable = m->tgl_group_mono = m->tgl_oneway_enable = 1;
        // A press may only switch these on. m1 is at 0 and may be pressed, while m2 is already at
        // 1 and refuses. In such a group a member goes off when another one goes on.
        m->tgl_oneway = 1;
        m->tgl_group = 3;
    }
    // The two members sit in different interface groups but share tgl_group 3, which alone decides
    // who is switched off.
    ui::uiGrp_set(ui::uiGrp_mStore, m1->id);
    ui::uiGrp_set(ui::uiGrp_mScores, m2->id);
    m2->tgl = 1;
    g.h.step();
    g.h.tap(300, 900);
    g.h.step();
    EXPECT_EQ(t->tgl, 1);
    EXPECT_EQ(t->sprt_crnt, t->sprt_idle_tgl);
    g.h.tap(300, 900);
    g.h.step();
    EXPECT_EQ(t->tgl, 0) << "a two-way toggle flips on every press";

    ui_slot_log_take();
    g.h.tap(800, 1200);
    g.h.step();
    // A refused press still runs active_ini and returns through the idle entry; only the closing
    // m2:active is missing. Work that must not happen on a refusal therefore belongs in the active
    // slot, not in its entry.
    EXPECT_EQ(test_support::ui_slot_log_take("m2"),
              (Log{"m2:down_ini", "m2:idle_fin", "m2:active_ini", "m2:down_fin", "m2:idle_ini"}))
        << "refused: it springs back and runs no action";
    EXPECT_EQ(m2->tgl, 1);

    g.h.tap(300, 1200);
    g.h.step();
    EXPECT_EQ(m1->tgl, 1);
    EXPECT_EQ(m2->tgl, 0) << "switched off on the other screen";
    EXPECT_EQ(m2->localState, ui::uiLS_idle);
}

// The bulk-write rule: a mono switch-off or a scroll sweep never takes a member out of a pending
// transition (a hide in progress, a destroy).
TEST(UiButton, BulkWritesKeepPendingTransitions) {
    for (bool sweep : {false, true}) {
        SCOPED_TRACE(sweep ? "scroll sweep" : "mono switch-off");
        Game g;
        auto* hiding = ui_place<o_uiTest_btn>(100, 300, "hiding");
        auto* dying = ui_place<o_uiTest_btn>(400, 300, "dying");
        auto* plain = ui_place<o_uiTest_btn>(700, 300, "plain");
        // All three start switched on in mono group 5, so they differ only in their state when the
        // bulk write arrives. plain shows that the write really happened.
        for (auto* m : {hiding, dying, plain}) {
            m->isTgl = m->tgl_group_enable = m->tgl_group_mono = 1;
            m->tgl_group = 5;
            m->tgl = 1;
        }
        auto* w = ui_place<o_uiTest_wndw>(540, 1200);
        w->scrl_y_enable = 1;
        w->scrl_y_min = -500;
        g.h.step();
        // The ease of 20 steps keeps the hide pending while the bulk write happens. Without it the
        // button would be gone before the write.
        ui::uiGrp_set(ui::uiGrp_mInfo, hiding->id);
        for (core::PosChannel ch : {core::pos_sclX, core::pos_a})
            core::position_set(hiding->posAnch, ch, 1, 0, 0, 20, core::EaseId::linear);
        ui::scr_ui_grp_deactivate(ui::uiGrp_mInfo);
        dying->localState = ui::uiLS_destroy;
        dying->scrpt_destroy = ui::scr_btn_def_destroy;
        core::position_set(dying->posAnch, core::pos_sclX, 1, 0, 0, 20, core::EaseId::linear);
        if (sweep) {
            g.h.press(540, 1200);
            g.h.step();
            // Five moves of 10 units make a drag of 50, enough for the window to scroll and set
            // other widgets inactive so they cannot be pressed meanwhile. The release puts them
            // back to idle.
            for (int y = 1190; y >= 1150; y -= 10) {
                g.h.move(540, y);
                g.h.step();
            }
            EXPECT_EQ(plain->localState, ui::uiLS_inactive);
            g.h.release();
            g.h.step();
            EXPECT_EQ(plain->localState, ui::uiLS_idle);
        } else {
            // Joins group 5 switched off, so the tap turns it on and has the other three members
            // switched off.
            auto* on = ui_place<o_uiTest_btn>(540, 900);
            on->isTgl = on->tgl_group_enable = on->tgl_group_mono = 1;
            on->tgl_group = 5;
            g.h.step();
            g.h.tap(540, 900);
            g.h.step();
            EXPECT_EQ(plain->tgl, 0);
            EXPECT_EQ(hiding->tgl, 0) << "switched off all the same";
            EXPECT_EQ(dying->tgl, 0);
        }
        // The switch-off changed tgl but left localState alone. Had it written idle here, the hide
        // and the destroy would never finish.
        EXPECT_EQ(hiding->localState, ui::uiLS_deactivate);
        EXPECT_EQ(dying->localState, ui::uiLS_destroy);
        // dying is really destroyed below, so only its id may be used afterwards. hiding is merely
        // deactivated and can still be read through its pointer.
        const plat::InstId dying_id = dying->id;
        // Longer than the 20-step eases plus the step that writes the target and the one that acts
        // on it.
        g.h.step(25);
        EXPECT_FALSE(hiding->active()) << "the hide completes";
        EXPECT_FALSE(plat::instance_get(dying_id)) << "the destroy completes";
    }
}

}  // namespace

namespace {

// The default feedback: a pressed button shrinks to 90 % and greys, released it springs back,
// each for 30 frames, and the store window is asked to redraw for as long.
TEST(UiButton, DefaultFeedbackAndItsRedrawRequest) {
    Game g;
    // The store's window, hidden with the store, shown by itself for the test.
    const plat::InstId wid = screens::mMain()->mnu_sub_store_storefront_wndw;
    plat::instance_activate(wid);
    auto* store_wndw = plat::inst_get<screens::o_mStore_wndw_storefront>(wid);
    ASSERT_NE(store_wndw, nullptr);
    store_wndw->localState = ui::uiLS_idle;
    store_wndw->srf_redraw = 0;
    // A shorter timer is already running, and the request has to raise it to the 30 frames of the
    // feedback. The check below accepts 29, which leaves room for one count in the same step.
    store_wndw->alarm[0] = 12;
    auto* b = ui_place<o_uiTest_btn>(540, 900);
    b->scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    b->scrpt_down_ini = ui::scr_btn_def_down_ini;
    g.h.step();
    g.h.press(540, 900);
    g.h.step();
    using core::row_trg;
    EXPECT_EQ(b->posRel.at(row_trg, core::pos_sclX), 0.9);
    // 12632256 is 0xC0C0C0, the same value of 192 in each colour channel, hence a grey.
    EXPECT_EQ(b->posRel.at(row_trg, core::pos_c), 12632256);
    EXPECT_EQ(b->posRel.at(core::row_tMax, core::pos_sclY), 30);
    // The position record keeps its rows as doubles, the ease id included, so the enum is cast for
    // the comparison.
    EXPECT_EQ(b->posRel.at(core::row_easeScr, core::pos_sclX), double(core::EaseId::inOutElastic));
    EXPECT_EQ(store_wndw->srf_redraw, 1);
    EXPECT_GE(store_wndw->alarm[0], 29) << "extended to the feedback's length";
    g.h.step(40);
    EXPECT_NEAR(b->image_xscale, 0.9, 1e-9);
    g.h.release();
    g.h.step(40);
    EXPECT_NEAR(b->image_xscale, 1, 1e-9);
    EXPECT_EQ(b->image_blend, 0xFFFFFFu);

    // The hover pulse (a slot no state runs) alternates while nothing else eases.
    ui::scr_btn_def_hover(*b);
    EXPECT_EQ(b->posRel.at(row_trg, core::pos_sclX), 1.1);
    g.h.step(5);
    // Called five steps into the ease, the pulse must do nothing. A restart would put the elapsed
    // time back to 0, and calling it every step would then never let the scale arrive.
    ui::scr_btn_def_hover(*b);
    EXPECT_GT(b->posRel.at(core::row_tCrnt, core::pos_sclX), 0) << "not restarted mid-ease";
    // After 25 steps in all the ease has ended, so the next call starts the other half of the
    // pulse, from 1.1 towards 0.9.
    g.h.step(20);
    ui::scr_btn_def_hover(*b);
    EXPECT_EQ(b->posRel.at(row_trg, core::pos_sclX), 0.9);
}

}  // namespace
