// The armed hazards: the three turret heads (they point along +x, the draw turns them to their
// aim), the missile turret's base, the laser's beam and its end, the comet with its tail and its
// warning marker. Turrets and comets collide by the body alone; glows, flames and the tail are
// painted after the box is measured.
#include <cmath>
#include <functional>
#include <span>

#include "art/common.h"
#include "art/hazards.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Canvas;
using plat::Rgba;

using Painter = std::function<void(Canvas&)>;

// Paints the body twice: once alone, so the collision box can be measured from it, and once
// between under and over for the frame that is shown. Whatever is passed as under or over
// therefore never widens the box. Either may be nullptr, which becomes an empty std::function and
// is tested before the call; body isn't tested and must be set.
plat::SpriteDef made(const char* name, int w, int h, double xorig, double yorig,
                     plat::MaskShape mask, const Painter& under, const Painter& body,
                     const Painter& over = nullptr) {
    // Must have the same size as cv, since the box measured here is used as coordinates in the
    // finished frame.
    Canvas alone(w, h);
    body(alone);
    Canvas cv(w, h);
    if (under) under(cv);
    body(cv);
    if (over) over(cv);
    plat::SpriteDef def;
    def.name = name;
    def.frames.push_back(cv.take());
    def.xorig = xorig;
    def.yorig = yorig;
    def.mask = mask;
    // Turns the automatic box off, so that the measured one below is used rather than one that
    // could take in the glow.
    def.bbox_auto = false;
    def.bbox = plat::opaque_bounds(std::span(&alone.image(), 1));
    return def;
}

// Shared by the housing and the missile cap so the metal heads look lit alike; fields not set here
// keep SphereLight's defaults.
plat::SphereLight metal_light() {
    plat::SphereLight l;
    l.ambient = 0.45;
    l.diffuse = 0.75;
    l.highlight = 0.55;
    l.shininess = 36;
    l.rim_dark = 0.4;
    return l;
}

// ---- turret heads: a domed housing at the pivot and the business end along +x

constexpr int kHeadW = 80, kHeadH = 56;
// Also the origin of the three head sprites, so turning one swings it about the housing's centre.
// At 30 of 80 px it leaves 50 px toward +x for the barrel, prongs or sight.
constexpr double kHeadX = 30, kHeadY = kHeadH / 2.0;  // the pivot
constexpr double kHousingR = 20;

// Callers paint their barrel or prongs first and this afterwards, so the dome hides the roots that
// start at the pivot.
void housing(Canvas& cv, Rgba colour) {
    cv.shaded_sphere(kHeadX, kHeadY, kHousingR, colour, metal_light());
    cv.ring(kHeadX, kHeadY, kHousingR - 2.5, kHousingR, brightness(colour, 0.55));
}

// The barrel runs from x = 30 to 72, but the housing, 20 px in radius, covers about the first 20
// px of it. The muzzle band at 66 to 72 is 15 px high against the barrel's 12, so it stands out
// 1.5 px on either side.
void bullet_head(Canvas& cv) {
    const Rgba steel = rgb(0x8c96a4), red = rgb(0xd83a3a);
    cv.fill_rounded_rect(
        kHeadX, kHeadY - 6, 42, 12, 3,
        plat::Paint::linear({0, kHeadY - 6}, {0, kHeadY + 6},
                            {{0, rgb(0xd0d6de)}, {0.5, steel}, {1, rgb(0x4a525e)}}));
    cv.fill_rect(kHeadX + 36, kHeadY - 7.5, 6, 15, rgb(0x3a404a));
    housing(cv, red);
    cv.fill_circle(kHeadX + 4, kHeadY - 2, 5, rgb(0x2a0a0a));
    cv.fill_circle(kHeadX + 5, kHeadY - 3, 2.4, rgb(0xff6a5a));
}

// The glow isn't painted here but in laser_head_glow, because this painter alone decides the
// collision box.
void laser_head(Canvas& cv) {
    const Rgba blue = rgb(0x3a7ad8);
    // Two prongs with the lens between them.
    for (double side : {-1.0, 1.0})
        cv.fill_polygon({{kHeadX, kHeadY + side * 6},
                         {kHeadX + 44, kHeadY + side * 5},
                         {kHeadX + 46, kHeadY + side * 11},
                         {kHeadX, kHeadY + side * 16}},
                        brightness(rgb(0xa4b0c0), side < 0 ? 1.1 : 0.8));
    // At 5.5 px in radius the lens just overlaps the prongs' inner edges, which are about 5.2 px
    // from the axis at this x, so no gap shows between them.
    cv.fill_circle(kHeadX + 36, kHeadY, 5.5, rgb(0xb8f4ff));
    housing(cv, blue);
    cv.fill_circle(kHeadX + 3, kHeadY, 6, rgb(0x0a1a30));
    cv.fill_circle(kHeadX + 3, kHeadY, 3, rgb(0x7ae8ff));
}

// Goes in as the over layer, on top of the lens, and shares its centre at kHeadX + 36; move the
// two together. Its 12 px radius ends at x = 78, inside the 80 px canvas.
void laser_head_glow(Canvas& cv) {
    cv.glow(kHeadX + 36, kHeadY, 12, rgb(0x7ae8ff, 0.8), 2);
}

// A low cap over the loaded missiles, with a sight toward the aim.
void missile_head(Canvas& cv) {
    // The cap has a radius of 15 px, not kHousingR, so it paints its own sphere and ring instead
    // of calling housing. The sight comes first and starts under the cap: of its bar from x = 40
    // to 62, the part beyond about 45 shows.
    const Rgba olive = rgb(0x6a8a4a);
    cv.fill_rounded_rect(kHeadX + 10, kHeadY - 4, 22, 8, 3, rgb(0x4a525e));
    cv.fill_circle(kHeadX + 30, kHeadY, 4, rgb(0xffd040));
    cv.shaded_sphere(kHeadX, kHeadY, 15, olive, metal_light());
    cv.ring(kHeadX, kHeadY, 12.5, 15, brightness(olive, 0.55));
    cv.fill_circle(kHeadX, kHeadY, 5, rgb(0x2a3020));
}

// ---- the missile turret's base: a round launch pad

constexpr int kBaseSize = 96;
constexpr double kBaseMid = kBaseSize / 2.0, kBaseR = 44;

// The pad's radius of 44 px leaves a 4 px margin to each side of the 96 px canvas.
void missile_base(Canvas& cv) {
    const double c = kBaseMid;
    cv.fill_circle(
        c, c, kBaseR,
        plat::Paint::radial({c - 10, c - 12}, kBaseR * 1.3,
                            {{0, rgb(0x9aa4b0)}, {0.7, rgb(0x5a626e)}, {1, rgb(0x343a44)}}));
    cv.ring(c, c, kBaseR - 4, kBaseR, rgb(0x2a2e36));
    // Hazard stripes round the rim.
    for (int i = 0; i < 12; ++i) {
        // Twelve stripes, 30 degrees apart, in two colours: the even count keeps the alternation
        // going where the circle closes. They run from radius 34 to 39.5, just inside the dark rim
        // that starts at 40.
        const double a = i * plat::kPi / 6;
        const double ca = std::cos(a), sa = std::sin(a);
        cv.stroke_line({c + ca * (kBaseR - 10), c + sa * (kBaseR - 10)},
                       {c + ca * (kBaseR - 4.5), c + sa * (kBaseR - 4.5)}, 5,
                       i % 2 ? rgb(0xffc830) : rgb(0x202020));
    }
    for (int i = 0; i < 4; ++i) {
        // The dots sit at 45 degrees and every quarter turn from there, midway between stripes at
        // 30 and 60, and reach out to radius 33, short of where the stripes begin.
        const double a = plat::kPi / 4 + i * plat::kPi / 2;
        cv.fill_circle(c + std::cos(a) * 30, c + std::sin(a) * 30, 3, rgb(0x2a2e36));
    }
}

// ---- the beam: 750 long at x-scale 1, from its left end; the draw stretches it

constexpr int kBeamW = 750, kBeamH = 32;

// Nothing changes along x, so stretching the beam doesn't distort it. The stops are symmetric
// about the axis: the bright core covers y = 14.4 to 17.6 of 32 and fades to nothing at both
// edges.
void beam(Canvas& cv) {
    const double m = kBeamH / 2.0;
    cv.fill_rect(0, 0, kBeamW, kBeamH,
                 plat::Paint::linear({0, 0}, {0, kBeamH},
                                     {{0, rgb(0x40c8ff, 0)},
                                      {0.3, rgb(0x40c8ff, 0.55)},
                                      {0.45, rgb(0xd8f8ff)},
                                      {0.55, rgb(0xd8f8ff)},
                                      {0.7, rgb(0x40c8ff, 0.55)},
                                      {1, rgb(0x40c8ff, 0)}}));
    cv.fill_rect(0, m - 1.5, kBeamW, 3, rgb(0xffffff));
}

constexpr int kBeamEndSize = 48;

// Passed as the body, so its glow takes part in measuring the box, unlike the glows given as under
// or over.
void beam_end(Canvas& cv) {
    const double c = kBeamEndSize / 2.0;
    cv.glow(c, c, c - 1, rgb(0x40c8ff, 0.9), 2);
    cv.fill_circle(c, c, 7, rgb(0xffffff));
    sparkle(cv, c, c, 16, rgb(0xe8fcff, 0.9));
}

// ---- the comet: a glowing head at the origin and its tail toward -x (up, once turned to 270)

constexpr int kCometW = 200, kCometH = 72;
// The head's centre and the sprite's origin. The 36 px left to its right hold the tail's glow,
// which reaches 34 px, to x = 198 of 200.
constexpr double kCometX = 164, kCometY = kCometH / 2.0, kCometR = 22;

// Both flames fade in from alpha 0 at their left tips and close to a point at the head's centre,
// where the body, painted later, covers them. The outer one is widest 8 px behind the centre, 26
// px either way, so it shows 4 px beyond the 22 px rock.
void comet_tail(Canvas& cv) {
    const double y = kCometY;
    cv.fill_polygon(
        {{4, y}, {kCometX - 8, y - kCometR - 4}, {kCometX, y}, {kCometX - 8, y + kCometR + 4}},
        plat::Paint::linear(
            {4, 0}, {kCometX, 0},
            {{0, rgb(0xff6020, 0)}, {0.6, rgb(0xff9a30, 0.55)}, {1, rgb(0xffe0a0, 0.9)}}));
    cv.fill_polygon({{40, y}, {kCometX - 6, y - 9}, {kCometX, y}, {kCometX - 6, y + 9}},
                    plat::Paint::linear({40, 0}, {kCometX, 0},
                                        {{0, rgb(0xfff4d0, 0)}, {1, rgb(0xfff8e0, 0.95)}}));
    cv.glow(kCometX, y, kCometR + 12, rgb(0xffa040, 0.7), 2.2);
}

// A rocky core, lit hot on the side it travels toward.
void comet_body(Canvas& cv) {
    plat::SphereLight l;
    // Positive lx puts the light on the +x side, away from the tail. It is painted into the frame,
    // so the lit side turns with the sprite.
    l.lx = 0.6;
    l.ly = -0.3;
    l.lz = 0.6;
    l.ambient = 0.35;
    l.diffuse = 0.8;
    l.highlight = 0.3;
    l.rim_dark = 0.3;
    l.rim_color = rgb(0xffc060, 0.8);
    cv.shaded_sphere(kCometX, kCometY, kCometR, plat::Paint::custom([](double x, double y) {
                         // Dividing the coordinates by 7 sets the size of the blotches; a larger
                         // divisor makes them coarser.
                         const double n = plat::fractal_noise(57, x / 7, y / 7, 3);
                         return mix(rgb(0x6a4a3a), rgb(0xd0a070), n);
                     }),
                     l);
}

// ---- the warning: a marker at the screen's edge while a comet comes

constexpr int kWarningSize = 72;

void warning_glow(Canvas& cv) {
    const double c = kWarningSize / 2.0;
    // Centred 3 px below the middle because the triangle's weight lies low: with corners at y =
    // 10, 56 and 56 its centroid is near 40.7.
    cv.glow(c, c + 3, c - 2, rgb(0xff7020, 0.6), 2.2);
}

void warning_body(Canvas& cv) {
    const double c = kWarningSize / 2.0;
    // The smaller triangle on top leaves this one showing as a border, 6 px at the tip and 4 px
    // along the base.
    cv.fill_polygon({{c, 10}, {c + 25, 56}, {c - 25, 56}}, rgb(0xffb020));
    cv.fill_polygon({{c, 16}, {c + 20, 52}, {c - 20, 52}}, rgb(0xff5a1a));
    cv.fill_rounded_rect(c - 3, 25, 6, 16, 3, rgb(0xffffff));
    cv.fill_circle(c, 47, 3.3, rgb(0xffffff));
}

}  // namespace

// The lambdas capture nothing, so each job depends on its Made and this file's constants. The
// origin passed to made must be the same point the painter drew around.
void plan_hazards_armed(Jobs& jobs) {
    jobs.add([](Made& m) {
        m.sprites.push_back(made("spr_turret_bullet", kHeadW, kHeadH, kHeadX, kHeadY,
                                 plat::MaskShape::box, nullptr, bullet_head));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(made("spr_turret_laser", kHeadW, kHeadH, kHeadX, kHeadY,
                                 plat::MaskShape::box, nullptr, laser_head, laser_head_glow));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(made("spr_turret_missile", kHeadW, kHeadH, kHeadX, kHeadY,
                                 plat::MaskShape::box, nullptr, missile_head));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(made("spr_turret_missile_base", kBaseSize, kBaseSize, kBaseMid,
                                 kBaseMid, plat::MaskShape::circle, nullptr, missile_base));
    });
    jobs.add([](Made& m) {
        // With the origin at the left end on the axis, scaling x lengthens the beam away from its
        // start, and turning swings it about that start.
        m.sprites.push_back(made("spr_turret_laser_beam", kBeamW, kBeamH, 0, kBeamH / 2.0,
                                 plat::MaskShape::box, nullptr, beam));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(made("spr_turret_laser_beam_end", kBeamEndSize, kBeamEndSize,
                                 kBeamEndSize / 2.0, kBeamEndSize / 2.0, plat::MaskShape::circle,
                                 nullptr, beam_end));
    });
    jobs.add([](Made& m) {
        // The tail is the under layer, so the circle mask gets a box round the rock, about 44 px
        // wide, instead of the whole 200 px frame.
        m.sprites.push_back(made("spr_comet", kCometW, kCometH, kCometX, kCometY,
                                 plat::MaskShape::circle, comet_tail, comet_body));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(made("spr_comet_warning", kWarningSize, kWarningSize,
                                 kWarningSize / 2.0, kWarningSize / 2.0, plat::MaskShape::box,
                                 warning_glow, warning_body));
    });
}

}  // namespace art
