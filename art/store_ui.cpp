// The store's own widgets: the storefront window's frame, the item and pack tiles, the price
// frame, the green tick that confirms a purchase, the link to the packs, the equip button in
// its two looks, the lock laid over locked pictures and the storefront tab, with the store's
// fonts. Sizes are the ones the store's layout is built around.
#include "art/common.h"
#include "platform/render/font.h"
#include "screens/mStore/store_art.h"

namespace art {
namespace {

using plat::Canvas;
using plat::Paint;
using plat::Point;
using screens::store_art::kEquipH;
using screens::store_art::kEquipW;
using screens::store_art::kLnkH;
using screens::store_art::kLnkW;
using screens::store_art::kLockH;
using screens::store_art::kLockW;
using screens::store_art::kPackTileH;
using screens::store_art::kPackTileW;
using screens::store_art::kPriceH;
using screens::store_art::kPriceW;
using screens::store_art::kTabH;
using screens::store_art::kTabW;
using screens::store_art::kTickH;
using screens::store_art::kTickW;
using screens::store_art::kTileH;
using screens::store_art::kTileW;
using screens::store_art::kWndwH;
using screens::store_art::kWndwW;

// An absolute path, so the face is read from the system's DejaVu install; all three store fonts
// share it and differ only in size.
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A rounded panel: a soft vertical gradient inside a lighter rim.
plat::Image panel(int w, int h, double r, uint32_t top, uint32_t bottom, uint32_t rim, double rim_w,
                  double alpha = 1) {
    Canvas cv(w, h);
    // The rim colour is laid over the whole shape first and the body covers all but its outer
    // rim_w. With alpha below 1 the rim colour would tint the body too.
    cv.fill_rounded_rect(0, 0, w, h, r, rgb(rim, alpha));
    // Taking rim_w off the radius as well keeps the two corner arcs concentric: the tiles' 28 with
    // a rim of 4 gives 24 inside, so the rim is equally thick round the bends.
    cv.fill_rounded_rect(
        rim_w, rim_w, w - 2 * rim_w, h - 2 * rim_w, r - rim_w,
        Paint::linear({0, 0}, {0, double(h)}, {{0, rgb(top, alpha)}, {1, rgb(bottom, alpha)}}));
    return cv.take();
}

plat::Image window_frame() {
    Canvas cv(kWndwW, kWndwH);
    cv.fill_rounded_rect(0, 0, kWndwW, kWndwH, 36, rgb(0x4ad7ff, 0.85));
    // The inside is cut back to clear before it is tinted. Without this the 0.55 navy would lie
    // over the 0.85 cyan instead of letting the scene behind the window through.
    cv.set_blend(plat::Blend::erase);
    cv.fill_rounded_rect(6, 6, kWndwW - 12, kWndwH - 12, 30, rgb(0x000000));
    // Back to normal painting, or the next fill would erase as well.
    cv.set_blend(plat::Blend::over);
    cv.fill_rounded_rect(6, 6, kWndwW - 12, kWndwH - 12, 30, rgb(0x08102a, 0.55));
    return cv.take();
}

// The dark-matter mark: a violet orb with a bright core.
void drkMtr_mark(Canvas& cv, double x, double y, double r) {
    // The glow goes down first so that the orb covers its middle and only the outer 0.3 r shows as
    // a halo. Callers need 1.3 r of room round the centre: 31.2 px for a radius of 24.
    cv.glow(x, y, r * 1.3, rgb(0xb070ff, 0.5));
    // The gradient's centre sits a third of the radius up and to the left, which makes the orb
    // look lit from there: 8 px each way for a radius of 24.
    cv.fill_circle(x, y, r,
                   Paint::radial({x - r / 3, y - r / 3}, r * 1.4,
                                 {{0, rgb(0xf0dcff)}, {0.5, rgb(0x9a4cff)}, {1, rgb(0x3a1070)}}));
}

plat::Image price_frame() {
    plat::Image img = panel(kPriceW, kPriceH, kPriceH / 2.0, 0x1e2a58, 0x0e1430, 0xe8f4ff, 5);
    // The canvas takes over the finished panel, so the mark is painted on top of it; img is spent
    // after the move.
    Canvas cv(std::move(img));
    drkMtr_mark(cv, 52, kPriceH / 2.0, 24);
    return cv.take();
}

plat::Image tick() {
    Canvas cv(kTickW, kTickH);
    // The 6 px taken off the radius are given back to the glow, which therefore ends exactly at
    // the top and bottom edges.
    const double cx = kTickW / 2.0, cy = kTickH / 2.0, r = kTickH / 2.0 - 6;
    cv.glow(cx, cy, r + 6, rgb(0x4aff8a, 0.45));
    cv.fill_circle(
        cx, cy, r,
        Paint::radial({cx - 18, cy - 20}, r * 1.5, {{0, rgb(0x9affb8)}, {1, rgb(0x12a040)}}));
    // The two strokes share the point (cx - 8, cy + 24), the tick's elbow; move it in both or the
    // mark comes apart.
    cv.stroke_line({cx - 30, cy + 2}, {cx - 8, cy + 24}, 14, rgb(0xffffff));
    cv.stroke_line({cx - 8, cy + 24}, {cx + 32, cy - 22}, 14, rgb(0xffffff));
    return cv.take();
}

plat::Image link() {
    plat::Image img = panel(kLnkW, kLnkH, 30, 0x2a8cff, 0x1040a0, 0xe8f4ff, 5);
    Canvas cv(std::move(img));
    // The orb's halo ends at x = 58 + 39 = 97, short of the arrow's shaft at 110.
    drkMtr_mark(cv, 58, kLnkH / 2.0, 30);
    const double y = kLnkH / 2.0;
    cv.stroke_line({110, y}, {170, y}, 12, rgb(0xffffff));
    // The head starts at x = 160, 10 px before the shaft ends, so no gap shows between them.
    cv.fill_polygon({{160, y - 24}, {188, y}, {160, y + 24}}, rgb(0xffffff));
    return cv.take();
}

plat::Image equip(bool on) {
    // Both looks have the same size, corner radius and rim, so swapping the sprites changes
    // colours and mark but not the outline.
    plat::Image img = on ? panel(kEquipW, kEquipH, kEquipH / 2.0, 0x3affc0, 0x10905a, 0xffffff, 5)
                         : panel(kEquipW, kEquipH, kEquipH / 2.0, 0x3a4468, 0x1a2038, 0xb8c4e0, 5);
    Canvas cv(std::move(img));
    const double cx = kEquipW / 2.0, cy = kEquipH / 2.0;
    if (on) {
        cv.stroke_line({cx - 34, cy + 2}, {cx - 10, cy + 26}, 14, rgb(0xffffff));
        cv.stroke_line({cx - 10, cy + 26}, {cx + 36, cy - 24}, 14, rgb(0xffffff));
    } else {
        cv.ring(cx, cy, 24, 32, rgb(0xe8f4ff));
    }
    return cv.take();
}

plat::Image lock() {
    Canvas cv(kLockW, kLockH);
    const double cx = kLockW / 2.0;
    cv.ring(cx, 46, 26, 38, rgb(0xd8dce8));
    cv.fill_rect(0, 46, kLockW, 2, rgb(0, 0));
    // Painted after the ring, the body hides its lower part and leaves an arch as the shackle. The
    // ring reaches down to y = 46 + 38 = 84, well below the body's top at 52.
    cv.fill_rounded_rect(
        8, 52, kLockW - 16, kLockH - 56, 14,
        Paint::linear({0, 52}, {0, double(kLockH)}, {{0, rgb(0xffd060)}, {1, rgb(0xb07810)}}));
    cv.fill_circle(cx, 84, 10, rgb(0x402a08));
    // The slot starts at y = 88, inside the circle that ends at 94, so the two merge into one
    // keyhole.
    cv.fill_rect(cx - 4, 88, 8, 22, rgb(0x402a08));
    return cv.take();
}

void add(Made& m, const char* name, plat::Image img, bool centred) {
    // The origin is worked out before img is moved into the sprite's frames. Uncentred sprites
    // keep it at their top left corner.
    const double ox = centred ? img.w / 2.0 : 0, oy = centred ? img.h / 2.0 : 0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

}  // namespace

void plan_store_ui(Jobs& jobs) {
    using namespace screens::store_art;
    jobs.add([](Made& m) {
        // The window and the tiles are placed by their top left corner, the rest by their middle;
        // changing a flag shifts the sprite by half its size wherever it is drawn.
        add(m, kSprWndw, window_frame(), false);
        add(m, kSprTile, panel(kTileW, kTileH, 28, 0x1c2c5c, 0x0c1432, 0x5a7ad8, 4), false);
        add(m, kSprTileDrkMtr, panel(kPackTileW, kPackTileH, 28, 0x2a1c5c, 0x120c32, 0x9a6ad8, 4),
            false);
        add(m, kSprPrice, price_frame(), true);
        add(m, kSprPurchase, tick(), true);
        add(m, kSprLnk, link(), true);
        add(m, kSprEquip, equip(false), true);
        add(m, kSprEquipped, equip(true), true);
        add(m, kSprLock, lock(), true);
        add(m, kSprTab, panel(kTabW, kTabH, 30, 0x24346c, 0x101838, 0xe8f4ff, 5), true);
    });
    jobs.add_main([] {
        plat::font_add(kFntBold48, kBold, 48);
        plat::font_add(kFntBold28, kBold, 28);
        plat::font_add(kFntTab, kBold, 30);
    });
}

}  // namespace art
