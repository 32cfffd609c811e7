// Home and Settings: the big round play button, the logo (a ringed planet with a climber's arc
// over it), the star-system slider's bar coloured through the fourteen stars, the boost mark and
// lock; the round music and effects toggles with their struck-through muted looks, the graphics
// toggle (a bright and a dim gem), the tick box and the tutorial button; and the fonts of the
// cost label and the captions.
#include <cmath>

#include "art/common.h"
#include "platform/render/font.h"
#include "screens/mPlay/o_mPlay.h"
#include "screens/mStngs/o_mStngs.h"

namespace art {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kPlay = 280;
constexpr int kLogoW = 560, kLogoH = 300;
constexpr int kBarW = 400, kBarH = 24;

// Gives every sprite of this file its origin at the image's centre, so two looks of one button
// with equal canvases can be swapped without a shift.
void add(Made& m, const char* name, plat::Image img) {
    // Read before the move: C++ doesn't fix the order in which arguments are evaluated, so img.w
    // inside the call could be read after img was moved from.
    const double ox = img.w / 2.0, oy = img.h / 2.0;
    m.sprites.push_back(sprite_def(name, {std::move(img)}, ox, oy));
}

// The white disc of radius 124 shows as a 10 px rim round the dark one of 114; the glow beneath
// fills the last 16 px to the canvas edge.
plat::Image play_button() {
    plat::Canvas cv(kPlay, kPlay);
    const double c = kPlay / 2.0;
    cv.glow(c, c, c, rgb(0x8ef4ff, 0.5));
    cv.fill_circle(c, c, c - 16, rgb(0xffffff));
    cv.fill_circle(c, c, c - 26,
                   plat::Paint::radial({c - 30, c - 30}, c,
                                       {{0, rgb(0x3a4a8c)}, {1, rgb(0x141a36)}}));
    const double r = 52;
    // The triangle goes 0.6 r back and a full r forward, which brings its centroid within 4 px of
    // the disc's centre; with equal reach it would look pushed to the left.
    cv.fill_polygon({{c - r * 0.6, c - r}, {c - r * 0.6, c + r}, {c + r, c}}, rgb(0x8ef4ff));
    return cv.take();
}

// Layers go from back to front: arc, far ring, planet, near ring, sparkles. The planet hides the
// middle of the first ellipse, and the second, at 0.35 alpha, tints the planet so the ring seems
// to pass in front.
plat::Image logo() {
    plat::Canvas cv(kLogoW, kLogoH);
    const double cx = kLogoW / 2.0, cy = kLogoH / 2.0 + 30;
    // The climber's arc from the left up over the planet.
    for (int i = 0; i < 12; ++i) {
        // Divided by 11, one less than the count, so the twelve dots include both ends, t = 0 and
        // t = 1.
        const double t = i / 11.0;
        const double x = 40 + t * (kLogoW - 80);
        // A parabola: 4t(1 - t) is 0 at the ends and 1 halfway, so y goes from 220 up to about 50
        // and back. The planet's top is at 88, which the arc clears by some 38 px.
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
    // Opaque to its square ends with no margin, so the gradient's first and last stops fall on the
    // bar's very edges. Eight stops are blended over the whole width; they aren't one per star.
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
    // A pale band over the top third, 8 of 24 px, gives the flat bar a sheen.
    cv.fill_rect(0, 0, kBarW, kBarH / 3.0, rgb(0xffffff, 0.25));
    return cv.take();
}

// A double chevron pointing up: the run starts further up.
plat::Image boost_mark() {
    // Each chevron is one six-cornered, concave polygon 22 px high. The second is shifted by the
    // same 22 px, so it starts at y = 30, where the first ends.
    plat::Canvas cv(64, 64);
    for (double dy : {0.0, 22.0})
        cv.fill_polygon({{32, 8 + dy}, {56, 30 + dy}, {46, 30 + dy}, {32, 18 + dy}, {18, 30 + dy},
                         {8, 30 + dy}},
                        rgb(0xffd800));
    return cv.take();
}

plat::Image lock() {
    plat::Canvas cv(96, 112);
    // A whole ring, whose lower part disappears into the body painted next in the same colour;
    // what stays visible above y = 48 is the shackle.
    cv.ring(48, 44, 22, 32, rgb(0xd8dcec));
    cv.fill_rounded_rect(10, 48, 76, 60, 10, rgb(0xd8dcec));
    cv.fill_circle(48, 72, 8, rgb(0x1b2038));
    cv.fill_rect(44, 74, 8, 18, rgb(0x1b2038));
    return cv.take();
}


constexpr int kRound = 150;
constexpr uint32_t kInk = 0xffffff;
constexpr uint32_t kMutedRed = 0xff5a5a;

// The shared base of the toggles and the tutorial button: a dark disc of radius 68 with a 6 px
// white rim. It returns the canvas rather than an image so the caller can go on painting and take
// it at the end.
plat::Canvas round_button() {
    plat::Canvas cv(kRound, kRound);
    const double c = kRound / 2.0;
    cv.fill_circle(c, c, c - 1, rgb(0xffffff));
    cv.fill_circle(c, c, c - 7, rgb(0x1b2038));
    return cv;
}

// Runs through the disc's centre from 34 to 116 on both axes, about 58 px out each way, so it
// stays clear of the rim. Paint it after the symbol it crosses.
void strike(plat::Canvas& cv) {
    cv.stroke_line({34, 34}, {kRound - 34.0, kRound - 34.0}, 12, rgb(kMutedRed));
}

plat::Image music(bool muted) {
    plat::Canvas cv = round_button();
    // Muted looks use a grey ink as well as the red mark, so the two states differ in brightness
    // too.
    const uint32_t ink = muted ? 0x8088a8 : kInk;
    // The right note is the left one moved by 40 px across and 10 px up, stem included, and the
    // slanted beam joins the tops of both stems.
    cv.fill_ellipse(58, 98, 16, 12, -0.4, rgb(ink));
    cv.fill_ellipse(98, 88, 16, 12, -0.4, rgb(ink));
    cv.fill_rect(68, 42, 7, 56, rgb(ink));
    cv.fill_rect(108, 32, 7, 56, rgb(ink));
    cv.fill_polygon({{68, 42}, {115, 32}, {115, 46}, {68, 56}}, rgb(ink));
    if (muted) strike(cv);
    return cv.take();
}

// The unmuted look returns early with its waves; the muted one falls through and gets a red cross
// beside the speaker instead of the strike that music uses.
plat::Image sfx(bool muted) {
    plat::Canvas cv = round_button();
    const uint32_t ink = muted ? 0x8088a8 : kInk;
    cv.fill_polygon({{40, 62}, {56, 62}, {80, 40}, {80, 110}, {56, 88}, {40, 88}}, rgb(ink));
    if (!muted) {
        // Only the right halves of the waves: the disc's own colour covers the rest.
        cv.ring(80, 75, 20, 26, rgb(ink));
        cv.ring(80, 75, 36, 42, rgb(ink));
        // Must match round_button's inner colour, or the patch would show. It just encloses the
        // left half of the larger ring, which reaches x = 38 and y = 33 to 117, and its corners
        // lie about 60 px from the centre, so the white rim is untouched.
        cv.fill_rect(36, 30, 48, 90, rgb(0x1b2038));
        // The patch has wiped out the speaker as well, so it is painted again with the same
        // points; change both polygons together.
        cv.fill_polygon({{40, 62}, {56, 62}, {80, 40}, {80, 110}, {56, 88}, {40, 88}}, rgb(ink));
        return cv.take();
    }
    cv.stroke_line({92, 58}, {120, 92}, 9, rgb(kMutedRed));
    cv.stroke_line({92, 92}, {120, 58}, 9, rgb(kMutedRed));
    return cv.take();
}

// High quality gets the bright colours, a glow under the gem and a sparkle over it; low gets the
// same shape in greys alone.
plat::Image gem(bool high) {
    plat::Canvas cv = round_button();
    const double c = kRound / 2.0;
    if (high) cv.glow(c, c, 56, rgb(0x8ef4ff, 0.6));
    const uint32_t top = high ? 0x8ef4ff : 0x5a6278, bottom = high ? 0x22a0f0 : 0x3a4058;
    // The upper and lower parts share the edge at y = c - 12, so they meet without a gap and the
    // two colours read as facets.
    cv.fill_polygon({{c - 36, c - 12}, {c - 18, c - 34}, {c + 18, c - 34}, {c + 36, c - 12}},
                    rgb(top));
    cv.fill_polygon({{c - 36, c - 12}, {c + 36, c - 12}, {c, c + 40}}, rgb(bottom));
    if (high) sparkle(cv, c + 30, c - 34, 14, rgb(0xffffff));
    return cv.take();
}

// Both looks have the same size and frame, so ticking the box changes nothing but the mark.
plat::Image box(bool ticked) {
    plat::Canvas cv(110, 110);
    cv.fill_rounded_rect(0, 0, 110, 110, 20, rgb(0xffffff));
    cv.fill_rounded_rect(8, 8, 94, 94, 14, rgb(0x1b2038));
    if (ticked) {
        cv.stroke_line({28, 58}, {48, 78}, 14, rgb(0x8ef4ff));
        // Starts where the first stroke ends, at (48, 78), so the two join into one tick.
        cv.stroke_line({48, 78}, {84, 34}, 14, rgb(0x8ef4ff));
    }
    return cv.take();
}

// A little planet and the first jump off it, with a dotted path.
plat::Image tutorial() {
    plat::Canvas cv = round_button();
    const double c = kRound / 2.0;
    cv.fill_circle(c - 14, c + 26, 26, rgb(0xff9a3c));
    for (int i = 0; i < 5; ++i) {
        const double t = i / 4.0;
        // The dots go from (67, 71), touching the planet, to (111, 49). The height term t(1.6 - t)
        // peaks at t = 0.8, so the path rises, flattens and has just begun to fall at the last
        // dot.
        cv.fill_circle(c - 8 + 44 * t, c - 4 - 36 * t * (1.6 - t), 5, rgb(kInk));
    }
    // An arrowhead whose lower edge overlaps the last dot, so the path runs into it.
    cv.fill_polygon({{c + 42, c - 46}, {c + 48, c - 22}, {c + 26, c - 30}}, rgb(kInk));
    return cv.take();
}

// The wheel's indicators of the two: a small play mark and a cog.
plat::Image indicator_play() {
    // Repeats the disc of indicator_disc with the same radii, 46 and 40; change them together to
    // keep the wheel's icons alike.
    plat::Canvas cv(96, 96);
    cv.fill_circle(48, 48, 46, rgb(0xffffff));
    cv.fill_circle(48, 48, 40, rgb(0x1b2038));
    // Reaches 10 px left of the centre and 22 px right, which puts its centroid within a pixel of
    // the disc's centre.
    cv.fill_polygon({{38, 28}, {38, 68}, {70, 48}}, rgb(0xffffff));
    return cv.take();
}

plat::Image indicator_stngs() {
    plat::Canvas cv(96, 96);
    cv.fill_circle(48, 48, 46, rgb(0xffffff));
    cv.fill_circle(48, 48, 40, rgb(0x1b2038));
    for (int k = 0; k < 8; ++k) {
        // Eight teeth, 45 degrees apart. They start at radius 14, within the band of the ring
        // painted over them from 10 to 22, so cog and teeth form one piece and the teeth stand out
        // beyond it.
        const double a = k * M_PI / 4;
        cv.stroke_line({48 + 14 * std::cos(a), 48 + 14 * std::sin(a)},
                       {48 + 28 * std::cos(a), 48 + 28 * std::sin(a)}, 10, rgb(0xffffff));
    }
    cv.ring(48, 48, 10, 22, rgb(0xffffff));
    return cv.take();
}

// The other sub-menus' indicators, on the same disc: a bag for the store, a podium for the
// scores, an "i" for the info, a heart for credits and social.
plat::Canvas indicator_disc() {
    plat::Canvas cv(96, 96);
    cv.fill_circle(48, 48, 46, rgb(0xffffff));
    cv.fill_circle(48, 48, 40, rgb(0x1b2038));
    return cv;
}

plat::Image indicator_store() {
    plat::Canvas cv = indicator_disc();
    cv.fill_polygon({{28, 40}, {68, 40}, {64, 70}, {32, 70}}, rgb(0xffffff));
    // The upper half of this ring is the handle; the lower half vanishes in the bag, which is also
    // white.
    cv.ring(48, 40, 8, 12, rgb(0xffffff));
    cv.fill_rect(34, 40, 28, 4, rgb(0xffffff));
    return cv.take();
}

plat::Image indicator_scores() {
    plat::Canvas cv = indicator_disc();
    // The three steps share a base at y = 70, and the 1 px gaps between them let the dark disc
    // separate them.
    cv.fill_rect(40, 30, 16, 40, rgb(0xffffff));
    cv.fill_rect(24, 44, 15, 26, rgb(0xffffff));
    cv.fill_rect(57, 52, 15, 18, rgb(0xffffff));
    return cv.take();
}

plat::Image indicator_info() {
    plat::Canvas cv = indicator_disc();
    cv.fill_circle(48, 30, 6, rgb(0xffffff));
    cv.fill_rect(43, 41, 10, 29, rgb(0xffffff));
    return cv.take();
}

plat::Image indicator_social() {
    plat::Canvas cv = indicator_disc();
    cv.fill_circle(39, 42, 11, rgb(0xffffff));
    cv.fill_circle(57, 42, 11, rgb(0xffffff));
    // The upper corners lie about where the two circles' outer edges pass y = 47, so the lobes run
    // smoothly into the point.
    cv.fill_polygon({{29, 47}, {67, 47}, {48, 70}}, rgb(0xffffff));
    return cv.take();
}

}  // namespace

// Two jobs paint the sprites and a third step adds the fonts.
void plan_home_settings(Jobs& jobs) {
    jobs.add([](Made& m) {
        add(m, screens::kSprPlayBtn, play_button());
        add(m, screens::kSprPlayLogo, logo());
        add(m, screens::kSprStarSBar, starS_bar());
        add(m, screens::kSprBoostMark, boost_mark());
        add(m, screens::kSprBoostLock, lock());
    });
    jobs.add([](Made& m) {
        // The flag's meaning differs by painter: true is the muted look for music and sfx, but the
        // bright gem for gem and the ticked look for box.
        add(m, screens::kSprMusic, music(false));
        add(m, screens::kSprMusicMuted, music(true));
        add(m, screens::kSprSfx, sfx(false));
        add(m, screens::kSprSfxMuted, sfx(true));
        add(m, screens::kSprGraphicsHigh, gem(true));
        add(m, screens::kSprGraphicsLow, gem(false));
        add(m, screens::kSprBox, box(false));
        add(m, screens::kSprBoxTicked, box(true));
        add(m, screens::kSprTutorial, tutorial());
        add(m, "spr_mMain_icon_play", indicator_play());
        add(m, "spr_mMain_icon_stngs", indicator_stngs());
        add(m, "spr_mMain_icon_store", indicator_store());
        add(m, "spr_mMain_icon_scores", indicator_scores());
        add(m, "spr_mMain_icon_info", indicator_info());
        add(m, "spr_mMain_icon_social", indicator_social());
    });
    // Fonts aren't sprites and don't go into a Made, so they are added through add_main, whose
    // function takes no argument.
    jobs.add_main([] {
        plat::font_add(screens::kFntBold48, kBoldFont, 48);
        plat::font_add(screens::kFntCaption, kRegularFont, 28);
    });
}

}  // namespace art
