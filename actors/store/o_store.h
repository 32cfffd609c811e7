// The store catalogue: the dark-matter balance, the item tables of the storefronts with their
// display orders, the item equipped in each storefront, the names the storefronts report to
// analytics and the star-system boost table. One persistent instance from the first frame; its
// creation builds everything and it has no per-frame work. Other code reads and writes the
// fields directly or through the three accessors at the bottom.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "core/globals.h"
#include "platform/loop/engine.h"

namespace actors {

enum Storefront : int {
    storefront_char = 0,
    storefront_active = 1,  // no table: reported as empty wherever it appears
    storefront_psv = 2,
    storefront_bot = 3,
    storefront_drkMtr = 4,
};
constexpr int kStorefrontCount = 5;

enum ItemColumn : int {
    item_enable = 0,  // 0: not listed at all, takes no place in the list
    item_name = 1,
    item_sprite = 2,
    item_description = 3,
    item_locked = 4,  // listed, but neither price tag nor equip button
    item_purchased = 5,
    item_cost = 6,  // dark matter; a money amount for the packs, which nothing sells
    item_code = 7,  // shared with the server
};

enum CharacterItem : int {
    char_ihp = 0,
    char_flarb = 1,
    char_nigel = 2,
    char_rob = 3,
    char_greg = 4,
    char_ohp = 5,
    char_tog = 6,
};
constexpr int kCharacterItemCount = 7;

enum PassiveItem : int {
    psv_player_spd_incr = 0,
    psv_player_jump_incr = 1,
    psv_star_spd_decr = 2,
    psv_turret_spwn_decr = 3,
    psv_asteroid_spwn_decr = 4,
    psv_player_shield_num_incr = 5,
    psv_player_magnet_orb = 6,
    psv_turret_laser_spwn_decr = 7,
    psv_alien_spwn_decr = 8,
    psv_turret_missile_spwn_decr = 9,
    psv_comet_spwn_decr = 10,
    psv_drkMtr_super_spwn_incr = 11,
    psv_player_powerup_slots_incr = 12,
};
constexpr int kPassiveItemCount = 13;

enum BotItem : int {
    bot_vox = 0,
    bot_seph = 1,
    bot_kay = 2,
    bot_ilo = 3,
};
constexpr int kBotItemCount = 4;
constexpr int kDrkMtrPackCount = 6;

// One row of an item table; the members are the ItemColumn columns, in that order.
struct ItemRow {
    int item_enable = 0;
    std::string item_name;
    plat::SpriteId item_sprite = plat::kNoSprite;
    std::string item_description;
    int item_locked = 0;
    int item_purchased = 0;
    double item_cost = 0;
    std::string item_code;
};
using ItemTable = std::vector<ItemRow>;

// One cell read or written by column: a number, or text for the name, description and code.
using ItemValue = std::variant<double, std::string>;
inline double item_value_number(const ItemValue& v) {
    const double* d = std::get_if<double>(&v);
    return d ? *d : core::kNone;
}
inline std::string item_value_text(const ItemValue& v) {
    const std::string* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

enum BoostColumn : int {
    boost_enable = 0,
    boost_name = 1,
    boost_sprite = 2,
    boost_description = 3,
    boost_locked = 4,  // a locked boost keeps the play button from starting a run
    boost_cost = 5,
    boost_code = 6,
};

// One row of the boost table; the members are the BoostColumn columns, in that order.
struct BoostRow {
    int boost_enable = 1;
    std::string boost_name;
    plat::SpriteId boost_sprite = plat::kNoSprite;
    std::string boost_description;
    int boost_locked = 0;
    double boost_cost = 0;
    std::string boost_code;
};
constexpr int kBoostCount = 14;

// Only one user equips anything: the character's `user`.
constexpr int kItemUserCount = 1;

class o_store : public plat::Instance {
    PLAT_KIND(o_store, plat::Instance)
public:
    double drkMtr_crnt = 0;

    ItemTable item_store_char;
    ItemTable item_store_psv;
    ItemTable item_store_bot;
    ItemTable item_store_drkMtr;
    // By Storefront; the active storefront has no entries (0 rows, empty order and names, -4
    // equipped).
    std::array<int, kStorefrontCount> item_total{};
    std::array<std::vector<int>, kStorefrontCount> store_item_order;
    std::array<std::array<int, kItemUserCount>, kStorefrontCount> item_equip{};
    std::array<std::array<int, 1>, kStorefrontCount> storefront{};  // [sf][0]: locked
    int storefront_crnt = storefront_char;
    std::array<std::string, kStorefrontCount> storefront_screen_string;
    std::array<std::string, kStorefrontCount> storefront_name;

    std::array<BoostRow, kBoostCount> itemCons_store_boost;

    void ev_create() override;
};

// The item table of storefront 0, 2, 3 or 4, in place: writes through it change the
// catalogue. Null (the -4 of the tables) for any other storefront.
ItemTable* scr_store_get_item_store_ar(int storefront);
// One cell. An item of -4 gives -4 without looking at a table, so an empty equipped slot can
// be passed as it is.
ItemValue scr_store_get_item_store_atr(int storefront, int item, int column);
// Writes one cell in place; a value of the wrong type for the column is refused.
void scr_store_set_item_store_atr(int storefront, int item, int column, const ItemValue& value);

}  // namespace actors
