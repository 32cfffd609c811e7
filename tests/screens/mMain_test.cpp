// The main-menu wheel through the whole game: drags, flicks and snaps, and the indicators.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "screens/mMain/o_mMain.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using screens::o_mMain;

struct Menu {
    Menu() {
        test_support::enter_menu(h);
        h.step(30);
    }
    o_mMain& wheel() { return *screens::mMain(); }
    // A running count of sounds on the effects channel. Tests compare two readings of it, so its
    // starting value does not matter.
    int sfx() const { return plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num; }
    // Gives the index of the lit indicator when exactly one is lit. With none or several it gives
    // -2, which equals no sub-menu index, so a comparison against the expected one fails.
    int lit() {
        int n = -1, count = 0;
        for (int k = 0; k < screens::kSubMenuCount; ++k) {
            auto* b = plat::inst_get<screens::o_mMain_btn_sub_indicator>(
                wheel().mnu_sub_btn_id[size_t(k)]);
            if (b && b->tgl == 1) {
                n = k;
                ++count;
            }
        }
        return count == 1 ? n : -2;
    }
    test_support::GameHarness h;
};

// One finger: presses at x0, moves by `dx` (and `dy`) in `steps` even steps, one per frame,
// holds for `hold` frames, then lifts. Returns the swishes heard on the release frame.
int drag(Menu& m, double x0, double dx, double dy, int steps, int hold) {
    m.h.press(x0, 900);
    m.h.step();
    // Positions are computed from x0 rather than added up, so the last move lands exactly on x0 +
    // dx. With x0 540, dx -100 and 4 steps the finger passes 515, 490, 465 and 440.
    for (int i = 1; i <= steps; ++i) {
        m.h.move(x0 + dx * i / steps, 900 + dy * i / steps);
        m.h.step();
    }
    m.h.step(hold);
    m.h.release();
    // Read after the lift but before the frame that handles it, so swishes made while the finger
    // was moving are left out.
    const int before = m.sfx();
    m.h.step();
    const int swishes = m.sfx() - before;
    // Gives the snap time to finish, so callers read the wheel at rest.
    m.h.step(40);
    return swishes;
}

TEST(MainMenuWheel, DragsFlicksAndSnaps) {
    struct Case {
        const char* name;
        int from;
        double dx, dy;
        int steps, hold;
        int lands;
        int swishes;
    };
    // Distance and timing are tested apart. 100 units in 4 frames without a hold turns the wheel,
    // 200 units held for 20 frames falls back, and 400 held as long moves on but without a swish
    // on the release frame.
    const std::vector<Case> cases = {
        {"a tap with 15 units of travel", 0, -15, 0, 3, 0, 0, 0},
        {"vertical travel never drags", 0, 0, -400, 10, 0, 0, 0},
        {"a quick 25-unit flick counts from the crossing", 0, -25, 0, 5, 0, 0, 0},
        {"400 left released late snaps to Store", 0, -400, 0, 10, 20, 1, 0},
        {"100 left within the window flicks to Store", 0, -100, 0, 4, 0, 1, 1},
        {"100 right flicks to Settings", 0, 100, 0, 4, 0, 5, 1},
        {"from Settings a flick left comes Home the short way", 5, -100, 0, 4, 0, 0, 1},
        {"200 left held past the window rounds back", 0, -200, 0, 5, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so no rotation, sound count or lit indicator carries over.
        Menu m;
        if (c.from == 5) {
            // Settings is reached by the same flick to the right that another case tests on its
            // own, so that case failing explains a failure here.
            drag(m, 540, 100, 0, 4, 0);
            ASSERT_EQ(m.wheel().mnu_sub_crnt, 5);
        }
        // Taken after the optional turn to Settings, so it is the rotation the case itself starts
        // from.
        const double rot_before = m.wheel().posAnch.crnt(core::pos_r);
        EXPECT_EQ(drag(m, 540, c.dx, c.dy, c.steps, c.hold), c.swishes);
        o_mMain& w = m.wheel();
        EXPECT_EQ(w.mnu_sub_crnt, c.lands);
        EXPECT_EQ(w.localState, ui::uiLS_idle);
        const double r = w.posAnch.crnt(core::pos_r);
        // Sub-menus sit 60 degrees apart, and the remainder ignores whole turns. Settings, index
        // 5, expects 300, and a wheel standing at -60 passes too, since -60 - 300 is exactly one
        // turn.
        EXPECT_NEAR(std::remainder(r - c.lands * 60.0, 360.0), 0, 1e-6);
        EXPECT_LT(std::abs(r), 360.0 + 1e-6) << "the rotation stays within a turn";
        // Falling back must restore the very same rotation. A result one full turn away would pass
        // the check above but fail here.
        if (c.lands == c.from) {
            EXPECT_NEAR(r, rot_before, 1e-6);
        }
        EXPECT_EQ(m.lit(), c.lands);
        EXPECT_EQ(core::screen_crnt, w.screen_name(c.lands));
        // Home's anchor sits on the rim straight above the wheel when Home is at the top.
        auto* home = plat::inst_get<ui::o_ui_obj_par>(w.sub_anch_play_id);
        ASSERT_NE(home, nullptr);
        if (c.lands == 0) {
            EXPECT_NEAR(home->x, 540, 1e-6);
            EXPECT_NEAR(home->y, 960, 1e-6);
        }
    }
}

TEST(MainMenuWheel, IndicatorPressesTurnTheWheelWithOneSwishAndAnEvent) {
    Menu m;
    auto* store = plat::inst_get<screens::o_mMain_btn_sub_indicator>(m.wheel().mnu_sub_btn_id[1]);
    auto* home = plat::inst_get<screens::o_mMain_btn_sub_indicator>(m.wheel().mnu_sub_btn_id[0]);
    ASSERT_NE(store, nullptr);
    ASSERT_NE(home, nullptr);
    // Searches the serialised call, so the event name is found wherever the record holds it.
    auto events = [&] {
        int n = 0;
        for (const plat::Json& c : m.h.analytics_calls())
            if (c.dump().find("menu_swap_button_press") != std::string::npos) ++n;
        return n;
    };
    const int sfx0 = m.sfx();
    m.h.tap(home->x, home->y);
    m.h.step(30);
    EXPECT_EQ(m.sfx(), sfx0) << "the lit one does nothing";
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(m.wheel().mnu_sub_crnt, 0);

    // Press and release are separate steps here, because a tap would leave no frame in which to
    // see the button held down.
    m.h.press(store->x, store->y);
    m.h.step();
    EXPECT_EQ(store->localState, ui::uiLS_down);
    m.h.release();
    m.h.step(2);
    EXPECT_EQ(m.sfx() - sfx0, 1) << "one swish, no second one from the snap";
    m.h.step(30);
    EXPECT_EQ(m.sfx() - sfx0, 1);
    EXPECT_EQ(m.wheel().mnu_sub_crnt, 1);
    // Store is index 1, and 1 * 60 gives 60 degrees.
    EXPECT_NEAR(m.wheel().posAnch.crnt(core::pos_r), 60, 1e-6);
    EXPECT_EQ(m.lit(), 1);
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(core::screen_crnt, m.wheel().screen_name(1));
}

TEST(MainMenuCounters, ReadNoBestBeforeAnyRunAndTheBalance) {
    Menu m;
    auto* dist = plat::inst<screens::o_mMain_pstr_dist>();
    auto* dm = plat::inst<screens::o_mMain_pstr_drkMtr>();
    ASSERT_NE(dist, nullptr);
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dist->txt, "no best");
    EXPECT_EQ(dm->txt, "0");
    // Arms the counter's alarm by hand to play the dip without changing the balance. The 13 frames
    // that follow cover the 12 of the dip, and ten more cover the 9 in which it settles.
    dm->alarm[1] = 1;
    m.h.step(13);
    EXPECT_NEAR(dm->posRel.crnt(core::pos_sclX), 0.7, 1e-6) << "the dip bottoms out in 12";
    m.h.step(10);
    EXPECT_NEAR(dm->posRel.crnt(core::pos_sclX), 1, 1e-6) << "and settles in 9";
    EXPECT_EQ(dm->posRel.crnt(core::pos_c), core::kPosWhite);
}

}  // namespace
