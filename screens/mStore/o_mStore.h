// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The Store sub-menu: four tabs choose a storefront (characters, passives, bots, dark-matter
// packs) and one scroll window shows its column of tiles, each with a price tag or an equip
// button beside it. The columns are composed into the window's off-screen surface, and only
// while a redraw is asked for; the surface is shown again on every other frame.
//
// Checkout: a price tag (pressed, or its tile) lifts and opens a confirm button; the confirm
// buys the item when the balance covers it (it is then owned, saved, sent to the server and
// equipped) or makes the tag bounce and offers a link to the packs. An owned item's equip
// button makes it the equipped one of its storefront.
#pragma once

#include <array>
#include <string>

#include "ui/anch/o_ui_anch_par.h"
#include "ui/btn/o_btn_par.h"
#include "ui/wndw/o_wndw_par.h"

namespace screens {

constexpr int kStorefrontSlots = 5;  // indexed by Storefront; entry 1 (active items) unused

// ---- the window
class o_mStore_wndw_storefront : public ui::o_wndw_par {
    PLAT_KIND(o_mStore_wndw_storefront, ui::o_wndw_par)
  public:
    double srf_w_buff = 100;
    int srf_redraw = 1;
    plat::InstId scrl_storefront_anch = plat::noone;
    std::array<double, kStorefrontSlots> scrl_storefront_y{};
    std::array<double, kStorefrontSlots> scrl_storefront_y_min{};
    // The interface scale the surface was made at: a new one re-makes it.
    double srf_gui_scl = 0;
    // Redraws composed so far (read by tests and benchmarks).
    long long srf_redraw_count = 0;

    void ev_create() override;
    void ev_alarm(int n) override;
    void ev_draw_gui() override;
};

// The store's window, or null.
o_mStore_wndw_storefront* mStore_wndw();

void scr_mStore_wndw_storefront_idle(o_mStore_wndw_storefront& self);
void scr_mStore_wndw_storefront_down(o_mStore_wndw_storefront& self);
// Composes the current column into the surface.
void scr_mStore_wndw_srf_redraw(o_mStore_wndw_storefront& self);

// ---- storefront columns
class o_mStore_anch_par : public ui::o_ui_anch_par {
    PLAT_KIND(o_mStore_anch_par, ui::o_ui_anch_par)
  public:
    int storefront = -4;
    void ev_create() override;
};
o_mStore_anch_par* mStore_anch(int storefront);
void scr_mStore_anch_create(o_mStore_anch_par& self);

// Every widget of a column: its storefront and row, its anchor and the content origin it
// draws against. They draw only into the window's surface.
class o_mStore_btn_col : public ui::o_btn_par {
    PLAT_KIND(o_mStore_btn_col, ui::o_btn_par)
  public:
    int storefront = -4;
    int item = -4;
    plat::InstId btn_item = plat::noone;  // the tile it belongs to (buttons)
    plat::InstId storefront_anch_inst = plat::noone;
    double storefront_srf_x_dif = 0, storefront_srf_y_dif = 0;

    void ev_create() override;
    void ev_draw_gui() override {}
    bool attached() const { return anchPar_inst != plat::noone; }
};

// Attaches a column widget to its storefront's anchor (callers check that the anchor exists).
void scr_mStore_ui_wndw_create(o_mStore_btn_col& self);
// Attaches the window or a tab to the store's sub-menu anchor, at its offset from Home's.
void scr_mStore_ui_create(ui::o_ui_obj_par& self);

// Tiles: the ordinary one and the pack one share their picture, texts and visibility.
class o_mStore_tile_par : public o_mStore_btn_col {
    PLAT_KIND(o_mStore_tile_par, o_mStore_btn_col)
  public:
    int item_locked = 0;
    plat::SpriteId item_sprt = plat::kNoSprite;
    double item_sprt_scl = 1;
    std::string txt_name = "NAME";
    std::string txt_description = "DESCRIPTION";
    int wndw_visible = 1;

    void ev_create() override;
    void ev_end_step() override;
};

class o_mStore_btn_item : public o_mStore_tile_par {
    PLAT_KIND(o_mStore_btn_item, o_mStore_tile_par)
  public:
    plat::InstId item_equip_btn = plat::noone;
    void ev_create() override;
};

class o_mStore_btn_item_drkMtr : public o_mStore_tile_par {
    PLAT_KIND(o_mStore_btn_item_drkMtr, o_mStore_tile_par)
  public:
    uint32_t txt_description_c = 0;
    double txt_description_scl = 0.75;
    void ev_create() override;
};

class o_mStore_btn_price : public o_mStore_btn_col {
    PLAT_KIND(o_mStore_btn_price, o_mStore_btn_col)
  public:
    plat::InstId btn_purchase = plat::noone;
    int purchaseFailBounce = 0;
    int can_afford = 1;
    std::string txt = "777,777,777";
    int analytics_event_item_purchase_checkout = 1;
    void ev_create() override;
};

class o_mStore_btn_price_drkMtr : public o_mStore_btn_col {
    PLAT_KIND(o_mStore_btn_price_drkMtr, o_mStore_btn_col)
  public:
    plat::InstId btn_purchase = plat::noone;
    std::string txt = "777,777,777";
    void ev_create() override;
};

class o_mStore_btn_purchase : public o_mStore_btn_col {
    PLAT_KIND(o_mStore_btn_purchase, o_mStore_btn_col)
  public:
    void ev_create() override;
};

class o_mStore_btn_storefrontLnk_drkMtr : public o_mStore_btn_col {
    PLAT_KIND(o_mStore_btn_storefrontLnk_drkMtr, o_mStore_btn_col)
  public:
    void ev_create() override;
};

class o_mStore_btn_equip : public o_mStore_btn_col {
    PLAT_KIND(o_mStore_btn_equip, o_mStore_btn_col)
  public:
    int analytics_event_item_equip_button_used = 1;
    void ev_create() override;
};

// The slots of the checkout's widgets (tiles, price tags, confirm, link and equip buttons), each
// run as its widget.
void scr_mStore_btn_item_create(o_mStore_btn_item& self);
void scr_mStore_btn_item_idle_ini(o_mStore_btn_item& self);
void scr_mStore_btn_item_active(o_mStore_btn_item& self);
void scr_mStore_btn_item_drkMtr_create(o_mStore_btn_item_drkMtr& self);
void scr_mStore_btn_item_drkMtr_active(o_mStore_btn_item_drkMtr& self);
void scr_mStore_btn_price_create(o_mStore_btn_price& self);
void scr_mStore_btn_price_idle_ini(o_mStore_btn_price& self);
void scr_mStore_btn_price_idle(o_mStore_btn_price& self);
void scr_mStore_btn_price_active(o_mStore_btn_price& self);
void scr_mStore_btn_price_drkMtr_create(o_mStore_btn_price_drkMtr& self);
void scr_mStore_btn_price_drkMtr_idle_ini(o_mStore_btn_price_drkMtr& self);
void scr_mStore_btn_purchase_active(o_mStore_btn_purchase& self);
void scr_mStore_btn_purchase_active_pass(o_mStore_btn_purchase& self, double cost);
void scr_mStore_btn_purchase_active_fail(o_mStore_btn_purchase& self);
void scr_mStore_btn_storefrontLnk_drkMtr(o_mStore_btn_storefrontLnk_drkMtr& self);
void scr_mStore_btn_equip_create(o_mStore_btn_equip& self);
void scr_mStore_btn_equip_idle(o_mStore_btn_equip& self);
void scr_mStore_btn_equip_active(o_mStore_btn_equip& self);

// The draw routines of the redraw, each run as one widget into the surface.
void scr_mStore_btn_item_drawGUI(o_mStore_btn_item& self);
void scr_mStore_btn_item_drkMtr_drawGUI(o_mStore_btn_item_drkMtr& self);
void scr_mStore_btn_price_drawGUI(o_mStore_btn_price& self);
void scr_mStore_btn_price_drkMtr_drawGUI(o_mStore_btn_price_drkMtr& self);
void scr_mStore_btn_drawGUI(o_mStore_btn_col& self);

// ---- tabs
class o_mStore_btn_storefront : public ui::o_btn_par {
    PLAT_KIND(o_mStore_btn_storefront, ui::o_btn_par)
  public:
    int storefront = -4;
    int storefront_uiGrp = -1;
    int locked = 0;
    int item = -4;
    plat::SpriteId item_sprt = plat::kNoSprite;
    double item_sprt_scl = 1;
    std::string txt;
    double txt_x = 0, txt_y = 84, txt_y_offSet = 7.2;

    void ev_create() override;
    void ev_alarm(int n) override;
    void ev_draw_gui() override;
    // The room's settings for the storefront: its group, title, equipped picture, lock.
    void storefront_set(int sf, int group, const char* title);
};

o_mStore_btn_storefront* mStore_tab(int storefront);
void scr_mStore_btn_storefront_create(o_mStore_btn_storefront& self);
void scr_mStore_btn_storefront_idle_ini(o_mStore_btn_storefront& self);
void scr_mStore_btn_storefront_active(o_mStore_btn_storefront& self);
void scr_mStore_btn_storefront_notification_check(o_mStore_btn_storefront& self);
// Alarm 5: the switch to the tab's storefront.
void scr_mStore_btn_storefront_switch(o_mStore_btn_storefront& self);

// The tab picture's scale for an item: characters 2 and 4 a little smaller, bots smaller.
double mStore_item_sprt_scl(int storefront, int item);

}  // namespace screens
