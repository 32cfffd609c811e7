/*
 * Checks the store controller's item catalogue, display orders, equipped slots, accessors and
 * icons against values written out by hand. Every test starts from a new game harness and reaches
 * the tables in two ways: directly through the controller, and through the scr_store_* functions
 * that take a storefront number. Storefronts 0, 2, 3 and 4 have item tables. Storefront 1 has
 * none, which is why most loops skip it and the accessor tests use it as the empty case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/store/o_store.h"
#include "art/store_icons.h"
#include "platform/assets/sprite.h"
#include "tests/support/harness.h"

namespace {

using namespace actors;
using test_support::GameHarness;

// One fixture serves every test here; the aliases below only give the tests separate suite names.
// GoogleTest builds a new fixture object per test, so a purchase written in one test is not seen
// by the next.
class StoreTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so store() is not dereferenced
    // when there is no controller.
    void SetUp() override { ASSERT_TRUE(h.find<o_store>()) << "no store controller at boot"; }
    // Looks the controller up on each call instead of keeping a pointer, so a test that changes
    // rooms gets the current instance.
    o_store& store() { return *h.find<o_store>(); }
    GameHarness h;
};

using StoreCatalogue = StoreTest;
using StoreEquip = StoreTest;
using StoreController = StoreTest;
using StoreAccessors = StoreTest;
using StoreIcons = StoreTest;

// The expected content of one catalogue row. Sprites are not included, as the icon test covers
// them. The cost is a double because storefront 4 has fractional prices such as 0.99.
struct CatalogueRow {
    int storefront, row;
    std::string code, name;
    int enable, locked, purchased;
    double cost;
    std::string description;
};

// The doubled spaces are part of the expected text, since descriptions are compared exactly. Two
// rows share it, ihp and ohp.
const std::string kIhpText = "T-rex  from  Sol. Generally  happy about  being  alive";
const std::string kSoon = "coming \nsoon!";

// Must list every row of every storefront that has a table, because the first test also compares
// the row counts. A new catalogue item needs an entry here and a place in the display orders
// checked below.
const std::vector<CatalogueRow> kRows = {
    {0, 0, "ihp", "Ihp", 1, 0, 1, 0, kIhpText},
    {0, 1, "flarb", "Flarb", 1, 0, 0, 200,
     "Last  of  the leetorians  from Habodag.  Is Telepathic"},
    {0, 2, "nigel", "Nigel", 1, 0, 0, 200,
     "1012  year  old  turtloid  from  Rigel.  Probably  very  wise"},
    {0, 3, "rob", "Rob", 1, 0, 0, 200,
     "M-888  Bot  from Sirius.  Doesn't really  know what's  going  on"},
    {0, 4, "greg", "GREG", 1, 0, 0, 200,
     "Angry-Management Bot from  proxima. Has  a  slight temper"},
    {0, 5, "ohp", "Ohp", 0, 1, 0, 200, kIhpText},
    {0, 6, "tog", "tog", 1, 0, 0, 200, "Turnover  Guy"},
    {2, 0, "player_spd_incr", "+ Speed", 1, 0, 0, 200, "Move  Faster around  planets"},
    {2, 1, "player_jump_incr", "+ Jump", 1, 0, 0, 300, "Jump  Further"},
    {2, 2, "star_spd_decr", "- Star Speed", 1, 0, 0, 500, "Slower  Star"},
    {2, 3, "turret_spwn_decr", "- Turrets", 1, 0, 0, 400, "Lower  chance  of turrets  spawning"},
    {2, 4, "asteroid_spwn_decr", "- Asteroids", 1, 0, 0, 100,
     "Lower  chance  of asteroids spawning"},
    {2, 5, "player_shield_num_incr", "+ Shield", 1, 0, 0, 700,
     "Increase  chance of  Shields spawning"},
    {2, 6, "player_magnet_orb", "Magnet", 1, 0, 0, 700, "Pull  in  Dark Matter  and Power-ups"},
    {2, 7, "turret_laser_spwn_decr", "- Lasers", 1, 0, 0, 500,
     "Lower  chance  of lasers  spawning"},
    {2, 8, "alien_spwn_decr", "- Aliens", 1, 0, 0, 600, "Lower  chance  of aliens  spawning"},
    {2, 9, "turret_missile_spwn_decr", "- Missiles", 1, 0, 0, 600,
     "Lower  chance  of missiles  spawning"},
    {2, 10, "comet_spwn_decr", "- Comets", 1, 0, 0, 600, "Lower  chance  of comets  spawning"},
    {2, 11, "drkMtr_super_spwn_incr", "+ Super Matter", 1, 0, 0, 800,
     "Increase  chance of  Super  Matter spawning"},
    {2, 12, "player_powerup_slots_incr", "+ Power Slots", 1, 0, 0, 900,
     "Increase  number of  Slots  for Powerups"},
    {3, 0, "vox", "Vox", 1, 0, 0, 200, "Reacts  to  stuff"},
    {3, 1, "seph", "Seph", 0, 0, 0, 1000, "COMING  SOON"},
    {3, 2, "kay", "Kay", 1, 0, 0, 1000, "Collects  Dark Matter"},
    {3, 3, "ilo", "Ilo", 1, 0, 0, 1000, "Destroys  enemies"},
    {4, 0, "dark_matter_1000", "Moon", 1, 1, 0, 0.99, kSoon},
    {4, 1, "dark_matter_5000", "Planet", 1, 1, 0, 3.99, kSoon},
    {4, 2, "dark_matter_14000", "Star", 1, 1, 0, 9.99, kSoon},
    {4, 3, "dark_matter_26000", "Galaxy", 1, 1, 0, 15.99, kSoon},
    {4, 4, "dark_matter_60000", "Universe", 1, 1, 0, 32.99, kSoon},
    {4, 5, "dark_matter_135000", "Multiverse", 1, 1, 0, 64.99, kSoon},
};

TEST_F(StoreCatalogue, EveryRowHoldsItsCodeNameFlagsCostAndText) {
    // Counts the expected rows per storefront while the loop compares them, for the totals checked
    // at the end.
    std::vector<int> rows_per_front(kStorefrontCount, 0);
    for (const CatalogueRow& want : kRows) {
        SCOPED_TRACE(want.code);
        ++rows_per_front[size_t(want.storefront)];
        const ItemTable* t = scr_store_get_item_store_ar(want.storefront);
        ASSERT_TRUE(t);
        // Fatal, because the next line indexes the table with this row.
        ASSERT_LT(want.row, int(t->size()));
        const ItemRow& got = (*t)[size_t(want.row)];
        EXPECT_EQ(got.item_code, want.code);
        EXPECT_EQ(got.item_name, want.name);
        EXPECT_EQ(got.item_enable, want.enable);
        EXPECT_EQ(got.item_locked, want.locked);
        EXPECT_EQ(got.item_purchased, want.purchased);
        EXPECT_DOUBLE_EQ(got.item_cost, want.cost);
        EXPECT_EQ(got.item_description, want.description);
    }
    // The loop above proves that each expected row exists; this catches extra ones. The counts
    // come to 7, 13, 4 and 6, and item_total must agree with the real table size.
    for (int sf : {0, 2, 3, 4}) {
        EXPECT_EQ(int(scr_store_get_item_store_ar(sf)->size()), rows_per_front[size_t(sf)]) << sf;
        EXPECT_EQ(store().item_total[size_t(sf)], rows_per_front[size_t(sf)]) << sf;
    }
}

TEST_F(StoreCatalogue, DisplayOrdersListOnlyEnabledRows) {
    const o_store& s = store();
    // The orders hold row numbers and include disabled rows: row 5 here is ohp, which is dropped
    // only when the list is walked.
    EXPECT_EQ(s.store_item_order[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // These rows run from cheapest to dearest: row 4 costs 100, row 0 costs 200, row 1 costs 300,
    // row 3 costs 400, and so on up to row 12 at 900.
    EXPECT_EQ(s.store_item_order[2], (std::vector<int>{4, 0, 1, 3, 2, 7, 9, 8, 10, 5, 6, 11, 12}));
    EXPECT_EQ(s.store_item_order[3], (std::vector<int>{0, 3, 2, 1}));
    EXPECT_EQ(s.store_item_order[4], (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // What a store list shows: the order walked, unlisted rows skipped without a gap.
    auto listed = [&](int sf) {
        std::vector<std::string> names;
        // Bounded by item_total and not by the order's own length, so an order needs at least as
        // many entries as its table has rows.
        for (int pos = 0; pos < s.item_total[size_t(sf)]; ++pos) {
            int row = s.store_item_order[size_t(sf)][size_t(pos)];
            const ItemRow& r = (*scr_store_get_item_store_ar(sf))[size_t(row)];
            if (r.item_enable) names.push_back(r.item_name);
        }
        return names;
    };
    EXPECT_EQ(listed(0), (std::vector<std::string>{"Ihp", "Flarb", "Nigel", "Rob", "GREG", "tog"}));
    // The order 0, 3, 2, 1 gives Vox, Ilo, Kay, Seph; Seph is disabled, so three names remain.
    EXPECT_EQ(listed(3), (std::vector<std::string>{"Vox", "Ilo", "Kay"}));
    EXPECT_EQ(listed(2).size(), 13u);
    EXPECT_EQ(listed(4).size(), 6u);
}

TEST_F(StoreCatalogue, BoostTableCostsNamesAndCodesByStarSystem) {
    // Fourteen costs, indexed by boost id. If kBoostCount grew, the added entries would be zero
    // here and the cost check would fail for any new boost that is not free.
    const double costs[kBoostCount] = {0,   10,  20,  30,  40,   80,   120,
                                       160, 320, 480, 640, 1280, 1920, 2560};
    for (int id = 0; id < kBoostCount; ++id) {
        SCOPED_TRACE(id);
        const BoostRow& b = store().itemCons_store_boost[size_t(id)];
        EXPECT_EQ(b.boost_enable, 1);
        EXPECT_EQ(b.boost_name, "Star System Boost " + std::to_string(id));
        EXPECT_EQ(b.boost_sprite, plat::kNoSprite);
        EXPECT_EQ(b.boost_description, "");
        EXPECT_EQ(b.boost_locked, 0);
        EXPECT_DOUBLE_EQ(b.boost_cost, costs[id]);
        EXPECT_EQ(b.boost_code, "boost_to_star_system_" + std::to_string(id));
    }
}

TEST_F(StoreCatalogue, StorefrontNamesAndScreensAsAnalyticsGetThem) {
    const o_store& s = store();
    // Indexed by storefront number, so place 1 needs an entry to keep the later names lined up.
    const char* names[] = {"Character", "", "Passive", "Bot", "Dark Matter"};
    const char* screens[] = {"Store Character", "", "Store Passive", "Store Bot",
                             "Store Dark Matter"};
    for (int sf = 0; sf < kStorefrontCount; ++sf) {
        EXPECT_EQ(s.storefront_name[size_t(sf)], names[sf]) << sf;
        EXPECT_EQ(s.storefront_screen_string[size_t(sf)], screens[sf]) << sf;
        EXPECT_EQ(s.storefront[size_t(sf)][0], 0) << sf;
    }
}

TEST_F(StoreEquip, NewPlayerOwnsAndWearsOnlyIhpWithNothingElseEquipped) {
    const o_store& s = store();
    EXPECT_EQ(s.item_equip[storefront_char][0], char_ihp);
    // Storefront 1 is included here: it has an equipped slot even though it has no item table.
    for (int sf : {1, 2, 3, 4}) EXPECT_EQ(s.item_equip[size_t(sf)][0], core::kNone) << sf;
    // Adds up the purchased flags of all the tables, so a single owned row gives 1.
    int owned = 0;
    for (int sf : {0, 2, 3, 4})
        for (const ItemRow& r : *scr_store_get_item_store_ar(sf)) owned += r.item_purchased;
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(s.storefront_crnt, storefront_char);
    EXPECT_EQ(s.drkMtr_crnt, 0);
    EXPECT_EQ(h.state()["drkMtr_crnt"], 0);
}

TEST_F(StoreController, OutlivesTheMoveIntoTheGameRoom) {
    // The id is copied before stepping, because store() afterwards finds whichever controller
    // exists then.
    const plat::InstId before = store().id;
    h.step(2);
    // Without this the test would also pass if the room had never changed.
    ASSERT_EQ(plat::room_name(plat::room_current()), "r_game");
    EXPECT_EQ(store().id, before);
    // Rules out a second controller made alongside the surviving one.
    EXPECT_EQ(h.count(o_store::kind_id()), 1);
}

TEST_F(StoreAccessors, EmptySlotsAndStorefrontsWithoutATableGiveNone) {
    EXPECT_EQ(scr_store_get_item_store_ar(storefront_active), nullptr);
    // One past the highest storefront, 4.
    EXPECT_EQ(scr_store_get_item_store_ar(5), nullptr);
    EXPECT_EQ(scr_store_get_item_store_ar(core::kNone), nullptr);
    // An empty equipped slot passed straight in, for any storefront.
    for (int sf : {1, 2, 3}) {
        // The result must be the number kNone both where there is no table (1) and where there is
        // one but no such row (2 and 3).
        ItemValue v = scr_store_get_item_store_atr(sf, core::kNone, item_sprite);
        EXPECT_EQ(item_value_number(v), core::kNone) << sf;
    }
}

TEST_F(StoreAccessors, CellsReadByColumnWithTheirTypes) {
    EXPECT_EQ(item_value_text(scr_store_get_item_store_atr(3, bot_ilo, item_code)), "ilo");
    EXPECT_EQ(item_value_text(scr_store_get_item_store_atr(2, psv_comet_spwn_decr, item_name)),
              "- Comets");
    EXPECT_EQ(item_value_number(scr_store_get_item_store_atr(0, char_ohp, item_sprite)),
              plat::kNoSprite);
    EXPECT_EQ(item_value_number(scr_store_get_item_store_atr(0, char_ihp, item_purchased)), 1);
    EXPECT_DOUBLE_EQ(item_value_number(scr_store_get_item_store_atr(4, 5, item_cost)), 64.99);
}

TEST_F(StoreAccessors, WritesLandInTheCatalogueItself) {
    scr_store_set_item_store_atr(storefront_bot, bot_kay, item_purchased, 1.0);
    // Read from the controller's own table and not through the accessor, which shows that the
    // write did not go to a copy.
    EXPECT_EQ(store().item_store_bot[bot_kay].item_purchased, 1);
    EXPECT_EQ(item_value_number(scr_store_get_item_store_atr(3, bot_kay, item_purchased)), 1);

    // The save loader marks owned rows through the shared table.
    (*scr_store_get_item_store_ar(storefront_psv))[psv_player_magnet_orb].item_purchased = 1;
    EXPECT_EQ(store().item_store_psv[psv_player_magnet_orb].item_purchased, 1);
}

TEST_F(StoreAccessors, BadWritesChangeNothingAndSayWhy) {
    // Each case breaks one thing: text for a number column, a number for a text column, an unknown
    // column, a storefront without a table, and item 7 in a table whose rows end at 6.
    struct Case {
        int storefront, item, column;
        ItemValue value;
    };
    const Case cases[] = {
        {storefront_char, char_flarb, item_purchased, std::string("1")},
        {storefront_char, char_flarb, item_name, 3.0},
        {storefront_char, char_flarb, 99, 1.0},
        {storefront_active, 0, item_purchased, 1.0},
        {storefront_char, 7, item_purchased, 1.0},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so every refused write must add exactly one log line of its
        // own.
        int lines = int(h.log_lines().size());
        scr_store_set_item_store_atr(c.storefront, c.item, c.column, c.value);
        EXPECT_EQ(int(h.log_lines().size()), lines + 1) << c.storefront << " " << c.column;
    }
    // The first three cases aim at this row. Had the text "1" been converted, the flag would now
    // be 1.
    EXPECT_EQ(store().item_store_char[char_flarb].item_purchased, 0);
    EXPECT_EQ(store().item_store_char[char_flarb].item_name, "Flarb");
}

TEST_F(StoreIcons, EveryIconTheCatalogueNamesIsPainted) {
    // Comes before the sprites are read, since the checks below need the painted icons and not
    // placeholders.
    art::register_store_icons();
    for (int sf : {0, 2, 3, 4})
        for (const ItemRow& r : *scr_store_get_item_store_ar(sf)) {
            SCOPED_TRACE(r.item_code);
            // The one row without an icon, so there is no sprite data to look up.
            if (r.item_code == "ohp") {
                EXPECT_EQ(r.item_sprite, plat::kNoSprite);
                continue;
            }
            const plat::Sprite* spr = plat::sprite_data(r.item_sprite);
            ASSERT_TRUE(spr);
            // Only the name is checked for this row; the placeholder and width checks are skipped
            // because store icon registration does not paint it.
            if (r.item_code == "player_powerup_slots_incr") {
                EXPECT_EQ(spr->name, "spr_orb_powerup");  // painted with the orbs
                continue;
            }
            EXPECT_FALSE(spr->placeholder) << spr->name;
            EXPECT_GT(spr->width, 0);
        }
    // This row also borrows an orb sprite by name, but the loop above has already required it to
    // be painted.
    const plat::Sprite* super = plat::sprite_data(
        store().item_store_psv[psv_drkMtr_super_spwn_incr].item_sprite);
    ASSERT_TRUE(super);
    EXPECT_EQ(super->name, "spr_orb_drkMtr_super");
}

}  // namespace
