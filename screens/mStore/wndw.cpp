// The storefront window with its content surface, the four storefront anchors and the column
// builder, the scroll slots, the redraw and the draw routines of the column's widgets.
#include <algorithm>

#include "core/camera/o_cam.h"
#include "core/draw/draw_wrappers.h"
#include "core/draw/small_routines.h"
#include "platform/log/log.h"
#include "screens/mMain/o_mMain.h"
#include "screens/mStore/store_common.h"
#include "ui/o_ui.h"

namespace screens {

using namespace store_detail;
using core::pos_sclX;
using core::pos_sclY;
using core::pos_x;
using core::pos_y;

// ---- shared helpers
namespace store_detail {

actors::o_store* store() {
    return plat::inst<actors::o_store>();
}

double gui_scl() {
    // Without the interface object the scale is 1, so design units equal pixels.
    const ui::o_ui* u = plat::inst<ui::o_ui>();
    return u ? u->gui_scl : 1;
}

void rel_ease(ui::o_ui_obj_par& o, core::PosChannel ch, double target, double len,
              core::EaseId ease) {
    // Starting from the current value lets a new target take over a running ease without a jump.
    core::position_set(o.posRel, ch, o.posRel.crnt(ch), target, 0, len, ease);
}

// The ease's flag is cleared before the value is written; an ease still running would overwrite
// it.
void rel_now(ui::o_ui_obj_par& o, core::PosChannel ch, double v) {
    o.posRel.at(core::row_new, ch) = 0;
    o.rel_write(ch, v);
}

// Without all_channels only the width shrinks. No redraw is asked for here, so a caller sending
// away something drawn on the window's surface has to request one for at least `len` frames.
void send_away(ui::o_ui_obj_par& o, double len, bool all_channels) {
    core::localState_set_execute(o, ui::uiLS_destroy, core::ScriptId());
    rel_ease(o, pos_sclX, 0, len, core::EaseId::inOutQuad);
    if (all_channels) {
        rel_ease(o, pos_sclY, 0, len, core::EaseId::inOutQuad);
        rel_ease(o, core::pos_a, 0, len, core::EaseId::inOutQuad);
    }
}

void redraw(double frames) {
    ui::scr_mStore_wndw_srf_redraw_set_t(frames);
}

// Only the value 1 counts as owned, and in row_locked as locked; anything else means no.
bool row_owned(int sf, int item) {
    return actors::item_value_number(
               actors::scr_store_get_item_store_atr(sf, item, actors::item_purchased)) == 1;
}
bool row_locked(int sf, int item) {
    return actors::item_value_number(
               actors::scr_store_get_item_store_atr(sf, item, actors::item_locked)) == 1;
}
double row_cost(int sf, int item) {
    return actors::item_value_number(
        actors::scr_store_get_item_store_atr(sf, item, actors::item_cost));
}
std::string row_name(int sf, int item) {
    return actors::item_value_text(
        actors::scr_store_get_item_store_atr(sf, item, actors::item_name));
}

}  // namespace store_detail

// ---- the window
o_mStore_wndw_storefront* mStore_wndw() {
    return plat::inst<o_mStore_wndw_storefront>();
}

void o_mStore_wndw_storefront::ev_create() {
    sprite_index = plat::sprite_find(store_art::kSprWndw);
    // The buffer widens the surface equally on both sides while the content stays put: with a
    // buffer of 20 the surface starts at 48 and is 1040 wide, and the content still begins at 68.
    // The height is the frame's 996 less 9 at top and bottom.
    srf_x = 68 - srf_w_buff;
    srf_y = 9;
    srf_w = 1000 + 2 * srf_w_buff;
    srf_h = 978;
    ui::o_wndw_par::ev_create();  // takes srf_x_dif, srf_y_dif from the offsets above
    sprt_crnt = sprite_index;
    srf_redraw = 1;
    // srf_redraw stays on until alarm 0 fires, so the alarm's value is how long the redrawing
    // lasts.
    alarm[0] = 1;
    scrl_x_enable = 0;
    scrl_y_enable = 1;
    scrl_x_decel = scrl_y_decel = 0.1;
    scrl_x_active_min_dif = scrl_y_active_min_dif = 10;
    scrl_y_ratio = 1;
    // 0 is the top of a column, and scrolling down makes the offset negative. The lower limit
    // differs by storefront and comes from the column builder or the tab switch.
    scrl_y_max = 0;
    down_ms_col_req = 0;
    cntrl_mb = 1;
    ui::uiGrp_set(ui::uiGrp_mStore, id);
    scrpt_create = [](plat::Instance& i) {
        scr_mStore_ui_create(static_cast<ui::o_ui_obj_par&>(i));
    };
    scrpt_idle = core::script_for<o_mStore_wndw_storefront>(scr_mStore_wndw_storefront_idle);
    // Hover shares the idle step, so a coast goes on while the pointer rests on the window.
    scrpt_hover = scrpt_idle;
    scrpt_down = core::script_for<o_mStore_wndw_storefront>(scr_mStore_wndw_storefront_down);
    if (o_mMain* w = mMain()) w->mnu_sub_store_storefront_wndw = id;
}

void o_mStore_wndw_storefront::ev_alarm(int n) {
    if (n == 0) srf_redraw = 0;
}

namespace {

// Hands the window's scroll offset to the anchor of the open column, which carries the tiles and
// buttons. With no living anchor nothing moves.
void anch_scroll_to(o_mStore_wndw_storefront& w, bool x_too) {
    auto* a = live<o_mStore_anch_par>(w.scrl_storefront_anch);
    if (!a) return;
    if (x_too) a->anch_write(pos_x, w.scrl_x);
    a->anch_write(pos_y, w.scrl_y);
}

void redraw_frame(o_mStore_wndw_storefront& w) {
    w.srf_redraw = 1;
    // The alarm is raised but never shortened: a redraw period with 12 frames left keeps them.
    if (w.alarm[0] < 1) w.alarm[0] = 1;
}

}  // namespace

void scr_mStore_wndw_storefront_down(o_mStore_wndw_storefront& self) {
    if (self.scrl_y_spd != 0) {
        self.srf_redraw = 1;
        self.alarm[0] = 1;
    }
    // While pressed, the column follows the offset on both axes; the idle step moves it only
    // vertically.
    anch_scroll_to(self, true);
}

// Coasting moves the column; so does the last step of a coast, whose speed has just reached 0,
// or the column would stay short of the offset by that last step.
void scr_mStore_wndw_storefront_idle(o_mStore_wndw_storefront& self) {
    const auto* a = live<o_mStore_anch_par>(self.scrl_storefront_anch);
    // If the final step takes the offset from -375 to -378 and the speed drops to 0, the anchor
    // still stands at -375. The difference lets this one step through, with its redraw.
    const bool behind = a && a->posAnch.crnt(pos_y) != self.scrl_y;
    if (self.scrl_y_spd == 0 && !behind) return;
    redraw_frame(self);
    anch_scroll_to(self, false);
}

void o_mStore_wndw_storefront::ev_draw_gui() {
    if (!core::on_cam_gui_originTopLeft(*this, w, h)) return;
    const double g = gui_scl();
    core::draw_sprite_ext_vyk(sprt_crnt, 0, x * g, y * g, image_xscale * g, image_yscale * g, 0,
                              image_blend, image_alpha);
    // A surface lost with the device, or made at another interface scale, is made again and
    // composed at once, so the picture never stays stale.
    if (srf != plat::kNoSurface && (!plat::surface_exists(srf) || srf_gui_scl != g)) {
        // A surface that is already lost isn't freed again; one made at another scale still exists
        // and has to be.
        if (plat::surface_exists(srf)) plat::surface_free(srf);
        srf = plat::kNoSurface;
    }
    if (srf == plat::kNoSurface) {
        // Sized in real pixels, so 978 units at interface scale 0.5 give 489. The lower bound of 1
        // keeps a very small scale from asking for an empty surface.
        srf = plat::surface_create(std::max(1, int(srf_w * g)), std::max(1, int(srf_h * g)));
        srf_gui_scl = g;
        if (plat::surface_set_target(srf)) {
            plat::draw_clear_alpha(plat::c_black, 0);
            plat::surface_reset_target();
        }
        // The new surface is composed here and put on the screen from the next draw on.
        scr_mStore_wndw_srf_redraw(*this);
        return;
    }
    // The surface's pixels already include the interface scale, so it is drawn at scale 1 and only
    // its position is multiplied.
    core::draw_surface_general_vyk(
        srf, 0, 0, plat::surface_get_width(srf), plat::surface_get_height(srf), (x + srf_x) * g,
        (y + srf_y) * g, 1, 1, 0, plat::c_white, plat::c_white, plat::c_white, plat::c_white, 1);
    // Composed after the surface was drawn, so a change in the column shows one draw later.
    if (srf_redraw == 1) scr_mStore_wndw_srf_redraw(*this);
}

namespace {

// A button has no visibility of its own on the surface; it follows its tile. A button whose tile
// is gone, deactivated or outside the window isn't drawn.
bool tile_visible(plat::InstId tile) {
    auto* t = live<o_mStore_tile_par>(tile);
    return t && t->active() && t->wndw_visible == 1;
}

template <class T, class F>
void draw_buttons(F draw) {
    plat::each<T>([&](T& b) {
        if (tile_visible(b.btn_item)) draw(b);
    });
}

}  // namespace

// Composes the whole column anew. Tiles come first and buttons after them, so that buttons lie on
// top where they overlap. If the surface can't be made the target, nothing is drawn and
// srf_redraw_count stays as it was.
void scr_mStore_wndw_srf_redraw(o_mStore_wndw_storefront& self) {
    if (!plat::surface_set_target(self.srf)) return;
    ++self.srf_redraw_count;
    plat::draw_clear_alpha(plat::c_black, 0);
    plat::draw_set_halign(plat::HAlign::left);
    plat::draw_set_valign(plat::VAlign::top);
    plat::draw_set_colour(plat::c_white);
    plat::draw_set_font(plat::font_find(store_art::kFntBold48));
    int drawn = 0;
    plat::each<o_mStore_btn_item>([&](o_mStore_btn_item& t) {
        if (t.wndw_visible != 1) return;
        scr_mStore_btn_item_drawGUI(t);
        ++drawn;
    });
    plat::each<o_mStore_btn_item_drkMtr>([&](o_mStore_btn_item_drkMtr& t) {
        if (t.wndw_visible != 1) return;
        scr_mStore_btn_item_drkMtr_drawGUI(t);
        ++drawn;
    });
    // With no tile drawn there can be no visible button either, so the button passes are skipped.
    if (drawn > 0) {
        plat::draw_set_halign(plat::HAlign::right);
        plat::draw_set_valign(plat::VAlign::middle);
        plat::draw_set_font(plat::font_find(store_art::kFntBold28));
        plat::draw_set_colour(plat::c_white);
        draw_buttons<o_mStore_btn_price>(scr_mStore_btn_price_drawGUI);
        draw_buttons<o_mStore_btn_price_drkMtr>(scr_mStore_btn_price_drkMtr_drawGUI);
        draw_buttons<o_mStore_btn_equip>([](o_mStore_btn_col& b) { scr_mStore_btn_drawGUI(b); });
        draw_buttons<o_mStore_btn_purchase>([](o_mStore_btn_col& b) { scr_mStore_btn_drawGUI(b); });
        draw_buttons<o_mStore_btn_storefrontLnk_drkMtr>(
            [](o_mStore_btn_col& b) { scr_mStore_btn_drawGUI(b); });
    }
    // Has to be reached on every path after the target was set, or the drawing that follows would
    // land on the store's surface.
    plat::surface_reset_target();
}

// ---- attaching
void scr_mStore_ui_create(ui::o_ui_obj_par& self) {
    // Widgets are laid out where they would stand in the play sub-menu, so the offset is measured
    // from the play anchor and then applied to the store's. With the play anchor at 500 and the
    // widget at 600 the offset is 100; a store anchor at 1500 puts the widget at 1600.
    o_mMain* w = mMain();
    if (!w) return;
    auto* store_anch = plat::inst_get<core::Positioned>(w->sub_anch_store_id);
    auto* play_anch = plat::inst_get<core::Positioned>(w->sub_anch_play_id);
    if (!store_anch || !play_anch) {
        plat::log_line("store: no sub-menu anchors to attach to");
        return;
    }
    self.position_anchChild_create(store_anch->id, self.id, self.x - play_anch->x,
                                   self.y - play_anch->y, self.image_xscale, self.image_yscale, 0,
                                   core::kPosWhite, 1);
}

void scr_mStore_ui_wndw_create(o_mStore_btn_col& self) {
    // Ties a tile or button to its storefront's anchor, so that it scrolls and folds with the
    // column. The widget's storefront has to be set before this runs, as col_create does; without
    // a matching anchor the widget stays unattached.
    o_mStore_anch_par* a = mStore_anch(self.storefront);
    if (!a) return;
    a->posAnchRel_new[pos_sclX] = a->posAnchRel_new[pos_sclY] = true;
    a->posAnchRel_new[core::kPosAny] = true;
    a->posAnchChild_new[core::kPosAny] = true;
    self.storefront_anch_inst = a->id;
    if (const o_mStore_wndw_storefront* w = mStore_wndw()) {
        // place_of subtracts these to turn a widget's position into one on the surface. They are
        // copied once, so the window has to exist by now.
        self.storefront_srf_x_dif = w->srf_x_dif;
        self.storefront_srf_y_dif = w->srf_y_dif;
    }
    // Measured from where the anchor stands now, so a widget created in a scrolled column keeps
    // its place: at y 200 with the anchor at -378 the offset is 578.
    self.position_anchChild_create(a->id, self.id, self.x - a->posAnch.crnt(pos_x),
                                   self.y - a->posAnch.crnt(pos_y), self.posAnch.crnt(pos_sclX),
                                   self.posAnch.crnt(pos_sclY), 0, core::kPosWhite, 1);
}

// ---- storefront anchors and the column builder
void o_mStore_anch_par::ev_create() {
    ui::o_ui_anch_par::ev_create();
    // This membership is what lets mStore_anch find the anchor, even while it is hidden.
    ui::uiGrp_set(ui::uiGrp_mStore, id);
    scrpt_create = core::script_for<o_mStore_anch_par>(scr_mStore_anch_create);
}

o_mStore_anch_par* mStore_anch(int storefront) {
    // Through the store group, which also holds the hidden ones.
    for (plat::InstId id : ui::uiGrp_members(ui::uiGrp_mStore))
        if (auto* a = live<o_mStore_anch_par>(id); a && a->storefront == storefront) return a;
    return nullptr;
}

// Builds one storefront's column from top to bottom: a tile for each enabled row and, unless the
// row is locked, one button beside it. It then gives the window the column's scroll limit. The
// window has to exist first; without it the function returns before a column that isn't current is
// folded.
void scr_mStore_anch_create(o_mStore_anch_par& self) {
    actors::o_store* st = store();
    const int sf = self.storefront;
    // storefront_active lies within the slot range but has no column of its own, hence its
    // separate test.
    if (!st || sf < 0 || sf >= kStorefrontSlots || sf == actors::storefront_active) {
        plat::log_line("store: a storefront anchor without a storefront");
        return;
    }
    const bool packs = sf == actors::storefront_drkMtr;
    const double tile_w = packs ? store_art::kPackTileW : store_art::kTileW;
    const double pitch = store_art::kTileH + kRowGap;
    const auto& order = st->store_item_order[size_t(sf)];
    double y = kFirstRowTop;
    // Bounded by both the item count and the order list, so a list shorter than the count isn't
    // read past its end.
    for (int i = 0; i < st->item_total[size_t(sf)] && size_t(i) < order.size(); ++i) {
        const int r = order[size_t(i)];
        // A disabled row is skipped before y moves on, so it leaves no gap: with the second of
        // three rows disabled, the tiles stand at 200 and 578.
        if (actors::item_value_number(
                actors::scr_store_get_item_store_atr(sf, r, actors::item_enable)) == 0)
            continue;
        const bool locked = row_locked(sf, r);
        o_mStore_tile_par* tile = nullptr;
        if (packs) {
            tile = col_create<o_mStore_btn_item_drkMtr>(kTileLeft, y, sf, r, plat::noone);
        } else {
            tile = col_create<o_mStore_btn_item>(kTileLeft, y, sf, r, plat::noone);
        }
        if (!tile) continue;
        tile->item_locked = locked ? 1 : 0;
        const double by = y + store_art::kTileH / 2.0;
        if (!locked) {
            if (row_owned(sf, r) && !packs) {
                // The cast holds because this branch excludes packs, so the tile was made as an
                // o_mStore_btn_item. A pack gets its price tag even when it is owned.
                if (auto* e = col_create<o_mStore_btn_equip>(btn_x(tile_w), by, sf, r, tile->id))
                    static_cast<o_mStore_btn_item*>(tile)->item_equip_btn = e->id;
            } else if (packs) {
                col_create<o_mStore_btn_price_drkMtr>(btn_x(tile_w), by, sf, r, tile->id);
            } else {
                col_create<o_mStore_btn_price>(btn_x(tile_w), by, sf, r, tile->id);
            }
        }
        y += pitch;
    }
    o_mStore_wndw_storefront* w = mStore_wndw();
    if (!w) return;
    // y is now one pitch below the last row. Five rows give 200 + 5 * 378 = 2090 and a limit of
    // 978 - 2090 = -1112, which leaves the 100-unit gap under the last tile. Two rows give +22,
    // which doesn't lower a slot holding 0, so a short column doesn't scroll.
    const double min = w->srf_h - y;
    if (min < w->scrl_storefront_y_min[size_t(sf)]) w->scrl_storefront_y_min[size_t(sf)] = min;
    if (sf != st->storefront_crnt) {
        // Length 0 folds the column at once, with no ease to be seen. The tab switch later opens
        // it by easing this same channel to 1.
        core::position_set(self.posAnch, pos_sclX, 1, 0, 0, 0, core::EaseId::none);
    } else {
        w->scrl_storefront_anch = self.id;
        w->scrl_y_min = w->scrl_storefront_y_min[size_t(sf)];
        w->scrl_y = w->scrl_storefront_y[size_t(sf)];
    }
}

// ---- the draw routines
namespace {

// A spot on the window's surface in pixels, with the number of pixels one design unit takes at the
// widget's own scale.
struct Place {
    double px, py, s;
};

Place place_of(const o_mStore_btn_col& b) {
    // A widget at x 143 with a window offset of 68 and an interface scale of 1.5 lands at (143 -
    // 68) * 1.5 = 112.5. The horizontal scale serves both axes, so a folding column shrinks its
    // widgets evenly.
    const double g = gui_scl();
    return {(b.x - b.storefront_srf_x_dif) * g, (b.y - b.storefront_srf_y_dif) * g,
            b.image_xscale * g};
}

void tile_texts(const o_mStore_tile_par& t, const Place& p, double dx, double dy, double scl,
                double wrap, uint32_t colour) {
    // The name stays white whatever colour the description takes. White is restored at the end so
    // that the description's colour doesn't carry over into later drawing.
    const plat::FontId f = plat::font_find(store_art::kFntBold48);
    core::draw_text_vyk(p.px + 40 * p.s, p.py + (30 - 19.2) * p.s, t.txt_name, p.s, p.s, 0,
                        plat::c_white, 1, plat::HAlign::left, plat::VAlign::top, f);
    core::draw_text_ext_transformed_vyk(p.px + dx * p.s, p.py + dy * p.s, t.txt_description,
                                        42 * 1.7, wrap, scl * p.s, scl * p.s, 0, colour, 1,
                                        plat::HAlign::left, plat::VAlign::top, f);
    plat::draw_set_colour(plat::c_white);
}

void tile_badge(const o_mStore_tile_par& t, const Place& p) {
    if (t.notification_active != 1) return;
    core::draw_sprite_ext_vyk(t.notification_sprt, 0, p.px + t.notification_x * p.s,
                              p.py + t.notification_y * p.s, p.s, p.s, 0, plat::c_white, 1);
}

}  // namespace

void scr_mStore_btn_item_drawGUI(o_mStore_btn_item& self) {
    const Place p = place_of(self);
    core::draw_sprite_ext_vyk(self.sprt_crnt, 0, p.px, p.py, p.s, p.s, 0, plat::c_white, 1);
    if (self.item_sprt != plat::kNoSprite || self.item_locked == 1) {
        const double ix = p.px + 99 * p.s, iy = p.py + 157 * p.s;
        // The lock goes over the picture at the same point. Only the picture takes item_sprt_scl,
        // so the lock keeps its size on every tile.
        if (self.item_sprt != plat::kNoSprite)
            core::draw_sprite_ext_vyk(self.item_sprt, 0, ix, iy, p.s * self.item_sprt_scl,
                                      p.s * self.item_sprt_scl, 0, plat::c_white, 1);
        if (self.item_locked == 1)
            core::draw_sprite_ext_vyk(plat::sprite_find(store_art::kSprLock), 0, ix, iy, p.s, p.s,
                                      0, plat::c_white, 1);
    }
    tile_texts(self, p, 191, 82 + 2.8, 0.58, 358 * 1.7, plat::c_white);
    tile_badge(self, p);
}

void scr_mStore_btn_item_drkMtr_drawGUI(o_mStore_btn_item_drkMtr& self) {
    const Place p = place_of(self);
    core::draw_sprite_ext_vyk(self.sprt_crnt, 0, p.px, p.py, p.s, p.s, 0, plat::c_white, 1);
    if (self.item_sprt != plat::kNoSprite) {
        // (28, 75) is where the picture's top-left corner goes.
        const plat::Sprite* spr = plat::sprite_data(self.item_sprt);
        // Sprites are placed by their origin, so it is added back: with an origin 60 from the left
        // the sprite is drawn at 88, and its left edge falls on 28. Without sprite data the origin
        // counts as 0.
        const double ox = spr ? spr->xorig : 0, oy = spr ? spr->yorig : 0;
        core::draw_sprite_ext_vyk(self.item_sprt, 0, p.px + (28 + ox) * p.s, p.py + (75 + oy) * p.s,
                                  p.s, p.s, 0, plat::c_white, 1);
    }
    tile_texts(self, p, 390, 140 + 2.8, self.txt_description_scl, 340 * 1.7,
               self.txt_description_c);
    tile_badge(self, p);
}

namespace {

// Shared by both kinds of price tag. Angle and alpha come from the widget, so the text turns and
// fades with the button. The text ends 126 units right of the button's point, so longer prices
// grow to the left.
void price_draw(const o_mStore_btn_col& self, const std::string& txt, uint32_t colour) {
    const Place p = place_of(self);
    core::draw_sprite_ext_vyk(self.sprt_crnt, 0, p.px, p.py, p.s, p.s, self.image_angle,
                              plat::c_white, self.image_alpha);
    core::draw_text_vyk(p.px + 126 * p.s, p.py + 7 * p.s, txt, p.s, p.s, self.image_angle, colour,
                        self.image_alpha, plat::HAlign::right, plat::VAlign::middle,
                        plat::font_find(store_art::kFntBold28));
    plat::draw_set_colour(plat::c_white);
}

}  // namespace

void scr_mStore_btn_price_drawGUI(o_mStore_btn_price& self) {
    // The blend colours the price text alone, as the button's sprite is drawn white. Pack prices
    // below ignore the blend.
    price_draw(self, self.txt, self.image_blend);
}

void scr_mStore_btn_price_drkMtr_drawGUI(o_mStore_btn_price_drkMtr& self) {
    price_draw(self, self.txt, plat::c_white);
}

void scr_mStore_btn_drawGUI(o_mStore_btn_col& self) {
    const Place p = place_of(self);
    core::draw_sprite_ext_vyk(self.sprt_crnt, 0, p.px, p.py, p.s, p.s, 0, plat::c_white,
                              self.image_alpha);
}

}  // namespace screens
