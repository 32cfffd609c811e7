// Pickups and dangers between the planets. Bubbles are glass the power-up's icon shows through
// (it is drawn beneath) or a lit sphere the ability's icon sits on (drawn above). Bullets,
// missiles, aliens, astronauts and wormholes collide by their bounding box, so each is measured
// from its body alone and its glow is added afterwards.
#include "art/hazards.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "art/common.h"

namespace art {
namespace {

using plat::Canvas;
using plat::Point;
using plat::Rgba;

using Painter = std::function<void(Canvas&)>;

struct Painted {
    plat::Image image;
    plat::BBox body;  // where the body alone is opaque
};

// The glow goes under the body; the box is measured from the body painted on its own.
Painted paint(int w, int h, const Painter& glow, const Painter& body) {
    Canvas alone(w, h);
    body(alone);
    Canvas cv(w, h);
    if (glow) glow(cv);
    body(cv);
    return Painted{cv.take(), plat::opaque_bounds(std::span(&alone.image(), 1))};
}

plat::SpriteDef boxed(const char* name, Painted p, double xorig, double yorig,
                      plat::MaskShape mask) {
    plat::SpriteDef def;
    def.name = name;
    def.frames.push_back(std::move(p.image));
    def.xorig = xorig;
    def.yorig = yorig;
    def.mask = mask;
    def.bbox_auto = false;
    def.bbox = p.body;
    return def;
}

// ---- bubbles

// The power-up's icon (128 px, drawn at half scale) shows through this glass.
constexpr int kPowerupSize = 112;
constexpr double kPowerupMid = kPowerupSize / 2.0, kPowerupR = 40;
// The ability's icon (72 px) sits on this sphere at the same scale.
constexpr int kAbilitySize = 140;
constexpr double kAbilityMid = kAbilitySize / 2.0, kAbilityR = 50;

const Rgba kPowerupOrange = rgb(0xf9690e);
const Rgba kAbilityViolet = rgb(0xa537fd);

void powerup_glow(Canvas& cv) {
    const double c = kPowerupMid;
    cv.glow(c, c, kPowerupMid - 1, with_alpha(kPowerupOrange, 0.55), 2.4);
    // Nothing of the glow inside the glass, which would tint the icon.
    cv.set_blend(plat::Blend::erase);
    cv.fill_circle(c, c, kPowerupR - 1, rgb(0xffffff));
    cv.set_blend(plat::Blend::over);
}

void powerup_body(Canvas& cv) {
    const double c = kPowerupMid, r = kPowerupR;
    cv.fill_circle(
        c, c, r,
        plat::Paint::radial(
            {c + 6, c + 8}, r * 1.1,
            {{0, rgb(0xffd0a0, 0.04)}, {0.7, rgb(0xffa060, 0.12)}, {1, rgb(0xff8a3a, 0.45)}}));
    cv.ring(c, c, r - 3.2, r, kPowerupOrange);
    cv.ring(c, c, r - 4.8, r - 3.2, rgb(0xffd2a8, 0.55));
    cv.fill_ellipse(c - 15, c - 20, 13, 5, -0.65, rgb(0xffffff, 0.6));
    cv.fill_circle(c - 26, c - 6, 2.2, rgb(0xffffff, 0.5));
    cv.fill_ellipse(c + 18, c + 22, 7, 2.4, -0.65, rgb(0xffffff, 0.3));
}

void powerup_sparkles(Canvas& cv) {
    sparkle(cv, kPowerupMid + 30, kPowerupMid - 30, 9, rgb(0xfff4d8, 0.95));
    sparkle(cv, kPowerupMid - 33, kPowerupMid + 31, 5, rgb(0xfff4d8, 0.8));
}

void ability_glow(Canvas& cv) {
    const double c = kAbilityMid;
    cv.glow(c, c, kAbilityMid - 1, with_alpha(kAbilityViolet, 0.6), 2.2);
    sparkle(cv, c + 40, c - 41, 10, rgb(0xf4e4ff, 0.95));
    sparkle(cv, c - 44, c + 38, 6, rgb(0xf4e4ff, 0.8));
}

// A deep violet ball, darker in the middle so the icon on it reads.
void ability_body(Canvas& cv) {
    const double c = kAbilityMid, r = kAbilityR;
    plat::SphereLight l;
    l.ambient = 0.5;
    l.diffuse = 0.6;
    l.highlight = 0.6;
    l.shininess = 24;
    l.rim_dark = 0.15;
    l.rim_color = rgb(0xd09aff, 0.9);
    cv.shaded_sphere(c, c, r, plat::Paint::custom([=](double x, double y) {
                         const double a = std::atan2(y - c, x - c);
                         const double d = std::hypot(x - c, y - c) / r;
                         const double swirl = 0.5 + 0.5 * std::sin(3 * a + 6 * d);
                         return mix(rgb(0x1e0a40), rgb(0x7a34e0), d * (0.45 + 0.4 * swirl));
                     }),
                     l);
    cv.ring(c, c, r - 3, r, rgb(0xdcb4ff));
}

// ---- projectiles: they fly along +x, the draw turns them to their heading

constexpr int kBulletW = 48, kBulletH = 28;
constexpr double kBulletX = 27, kBulletY = 14;
const Rgba kBulletRed = rgb(0xcf000f);

void bullet_glow(Canvas& cv) {
    cv.fill_polygon({{2, kBulletY}, {kBulletX - 4, kBulletY - 5.5}, {kBulletX - 4, kBulletY + 5.5}},
                    plat::Paint::linear({2, 0}, {kBulletX - 4, 0},
                                        {{0, rgb(0xff3040, 0)}, {1, rgb(0xff3040, 0.7)}}));
    cv.glow(kBulletX, kBulletY, 14, rgb(0xff2a3a, 0.7), 2);
}

// A hot bolt: white core, red skin.
void bullet_body(Canvas& cv) {
    cv.fill_ellipse(
        kBulletX, kBulletY, 12, 6, 0,
        plat::Paint::radial({kBulletX + 3, kBulletY}, 12,
                            {{0, rgb(0xffffff)}, {0.45, rgb(0xff5a66)}, {1, kBulletRed}}));
    cv.fill_ellipse(kBulletX + 2, kBulletY - 0.5, 6, 2.4, 0, rgb(0xffffff, 0.9));
}

constexpr int kMissileW = 84, kMissileH = 36;
constexpr double kMissileY = kMissileH / 2.0;
const Rgba kMissileRed = rgb(0xe03a3a);

void missile_glow(Canvas& cv) {
    const double y = kMissileY;
    cv.glow(16, y, 13, rgb(0xff9a30, 0.75), 2);
    cv.fill_polygon(
        {{2, y}, {17, y - 5}, {17, y + 5}},
        plat::Paint::linear({2, 0}, {17, 0}, {{0, rgb(0xff8a20, 0)}, {1, rgb(0xffd060)}}));
    cv.fill_polygon({{9, y}, {17, y - 2.5}, {17, y + 2.5}}, rgb(0xfff6d0, 0.9));
}

// White body, red nose and fins, a blue window: the missile of the store's icon.
void missile_body(Canvas& cv) {
    const double y = kMissileY;
    cv.fill_rect(16, y - 4, 5, 8, rgb(0x3a424e));
    cv.fill_polygon({{22, y - 6}, {34, y - 6}, {24, y - 14}, {18, y - 14}}, kMissileRed);
    cv.fill_polygon({{22, y + 6}, {34, y + 6}, {24, y + 14}, {18, y + 14}},
                    brightness(kMissileRed, 0.8));
    cv.fill_rounded_rect(
        20, y - 6, 46, 12, 3,
        plat::Paint::linear({0, y - 6}, {0, y + 6},
                            {{0, rgb(0xffffff)}, {0.5, rgb(0xe4e8ee)}, {1, rgb(0x98a2b0)}}));
    cv.fill_polygon({{64, y - 6}, {72, y - 3.5}, {77, y}, {72, y + 3.5}, {64, y + 6}}, kMissileRed);
    cv.fill_rect(48, y - 6, 4, 12, kMissileRed);
    cv.fill_circle(58, y, 3, rgb(0x3a90e0));
    cv.fill_circle(57.2, y - 0.9, 1, rgb(0xffffff, 0.8));
    cv.fill_rect(24, y - 4.5, 22, 1.6, rgb(0xffffff, 0.8));
}

// ---- aliens stand on a planet; the generator puts their origin half their height inside the
// surface, so the origin lies that far below the feet and the feet stand on the ground.

constexpr int kAlienW = 64, kAlienH = 64;
const Rgba kAlienGreen = rgb(0x6ad04a);

// The walker's look; the still one is the same body in its own colours, arms at its sides.
struct AlienLook {
    Rgba skin, stalk, tip;
    bool arms_down;
};

void alien_paint(Canvas& cv, const AlienLook& look) {
    const Rgba dark = brightness(look.skin, 0.6);
    for (double side : {-1.0, 1.0}) {
        const double x = 32 + side * 8;
        cv.stroke_line({x, 22}, {x + side * 9, 6}, 3.2, look.stalk);
        cv.fill_circle(x + side * 9, 6, 4.2, look.tip);
        cv.stroke_line({32 + side * 7, 50}, {32 + side * 9, 58}, 7, dark);
        cv.fill_ellipse(32 + side * 9 + 2.5, 59.5, 6.5, 3.6, 0, brightness(look.skin, 0.5));
        if (look.arms_down)
            cv.stroke_line({32 + side * 17, 38}, {32 + side * 20, 50}, 5, dark);
        else
            cv.stroke_line({32 + side * 17, 38}, {32 + side * 25, 46}, 5, dark);
    }
    cv.fill_ellipse(32, 35, 19, 20, 0, look.skin);
    plat::SphereLight l;
    l.ambient = 0.4;
    l.diffuse = 0.8;
    l.highlight = 0.35;
    l.rim_dark = 0.35;
    cv.light_sphere(32, 35, 20.5, l);
    // Eyes looking forward (right); the draw mirrors them for the other way.
    cv.fill_ellipse(28, 33, 4.8, 7.6, -0.5, rgb(0x101418));
    cv.fill_ellipse(41, 33, 4.8, 7.6, 0.5, rgb(0x101418));
    cv.fill_circle(27, 30, 1.7, rgb(0xffffff, 0.85));
    cv.fill_circle(40, 30, 1.7, rgb(0xffffff, 0.85));
    cv.fill_ellipse(36, 45, 5.5, 2.2, 0, rgb(0x1a2a14));
    cv.fill_polygon({{33, 44}, {35, 44}, {34, 47}}, rgb(0xffffff));
    cv.fill_polygon({{37.5, 44}, {39.5, 44}, {38.5, 47}}, rgb(0xffffff));
}

void alien_body(Canvas& cv) {
    alien_paint(cv, {kAlienGreen, rgb(0x7ae05a), rgb(0xc8ff6a), false});
}

const Rgba kAlienStillPurple = rgb(0xb05ad8);

void alien_still_body(Canvas& cv) {
    alien_paint(cv, {kAlienStillPurple, rgb(0xc87ae8), rgb(0xffb0f0), true});
}

void alien_still_glow(Canvas& cv) {
    for (double side : {-1.0, 1.0}) cv.glow(32 + side * 17, 6, 7, rgb(0xffa0f0, 0.6), 2);
}

void alien_glow(Canvas& cv) {
    for (double side : {-1.0, 1.0}) cv.glow(32 + side * 17, 6, 7, rgb(0xe0ff80, 0.6), 2);
}

// ---- a stranded astronaut waving for help, in blue trim to tell it from the character

constexpr int kAstronautW = 84, kAstronautH = 96;

void astronaut_body(Canvas& cv) {
    const Rgba suit = rgb(0xf2f2f4), trim = rgb(0x3a7ad8), visor = rgb(0x4fc8f0);
    const Rgba suit_far = brightness(suit, 0.72);
    cv.stroke_line({20, 62}, {11, 72}, 1.6, rgb(0x9aa4b0));
    cv.stroke_line({11, 72}, {15, 86}, 1.6, rgb(0x9aa4b0));
    cv.fill_rounded_rect(18, 36, 15, 28, 4, rgb(0x8a909c));
    cv.stroke_line({46, 66}, {57, 80}, 10, suit_far);
    cv.fill_ellipse(59, 83, 6.5, 4, 0.9, brightness(trim, 0.7));
    cv.stroke_line({32, 48}, {18, 64}, 8, suit_far);
    cv.fill_circle(17, 65, 4.4, brightness(trim, 0.75));
    cv.fill_rounded_rect(
        28, 40, 28, 30, 9,
        plat::Paint::linear(
            {28, 0}, {56, 0},
            {{0, brightness(suit, 1.05)}, {0.6, suit}, {1, brightness(suit, 0.74)}}));
    cv.fill_rounded_rect(28, 60, 28, 5, 2, trim);
    cv.fill_rounded_rect(38, 46, 11, 8, 2, brightness(trim, 1.2));
    cv.fill_circle(41, 50, 1.3, rgb(0xffe040));
    cv.stroke_line({36, 68}, {31, 84}, 10, suit);
    cv.fill_ellipse(30, 86, 6.5, 4, -0.3, trim);
    plat::SphereLight l;
    l.ambient = 0.45;
    l.diffuse = 0.7;
    l.highlight = 0.5;
    l.shininess = 40;
    l.rim_dark = 0.35;
    cv.shaded_sphere(42, 26, 17, mix(suit, rgb(0xffffff), 0.4), l);
    cv.fill_rounded_rect(30, 38, 25, 5, 2.5, trim);
    cv.fill_ellipse(45, 27, 12, 10, 0, brightness(trim, 0.9));
    cv.fill_ellipse(
        45, 27, 10.4, 8.6, 0,
        plat::Paint::radial(
            {41, 23}, 15,
            {{0, mix(visor, rgb(0xffffff), 0.4)}, {0.55, visor}, {1, brightness(visor, 0.4)}}));
    cv.fill_ellipse(41, 23, 4, 1.9, -0.45, rgb(0xffffff, 0.75));
    // The near arm waves over the helmet.
    cv.stroke_line({52, 46}, {66, 30}, 8, suit);
    cv.stroke_line({66, 30}, {70, 16}, 8, suit);
    cv.fill_circle(70, 13, 4.6, trim);
}

void astronaut_glow(Canvas& cv) {
    cv.glow(kAstronautW / 2.0, kAstronautH / 2.0, 46, rgb(0xa8e4ff, 0.3), 2.2);
}

// Rescued: a warm glow and sparkles round it, the same body and box.
void astronaut_rescued_glow(Canvas& cv) {
    cv.glow(kAstronautW / 2.0, kAstronautH / 2.0, 47, rgb(0x9aff8a, 0.45), 2.2);
}

void astronaut_rescued_sparkles(Canvas& cv) {
    sparkle(cv, 70, 14, 9, rgb(0xf0ffe0, 0.95));
    sparkle(cv, 9, 40, 6, rgb(0xf0ffe0, 0.85));
    sparkle(cv, 74, 70, 5, rgb(0xf0ffe0, 0.8));
}

// ---- a wormhole: a spiral turning into a dark eye; the draw spins it

constexpr int kWormholeSize = 200;
constexpr double kWormholeMid = kWormholeSize / 2.0, kWormholeR = 72;

void wormhole_glow(Canvas& cv) {
    cv.glow(kWormholeMid, kWormholeMid, kWormholeMid - 1, with_alpha(kAbilityViolet, 0.6), 2.2);
}

Rgba wormhole_surface(double x, double y) {
    const double c = kWormholeMid;
    const double d = std::hypot(x - c, y - c) / kWormholeR;
    const double a = std::atan2(y - c, x - c);
    // Three arms wound tighter toward the middle.
    const double arm = 0.5 + 0.5 * std::cos(3 * a + 7 * std::log(std::max(d, 0.05)));
    const double grain = plat::fractal_noise(31, x / 9, y / 9, 3);
    const double lit = std::pow(arm, 2.5) * std::clamp((d - 0.18) / 0.3, 0.0, 1.0);
    Rgba base = mix(rgb(0x0c0420), rgb(0x5a20b8), std::clamp(d * 1.2, 0.0, 1.0));
    base = mix(base, rgb(0xf0c8ff), lit * (0.75 + 0.3 * grain) * (1.1 - 0.4 * d));
    return base;
}

void wormhole_body(Canvas& cv) {
    const double c = kWormholeMid, r = kWormholeR;
    cv.fill_circle(c, c, r, plat::Paint::custom(wormhole_surface));
    cv.ring(c, c, r - 3, r, rgb(0xc89aff));
    cv.glow(c, c, r * 0.3, rgb(0x000000, 0.9), 1.5);
    cv.ring(c, c, r * 0.2, r * 0.2 + 1.6, rgb(0xe8d0ff, 0.8));
}

}  // namespace

void plan_hazards(Jobs& jobs) {
    jobs.add([](Made& m) {
        Painted p = paint(kPowerupSize, kPowerupSize, powerup_glow, powerup_body);
        Canvas cv(std::move(p.image));
        powerup_sparkles(cv);  // outside the glass; not part of the box
        p.image = cv.take();
        m.sprites.push_back(boxed("spr_orb_powerup", std::move(p), kPowerupMid, kPowerupMid,
                                  plat::MaskShape::circle));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(boxed("spr_orb_ability",
                                  paint(kAbilitySize, kAbilitySize, ability_glow, ability_body),
                                  kAbilityMid, kAbilityMid, plat::MaskShape::circle));
    });
    jobs.add([](Made& m) {
        m.sprites.push_back(boxed("spr_bullet", paint(kBulletW, kBulletH, bullet_glow, bullet_body),
                                  kBulletX, kBulletY, plat::MaskShape::box));
    });
    jobs.add([](Made& m) {
        Painted p = paint(kMissileW, kMissileH, missile_glow, missile_body);
        const double cx = (p.body.left + p.body.right + 1) / 2.0;
        m.sprites.push_back(
            boxed("spr_missile", std::move(p), cx, kMissileY, plat::MaskShape::box));
    });
    jobs.add([](Made& m) {
        Painted p = paint(kAlienW, kAlienH, alien_glow, alien_body);
        const double feet = p.body.bottom + 1, height = p.body.bottom - p.body.top;
        m.sprites.push_back(boxed("spr_alien", std::move(p), kAlienW / 2.0, feet + height / 2,
                                  plat::MaskShape::box));
    });
    jobs.add([](Made& m) {
        Painted p = paint(kAstronautW, kAstronautH, astronaut_glow, astronaut_body);
        const double cx = (p.body.left + p.body.right + 1) / 2.0;
        const double cy = (p.body.top + p.body.bottom + 1) / 2.0;
        m.sprites.push_back(boxed("spr_astronaut", std::move(p), cx, cy, plat::MaskShape::box));
    });
    // Its noisy spiral, painted twice, makes it one of the longer pieces of the painting.
    jobs.add(
        [](Made& m) {
            m.sprites.push_back(boxed(
                "spr_wormhole", paint(kWormholeSize, kWormholeSize, wormhole_glow, wormhole_body),
                kWormholeMid, kWormholeMid, plat::MaskShape::circle));
        },
        Jobs::Start::first);
    jobs.add([](Made& m) {
        Painted p = paint(kAlienW, kAlienH, alien_still_glow, alien_still_body);
        const double feet = p.body.bottom + 1, height = p.body.bottom - p.body.top;
        m.sprites.push_back(boxed("spr_alien_still", std::move(p), kAlienW / 2.0, feet + height / 2,
                                  plat::MaskShape::box));
    });
    jobs.add([](Made& m) {
        Painted p = paint(kAstronautW, kAstronautH, astronaut_rescued_glow, astronaut_body);
        Canvas cv(std::move(p.image));
        astronaut_rescued_sparkles(cv);  // outside the body; not part of the box
        p.image = cv.take();
        const double cx = (p.body.left + p.body.right + 1) / 2.0;
        const double cy = (p.body.top + p.body.bottom + 1) / 2.0;
        m.sprites.push_back(
            boxed("spr_astronaut_rescued", std::move(p), cx, cy, plat::MaskShape::box));
    });
    plan_hazards_armed(jobs);
}

void register_hazards() {
    register_planned(plan_hazards);
}

}  // namespace art
