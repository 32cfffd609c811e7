// The Scores, Credits & Social and Info boards: a dark glass panel with a cyan rim, tab buttons
// as rounded plates, simple white glyph icons, round link badges in each network's colour, the
// maker's banner, credits and logo, the label frame, and the two gesture lessons as pictures.
#include "art/menu_boards.h"

#include <cmath>

#include "art/common.h"
#include "platform/render/font.h"

namespace art {
namespace {

using plat::Canvas;
using plat::Image;

constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr uint32_t kNavy = 0x1b2038, kCyan = 0x22c8f0, kPale = 0x8ef4ff, kWhite = 0xffffff;

Image panel() {
    Canvas cv(1020, 1000);
    cv.fill_rounded_rect(0, 0, 1020, 1000, 40, rgb(kPale, 0.85));
    // The pale plate underneath shows as a rim 6 wide. The inner radius is the outer one less that
    // inset (40 - 6 = 34), which keeps the rim even round the corners.
    cv.fill_rounded_rect(6, 6, 1008, 988, 34,
                         plat::Paint::linear({0, 0}, {0, 1000},
                                             {{0, rgb(0x202a4a, 0.92)}, {1, rgb(0x0c1024, 0.92)}}));
    for (int r = 1; r < 10; ++r) cv.fill_rect(40, 25 + 95.0 * r, 940, 2, rgb(kCyan, 0.18));
    return cv.take();
}

// 140 high, so the title 91 below the centre stands clear of it.
Image tab() {
    Canvas cv(200, 140);
    cv.fill_rounded_rect(0, 0, 200, 140, 30, rgb(kWhite));
    cv.fill_rounded_rect(6, 6, 188, 128, 25, rgb(kNavy));
    return cv.take();
}

Image icon_top() {
    Canvas cv(96, 96);
    // Three peaks mirrored about x 48, the middle one highest. The base ends at y 70, which leaves
    // a gap of 4 above the band.
    cv.fill_polygon({{14, 70}, {10, 26}, {32, 46}, {48, 16}, {64, 46}, {86, 26}, {82, 70}},
                    rgb(0xffd54a));
    cv.fill_rounded_rect(14, 74, 68, 12, 4, rgb(0xffd54a));
    return cv.take();
}

Image icon_me() {
    Canvas cv(96, 96);
    cv.fill_circle(48, 32, 18, rgb(kWhite));
    // The ellipse reaches down to y 102, so the canvas edge at 96 cuts the shoulders off flat.
    cv.fill_ellipse(48, 80, 32, 22, 0, rgb(kWhite));
    return cv.take();
}

Image icon_stats() {
    Canvas cv(96, 96);
    // Each bar ends at y 86 (52 + 34, 30 + 56, 12 + 74), so a new height needs a new top as well.
    cv.fill_rounded_rect(12, 52, 18, 34, 4, rgb(kPale));
    cv.fill_rounded_rect(39, 30, 18, 56, 4, rgb(kPale));
    cv.fill_rounded_rect(66, 12, 18, 74, 4, rgb(kPale));
    return cv.take();
}

// A dim cloud with a cut cable: nothing has come from the server yet.
Image no_data() {
    Canvas cv(300, 300);
    // The shapes overlap in one opaque colour and merge into a single outline; with a translucent
    // colour the overlaps would show.
    cv.fill_circle(110, 140, 50, rgb(0x6d7899));
    cv.fill_circle(170, 120, 64, rgb(0x6d7899));
    cv.fill_circle(220, 150, 44, rgb(0x6d7899));
    cv.fill_rounded_rect(70, 140, 190, 56, 28, rgb(0x6d7899));
    cv.stroke_line({150, 210}, {150, 240}, 10, rgb(0xe8283c));
    cv.stroke_line({150, 262}, {150, 290}, 10, rgb(0xe8283c));
    // Crosses the gap between the two cable ends, y 240 to 262, with its middle at (150, 250).
    cv.stroke_line({120, 222}, {180, 278}, 8, rgb(0xe8283c));
    return cv.take();
}

// kind runs from 0 to 3 in plan_menu_boards; any other number would also draw the jumps icon.
Image stat_icon(int kind) {
    Canvas cv(56, 56);
    cv.fill_circle(28, 28, 27, rgb(kNavy));
    cv.ring(28, 28, 23, 27, rgb(kCyan));
    switch (kind) {
        case 0:  // distance: an arrow up
            cv.fill_polygon({{28, 10}, {44, 28}, {33, 28}, {33, 46}, {23, 46}, {23, 28}, {12, 28}},
                            rgb(kWhite));
            break;
        case 1:  // dark matter: a violet orb
            cv.glow(28, 28, 20, rgb(0xc080ff, 0.8));
            cv.fill_circle(28, 28, 11, rgb(0x8a3cf0));
            break;
        case 2:  // time: a clock face
            cv.ring(28, 28, 13, 17, rgb(kWhite));
            cv.stroke_line({28, 28}, {28, 17}, 4, rgb(kWhite));
            cv.stroke_line({28, 28}, {36, 32}, 4, rgb(kWhite));
            break;
        default:  // jumps: an arc over a ground line
            cv.ring(28, 36, 13, 17, rgb(kWhite));
            cv.set_blend(plat::Blend::erase);
            cv.fill_rect(8, 37, 40, 12, rgb(0));
            // The blend mode stays set until it is changed. The ground line lies inside the erased
            // band, y 37 to 49, so it has to come after the erase and in over mode.
            cv.set_blend(plat::Blend::over);
            cv.fill_rect(10, 40, 36, 4, rgb(kPale));
            break;
    }
    return cv.take();
}

Image banner() {
    Canvas cv(900, 260);
    cv.fill_rounded_rect(
        0, 0, 900, 260, 50,
        plat::Paint::linear({0, 0}, {900, 260},
                            {{0, rgb(0x3a1c71)}, {0.5, rgb(0xd76d77)}, {1, rgb(0xffaf7b)}}));
    // Position and size are hashed from the index, so the pattern is the same on each run. The
    // first arguments 7, 8 and 9 differ because one shared value would tie x to y and set the
    // sparkles along a straight line.
    for (int i = 0; i < 24; ++i)
        sparkle(cv, 40 + plat::hash_unit(7, uint32_t(i)) * 820,
                30 + plat::hash_unit(8, uint32_t(i)) * 200, 4 + 6 * plat::hash_unit(9, uint32_t(i)),
                rgb(kWhite, 0.9));
    cv.fill_circle(150, 130, 70, rgb(0xffe9a8));
    // Covers most of the pale disc to leave a crescent. It is painted rather than erased, so the
    // banner stays opaque there.
    cv.fill_circle(180, 110, 62, rgb(0xd76d77));
    cv.fill_rounded_rect(300, 95, 520, 26, 13, rgb(kWhite));
    cv.fill_rounded_rect(300, 145, 380, 18, 9, rgb(kWhite, 0.8));
    return cv.take();
}

// Round badges in each network's colour with a white glyph of its own.
Image link_badge(uint32_t colour, int glyph) {
    Canvas cv(180, 180);
    cv.fill_circle(90, 90, 89, rgb(kWhite));
    cv.fill_circle(90, 90, 82, rgb(colour));
    switch (glyph) {
        case 0:  // facebook: an f
            cv.fill_rounded_rect(82, 52, 18, 84, 6, rgb(kWhite));
            cv.fill_rounded_rect(82, 46, 40, 16, 8, rgb(kWhite));
            cv.fill_rounded_rect(66, 80, 50, 14, 6, rgb(kWhite));
            break;
        case 1:  // instagram: a camera outline
            cv.fill_rounded_rect(46, 46, 88, 88, 24, rgb(kWhite));
            // Filling with the badge's own colour hollows the white square into an outline 10
            // wide.
            cv.fill_rounded_rect(56, 56, 68, 68, 18, rgb(colour));
            cv.ring(90, 90, 14, 22, rgb(kWhite));
            cv.fill_circle(115, 65, 5, rgb(kWhite));
            break;
        case 2:  // twitter: a bird
            cv.fill_ellipse(88, 98, 40, 26, -0.3, rgb(kWhite));
            cv.fill_circle(118, 72, 16, rgb(kWhite));
            cv.fill_polygon({{130, 66}, {146, 60}, {132, 76}}, rgb(kWhite));
            cv.fill_polygon({{52, 86}, {40, 64}, {74, 84}}, rgb(kWhite));
            break;
        case 3:  // website: a globe
            cv.ring(90, 90, 40, 48, rgb(kWhite));
            // The bars end 44 and 46 from the centre, inside the ring's band of 40 to 48, so their
            // ends do not show.
            cv.fill_rect(46, 86, 88, 8, rgb(kWhite));
            cv.fill_rect(86, 44, 8, 92, rgb(kWhite));
            break;
        default:  // help: a question mark
            cv.ring(90, 72, 20, 32, rgb(kWhite));
            cv.set_blend(plat::Blend::erase);
            cv.fill_rect(50, 72, 40, 40, rgb(0));
            cv.set_blend(plat::Blend::over);
            // Drawn after the erase, whose square (x 50 to 90, y 72 to 112) would otherwise bite
            // into this stem.
            cv.fill_rounded_rect(84, 96, 12, 22, 4, rgb(kWhite));
            cv.fill_circle(90, 134, 8, rgb(kWhite));
            break;
    }
    return cv.take();
}

// The credits: a framed card with lines of names as bars.
Image credits() {
    Canvas cv(900, 400);
    cv.fill_rounded_rect(0, 0, 900, 400, 30, rgb(kPale, 0.5));
    cv.fill_rounded_rect(4, 4, 892, 392, 26, rgb(kNavy, 0.9));
    for (int i = 0; i < 6; ++i) {
        const double w = 300 + 400 * plat::hash_unit(21, uint32_t(i));
        // Subtracting w / 2 centres each bar on x 450: a width of 500 runs from 200 to 700. Row 0
        // is the heading, taller and in the pale tint; the last row starts at y 325.
        cv.fill_rounded_rect(450 - w / 2, 50 + 55.0 * i, w, i == 0 ? 26 : 16, 8,
                             rgb(i == 0 ? kPale : kWhite, i == 0 ? 1 : 0.75));
    }
    return cv.take();
}

Image logo(bool dev) {
    Canvas cv(300, 300);
    const uint32_t c = dev ? 0xff5a5a : kCyan;
    cv.glow(150, 150, 150, rgb(c, 0.5));
    cv.fill_circle(150, 150, 110, rgb(kWhite));
    cv.fill_circle(150, 150, 100, rgb(kNavy));
    // The fourth point sits 30 above the base line and notches it, turning the triangle into an
    // arrowhead.
    cv.fill_polygon({{90, 200}, {150, 80}, {210, 200}, {150, 170}}, rgb(c));
    if (dev) {
        cv.stroke_line({70, 240}, {230, 240}, 14, rgb(0xffd54a));
        cv.stroke_line({70, 60}, {230, 60}, 14, rgb(0xffd54a));
    }
    return cv.take();
}

Image label_frame() {
    Canvas cv(600, 130);
    cv.fill_rounded_rect(0, 0, 600, 130, 65, rgb(kWhite));
    // Each radius is half its plate's height (65 of 130, 59 of 118), so the ends are full half
    // circles.
    cv.fill_rounded_rect(
        6, 6, 588, 118, 59,
        plat::Paint::linear({0, 0}, {0, 130}, {{0, rgb(0x2a3560)}, {1, rgb(kNavy)}}));
    return cv.take();
}

// A lesson card: a planet, the astronaut as a small capsule and the finger's gesture.
Image lesson(bool jump) {
    Canvas cv(500, 700);
    cv.fill_rounded_rect(0, 0, 500, 700, 40, rgb(kPale, 0.6));
    cv.fill_rounded_rect(6, 6, 488, 688, 34, rgb(0x0c1024));
    cv.fill_circle(250, 560, 120, rgb(0x3f7fbf));
    // Ends at y 444, just past the planet's top at y 440, so the astronaut stands on it without a
    // gap.
    cv.fill_rounded_rect(230, 380, 40, 64, 18, rgb(kWhite));
    if (jump) {
        cv.stroke_line({250, 360}, {250, 200}, 10, rgb(kPale));
        cv.fill_polygon({{220, 210}, {250, 160}, {280, 210}}, rgb(kPale));
        cv.fill_circle(250, 110, 30, rgb(kWhite, 0.8));  // the tap
        cv.ring(250, 110, 40, 46, rgb(kWhite, 0.5));
    } else {
        cv.glow(250, 410, 110, rgb(0xffd54a, 0.6));
        cv.fill_circle(250, 110, 30, rgb(kWhite, 0.8));
        cv.stroke_line({170, 110}, {330, 110}, 8, rgb(kWhite, 0.6));  // the hold
    }
    return cv.take();
}

void add(Made& m, const char* name, Image img, bool top_left = false) {
    // Must read the size before img is moved from on the next line. The default origin is the
    // centre, so the 200 by 140 tab gets (100, 70); top_left gives (0, 0).
    const double ox = top_left ? 0 : img.w / 2.0, oy = top_left ? 0 : img.h / 2.0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

}  // namespace

void plan_menu_boards(Jobs& jobs) {
    // Each job paints its pictures one after another on a single thread, and the two can run side
    // by side; the order of the calls is the order of registration.
    jobs.add([](Made& m) {
        add(m, kSprScoresWndw, panel(), true);
        add(m, kSprScoresTab, tab());
        add(m, kSprScoresIconTop, icon_top());
        add(m, kSprScoresIconMe, icon_me());
        add(m, kSprScoresIconStats, icon_stats());
        add(m, kSprScoresNoData, no_data());
        add(m, kSprScoresStatDist, stat_icon(0), true);
        add(m, kSprScoresStatDrkMtr, stat_icon(1), true);
        add(m, kSprScoresStatTime, stat_icon(2), true);
        add(m, kSprScoresStatJumps, stat_icon(3), true);
    });
    jobs.add([](Made& m) {
        add(m, kSprSocialBanner, banner());
        add(m, kSprSocialFacebook, link_badge(0x1877f2, 0));
        add(m, kSprSocialInstagram, link_badge(0xc13584, 1));
        add(m, kSprSocialTwitter, link_badge(0x1da1f2, 2));
        add(m, kSprSocialWebsite, link_badge(0x2e9e6a, 3));
        add(m, kSprVykCredits, credits());
        add(m, kSprVykLogo, logo(false));
        add(m, kSprVykLogoDev, logo(true));
        add(m, kSprInfoHelp, link_badge(0x5a6bd8, 4));
        add(m, kSprInfoLabel, label_frame());
        add(m, kSprInfoTutJump, lesson(true));
        add(m, kSprInfoTutUse, lesson(false));
    });
    // Fonts go through a main step because registration is shared state that jobs must not touch.
    // Being listed last, it runs after the sprites of both jobs are registered.
    jobs.add_main([] {
        plat::font_add(kFntScoresLarge, kBold, 48);
        plat::font_add(kFntScoresMedium, kBold, 28);
        plat::font_add(kFntUiTitle, kBold, 40);
        plat::font_add(kFntLinkLabel, kBold, 36);
    });
}

}  // namespace art
