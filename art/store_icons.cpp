// Passive icons sit on a round badge: green with a plus for what helps the character, red with
// a minus for what thins out a danger, so the two read apart at the in-run display's size.
// Bots and packs stand free.
#include "art/store_icons.h"

#include <cmath>
#include <string>
#include <vector>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Canvas;
using plat::Point;
using plat::Rgba;

using plat::kPi;
// The side of the canvas for passive icons, packs and Vox's store portrait. Glyphs are drawn with
// literal coordinates for 128, so changing this alone would move the badge's centre but leave the
// glyphs where they are.
constexpr int kIcon = 128;
constexpr double kMid = kIcon / 2.0;
// The side of the canvas for bots and Vox's faces. The drones are placed from half of it, while
// Vox's shell and screen use literal positions that suit 96.
constexpr int kBot = 96;

// Picks both the badge's colour and the sign in the corner; none leaves the corner empty.
enum class Mark { none, plus, minus };

// Shared by the shaded spheres so that they look lit alike. Callers vary just the highlight, from
// 0.2 on the rock to 0.7 on the drones.
plat::SphereLight soft_light(double highlight = 0.5) {
    plat::SphereLight l;
    l.ambient = 0.35;
    l.diffuse = 0.8;
    l.highlight = highlight;
    l.rim_dark = 0.35;
    return l;
}

// Points around (cx, cy), radius alternating between r0 and r1, the first pointing up.
std::vector<Point> star_points(double cx, double cy, int n, double r0, double r1, double turn) {
    std::vector<Point> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // The step is half a spike. With n = 10 it is 18 degrees: i = 0 points up at r0, because y
        // grows downwards, and i = 1 lands 18 degrees clockwise at r1.
        double a = turn - kPi / 2 + i * kPi / n, r = i % 2 ? r1 : r0;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// A rectangle of half sizes (hw, hh) centred on (cx, cy), turned by a (radians, clockwise).
std::vector<Point> box(double cx, double cy, double hw, double hh, double a) {
    double c = std::cos(a), s = std::sin(a);
    std::vector<Point> pts;
    // The corners go round the edge in order, so the polygon does not cross itself. At a quarter
    // turn the corner direction (1, 0) becomes (0, 1), which is downwards and so clockwise on
    // screen.
    for (Point p : {Point{-hw, -hh}, Point{hw, -hh}, Point{hw, hh}, Point{-hw, hh}})
        pts.push_back({cx + p.x * c - p.y * s, cy + p.x * s + p.y * c});
    return pts;
}

// Must be painted before the glyph, which it would otherwise cover. Anything but minus gets the
// green colours.
void badge(Canvas& cv, Mark mark) {
    Rgba base = mark == Mark::minus ? rgb(0x6a1c2a) : rgb(0x1c5a4a);
    Rgba edge = mark == Mark::minus ? rgb(0xff6a6a) : rgb(0x6affc0);
    cv.glow(kMid, kMid, 63, with_alpha(edge, 0.35), 2.5);
    cv.fill_circle(kMid, kMid, 54,
                   plat::Paint::radial({kMid - 16, kMid - 18}, 76,
                                       {{0, brightness(base, 1.7)}, {1, brightness(base, 0.6)}}));
    // Spans radii 51 to 55, so it straddles the disc's edge at 54 and hides the join with the
    // glow.
    cv.ring(kMid, kMid, 51, 55, edge);
}

// Comes after the glyph, so that the dark disc cuts the sign clear of whatever the glyph painted
// in that corner. The disc reaches x = 119 and y = 9, still inside the canvas.
void corner_mark(Canvas& cv, Mark mark) {
    if (mark == Mark::none) return;
    const double x = 102, y = 26;
    Rgba c = mark == Mark::minus ? rgb(0xff5a5a) : rgb(0x4affa0);
    cv.fill_circle(x, y, 17, rgb(0x10141c));
    cv.ring(x, y, 14, 17, c);
    // The bar serves both signs; a plus adds the upright stroke to it.
    cv.stroke_line({x - 7, y}, {x + 7, y}, 5, rgb(0xffffff));
    if (mark == Mark::plus) cv.stroke_line({x, y - 7}, {x, y + 7}, 5, rgb(0xffffff));
}

// ---- passive glyphs, drawn on the badge around its centre
void glyph_speed(Canvas& cv) {
    for (int i = 0; i < 3; ++i) {
        // The chevrons start at 38, 58 and 78 and are 20 wide, so each begins where the one before
        // has its tip. Opacity climbs 0.5, 0.75, 1 towards the right, in the direction of travel.
        double x = 38 + 20 * i;
        cv.stroke_line({x, 40}, {x + 20, 64}, 10, rgb(0xffffff, 0.5 + 0.25 * i));
        cv.stroke_line({x + 20, 64}, {x, 88}, 10, rgb(0xffffff, 0.5 + 0.25 * i));
    }
    for (double y : {48.0, 64.0, 80.0}) cv.stroke_line({20, y}, {30, y}, 4, rgb(0xa0ffe0, 0.7));
}

void glyph_jump(Canvas& cv) {
    for (int i = 0; i < 5; ++i) {
        double t = i / 4.0;
        // The dots rise along a parabola that flattens at t = 1. They start at (34, 96), pass (47,
        // 63) at t = 0.5 and end at (60, 52), beside the arrow.
        cv.fill_circle(34 + 26 * t, 96 - 44 * t * (2 - t), 3.5, rgb(0xa0ffe0, 0.8));
    }
    cv.fill_polygon({{78, 26}, {100, 54}, {86, 54}, {86, 90}, {70, 90}, {70, 54}, {56, 54}},
                    rgb(0xffffff));
}

void sun(Canvas& cv, double cx, double cy, double r) {
    cv.glow(cx, cy, r * 1.9, rgb(0xffc040, 0.7), 2.2);
    // The inner points lie at 1.05 r, just outside the disc painted next, so the spikes show as a
    // full crown. For r = 20 the points alternate between 29 and 21.
    cv.fill_polygon(star_points(cx, cy, 10, r * 1.45, r * 1.05, 0), rgb(0xffd060));
    cv.fill_circle(cx, cy, r, plat::Paint::radial({cx - r / 3, cy - r / 3}, r * 1.4,
                                                 {{0, rgb(0xfffbe0)}, {1, rgb(0xff8a20)}}));
}

void glyph_star_speed(Canvas& cv) {
    sun(cv, 56, 58, 20);
    // The arrow overlaps the sun's glow, which reaches x = 94, so it has to be painted after the
    // sun.
    cv.fill_polygon({{84, 74}, {104, 74}, {94, 100}}, rgb(0xffffff));
    cv.stroke_line({94, 56}, {94, 76}, 7, rgb(0xffffff));
}

void turret(Canvas& cv, double cx, double cy, double barrel_turn, Rgba light) {
    // The turn is measured clockwise from straight up. The glyph's 0.6 radians puts the tip near
    // (83, 44) from a centre of (64, 72).
    Point tip{cx + 34 * std::sin(barrel_turn), cy - 34 * std::cos(barrel_turn)};
    cv.stroke_line({cx, cy}, tip, 12, rgb(0x8890a0));
    cv.stroke_line({cx, cy}, tip, 5, rgb(0xc8d0dc));
    // Painted over the barrel, so the strokes appear to come out of the dome rather than from its
    // centre.
    cv.fill_circle(cx, cy, 20, plat::Paint::radial({cx - 6, cy - 8}, 28,
                                                  {{0, rgb(0xd0d6e0)}, {1, rgb(0x4a5060)}}));
    cv.fill_rounded_rect(cx - 28, cy + 8, 56, 16, 5, rgb(0x3a404c));
    cv.glow(cx, cy, 10, with_alpha(light, 0.9), 2);
    cv.fill_circle(cx, cy, 4.5, light);
}

void glyph_turret(Canvas& cv) { turret(cv, 64, 72, 0.6, rgb(0xffd040)); }

void glyph_asteroid(Canvas& cv) {
    std::vector<Point> rock;
    for (int i = 0; i < 11; ++i) {
        // Each radius comes from the fixed seed 5 and the point's index, and the angles advance in
        // order, so the outline is uneven without crossing itself. The 0.85 below flattens it a
        // little.
        double a = i * 2 * kPi / 11, r = 30 + 7 * plat::hash_unit(5, uint32_t(i));
        rock.push_back({64 + r * std::cos(a), 66 + r * 0.85 * std::sin(a)});
    }
    cv.fill_polygon(rock, rgb(0x8a7a6a));
    // The light goes on before the craters, which therefore keep their flat dark colour.
    cv.light_sphere(64, 66, 36, soft_light(0.2));
    for (Point c : {Point{54, 58}, Point{74, 74}, Point{72, 52}})
        cv.fill_circle(c.x, c.y, 6, rgb(0x4a4038, 0.7));
}

void glyph_shield(Canvas& cv) {
    std::vector<Point> s{{64, 24}, {96, 36}, {94, 66}, {64, 104}, {34, 66}, {32, 36}};
    cv.glow(64, 64, 50, rgb(0x60e0ff, 0.5), 2.5);
    cv.fill_polygon(s, plat::Paint::linear({40, 30}, {90, 100},
                                           {{0, rgb(0xc0f4ff)}, {1, rgb(0x2a7ac0)}}));
    // A smaller shield in translucent white, which lightens the gradient's middle and leaves the
    // outer part as a border.
    cv.fill_polygon({{64, 34}, {86, 42}, {84, 64}, {64, 92}}, rgb(0xffffff, 0.25));
}

void glyph_magnet(Canvas& cv) {
    std::vector<Point> arc;
    for (int i = 0; i <= 24; ++i) {
        // Angles from 0 to pi have a positive sine, which is downwards here. The arc runs from
        // (94, 56) through (64, 86) to (34, 56), a horseshoe open at the top.
        double a = kPi * i / 24;
        arc.push_back({64 + 30 * std::cos(a), 56 + 30 * std::sin(a)});
    }
    for (size_t i = 1; i < arc.size(); ++i) cv.stroke_line(arc[i - 1], arc[i], 18, rgb(0xe03a3a));
    for (double x : {34.0, 94.0}) {
        // The legs continue the arc's two ends upwards at the same width of 18, and the pale tips
        // below are 18 wide to match.
        cv.stroke_line({x, 56}, {x, 36}, 18, rgb(0xe03a3a));
        cv.fill_rect(x - 9, 22, 18, 14, rgb(0xe8ecf0));
    }
    // A dark-matter orb caught between the poles.
    cv.glow(64, 34, 14, rgb(0x9a5cff, 0.8), 2);
    cv.fill_circle(64, 34, 6, rgb(0xc48aff));
}

void glyph_laser(Canvas& cv) {
    cv.glow(64, 40, 46, rgb(0xff3040, 0.45), 2.5);
    cv.stroke_line({64, 78}, {64, 14}, 12, rgb(0xff4050, 0.7));
    cv.stroke_line({64, 78}, {64, 14}, 4, rgb(0xfff0f0));
    // The base follows the beam so that it covers the beam's lower end at y = 78.
    cv.fill_polygon({{44, 104}, {52, 78}, {76, 78}, {84, 104}}, rgb(0x4a5060));
    cv.fill_circle(64, 80, 10, rgb(0xb0b8c8));
    cv.fill_circle(64, 80, 4, rgb(0xff5060));
}

void glyph_alien(Canvas& cv) {
    // The feelers start at y = 38, inside the head's outline, so the head painted later hides
    // their roots.
    cv.stroke_line({50, 38}, {42, 22}, 4, rgb(0x7ae05a));
    cv.stroke_line({78, 38}, {86, 22}, 4, rgb(0x7ae05a));
    cv.fill_circle(42, 22, 5, rgb(0xc8ff6a));
    cv.fill_circle(86, 22, 5, rgb(0xc8ff6a));
    cv.fill_ellipse(64, 66, 32, 36, 0, rgb(0x6ad04a));
    // Lit before the eyes are added, so the shading does not alter their dark colour or the
    // glints.
    cv.light_sphere(64, 66, 36, soft_light(0.3));
    cv.fill_ellipse(51, 64, 9, 14, -0.5, rgb(0x101418));
    cv.fill_ellipse(77, 64, 9, 14, 0.5, rgb(0x101418));
    cv.fill_circle(48, 58, 3, rgb(0xffffff, 0.8));
    cv.fill_circle(74, 58, 3, rgb(0xffffff, 0.8));
}

void glyph_missile(Canvas& cv) {
    const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);  // flying up and to the right
    // Turns the missile's own coordinates by 45 degrees about the centre, with negative ly towards
    // the nose. The nose at (0, -46) lands near (96.5, 31.5), up and to the right.
    auto at = [&](double lx, double ly) {
        return Point{64 + lx * c - ly * s, 64 + lx * s + ly * c};
    };
    const Rgba red = rgb(0xe03a3a);
    Point tail = at(0, 36);
    cv.glow(tail.x, tail.y, 22, rgb(0xff9a30, 0.7), 2);
    cv.fill_polygon(star_points(tail.x, tail.y, 6, 14, 6, 0.3), rgb(0xffd060));
    cv.fill_polygon({at(-11, 30), at(-22, 38), at(-11, 12)}, red);
    cv.fill_polygon({at(11, 30), at(22, 38), at(11, 12)}, red);
    // The angle must match the one used by at(), or the body would part from its nose and fins.
    // Its front edge is at ly = -30, where the nose begins.
    cv.fill_polygon(box(64, 64, 11, 30, kPi / 4), rgb(0xe8ecf0));
    cv.fill_polygon({at(-11, -30), at(0, -46), at(11, -30)}, red);
    Point window = at(0, -12);
    cv.fill_circle(window.x, window.y, 5, rgb(0x3a90e0));
}

void comet(Canvas& cv, double cx, double cy, double r) {
    // The tail fades to clear slightly before its tip. With r = 16 at (78, 48) the gradient ends
    // at (30, 88) and the tip is at (23.6, 89.6).
    cv.fill_polygon({{cx - r * 0.9, cy - r * 0.45}, {cx - r * 3.4, cy + r * 2.6},
                     {cx + r * 0.45, cy + r * 0.9}},
                    plat::Paint::linear({cx, cy}, {cx - r * 3, cy + r * 2.5},
                                        {{0, rgb(0x9ae0ff, 0.9)}, {1, rgb(0x2a60ff, 0)}}));
    cv.glow(cx, cy, r * 1.8, rgb(0xc0f0ff, 0.7), 2);
    cv.fill_circle(cx, cy, r, plat::Paint::radial({cx - r / 3, cy - r / 3}, r * 1.3,
                                                 {{0, rgb(0xffffff)}, {1, rgb(0x60b0ff)}}));
}

void glyph_comet(Canvas& cv) { comet(cv, 78, 48, 16); }

// One row of the table below. The code becomes the end of the sprite's name, and the glyph expects
// a canvas of kIcon that already carries the badge.
struct PassiveIcon {
    const char* code;
    Mark mark;
    void (*glyph)(Canvas&);
};

// The passives whose icon is painted here, by item code; the others use the orbs' sprites.
constexpr PassiveIcon kPassiveIcons[] = {
    {"player_spd_incr", Mark::plus, glyph_speed},
    {"player_jump_incr", Mark::plus, glyph_jump},
    {"star_spd_decr", Mark::minus, glyph_star_speed},
    {"turret_spwn_decr", Mark::minus, glyph_turret},
    {"asteroid_spwn_decr", Mark::minus, glyph_asteroid},
    {"player_shield_num_incr", Mark::plus, glyph_shield},
    {"player_magnet_orb", Mark::none, glyph_magnet},
    {"turret_laser_spwn_decr", Mark::minus, glyph_laser},
    {"alien_spwn_decr", Mark::minus, glyph_alien},
    {"turret_missile_spwn_decr", Mark::minus, glyph_missile},
    {"comet_spwn_decr", Mark::minus, glyph_comet},
};

plat::Image passive_icon(const PassiveIcon& p) {
    Canvas cv(kIcon, kIcon);
    // None is turned into plus for the badge alone. The magnet thus gets a green badge, while
    // corner_mark still receives none and draws nothing.
    badge(cv, p.mark == Mark::none ? Mark::plus : p.mark);
    p.glyph(cv);
    corner_mark(cv, p.mark);
    return cv.take();
}

// ---- dark-matter packs, from the smallest to the largest
void pack_moon(Canvas& cv) {
    cv.glow(kMid, kMid, 62, rgb(0xd0d8e8, 0.35), 2.5);
    cv.fill_circle(kMid, kMid, 44, rgb(0xb8bcc8));
    for (int i = 0; i < 7; ++i) {
        // Steps of 2.4 radians are close to the golden angle, so the seven craters spread round
        // without lining up. Seeds 11 and 12 keep a crater's distance and size unrelated.
        double a = i * 2.4, d = 30 * plat::hash_unit(11, uint32_t(i));
        double r = 5 + 6 * plat::hash_unit(12, uint32_t(i));
        cv.fill_circle(kMid + d * std::cos(a), kMid + d * std::sin(a), r, rgb(0x8a8e9a));
    }
    // The light comes last here, so the craters are shaded together with the ground.
    cv.light_sphere(kMid, kMid, 44, soft_light(0.3));
}

void pack_planet(Canvas& cv) {
    const double tilt = -0.35;
    cv.glow(kMid, kMid, 62, rgb(0x60a0ff, 0.35), 2.5);
    // The whole ring goes down first and the planet then covers its middle. The near half is drawn
    // again afterwards, which makes the ring seem to pass round the planet.
    cv.fill_ellipse(kMid, kMid, 60, 14, tilt, rgb(0xe8c890, 0.6));
    cv.shaded_sphere(kMid, kMid, 36,
                     plat::Paint::linear({kMid, kMid - 36}, {kMid, kMid + 36},
                                         {{0, rgb(0x60c0ff)}, {0.5, rgb(0x3a70d0)},
                                          {1, rgb(0x2a9a6a)}}),
                     soft_light());
    // The near half of the ring, over the planet.
    std::vector<Point> front;
    for (int i = 0; i <= 24; ++i) {
        double a = kPi * i / 24, ct = std::cos(tilt), st = std::sin(tilt);
        // Uses the same half axes, 60 and 14, and the same tilt as the full ring, so the two
        // coincide. From 0 to pi the sine is not negative, which gives the lower half; the middle
        // point, i = 12, falls near (68.8, 77.2).
        double ex = 60 * std::cos(a), ey = 14 * std::sin(a);
        front.push_back({kMid + ex * ct - ey * st, kMid + ex * st + ey * ct});
    }
    for (size_t i = 1; i < front.size(); ++i)
        cv.stroke_line(front[i - 1], front[i], 5, rgb(0xf0d8a0));
}

void pack_star(Canvas& cv) { sun(cv, kMid, kMid, 30); }

// Draws two spiral arms as 90 discs that shrink and shift from white to the arm's colour as they
// go outwards. The seed changes the scatter from one galaxy to the next.
void galaxy(Canvas& cv, double cx, double cy, double r, uint32_t seed, Rgba arm) {
    cv.glow(cx, cy, r, with_alpha(arm, 0.45), 2.5);
    for (int i = 0; i < 90; ++i) {
        // Odd discs are turned by half a circle, which makes the second arm. Each arm winds up to
        // 1.6 turns: at i = 45, t is 0.5 and the angle is 1.6 pi plus pi.
        double t = i / 90.0, a = t * 3.2 * kPi + (i % 2) * kPi;
        // Without the scatter, distance runs from 0.12 r to about 0.96 r. For r = 58 and i = 45 it
        // is 31.6, with a disc size of 2.9.
        double d = r * (0.12 + 0.85 * t) + 0.08 * r * plat::hash_unit(seed, uint32_t(i));
        double size = r * (0.07 - 0.04 * t);
        cv.fill_circle(cx + d * std::cos(a), cy + 0.7 * d * std::sin(a), size,
                       with_alpha(mix(rgb(0xffffff), arm, t), 0.9));
    }
    // Painted over the inner discs to merge them into one bright core.
    cv.glow(cx, cy, r * 0.3, rgb(0xfff4d0, 0.95), 2);
}

void pack_galaxy(Canvas& cv) { galaxy(cv, kMid, kMid, 58, 21, rgb(0xb070ff)); }

void pack_universe(Canvas& cv) {
    cv.fill_circle(kMid, kMid, 58, plat::Paint::radial({kMid, kMid}, 58,
                                                      {{0, rgb(0x2a1850)}, {1, rgb(0x080818)}}));
    for (int i = 0; i < 40; ++i) {
        double a = 2 * kPi * plat::hash_unit(31, uint32_t(i));
        // The square root spreads the stars evenly by area; without it they would crowd the
        // centre. A value of 0.25 gives 27, half the radius, which encloses a quarter of the area.
        double d = 54 * std::sqrt(plat::hash_unit(32, uint32_t(i)));
        cv.fill_circle(kMid + d * std::cos(a), kMid + d * std::sin(a), 1.3, rgb(0xffffff, 0.8));
    }
    galaxy(cv, 46, 50, 24, 33, rgb(0xb070ff));
    galaxy(cv, 86, 80, 20, 34, rgb(0x60b0ff));
    galaxy(cv, 50, 92, 12, 35, rgb(0xff70c0));
    cv.ring(kMid, kMid, 56, 59, rgb(0xc0a0ff, 0.7));
}

void bubble(Canvas& cv, double cx, double cy, double r, Rgba tint, uint32_t seed) {
    cv.fill_circle(cx, cy, r, with_alpha(brightness(tint, 0.35), 0.9));
    // At 0.7 r the galaxy keeps clear of the rim. For r = 30 it is given a radius of 21, and the
    // rim begins at 27.
    galaxy(cv, cx, cy, r * 0.7, seed, tint);
    cv.ring(cx, cy, r - 3, r, with_alpha(tint, 0.9));
    cv.fill_ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.14, -0.6, rgb(0xffffff, 0.5));
}

void pack_multiverse(Canvas& cv) {
    // The three bubbles overlap, so their order decides which lies in front: the last one covers
    // the edges of the other two.
    bubble(cv, 40, 44, 30, rgb(0xb070ff), 41);
    bubble(cv, 90, 50, 26, rgb(0x60b0ff), 42);
    bubble(cv, 62, 92, 30, rgb(0xff70c0), 43);
}

// The order is part of the sprite names: the moon becomes pack 1 and the multiverse pack 6. Moving
// an entry would change the picture behind a number.
constexpr void (*kPacks[])(Canvas&) = {pack_moon,   pack_planet,   pack_star,
                                       pack_galaxy, pack_universe, pack_multiverse};

plat::Image pack_icon(void (*paint)(Canvas&)) {
    Canvas cv(kIcon, kIcon);
    paint(cv);
    return cv.take();
}

// ---- bots: small drones, drawn with the origin at their centre
void drone_body(Canvas& cv, Rgba shell, Rgba eye, double eye_glow) {
    const double c = kBot / 2.0;
    plat::Paint paint = plat::Paint::radial(
        {c - 10, c - 12}, 44, {{0, brightness(shell, 1.3)}, {1, brightness(shell, 0.7)}});
    // The body has radius 30 and is opaque enough to hide the roots of fins, so callers paint
    // their glow and fins before calling this.
    cv.shaded_sphere(c, c, 30, paint, soft_light(0.7));
    cv.fill_ellipse(c + 6, c - 2, 14, 9, 0, rgb(0x101820));
    // eye_glow is 0.2 for idle bodies and 1 for active ones. That takes the glow's radius from
    // 12.4 to 22, its opacity from 0.5 to 0.9 and the eye's radius from 4.4 to 6.
    cv.glow(c + 8, c - 2, 10 + 12 * eye_glow, with_alpha(eye, 0.4 + 0.5 * eye_glow), 2);
    cv.fill_circle(c + 8, c - 2, 4 + 2 * eye_glow, eye);
}

plat::Image bot_vox_portrait() {
    Canvas cv(kIcon, kIcon);
    cv.stroke_line({64, 28}, {64, 10}, 4, rgb(0x9aa4b4));
    cv.glow(64, 10, 10, rgb(0x60ffb0, 0.8), 2);
    cv.fill_circle(64, 10, 5, rgb(0x60ffb0));
    cv.fill_rounded_rect(18, 28, 92, 80, 26,
                         plat::Paint::linear({18, 28}, {18, 108},
                                             {{0, rgb(0xe8ecf4)}, {1, rgb(0x8890a4)}}));
    cv.fill_rounded_rect(28, 40, 72, 54, 16, rgb(0x0c1a24));
    // A happy face on the screen.
    cv.fill_ellipse(50, 62, 6, 9, 0, rgb(0x60ffb0));
    cv.fill_ellipse(78, 62, 6, 9, 0, rgb(0x60ffb0));
    for (int i = 0; i < 8; ++i) {
        // The smile is the lower part of an ellipse, from 0.2 pi to 0.8 pi. It starts near (75.3,
        // 76.7) and is lowest at (64, 80); each piece begins where the last ended.
        double a0 = kPi * (0.2 + 0.6 * i / 8), a1 = kPi * (0.2 + 0.6 * (i + 1) / 8);
        cv.stroke_line({64 + 14 * std::cos(a0), 72 + 8 * std::sin(a0)},
                       {64 + 14 * std::cos(a1), 72 + 8 * std::sin(a1)}, 3, rgb(0x60ffb0));
    }
    return cv.take();
}

plat::Image bot_seph() {
    Canvas cv(kBot, kBot);
    const double c = kBot / 2.0;
    cv.glow(c, c, 44, rgb(0xc060ff, 0.4), 2.5);
    cv.fill_polygon({{c, 6}, {c + 30, c}, {c, kBot - 6}, {c - 30, c}},
                    plat::Paint::linear({c - 30, 6}, {c + 30, kBot - 6},
                                        {{0, rgb(0xe0b0ff)}, {1, rgb(0x5a2a8a)}}));
    // A smaller diamond leaves the outer one as a frame 14 wide at the sides and top.
    cv.fill_polygon({{c, 20}, {c + 16, c}, {c, kBot - 20}, {c - 16, c}}, rgb(0x1a0c2a));
    cv.glow(c, c, 12, rgb(0xff80ff, 0.8), 2);
    cv.fill_circle(c, c, 5, rgb(0xffd0ff));
    return cv.take();
}

// Has the same canvas and origin as the active body, so swapping the two sprites leaves the drone
// in place.
plat::Image bot_kay_idle() {
    Canvas cv(kBot, kBot);
    drone_body(cv, rgb(0x4a90e0), rgb(0x8ad8ff), 0.2);
    return cv.take();
}

plat::Image bot_ilo_active() {
    Canvas cv(kBot, kBot);
    const double c = kBot / 2.0;
    cv.glow(c, c, 46, rgb(0xff8a30, 0.5), 2.2);
    // Mirrors one fin to both sides. Its root corners are about 28.4 from the centre, inside the
    // body's radius of 30, so drone_body hides them.
    for (int side : {-1, 1})
        cv.fill_polygon({{c + side * 22, c - 18}, {c + side * 44, c}, {c + side * 22, c + 18}},
                        rgb(0xc05a20));
    drone_body(cv, rgb(0xf08a3a), rgb(0xffe060), 1.0);
    return cv.take();
}

// ---- bots in play: Kay's active body, Ilo's idle body, Vox's body and the faces on its screen
plat::Image bot_kay_active() {
    Canvas cv(kBot, kBot);
    const double c = kBot / 2.0;
    cv.glow(c, c, 44, rgb(0x4aa8ff, 0.45), 2.2);
    // Kay's fins sit above and below rather than at the sides. They reach 42 from the centre, 12
    // beyond the body.
    for (int side : {-1, 1})
        cv.fill_polygon({{c - 12, c + side * 24}, {c, c + side * 42}, {c + 12, c + side * 24}},
                        rgb(0x2a68b0));
    drone_body(cv, rgb(0x5aa0f0), rgb(0xb0ecff), 1.0);
    return cv.take();
}

plat::Image bot_ilo_idle() {
    Canvas cv(kBot, kBot);
    const double c = kBot / 2.0;
    // The idle fins reach 34 from the centre, against 44 when active, so just a short tip shows
    // past the body.
    for (int side : {-1, 1})
        cv.fill_polygon({{c + side * 22, c - 12}, {c + side * 34, c}, {c + side * 22, c + 12}},
                        rgb(0x904418));
    drone_body(cv, rgb(0xd07a34), rgb(0xffd050), 0.2);
    return cv.take();
}

// The screen's centre on Vox's body; every face is painted around it on a sprite of the body's
// size and origin, so a face drawn with the body's transform sits on the screen.
constexpr double kVoxScreenX = kBot / 2.0, kVoxScreenY = 53;
// Most faces use this colour; face_star has its own. The lamp on the body and the store portrait
// repeat the value as literals and do not follow a change here.
const Rgba kVoxFace = rgb(0x60ffb0);

plat::Image bot_vox_body() {
    Canvas cv(kBot, kBot);
    const double c = kBot / 2.0;
    cv.stroke_line({c, 26}, {c, 10}, 3, rgb(0x9aa4b4));
    cv.glow(c, 9, 8, rgb(0x60ffb0, 0.8), 2);
    cv.fill_circle(c, 9, 4, rgb(0x60ffb0));
    for (int side : {-1, 1})
        cv.fill_circle(c + side * 36, kVoxScreenY, 7, rgb(0x7a8294));
    // Spans 14 to 82 and is painted after the side discs, which start at 5 and 77, so it covers
    // their inner parts.
    cv.fill_rounded_rect(14, 24, 68, 58, 18,
                         plat::Paint::linear({14, 24}, {14, 82},
                                             {{0, rgb(0xe8ecf4)}, {1, rgb(0x8890a4)}}));
    // The screen runs from 22 to 74 across and 33 to 73 down, so its centre is (48, 53). That has
    // to agree with kVoxScreenX and kVoxScreenY, or the faces would sit off centre.
    cv.fill_rounded_rect(22, 33, 52, 40, 12, rgb(0x0c1a24));
    cv.fill_ellipse(32, 38, 8, 3, -0.3, rgb(0xffffff, 0.18));
    return cv.take();
}

// A curve through the screen: points (x, y + depth · (1 - u²)) for u from -1 to 1.
void face_arc(Canvas& cv, double x, double y, double half_w, double depth, double width,
              Rgba col) {
    constexpr int kSteps = 10;
    for (int i = 0; i < kSteps; ++i) {
        // The curve's ends stay at y and its middle moves by depth, downwards when positive. For a
        // depth of 5 the middle is 5 lower, which reads as a smile.
        const double u0 = -1 + 2.0 * i / kSteps, u1 = -1 + 2.0 * (i + 1) / kSteps;
        cv.stroke_line({x + half_w * u0, y + depth * (1 - u0 * u0)},
                       {x + half_w * u1, y + depth * (1 - u1 * u1)}, width, col);
    }
}

// Paints the face without a body, so one body sprite can serve under any of the faces.
plat::Image vox_face(void (*paint)(Canvas&, double, double)) {
    Canvas cv(kBot, kBot);
    paint(cv, kVoxScreenX, kVoxScreenY);
    return cv.take();
}

void face_idle(Canvas& cv, double x, double y) {
    for (int side : {-1, 1}) cv.fill_ellipse(x + side * 11, y - 4, 4, 6, 0, kVoxFace);
    cv.stroke_line({x - 6, y + 10}, {x + 6, y + 10}, 2.5, kVoxFace);
}

void face_land(Canvas& cv, double x, double y) {
    for (int side : {-1, 1}) cv.fill_ellipse(x + side * 11, y - 4, 4, 6, 0, kVoxFace);
    face_arc(cv, x, y + 6, 10, 5, 2.5, kVoxFace);
}

void face_bump(Canvas& cv, double x, double y) {
    for (int side : {-1, 1}) {
        const double ex = x + side * 11, ey = y - 4;
        cv.stroke_line({ex - 4, ey - 4}, {ex + 4, ey + 4}, 2.5, kVoxFace);
        cv.stroke_line({ex - 4, ey + 4}, {ex + 4, ey - 4}, 2.5, kVoxFace);
    }
    // Four strokes form a zigzag mouth. Even ones go from y + 8 to y + 12 and odd ones back, so
    // each starts where the last ended, from x - 10 to x + 10.
    for (int i = 0; i < 4; ++i)
        cv.stroke_line({x - 10 + 5 * i, y + 10 + (i % 2 ? 2 : -2)},
                       {x - 5 + 5 * i, y + 10 + (i % 2 ? -2 : 2)}, 2, kVoxFace);
}

void face_cheer(Canvas& cv, double x, double y) {
    // The negative depth arches the eyes upwards: their ends are at y - 2 and their middles at y -
    // 7.
    for (int side : {-1, 1}) face_arc(cv, x + side * 11, y - 2, 5, -5, 2.5, kVoxFace);
    cv.fill_polygon({{x - 11, y + 4}, {x + 11, y + 4}, {x + 7, y + 12}, {x, y + 14},
                     {x - 7, y + 12}},
                    kVoxFace);
}

void face_pickup(Canvas& cv, double x, double y) {
    for (int side : {-1, 1}) {
        cv.glow(x + side * 11, y - 4, 8, with_alpha(kVoxFace, 0.5), 2);
        sparkle(cv, x + side * 11, y - 4, 7, kVoxFace);
    }
    cv.ring(x, y + 10, 2.5, 5, kVoxFace);
}

void face_alienKill(Canvas& cv, double x, double y) {
    for (int side : {-1, 1}) {
        cv.fill_ellipse(x + side * 11, y - 2, 4, 4, 0, kVoxFace);
        // The inner ends are at y - 8 and the outer ones at y - 12, so the brows slope down
        // towards the middle in a frown.
        cv.stroke_line({x + side * 5, y - 8}, {x + side * 16, y - 12}, 2.5, kVoxFace);
    }
    cv.fill_rect(x - 10, y + 7, 20, 6, kVoxFace);
    // The gaps at x - 5, x and x + 5 split the bar into four teeth. They are painted in the
    // screen's colour from bot_vox_body, so the two values must change together.
    for (int i = 1; i < 4; ++i) cv.fill_rect(x - 10 + 5 * i - 0.5, y + 7, 1, 6, rgb(0x0c1a24));
}

void face_star(Canvas& cv, double x, double y) {
    const Rgba warm = rgb(0xffc060);
    for (int side : {-1, 1}) {
        cv.ring(x + side * 11, y - 4, 3, 7, warm);
        cv.fill_circle(x + side * 11, y - 4, 2, warm);
    }
    cv.ring(x, y + 11, 2, 4.5, warm);
}

// Holds the full sprite name, unlike PassiveIcon, whose code still gets a prefix.
struct VoxFace {
    const char* name;
    void (*paint)(Canvas&, double, double);
};
constexpr VoxFace kVoxFaces[] = {
    {"spr_bot_vox_face_idle", face_idle},     {"spr_bot_vox_face_land", face_land},
    {"spr_bot_vox_face_bump", face_bump},     {"spr_bot_vox_face_cheer", face_cheer},
    {"spr_bot_vox_face_pickup", face_pickup}, {"spr_bot_vox_face_alienKill", face_alienKill},
    {"spr_bot_vox_face_star", face_star},
};

}  // namespace

void plan_store_icons(Jobs& jobs) {
    // The job keeps a reference to the table's row. That is sound because the table has static
    // lifetime, however late the job runs.
    for (const PassiveIcon& p : kPassiveIcons)
        add_sprite(
            jobs, std::string("spr_icon_psv_") + p.code, [&p] { return passive_icon(p); }, kMid,
            kMid);
    // The index is captured by value, as the loop's variable is gone once planning ends. Names
    // count from 1, so i = 0 gives the sprite ending in pack_1.
    for (size_t i = 0; i < std::size(kPacks); ++i)
        add_sprite(
            jobs, "spr_store_drkMtr_pack_" + std::to_string(i + 1),
            [i] { return pack_icon(kPacks[i]); }, kMid, kMid);
    // The store portrait is a separate picture on the larger canvas, so its origin is kMid,
    // whereas spr_bot_vox below uses half of kBot.
    add_sprite(jobs, "spr_bot_vox_store", bot_vox_portrait, kMid, kMid);
    add_sprite(jobs, "spr_bot_seph", bot_seph, kBot / 2.0, kBot / 2.0, plat::MaskShape::circle);
    add_sprite(jobs, "spr_bot_kay_idle", bot_kay_idle, kBot / 2.0, kBot / 2.0,
               plat::MaskShape::circle);
    add_sprite(jobs, "spr_bot_ilo_active", bot_ilo_active, kBot / 2.0, kBot / 2.0,
               plat::MaskShape::circle);
    add_sprite(jobs, "spr_bot_kay_active", bot_kay_active, kBot / 2.0, kBot / 2.0,
               plat::MaskShape::circle);
    add_sprite(jobs, "spr_bot_ilo_idle", bot_ilo_idle, kBot / 2.0, kBot / 2.0,
               plat::MaskShape::circle);
    add_sprite(jobs, "spr_bot_vox", bot_vox_body, kBot / 2.0, kBot / 2.0);
    // The origin equals that of spr_bot_vox, which is what lets a face be drawn with the body's
    // transform.
    for (const VoxFace& f : kVoxFaces)
        add_sprite(
            jobs, f.name, [paint = f.paint] { return vox_face(paint); }, kBot / 2.0, kBot / 2.0);
}

void register_store_icons() {
    // Goes through the same plan, so the list of sprites is kept in one place.
    register_planned(plan_store_icons);
}

}  // namespace art
