// The tutorial overlay: a pointing hand whose fingertip lies 39 left of and 164 above its
// origin, a tap ring and a hold ring for the fingertip, the lesson badge's icon, and the
// badge's bold font.
#include "actors/player/o_tutorial.h"
#include "art/common.h"
#include "platform/render/font.h"

namespace art {
namespace {

constexpr int kHandW = 200, kHandH = 280;
constexpr double kHandOx = 120, kHandOy = 210;  // the tip at (81, 46)
constexpr int kMarker = 120;
constexpr int kIcon = 150;
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

plat::Image hand() {
    plat::Canvas cv(kHandW, kHandH);
    const plat::Rgba skin = rgb(0xffffff), edge = rgb(0x1b2038);
    auto shape = [&](double grow, plat::Rgba c) {
        // The pointing finger, the palm and a folded thumb.
        cv.fill_rounded_rect(64 - grow, 30 - grow, 34 + 2 * grow, 130 + 2 * grow, 17 + grow, c);
        cv.fill_rounded_rect(60 - grow, 120 - grow, 110 + 2 * grow, 130 + 2 * grow, 34 + grow, c);
        cv.fill_rounded_rect(30 - grow, 150 - grow, 50 + 2 * grow, 34 + 2 * grow, 17 + grow, c);
    };
    shape(6, edge);
    shape(0, skin);
    cv.fill_rounded_rect(100, 132, 6, 40, 3, rgb(0xc8d0e0));
    cv.fill_rounded_rect(130, 132, 6, 40, 3, rgb(0xc8d0e0));
    return cv.take();
}

plat::Image marker(bool hold) {
    plat::Canvas cv(kMarker, kMarker);
    const double c = kMarker / 2.0;
    cv.glow(c, c, c, rgb(0x8ef4ff, 0.5));
    cv.ring(c, c, c - 22, c - 14, rgb(0xffffff));
    if (hold) cv.fill_circle(c, c, c - 34, rgb(0x8ef4ff, 0.9));
    return cv.take();
}

plat::Image lesson_icon() {
    plat::Canvas cv(kIcon, kIcon);
    const double c = kIcon / 2.0;
    cv.fill_circle(c, c, c - 2, rgb(0xffffff));
    cv.fill_circle(c, c, c - 10, rgb(0x22c8f0));
    // A mortar board: the lesson.
    cv.fill_polygon({{c - 46, c - 6}, {c, c - 30}, {c + 46, c - 6}, {c, c + 18}}, rgb(0xffffff));
    cv.fill_rounded_rect(c - 26, c + 4, 52, 30, 8, rgb(0xffffff));
    cv.stroke_line({c + 36, c - 2}, {c + 36, c + 34}, 5, rgb(0xffffff));
    return cv.take();
}

}  // namespace

void plan_tutorial_set(Jobs& jobs) {
    jobs.add([](Made& m) {
        m.sprites.push_back(sprite_def(actors::kSprTutorialHand, {hand()}, kHandOx, kHandOy));
        m.sprites.push_back(
            sprite_def(actors::kSprTutorialTap, {marker(false)}, kMarker / 2.0, kMarker / 2.0));
        m.sprites.push_back(
            sprite_def(actors::kSprTutorialHold, {marker(true)}, kMarker / 2.0, kMarker / 2.0));
        m.sprites.push_back(
            sprite_def(actors::kSprTutorialIcon, {lesson_icon()}, kIcon / 2.0, kIcon / 2.0));
    });
    jobs.add_main([] { plat::font_add(actors::kFntTutorialBold144, kBoldFont, 144); });
}

}  // namespace art
