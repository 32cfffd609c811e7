/*
 * Keeps the catalogue as constant tables and, when the store instance is created, copies them into
 * that instance's own tables, display orders and equip slots. From then on the constants are not
 * consulted again: reads and writes go to the copies, so a purchase or unlock written there lasts
 * as long as the instance. The accessors find the live instance, choose a table by storefront
 * number, check the item index and then pick the cell by column number. A failed lookup ends in
 * null or -4, and a failed write changes nothing.
 */
#include "actors/store/o_store.h"

#include <span>
#include <string_view>

#include "platform/assets/sprite.h"
#include "platform/log/log.h"

namespace actors {
namespace {

// A catalogue row as written down; the icon by sprite name, "" for none.
struct ItemDef {
    int enable;
    std::string_view name;
    std::string_view sprite;
    std::string_view description;
    int locked;
    int purchased;
    // Fractional because the packs carry money amounts such as 0.99, while the other tables use
    // whole dark-matter prices.
    double cost;
    std::string_view code;
};

// A row's position is its item id and must agree with CharacterItem, so rows can't be reordered or
// removed without shifting the ids behind them. That is why the disabled "Ohp" row stays at 5: it
// keeps "tog" at char_tog, 6. To change what is shown first, edit the order array instead.
constexpr ItemDef kCharacters[] = {
    {1, "Ihp", "spr_player_0_grnd_idle",
     "T-rex  from  Sol. Generally  happy about  being  alive", 0, 1, 0, "ihp"},
    {1, "Flarb", "spr_player_1_grnd_idle",
     "Last  of  the leetorians  from Habodag.  Is Telepathic", 0, 0, 200, "flarb"},
    {1, "Nigel", "spr_player_2_grnd_idle",
     "1012  year  old  turtloid  from  Rigel.  Probably  very  wise", 0, 0, 200, "nigel"},
    {1, "Rob", "spr_player_3_grnd_idle",
     "M-888  Bot  from Sirius.  Doesn't really  know what's  going  on", 0, 0, 200, "rob"},
    {1, "GREG", "spr_player_4_grnd_idle",
     "Angry-Management Bot from  proxima. Has  a  slight temper", 0, 0, 200, "greg"},
    {0, "Ohp", "", "T-rex  from  Sol. Generally  happy about  being  alive", 1, 0, 200, "ohp"},
    {1, "tog", "spr_player_6_grnd_idle", "Turnover  Guy", 0, 0, 200, "tog"},
};

// A passive's icon is also the icon of the power-up it enables.
constexpr ItemDef kPassives[] = {
    {1, "+ Speed", "spr_icon_psv_player_spd_incr", "Move  Faster around  planets", 0, 0, 200,
     "player_spd_incr"},
    {1, "+ Jump", "spr_icon_psv_player_jump_incr", "Jump  Further", 0, 0, 300,
     "player_jump_incr"},
    {1, "- Star Speed", "spr_icon_psv_star_spd_decr", "Slower  Star", 0, 0, 500, "star_spd_decr"},
    {1, "- Turrets", "spr_icon_psv_turret_spwn_decr", "Lower  chance  of turrets  spawning", 0,
     0, 400, "turret_spwn_decr"},
    {1, "- Asteroids", "spr_icon_psv_asteroid_spwn_decr", "Lower  chance  of asteroids spawning",
     0, 0, 100, "asteroid_spwn_decr"},
    {1, "+ Shield", "spr_icon_psv_player_shield_num_incr", "Increase  chance of  Shields spawning",
     0, 0, 700, "player_shield_num_incr"},
    {1, "Magnet", "spr_icon_psv_player_magnet_orb", "Pull  in  Dark Matter  and Power-ups", 0, 0,
     700, "player_magnet_orb"},
    {1, "- Lasers", "spr_icon_psv_turret_laser_spwn_decr", "Lower  chance  of lasers  spawning", 0,
     0, 500, "turret_laser_spwn_decr"},
    {1, "- Aliens", "spr_icon_psv_alien_spwn_decr", "Lower  chance  of aliens  spawning", 0, 0,
     600, "alien_spwn_decr"},
    {1, "- Missiles", "spr_icon_psv_turret_missile_spwn_decr",
     "Lower  chance  of missiles  spawning", 0, 0, 600, "turret_missile_spwn_decr"},
    {1, "- Comets", "spr_icon_psv_comet_spwn_decr", "Lower  chance  of comets  spawning", 0, 0,
     600, "comet_spwn_decr"},
    {1, "+ Super Matter", "spr_orb_drkMtr_super", "Increase  chance of  Super  Matter spawning",
     0, 0, 800, "drkMtr_super_spwn_incr"},
    {1, "+ Power Slots", "spr_orb_powerup", "Increase  number of  Slots  for Powerups", 0, 0, 900,
     "player_powerup_slots_incr"},
};

// Positions follow BotItem. "Seph" is disabled but still holds index 1, which keeps "Kay" at 2 and
// "Ilo" at 3.
constexpr ItemDef kBots[] = {
    {1, "Vox", "spr_bot_vox_store", "Reacts  to  stuff", 0, 0, 200, "vox"},
    {0, "Seph", "spr_bot_seph", "COMING  SOON", 0, 0, 1000, "seph"},
    {1, "Kay", "spr_bot_kay_idle", "Collects  Dark Matter", 0, 0, 1000, "kay"},
    {1, "Ilo", "spr_bot_ilo_active", "Destroys  enemies", 0, 0, 1000, "ilo"},
};

constexpr std::string_view kComingSoon = "coming \nsoon!";
// All packs have locked set to 1, so they are listed without a price tag.
constexpr ItemDef kPacks[] = {
    {1, "Moon", "spr_store_drkMtr_pack_1", kComingSoon, 1, 0, 0.99, "dark_matter_1000"},
    {1, "Planet", "spr_store_drkMtr_pack_2", kComingSoon, 1, 0, 3.99, "dark_matter_5000"},
    {1, "Star", "spr_store_drkMtr_pack_3", kComingSoon, 1, 0, 9.99, "dark_matter_14000"},
    {1, "Galaxy", "spr_store_drkMtr_pack_4", kComingSoon, 1, 0, 15.99, "dark_matter_26000"},
    {1, "Universe", "spr_store_drkMtr_pack_5", kComingSoon, 1, 0, 32.99, "dark_matter_60000"},
    {1, "Multiverse", "spr_store_drkMtr_pack_6", kComingSoon, 1, 0, 64.99, "dark_matter_135000"},
};

// The order arrays hold row indices in display order, not ranks. Each names every row of its table
// once; a new row needs its index added here as well, and nothing checks that an index lies inside
// the table.
constexpr int kCharacterOrder[] = {0, 1, 2, 3, 4, 5, 6};
// Runs from cheapest to dearest: row 4 costs 100, row 0 costs 200, row 1 costs 300, and so on up
// to row 12 at 900.
constexpr int kPassiveOrder[] = {4, 0, 1, 3, 2, 7, 9, 8, 10, 5, 6, 11, 12};
// Puts the disabled row 1 last.
constexpr int kBotOrder[] = {0, 3, 2, 1};
constexpr int kPackOrder[] = {0, 1, 2, 3, 4, 5};

// Ties a storefront number to its rows and start values. The spans only point at the constant
// arrays above, which live as long as the program.
struct StorefrontDef {
    Storefront front;
    std::span<const ItemDef> rows;
    std::span<const int> order;
    // A row index, or core::kNone for nothing equipped. Characters start with char_ihp, the one
    // row already marked as purchased.
    int equip_default;
    std::string_view screen_string;
    std::string_view name;  // also the suffix of the "Equipped" user property
};

// The catalogue, storefront by storefront; the active storefront has no entry.
constexpr StorefrontDef kCatalogue[] = {
    {storefront_char, kCharacters, kCharacterOrder, char_ihp, "Store Character", "Character"},
    {storefront_psv, kPassives, kPassiveOrder, core::kNone, "Store Passive", "Passive"},
    {storefront_bot, kBots, kBotOrder, core::kNone, "Store Bot", "Bot"},
    {storefront_drkMtr, kPacks, kPackOrder, core::kNone, "Store Dark Matter", "Dark Matter"},
};

// Indexed by boost id, with boost 0 free. If kBoostCount grows without new prices here, the
// language fills the extra entries with 0 and those boosts cost nothing.
constexpr double kBoostCost[kBoostCount] = {0,   10,  20,  30,   40,   80,   120,
                                            160, 320, 480, 640, 1280, 1920, 2560};

// Turns a constant row into a live one with strings of its own. The sprite name becomes an id
// here, at run time, so the platform must be able to resolve sprites when the store is created.
ItemRow item_row(const ItemDef& d) {
    ItemRow r;
    r.item_enable = d.enable;
    r.item_name = d.name;
    r.item_sprite = d.sprite.empty() ? plat::kNoSprite : plat::sprite_get(d.sprite);
    r.item_description = d.description;
    r.item_locked = d.locked;
    r.item_purchased = d.purchased;
    r.item_cost = d.cost;
    r.item_code = d.code;
    return r;
}

// Maps a storefront number to its table inside the given store. storefront_active and numbers
// outside the enum give null; the pointer is good only while that store exists.
ItemTable* table_of(o_store& s, int storefront) {
    switch (storefront) {
        case storefront_char: return &s.item_store_char;
        case storefront_psv: return &s.item_store_psv;
        case storefront_bot: return &s.item_store_bot;
        case storefront_drkMtr: return &s.item_store_drkMtr;
        default: return nullptr;
    }
}

// Fills every per-storefront field for one catalogue entry. The table pointer is used without a
// check, so an entry may only name a storefront that table_of knows.
void build_storefront(o_store& s, const StorefrontDef& def) {
    ItemTable& t = *table_of(s, def.front);
    t.clear();
    for (const ItemDef& d : def.rows) t.push_back(item_row(d));
    // Counts disabled rows too: the bots give 4 although one of them is not listed.
    s.item_total[def.front] = int(def.rows.size());
    s.store_item_order[def.front].assign(def.order.begin(), def.order.end());
    s.item_equip[def.front].fill(def.equip_default);
    s.storefront[def.front][0] = 0;
    s.storefront_screen_string[def.front] = def.screen_string;
    s.storefront_name[def.front] = def.name;
}

void build_boosts(o_store& s) {
    for (int id = 0; id < kBoostCount; ++id) {
        BoostRow& b = s.itemCons_store_boost[id];
        // Starts from the defaults, which leaves each boost enabled, unlocked and without a sprite
        // or description. Only name, code and cost are then set; id 3 becomes "Star System Boost
        // 3", "boost_to_star_system_3" at 30.
        b = BoostRow{};
        b.boost_name = "Star System Boost " + std::to_string(id);
        b.boost_code = "boost_to_star_system_" + std::to_string(id);
        b.boost_cost = kBoostCost[id];
    }
}

// The row a cell accessor names, or null with one log line.
ItemRow* cell_row(int storefront, int item, const char* who) {
    ItemTable* t = scr_store_get_item_store_ar(storefront);
    // The negative test comes before the row is indexed, since the cast to size_t would turn -1
    // into a huge index. Storefront 3 has 4 rows, so items 0 to 3 pass and 4 is refused.
    if (!t || item < 0 || item >= int(t->size())) {
        plat::log_line(std::string(who) + ": no item " + std::to_string(item) +
                       " in storefront " + std::to_string(storefront));
        return nullptr;
    }
    // Points into the vector, so it must not be kept across anything that adds rows or rebuilds
    // the table.
    return &(*t)[size_t(item)];
}

}  // namespace

void o_store::ev_create() {
    persistent = true;
    drkMtr_crnt = 0;
    // These two lines cover all five storefronts before the catalogue fills four of them. The
    // active storefront keeps 0 rows and kNone; run after the loop, they would wipe the totals and
    // the default character.
    item_total.fill(0);
    for (auto& e : item_equip) e.fill(core::kNone);
    for (const StorefrontDef& def : kCatalogue) build_storefront(*this, def);
    storefront_crnt = storefront_char;
    build_boosts(*this);
}

ItemTable* scr_store_get_item_store_ar(int storefront) {
    o_store* s = plat::inst<o_store>();
    if (!s) {
        plat::log_line("scr_store_get_item_store_ar: no store");
        return nullptr;
    }
    return table_of(*s, storefront);
}

ItemValue scr_store_get_item_store_atr(int storefront, int item, int column) {
    // Tested before cell_row so that an empty slot stays out of the log. A bad index also returns
    // -4, but logs a line first.
    if (item == core::kNone) return double(core::kNone);
    ItemRow* r = cell_row(storefront, item, "scr_store_get_item_store_atr");
    if (!r) return double(core::kNone);
    switch (column) {
        case item_enable: return double(r->item_enable);
        case item_name: return r->item_name;
        case item_sprite: return double(r->item_sprite);
        case item_description: return r->item_description;
        case item_locked: return double(r->item_locked);
        case item_purchased: return double(r->item_purchased);
        case item_cost: return r->item_cost;
        case item_code: return r->item_code;
        default: break;
    }
    plat::log_line("scr_store_get_item_store_atr: no column " + std::to_string(column));
    return double(core::kNone);
}

void scr_store_set_item_store_atr(int storefront, int item, int column, const ItemValue& value) {
    ItemRow* r = cell_row(storefront, item, "scr_store_set_item_store_atr");
    if (!r) return;
    bool text_column = column == item_name || column == item_description || column == item_code;
    // The range test is needed beside the type test: column 9 with a number counts as "not text"
    // on both sides and would otherwise get through.
    if (column < item_enable || column > item_code ||
        text_column != std::holds_alternative<std::string>(value)) {
        plat::log_line("scr_store_set_item_store_atr: cannot write column " +
                       std::to_string(column) + " with that value");
        return;
    }
    // For a text column this is just the kNone fallback, and the cases below don't use it there.
    double n = item_value_number(value);
    switch (column) {
        // Flags are cut to whole numbers, so 1.9 is stored as 1; only the cost keeps its fraction.
        case item_enable: r->item_enable = int(n); break;
        case item_name: r->item_name = item_value_text(value); break;
        case item_sprite: r->item_sprite = plat::SpriteId(n); break;
        case item_description: r->item_description = item_value_text(value); break;
        case item_locked: r->item_locked = int(n); break;
        case item_purchased: r->item_purchased = int(n); break;
        case item_cost: r->item_cost = n; break;
        case item_code: r->item_code = item_value_text(value); break;
        default: break;
    }
}

}  // namespace actors
