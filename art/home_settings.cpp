// Home and Settings: the big round play button, the logo (a ringed planet with a climber's arc
// over it), the star-system slider's bar coloured through the fourteen stars, the boost mark and
// lock, and the font of the cost label.
#include "art/common.h"
#include "platform/render/font.h"
#include "screens/mPlay/o_mPlay.h"

namespace art {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kPlay = 280;
constexpr int kLogoW = 560, kLogoH = 300;
constexpr int kBarW = 400, kBarH = 24;

void add(Made& m, const char* name, plat::Image img) {
    const double ox = img.w / 2.0, oy = img.h / 2.0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

plat::Image play_button() {
    plat::Canvas cv(kPlay, kPlay);
    const double c = kPlay / 2.0;
    cv.glow(c, c, c, rgb(0x8ef4ff, 0.5));
    cv.fill_circle(c, c, c - 16, rgb(0xffffff));
    cv.fill_circle(c, c, c - 26,
                   plat::Paint::radial({c - 30, c - 30}, c,
                                       {{0, rgb(0x3a4a8c)}, {1, rgb(0x141a36)}}));
    const double r = 52;
    cv.fill_polygon({{c - r * 0.6, c - r}, {c - r * 0.6, c + r}, {c + r, c}}, rgb(0x8ef4ff));
    return cv.take();
}

plat::Image logo() {
    plat::Canvas cv(kLogoW, kLogoH);
    const double cx = kLogoW / 2.0, cy = kLogoH / 2.0 + 30;
    // The climber's arc from the left up over the planet.
    for (int i = 0; i < 12; ++i) {
        const double t = i / 11.0;
        const double x = 40 + t * (kLogoW - 80);
        const double y = cy + 40 - 4 * (cy - 10) * t * (1 - t);
        cv.fill_circle(x, y, 3 + 4 * t, rgb(0xffffff, 0.35 + 0.5 * t));
    }
    cv.fill_ellipse(cx, cy, 210, 34, -0.18, rgb(0x8ef4ff, 0.55));
    plat::SphereLight light;
    cv.shaded_sphere(cx, cy, 92,
                     plat::Paint::linear({cx, cy - 92}, {cx, cy + 92},
                                         {{0, rgb(0xff9a3c)}, {1, rgb(0xb8321e)}}),
                     light);
    cv.fill_ellipse(cx, cy + 8, 206, 26, -0.18, rgb(0x22c8f0, 0.35));
    sparkle(cv, kLogoW - 70, 46, 22, rgb(0xffffff));
    sparkle(cv, 80, 70, 14, rgb(0xfff2b0));
    return cv.take();
}

// Sol's orange through the greens and blues to Proxima's red, as the stars run.
plat::Image starS_bar() {
    plat::Canvas cv(kBarW, kBarH);
    cv.fill_rect(0, 0, kBarW, kBarH,
                 plat::Paint::linear({0, 0}, {double(kBarW), 0},
                                     {{0, rgb(0xff6a00)},
                                      {0.15, rgb(0xffd800)},
                                      {0.3, rgb(0x4cff00)},
                                      {0.45, rgb(0x00ffff)},
                                      {0.6, rgb(0x0026ff)},
                                      {0.75, rgb(0xb200ff)},
                                      {0.9, rgb(0xff006e)},
                                      {1, rgb(0xff0000)}}));
    cv.fill_rect(0, 0, kBarW, kBarH / 3.0, rgb(0xffffff, 0.25));
    return cv.take();
}

// A double chevron pointing up: the run starts further up.
plat::Image boost_mark() {
    plat::Canvas cv(64, 64);
    for (double dy : {0.0, 22.0})
        cv.fill_polygon({{32, 8 + dy}, {56, 30 + dy}, {46, 30 + dy}, {32, 18 + dy}, {18, 30 + dy},
                         {8, 30 + dy}},
                        rgb(0xffd800));
    return cv.take();
}

plat::Image lock() {
    plat::Canvas cv(96, 112);
    cv.ring(48, 44, 22, 32, rgb(0xd8dcec));
    cv.fill_rounded_rect(10, 48, 76, 60, 10, rgb(0xd8dcec));
    cv.fill_circle(48, 72, 8, rgb(0x1b2038));
    cv.fill_rect(44, 74, 8, 18, rgb(0x1b2038));
    return cv.take();
}

}  // namespace

void plan_home_settings(Jobs& jobs) {
    jobs.add([](Made& m) {
        add(m, screens::kSprPlayBtn, play_button());
        add(m, screens::kSprPlayLogo, logo());
        add(m, screens::kSprStarSBar, starS_bar());
        add(m, screens::kSprBoostMark, boost_mark());
        add(m, screens::kSprBoostLock, lock());
    });
    jobs.add_main([] { plat::font_add(screens::kFntBold48, kBoldFont, 48); });
}

}  // namespace art
