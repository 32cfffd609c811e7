// Home through the whole game, pressed through the pointer where the layout table puts its
// widgets: the star-system slider and its boosts, the play button's charge and record.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/store/o_store.h"
#include "core/globals.h"
#include "core/master/o_master.h"
#include "core/room/o_fade.h"
#include "core/room/rooms.h"
#include "core/save/save_keys.h"
#include "online/o_jobQ.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mAgreement/o_mAgreement.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/pause.h"
#include "starsystems/o_starS.h"
#include "tests/screens/menu_support.h"
#include "tests/support/harness.h"
#include "tests/support/world.h"

namespace {

using menu_support::calls;
using menu_support::enter_home;
using menu_support::row;
using screens::o_mPlay_sldr_starS;

// The design x at which the slider's finger gives value v (1 to 14), the ends just inside.
double slider_x(double v) {
    // The 14 values span 13 equal gaps, with 1 on the left edge and 14 on the right. At a width of
    // 600, value 2 lies 600 / 13, about 46 units, from the left edge. Values 1 and 14 would fall
    // on the very edges, so the clamp pulls them 2 units inward. Without a slider object the width
    // is taken as 600.
    const core::LayoutRow& r = row("home_starS");
    auto* s = plat::inst<o_mPlay_sldr_starS>();
    const double w = s ? s->sldr_spr_w * 1.5 : 600;
    const double x = r.x - w / 2 + (v - 1) / 13 * w;
    return std::clamp(x, r.x - w / 2 + 2, r.x + w / 2 - 2);
}


// Collects copies of the queued boost purchases, so the result stays valid when the queue changes
// later. Without a queue object the list is empty, which reads the same as no purchase.
std::vector<online::JobRecord> boost_jobs() {
    std::vector<online::JobRecord> out;
    if (auto* q = plat::inst<online::o_jobQ>())
        for (const online::JobRecord& j : q->jobQ[0])
            if (j.job_arg_lst.jobArg_endpoint == online::api_player_add_consumable_drkMtr_item)
                out.push_back(j);
    return out;
}

// Presses at the value's place, holds for two frames and lets go. The three frames after the
// release let the slider act on it before the caller reads the chosen value.
void pick(test_support::GameHarness& h, double v) {
    const double y = row("home_starS").y;
    h.press(slider_x(v), y);
    h.step(2);
    h.release();
    h.step(3);
}

// The extra frame after the tap lets the press take effect, so callers can read the game state at
// once.
void press_play(test_support::GameHarness& h) {
    h.tap(row("home_play").x, row("home_play").y);
    h.step(2);
}

// Follows one press from the slider to the balance, the analytics, the job queue and the save
// file. Balances 10 and 9 sit on either side of the price of 10, and the last case shows that
// developer mode starts a run the balance cannot pay, without charging for it.
TEST(HomeBoosts, PlayChargesAPayableBoostAndRecordsIt) {
    struct Case {
        const char* name;
        double balance;
        double value;
        bool dev;
        bool starts;
        double balance_after;
        int price;  // 0: no record, no spend
    };
    const std::vector<Case> cases = {
        {"Centauri at balance 10 is payable", 10, 2, false, true, 0, 10},
        {"Centauri at balance 9 is refused", 9, 2, false, false, 9, 0},
        {"Sol is free", 5, 1, false, true, 5, 0},
        {"developer mode starts Proxima free", 0, 14, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::GameHarness h;
        enter_home(h, true);
        auto* store = plat::inst<actors::o_store>();
        auto* m = plat::inst<core::o_master>();
        auto* s = plat::inst<o_mPlay_sldr_starS>();
        ASSERT_NE(s, nullptr);
        // Balance and developer mode are set before the pick, because the slider works out
        // payability when its value changes.
        store->drkMtr_crnt = c.balance;
        m->devMode = c.dev ? 1 : 0;
        pick(h, c.value);
        ASSERT_EQ(s->val_crnt, c.value);
        // Slider values count from 1 and star systems from 0, so value 2 selects system 1.
        EXPECT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, int(c.value) - 1);
        // Payable and startable are different questions. In the developer case the balance of 0
        // cannot pay, yet the run starts. The price colour and the button's size follow
        // payability, while the texture to load also accepts developer mode.
        const bool payable = c.balance >= s->cost;
        // Here -1 stands for no texture to load. Value 1 gives it even when payable, and so does a
        // boost that can neither be paid nor is opened by developer mode.
        EXPECT_EQ(s->texture_load_val, c.value != 1 && (payable || c.dev) ? c.value : -1);
        EXPECT_EQ(s->cost_str_c, payable ? 0xFFFFFFu : 0x1212B6u);
        // The button changes size over several frames, so the scale is read after 20 of them.
        h.step(20);
        auto* play = plat::inst<screens::o_mPlay_btn_play>();
        EXPECT_NEAR(play->posAnch.crnt(core::pos_sclX), payable ? 1 : 0.8, 1e-9);

        // Counted before the press, so that spends recorded earlier do not count towards this
        // purchase.
        const size_t spends0 = calls(h, "spend_virtual_currency").size();
        press_play(h);
        EXPECT_EQ(core::gameState == core::gS_playStart || core::gameState == core::gS_play,
                  c.starts);
        EXPECT_EQ(store->drkMtr_crnt, c.balance_after);
        EXPECT_EQ(calls(h, "event", "play_start").size(), c.starts ? 1u : 0u);
        const auto spends = calls(h, "spend_virtual_currency");
        EXPECT_EQ(spends.size() - spends0, c.price ? 1u : 0u);
        const auto jobs = boost_jobs();
        // Fatal, because the charged case reads the first job below.
        ASSERT_EQ(jobs.size(), c.price ? 1u : 0u);
        // Read back from the file, which shows that the reduced balance was written out and not
        // just changed in memory.
        const plat::Json saved = h.read_save(core::kSaveFileName);
        if (c.price) {
            // The job keeps its body as text, so it is parsed before its fields are compared. The
            // number in the item code is the system index: slider value 2 is boost 1.
            const plat::Json body = plat::Json::parse(jobs[0].job_arg_lst.jobArg_body);
            EXPECT_EQ(body["consumableDarkMatterItemCode"], "boost_to_star_system_1");
            EXPECT_EQ(body["price"], c.price);
            EXPECT_TRUE(body["purchasedAt"].is_number_integer());
            EXPECT_EQ(spends.back()["item_name"], "Star System Boost 1");
            EXPECT_EQ(spends.back()["item_category"], "Consumable");
            EXPECT_EQ(saved["drkMtr"], c.balance_after);
            auto* counter = plat::inst<screens::o_mMain_pstr_drkMtr>();
            EXPECT_EQ(counter->txt, "0");
        }
        if (c.starts) {
            // The chosen system must also hold while the run is getting under way, not just at the
            // moment of the press.
            h.step(10);
            EXPECT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, int(c.value) - 1);
        }
    }
}

// A server answer that lowers the balance after the slider looked must not let the press
// charge more than there is.
TEST(HomeBoosts, ABalanceReplacedBeforeThePressIsTestedAgain) {
    test_support::GameHarness h;
    enter_home(h, true);
    auto* store = plat::inst<actors::o_store>();
    // 30 is exactly the price, so the slider finds the boost payable when it is picked.
    store->drkMtr_crnt = 30;
    pick(h, 4);  // Canopus, 30
    auto* s = plat::inst<o_mPlay_sldr_starS>();
    ASSERT_EQ(s->cost_afford, 1);
    // Written straight into the store, so the slider still holds its earlier answer. The press has
    // to compare 20 with 30 again. It refuses, takes nothing, and leaves the slider's flag at 0.
    store->drkMtr_crnt = 20;
    press_play(h);
    EXPECT_EQ(core::gameState, core::gS_menu);
    EXPECT_EQ(store->drkMtr_crnt, 20);
    EXPECT_TRUE(boost_jobs().empty());
    EXPECT_EQ(s->cost_afford, 0);
}

TEST(HomeBoosts, OneDragAcrossManySystemsLogsOneEvent) {
    test_support::GameHarness h;
    enter_home(h, true);
    const double y = row("home_starS").y;
    auto* starS = plat::inst<starsystems::o_starS>();
    std::vector<int> seen;
    h.press(slider_x(1), y);
    h.step();
    // The finger stays down across all five values. The star system follows at each frame, but the
    // event must wait for the release.
    for (double v : {4.0, 8.0, 14.0, 9.0, 3.0}) {
        h.move(slider_x(v), y);
        h.step();
        seen.push_back(starS->starS_crnt);
    }
    // Each entry is the slider value less one: 4, 8, 14, 9 and 3 give 3, 7, 13, 8 and 2.
    EXPECT_EQ(seen, (std::vector<int>{3, 7, 13, 8, 2}));
    EXPECT_TRUE(calls(h, "event", "star_system_boost_set").empty()) << "nothing while held";
    h.release();
    h.step(3);
    const auto ev = calls(h, "event", "star_system_boost_set");
    // Five systems were passed but one event is logged, naming the last: value 3 is boost 2.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0]["params"][0][0], "star_system");
    EXPECT_EQ(ev[0]["params"][0][1], "Star System Boost 2");
    EXPECT_EQ(plat::inst<o_mPlay_sldr_starS>()->texture_load_val, -1) << "3 is not payable";
}

TEST(HomeBoosts, TheSliderStaysHiddenUntilTheTutorialIsDone) {
    test_support::GameHarness h;
    // The second argument is false here, which leaves the tutorial undone; the tests that need the
    // slider pass true.
    enter_home(h, false);
    auto* s = plat::inst<o_mPlay_sldr_starS>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->image_xscale, 0);
    // Presses where value 5 would be on a visible slider. The value must stay 1 and the star
    // system 0.
    pick(h, 5);
    EXPECT_EQ(s->val_crnt, 1) << "a slider of no width is not hit";
    EXPECT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, 0);
    // Shown again by the wheel (Settings and back): still hidden.
    ui::scr_ui_grp_deactivate(ui::uiGrp_mPlay);
    h.step(30);
    ui::scr_ui_grp_activate(ui::uiGrp_mPlay);
    h.step(30);
    EXPECT_EQ(s->image_xscale, 0);
    // Play still works with the slider hidden and starts in the first star system.
    press_play(h);
    h.step(5);
    EXPECT_EQ(plat::inst<starsystems::o_starS>()->starS_crnt, 0);

    // Back from the tutorial run, left unfinished: Home grows in again, the slider does not.
    for (int f = 0; f < 60 && core::gameState != core::gS_play; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_play);
    screens::scr_mPause_btn_quit_active();
    // The frame limits keep a run that never reaches the expected state from looping for ever. The
    // assertion after each loop then reports it.
    for (int f = 0; f < 600 && core::gameState != core::gS_playScores; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_playScores);
    screens::scr_mPScores_btn_mMain_active();
    for (int f = 0; f < 600 && core::gameState != core::gS_menu; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_menu);
    // Long enough for Home to finish growing in. The play button reaching full size shows that the
    // growth did happen, so the slider's 0 is not just read too early.
    h.step(90);
    EXPECT_EQ(plat::inst<core::o_master>()->tutorial_completed, 0);
    EXPECT_NEAR(plat::inst<screens::o_mPlay_btn_play>()->image_xscale, 1, 1e-9);
    EXPECT_EQ(s->image_xscale, 0);
}

// A locked boost refuses the press, though the button keeps the look of its payability.
TEST(HomeBoosts, ALockedBoostIsRefusedWithoutALookOfItsOwn) {
    test_support::GameHarness h;
    enter_home(h, true);
    auto* store = plat::inst<actors::o_store>();
    store->drkMtr_crnt = 100;
    // Entry 1 belongs to slider value 2. The balance of 100 covers its price of 10, so the lock
    // alone can refuse the press.
    store->itemCons_store_boost[1].boost_locked = 1;
    pick(h, 2);
    h.step(20);
    auto* play = plat::inst<screens::o_mPlay_btn_play>();
    // This flag combines payability and lock, so it is 0, while the button's scale follows
    // payability and stays at 1.
    EXPECT_EQ(play->boost_afford_and_notLocked, 0);
    EXPECT_NEAR(play->posAnch.crnt(core::pos_sclX), 1, 1e-9);
    EXPECT_EQ(plat::inst<o_mPlay_sldr_starS>()->cost_locked, 1);
    press_play(h);
    EXPECT_EQ(core::gameState, core::gS_menu);
    EXPECT_EQ(store->drkMtr_crnt, 100);
}

// The agreement's end grows Home from nothing; the slider must not grow in with it.
TEST(HomeBoosts, TheSliderDoesNotGrowInWithHomeAfterTheAgreement) {
    // Starts from a plain game instead of the Home helper, because the agreement itself has to be
    // passed through by hand.
    test_support::GameHarness h;
    for (int f = 0; f < 200 && core::gameState != core::gS_agreement; ++f) h.step();
    ASSERT_EQ(core::gameState, core::gS_agreement);
    // The form is filled in after the fade object is gone.
    for (int f = 0; f < 200 && plat::instance_exists_kind(core::o_fade::kind_id()); ++f) h.step();
    // The form as a player fills it: the box, the age dragged to 30, continue.
    auto tap = [&](const core::Positioned& o) {
        h.tap(o.x, o.y);
        h.step();
    };
    tap(*plat::inst<screens::o_mAgreement_btn_accept>());
    auto* age = plat::inst<screens::o_mAgreement_sldr_age>();
    ASSERT_NE(age, nullptr);
    h.press(age->x, age->y);
    h.step();
    // The move ends 31 percent along the bar, counted from its left edge. On a bar 100 wide that
    // is 19 units left of the centre where the press began.
    h.move(age->x - age->w / 2 + age->w * 0.31, age->y);
    h.step();
    h.release();
    h.step(2);
    tap(*plat::inst<screens::o_mAgreement_btn_continue>());
    // Covers both the change to the menu and Home's growth, so the two scales are compared once
    // they are final.
    h.step(60);
    ASSERT_EQ(core::gameState, core::gS_menu);
    auto* s = plat::inst<o_mPlay_sldr_starS>();
    EXPECT_EQ(s->image_xscale, 0);
    EXPECT_NEAR(plat::inst<screens::o_mPlay_btn_play>()->image_xscale, 1, 1e-9);
}

}  // namespace
