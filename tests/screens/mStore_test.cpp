// The Store through the whole game: the columns as built, purchases, checkouts, equipping,
// rows the server owns while the store is open, redraws and badges.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actors/pickups/o_pickups.h"
#include "actors/player/o_player.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/draw/small_routines.h"
#include "core/save/save_keys.h"
#include "platform/render/render.h"
#include "tests/screens/mStore_support.h"
#include "tests/support/ui_kinds.h"
#include "ui/o_ui.h"

namespace {

using namespace screens;
using store_test::kPink;
using store_test::kRed;
using store_test::kWhite;
using store_test::StoreGame;

// Reads the shown name from the catalogue, so the event checks compare with the same text the
// store holds for that row.
std::string name_of(int sf, int r) {
    return actors::item_value_text(actors::scr_store_get_item_store_atr(sf, r, actors::item_name));
}

// A StoreGame with a chosen balance and, unless told otherwise, the wheel already on the Store.
// Rows are addressed by storefront and catalogue row, not by their place in the column.
struct OpenStore : StoreGame {
    explicit OpenStore(double balance = 0, test_support::HarnessConfig cfg = {}, bool turn = true)
        : StoreGame(cfg) {
        store().drkMtr_crnt = balance;
        // With turn false the menu stays on Home, which lets a test set badges or locks before the
        // store is first shown.
        if (turn) turn_to_store();
    }
    o_mStore_btn_price* tag(int sf, int r) { return row<o_mStore_btn_price>(sf, r); }
    o_mStore_btn_equip* equip(int sf, int r) { return row<o_mStore_btn_equip>(sf, r); }
    o_mStore_btn_item* tile(int sf, int r) { return row<o_mStore_btn_item>(sf, r); }
    o_mStore_btn_purchase* confirm() { return plat::inst<o_mStore_btn_purchase>(); }
    // Scrolls the row's tile to the window's top when it is below the window, then presses
    // its tag.
    void select(int sf, int r) {
        ASSERT_NE(tag(sf, r), nullptr);
        // 978 is the window's bottom edge. A third tile, at 956 with no scroll, is moved up by 756
        // so that its top is at 200; a tile that already fits stays put, and the storefront's
        // offset with it.
        if (auto* t = tile(sf, r); t && t->y + t->h > 978) scroll_by(200 - t->y);
        tap_widget(*tag(sf, r));
        // Gives the tag time to slide to its selected place and its confirm button time to appear,
        // as callers press that next.
        h.step(30);
        ASSERT_EQ(tag(sf, r)->tgl, 1) << "selected";
    }
    void confirm_press() {
        // The confirm is found by kind and not by row, which works because one tag at most is
        // selected at a time.
        ASSERT_NE(confirm(), nullptr);
        tap_widget(*confirm());
    }
    void switch_to(int sf) {
        ASSERT_NE(tab(sf), nullptr);
        tap_widget(*tab(sf));
        // Long enough for the column change and its fade to finish before the caller reads
        // positions or taps again.
        h.step(40);
    }
};

TEST(StoreColumns, BuiltOncePerStorefrontAsTheCatalogueOrdersThem) {
    // A plain StoreGame, so the wheel stays on Home and the columns are brought up through their
    // interface group instead.
    StoreGame g;
    struct Case {
        int sf;
        std::vector<int> rows;
        // The lowest scroll offset, where the last tile meets the window's bottom: 778 - 378 per
        // tile. Six tiles give -1490, thirteen give -4136 and three give -356.
        double min;
    };
    // Rows are listed from top to bottom as shown, so the numbers need not rise and some catalogue
    // rows are absent.
    const std::vector<Case> cases = {
        {0, {0, 1, 2, 3, 4, 6}, -1490},
        {2, {4, 0, 1, 3, 2, 7, 9, 8, 10, 5, 6, 11, 12}, -4136},
        {3, {0, 3, 2}, -356},
        {4, {0, 1, 2, 3, 4, 5}, -1490},
    };
    // Hidden columns come along while the store group is shown.
    ui::scr_ui_grp_activate(ui::uiGrp_mStore);
    g.h.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sf);
        std::vector<std::pair<double, int>> tiles;
        plat::each<o_mStore_tile_par>([&](o_mStore_tile_par& t) {
            if (t.storefront == c.sf) tiles.push_back({t.y, t.item});
        });
        // Instances are visited in no order the test relies on; sorting by height gives the column
        // as a player sees it.
        std::sort(tiles.begin(), tiles.end());
        std::vector<int> got;
        for (auto& [y, r] : tiles) got.push_back(r);
        EXPECT_EQ(got, c.rows);
        for (size_t i = 0; i < tiles.size(); ++i)
            EXPECT_NEAR(tiles[i].first, 200 + 378.0 * i, 1e-6) << "pitch 378 from 200";
        EXPECT_EQ(g.wndw()->scrl_storefront_y_min[size_t(c.sf)], c.min);
        for (int r : c.rows) {
            const bool owned = c.sf == 0 && r == 0;  // Ihp, owned from the start
            const bool locked = c.sf == 4;
            // Counting, and not just finding, also catches a row built twice. Each row has an
            // equip button or a price tag, never both, and the locked packs have neither.
            EXPECT_EQ(g.count_row<o_mStore_btn_equip>(c.sf, r), owned ? 1 : 0) << r;
            EXPECT_EQ(g.count_row<o_mStore_btn_price>(c.sf, r), owned || locked ? 0 : 1) << r;
        }
    }
    EXPECT_EQ(plat::instance_number(o_mStore_btn_price_drkMtr::kind_id()), 0)
        << "locked packs get no tag";
    EXPECT_EQ(g.wndw()->scrl_y_min, -1490) << "the characters are current";
    // Only tiles over the window's span are drawn: rows 0 to 2 of 6 at rest.
    for (int r : {0, 1, 2, 3, 4, 6}) {
        auto* t = g.row<o_mStore_btn_item>(0, r);
        ASSERT_NE(t, nullptr);
        // Tiles start at 200, 578 and 956, all above the window's bottom at 978; the fourth starts
        // at 1334 and is out of view.
        EXPECT_EQ(t->wndw_visible, r <= 2 ? 1 : 0) << r;
    }
    // The store's own art and every picture the catalogue names are there.
    for (const std::string& line : g.h.log_lines()) {
        const bool sprite = line.find("no sprite named") != std::string::npos;
        // A missing sprite fails the test only when its name belongs to the store or to pictures
        // the catalogue uses; reports about other art are let through.
        EXPECT_FALSE(sprite && (line.find("mStore") != std::string::npos ||
                                line.find("spr_store_") != std::string::npos ||
                                line.find("player_") != std::string::npos ||
                                line.find("icon_psv") != std::string::npos ||
                                line.find("bot_") != std::string::npos))
            << line;
        EXPECT_EQ(line.find("font: fnt_mStore"), std::string::npos) << line;
    }
}

TEST(StoreBadges, ATilesBadgeKeepsItsTabsUntilTheLastTileIsPressed) {
    OpenStore s(1000);
    s.switch_to(2);
    auto* a = s.tile(2, 4);
    auto* b = s.tile(2, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Two tiles and their tab are badged by hand, under keys built from the storefront and the
    // row, so that the clearing can be followed one tile at a time.
    ui::ui_notification_set(*a, 1, "mStore_item_btn_2_4");
    ui::ui_notification_set(*b, 1, "mStore_item_btn_2_0");
    ui::ui_notification_set(*s.tab(2), 1, "mStore_storefront_btn_2");
    s.tap_widget(*a, true);
    s.h.step(10);
    EXPECT_EQ(a->notification_active, 0);
    // The saved mark must go along with the shown one, or the badge would be back after a restart.
    EXPECT_FALSE(ui::ui_notification_saved("mStore_item_btn_2_4"));
    EXPECT_EQ(s.tab(2)->notification_active, 1) << "another tile still has one";
    EXPECT_EQ(s.tag(2, 4)->tgl, 1) << "the tile's press selected its tag";
    s.tap_widget(*b, true);
    s.h.step(10);
    // With the last badged tile pressed the tab has no reason left to show one, and its own badge
    // and saved mark are cleared together.
    EXPECT_EQ(s.tab(2)->notification_active, 0);
    EXPECT_FALSE(ui::ui_notification_saved("mStore_storefront_btn_2"));
}

TEST(StorePurchase, PaysRefusesOrEquipsAsTheBalanceAndOwnershipSay) {
    struct Case {
        const char* name;
        double balance;
        int sf, row;
        bool server_owns;  // the owned-items answer marks the row while its checkout is open
        bool paid;
        double left;
        int powerup;  // enabled by the purchase, or -4
    };
    // The amounts follow from balance and remainder: the passive costs 500 - 400 = 100 and the
    // power slots 1000 - 100 = 900. The first two cases stand at and below the 200 price, so an
    // exact balance must be enough.
    const std::vector<Case> cases = {
        {"200 buys a 200 character", 200, 0, 1, false, true, 0, -4},
        {"150 is refused a 200 character", 150, 0, 1, false, false, 150, -4},
        {"owned by the server while selected", 0, 0, 1, true, false, 0, -4},
        {"a passive enables its power-up", 500, 2, 4, false, true, 400, 5},
        {"+ Power Slots enables none", 1000, 2, 12, false, true, 100, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new game, so ownership, events and queued jobs start afresh.
        OpenStore s(c.balance);
        if (c.sf != 0) s.switch_to(c.sf);
        // Some power-ups may be enabled already, so the state before the purchase is kept and only
        // the difference is judged at the end.
        bool enabled_before[12];
        auto* pk = plat::inst<actors::o_pickups>();
        for (int k = 0; k < 12; ++k) enabled_before[k] = pk->powerup[size_t(k)].powerup_enable;
        const int sfx0 = plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num;
        s.select(c.sf, c.row);
        ASSERT_NE(s.confirm(), nullptr);
        // The row becomes owned after its checkout has opened but before the confirm is pressed,
        // so the press meets a row that no longer needs paying for.
        if (c.server_owns)
            actors::scr_store_set_item_store_atr(c.sf, c.row, actors::item_purchased, 1.0);
        s.confirm_press();
        if (!c.paid && !c.server_owns) {
            // The fail bounce peaks 40 above the selected place, wide and pink.
            s.h.step(9);
            auto* t = s.tag(c.sf, c.row);
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->posRel.crnt(core::pos_sclX), 1.15, 1e-9);
            EXPECT_EQ(t->posRel.crnt(core::pos_c), kPink);
            // Smaller y is higher. The selected place is -139 + (h / 2 - 20), so a tag 100 high
            // would stand at -109 and peak at -149.
            EXPECT_NEAR(t->posRel.crnt(core::pos_y), -139 + (t->h / 2 - 20) - 40, 1e-9);
        }
        s.h.step(40);
        EXPECT_EQ(s.store().drkMtr_crnt, c.left);
        const auto attempts = s.events("item_purchase_attempt");
        const auto saved = s.h.read_save(core::kSaveFileName);
        const bool owned_now = c.paid || c.server_owns;
        EXPECT_EQ(s.count_row<o_mStore_btn_equip>(c.sf, c.row), owned_now ? 1 : 0);
        // A bought or owned row is equipped at once. Otherwise the slot keeps its start value,
        // which is row 0 for the characters and -4, nothing equipped, for the others.
        EXPECT_EQ(s.store().item_equip[size_t(c.sf)][0], owned_now ? c.row : (c.sf == 0 ? 0 : -4));
        EXPECT_EQ(s.job_bodies(online::api_player_add_drkMtr_item).size(), c.paid ? 1u : 0u);
        // Confirming an owned row takes the equip path with no charge, no attempt event and no
        // job, so the payment checks below do not apply.
        if (c.server_owns) {
            EXPECT_TRUE(attempts.empty()) << "nothing charged, no attempt reported";
            EXPECT_EQ(s.events("item_equipped").size(), 1u);
            EXPECT_EQ(s.tag(c.sf, c.row), nullptr) << "the checkout is closed";
            EXPECT_EQ(s.confirm(), nullptr);
            continue;
        }
        ASSERT_EQ(attempts.size(), 1u);
        EXPECT_EQ(attempts[0].at("can_afford"), c.paid ? "true" : "false");
        EXPECT_EQ(attempts[0].at("item_name"), name_of(c.sf, c.row));
        if (c.paid) {
            EXPECT_EQ(s.tag(c.sf, c.row), nullptr) << "the tag shrinks away";
            // The fallback of -1 makes a missing key fail, where a fallback of 0 would pass
            // unnoticed in the case that spends everything.
            EXPECT_EQ(saved.value("drkMtr", -1.0), c.left);
            EXPECT_EQ(saved.value(core::save_key_store_purchased(c.sf, c.row), -1.0), 1);
            EXPECT_EQ(saved.value(core::save_key_store_equipped(c.sf), -9.0), c.row);
            const auto bodies = s.job_bodies(online::api_player_add_drkMtr_item);
            ASSERT_EQ(bodies.size(), 1u);
            const std::string body = bodies[0];
            const plat::Json b = plat::Json::parse(body);
            EXPECT_TRUE(b["purchasedAt"].is_number_integer());
            EXPECT_TRUE(b["price"].is_number_integer());
            // The price sent must equal what the balance lost, for example 500 - 400 = 100, and
            // must be a whole number although balances are held as doubles.
            EXPECT_EQ(b["price"].get<long long>(), (long long)std::llround(c.balance - c.left));
            // Every tag left is recoloured against the new balance at once.
            plat::each<o_mStore_btn_price>([&](o_mStore_btn_price& t) {
                // A tag on its way out is no longer recoloured, so only the live ones are judged.
                if (t.localState == ui::uiLS_destroy) return;
                // The rule includes equality: a tag is white when the balance is at least its cost
                // and red below that.
                const bool afford = s.store().drkMtr_crnt >=
                                    actors::item_value_number(actors::scr_store_get_item_store_atr(
                                        t.storefront, t.item, actors::item_cost));
                EXPECT_EQ(t.posRel.crnt(core::pos_c), afford ? kWhite : kRed) << t.item;
            });
            // This event comes from selecting the tag, not from confirming, and must be sent once
            // for the single selection.
            EXPECT_EQ(s.events("item_purchase_checkout").size(), 1u);
            const auto sp = s.calls("spend_virtual_currency");
            EXPECT_EQ(sp, 1);
        } else {
            auto* t = s.tag(c.sf, c.row);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->tgl, 1) << "stays selected";
            EXPECT_EQ(t->posRel.crnt(core::pos_c), kRed) << "settles red";
            EXPECT_NEAR(t->posRel.crnt(core::pos_sclX), 1, 1e-9);
            EXPECT_NEAR(t->posRel.crnt(core::pos_y), -139 + (t->h / 2 - 20), 1e-9);
            EXPECT_EQ(plat::instance_number(o_mStore_btn_storefrontLnk_drkMtr::kind_id()), 1);
            // Here the fallback is 0, since a row that was never bought may have no key in the
            // save at all.
            EXPECT_EQ(saved.value(core::save_key_store_purchased(c.sf, c.row), 0.0), 0);
            EXPECT_EQ(s.store().item_store_char[size_t(c.row)].item_purchased, 0);
        }
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(bool(pk->powerup[size_t(k)].powerup_enable),
                      enabled_before[k] || k == c.powerup)
                << k;
        EXPECT_GT(plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num, sfx0);
    }
}

TEST(StoreCheckout, OneTagAtATimeClosedByTheLinkAndBySwitches) {
    // 150 is below the 200 that the first characters cost, so the confirm further down is bound to
    // be refused and to bring up the link.
    OpenStore s(150);
    auto* a = s.tag(0, 1);
    auto* b = s.tag(0, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // A by its tile, B by itself.
    s.tap_widget(*s.tile(0, 1), true);
    s.h.step(30);
    EXPECT_EQ(a->tgl, 1);
    // The id is kept apart because the tag forgets its confirm when released; looking the id up
    // later shows whether the button itself is gone.
    const plat::InstId a_confirm = a->btn_purchase;
    ASSERT_NE(plat::instance_get(a_confirm), nullptr);
    // Lifts the third tile from 956 to 656, inside the window, so that its tag can be tapped.
    s.scroll_by(-300);
    s.h.step(20);
    s.tap_widget(*b);
    s.h.step(30);
    EXPECT_EQ(a->tgl, 0);
    EXPECT_EQ(b->tgl, 1);
    EXPECT_NEAR(a->posRel.crnt(core::pos_y), 0, 1e-9) << "A slides back to rest";
    EXPECT_EQ(a->btn_purchase, plat::noone);
    EXPECT_EQ(plat::instance_get(a_confirm), nullptr) << "A's confirm shrank away";
    EXPECT_EQ(plat::instance_number(o_mStore_btn_purchase::kind_id()), 1);
    const auto checkouts = s.events("item_purchase_checkout");
    // Pressing a tile and pressing a tag both open a checkout, and the event tells the two apart
    // by the button used.
    ASSERT_EQ(checkouts.size(), 2u);
    EXPECT_EQ(checkouts[0].at("button_used"), "item_button");
    EXPECT_EQ(checkouts[1].at("button_used"), "price_button");
    EXPECT_EQ(checkouts[1].at("item_category"), "Character");
    EXPECT_EQ(checkouts[1].at("can_afford"), "false");

    // Refused: the link opens the packs and releases every tag.
    s.confirm_press();
    s.h.step(30);
    auto* lnk = plat::inst<o_mStore_btn_storefrontLnk_drkMtr>();
    ASSERT_NE(lnk, nullptr);
    s.tap_widget(*lnk);
    s.h.step(40);
    EXPECT_EQ(s.store().storefront_crnt, actors::storefront_drkMtr);
    EXPECT_EQ(s.tab(4)->tgl, 1);
    EXPECT_EQ(s.tab(0)->tgl, 0);
    EXPECT_EQ(b->tgl, 0);
    EXPECT_EQ(b->btn_purchase, plat::noone);
    EXPECT_EQ(plat::instance_number(o_mStore_btn_storefrontLnk_drkMtr::kind_id()), 0);
    EXPECT_EQ(s.events("dark_matter_storefront_link_pressed").size(), 1u);
    EXPECT_EQ(core::screen_crnt, "Store Dark Matter");

    // An open checkout closed by a switch; each storefront keeps its own scroll.
    s.switch_to(0);
    // The offset from before the link was followed is restored, so leaving through the link keeps
    // the scroll just as a tab press does.
    EXPECT_NEAR(s.wndw()->scrl_y, -300, 1e-9);
    // At -300 the tile already fits, so select() does not scroll and the next drag ends at exactly
    // -300 - 500 = -800.
    s.select(0, 2);
    s.scroll_by(-500);
    EXPECT_NEAR(s.wndw()->scrl_y, -800, 1e-9);
    s.switch_to(2);
    EXPECT_EQ(plat::instance_number(o_mStore_btn_purchase::kind_id()), 0);
    EXPECT_EQ(b->tgl, 0) << "released, though its column is now hidden";
    EXPECT_NEAR(s.wndw()->scrl_y, 0, 1e-9);
    // The scroll limit has to change together with the column, or the longer passives could not be
    // scrolled to their end.
    EXPECT_EQ(s.wndw()->scrl_y_min, -4136);
    s.switch_to(0);
    EXPECT_NEAR(s.wndw()->scrl_y, -800, 1e-9);
    EXPECT_EQ(s.wndw()->scrl_y_spd, 0);
    // The window refers to the anchor of the column it is showing; after the switch back that must
    // be the characters' anchor again.
    auto* anch = plat::inst_get<o_mStore_anch_par>(s.wndw()->scrl_storefront_anch);
    ASSERT_NE(anch, nullptr);
    EXPECT_EQ(anch->storefront, 0);
    s.h.step(30);
    EXPECT_NEAR(anch->posAnch.crnt(core::pos_y), -800, 1e-9);
    // The first tile rests at 200, so at an offset of -800 it stands at -600.
    EXPECT_NEAR(s.tile(0, 0)->y, 200 - 800, 1e-9) << "the column stands where it was left";

    // The selected tab again: no sound, no switch.
    const int sfx = plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num;
    s.tap_widget(*s.tab(0));
    s.h.step(5);
    EXPECT_EQ(plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num, sfx);
}

TEST(StoreEquipping, ReportsTheOldItemEquipsFromTheTileAndLastsARestart) {
    test_support::TempDir dir;
    test_support::HarnessConfig cfg;
    cfg.data_dir = dir.path();
    {
        auto s = std::make_unique<OpenStore>(2000, cfg);
        // An equipped tile's press does nothing and sends nothing.
        const size_t calls0 = s->h.analytics_calls().size();
        s->tap_widget(*s->tile(0, 0), true);
        s->h.step(10);
        EXPECT_EQ(s->h.analytics_calls().size(), calls0);
        s->switch_to(2);
        s->select(2, 4);
        s->confirm_press();
        s->h.step(40);
        auto eq = s->events("item_equipped");
        ASSERT_EQ(eq.size(), 1u);
        // Nothing was equipped among the passives yet, so the old name is a placeholder and not an
        // item's.
        EXPECT_EQ(eq[0].at("item_name_old"), "Empty");
        EXPECT_EQ(eq[0].at("item_name_new"), "- Asteroids");
        EXPECT_EQ(eq[0].at("button_used"), "equip_button");
        EXPECT_EQ(eq[0].at("item_category"), "Passive");
        // A second purchase in the same storefront takes the slot over. The first item stays owned
        // and keeps its equip button, which goes back to its idle picture.
        s->select(2, 0);
        s->confirm_press();
        s->h.step(40);
        EXPECT_EQ(s->store().item_equip[2][0], 0);
        ASSERT_NE(s->equip(2, 4), nullptr);
        ASSERT_NE(s->equip(2, 0), nullptr);
        EXPECT_EQ(s->equip(2, 4)->tgl, 0);
        EXPECT_EQ(s->equip(2, 4)->sprt_crnt, s->equip(2, 4)->sprt_idle) << "the old one idles";
        EXPECT_EQ(s->equip(2, 0)->sprt_crnt, s->equip(2, 0)->sprt_idle_tgl);
        // Back to the first by its tile.
        s->tap_widget(*s->tile(2, 4), true);
        s->h.step(10);
        EXPECT_EQ(s->store().item_equip[2][0], 4);
        eq = s->events("item_equipped");
        // Two purchases and one tile press have each equipped something, so the newest report is
        // at index 2.
        ASSERT_EQ(eq.size(), 3u);
        EXPECT_EQ(eq[2].at("button_used"), "item_button");
        EXPECT_EQ(eq[2].at("item_name_old"), "+ Speed");
        // A character: its property and its tab's picture.
        s->switch_to(0);
        s->select(0, 2);
        s->confirm_press();
        s->h.step(40);
        bool prop = false;
        // Each later report overwrites the result, so the last value sent for this property
        // decides, not just whether Nigel was ever reported.
        for (const plat::Json& c : s->h.analytics_calls())
            if (c.value("call", "") == "user_property" &&
                c.value("name", "") == "EquippedCharacter")
                prop = c.value("value", "") == "Nigel";
        EXPECT_TRUE(prop);
        EXPECT_EQ(s->tab(0)->item, 2);
        EXPECT_EQ(s->tab(0)->item_sprt_scl, 0.9);
        // Two passives at 100 and 200 and a character at 200 leave 1500; equipping an owned item
        // again cost nothing.
        EXPECT_EQ(s->store().drkMtr_crnt, 2000 - 100 - 200 - 200);
    }
    // The same folder, a new program.
    test_support::GameHarness h(cfg);
    // Everything checked from here on was read back from the folder, as the first game ended with
    // the block above.
    test_support::enter_menu(h);
    auto& st = *plat::inst<actors::o_store>();
    EXPECT_EQ(st.drkMtr_crnt, 1500);
    EXPECT_EQ(st.item_store_char[2].item_purchased, 1);
    EXPECT_EQ(st.item_store_psv[4].item_purchased, 1);
    EXPECT_EQ(st.item_store_psv[0].item_purchased, 1);
    EXPECT_EQ(st.item_equip[0][0], 2);
    EXPECT_EQ(st.item_equip[2][0], 4);
    // Power-up 5 is the one that passive row 4 enables, so the purchase's effect has to last as
    // well as its ownership.
    EXPECT_TRUE(plat::inst<actors::o_pickups>()->powerup[5].powerup_enable);
    core::gS_set(core::gS_playStart);
    h.step(2);
    auto* p = plat::inst<actors::o_player>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->item_equip[0], 2) << "the next run's character";
    EXPECT_EQ(p->item_equip[2], 4);
}

TEST(StoreServerOwned, ATagGivesWayAtItsNextIdleEntryAndNoRowGetsTwoButtons) {
    OpenStore s;
    // The owned-items answer marks a character (shown) and a passive (hidden) as owned.
    actors::scr_store_set_item_store_atr(0, 3, actors::item_purchased, 1.0);
    actors::scr_store_set_item_store_atr(2, 1, actors::item_purchased, 1.0);
    // Plain waiting is no idle entry, so the tag must survive these frames unchanged.
    s.h.step(20);
    EXPECT_NE(s.tag(0, 3), nullptr) << "the tag stays until its next idle entry";
    EXPECT_EQ(s.equip(0, 3), nullptr);
    s.scroll_by(-100);  // every button returns to idle after a drag
    s.h.step(5);
    EXPECT_EQ(s.tag(0, 3), nullptr);
    EXPECT_EQ(s.count_row<o_mStore_btn_equip>(0, 3), 1) << "an equip button on the shown one";
    // The tile must refer to the new button, since its own press works through whichever button
    // the row has.
    EXPECT_EQ(s.tile(0, 3)->item_equip_btn, s.equip(0, 3)->id);
    // For a storefront that is not current the tag goes without a replacement; the equip button is
    // added later, once the storefront is shown and its tile enters idle.
    EXPECT_EQ(s.tag(2, 1), nullptr) << "elsewhere the tag is removed";
    EXPECT_EQ(s.count_row<o_mStore_btn_equip>(2, 1), 0);
    s.switch_to(2);
    s.scroll_by(-60);  // a later idle entry, with passives current
    EXPECT_EQ(s.count_row<o_mStore_btn_equip>(2, 1), 1) << "the tile adds it when shown";
    // Every round adds idle entries with the storefront both shown and hidden, and any entry that
    // failed to notice the existing button would raise a count to 2.
    for (int i = 0; i < 3; ++i) {
        s.scroll_by(-60);
        s.switch_to(0);
        s.scroll_by(-60);
        EXPECT_EQ(s.count_row<o_mStore_btn_equip>(0, 3), 1);
        s.switch_to(2);
        EXPECT_EQ(s.count_row<o_mStore_btn_equip>(2, 1), 1);
    }
    // Ownership given by the server leaves the equipped slot alone, unlike a purchase, which
    // equips as well.
    EXPECT_EQ(s.store().item_equip[0][0], 0) << "owning equips nothing";
    // Its press equips it.
    ASSERT_NE(s.equip(2, 1), nullptr);
    s.tap_widget(*s.equip(2, 1));
    s.h.step(5);
    EXPECT_EQ(s.store().item_equip[2][0], 1);
}

TEST(StoreServerOwned, ASelectedTagThatGivesWayTakesItsConfirmWithIt) {
    OpenStore s;
    s.select(0, 1);
    ASSERT_NE(s.confirm(), nullptr);
    // The row turns owned while its tag is selected and its confirm is on screen, and the drag
    // that follows sends the tag back through idle.
    actors::scr_store_set_item_store_atr(0, 1, actors::item_purchased, 1.0);
    s.scroll_by(-50);
    s.h.step(5);
    EXPECT_EQ(s.tag(0, 1), nullptr);
    EXPECT_EQ(s.confirm(), nullptr) << "no confirm left to press";
    EXPECT_EQ(s.count_row<o_mStore_btn_equip>(0, 1), 1);
    // Closing the checkout this way must neither charge nor count as an attempt, as the confirm
    // was never pressed.
    EXPECT_EQ(s.store().drkMtr_crnt, 0);
    EXPECT_TRUE(s.events("item_purchase_attempt").empty());
}

TEST(StoreRedraw, OnlyWhileARequestLastsAndAtOnceForANewSurface) {
    OpenStore s;
    // Redraws asked for by opening the store have to run out before the idle count is taken.
    s.h.step(60);
    o_mStore_wndw_storefront& w = *s.wndw();
    ASSERT_NE(w.srf, plat::kNoSurface);
    const long long idle0 = w.srf_redraw_count;
    s.h.step(120);
    EXPECT_EQ(w.srf_redraw_count, idle0) << "idle frames show the same surface";
    for (int len : {1, 9, 30}) {
        SCOPED_TRACE(len);
        const long long n0 = w.srf_redraw_count;
        ui::scr_mStore_wndw_srf_redraw_set_t(len);
        s.h.step(len + 20);
        // A request may lose one frame at its edge: asking for 9 gives 8 or 9 redraws. The 20
        // extra frames would expose one that kept running.
        EXPECT_GE(w.srf_redraw_count - n0, len - 1);
        EXPECT_LE(w.srf_redraw_count - n0, len);
    }
    // A surface lost with the device is made again and composed on the next frame.
    const long long n0 = w.srf_redraw_count;
    plat::render_device_reset();
    s.h.step();
    EXPECT_TRUE(plat::surface_exists(w.srf));
    // Exactly one more: the new surface is composed at once with no request pending, and not
    // repeatedly.
    EXPECT_EQ(w.srf_redraw_count, n0 + 1);
    // A new interface scale re-makes it at its size.
    plat::inst<ui::o_ui>()->gui_scl = 0.5;
    s.h.step();
    // The surface is 1200 by 978 at scale 1, so a scale of 0.5 makes it 600 by 489.
    EXPECT_EQ(plat::surface_get_width(w.srf), 600);
    EXPECT_EQ(plat::surface_get_height(w.srf), 489);
    EXPECT_EQ(w.srf_redraw_count, n0 + 2);
    plat::inst<ui::o_ui>()->gui_scl = 1;
}

TEST(StoreBadges, FirstLaunchTabsClearedOneByOneThenTheIndicator) {
    OpenStore s(0, {}, false);
    // The indicator is the wheel's own button for the Store, found through the menu because it is
    // not part of the store's widgets.
    auto* ind = plat::inst_get<o_mMain_btn_sub_indicator>(mMain()->mnu_sub_btn_id[mnu_sub_store]);
    ASSERT_NE(ind, nullptr);
    ui::ui_notification_set(*ind, 1, "submenu_indicator_btn_1");  // as the third run raises it
    s.turn_to_store();
    // The characters are current on arrival, so their tab is cleared by being shown, without a
    // press.
    EXPECT_EQ(s.tab(0)->notification_active, 0);
    for (int sf : {2, 3, 4}) EXPECT_EQ(s.tab(sf)->notification_active, 1) << sf;
    EXPECT_EQ(ind->notification_active, 1) << "kept while a tab shows one";
    for (int sf : {2, 3, 4}) {
        s.switch_to(sf);
        EXPECT_EQ(s.tab(sf)->notification_active, 0) << sf;
        // The indicator follows the tabs: it stays on after 2 and 3 are visited and goes out with
        // 4, the last one badged.
        EXPECT_EQ(ind->notification_active, sf == 4 ? 0 : 1) << sf;
    }
    EXPECT_FALSE(ui::ui_notification_saved("mStore_storefront_btn_2"));
    // Another screen's toggles in group 5 leave the selected tab on; the store's own group 2
    // is shared game-wide.
    for (int group : {5, 2}) {
        auto* b = test_support::ui_place<test_support::o_uiTest_btn>(540, 1700);
        // Builds an exclusive toggle: once active, it switches off the others that share its
        // group.
        b->isTgl = 1;
        b->tgl_group_enable = 1;
        b->tgl_group = group;
        b->tgl_group_mono = 1;
        s.h.step(2);
        // Activates the button through its own start script and not by a tap, so just the effect
        // of the toggle group is seen.
        core::localState_set_execute(*b, ui::uiLS_active, b->scrpt_active_ini);
        s.h.step(2);
        // Group 5 has to be tried first, because group 2 switches the selected tab off and nothing
        // here turns it on again.
        EXPECT_EQ(s.tab(4)->tgl, group == 5 ? 1 : 0) << group;
        plat::instance_destroy(b->id);
        s.h.step();
    }
}

TEST(StoreTabs, ALockedStorefrontsTabStaysInactiveAndShowsTheLock) {
    OpenStore s(0, {}, false);
    // The lock is set while the menu is still on Home, so the store opens with this storefront
    // already locked.
    s.store().storefront[actors::storefront_bot][0] = 1;
    s.turn_to_store();
    auto* bots = s.tab(actors::storefront_bot);
    ASSERT_NE(bots, nullptr);
    EXPECT_EQ(bots->locked, 1);
    EXPECT_EQ(bots->localState, ui::uiLS_inactive);
    const int sfx = plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num;
    s.tap_widget(*bots);
    s.h.step(10);
    // The press must do nothing: the characters stay current and no sound is played.
    EXPECT_EQ(s.store().storefront_crnt, actors::storefront_char);
    EXPECT_EQ(plat::inst<core::o_audio>()->chnl[core::chnl_sfx].chnl_snd_num, sfx);
}

TEST(StoreScroll, AFlingCoastsToRestWithTheColumnWhereTheOffsetSays) {
    OpenStore s;
    s.h.press(540, 800);
    s.h.step();
    // Six moves of 40 carry the finger 240 up. The release follows right after the last one, with
    // no still frames as in scroll_by(), so speed is left over.
    for (int i = 1; i <= 6; ++i) {
        s.h.move(540, 800 - 40.0 * i);
        s.h.step();
    }
    s.h.release();
    s.h.step();
    o_mStore_wndw_storefront& w = *s.wndw();
    EXPECT_NE(w.scrl_y_spd, 0) << "released while moving";
    const long long n0 = w.srf_redraw_count;
    // Far longer than the coasting lasts, so the speed must have come down to exactly 0 and not
    // just to a small remainder.
    s.h.step(200);
    EXPECT_EQ(w.scrl_y_spd, 0);
    EXPECT_LT(w.scrl_y, -200 + 1e-9) << "it coasted past the finger's travel";
    EXPECT_GT(w.srf_redraw_count - n0, 10) << "redrawn while coasting";
    auto* a = plat::inst_get<o_mStore_anch_par>(w.scrl_storefront_anch);
    ASSERT_NE(a, nullptr);
    // Window offset, column anchor and tile must agree at rest: the anchor holds the offset itself
    // and the first tile stands 200 below it.
    EXPECT_EQ(a->posAnch.crnt(core::pos_y), w.scrl_y);
    EXPECT_NEAR(s.tile(0, 0)->y, 200 + w.scrl_y, 1e-9);
}

TEST(StoreCheckout, ASwitchDuringTheFailBounceLeavesTheTagAtRest) {
    OpenStore s(150);
    s.select(0, 1);
    s.confirm_press();
    // Few enough frames that the bounce, which peaks about eleven frames after the press, is still
    // under way when the tab is tapped.
    s.h.step(2);
    auto* t = s.tag(0, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->purchaseFailBounce, 1);
    s.tap_widget(*s.tab(2));
    // Back at rest once the switch's 15-frame ease ends, and kept there while its column fades.
    s.h.step(18);
    // Checked on every frame, since a leftover step of the bounce could lift the tag for a moment
    // and be missed by a single check at the end.
    for (int i = 0; i < 15; ++i) {
        s.h.step();
        EXPECT_NEAR(t->posRel.crnt(core::pos_y), 0, 1e-9) << i;
    }
    s.h.step(30);
    // Returning shows the same tag again, which must be released, unscaled and at rest, although
    // its bounce was cut short.
    s.switch_to(0);
    EXPECT_EQ(t->tgl, 0);
    EXPECT_NEAR(t->posRel.crnt(core::pos_y), 0, 1e-9) << "not lifted again by the bounce's return";
    EXPECT_NEAR(t->posRel.crnt(core::pos_sclX), 1, 1e-9);
}

}  // namespace
