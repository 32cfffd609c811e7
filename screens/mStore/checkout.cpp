// Every widget of a storefront column: tiles, pack tiles, price tags, the confirm and link
// buttons and the equip buttons, with the purchase, its record for the server and equipping.
#include <cmath>

#include "actors/pickups/powerups.h"
#include "core/analytics/analytics.h"
#include "core/audio/o_audio.h"
#include "core/draw/small_routines.h"
#include "core/save/save.h"
#include "online/o_jobQ.h"
#include "platform/log/log.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mStore/store_common.h"
#include "ui/o_ui.h"

namespace screens {

using namespace store_detail;
using core::EaseId;
using core::pos_c;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_y;

namespace {

// The key under which a tile's badge is saved, raised and cleared, so tile_attach and the press
// slot must build it the same way. Storefront 2, row 3 gives "mStore_item_btn_2_3".
std::string tile_badge_id(int sf, int item) {
    return "mStore_item_btn_" + std::to_string(sf) + "_" + std::to_string(item);
}

std::string category(int sf) {
    // Without a store, or for an index outside 0 to kStorefrontSlots - 1 (a widget's default of
    // -4, say), the name is empty instead of a read out of bounds.
    const actors::o_store* st = store();
    return st && sf >= 0 && sf < kStorefrontSlots ? st->storefront_name[size_t(sf)] : "";
}

// Rounds to the nearest whole number, halves away from zero, so 1499.5 reads "1500". Tags and the
// balance share it and so round alike.
std::string price_text(double cost) {
    return std::to_string((long long)std::llround(cost));
}

// A selected tag's resting place above its row's centre.
double tag_selected_y(const o_mStore_btn_price& t) {
    // An offset from the row, where 0 is the unselected place and negative is up. A tag 60 high
    // rests at -139 + (30 - 20) = -129.
    return -139 + (t.h / 2 - 20);
}

// Colour and can_afford against the balance now; true when the colour changed.
bool tag_colour_by_balance(o_mStore_btn_price& t) {
    const actors::o_store* st = store();
    // A cost equal to the balance counts as affordable, and so does any cost while there is no
    // store.
    const bool afford = !st || row_cost(t.storefront, t.item) <= st->drkMtr_crnt;
    const double c = afford ? kWhite : kRed;
    // Written before the early return, so can_afford follows the balance even when the colour
    // stays as it is.
    t.can_afford = afford ? 1 : 0;
    // Both tests are needed: a tag may show the right colour at this moment while its row_new
    // entry for the colour is still set, and then the colour is written again.
    if (t.posRel.crnt(pos_c) == c && t.posRel.at(core::row_new, pos_c) == 0) return false;
    rel_now(t, pos_c, c);
    return true;
}

// Lets one widget press another: the target goes to its active state with its own scripts, so a
// tile or link needs no copy of what the button does.
void press(ui::o_btn_par& b) {
    core::localState_set_execute(b, ui::uiLS_active, b.scrpt_active_ini);
}

// A tag that goes takes its checkout with it: its confirm and link buttons shrink away, so no
// confirm is left to press for a row that has no tag.
void checkout_close(o_mStore_btn_price& t, double len) {
    // The tag knows its confirm by id, and that id may outlive the widget, hence the live lookup.
    // One already leaving is not sent away twice.
    if (auto* c = live<o_mStore_btn_purchase>(t.btn_purchase);
        c && c->localState != ui::uiLS_destroy)
        send_away(*c, len, false);
    // Must be cleared, because a pressed tag opens a confirm only while this is noone.
    t.btn_purchase = plat::noone;
    // A tag holds no id for its link button, so links are matched by storefront and row.
    plat::each<o_mStore_btn_storefrontLnk_drkMtr>([&](o_mStore_btn_storefrontLnk_drkMtr& l) {
        if (l.storefront == t.storefront && l.item == t.item && l.localState != ui::uiLS_destroy)
            send_away(l, len, false);
    });
}

// Removes a price tag now, with its checkout.
void tag_remove(o_mStore_btn_price& t) {
    // The checkout goes first, since closing it reads the tag's id, storefront and row. Callers
    // must not touch the tag after this returns.
    checkout_close(t, 1);
    plat::instance_destroy(t.id);
    redraw(1);
}

// Finds the first toggled tag that is not already leaving, in whatever storefront, or null when
// none is selected.
o_mStore_btn_price* selected_tag() {
    o_mStore_btn_price* found = nullptr;
    plat::each<o_mStore_btn_price>([&](o_mStore_btn_price& t) {
        if (!found && t.tgl == 1 && t.localState != ui::uiLS_destroy) found = &t;
    });
    return found;
}

// Idle and toggled pictures are the same here, so selecting the widget does not change its sprite.
// Equip buttons need two pictures and set their own.
void col_common(o_mStore_btn_col& b, const char* sprite) {
    b.sprite_index = plat::sprite_find(sprite);
    b.sprt_idle = b.sprt_idle_tgl = b.sprite_index;
}

// A one-way member of a mono toggle group.
void one_way_member(ui::o_btn_par& b, int group) {
    b.isTgl = 1;
    b.tgl_oneway_enable = 1;
    b.tgl_oneway = 1;
    b.tgl_group_enable = 1;
    b.tgl_group = group;
    b.tgl_group_mono = 1;
}

// The confirm and link buttons: they pop in from scale 0 with the default feedback.
void pop_in_button(o_mStore_btn_col& b) {
    // Copies sprt_idle, so col_common must have run before this.
    b.sprt_crnt = b.sprt_idle;
    b.posRel.crnt(pos_sclX) = b.posRel.crnt(pos_sclY) = 0;
    // The cast holds only because the widgets given this slot derive from o_mStore_btn_col.
    b.scrpt_create = [](plat::Instance& i) {
        scr_mStore_ui_wndw_create(static_cast<o_mStore_btn_col&>(i));
    };
    b.scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    b.scrpt_hover_ini = ui::scr_btn_def_hover_ini;
    b.scrpt_hover = ui::scr_btn_def_hover;
    b.scrpt_down_ini = ui::scr_btn_def_down_ini;
}

// Names the window by its kind with no instance id, so the constant needs no window to exist when
// it is built.
const ui::UiWndwRef kStoreWndw{plat::noone, o_mStore_wndw_storefront::kind_id()};

}  // namespace

namespace store_detail {

o_mStore_btn_equip* equip_create_for(o_mStore_btn_item& tile, double x, double y) {
    // A tile has at most one live equip button. Repeated calls return that one and ignore x and y,
    // so callers may ask without checking first.
    if (auto* e = live<o_mStore_btn_equip>(tile.item_equip_btn)) return e;
    auto* e = col_create<o_mStore_btn_equip>(x, y, tile.storefront, tile.item, tile.id);
    // The tile keeps the id so that later calls find the button. The creation may yield null,
    // which callers must test for.
    if (e) tile.item_equip_btn = e->id;
    redraw(1);
    return e;
}

}  // namespace store_detail

// ---- every column widget
void o_mStore_btn_col::ev_create() {
    // Derived widgets set sprite_index before this chain and their slots after it, so the defaults
    // given here and in the parents do not replace theirs.
    ui::o_btn_par::ev_create();
    wndw = kStoreWndw;
    ui::uiGrp_set(ui::uiGrp_menu_all, id);
    ui::uiGrp_set(ui::uiGrp_mStore, id);
    scrpt_destroy = ui::scr_btn_def_destroy;
}

// ---- tiles
void o_mStore_tile_par::ev_create() {
    o_mStore_btn_col::ev_create();
}

void o_mStore_tile_par::ev_end_step() {
    // The parent's step runs first, so the test below uses the position it leaves.
    o_mStore_btn_col::ev_end_step();
    const o_mStore_wndw_storefront* w = mStore_wndw();
    // With no window there is nothing to compare with, and the last visibility stays.
    if (!w) return;
    const double top = w->srf_y_dif, bottom = w->srf_y_dif + w->srf_h;
    // Hidden only when wholly outside the band. With srf_y_dif 200 and srf_h 600 the band is 200
    // to 800: a tile 150 high at y 40 ends at 190 and is hidden, while at y 50 it ends at 200 and
    // counts as visible.
    wndw_visible = (y + h < top || y > bottom) ? 0 : 1;
}

void o_mStore_btn_item::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprTile);
    o_mStore_tile_par::ev_create();
    col_common(*this, store_art::kSprTile);
    sprt_crnt = sprt_idle;
    scrpt_create = core::script_for<o_mStore_btn_item>(scr_mStore_btn_item_create);
    scrpt_idle_ini = core::script_for<o_mStore_btn_item>(scr_mStore_btn_item_idle_ini);
    scrpt_active = core::script_for<o_mStore_btn_item>(scr_mStore_btn_item_active);
}

namespace {

// What both tiles take from their row.
void tile_fill(o_mStore_tile_par& t) {
    const int sf = t.storefront, r = t.item;
    t.item_sprt = plat::SpriteId(actors::item_value_number(
        actors::scr_store_get_item_store_atr(sf, r, actors::item_sprite)));
    t.txt_name = row_name(sf, r);
    t.txt_description = actors::item_value_text(
        actors::scr_store_get_item_store_atr(sf, r, actors::item_description));
    // A copy of the row's lock. The tile's own slots test this copy, whereas a price tag asks the
    // row again.
    t.item_locked = row_locked(sf, r) ? 1 : 0;
}

// Attached, with its badge offset and, unless locked, its saved badge raised again.
void tile_attach(o_mStore_tile_par& t) {
    scr_mStore_ui_wndw_create(t);
    // Set after the attach and measured from the right edge: a tile 200 wide gets its badge at x
    // 192.
    t.notification_x = t.bbox_w - 8;
    t.notification_y = 31;
    const std::string badge = tile_badge_id(t.storefront, t.item);
    if (t.item_locked == 0 && ui::ui_notification_saved(badge))
        ui::ui_notification_set(t, 1, badge);
}

}  // namespace

void scr_mStore_btn_item_create(o_mStore_btn_item& self) {
    self.item_sprt_scl = mStore_item_sprt_scl(self.storefront, self.item);
    // Must come before tile_attach, which reads item_locked to decide whether the saved badge is
    // raised.
    tile_fill(self);
    tile_attach(self);
}

// Gives an owned row its equip button once the tile is attached and its storefront is the one on
// show. Tiles of other storefronts are left without one until they go idle while current.
void scr_mStore_btn_item_idle_ini(o_mStore_btn_item& self) {
    const actors::o_store* st = store();
    if (!st || self.storefront != st->storefront_crnt || self.item_locked == 1 ||
        !self.attached() || !row_owned(self.storefront, self.item) ||
        live<o_mStore_btn_equip>(self.item_equip_btn))
        return;
    equip_create_for(self, btn_x(store_art::kTileW), self.y + kBtnYOff);
}

void scr_mStore_btn_item_active(o_mStore_btn_item& self) {
    if (self.item_locked == 1) return;
    const int sf = self.storefront, r = self.item;
    // An equipped item's button and a selected tag are on already: nothing is pressed.
    if (row_owned(sf, r)) {
        if (auto* e = row_widget<o_mStore_btn_equip>(sf, r, true)) {
            // Zeroed before the press so that the button's event names the tile as what was used.
            // The button's slot puts it back to 1 when done.
            e->analytics_event_item_equip_button_used = 0;
            press(*e);
        }
    } else if (auto* t = row_widget<o_mStore_btn_price>(sf, r, true)) {
        // The same mark for the checkout event: 0 reports "item_button", 1 reports "price_button".
        t->analytics_event_item_purchase_checkout = 0;
        press(*t);
    }
    if (self.notification_active == 1) {
        // Pressing the tile counts as having seen it. The tab is checked afterwards, because its
        // own badge depends on what its tiles still show.
        ui::ui_notification_set(self, 0, tile_badge_id(sf, r));
        if (o_mStore_btn_storefront* tab = mStore_tab(sf))
            scr_mStore_btn_storefront_notification_check(*tab);
        redraw(1);
    }
}

// ---- pack tiles
void o_mStore_btn_item_drkMtr::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprTileDrkMtr);
    o_mStore_tile_par::ev_create();
    col_common(*this, store_art::kSprTileDrkMtr);
    sprt_crnt = sprt_idle;
    // Unlike ordinary tiles, pack tiles are toggles themselves, in a group apart from the tags so
    // that selecting one does not release a tag.
    one_way_member(*this, 4);
    txt_description_c = uint32_t(kBlue);
    scrpt_create = core::script_for<o_mStore_btn_item_drkMtr>(scr_mStore_btn_item_drkMtr_create);
    scrpt_active = core::script_for<o_mStore_btn_item_drkMtr>(scr_mStore_btn_item_drkMtr_active);
}

void scr_mStore_btn_item_drkMtr_create(o_mStore_btn_item_drkMtr& self) {
    tile_fill(self);
    // Row 0 is red, row 5 green, and the rest keep the blue set at creation.
    if (self.item == 0) self.txt_description_c = uint32_t(kRed);
    if (self.item == 5) self.txt_description_c = uint32_t(kGreen);
    tile_attach(self);
}

// Packs cannot be bought: a locked pack's press does nothing, and no pack is unlocked.
void scr_mStore_btn_item_drkMtr_active(o_mStore_btn_item_drkMtr&) {}

// ---- price tags
void o_mStore_btn_price::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprPrice);
    o_mStore_btn_col::ev_create();
    col_common(*this, store_art::kSprPrice);
    sprt_crnt = sprt_idle;
    one_way_member(*this, 3);
    scrpt_create = core::script_for<o_mStore_btn_price>(scr_mStore_btn_price_create);
    scrpt_idle_ini = core::script_for<o_mStore_btn_price>(scr_mStore_btn_price_idle_ini);
    scrpt_idle = core::script_for<o_mStore_btn_price>(scr_mStore_btn_price_idle);
    scrpt_active = core::script_for<o_mStore_btn_price>(scr_mStore_btn_price_active);
}

void scr_mStore_btn_price_create(o_mStore_btn_price& self) {
    // Coloured before it is attached, so the tag does not first appear in a colour that disagrees
    // with the balance.
    tag_colour_by_balance(self);
    self.txt = price_text(row_cost(self.storefront, self.item));
    scr_mStore_ui_wndw_create(self);
}

// Brings a tag up to date as it goes idle: a locked row is left alone, an owned one loses its tag,
// and otherwise only the colour is refreshed, not the price text.
void scr_mStore_btn_price_idle_ini(o_mStore_btn_price& self) {
    const int sf = self.storefront, r = self.item;
    if (row_locked(sf, r)) return;
    if (row_owned(sf, r)) {
        // Bought through the server's owned items while the store was open.
        const actors::o_store* st = store();
        auto* tile = live<o_mStore_btn_item>(self.btn_item);
        // The equip button takes the tag's place only in the storefront on show. Elsewhere the tag
        // still goes, and the tile's own idle slot can make the button later.
        if (self.attached() && st && sf == st->storefront_crnt && tile &&
            !live<o_mStore_btn_equip>(tile->item_equip_btn))
            equip_create_for(*tile, self.x, tile->y + kBtnYOff);
        tag_remove(self);
        // The tag has just been destroyed, so nothing below may read it.
        return;
    }
    // A redraw recomposes the whole column, so it is asked for only when the colour really
    // changed.
    if (tag_colour_by_balance(self)) redraw(1);
}

// The second half of the bounce that a refused purchase starts. It does nothing unless that flag
// is set.
void scr_mStore_btn_price_idle(o_mStore_btn_price& self) {
    if (self.purchaseFailBounce != 1) return;
    // Waits for the swelling to end: the scale has reached its target and no new ease is pending.
    // Starting sooner would cut the rise short.
    if (self.posRel.crnt(pos_sclX) != self.posRel.at(core::row_trg, pos_sclX) ||
        self.posRel.at(core::row_new, pos_sclX) != 0)
        return;
    // Cleared first so that the fall starts once and not on every idle step.
    self.purchaseFailBounce = 0;
    rel_ease(self, pos_y, tag_selected_y(self), 18, EaseId::outBounce);
    rel_ease(self, pos_sclX, 1, 18, EaseId::outBounce);
    // The pink of the refusal fades to the colour that can_afford calls for, not to whatever the
    // tag had before.
    rel_ease(self, pos_c, self.can_afford == 1 ? kWhite : kRed, 18, EaseId::inOutQuart);
    redraw(18);
}

void scr_mStore_btn_price_active(o_mStore_btn_price& self) {
    // Only a tag without a confirm opens one, so pressing again cannot stack a second confirm on
    // the row. The event below is sent either way.
    if (self.btn_purchase == plat::noone) {
        core::audio_sound_play(core::snd_store_price, core::chnl_sfx, false, 0);
        redraw(18);
        // Read before the tag starts to lift, so the confirm is placed from where the tag stood.
        const double y0 = self.y;
        rel_ease(self, pos_y, tag_selected_y(self), 18, EaseId::inOutQuad);
        const plat::BBox tick = plat::sprite_get_bbox(plat::sprite_find(store_art::kSprPurchase));
        // The confirm sits a quarter of its picture's height lower than the tag did: 20 for a
        // picture 80 high.
        if (auto* c = col_create<o_mStore_btn_purchase>(self.x, y0 + (tick.bottom - tick.top) / 4,
                                                        self.storefront, self.item, self.btn_item))
            self.btn_purchase = c->id;
        plat::each<o_mStore_btn_price>([&](o_mStore_btn_price& t) {
            // Skips tags with no checkout. A refused purchase does not clear btn_purchase, so a
            // tag whose confirm has gone but whose link is still up is caught here too.
            if (t.id == self.id || t.btn_purchase == plat::noone) return;
            rel_ease(t, pos_y, 0, 18, EaseId::inOutQuad);
            // The id may belong to a confirm that has already gone, so it is looked up before use.
            if (auto* c = live<o_mStore_btn_purchase>(t.btn_purchase)) send_away(*c, 18, false);
            t.btn_purchase = plat::noone;
            plat::each<o_mStore_btn_storefrontLnk_drkMtr>([](o_mStore_btn_storefrontLnk_drkMtr& l) {
                if (l.localState != ui::uiLS_destroy) send_away(l, 18, false);
            });
        });
    }
    core::fb_analytics_event_string4(
        "item_category", category(self.storefront), "item_name",
        row_name(self.storefront, self.item), "can_afford",
        core::analytics_bool_text(self.can_afford == 1), "button_used",
        self.analytics_event_item_purchase_checkout == 1 ? "price_button" : "item_button",
        core::kAnalyticsEventName[core::aEv_item_purchase_checkout]);
    // Back to the default, so the next direct press is reported as "price_button".
    self.analytics_event_item_purchase_checkout = 1;
}

// ---- pack price tags (no pack is ever sold)
void o_mStore_btn_price_drkMtr::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprPrice);
    o_mStore_btn_col::ev_create();
    col_common(*this, store_art::kSprPrice);
    sprt_crnt = sprt_idle;
    // Shares group 3 with the ordinary tags, so one selection covers both kinds.
    one_way_member(*this, 3);
    scrpt_create = core::script_for<o_mStore_btn_price_drkMtr>(scr_mStore_btn_price_drkMtr_create);
    scrpt_idle_ini =
        core::script_for<o_mStore_btn_price_drkMtr>(scr_mStore_btn_price_drkMtr_idle_ini);
}

void scr_mStore_btn_price_drkMtr_create(o_mStore_btn_price_drkMtr& self) {
    self.txt = price_text(row_cost(self.storefront, self.item));
    // Pack tags are not compared with the balance, so they stay white.
    rel_now(self, pos_c, kWhite);
    scr_mStore_ui_wndw_create(self);
}

void scr_mStore_btn_price_drkMtr_idle_ini(o_mStore_btn_price_drkMtr& self) {
    if (self.posRel.crnt(pos_c) != kWhite) rel_now(self, pos_c, kWhite);
}

// ---- the confirm button
void o_mStore_btn_purchase::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprPurchase);
    o_mStore_btn_col::ev_create();
    col_common(*this, store_art::kSprPurchase);
    pop_in_button(*this);
    scrpt_active = core::script_for<o_mStore_btn_purchase>(scr_mStore_btn_purchase_active);
}

namespace {

// A row the server made owned while its checkout was open: nothing charged, nothing sent, the
// item equipped and the checkout closed.
void purchase_already_owned(o_mStore_btn_purchase& self) {
    auto* tile = live<o_mStore_btn_item>(self.btn_item);
    o_mStore_btn_equip* e = tile ? live<o_mStore_btn_equip>(tile->item_equip_btn) : nullptr;
    if (!e && tile) e = equip_create_for(*tile, self.x, tile->y + kBtnYOff);
    // A button already toggled on is the equipped one, and running its slot again would only
    // repeat the event and the save.
    if (e && e->tgl == 0) {
        // The press that would settle the toggle group is bypassed here, so the others in this
        // storefront are released by hand before this one is set.
        plat::each<o_mStore_btn_equip>([&](o_mStore_btn_equip& b) {
            if (b.storefront == self.storefront) b.tgl = 0;
        });
        e->tgl = 1;
        scr_mStore_btn_equip_active(*e);
    }
    // The equip slot also retires the row's tag, but it runs only if the item was not equipped
    // yet, so the tag is closed here for the other case.
    if (o_mStore_btn_price* t = row_widget<o_mStore_btn_price>(self.storefront, self.item)) {
        checkout_close(*t, 18);
        send_away(*t, 18, false);
        redraw(18);
    }
}

}  // namespace

void scr_mStore_btn_purchase_active(o_mStore_btn_purchase& self) {
    actors::o_store* st = store();
    if (!st) return;
    const int sf = self.storefront, r = self.item;
    // Ownership is asked before the price, so a row that became owned while the confirm was up is
    // not charged for.
    if (row_owned(sf, r)) {
        purchase_already_owned(self);
    } else {
        const double price = row_cost(sf, r);
        // Decided once, before the balance moves, and used again in the event. With a price of 500
        // and a balance of 600 the purchase leaves 100, and a later comparison would report that
        // the item was too dear.
        const bool pay = price <= st->drkMtr_crnt;
        if (pay) {
            scr_mStore_btn_purchase_active_pass(self, price);
        } else {
            scr_mStore_btn_purchase_active_fail(self);
        }
        core::fb_analytics_event_string3(
            "item_category", category(sf), "item_name", row_name(sf, r), "can_afford",
            core::analytics_bool_text(pay),
            core::kAnalyticsEventName[core::aEv_item_purchase_attempt]);
    }
    redraw(18);
    // Last, because the paths above still read this button's position, row and tile. The confirm
    // leaves whatever the outcome.
    send_away(self, 18, false);
}

// Applies a purchase its caller has already found affordable: marks the row, takes the cost,
// equips the item, updates the tags, queues the record and saves.
void scr_mStore_btn_purchase_active_pass(o_mStore_btn_purchase& self, double cost) {
    actors::o_store* st = store();
    if (!st) return;
    const int sf = self.storefront, r = self.item;
    // Has to come before the equip slot below, which refuses a row that is not owned.
    actors::scr_store_set_item_store_atr(sf, r, actors::item_purchased, 1.0);
    // The floor at 0 matters only if the cost exceeds the balance. Normally it is plain
    // subtraction: 1500 less 1200 leaves 300.
    st->drkMtr_crnt = std::max(0.0, st->drkMtr_crnt - cost);
    const std::string balance = price_text(st->drkMtr_crnt);
    core::fb_analytics_set_userproperty(core::uProp_DarkMatterCurrent, balance);
    core::fb_analytics_event_spend_virtual_currency("Dark Matter", row_name(sf, r), category(sf),
                                                    cost);
    core::audio_sound_play(core::snd_store_purchase, core::chnl_sfx, false, 0);
    // The counter may not exist, and the purchase goes on without it. Alarm 1 marks a purchase,
    // alarm 2 a refusal.
    if (auto* counter = plat::inst<o_mMain_pstr_drkMtr>()) {
        counter->txt = balance;
        counter->alarm[1] = 1;
    }
    if (sf == actors::storefront_psv) actors::scr_powerup_set_spawnEnable_from_passive_item(r, 1);
    auto* tile = live<o_mStore_btn_item>(self.btn_item);
    // The equip button appears at the confirm's x and on the tile's line. Without a tile it falls
    // back to the confirm's own y.
    const double ex = self.x, ey = tile ? tile->y + kBtnYOff : self.y;
    // Released before the new button is made and toggled, so only the bought item stays on in this
    // storefront.
    plat::each<o_mStore_btn_equip>([&](o_mStore_btn_equip& b) {
        if (b.storefront == sf) b.tgl = 0;
    });
    // With a tile, the button is also recorded on it and an existing one is reused. Without one it
    // is simply created.
    o_mStore_btn_equip* e = tile ? equip_create_for(*tile, ex, ey)
                                 : col_create<o_mStore_btn_equip>(ex, ey, sf, r, self.btn_item);
    if (e) {
        e->tgl = 1;
        scr_mStore_btn_equip_active(*e);
    }
    plat::each<o_mStore_btn_price>([&](o_mStore_btn_price& t) {
        // The equip slot may already have sent the bought tag away, and a leaving tag needs no new
        // colour.
        if (t.localState == ui::uiLS_destroy) return;
        if (t.tgl == 1 && t.storefront == sf && t.item == r) {
            // Only the id is dropped here, since the caller sends the confirm itself away.
            t.btn_purchase = plat::noone;
            redraw(18);
            send_away(t, 18, false);
        } else {
            // The lower balance can put other items out of reach: with 300 left, a tag of 500
            // turns red at once.
            tag_colour_by_balance(t);
        }
    });
    // The record is queued before the saves: a kill between them leaves the server ahead of
    // the device, which the next login's owned items and balance put right.
    online::jobQ_job_create_http_action(
        1, online::api_player_add_drkMtr_item, 1,
        plat::Json{
            {"darkMatterItemCode", actors::item_value_text(actors::scr_store_get_item_store_atr(
                                       sf, r, actors::item_code))},
            {"purchasedAt", int64_t(core::epoch_second_span())},
            {"price", int64_t(std::llround(cost))}});
    // Stores the new balance, then the owned mark. The equipped row is saved separately by the
    // equip slot.
    core::save_drkMtr();
    core::save_store_item_purchased(sf, r);
}

void scr_mStore_btn_purchase_active_fail(o_mStore_btn_purchase& self) {
    redraw(9);
    if (o_mStore_btn_price* t = selected_tag()) {
        // Hands the bounce to the tag's idle slot, which brings it down again once this rise has
        // finished.
        t->purchaseFailBounce = 1;
        // The peak is 40 above the selected place, not above where the tag is now, so repeated
        // refusals do not climb. A tag 60 high rises to -169 and falls back to -129.
        rel_ease(*t, pos_y, tag_selected_y(*t) - 40, 9, EaseId::inOutQuart);
        rel_ease(*t, pos_sclX, 1.15, 9, EaseId::inOutQuart);
        rel_ease(*t, pos_c, kPink, 9, EaseId::inOutQuart);
    }
    // The link takes the confirm's place, as the caller sends the confirm away right after this.
    col_create<o_mStore_btn_storefrontLnk_drkMtr>(self.x, self.y, self.storefront, self.item,
                                                  self.btn_item);
    if (auto* counter = plat::inst<o_mMain_pstr_drkMtr>()) counter->alarm[2] = 1;
    core::audio_sound_play(core::snd_store_purchase_fail, core::chnl_sfx, false, 0);
}

// ---- the link to the packs
void o_mStore_btn_storefrontLnk_drkMtr::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprLnk);
    o_mStore_btn_col::ev_create();
    col_common(*this, store_art::kSprLnk);
    pop_in_button(*this);
    scrpt_active =
        core::script_for<o_mStore_btn_storefrontLnk_drkMtr>(scr_mStore_btn_storefrontLnk_drkMtr);
}

void scr_mStore_btn_storefrontLnk_drkMtr(o_mStore_btn_storefrontLnk_drkMtr& self) {
    const actors::o_store* st = store();
    // The packs tab is pressed only while this entry is 0. The link leaves, the tag settles and
    // the event is sent in either case.
    if (st && st->storefront[actors::storefront_drkMtr][0] == 0)
        if (o_mStore_btn_storefront* tab = mStore_tab(actors::storefront_drkMtr)) press(*tab);
    redraw(18);
    send_away(self, 18, true);
    // The link can be pressed while the tag is still swollen from the refusal, so its scale is
    // eased back to 1 along with its place.
    if (o_mStore_btn_price* t = selected_tag()) {
        rel_ease(*t, pos_y, 0, 18, EaseId::inOutQuart);
        rel_ease(*t, pos_sclX, 1, 18, EaseId::inOutQuart);
        rel_ease(*t, pos_sclY, 1, 18, EaseId::inOutQuart);
    }
    core::fb_analytics_event_string2(
        "item_category", category(self.storefront), "item_name",
        row_name(self.storefront, self.item),
        core::kAnalyticsEventName[core::aEv_dark_matter_storefront_link_pressed]);
}

// ---- equip buttons
void o_mStore_btn_equip::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprEquip);
    o_mStore_btn_col::ev_create();
    sprt_idle = sprite_index;
    // The two pictures differ here: the toggled one marks the equipped item.
    sprt_idle_tgl = plat::sprite_find(store_art::kSprEquipped);
    sprt_crnt = sprt_idle;
    posRel.crnt(pos_sclX) = posRel.crnt(pos_sclY) = 0;
    one_way_member(*this, -1);  // its storefront's group is set by its creation slot
    scrpt_create = core::script_for<o_mStore_btn_equip>(scr_mStore_btn_equip_create);
    scrpt_idle_ini = ui::scr_btn_def_idle_ini;
    scrpt_idle = core::script_for<o_mStore_btn_equip>(scr_mStore_btn_equip_idle);
    scrpt_active = core::script_for<o_mStore_btn_equip>(scr_mStore_btn_equip_active);
}

namespace {

// Each of the three equippable storefronts has its own group, so choosing a bot does not release
// the character or the passive.
int equip_group(int sf) {
    switch (sf) {
        case actors::storefront_char:
            return 8;
        case actors::storefront_psv:
            return 9;
        case actors::storefront_bot:
            return -10;
        default:
            return -1;
    }
}

// Attaching needs both the window and the storefront's anchor. Until they exist this does nothing,
// and once attached it does not repeat.
void equip_attach_when_ready(o_mStore_btn_equip& self) {
    if (!self.attached() && mStore_wndw() && mStore_anch(self.storefront))
        scr_mStore_ui_wndw_create(self);
}

}  // namespace

void scr_mStore_btn_equip_create(o_mStore_btn_equip& self) {
    self.tgl_group = equip_group(self.storefront);
    const actors::o_store* st = store();
    // The range is checked before the array is read, as a widget's storefront starts at -4.
    if (st && self.storefront >= 0 && self.storefront < kStorefrontSlots &&
        self.item == st->item_equip[size_t(self.storefront)][0]) {
        self.tgl = 1;
        self.sprt_crnt = self.sprt_idle_tgl;
    }
    equip_attach_when_ready(self);
}

// Retries the attach for a button created before its window or anchor was there.
void scr_mStore_btn_equip_idle(o_mStore_btn_equip& self) {
    equip_attach_when_ready(self);
}

void scr_mStore_btn_equip_active(o_mStore_btn_equip& self) {
    actors::o_store* st = store();
    const int sf = self.storefront, r = self.item;
    // A row that is not owned is not equipped, and then only the event mark at the end is reset.
    if (st && row_owned(sf, r) && sf >= 0 && sf < kStorefrontSlots) {
        // Set here as well, so the group is right even if this slot runs straight after creation,
        // as it does following a purchase.
        self.tgl_group = equip_group(sf);
        // Read before it is overwritten, because the event names the item that was replaced, or
        // "Empty" when there was none.
        const int old = st->item_equip[size_t(sf)][0];
        st->item_equip[size_t(sf)][0] = r;
        const std::string name_new = row_name(sf, r);
        const std::string name_old = old == core::kNone ? "Empty" : row_name(sf, old);
        const core::UserProperty prop = sf == actors::storefront_char
                                            ? core::uProp_EquippedCharacter
                                        : sf == actors::storefront_psv ? core::uProp_EquippedPassive
                                                                       : core::uProp_EquippedBot;
        core::fb_analytics_set_userproperty(prop, name_new);
        core::fb_analytics_event_select_content(core::kUserPropertyName[prop], name_new);
        core::fb_analytics_event_string4(
            "item_category", category(sf), "item_name_new", name_new, "item_name_old", name_old,
            "button_used",
            self.analytics_event_item_equip_button_used == 1 ? "equip_button" : "item_button",
            core::kAnalyticsEventName[core::aEv_item_equipped]);
        if (o_mStore_btn_storefront* tab = mStore_tab(sf)) {
            // The tab shows the equipped item's picture, so it changes with the choice. The scale
            // is worked out again only for characters.
            tab->item = r;
            tab->item_sprt = plat::SpriteId(actors::item_value_number(
                actors::scr_store_get_item_store_atr(sf, r, actors::item_sprite)));
            if (sf == actors::storefront_char) tab->item_sprt_scl = mStore_item_sprt_scl(sf, r);
        }
        // An equipped row needs no price, so a tag still standing there is shrunk to nothing along
        // with its checkout.
        if (o_mStore_btn_price* t = row_widget<o_mStore_btn_price>(sf, r)) {
            redraw(18);
            checkout_close(*t, 18);
            core::localState_set_execute(*t, ui::uiLS_destroy, core::ScriptId());
            rel_ease(*t, pos_sclX, 0, 18, EaseId::inOutQuad);
            rel_ease(*t, pos_sclY, 0, 18, EaseId::inOutQuad);
        }
        plat::each<o_mStore_btn_equip>([&](o_mStore_btn_equip& b) {
            // This pass includes the pressed button, so its equipped picture has to be set after
            // the loop.
            if (b.storefront == sf) b.sprt_crnt = b.sprt_idle;
        });
        self.sprt_crnt = self.sprt_idle_tgl;
        core::audio_sound_play(core::snd_store_equip, core::chnl_sfx, false, 0);
        core::save_store_item_equipped(sf);
        redraw(1);
    }
    // Outside the guard, so a tile press that equipped nothing does not mislabel the next direct
    // press.
    self.analytics_event_item_equip_button_used = 1;
}

}  // namespace screens
