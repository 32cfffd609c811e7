/*
 * Keeps the run's power-up slots and counts in order and shows them on screen. After creation,
 * each step picks a routine by the game state, and these routines steer the display through two
 * shared fields: hud_pickup_enable decides whether it is drawn at all, and hud_pickup_scl eases
 * its size. Drawing first asks the layout function for a list of sprites and texts, then paints
 * that list in order, so the layout can be worked out without drawing anything.
 */
#include "actors/pickups/o_pickups.h"

#include "actors/store/o_store.h"
#include "core/draw/draw_wrappers.h"
#include "core/ease/ease.h"
#include "platform/log/log.h"
#include "platform/render/render.h"
#include "ui/o_ui.h"

namespace actors {
namespace {

constexpr double kHudX = 55;
constexpr double kHudPassiveY = 350;
constexpr double kHudSlotY = 450;
constexpr double kHudSlotSep = 70;
constexpr double kHudCountX = 115;
constexpr double kHudPassiveScl = 0.75;
constexpr double kHudNoPassiveScl = 1.5;
constexpr double kHudIconScl = 0.5;
constexpr double kHudEaseFrac = 0.2;
constexpr double kHudEaseGap = 0.01;

// Without a store the answer is kNone, which gives the run the default number of slots.
int equipped_passive() {
    auto* store = plat::inst<o_store>();
    if (!store) {
        plat::log_line("scr_powerups_gS_playStart: no o_store; no passive counts as equipped");
        return core::kNone;
    }
    return store->item_equip[storefront_psv][0];
}

plat::SpriteId passive_sprite(int passive) {
    return plat::SpriteId(
        item_value_number(scr_store_get_item_store_atr(storefront_psv, passive, item_sprite)));
}

// The test for the maximum comes first, so a power-up that can be held only once shows "max" at 1.
// With a maximum of 3, the counts 1, 2 and 3 give no text, "x2" and "max".
std::string count_text(const PowerupRecord& r) {
    if (r.powerup_crnt == r.powerup_max) return "max";
    if (r.powerup_crnt > 1) return "x" + std::to_string(r.powerup_crnt);
    return {};
}

// g places and s sizes: positions leave out the easing, so icons grow on the spot instead of
// sliding in. At g = 1, slot 2 sits at y = 450 + 70 * 2 = 590.
void slot_layout(const o_pickups& p, int slot, double g, double s,
                 std::vector<PickupsHudDraw>& out) {
    double y = (kHudSlotY + kHudSlotSep * slot) * g;
    int kind = p.powerup_slot[size_t(slot)];
    if (kind == core::kNone) {
        out.push_back({p.sprt_slot_empty, {}, kHudX * g, y, s});
        return;
    }
    // kind is used as an index unchecked, so a slot must hold kNone or a valid row of the table.
    const PowerupRecord& r = p.powerup[size_t(kind)];
    // A slot whose power-up has run out but is still assigned draws nothing, not even the empty
    // frame.
    if (r.powerup_crnt <= 0) return;
    if (r.powerup_icon != plat::kNoSprite)
        out.push_back({r.powerup_icon, {}, kHudX * g, y, kHudIconScl * s});
    std::string text = count_text(r);
    if (!text.empty()) out.push_back({plat::kNoSprite, text, kHudCountX * g, y, s});
}

}  // namespace

void o_pickups::ev_create() {
    persistent = true;
    powerup = powerup_table_build();
    powerup_slot.fill(core::kNone);
    ability = ability_table_build();
    jetpack_pos = jetpack_pos_table_build();
    sprt_slot_empty = plat::sprite_get("spr_icon_powerup_slot_empty");
    fnt_count = plat::font_find("fnt_display_bold_24");
    if (fnt_count == plat::kNoFont) plat::log_line("o_pickups: no font fnt_display_bold_24");
}

// The chosen routine runs on every step its state lasts, so the clearing in gS_playStart and
// gS_playEnd repeats and must stay harmless when repeated. In states not listed the display keeps
// its last size.
void o_pickups::ev_step() {
    switch (core::gameState) {
        case core::gS_playStart: scr_pickups_gS_playStart(*this); break;
        case core::gS_play: scr_pickups_gS_play(*this); break;
        case core::gS_playScores:
        case core::gS_menu: scr_pickups_gS_menu(*this); break;
        case core::gS_playEnd: scr_pickups_gS_playEnd(*this); break;
        default: break;
    }
}

void o_pickups::ev_draw_gui() {
    if (hud_pickup_enable != 1) return;
    auto* u = plat::inst<ui::o_ui>();
    if (!u) {
        plat::log_line("o_pickups: no interface controller; the power-up display is not drawn");
        return;
    }
    for (const PickupsHudDraw& d : scr_pickups_hud_layout(*this, u->gui_scl)) {
        if (d.sprite != plat::kNoSprite) {
            core::draw_sprite_ext_vyk(d.sprite, 0, d.x, d.y, d.scl, d.scl, 0, plat::c_white, 1);
        } else {
            core::draw_text_vyk(d.x, d.y, d.text, d.scl, d.scl, 0, plat::c_white, 1,
                                plat::HAlign::left, plat::VAlign::middle, fnt_count);
        }
    }
}

void scr_powerups_gS_playStart(o_pickups& p) {
    p.powerup_slot.fill(core::kNone);
    int passive = equipped_passive();
    // One particular passive opens all 6 slots; any other, or none, leaves 4.
    p.powerup_slot_max_crnt =
        passive == psv_player_powerup_slots_incr ? kPowerupSlotCount : kPowerupSlotsDefault;
    p.powerup_slot_all_full = 0;
    for (PowerupRecord& r : p.powerup) r.powerup_crnt = 0;
    p.passive_icon = passive_sprite(passive);
}

void scr_pickups_gS_playStart(o_pickups& p) {
    p.hud_pickup_enable = 1;
    // The size is held at 0 through the start state, so the display grows only once gS_play
    // begins.
    p.hud_pickup_scl = 0;
    scr_powerups_gS_playStart(p);
}

void scr_pickups_gS_play(o_pickups& p) {
    if (p.hud_pickup_scl != 1)
        p.hud_pickup_scl = core::lerp_to(p.hud_pickup_scl, 1, kHudEaseFrac, kHudEaseGap);
}

void scr_pickups_gS_menu(o_pickups& p) {
    if (p.hud_pickup_scl != 0)
        p.hud_pickup_scl = core::lerp_to(p.hud_pickup_scl, 0, kHudEaseFrac, kHudEaseGap);
}

void scr_pickups_gS_playEnd(o_pickups& p) {
    // Hides the display at once, with no shrinking, unlike the menu and scores states, which leave
    // it enabled and ease its size to 0.
    p.hud_pickup_enable = 0;
    scr_powerups_gS_playStart(p);
}

std::vector<PickupsHudDraw> scr_pickups_hud_layout(const o_pickups& p, double gui_scl) {
    std::vector<PickupsHudDraw> out;
    const double s = gui_scl * p.hud_pickup_scl;
    if (p.passive_icon != plat::kNoSprite) {
        out.push_back({p.passive_icon, {}, kHudX * gui_scl, kHudPassiveY * gui_scl,
                       kHudPassiveScl * s});
    } else {
        out.push_back({p.sprt_slot_empty, {}, kHudX * gui_scl, kHudPassiveY * gui_scl,
                       kHudNoPassiveScl * s});
    }
    // The second bound keeps the index inside powerup_slot even if the current maximum were set
    // above 6.
    for (int i = 0; i < p.powerup_slot_max_crnt && i < kPowerupSlotCount; ++i)
        slot_layout(p, i, gui_scl, s, out);
    return out;
}

}  // namespace actors
