// The character's extras. The shield layers are rings of energy around the body's origin, each
// broken into arcs so that their spin shows; the jetpack and its flame are placed by the
// character's draw (the flame slides out of the nozzles as the charge grows, and hides behind
// the tanks when idle); the aim-line segments are white so the draw colour tints them.
#include "art/character_extras.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Point;
using plat::Rgba;

// Shield layers share one canvas and centre, so they turn about the same point.
constexpr int kShieldSize = 192;
constexpr double kShieldMid = kShieldSize / 2.0;
constexpr double kShieldRadius[3] = {68, 77, 86};

// Jetpack: the point the character draws it at sits kNozzle px below the nozzle exits, and
// the flame's root is kNozzle px above the flame sprite's origin, so at offset 0 the flame
// leaves the nozzles and at the idle offset (35) it lies behind the tanks.
constexpr int kJetpackW = 40, kJetpackH = 58;
constexpr double kJetpackOriginY = 56;
constexpr double kNozzle = 12;
constexpr int kFlameW = 40, kFlameH = 40;
constexpr double kFlameRootY = 2;
constexpr double kFlameLen = 34;
constexpr double kTankX[2] = {12, 28};

const Rgba kShieldBlue = rgb(0x60e0ff);
const Rgba kShieldPale = rgb(0xc8f8ff);

// A circular band between radii r0 and r1 from angle a0 to a1 (degrees, counter-clockwise on
// screen from the right).
std::vector<Point> arc_band(double c, double r0, double r1, double a0, double a1) {
    std::vector<Point> pts;
    const int n = std::max(6, int(std::abs(a1 - a0) / 3));
    for (int i = 0; i <= n; ++i) {
        double a = plat::deg_to_rad(a0 + (a1 - a0) * i / n);
        pts.push_back({c + r1 * std::cos(a), c - r1 * std::sin(a)});
    }
    for (int i = n; i >= 0; --i) {
        double a = plat::deg_to_rad(a0 + (a1 - a0) * i / n);
        pts.push_back({c + r0 * std::cos(a), c - r0 * std::sin(a)});
    }
    return pts;
}

// A lit arc: a faint wide band under a bright thin one, with rounded ends.
void energy_arc(plat::Canvas& cv, double r, double half_w, double a0, double a1, Rgba core) {
    const double c = kShieldMid;
    cv.fill_polygon(arc_band(c, r - half_w * 2.6, r + half_w * 2.6, a0, a1),
                    with_alpha(kShieldBlue, 0.22));
    cv.fill_polygon(arc_band(c, r - half_w, r + half_w, a0, a1), core);
    for (double a : {a0, a1})
        cv.fill_circle(c + r * plat::dcos(a), c - r * plat::dsin(a), half_w, core);
}

// The first layer: a faint bubble with three bright arcs on its rim.
plat::Image shield_0() {
    plat::Canvas cv(kShieldSize, kShieldSize);
    const double c = kShieldMid, r = kShieldRadius[0];
    cv.fill_circle(c, c, r,
                   plat::Paint::radial({c, c}, r,
                                       {{0, with_alpha(kShieldBlue, 0)},
                                        {0.6, with_alpha(kShieldBlue, 0.05)},
                                        {1, with_alpha(kShieldBlue, 0.24)}}));
    cv.ring(c, c, r - 1.5, r + 1.5, with_alpha(kShieldPale, 0.5));
    for (int i = 0; i < 3; ++i) energy_arc(cv, r, 2.6, i * 120.0, i * 120.0 + 62, kShieldPale);
    return cv.take();
}

// The second layer: six dashes, turning the other way.
plat::Image shield_1() {
    plat::Canvas cv(kShieldSize, kShieldSize);
    const double r = kShieldRadius[1];
    for (int i = 0; i < 6; ++i)
        energy_arc(cv, r, 2.2, i * 60.0 + 10, i * 60.0 + 42, with_alpha(kShieldBlue, 0.9));
    return cv.take();
}

// The third layer: a thin outer ring with two long arcs ending in nodes.
plat::Image shield_2() {
    plat::Canvas cv(kShieldSize, kShieldSize);
    const double c = kShieldMid, r = kShieldRadius[2];
    cv.ring(c, c, r - 1, r + 1, with_alpha(rgb(0x9ad8ff), 0.35));
    for (double a0 : {20.0, 200.0}) {
        energy_arc(cv, r, 2, a0, a0 + 100, rgb(0xb0ecff));
        for (double a : {a0, a0 + 100}) {
            Point p{c + r * plat::dcos(a), c - r * plat::dsin(a)};
            cv.glow(p.x, p.y, 9, with_alpha(kShieldPale, 0.6), 2);
            cv.fill_circle(p.x, p.y, 3.6, rgb(0xffffff));
        }
    }
    return cv.take();
}

// Two tanks on a back plate, nozzles down; the same pack as the ability orb's icon.
plat::Image jetpack() {
    plat::Canvas cv(kJetpackW, kJetpackH);
    const double exit_y = kJetpackOriginY - kNozzle;
    const double tank_bottom = exit_y - 4, tank_top = 2;
    cv.fill_rounded_rect(15, 10, 10, 30, 2, rgb(0x5a6474));
    for (double x : kTankX) {
        cv.fill_polygon({{x - 3.5, tank_bottom - 1},
                         {x + 3.5, tank_bottom - 1},
                         {x + 5, exit_y},
                         {x - 5, exit_y}},
                        rgb(0x3a424e));
        cv.fill_rect(x - 5, exit_y - 1.2, 10, 1.2, rgb(0x22282f));
        cv.fill_rounded_rect(
            x - 7, tank_top, 14, tank_bottom - tank_top, 6.5,
            plat::Paint::linear({x - 7, 0}, {x + 7, 0}, {{0, rgb(0xf4f7fa)}, {1, rgb(0x8e9aaa)}}));
        cv.fill_rect(x - 7, 12, 14, 3.5, rgb(0xd05a18));
        cv.fill_rounded_rect(x - 4.5, 4, 2.2, 24, 1.1, rgb(0xffffff, 0.7));
    }
    return cv.take();
}

// Two tongues of fire hanging from the flame's root, white-hot at the nozzle.
plat::Image jetpack_flame() {
    plat::Canvas cv(kFlameW, kFlameH);
    const double root = kFlameRootY, tip = root + kFlameLen;
    cv.glow(kFlameW / 2.0, root + 10, 15, rgb(0xffb040, 0.6), 2.2);
    for (double x : kTankX) {
        cv.fill_polygon(
            {{x - 5, root},
             {x + 5, root},
             {x + 2.5, root + kFlameLen * 0.6},
             {x, tip},
             {x - 2.5, root + kFlameLen * 0.6}},
            plat::Paint::linear(
                {0, root}, {0, tip},
                {{0, rgb(0xffc040)}, {0.55, rgb(0xff7a20, 0.9)}, {1, rgb(0xff3a10, 0)}}));
        cv.fill_polygon({{x - 3, root}, {x + 3, root}, {x, root + kFlameLen * 0.55}},
                        plat::Paint::linear({0, root}, {0, root + kFlameLen * 0.55},
                                            {{0, rgb(0xffffff)}, {1, rgb(0xfff0a0, 0.6)}}));
    }
    return cv.take();
}

// Ice sizes in px; the body's origin sits kIceOriginY from the top, the block reaching from
// below the feet to above the helmet.
constexpr int kIceW = 112, kIceH = 124;
constexpr double kIceOriginX = 56, kIceOriginY = 96;

// From the body's frame (x right, y up from its origin) to the ice canvas.
Point ice_at(double x, double y) {
    return {kIceOriginX + x, kIceOriginY - y};
}

// A translucent crystal block with lighter and darker facets, so the character shows through.
plat::Image frozen_ice() {
    plat::Canvas cv(kIceW, kIceH);
    const std::vector<Point> hull{ice_at(-34, -26), ice_at(30, -27), ice_at(45, -6),
                                  ice_at(47, 40),   ice_at(34, 70),  ice_at(8, 80),
                                  ice_at(-22, 76),  ice_at(-43, 52), ice_at(-47, 10)};
    // Shards standing out of the block's edge.
    cv.fill_polygon({ice_at(34, 70), ice_at(50, 92), ice_at(22, 74)}, rgb(0xbfeaff, 0.7));
    cv.fill_polygon({ice_at(-43, 52), ice_at(-54, 72), ice_at(-30, 64)}, rgb(0xa8e0ff, 0.7));
    cv.fill_polygon({ice_at(45, -6), ice_at(54, 8), ice_at(46, 16)}, rgb(0xa8e0ff, 0.7));
    cv.fill_polygon(hull,
                    plat::Paint::linear(ice_at(-40, 70), ice_at(40, -20),
                                        {{0, rgb(0xe0f8ff, 0.72)}, {1, rgb(0x6ab8e8, 0.62)}}));
    const Point mid = ice_at(-4, 30);
    // One facet per hull edge, lit from the upper left like everything else.
    const Rgba facets[] = {rgb(0x2a6a9a, 0.25), rgb(0x2a6a9a, 0.35), rgb(0x2a6a9a, 0.15),
                           rgb(0xffffff, 0.1),  rgb(0xffffff, 0.2),  rgb(0xffffff, 0.35),
                           rgb(0xffffff, 0.3),  rgb(0xffffff, 0.15), rgb(0x2a6a9a, 0.1)};
    cv.set_blend(plat::Blend::atop);
    for (size_t i = 0; i < hull.size(); ++i)
        cv.fill_polygon({mid, hull[i], hull[(i + 1) % hull.size()]}, facets[i]);
    cv.set_blend(plat::Blend::over);
    for (size_t i = 0; i < hull.size(); ++i)
        cv.stroke_line(hull[i], hull[(i + 1) % hull.size()], 2, rgb(0xf0fcff, 0.85));
    for (const Point& v : hull) cv.stroke_line(mid, v, 1, rgb(0xffffff, 0.25));
    cv.stroke_line(ice_at(-30, 50), ice_at(-14, 70), 4, rgb(0xffffff, 0.6));
    cv.stroke_line(ice_at(-36, 30), ice_at(-30, 40), 3, rgb(0xffffff, 0.45));
    cv.stroke_line(ice_at(26, -10), ice_at(38, 8), 2.5, rgb(0xffffff, 0.35));
    return cv.take();
}

// An arrowhead pointing up the sprite, which the draw turns to the aim direction.
void chevron(plat::Canvas& cv, double cx, double cy, double half_w, double h, double width,
             Rgba c) {
    cv.stroke_line({cx - half_w, cy + h / 2}, {cx, cy - h / 2}, width, c);
    cv.stroke_line({cx, cy - h / 2}, {cx + half_w, cy + h / 2}, width, c);
}

constexpr int kSegW = 36, kSegH = 28;
constexpr int kSegUpW = 44, kSegUpH = 44;

plat::Image jump_line_seg() {
    plat::Canvas cv(kSegW, kSegH);
    const double cx = kSegW / 2.0, cy = kSegH / 2.0;
    cv.glow(cx, cy, 16, rgb(0xffffff, 0.3), 2);
    chevron(cv, cx, cy, 11, 11, 7, rgb(0xd4d4d4));
    chevron(cv, cx, cy, 11, 11, 4.4, rgb(0xffffff));
    return cv.take();
}

// The upgraded jump: two arrowheads and a brighter halo.
plat::Image jump_line_seg_upgraded() {
    plat::Canvas cv(kSegUpW, kSegUpH);
    const double cx = kSegUpW / 2.0, cy = kSegUpH / 2.0;
    cv.glow(cx, cy, 22, rgb(0xffffff, 0.45), 1.8);
    for (double dy : {7.0, -6.0}) {
        chevron(cv, cx, cy + dy, 13, 11, 7, rgb(0xd4d4d4));
        chevron(cv, cx, cy + dy, 13, 11, 4.4, rgb(0xffffff));
    }
    return cv.take();
}

}  // namespace

void plan_character_extras(Jobs& jobs) {
    add_sprite(jobs, "spr_player_shield_0", shield_0, kShieldMid, kShieldMid);
    add_sprite(jobs, "spr_player_shield_1", shield_1, kShieldMid, kShieldMid);
    add_sprite(jobs, "spr_player_shield_2", shield_2, kShieldMid, kShieldMid);
    add_sprite(jobs, "spr_player_jetpack", jetpack, kJetpackW / 2.0, kJetpackOriginY);
    add_sprite(jobs, "spr_player_jetpack_flame", jetpack_flame, kFlameW / 2.0,
               kFlameRootY + kNozzle);
    add_sprite(jobs, "spr_player_frozen_ice", frozen_ice, kIceOriginX, kIceOriginY);
    add_sprite(jobs, "spr_player_jump_line_seg", jump_line_seg, kSegW / 2.0, kSegH / 2.0);
    add_sprite(jobs, "spr_player_jump_line_seg_upgraded", jump_line_seg_upgraded, kSegUpW / 2.0,
               kSegUpH / 2.0);
}

void register_character_extras() {
    register_planned(plan_character_extras);
}

}  // namespace art
