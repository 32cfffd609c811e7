// The player's character: a small astronaut, facing right, in one look per character row
// and a default look. The game stands the character with its origin 0.2 x (bbox height)
// above the planet's surface, so each ground sprite's origin sits that far above its feet.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/common.h"
#include "platform/math/angle.h"

namespace art {
namespace {

using plat::Point;
using plat::Rgba;

using plat::kPi;
// For an idle figure whose painted rows run from 20 to 111, the height is 91 and the feet are at
// 112, so the origin lands at 112 - 18.2 = 93.8.
constexpr double kGroundShare = 0.2;  // origin height above the feet, as a share of bbox height
constexpr int kWalkFrames = 8;

enum class Extra { none, ridge, antenna, shell, horns, cap };

// The rows in plan_characters fill this by position, so a field added or moved anywhere but at the
// end shifts their values without an error where the types still convert.
struct Look {
    // Colours as 0xRRGGBB, turned opaque by rgb() where they are painted.
    uint32_t suit, trim, visor, light;
    Extra extra = Extra::none;
    // Scales the canvas as well as the drawing: 1.12 gives 108 x 135 px instead of 96 x 120.
    double size = 1.0;
    bool visor_band = false;  // a narrow robot visor instead of the round one
    bool brow = false;        // an angry brow over the visor
};

// Design units: x right, y up is negative, the ground point between the feet at (0, 0).
struct Pose {
    // paint_frame adds this to the body, head, shoulders and hips but not to the feet or hands.
    // The feet thus stay planted while the legs shorten, and a pose that bobs must lower its own
    // hands.
    double bob = 0;  // body lowered by this much
    Point near_foot{4, 0}, far_foot{-4, 0};
    double near_toe = 0, far_toe = 0;  // boot turn in radians
    Point near_hand{9, -22}, far_hand{-6, -22};
};

// Maps design units to canvas pixels, with (gx, gy) as the ground point and k as pixels per unit.
// At size 1 the ground point is (48, 112), so the helmet's centre (1, -58) lands on (49, 54). It
// holds the canvas by reference and must not outlive it.
class Pen {
  public:
    Pen(plat::Canvas& cv, double gx, double gy, double k) : cv_(cv), gx_(gx), gy_(gy), k_(k) {}
    // Calls made straight on the canvas, such as glow, take pixels, so their positions must go
    // through at() and their lengths through len().
    plat::Canvas& cv() { return cv_; }
    Point at(double x, double y) const { return {gx_ + x * k_, gy_ + y * k_}; }
    Point at(Point p) const { return at(p.x, p.y); }
    double len(double v) const { return v * k_; }

    void line(Point a, Point b, double w, const plat::Paint& p) {
        cv_.stroke_line(at(a), at(b), len(w), p);
    }
    void circle(Point c, double r, const plat::Paint& p) {
        Point q = at(c);
        cv_.fill_circle(q.x, q.y, len(r), p);
    }
    void ellipse(Point c, double rx, double ry, double angle, const plat::Paint& p) {
        Point q = at(c);
        cv_.fill_ellipse(q.x, q.y, len(rx), len(ry), angle, p);
    }
    void rrect(double x0, double y0, double x1, double y1, double r, const plat::Paint& p) {
        Point a = at(x0, y0);
        cv_.fill_rounded_rect(a.x, a.y, len(x1 - x0), len(y1 - y0), len(r), p);
    }
    void polygon(const std::vector<Point>& pts, const plat::Paint& p) {
        std::vector<Point> q;
        q.reserve(pts.size());
        for (const Point& v : pts) q.push_back(at(v));
        cv_.fill_polygon(q, p);
    }
    // Both ends share one y, so the colour changes only from left to right. x0 and x1 are design
    // units like the shapes they fill.
    plat::Paint hgrad(double x0, double x1, std::vector<plat::ColorStop> stops) const {
        return plat::Paint::linear(at(x0, 0), at(x1, 0), std::move(stops));
    }

  private:
    plat::Canvas& cv_;
    double gx_, gy_, k_;
};

const Point kHelmet{1, -58};
constexpr double kHelmetR = 20;

// Degrees from the right, with y growing downwards, so negative angles lie above the centre: -90
// at radius 20 gives (1, -78) plus the bob, the helmet's top. Angles beyond -90 are at the back of
// the head, since the figure faces right.
Point on_helmet(double bob, double deg, double r) {
    double a = plat::deg_to_rad(deg);
    return {kHelmet.x + r * std::cos(a), kHelmet.y + bob + r * std::sin(a)};
}

// The foot point is the sole, not the boot's middle: the ellipse is centred 4 above it with a half
// height of 4.2, so a level boot just reaches the ground.
void boot(Pen& pen, Point foot, double toe, Rgba c) {
    pen.ellipse({foot.x + 1.5, foot.y - 4}, 6.8, 4.2, toe, c);
    pen.ellipse({foot.x + 1.5, foot.y - 5.2}, 4.5, 1.6, toe, with_alpha(brightness(c, 1.5), 0.5));
}

void leg(Pen& pen, Point hip, Point foot, double toe, Rgba suit, Rgba boot_c) {
    // Ends 6 above the sole, inside the boot, which is painted afterwards and hides the end of the
    // stroke.
    pen.line(hip, {foot.x, foot.y - 6}, 10, suit);
    boot(pen, foot, toe, boot_c);
}

void arm(Pen& pen, Point shoulder, Point hand, Rgba suit, Rgba glove) {
    pen.line(shoulder, hand, 8, suit);
    pen.circle(hand, 4.4, glove);
}

// Drawn before the helmet, which covers their roots.
void helmet_extra(Pen& pen, const Look& look, double bob) {
    Rgba trim = rgb(look.trim);
    switch (look.extra) {
        case Extra::ridge:
            // From near the top down the back of the head. Each spike is rooted 2 inside the
            // helmet's rim and its tip stands 8 outside it.
            for (double deg : {-100.0, -132.0, -164.0}) {
                pen.polygon(
                    {on_helmet(bob, deg - 10, kHelmetR - 2), on_helmet(bob, deg, kHelmetR + 8),
                     on_helmet(bob, deg + 10, kHelmetR - 2)},
                    trim);
            }
            break;
        case Extra::antenna: {
            Point base = on_helmet(bob, -112, kHelmetR - 1);
            Point tip{-9, -91 + bob};
            pen.line(base, tip, 2.4, brightness(trim, 0.8));
            // The glow is painted before the bulb, so the bulb stays crisp on top of it.
            Point g = pen.at(tip);
            pen.cv().glow(g.x, g.y, pen.len(10), with_alpha(rgb(look.light), 0.7), 2.5);
            pen.circle(tip, 3.4, rgb(look.light));
            pen.circle({tip.x - 1, tip.y - 1}, 1.2, rgb(0xffffff, 0.8));
            break;
        }
        case Extra::horns:
            for (int side : {-1, 1}) {
                double deg = -90 + side * 42;
                // The tips lean towards the top of the head: the right horn is rooted around -48
                // degrees and its tip is at -64.
                Point tip = on_helmet(bob, deg - side * 16, kHelmetR + 13);
                pen.polygon({on_helmet(bob, deg - 13, kHelmetR - 3),
                             on_helmet(bob, deg - side * 7, kHelmetR + 7), tip,
                             on_helmet(bob, deg + 13, kHelmetR - 3)},
                            rgb(0xf2e8d8));
            }
            break;
        // The shell is painted by backpack() in place of the pack, and the cap by paint_frame once
        // the helmet is down.
        case Extra::none:
        case Extra::shell:
        case Extra::cap:
            break;
    }
}

// A cap worn back to front, over the helmet.
void cap(Pen& pen, const Look& look, double bob) {
    Rgba trim = rgb(look.trim);
    std::vector<Point> crown;
    // The step divides the span exactly, giving 19 points with both ends included. The closing
    // edge runs straight between the ends, about 6.8 units above the helmet's centre, and forms
    // the cap's lower edge.
    for (double deg = -162; deg <= -18; deg += 8)
        crown.push_back(on_helmet(bob, deg, kHelmetR + 2));
    pen.polygon(crown, trim);
    Point brim = on_helmet(bob, -165, kHelmetR);
    pen.ellipse({brim.x - 6, brim.y + 1}, 10, 3.2, 0.3, brightness(trim, 0.75));
    pen.circle(on_helmet(bob, -90, kHelmetR + 2), 2.2, brightness(trim, 1.6));
}

void backpack(Pen& pen, const Look& look, double bob) {
    Rgba suit = rgb(look.suit);
    // The shell replaces the whole pack, lamp included, so with this extra the light colour shows
    // only on the chest panel.
    if (look.extra == Extra::shell) {
        Rgba shell = rgb(look.trim);
        Point c{-17, -34 + bob};
        pen.ellipse(c, 11.5, 17, 0, brightness(shell, 0.7));
        pen.ellipse(
            {c.x + 0.5, c.y - 0.5}, 10, 15.5, 0,
            plat::Paint::radial(pen.at(c.x - 4, c.y - 6), pen.len(18),
                                {{0, brightness(shell, 1.3)}, {1, brightness(shell, 0.8)}}));
        Rgba seam = with_alpha(brightness(shell, 0.55), 0.8);
        pen.line({c.x - 9, c.y - 5}, {c.x + 9, c.y - 5}, 1.4, seam);
        pen.line({c.x - 9, c.y + 6}, {c.x + 9, c.y + 6}, 1.4, seam);
        pen.line({c.x, c.y - 15}, {c.x, c.y + 15}, 1.4, seam);
        return;
    }
    Rgba pack = mix(suit, rgb(0x8a909c), 0.55);
    pen.rrect(-26, -50 + bob, -11, -20 + bob, 4,
              pen.hgrad(-26, -11, {{0, brightness(pack, 1.15)}, {1, brightness(pack, 0.75)}}));
    pen.rrect(-25, -33 + bob, -12, -30 + bob, 1.2, brightness(pack, 0.6));
    Point led = pen.at(-19, -44 + bob);
    pen.cv().glow(led.x, led.y, pen.len(6), with_alpha(rgb(look.light), 0.6), 2.5);
    pen.circle({-19, -44 + bob}, 2.1, rgb(look.light));
}

void visor(Pen& pen, const Look& look, double bob) {
    Rgba v = rgb(look.visor);
    Rgba trim = rgb(look.trim);
    // The band returns early, so a look that sets both visor_band and brow gets no brow.
    if (look.visor_band) {
        pen.rrect(-6, -66 + bob, 20, -51 + bob, 6, brightness(trim, 0.6));
        pen.rrect(
            -4, -64 + bob, 19, -53 + bob, 5,
            plat::Paint::linear(pen.at(0, -64 + bob), pen.at(0, -53 + bob),
                                {{0, brightness(v, 1.4)}, {0.5, v}, {1, brightness(v, 0.5)}}));
        pen.line({0, -61 + bob}, {14, -61 + bob}, 1.6, rgb(0xffffff, 0.55));
        return;
    }
    Point c{7, -59 + bob};
    pen.ellipse(c, 14.5, 12, 0, brightness(trim, 0.85));
    pen.ellipse(c, 12.8, 10.4, 0,
                plat::Paint::radial(
                    pen.at(c.x - 5, c.y - 5), pen.len(17),
                    {{0, mix(v, rgb(0xffffff), 0.35)}, {0.55, v}, {1, brightness(v, 0.4)}}));
    pen.ellipse({c.x - 4, c.y - 5}, 4.6, 2.2, -0.45, rgb(0xffffff, 0.75));
    pen.circle({c.x + 6, c.y + 4}, 1.3, rgb(0xffffff, 0.5));
    if (look.brow) {
        // Atop, so the brow stops at the helmet's outline.
        pen.cv().set_blend(plat::Blend::atop);
        pen.polygon({{-7, -72 + bob}, {22, -66 + bob}, {22, -62 + bob}, {-7, -66 + bob}},
                    brightness(trim, 0.7));
        // The canvas keeps its blend mode. Left on atop, the near arm painted next would vanish
        // wherever it reaches past what is already there.
        pen.cv().set_blend(plat::Blend::over);
    }
}

// Paints from back to front: far limbs, pack, torso, near leg, head and last the near arm, so each
// part hides the joints of those behind it. Moving a call changes what overlaps what.
plat::Image paint_frame(const Look& look, const Pose& pose, int w, int h) {
    plat::Canvas cv(w, h);
    double k = look.size;
    // Leaves 8 units below the ground point for boots that tilt or dip under it. The centre w / 2
    // must match the xorig that plan_set gives the sprites.
    Pen pen(cv, w / 2.0, h - 8 * k, k);
    const double b = pose.bob;
    Rgba suit = rgb(look.suit);
    // The far arm and leg are darkened, which sets them apart from the near ones where they cross.
    Rgba suit_far = brightness(suit, 0.7);
    Rgba trim = rgb(look.trim);
    Rgba glove = brightness(trim, 0.9);
    Point near_shoulder{5, -36 + b}, far_shoulder{-3, -37 + b};

    arm(pen, far_shoulder, pose.far_hand, suit_far, brightness(glove, 0.7));
    leg(pen, {-3, -19 + b}, pose.far_foot, pose.far_toe, suit_far, brightness(trim, 0.6));
    backpack(pen, look, b);

    pen.rrect(
        -14, -44 + b, 14, -15 + b, 9,
        pen.hgrad(-14, 14, {{0, brightness(suit, 1.1)}, {0.6, suit}, {1, brightness(suit, 0.72)}}));
    pen.rrect(-14, -24 + b, 14, -19 + b, 2, brightness(trim, 0.85));
    pen.rrect(1, -35 + b, 11, -27 + b, 2, brightness(trim, 1.05));
    pen.circle({4, -31 + b}, 1.3, rgb(look.light));
    pen.circle({8, -31 + b}, 1.3, rgb(0xffffff, 0.8));

    leg(pen, {2, -19 + b}, pose.near_foot, pose.near_toe, suit, brightness(trim, 0.8));

    helmet_extra(pen, look, b);
    Point hc = pen.at(kHelmet.x, kHelmet.y + b);
    plat::SphereLight light;
    light.ambient = 0.45;
    light.diffuse = 0.7;
    light.highlight = 0.5;
    light.shininess = 40;
    light.rim_dark = 0.35;
    cv.shaded_sphere(hc.x, hc.y, pen.len(kHelmetR), mix(suit, rgb(0xffffff), 0.4), light);
    // The collar spans -41 to -36 and the helmet's bottom is at -38, so it has to come after the
    // sphere to cover the seam.
    pen.rrect(-12, -41 + b, 13, -36 + b, 2.5, trim);
    if (look.extra == Extra::cap) cap(pen, look, b);
    visor(pen, look, b);

    arm(pen, near_shoulder, pose.near_hand, suit, glove);
    return cv.take();
}

// One full cycle in 45 degree steps. A foot is lifted only while it swings forward, and the other
// then slides back on the ground. At i = 0 the near foot passes at (1, -5) with the far one down
// at (-2, 0); at i = 2 both are down, at x = 10 and x = -11. Step 8 would equal step 0, so the
// strip loops without a repeated frame.
Pose walk_pose(int i) {
    double phi = 2 * kPi * i / kWalkFrames;
    double s = std::sin(phi), c = std::cos(phi);
    const double stride = 9, lift = 5;
    Pose p;
    // Squaring makes the body dip twice per cycle, by the full 1.6 when the feet are furthest
    // apart.
    p.bob = 1.6 * s * s;
    double near_lift = lift * std::max(0.0, c), far_lift = lift * std::max(0.0, -c);
    p.near_foot = {1 + stride * s, -near_lift};
    p.far_foot = {-2 - stride * s, -far_lift};
    // Dividing by lift gives a share from 0 to 1, so the boot is level on the ground and turned
    // 0.3 radians at the highest point.
    p.near_toe = -0.3 * near_lift / lift;
    p.far_toe = -0.3 * far_lift / lift;
    // Each hand swings against the foot on its own side, and carries the bob because paint_frame
    // does not add it.
    p.near_hand = {5 - 8 * s, -22 + p.bob};
    p.far_hand = {-3 + 8 * s, -23 + p.bob};
    return p;
}

// The bob stays 0, so the torso and head are exactly where they are in the idle frame, which lets
// both share one origin.
Pose fly_pose() {
    Pose p;
    p.near_hand = {21, -47};
    p.far_hand = {-15, -53};
    p.near_foot = {-1, -1};
    p.far_foot = {-9, -6};
    p.near_toe = 1.1;
    p.far_toe = 1.3;
    return p;
}

// The bottom edge of the lowest opaque row over all frames, and the bbox height as the game
// measures it (bottom - top, no +1).
void feet_and_height(const std::vector<plat::Image>& frames, double& feet, double& height) {
    // -1 means no painted row yet. If every frame is empty, feet and height both come out as 0.
    int top = -1, bottom = -1;
    for (const plat::Image& img : frames)
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                if (img.at(x, y).a > 0) {
                    // Any alpha above 0 counts, faint glow included. One such pixel settles the
                    // row, so the rest of it is skipped.
                    if (top < 0 || y < top) top = y;
                    bottom = std::max(bottom, y);
                    break;
                }
    feet = bottom + 1;
    height = bottom - top;
}

// Each frame is a part of its own; the origins need them all.
void plan_set(Jobs& jobs, const std::string& prefix, const Look& look) {
    int w = int(std::ceil(96 * look.size)), h = int(std::ceil(120 * look.size));
    // The ground point's x in paint_frame, so the sprite turns about the middle of its canvas.
    double xorig = w / 2.0;
    // Idle, the walk, then flying.
    auto frames = std::make_shared<std::vector<plat::Image>>(kWalkFrames + 2);
    // Captures copies of the look and the shared pointer, because the jobs run after plan_set has
    // returned. Each part writes only its own slot of a vector that is already full size, so parts
    // need no lock between them.
    auto paint = [=](int i) {
        // Slot 0 is idle, slots 1 to 8 take walk steps 0 to 7, and slot 9 is flying.
        Pose pose = i == 0 ? Pose{} : i <= kWalkFrames ? walk_pose(i - 1) : fly_pose();
        (*frames)[size_t(i)] = paint_frame(look, pose, w, h);
    };
    // Needs every slot painted before it starts, and can run only once since it moves the images
    // out.
    jobs.add_split(kWalkFrames + 2, paint, [=](Made& m) {
        std::vector<plat::Image> idle, walk, fly;
        idle.push_back(std::move(frames->front()));
        for (int i = 1; i <= kWalkFrames; ++i) walk.push_back(std::move((*frames)[size_t(i)]));
        fly.push_back(std::move(frames->back()));

        double feet = 0, height = 0;
        // Measure before the images are moved into their sprites below. Idle and walk are measured
        // apart because their boxes differ in height, and the origin depends on it.
        feet_and_height(idle, feet, height);
        double idle_y = feet - kGroundShare * height;
        feet_and_height(walk, feet, height);
        double walk_y = feet - kGroundShare * height;

        m.sprites.push_back(sprite_def(prefix + "_grnd_idle", std::move(idle), xorig, idle_y));
        m.sprites.push_back(sprite_def(prefix + "_grnd_move", std::move(walk), xorig, walk_y));
        // Same body point as standing, so taking off does not make the body jump.
        m.sprites.push_back(sprite_def(prefix + "_fly", std::move(fly), xorig, idle_y));
    });
}

}  // namespace

void plan_characters(Jobs& jobs) {
    plan_set(jobs, "spr_player", {0xf2f2f4, 0xe07a2a, 0xf2b430, 0x60ff90});
    // The row's index becomes the sprite name's number, from spr_player_0 to spr_player_6, so
    // inserting or reordering rows gives existing names another look.
    const Look rows[] = {
        {0x6cc24a, 0x2e7a34, 0xf7b733, 0xfff060, Extra::ridge},                     // Ihp
        {0x8a5ad8, 0xe26aa8, 0x4fe0f0, 0xff8ae0, Extra::antenna},                   // Flarb
        {0x3aa8a0, 0x8a6a3a, 0x9ef07a, 0x80ffd0, Extra::shell, 1.05},               // Nigel
        {0xa8b0bc, 0xf0c030, 0xff4040, 0xff5050, Extra::antenna, 1.0, true},        // Rob
        {0xd8403a, 0x30262a, 0xff9a30, 0xffd040, Extra::horns, 1.12, false, true},  // GREG
        {0x4a8ae0, 0x1e4a8a, 0xf7b733, 0x80e0ff, Extra::ridge},                     // Ohp
        {0xf08a2a, 0x233a6a, 0x50d8ff, 0x60fff0, Extra::cap, 1.12},                 // tog
    };
    for (size_t row = 0; row < std::size(rows); ++row)
        plan_set(jobs, "spr_player_" + std::to_string(row), rows[row]);
}

}  // namespace art
