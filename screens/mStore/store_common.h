// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// What the store's files share: its colours and fixed numbers, and small helpers for its
// widgets (eases on posRel, redraw requests, the catalogue's cells).
#pragma once

#include <string>

#include "actors/store/o_store.h"
#include "core/transform/pos_record.h"
#include "screens/mStore/o_mStore.h"
#include "screens/mStore/store_art.h"

namespace screens::store_detail {

inline constexpr double kRed = 182 + 18 * 256 + 18 * 65536;
inline constexpr double kPink = 241 + 169 * 256 + 160 * 65536;
inline constexpr double kGrey = 192 + 192 * 256 + 192 * 65536;
inline constexpr double kBlue = 25 + 181 * 256 + 254 * 65536;
inline constexpr double kGreen = 0 + 230 * 256 + 64 * 65536;
inline constexpr double kWhite = core::kPosWhite;

inline constexpr double kTileLeft = 75, kFirstRowTop = 200, kRowGap = 100;
inline constexpr double kBtnYOff = store_art::kTileH / 2.0;  // 139
// Where price tags and equip buttons stand: right of the tile.
inline constexpr double btn_x(double tile_w) {
    return kTileLeft + tile_w + store_art::kPriceW / 2.0;
}

actors::o_store* store();
double gui_scl();

// A posRel ease from the current value.
void rel_ease(ui::o_ui_obj_par& o, core::PosChannel ch, double target, double len,
              core::EaseId ease);
// A posRel value now, any ease on it stopped.
void rel_now(ui::o_ui_obj_par& o, core::PosChannel ch, double v);
// Sends a widget away: it shrinks over `len` frames and the destroy slot removes it.
void send_away(ui::o_ui_obj_par& o, double len, bool all_channels);
void redraw(double frames);

bool row_owned(int sf, int item);
bool row_locked(int sf, int item);
double row_cost(int sf, int item);
std::string row_name(int sf, int item);

// A handle's widget while it is alive, shown or hidden; null for -4 or a stale handle.
template <class T>
T* live(plat::InstId id) {
    plat::Instance* i = id == plat::noone ? nullptr : plat::instance_get(id);
    return i && plat::kind_is(i->kind(), T::kind_id()) ? static_cast<T*>(i) : nullptr;
}

// The column widget of a kind for one row (the first active one not being destroyed; with
// `off_only`, the first whose toggle is off), or null.
template <class T>
T* row_widget(int sf, int item, bool off_only = false) {
    T* found = nullptr;
    plat::each<T>([&](T& w) {
        if (!found && w.storefront == sf && w.item == item && w.localState != ui::uiLS_destroy &&
            (!off_only || w.tgl == 0))
            found = &w;
    });
    return found;
}

// Creates a column widget of kind T with its storefront, row and tile.
template <class T>
T* col_create(double x, double y, int sf, int item, plat::InstId tile) {
    T* w = plat::inst_get<T>(plat::instance_create_layer(x, y, "lyr_mStore", T::kind_id()));
    if (!w) return nullptr;
    w->storefront = sf;
    w->item = item;
    w->btn_item = tile;
    return w;
}

// Makes the equip button of a tile (never a second one) at (x, y).
o_mStore_btn_equip* equip_create_for(o_mStore_btn_item& tile, double x, double y);

}  // namespace screens::store_detail
