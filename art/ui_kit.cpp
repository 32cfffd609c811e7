// The interface kit: a red badge with a white mark, and a slider drawn as a dark track filled
// in cyan, with a rounded frame over it and a round knob.
#include "art/ui_kit.h"

#include "art/common.h"
#include "platform/render/font.h"

namespace art {
namespace {

constexpr int kBadge = 44;
constexpr int kBarW = 400, kBarH = 24;
// The frame is 6 px larger than the bar on each side. Its rim takes 4 of them, so with both
// centred on one point a 2 px gap is left along the bar's long edges.
constexpr int kFrmW = 412, kFrmH = 36;
constexpr int kPntr = 52;

plat::Image badge() {
    plat::Canvas cv(kBadge, kBadge);
    const double c = kBadge / 2.0;
    cv.fill_circle(c, c, c - 1, rgb(0xffffff));
    // The smaller red disc leaves 3 px of the white one showing as a rim.
    cv.fill_circle(c, c, c - 4, rgb(0xe8283c));
    cv.fill_rounded_rect(c - 3, 9, 6, 17, 3, rgb(0xffffff));
    // The dot spans y = 28.5 to 35.5 and the stroke above it ends at 26, which keeps them apart as
    // an exclamation mark.
    cv.fill_circle(c, kBadge - 12, 3.5, rgb(0xffffff));
    return cv.take();
}

plat::Image bar() {
    plat::Canvas cv(kBarW, kBarH);
    cv.fill_rect(
        0, 0, kBarW, kBarH,
        plat::Paint::linear({0, 0}, {0, kBarH},
                            {{0, rgb(0x8ef4ff)}, {0.5, rgb(0x22c8f0)}, {1, rgb(0x0a7fb0)}}));
    return cv.take();
}

plat::Image frame() {
    plat::Canvas cv(kFrmW, kFrmH);
    const double r = kFrmH / 2.0;
    cv.fill_rounded_rect(0, 0, kFrmW, kFrmH, r, rgb(0xe8f4ff));
    // The middle is cut out so that the bar shows through the frame. The bar's square corners lie
    // about 17 px from the centre of the frame's end arc, between the radii 14 and 18, so the rim
    // covers them when it is drawn on top.
    cv.set_blend(plat::Blend::erase);
    cv.fill_rounded_rect(4, 4, kFrmW - 8, kFrmH - 8, r - 4, rgb(0x000000));
    return cv.take();
}

plat::Image pointer() {
    plat::Canvas cv(kPntr, kPntr);
    const double c = kPntr / 2.0;
    cv.glow(c, c, c, rgb(0x8ef4ff, 0.6));
    cv.fill_circle(c, c, c - 8, rgb(0xffffff));
    // The cyan ring lies wholly inside the white disc, at radii 12 to 15 of its 18.
    cv.ring(c, c, c - 14, c - 11, rgb(0x22c8f0));
    return cv.take();
}

void add(Made& m, const char* name, plat::Image img) {
    // Read before the move empties img. The shared centre origin is what lines up bar and frame.
    const double ox = img.w / 2.0, oy = img.h / 2.0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

}  // namespace

void plan_ui_kit(Jobs& jobs) {
    jobs.add([](Made& m) {
        add(m, kSprNotification, badge());
        add(m, kSprSldrBar, bar());
        add(m, kSprSldrFrm, frame());
        add(m, kSprSldrPntr, pointer());
    });
    jobs.add_main(
        [] { plat::font_add(kFntTxtPstr, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32); });
}

}  // namespace art
