// The agreement form: an empty and a ticked box, the link plate under each page's caption and
// the continue button (a rounded plate with an arrow), and the form's two fonts.
#include "art/common.h"
#include "platform/render/font.h"
#include "screens/mAgreement/o_mAgreement.h"

namespace art {
namespace {

constexpr int kBox = 120;
constexpr int kLinkW = 520, kLinkH = 96;
constexpr int kContinueW = 360, kContinueH = 130;
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Both boxes start from this frame, so ticking one changes nothing but the tick. The white square
// is inset by 8 and the dark one by 16, which leaves a white border 8 wide.
plat::Canvas box_frame() {
    plat::Canvas cv(kBox, kBox);
    cv.fill_rounded_rect(8, 8, kBox - 16, kBox - 16, 18, rgb(0xffffff));
    cv.fill_rounded_rect(16, 16, kBox - 32, kBox - 32, 12, rgb(0x1b2038));
    return cv;
}

plat::Image box() {
    return box_frame().take();
}

plat::Image box_ticked() {
    plat::Canvas cv = box_frame();
    // The two strokes share the point 54, 84, so they read as one bent line. The points are fixed
    // and do not follow kBox.
    cv.stroke_line({34, 62}, {54, 84}, 14, rgb(0x8ef4ff));
    cv.stroke_line({54, 84}, {90, 36}, 14, rgb(0x8ef4ff));
    return cv.take();
}

plat::Image link_plate() {
    plat::Canvas cv(kLinkW, kLinkH);
    // Half the height makes the ends full half circles. The inner plate is inset by 5 and its
    // radius shrinks by the same 5, from 48 to 43, so the rim is equally thick all round.
    const double r = kLinkH / 2.0;
    cv.fill_rounded_rect(0, 0, kLinkW, kLinkH, r, rgb(0x8ef4ff));
    cv.fill_rounded_rect(5, 5, kLinkW - 10, kLinkH - 10, r - 5, rgb(0x203060));
    return cv.take();
}

plat::Image continue_plate() {
    plat::Canvas cv(kContinueW, kContinueH);
    const double r = kContinueH / 2.0;
    cv.fill_rounded_rect(0, 0, kContinueW, kContinueH, r, rgb(0xffffff));
    cv.fill_rounded_rect(7, 7, kContinueW - 14, kContinueH - 14, r - 7, rgb(0x22c8f0));
    const double cx = kContinueW / 2.0, cy = kContinueH / 2.0;
    cv.stroke_line({cx - 50, cy}, {cx + 40, cy}, 14, rgb(0xffffff));
    // The head starts at cx + 20, before the shaft ends at cx + 40, so no gap shows between them.
    cv.fill_polygon({{cx + 20, cy - 32}, {cx + 62, cy}, {cx + 20, cy + 32}}, rgb(0xffffff));
    return cv.take();
}

void add(Made& m, const char* name, plat::Image img) {
    // The size is read before the image is moved into the sprite; the origin is its centre.
    const double ox = img.w / 2.0, oy = img.h / 2.0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

}  // namespace

void plan_agreement_set(Jobs& jobs) {
    jobs.add([](Made& m) {
        add(m, screens::kSprAgreementBox, box());
        add(m, screens::kSprAgreementBoxTicked, box_ticked());
        add(m, screens::kSprAgreementLink, link_plate());
        add(m, screens::kSprAgreementContinue, continue_plate());
    });
    jobs.add_main([] {
        plat::font_add(screens::kFntAgreementSmall, kRegularFont, 40);
        plat::font_add(screens::kFntAgreementLink, kBoldFont, 36);
    });
}

}  // namespace art
