// Layer game (cmake/layers.cmake): uses platform/, core/ and the other game folders.
// The store's art and fonts by name, with the sizes its layout is built around (design units;
// the art is painted at these sizes).
#pragma once

namespace screens::store_art {

inline constexpr const char* kSprWndw = "spr_mStore_wndw_storefront";
inline constexpr const char* kSprTile = "spr_mStore_btn_item";
inline constexpr const char* kSprTileDrkMtr = "spr_mStore_btn_item_drkMtr";
inline constexpr const char* kSprPrice = "spr_mStore_btn_price";
inline constexpr const char* kSprPurchase = "spr_mStore_btn_purchase";
inline constexpr const char* kSprLnk = "spr_mStore_btn_storefrontLnk_drkMtr";
inline constexpr const char* kSprEquip = "spr_mStore_btn_equip";
inline constexpr const char* kSprEquipped = "spr_mStore_btn_equip_tgl";
inline constexpr const char* kSprLock = "spr_mStore_lock";
inline constexpr const char* kSprTab = "spr_mStore_btn_storefront";
// The DARKMATTER tab's fixed picture: the first pack's.
inline constexpr const char* kSprTabDrkMtr = "spr_store_drkMtr_pack_1";

inline constexpr const char* kFntBold48 = "fnt_mStore_bold_48";
inline constexpr const char* kFntBold28 = "fnt_mStore_bold_28";
inline constexpr const char* kFntTab = "fnt_mStore_tab";

// The window frame starts 68 units left of the content and 9 above it.
inline constexpr int kWndwW = 1066, kWndwH = 996;
// The ordinary tile's height sets the row pitch (278 + 100) and the buttons' offset (139).
inline constexpr int kTileW = 640, kTileH = 278;
inline constexpr int kPackTileW = 900, kPackTileH = 278;
inline constexpr int kPriceW = 300, kPriceH = 120;
inline constexpr int kTickW = 150, kTickH = 140;
inline constexpr int kLnkW = 210, kLnkH = 130;
inline constexpr int kEquipW = 220, kEquipH = 120;
inline constexpr int kLockW = 110, kLockH = 130;
inline constexpr int kTabW = 250, kTabH = 230;

}  // namespace screens::store_art
