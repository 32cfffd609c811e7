// The run's screens: round pause, paused, quit, play and continue buttons (a white disc with a
// dark mark), the in-run distance and dark-matter icons, and the two in-run fonts.
#include "art/common.h"
#include "platform/render/font.h"
#include "screens/pause.h"

namespace art {
namespace {

// Sizes are in pixels. play_mark scales its triangle from the size it is given, while the offsets
// in pause_icon and quit_icon are fixed numbers chosen for kToggle and kBtn, so changing either
// size means redoing those.
constexpr int kBtn = 160;
constexpr int kToggle = 120;
constexpr int kIcon = 56;
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The second circle covers all but a ring 6 pixels wide: at size 120 the white reaches radius 59
// and the dark fill 53. The outermost pixel stays clear so the edge is not cut off. Marks go on
// top of the dark fill, so they need light colours.
plat::Canvas disc(int size) {
    plat::Canvas cv(size, size);
    const double c = size / 2.0;
    cv.fill_circle(c, c, c - 1, rgb(0xffffff));
    cv.fill_circle(c, c, c - 7, rgb(0x1b2038));
    return cv;
}

plat::Image pause_icon() {
    plat::Canvas cv = disc(kToggle);
    const double c = kToggle / 2.0;
    cv.fill_rounded_rect(c - 22, c - 26, 14, 52, 4, rgb(0xffffff));
    cv.fill_rounded_rect(c + 8, c - 26, 14, 52, 4, rgb(0xffffff));
    return cv.take();
}

plat::Image play_mark(int size, uint32_t colour) {
    plat::Canvas cv = disc(size);
    // The left edge is 0.7 r from the centre and the tip a full r, because a triangle centred by
    // its box looks pushed to the left. At size 160, r is 35.2 and the mark runs from x = 55.4 to
    // 115.2.
    const double c = size / 2.0, r = size * 0.22;
    cv.fill_polygon({{c - r * 0.7, c - r}, {c - r * 0.7, c + r}, {c + r, c}}, rgb(colour));
    return cv.take();
}

plat::Image quit_icon() {
    plat::Canvas cv = disc(kBtn);
    const double c = kBtn / 2.0, r = 30;
    cv.stroke_line({c - r, c - r}, {c + r, c + r}, 14, rgb(0xff5a5a));
    cv.stroke_line({c - r, c + r}, {c + r, c - r}, 14, rgb(0xff5a5a));
    return cv.take();
}

plat::Image continue_icon() {
    plat::Canvas cv(320, 120);
    // The corner radius is half the height, which makes the ends round. The inner shape is inset
    // by 6 and its radius drops by 6 as well, so the rim stays equally wide round the ends.
    cv.fill_rounded_rect(0, 0, 320, 120, 60, rgb(0xffffff));
    cv.fill_rounded_rect(6, 6, 308, 108, 54, rgb(0x1b2038));
    cv.fill_polygon({{136, 34}, {136, 86}, {188, 60}}, rgb(0x8ef4ff));
    return cv.take();
}

plat::Image dist_icon() {
    plat::Canvas cv(kIcon, kIcon);
    const double c = kIcon / 2.0;
    cv.fill_polygon({{c, 4},
                     {kIcon - 8.0, c},
                     {c + 8, c},
                     {c + 8, kIcon - 4.0},
                     {c - 8, kIcon - 4.0},
                     {c - 8, c},
                     {8, c}},
                    rgb(0xffffff));
    return cv.take();
}

plat::Image drkMtr_icon() {
    plat::Canvas cv(kIcon, kIcon);
    const double c = kIcon / 2.0;
    cv.glow(c, c, c, rgb(0xb46cff, 0.7));
    cv.fill_circle(c, c, c - 12, rgb(0x8a3cff));
    cv.fill_circle(c - 5, c - 5, 5, rgb(0xe6d0ff));
    return cv.take();
}

void add(Made& m, const char* name, plat::Image img) {
    // Read before the call, since the image is moved from inside it and the order in which
    // arguments are evaluated is not fixed.
    const double ox = img.w / 2.0, oy = img.h / 2.0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

}  // namespace

void plan_pause_set(Jobs& jobs) {
    jobs.add([](Made& m) {
        add(m, screens::kSprPause, pause_icon());
        add(m, screens::kSprPaused, play_mark(kToggle, 0xffffff));
        add(m, screens::kSprPauseQuit, quit_icon());
        add(m, screens::kSprPausePlay, play_mark(kBtn, 0x8ef4ff));
        add(m, screens::kSprPScoresContinue, continue_icon());
        add(m, screens::kSprHudDist, dist_icon());
        add(m, screens::kSprHudDrkMtr, drkMtr_icon());
        // The menu's counters show the same two pictures as the run's.
        add(m, "spr_mMain_icon_dist", dist_icon());
        add(m, "spr_mMain_icon_drkMtr", drkMtr_icon());
    });
    jobs.add_main([] {
        plat::font_add(screens::kFntHudLarge, kBoldFont, 108);
        plat::font_add(screens::kFntHudMedium, kBoldFont, 54);
    });
}

}  // namespace art
