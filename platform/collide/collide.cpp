/*
 * Finds the instances of a kind that a shape, a point or a line meets. Each candidate's sprite
 * mask is placed as a circle or a turned box from the instance's present position, scale and
 * angle, with nothing cached between queries. Area and line queries both run through scan, which
 * drops far instances by a distance check before the exact test. The place queries first build
 * their shape from the asking instance, so that one must exist; the others use self just to skip
 * an instance. Results come in creation order unless sorted by distance, and instance_nearest
 * compares positions without looking at masks.
 */
#include "platform/collide/collide.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/assets/sprite.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"

namespace plat {
namespace {

// Shapes must share more than this much depth to meet, so exact contact stays contact even
// after rounding.
constexpr double kTouch = 1e-9;
// Keeps the cheap bounding-circle reject from turning away a shape its rounding shaved.
constexpr double kReachSlack = 1e-6;

// Multiples of 90 degrees come out exact, so boxes turned upright or sideways keep exact edges.
void unit_angle(double deg, double& c, double& s) {
    double a = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here and still reaches the exact case
    // below.
    if (a < 0) a += 360.0;
    if (a == 0) {
        c = 1, s = 0;
    } else if (a == 90) {
        c = 0, s = 1;
    } else if (a == 180) {
        c = -1, s = 0;
    } else if (a == 270) {
        c = 0, s = -1;
    } else {
        double r = deg_to_rad(a);
        c = std::cos(r);
        s = std::sin(r);
    }
}

// The mask box in sprite pixels: centre from the origin and half-sides.
struct Mask {
    // Unscaled and unturned; mask_place applies the instance's scale and angle. A circle uses the
    // larger half-side as its radius.
    bool circle = false;
    double ox = 0, oy = 0, hw = 0, hh = 0;
};

// A set mask_index wins over sprite_index. False when there is no sprite data, and such an
// instance meets nothing.
bool mask_of(const Instance& i, Mask& m) {
    const Sprite* s = sprite_data(i.mask_index != kNoSprite ? i.mask_index : i.sprite_index);
    if (!s) return false;
    const BBox& b = s->bbox;
    m.circle = s->mask == MaskShape::circle;
    // right and bottom are the last pixels inside the box, hence the + 1: left 0, right 15 and
    // xorig 8 give ox 0 and hw 8.
    m.ox = (b.left + b.right + 1) * 0.5 - s->xorig;
    m.oy = (b.top + b.bottom + 1) * 0.5 - s->yorig;
    // An inverted box would give a negative half-side; it counts as having no width instead.
    m.hw = std::max(0.0, (b.right + 1 - b.left) * 0.5);
    m.hh = std::max(0.0, (b.bottom + 1 - b.top) * 0.5);
    return true;
}

// How far the shape can reach from the instance's position at any angle; no trigonometry, so
// the reject before the exact test stays cheap.
double mask_reach(const Mask& m, double xs, double ys) {
    // A negative scale mirrors the mask but does not change how far it reaches.
    xs = std::abs(xs);
    ys = std::abs(ys);
    if (m.circle) {
        double cx = m.ox * xs, cy = m.oy * ys;
        // Turning keeps the centre's distance from the position, so that distance plus the largest
        // radius holds at any angle.
        return std::sqrt(cx * cx + cy * cy) + std::max(m.hw, m.hh) * std::max(xs, ys);
    }
    // The corner farthest from the origin bounds the whole box; its distance does not change when
    // the box turns.
    double rx = (std::abs(m.ox) + m.hw) * xs, ry = (std::abs(m.oy) + m.hh) * ys;
    return std::sqrt(rx * rx + ry * ry);
}

Shape mask_place(const Mask& m, const Instance& i, double x, double y) {
    double c, s;
    unit_angle(i.image_angle, c, s);
    double u = m.ox * i.image_xscale, v = m.oy * i.image_yscale;
    Shape out;
    // Angles run counterclockwise on a screen whose y points down: at 90 degrees an offset of (10,
    // 0) becomes (0, -10), which is up.
    out.cx = x + u * c + v * s;
    out.cy = y - u * s + v * c;
    if (m.circle) {
        out.form = Shape::Form::circle;
        // A circle stays a circle under uneven scale and takes the larger one: radius 8 at scales
        // 2 and 1 becomes 16.
        double scale = std::max(std::abs(i.image_xscale), std::abs(i.image_yscale));
        out.radius = std::max(m.hw, m.hh) * scale;
    } else {
        out.form = Shape::Form::box;
        out.half_w = m.hw * std::abs(i.image_xscale);
        out.half_h = m.hh * std::abs(i.image_yscale);
        // (ax, ay) is the box's own x axis at unit length, and (-ay, ax) its y axis. The box tests
        // rely on this pair to move points into the box's frame.
        out.ax = c;
        out.ay = -s;
    }
    return out;
}

// Measured from the shape's centre, while mask_reach measures from the instance's position.
double shape_reach(const Shape& s) {
    return s.form == Shape::Form::circle ? s.radius
                                         : std::sqrt(s.half_w * s.half_w + s.half_h * s.half_h);
}

bool circle_circle(const Shape& a, const Shape& b) {
    double r = a.radius + b.radius - kTouch;
    // Without this a negative r would square to a positive number. It also means two points never
    // meet.
    if (r <= 0) return false;
    double dx = b.cx - a.cx, dy = b.cy - a.cy;
    // Compared squared to spare a root. Radii 3 and 5 with centres 8 apart only touch, so they do
    // not meet.
    return dx * dx + dy * dy < r * r;
}

bool circle_box(const Shape& c, const Shape& b) {
    double dx = c.cx - b.cx, dy = c.cy - b.cy;
    // The circle's centre in the box's frame, folded into one quadrant because the box is
    // symmetric.
    double lx = std::abs(dx * b.ax + dy * b.ay), ly = std::abs(-dx * b.ay + dy * b.ax);
    // A centre inside is settled before the radius is looked at, since point queries pass a radius
    // of 0 and would be turned away below.
    if (lx < b.half_w - kTouch && ly < b.half_h - kTouch) return true;
    double r = c.radius - kTouch;
    if (r <= 0) return false;
    // Distance from the centre to the nearest point of the box, 0 along an axis where the centre
    // lies within the sides. Half-sides of 10 and a centre at (13, 14) give 3 and 4, so radius 5
    // only touches.
    double ex = std::max(0.0, lx - b.half_w), ey = std::max(0.0, ly - b.half_h);
    return ex * ex + ey * ey < r * r;
}

// Half the length of the box's shadow on the axis (lx, ly). The axis must have unit length, or
// kTouch in separated_on would no longer be a distance.
double box_extent_on(const Shape& b, double lx, double ly) {
    return b.half_w * std::abs(b.ax * lx + b.ay * ly) + b.half_h * std::abs(-b.ay * lx + b.ax * ly);
}

bool separated_on(const Shape& a, const Shape& b, double lx, double ly) {
    double t = std::abs((b.cx - a.cx) * lx + (b.cy - a.cy) * ly);
    return t >= box_extent_on(a, lx, ly) + box_extent_on(b, lx, ly) - kTouch;
}

// Two boxes are apart exactly when a gap shows along a side direction of one of them, so testing
// the two axes of each is enough.
bool box_box(const Shape& a, const Shape& b) {
    return !(separated_on(a, b, a.ax, a.ay) || separated_on(a, b, -a.ay, a.ax) ||
             separated_on(a, b, b.ax, b.ay) || separated_on(a, b, -b.ay, b.ax));
}

// Solves for where the segment enters the circle and returns the distance from its start, 0 when
// it starts inside, -1 on a miss. From (0, 0) to (10, 0) against radius 2 at (6, 0), k is 32, b
// -60 and disc 400, so t is 0.4 and the result 4, leaving kTouch aside.
double segment_circle(const Shape& c, double x1, double y1, double dx, double dy, double len) {
    double r = c.radius - kTouch;
    if (r <= 0) return -1;
    double fx = x1 - c.cx, fy = y1 - c.cy;
    double k = fx * fx + fy * fy - r * r;
    if (k < 0) return 0;
    double a = dx * dx + dy * dy;
    // A segment of no length that starts outside cannot enter, and a would be a zero divisor
    // below.
    if (a == 0) return -1;
    double b = fx * dx + fy * dy;
    double disc = b * b - a * k;
    // Zero is a line that just grazes the circle, which is contact and not a hit.
    if (disc <= 0) return -1;
    double t = (-b - std::sqrt(disc)) / a;
    // t at or past 1 enters where the segment ends: contact, not a hit.
    return t >= 0 && t < 1 ? t * len : -1;
}

// Clips the segment against the box's open interior, in the box's own frame.
double segment_box(const Shape& b, double x1, double y1, double dx, double dy, double len) {
    double hw = b.half_w - kTouch, hh = b.half_h - kTouch;
    if (hw <= 0 || hh <= 0) return -1;
    double px = x1 - b.cx, py = y1 - b.cy;
    double p[2] = {px * b.ax + py * b.ay, -px * b.ay + py * b.ax};
    double d[2] = {dx * b.ax + dy * b.ay, -dx * b.ay + dy * b.ax};
    double h[2] = {hw, hh};
    double t0 = 0, t1 = 1;
    for (int k = 0; k < 2; ++k) {
        // The segment runs parallel to these two sides: it is either between them all the way or
        // misses, and dividing by d[k] must be avoided.
        if (d[k] == 0) {
            if (std::abs(p[k]) >= h[k]) return -1;
            continue;
        }
        // Where the line crosses the two opposite sides. Running in the negative direction meets
        // them in reverse, hence the swap.
        double ta = (-h[k] - p[k]) / d[k], tb = (h[k] - p[k]) / d[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    // The segment is inside the box while it is between both pairs of sides. An empty or
    // single-point span, such as passing through a corner, is a miss. Starting inside leaves t0 at
    // 0.
    return t0 < t1 ? t0 * len : -1;
}

double dist2_to_segment(double px, double py, double x1, double y1, double dx, double dy) {
    double a = dx * dx + dy * dy;
    // The clamp keeps the nearest point on the segment, so one beyond an end is measured to that
    // end. A segment of no length counts as its start point.
    double t = a > 0 ? std::clamp(((px - x1) * dx + (py - y1) * dy) / a, 0.0, 1.0) : 0.0;
    double ex = x1 + t * dx - px, ey = y1 + t * dy - py;
    return ex * ex + ey * ey;
}

// Walks the active instances of the kind but self, in creation order. near(x, y, reach) is the
// cheap reject on the instance's position and reach; hit(inst, shape) returns true to stop.
template <class Near, class Hit>
void scan(KindId kind, InstId self, Near&& near, Hit&& hit) {
    // Its result is the reverse of hit's: true goes on to the next instance, false ends the walk.
    auto visit = [&](Instance& i) {
        if (i.id == self) return true;
        Mask m;
        if (!mask_of(i, m)) return true;
        if (!near(i.x, i.y, mask_reach(m, i.image_xscale, i.image_yscale) + kReachSlack))
            return true;
        return !hit(i, mask_place(m, i, i.x, i.y));
    };
    // One pointer captured, so the std::function holds it without allocating.
    for_each_instance_while(kind, [v = &visit](Instance& i) { return (*v)(i); });
}

// Sorts by the distance to each instance's position, not to the edge of its shape; equal distances
// keep the order they came in. The ids must belong to instances that still exist, as the lookup is
// not checked.
std::vector<InstId> by_distance_from(double x, double y, std::vector<InstId> ids) {
    std::vector<std::pair<double, InstId>> keyed;
    keyed.reserve(ids.size());
    for (InstId id : ids) {
        const Instance* i = instance_get(id);
        double dx = i->x - x, dy = i->y - y;
        keyed.emplace_back(dx * dx + dy * dy, id);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < ids.size(); ++k) ids[k] = keyed[k].second;
    return ids;
}

// Everything of the kind the shape overlaps; only the first when first_only.
std::vector<InstId> area_query(const Shape& q, KindId kind, InstId self, bool first_only) {
    std::vector<InstId> out;
    if (q.form == Shape::Form::none) return out;
    double qr = shape_reach(q);
    auto near = [&](double x, double y, double r) {
        // Passes when the two bounding circles overlap. It may let through a shape that misses,
        // which the exact test then settles.
        double dx = x - q.cx, dy = y - q.cy, rr = r + qr;
        return dx * dx + dy * dy < rr * rr;
    };
    scan(kind, self, near, [&](Instance& i, const Shape& s) {
        if (!shapes_overlap(q, s)) return false;
        out.push_back(i.id);
        // Stopping at the first hit gives the earliest created instance, not the nearest.
        return first_only;
    });
    return out;
}

InstId first_of(const std::vector<InstId>& ids) { return ids.empty() ? noone : ids.front(); }

// The asker's shape at (x, y); false (and one log line) when the asker is gone.
bool placed_shape(double x, double y, InstId self, const char* query, Shape& out) {
    const Instance* me = instance_get(self);
    if (!me) {
        log_line(std::string("collide: ") + query + " asked for instance " +
                 std::to_string(self) + ", which does not exist");
        return false;
    }
    // Uses the asker's present angle and scale but not its position, and does not move it. An
    // asker without a mask gives an empty shape, so its query finds nothing and logs nothing.
    out = instance_shape_at(*me, x, y);
    return true;
}

std::vector<InstId> place_query(double x, double y, KindId kind, InstId self, bool first_only,
                                const char* query) {
    Shape q;
    if (!placed_shape(x, y, self, query, q)) return {};
    return area_query(q, kind, self, first_only);
}

std::vector<InstId> line_query(double x1, double y1, double x2, double y2, KindId kind,
                               InstId self, bool first_only, bool sorted) {
    double dx = x2 - x1, dy = y2 - y1;
    std::vector<std::pair<double, InstId>> hits;
    auto near = [&](double x, double y, double r) {
        return dist2_to_segment(x, y, x1, y1, dx, dy) < r * r;
    };
    scan(kind, self, near, [&](Instance& i, const Shape& s) {
        double at = shape_segment_entry(s, x1, y1, x2, y2);
        if (at < 0) return false;
        hits.emplace_back(at, i.id);
        return first_only;
    });
    // Shapes that already hold the start point share distance 0 and keep creation order among
    // themselves.
    if (sorted)
        std::stable_sort(hits.begin(), hits.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<InstId> out;
    out.reserve(hits.size());
    for (const auto& h : hits) out.push_back(h.second);
    return out;
}

}  // namespace

Shape circle_shape(double cx, double cy, double r) {
    Shape s;
    if (!(r >= 0)) return s;  // a negative or NaN radius meets nothing
    s.form = Shape::Form::circle;
    s.cx = cx;
    s.cy = cy;
    s.radius = r;
    return s;
}

Shape rect_shape(double x1, double y1, double x2, double y2) {
    // The corners may come in any order, since the middle and the absolute half-sides are the same
    // either way.
    return box_shape((x1 + x2) * 0.5, (y1 + y2) * 0.5, std::abs(x2 - x1) * 0.5,
                     std::abs(y2 - y1) * 0.5, 0);
}

Shape box_shape(double cx, double cy, double half_w, double half_h, double angle) {
    Shape s;
    s.form = Shape::Form::box;
    s.cx = cx;
    s.cy = cy;
    s.half_w = std::abs(half_w);
    s.half_h = std::abs(half_h);
    double c, sn;
    unit_angle(angle, c, sn);
    s.ax = c;
    // Same sign as in mask_place, so a given angle turns a query box the way it turns an
    // instance's mask.
    s.ay = -sn;
    return s;
}

Shape instance_shape_at(const Instance& inst, double x, double y) {
    Mask m;
    return mask_of(inst, m) ? mask_place(m, inst, x, y) : Shape{};
}

bool shapes_overlap(const Shape& a, const Shape& b) {
    using F = Shape::Form;
    if (a.form == F::none || b.form == F::none) return false;
    // circle_box wants the circle first, so the mixed cases swap their arguments to suit; overlap
    // is the same both ways round.
    if (a.form == F::circle) return b.form == F::circle ? circle_circle(a, b) : circle_box(a, b);
    return b.form == F::circle ? circle_box(b, a) : box_box(a, b);
}

// Tests a circle of radius 0, so a point on the edge is not contained.
bool shape_contains(const Shape& s, double px, double py) {
    return shapes_overlap(s, circle_shape(px, py, 0));
}

// The distance along the segment at which it enters the shape, in the coordinates' own units: 0
// when it starts inside, -1 when it misses or only touches.
double shape_segment_entry(const Shape& s, double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    switch (s.form) {
        case Shape::Form::circle: return segment_circle(s, x1, y1, dx, dy, len);
        case Shape::Form::box: return segment_box(s, x1, y1, dx, dy, len);
        case Shape::Form::none: break;
    }
    return -1;
}

InstId instance_place(double x, double y, KindId kind, InstId self) {
    return first_of(place_query(x, y, kind, self, true, "instance_place"));
}

std::vector<InstId> instance_place_list(double x, double y, KindId kind, InstId self,
                                        bool by_distance) {
    std::vector<InstId> ids = place_query(x, y, kind, self, false, "instance_place_list");
    // Distances are taken from the spot asked about, which need not be where the asker stands.
    return by_distance ? by_distance_from(x, y, std::move(ids)) : ids;
}

bool place_meeting(double x, double y, KindId kind, InstId self) {
    return !place_query(x, y, kind, self, true, "place_meeting").empty();
}

InstId collision_circle(double cx, double cy, double r, KindId kind, InstId self) {
    return first_of(area_query(circle_shape(cx, cy, r), kind, self, true));
}

std::vector<InstId> collision_circle_list(double cx, double cy, double r, KindId kind,
                                          InstId self, bool by_distance) {
    std::vector<InstId> ids = area_query(circle_shape(cx, cy, r), kind, self, false);
    return by_distance ? by_distance_from(cx, cy, std::move(ids)) : ids;
}

InstId collision_rectangle(double x1, double y1, double x2, double y2, KindId kind,
                           InstId self) {
    return first_of(area_query(rect_shape(x1, y1, x2, y2), kind, self, true));
}

std::vector<InstId> collision_rectangle_list(double x1, double y1, double x2, double y2,
                                             KindId kind, InstId self, bool by_distance) {
    std::vector<InstId> ids = area_query(rect_shape(x1, y1, x2, y2), kind, self, false);
    // Nearest to the rectangle's middle comes first.
    return by_distance ? by_distance_from((x1 + x2) * 0.5, (y1 + y2) * 0.5, std::move(ids))
                       : ids;
}

bool collision_line_any(double x1, double y1, double x2, double y2, KindId kind, InstId self) {
    return !line_query(x1, y1, x2, y2, kind, self, true, false).empty();
}

InstId collision_line(double x1, double y1, double x2, double y2, KindId kind, InstId self) {
    // The earliest created instance on the line, not the first one met along it; for that, take
    // the front of collision_line_list.
    return first_of(line_query(x1, y1, x2, y2, kind, self, true, false));
}

std::vector<InstId> collision_line_list(double x1, double y1, double x2, double y2, KindId kind,
                                        InstId self) {
    return line_query(x1, y1, x2, y2, kind, self, false, true);
}

InstId collision_point(double px, double py, KindId kind, InstId self) {
    return first_of(area_query(circle_shape(px, py, 0), kind, self, true));
}

std::vector<InstId> collision_point_list(double px, double py, KindId kind, InstId self,
                                         bool by_distance) {
    std::vector<InstId> ids = area_query(circle_shape(px, py, 0), kind, self, false);
    return by_distance ? by_distance_from(px, py, std::move(ids)) : ids;
}

InstId instance_nearest(double x, double y, KindId kind, InstId self) {
    InstId best = noone;
    double best_d2 = 0;
    auto visit = [&](Instance& i) {
        if (i.id == self) return;
        double dx = i.x - x, dy = i.y - y, d2 = dx * dx + dy * dy;
        // best_d2 means nothing until best is set, so the first candidate is taken
        // unconditionally. The strict comparison keeps the one visited earlier on a tie.
        if (best == noone || d2 < best_d2) {
            best = i.id;
            best_d2 = d2;
        }
    };
    for_each_instance(kind, [v = &visit](Instance& i) { (*v)(i); });
    return best;
}

}  // namespace plat
