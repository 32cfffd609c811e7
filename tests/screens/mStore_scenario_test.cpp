// The Store end to end: the wheel turned to it, a character bought and equipped, a passive
// refused and the link followed to the packs, scrolls kept per storefront, a screenshot of each
// storefront; then a restart, where the purchase stands and its one record reaches the local
// server once the game is signed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "actors/player/o_player.h"
#include "core/analytics/analytics.h"
#include "platform/render/render.h"
#include "tests/online/online_test.h"
#include "tests/screens/mStore_support.h"

namespace {

using namespace screens;

// The fixture adds nothing of its own. The test takes the data folder, local server, restart and
// sign-in helpers from OnlineGame, but plays the first run on a separate StoreGame that writes
// into the same folder.
class StoreScenario : public online_test::OnlineGame {};

// The window's content shows tiles: a good share of its pixels has the tiles' blue (the space
// behind is near black, the stars grey-white).
bool tiles_drawn() {
    plat::Image img;
    // A failed read or an empty image counts as not drawn, so the scale below is never worked out
    // from a zero width.
    if (!plat::render_read_pixels(img) || img.w <= 0) return false;
    // The sampled area is given in the 1080-wide layout and scaled to the image: at 540 wide k is
    // 0.5, so rows 50 to 484 and columns 40 to 498 are read.
    const double k = img.w / 1080.0;
    long long tile = 0, all = 0;
    for (int y = int(100 * k); y < int(970 * k); y += 2)
        for (int x = int(80 * k); x < int(1000 * k); x += 2) {
            const plat::Rgba p = img.at(x, y);
            ++all;
            // Both halves are needed: the minimum rules out the near-black space, and the lead
            // over red rules out grey-white stars, whose channels are about equal.
            if (p.b >= 80 && p.b > p.r + 30) ++tile;
        }
    // More than a tenth of the samples must be blue. At 540 wide that is over 5014 of 50140, and
    // with no samples at all the answer is false.
    return tile * 10 > all;
}

TEST_F(StoreScenario, BuysFlarbIsRefusedAPassiveAndThePurchaseReachesTheServer) {
    start_server();
    test_support::HarnessConfig cfg;
    // Sharing the fixture's folder is what lets the game started by boot() find this run's save
    // and job file.
    cfg.data_dir = dir_.path();
    cfg.draw = true;
    // Half the layout's size. Taps and drags below still use layout coordinates, and tiles_drawn()
    // scales by the image's width.
    cfg.display_w = 540;
    cfg.display_h = 960;
    double psv_scroll = 0;
    {
        // The first game lives only inside this block, so it is gone before boot() opens the same
        // folder.
        auto g = std::make_unique<store_test::StoreGame>(cfg);
        auto& s = *g;
        // Enough for exactly one 200 purchase: 250 - 200 leaves 50, which is too little for the
        // passive tried afterwards.
        s.store().drkMtr_crnt = 250;
        s.turn_to_store();
        ASSERT_EQ(mMain()->mnu_sub_crnt, mnu_sub_store);
        EXPECT_EQ(core::screen_crnt, "Store Character");
        s.h.step(30);
        EXPECT_TRUE(s.h.screenshot(test_support::screenshot_path("store_character")));
        EXPECT_TRUE(tiles_drawn());

        // Flarb: 200 of 250.
        auto* flarb = s.row<o_mStore_btn_price>(0, actors::char_flarb);
        ASSERT_NE(flarb, nullptr);
        s.tap_widget(*flarb);
        s.h.step(30);
        // The confirm button exists only while a tag is selected, so it is looked up after the
        // tag's press has had its frames.
        auto* ok = plat::inst<o_mStore_btn_purchase>();
        ASSERT_NE(ok, nullptr);
        s.tap_widget(*ok);
        s.h.step(40);
        EXPECT_EQ(s.store().drkMtr_crnt, 50);
        EXPECT_EQ(s.store().item_equip[0][0], actors::char_flarb);
        EXPECT_EQ(plat::inst<o_mMain_pstr_drkMtr>()->txt, "50");

        // "- Star Speed", fifth of the passives, is out of reach.
        s.tap_widget(*s.tab(actors::storefront_psv));
        s.h.step(40);
        auto* tile = s.row<o_mStore_btn_item>(2, actors::psv_star_spd_decr);
        ASSERT_NE(tile, nullptr);
        // Brings the tile's top to 200, where a column's first tile rests. The fifth tile starts
        // at 200 + 4 * 378 = 1712, so the content moves by -1512.
        s.scroll_by(200 - tile->y);
        psv_scroll = s.wndw()->scrl_y;
        EXPECT_LT(psv_scroll, -1000);
        s.h.step(30);
        EXPECT_TRUE(s.h.screenshot(test_support::screenshot_path("store_passive")));
        EXPECT_TRUE(tiles_drawn());
        s.tap_widget(*s.row<o_mStore_btn_price>(2, actors::psv_star_spd_decr));
        s.h.step(30);
        // Looked up again, because the earlier pointer belonged to the confirm of the tag that was
        // bought and removed.
        ok = plat::inst<o_mStore_btn_purchase>();
        ASSERT_NE(ok, nullptr);
        s.tap_widget(*ok);
        s.h.step(30);
        EXPECT_EQ(s.store().drkMtr_crnt, 50);
        auto att = s.events("item_purchase_attempt");
        // Both presses of a confirm report an attempt: the first is Flarb's, paid, and the second
        // is the refused passive's.
        ASSERT_EQ(att.size(), 2u);
        EXPECT_EQ(att[1].at("item_name"), "- Star Speed");
        EXPECT_EQ(att[1].at("can_afford"), "false");
        auto* lnk = plat::inst<o_mStore_btn_storefrontLnk_drkMtr>();
        ASSERT_NE(lnk, nullptr);
        s.tap_widget(*lnk);
        s.h.step(40);
        EXPECT_EQ(s.store().storefront_crnt, actors::storefront_drkMtr);
        // The packs have not been scrolled yet, so they open at their own 0 and not at the
        // passives' offset.
        EXPECT_EQ(s.wndw()->scrl_y, 0);
        EXPECT_TRUE(s.h.screenshot(test_support::screenshot_path("store_dark_matter")));
        EXPECT_TRUE(tiles_drawn());
        s.tap_widget(*s.tab(actors::storefront_bot));
        s.h.step(40);
        EXPECT_TRUE(s.h.screenshot(test_support::screenshot_path("store_bot")));
        EXPECT_TRUE(tiles_drawn());

        // Back to the passives: where they were left, standing still.
        s.tap_widget(*s.tab(actors::storefront_psv));
        s.h.step(40);
        EXPECT_EQ(s.wndw()->scrl_y, psv_scroll);
        EXPECT_EQ(s.wndw()->scrl_y_spd, 0);
        // Only the paid purchase queues a job; the refused one must leave the file as it was.
        EXPECT_EQ(s.job_bodies(online::api_player_add_drkMtr_item).size(), 1u);

        // Starting a run creates the player, which must carry the character equipped in the store.
        core::gS_set(core::gS_playStart);
        s.h.step(2);
        auto* p = plat::inst<actors::o_player>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->item_equip[actors::storefront_char], actors::char_flarb);
    }

    // A restart, signing in to the local server.
    boot();
    EXPECT_EQ(store().item_store_char[actors::char_flarb].item_purchased, 1);
    EXPECT_EQ(store().item_equip[0][0], actors::char_flarb);
    EXPECT_EQ(store().drkMtr_crnt, 50);
    ASSERT_NE(mStore_tab(actors::storefront_char), nullptr);
    EXPECT_EQ(mStore_tab(actors::storefront_char)->item, actors::char_flarb) << "its tab's picture";
    const plat::Json f = game_->read_save(online::kJobFileName);
    int records = 0;
    for (auto it = f.begin(); it != f.end(); ++it) {
        const plat::Json& j = it.value();
        // A job's fifth element holds its request, with the endpoint first and the body third. The
        // type and size are tested before indexing, so other entries in the file are passed over.
        if (j.is_array() && j.size() >= 5 && j[4].is_array() &&
            j[4][0] == int(online::api_player_add_drkMtr_item)) {
            ++records;
            // The body is stored as text inside the job's JSON, so it has to be parsed a second
            // time.
            const plat::Json b = plat::Json::parse(j[4][2].get<std::string>());
            EXPECT_EQ(b["darkMatterItemCode"], "flarb");
            EXPECT_TRUE(b["purchasedAt"].is_number_integer());
            EXPECT_EQ(b["price"], 200);
        }
    }
    EXPECT_EQ(records, 1);
    // Signing in comes after the file has been read, while the record is still expected to be
    // waiting there.
    log_in();
    ASSERT_TRUE(step_until([&] {
        for (const std::string& c : server_calls())
            if (c == "POST /v1/player/dark_matter_items") return queue_idle();
        return false;
    }));
    const auto calls = server_calls();
    // The list is taken after the queue went idle, so a repeated send of the same purchase would
    // show up here as a second call.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "POST /v1/player/dark_matter_items"), 1);
    const plat::Json pl = server_->player_state(server_->player_of_id_token(online_test::kIdToken));
    EXPECT_EQ(pl["darkMatter"], 50) << "not charged again after a setup that holds it";
    EXPECT_NE(std::find(pl["items"].begin(), pl["items"].end(), "flarb"), pl["items"].end());
    EXPECT_EQ(store().drkMtr_crnt, 50);
}

}  // namespace
