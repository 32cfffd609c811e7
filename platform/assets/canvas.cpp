/*
 * Draws antialiased shapes, lighting and noise into an RGBA image in memory, and rescales images.
 * A shape hands fill_coverage a pixel box and a function giving the covered share at a pixel
 * centre; covered pixels take their colour from the Paint at that centre and go through put, which
 * applies the canvas's current blend mode. The polygon fill gathers its coverage row by row but
 * ends in put too, while clear and light_sphere write pixels directly and ignore the blend mode.
 * Pixels are stored with colour not multiplied by alpha, so the mixing code weights by alpha and
 * divides it out again.
 */
#include "platform/assets/canvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace plat {
namespace {

double clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// std::hypot guards against overflow we never meet, at several times the cost.
double len(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Rounds to nearest after the range checks, so 127.5 gives 128 and adding the half can't run past
// 255.
uint8_t to_byte(double v) {
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return uint8_t(v + 0.5);
}

// Coverage of a pixel whose centre lies `d` pixels outside a shape's edge (negative inside).
double edge_coverage(double d) {
    // A ramp one pixel wide centred on the edge: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5 gives
    // 0. Shapes therefore need bounds at least half a pixel beyond their outline.
    return clamp01(0.5 - d);
}

// Each step can be undone (a shifted xor or an odd multiplier), so two different inputs never give
// the same output.
uint32_t mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// A light hash: value noise only needs the lattice values to look unrelated.
uint32_t lattice(uint32_t seed, int x, int y) {
    // The casts let negative lattice coordinates wrap in a defined way, so noise carries on across
    // zero.
    uint32_t h = uint32_t(x) * 0x8DA6B343U ^ uint32_t(y) * 0xD8163841U ^ seed * 0xCB1AB31FU;
    h = (h ^ (h >> 15)) * 0x2C1B3C6DU;
    return h ^ (h >> 12);
}

double fade(double t) {
    // Runs from 0 to 1 with slope and curvature zero at both ends, so neighbouring noise cells
    // join without a visible crease. fade(0.5) is 0.5.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The columns [x0, x1) of row y whose pixel centres can lie within `reach` of (cx, cy), a pixel
// wider each side so rounding never drops one; false when the row lies beyond it.
bool disc_columns(double cx, double cy, double reach, int y, int& x0, int& x1) {
    double dy = y + 0.5 - cy;
    // Written as a negated comparison so that a NaN is turned away as well.
    if (!(std::abs(dy) < reach)) return false;
    double w = std::sqrt(reach * reach - dy * dy);
    x0 = int(std::floor(cx - w - 0.5)) - 1;
    // The end is exclusive, hence one more than on the left. With cx = 10 and w = 3 the columns
    // are 5 to 14, around the 7 to 12 really needed.
    x1 = int(std::ceil(cx + w - 0.5)) + 2;
    return true;
}

struct Px {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

// Filter taps of one axis of a resample: shrinking averages the source pixels each output
// pixel covers; growing interpolates between the two nearest. Output o (of those from o0) reads
// inputs first + k, k < count, weighted w[start + k]; one flat table, not a vector per pixel.
struct Taps {
    struct Tap {
        int first = 0, start = 0, count = 0;
    };
    int o0 = 0;
    std::vector<Tap> tap;
    std::vector<float> w;
    // `o` is an output index of the whole scale, not of this table; it must lie in the range the
    // table was made for.
    const Tap& at(int o) const { return tap[size_t(o - o0)]; }
};

// Taps of outputs [o0, o1) of a scale from `in` to `out`.
Taps make_taps(int in, int out, int o0, int o1) {
    Taps taps;
    taps.o0 = o0;
    taps.tap.resize(size_t(std::max(0, o1 - o0)));
    // `out` must not be zero; the callers return before this for an empty output.
    double scale = double(in) / out;
    for (int o = o0; o < o1; ++o) {
        Taps::Tap& t = taps.tap[size_t(o - o0)];
        t.start = int(taps.w.size());
        if (scale > 1) {
            // Each weight is the overlap of a source pixel with the output pixel's span, so the
            // weights sum to 1. From 5 to 2 pixels the scale is 2.5: output 0 takes pixels 0, 1, 2
            // at 0.4, 0.4, 0.2 and output 1 takes pixels 2, 3, 4 at 0.2, 0.4, 0.4.
            double lo = o * scale, hi = (o + 1) * scale;
            t.first = int(std::floor(lo));
            for (int i = t.first; i < in && i < hi; ++i)
                taps.w.push_back(float((std::min(hi, i + 1.0) - std::max(lo, double(i))) / scale));
        } else {
            // Pixel centres are lined up, so taps can fall outside the input and readers must
            // clamp them. From 2 to 4 pixels, output 0 has c = -0.25: first is -1, with weights
            // 0.25 and 0.75. At equal sizes f is 0 and the pixel is copied.
            double c = (o + 0.5) * scale - 0.5;
            t.first = int(std::floor(c));
            double f = c - t.first;
            taps.w.push_back(float(1 - f));
            taps.w.push_back(float(f));
        }
        t.count = int(taps.w.size()) - t.start;
    }
    return taps;
}

}  // namespace

// ---- Paint

Paint::Paint(Rgba c) : kind_(Kind::solid), solid_(c) {}

Paint Paint::linear(Point from, Point to, std::vector<ColorStop> stops) {
    Paint p;
    p.kind_ = Kind::linear;
    p.a_ = from;
    p.b_ = to;
    p.stops_ = std::move(stops);
    // stop_colour needs ascending stops. The sort is stable so that two stops at the same t keep
    // the caller's order, which makes a hard colour change there.
    std::stable_sort(p.stops_.begin(), p.stops_.end(),
                     [](const ColorStop& l, const ColorStop& r) { return l.t < r.t; });
    return p;
}

Paint Paint::radial(Point centre, double radius, std::vector<ColorStop> stops) {
    // Goes through linear for the sorted stops; a_ then serves as the centre.
    Paint p = linear(centre, centre, std::move(stops));
    p.kind_ = Kind::radial;
    // Keeps the division in at() from being by zero. With so tiny a radius, practically every
    // pixel beyond the centre takes the last stop.
    p.radius_ = radius > 0 ? radius : 1e-9;
    return p;
}

// `fn` must be callable. The canvas calls it with pixel-centre coordinates, such as 0.5 for column
// 0, and only for pixels that have some coverage.
Paint Paint::custom(std::function<Rgba(double x, double y)> fn) {
    assert(fn);
    Paint p;
    p.kind_ = Kind::custom;
    p.fn_ = std::move(fn);
    return p;
}

Rgba Paint::stop_colour(double t) const {
    if (stops_.empty()) return Rgba{};
    if (t <= stops_.front().t) return stops_.front().c;
    if (t >= stops_.back().t) return stops_.back().c;
    // The two returns above leave t strictly between the first and last stop, so the search ends
    // inside the list and a single stop never gets here.
    size_t i = 1;
    while (stops_[i].t < t) ++i;
    const ColorStop& s0 = stops_[i - 1];
    const ColorStop& s1 = stops_[i];
    double span = s1.t - s0.t;
    double f = span > 0 ? (t - s0.t) / span : 1;
    // Mixed premultiplied, so a fade to a transparent stop keeps its colour instead of greying.
    double a0 = s0.c.a / 255.0, a1 = s1.c.a / 255.0;
    double a = a0 + (a1 - a0) * f;
    // Avoids dividing by a zero alpha below, yet keeps a colour in the transparent result.
    if (a <= 0) return Rgba{s1.c.r, s1.c.g, s1.c.b, 0};
    auto ch = [&](uint8_t c0, uint8_t c1) {
        // Opaque red to transparent blue at f = 0.5: a is 0.5, red is 127.5 / 0.5 = 255 and blue
        // is 0, so the result is pure red at half alpha.
        return to_byte((c0 * a0 + (c1 * a1 - c0 * a0) * f) / a);
    };
    return Rgba{ch(s0.c.r, s1.c.r), ch(s0.c.g, s1.c.g), ch(s0.c.b, s1.c.b), to_byte(a * 255)};
}

Rgba Paint::at(double x, double y) const {
    switch (kind_) {
        case Kind::solid:
            return solid_;
        case Kind::linear: {
            double dx = b_.x - a_.x, dy = b_.y - a_.y;
            double len2 = dx * dx + dy * dy;
            // The position projected on the line from a_ to b_: 0 at a_, 1 at b_, and beyond that
            // range past the ends, where stop_colour holds the end colours. Coinciding ends give
            // the first stop.
            double t = len2 > 0 ? ((x - a_.x) * dx + (y - a_.y) * dy) / len2 : 0;
            return stop_colour(t);
        }
        case Kind::radial:
            return stop_colour(len(x - a_.x, y - a_.y) / radius_);
        case Kind::custom:
            return fn_(x, y);
    }
    return solid_;
}

// ---- Canvas

Canvas::Canvas(int w, int h) : img_(std::max(0, w), std::max(0, h)) {}

Canvas::Canvas(Image img) : img_(std::move(img)) {}

// Replaces alpha as well as colour, so a transparent colour empties the canvas.
void Canvas::clear(Rgba c) {
    std::fill(img_.px.begin(), img_.px.end(), c);
}

// Blends one source colour into a pixel, its alpha scaled by coverage (0 to 1). The position must
// be inside the image; callers clip first.
void Canvas::put(int x, int y, Rgba src, double coverage) {
    Rgba& d = img_.at(x, y);
    double sa = src.a / 255.0 * coverage;
    if (sa <= 0) return;
    double da = d.a / 255.0;
    switch (blend_) {
        case Blend::over: {
            // A full source hides what is below, and an empty pixel has no colour worth mixing, so
            // the source colour goes in without rounding loss.
            if (sa >= 1 || d.a == 0) {
                d = Rgba{src.r, src.g, src.b, to_byte(sa * 255)};
                break;
            }
            double oa = sa + da * (1 - sa);
            // What still shows of the old pixel. With sa = da = 0.5, kd is 0.25 and oa 0.75: red
            // over blue gives red 170, blue 85. oa can't be zero, as sa is above zero here.
            double kd = da * (1 - sa);
            d = Rgba{to_byte((src.r * sa + d.r * kd) / oa), to_byte((src.g * sa + d.g * kd) / oa),
                     to_byte((src.b * sa + d.b * kd) / oa), to_byte(oa * 255)};
            break;
        }
        // Paints only on what is already there: the pixel's alpha stays as it was, so the drawn
        // outline is kept.
        case Blend::atop:
            if (d.a == 0) return;
            d.r = to_byte(src.r * sa + d.r * (1 - sa));
            d.g = to_byte(src.g * sa + d.g * (1 - sa));
            d.b = to_byte(src.b * sa + d.b * (1 - sa));
            break;
        case Blend::add: {
            // Alpha stops at 1 while the colour sums go on growing. Two opaque greys of 100 give
            // 200, and to_byte caps brighter sums at 255.
            double oa = std::min(1.0, sa + da);
            d = Rgba{to_byte((src.r * sa + d.r * da) / oa), to_byte((src.g * sa + d.g * da) / oa),
                     to_byte((src.b * sa + d.b * da) / oa), to_byte(oa * 255)};
            break;
        }
        case Blend::erase:
            // Only the source's alpha and coverage count, not its colour: alpha 200 with sa = 0.25
            // becomes 150. The colour bytes stay.
            d.a = to_byte(d.a * (1 - sa));
            break;
    }
}

template <class Coverage>
void Canvas::fill_coverage(int x0, int y0, int x1, int y1, const Paint& p, Coverage cov) {
    // Callers may pass bounds reaching outside the image; this clip is what lets put index without
    // a check.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img_.w);
    y1 = std::min(y1, img_.h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double c = cov(px, py);
            if (c > 0) put(x, y, p.at(px, py), c);
        }
}

void Canvas::fill_rect(double x, double y, double w, double h, const Paint& p) {
    if (!(w > 0 && h > 0)) return;
    double xe = x + w, ye = y + h;
    auto overlap = [](double lo, double hi, double c) {
        // The length of the pixel's unit interval inside the rectangle; the product of both axes
        // is the exact covered area. From 1.25 to 3.25, columns 1, 2 and 3 get 0.75, 1 and 0.25.
        return std::max(0.0, std::min(hi, c + 0.5) - std::max(lo, c - 0.5));
    };
    fill_coverage(int(std::floor(x)), int(std::floor(y)), int(std::ceil(xe)), int(std::ceil(ye)), p,
                  [&](double px, double py) { return overlap(x, xe, px) * overlap(y, ye, py); });
}

void Canvas::fill_rounded_rect(double x, double y, double w, double h, double radius,
                               const Paint& p) {
    if (!(w > 0 && h > 0)) return;
    // A radius beyond half the shorter side is cut to it, giving round ends; it also keeps hx and
    // hy from going negative.
    double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    fill_coverage(int(std::floor(x)), int(std::floor(y)), int(std::ceil(x + w)),
                  int(std::ceil(y + h)), p, [&](double px, double py) {
                      // Signed distance to the outline, measured from an inner rectangle shrunk by
                      // r. For a 10 by 10 square at the origin with r = 2, the point (9.5, 9.5)
                      // has qx = qy = 1.5, so the distance is 2.12 - 2 = 0.12 and the coverage
                      // about 0.38.
                      double qx = std::abs(px - cx) - hx, qy = std::abs(py - cy) - hy;
                      double out = len(std::max(qx, 0.0), std::max(qy, 0.0));
                      return edge_coverage(out + std::min(std::max(qx, qy), 0.0) - r);
                  });
}

// Discs and rings are filled row by row over the columns they can reach (a pixel more than
// their antialiased edge), not over their whole square: the star's ring is 1285 px across.
void Canvas::fill_circle(double cx, double cy, double r, const Paint& p) {
    if (!(r > 0)) return;
    auto cov = [&](double px, double py) { return edge_coverage(len(px - cx, py - cy) - r); };
    // Coverage is already zero half a pixel outside r, so trimming the row's columns to this box
    // loses nothing.
    int bx0 = int(std::floor(cx - r - 1)), bx1 = int(std::ceil(cx + r + 1));
    int by0 = std::max(0, int(std::floor(cy - r - 1))),
        by1 = std::min(img_.h, int(std::ceil(cy + r + 1)));
    for (int y = by0, x0, x1; y < by1; ++y)
        if (disc_columns(cx, cy, r + 1.5, y, x0, x1))
            fill_coverage(std::max(x0, bx0), y, std::min(x1, bx1), y + 1, p, cov);
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, double angle,
                          const Paint& p) {
    if (!(rx > 0 && ry > 0)) return;
    double c = std::cos(angle), s = std::sin(angle);
    double reach = std::max(rx, ry) + 1;
    fill_coverage(int(std::floor(cx - reach)), int(std::floor(cy - reach)),
                  int(std::ceil(cx + reach)), int(std::ceil(cy + reach)), p,
                  [&](double px, double py) {
                      double dx = px - cx, dy = py - cy;
                      // Turns the offset back by `angle` (radians) into the ellipse's own axes; rx
                      // lies along the direction (c, s).
                      double u = c * dx + s * dy, v = -s * dx + c * dy;
                      // k0 is 1 on the outline, and k0 * (k0 - 1) / k1 estimates the distance to
                      // it in pixels. With rx = ry = r it comes to exactly the distance from the
                      // centre less r.
                      double k0 = len(u / rx, v / ry);
                      double k1 = len(u / (rx * rx), v / (ry * ry));
                      // k1 is zero at the very centre, where the estimate would be 0 / 0; that
                      // point is inside.
                      if (k1 <= 0) return 1.0;
                      return edge_coverage(k0 * (k0 - 1) / k1);
                  });
}

void Canvas::ring(double cx, double cy, double r_inner, double r_outer, const Paint& p) {
    // The radii may come in either order. Equal ones leave a thin line whose coverage is at most a
    // half.
    if (r_inner > r_outer) std::swap(r_inner, r_outer);
    if (!(r_outer > 0)) return;
    double mid = (r_inner + r_outer) / 2, half = (r_outer - r_inner) / 2;
    auto cov = [&](double px, double py) {
        // Distance from the middle circle less half the band: radii 8 and 12 give mid 10 and half
        // 2, so a point 12.5 from the centre gets 0.5, which is no coverage.
        return edge_coverage(std::abs(len(px - cx, py - cy) - mid) - half);
    };
    int bx0 = int(std::floor(cx - r_outer - 1)), bx1 = int(std::ceil(cx + r_outer + 1));
    int by0 = std::max(0, int(std::floor(cy - r_outer - 1))),
        by1 = std::min(img_.h, int(std::ceil(cy + r_outer + 1)));
    // Columns well inside the hole, whose centres lie closer than r_inner - 1.5, are skipped.
    const double hole = r_inner - 1.5;
    for (int y = by0, x0, x1; y < by1; ++y) {
        if (!disc_columns(cx, cy, r_outer + 1.5, y, x0, x1)) continue;
        x0 = std::max(x0, bx0);
        x1 = std::min(x1, bx1);
        double dy = y + 0.5 - cy;
        if (hole > 0 && std::abs(dy) < hole) {
            double w = std::sqrt(hole * hole - dy * dy);
            // skip0 is the first column left out and skip1 the first drawn again, each a column
            // short of the hole's limit against rounding. With cx = 100 and w = 10, columns 91 to
            // 108 are skipped.
            int skip0 = int(std::ceil(cx - w - 0.5)) + 1, skip1 = int(std::floor(cx + w - 0.5));
            // Only a real gap splits the row. Otherwise the two parts could overlap, and a
            // translucent paint would be blended twice.
            if (skip0 < skip1) {
                fill_coverage(x0, y, std::min(x1, skip0), y + 1, p, cov);
                fill_coverage(std::max(x0, skip1), y, x1, y + 1, p, cov);
                continue;
            }
        }
        fill_coverage(x0, y, x1, y + 1, p, cov);
    }
}

void Canvas::stroke_line(Point a, Point b, double width, const Paint& p) {
    if (!(width > 0)) return;
    double hw = width / 2;
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    fill_coverage(int(std::floor(std::min(a.x, b.x) - hw - 1)),
                  int(std::floor(std::min(a.y, b.y) - hw - 1)),
                  int(std::ceil(std::max(a.x, b.x) + hw + 1)),
                  int(std::ceil(std::max(a.y, b.y) + hw + 1)), p, [&](double px, double py) {
                      // The nearest point of the segment, held to its ends, which gives round caps
                      // reaching half a width past a and b. Coinciding ends draw a dot.
                      double t = len2 > 0 ? clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0;
                      return edge_coverage(len(px - a.x - t * dx, py - a.y - t * dy) - hw);
                  });
}

// Fills by non-zero winding, with the last point joined to the first. One point that isn't finite
// drops the whole polygon, since its bounds could not be turned into pixel indices.
void Canvas::fill_polygon(const std::vector<Point>& pts, const Paint& p) {
    if (pts.size() < 3 || img_.empty()) return;
    double minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
    for (const Point& q : pts) {
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return;
        minx = std::min(minx, q.x);
        maxx = std::max(maxx, q.x);
        miny = std::min(miny, q.y);
        maxy = std::max(maxy, q.y);
    }
    int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(img_.w, int(std::ceil(maxx)) + 1);
    int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(img_.h, int(std::ceil(maxy)) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    // Four sub-scanlines per row, each span's horizontal coverage exact.
    constexpr int kSub = 4;
    std::vector<double> cov(size_t(x1 - x0) + 1);
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    // Adds one span of a sub-scanline, with partial shares in its end columns. From 1.25 to 3.5
    // with w = 0.25, columns 1, 2 and 3 gain 0.1875, 0.25 and 0.125.
    auto add_span = [&](double a, double b, double w) {
        a = std::max(a, double(x0));
        b = std::min(b, double(x1));
        if (b <= a) return;
        int ia = int(std::floor(a)), ib = int(std::floor(b));
        if (ia == ib) {
            cov[size_t(ia - x0)] += (b - a) * w;
            return;
        }
        cov[size_t(ia - x0)] += (ia + 1 - a) * w;
        for (int i = ia + 1; i < ib; ++i) cov[size_t(i - x0)] += w;
        // A span ending exactly at x1 has no part in that column.
        if (ib < x1) cov[size_t(ib - x0)] += (b - ib) * w;
    };
    for (int y = y0; y < y1; ++y) {
        std::fill(cov.begin(), cov.end(), 0.0);
        for (int s = 0; s < kSub; ++s) {
            double sy = y + (s + 0.5) / kSub;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Point& u = pts[i];
                const Point& v = pts[(i + 1) % pts.size()];
                // A horizontal edge crosses no sub-scanline, and the division below would be by
                // zero.
                if (u.y == v.y) continue;
                bool down = u.y < v.y;
                double lo = down ? u.y : v.y, hi = down ? v.y : u.y;
                // The lower end counts and the upper one doesn't, so a corner where two edges
                // carry on in the same direction is crossed once, not twice, and the winding
                // returns to 0 at the row's end.
                if (sy < lo || sy >= hi) continue;
                xs.push_back({u.x + (sy - u.y) * (v.x - u.x) / (v.y - u.y), down ? 1 : -1});
            }
            std::sort(xs.begin(), xs.end(),
                      [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].dir;
                // Each stretch with non-zero winding is added once, so overlapping parts aren't
                // counted double and the drawing direction of the points doesn't matter.
                if (winding != 0) add_span(xs[i].x, xs[i + 1].x, 1.0 / kSub);
            }
        }
        for (int x = x0; x < x1; ++x) {
            // Four full sub-scanlines already make 1; the cap takes off what rounding adds.
            double c = std::min(1.0, cov[size_t(x - x0)]);
            if (c > 0) put(x, y, p.at(x + 0.5, y + 0.5), c);
        }
    }
}

void Canvas::glow(double cx, double cy, double radius, Rgba c, double softness) {
    if (!(radius > 0)) return;
    double k = std::max(0.0, softness);
    // The falloff's value at the rim. Subtracting it brings the glow to exactly 0 there, and
    // dividing by 1 - tail restores 1 at the centre.
    double tail = std::exp(-k);
    fill_coverage(
        int(std::floor(cx - radius)), int(std::floor(cy - radius)), int(std::ceil(cx + radius)),
        int(std::ceil(cy + radius)), Paint(c), [&](double px, double py) {
            double t2 = ((px - cx) * (px - cx) + (py - cy) * (py - cy)) / (radius * radius);
            if (t2 >= 1) return 0.0;
            // With k near zero the formula below tends to 0 / 0; 1 - t2 is its limit.
            if (k < 1e-6) return 1 - t2;
            return (std::exp(-k * t2) - tail) / (1 - tail);
        });
}

void Canvas::shaded_sphere(double cx, double cy, double r, const Paint& albedo,
                           const SphereLight& l) {
    // Colour first: light_sphere scales the colours it finds. This fill still follows the current
    // blend mode.
    fill_circle(cx, cy, r, albedo);
    light_sphere(cx, cy, r, l);
}

// Relights what is already drawn inside the circle: empty pixels are skipped and alpha is kept, so
// it also works on a ball with artwork painted on it.
void Canvas::light_sphere(double cx, double cy, double r, const SphereLight& l) {
    if (!(r > 0)) return;
    double ln = std::sqrt(l.lx * l.lx + l.ly * l.ly + l.lz * l.lz);
    // A zero light vector stays zero, so the diffuse part adds nothing.
    if (ln <= 0) ln = 1;
    double lx = l.lx / ln, ly = l.ly / ln, lz = l.lz / ln;
    // Half vector toward a viewer straight out of the image.
    double hx = lx, hy = ly, hz = lz + 1, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    hx /= hn;
    hy /= hn;
    hz /= hn;
    // A whole shininess (every ball the art lights) is a few multiplications, not a pow: a few
    // parts in 10^15 off it at most, which no pixel of the art shows.
    const int whole = l.shininess >= 1 && l.shininess <= 64 && l.shininess == int(l.shininess)
                          ? int(l.shininess)
                          : 0;
    auto shine = [&](double nh) {
        if (whole == 0) return std::pow(nh, l.shininess);
        double p = 1, b = nh;
        // Powers by repeated squaring: for 10, p picks up nh squared and then nh to the eighth.
        for (int e = whole; e > 0; e >>= 1, b *= b)
            if (e & 1) p *= b;
        return p;
    };
    double rfx = l.rim_from_x, rfy = l.rim_from_y, rfn = len(rfx, rfy);
    double rim_k = l.rim_color.a / 255.0;

    int x0 = std::max(0, int(std::floor(cx - r - 1))),
        x1 = std::min(img_.w, int(std::ceil(cx + r + 1)));
    int y0 = std::max(0, int(std::floor(cy - r - 1))),
        y1 = std::min(img_.h, int(std::ceil(cy + r + 1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba& d = img_.at(x, y);
            if (d.a == 0) continue;
            double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            double dist = len(dx, dy);
            double cov = edge_coverage((dist - 1) * r);
            if (cov <= 0) continue;
            // Centres up to half a pixel outside the ball still have coverage; they are shaded as
            // points on the rim.
            if (dist > 1) {
                dx /= dist;
                dy /= dist;
            }
            // The surface normal's part toward the viewer: 1 in the middle, 0 at the rim, 0.8 at
            // dx = 0.6, dy = 0.
            double nz = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
            double diff = std::max(0.0, dx * lx + dy * ly + nz * lz);
            // The second factor darkens toward the rim and leaves the middle alone. With rim_dark
            // = 0.5 and nz = 0.75 it is 1 - 0.5 * 0.25 * 0.5 = 0.9375.
            double lit =
                (l.ambient + l.diffuse * diff) * (1 - l.rim_dark * (1 - nz) * std::sqrt(1 - nz));
            double nh = dx * hx + dy * hy + nz * hz;
            // The limit also keeps a negative nh away from pow, which has no real result for it
            // with a fractional exponent.
            double specular = nh > 0.2 ? l.highlight * shine(nh) * 255 : 0;
            double rim = 0;
            if (rim_k > 0) {
                // Without a rim direction the rim light goes all round; with one it fades by the
                // angle to it and is zero on the far side.
                double dir = 1;
                if (rfn > 0) {
                    double nl = len(dx, dy);
                    dir = nl > 0 ? std::max(0.0, (dx * rfx + dy * rfy) / (nl * rfn)) : 0;
                }
                rim = rim_k * dir * (1 - nz) * (1 - nz) * (1 - nz);
            }
            auto ch = [&](uint8_t c, uint8_t rc) {
                double v = c * lit + specular + rc * rim;
                // At the antialiased edge only the covered share of the change is applied, so the
                // rest of the pixel keeps its earlier colour.
                return to_byte(c + (v - c) * cov);
            };
            d.r = ch(d.r, l.rim_color.r);
            d.g = ch(d.g, l.rim_color.g);
            d.b = ch(d.b, l.rim_color.b);
        }
}

// ---- noise

namespace {

// Inlined into the octave loop below: the art asks for a few million values at start.
[[gnu::always_inline]] inline double value_noise_at(uint32_t seed, double x, double y) {
    // Floor by hand: std::floor is a library call on baseline x86-64, and this is the hot path.
    int ix = int(x), iy = int(y);
    // The cast cuts toward zero, so a negative fraction needs one less: -1.25 becomes -1, then -2.
    // Whole negative numbers stay. Coordinates must fit an int.
    ix -= x < ix;
    iy -= y < iy;
    double u = fade(x - ix), v = fade(y - iy);
    constexpr double kInv = 1.0 / 4294967295.0;
    double a = lattice(seed, ix, iy) * kInv, b = lattice(seed, ix + 1, iy) * kInv;
    double c = lattice(seed, ix, iy + 1) * kInv, d = lattice(seed, ix + 1, iy + 1) * kInv;
    double top = a + (b - a) * u;
    return top + ((c + (d - c) * u) - top) * v;
}

}  // namespace

// The result lies between 0 and 1, and equal arguments give equal values.
double value_noise(uint32_t seed, double x, double y) {
    return value_noise_at(seed, x, y);
}

// Sums octaves of noise, each weighted `persistence` times the one before, and divides by the
// total weight to stay within 0 to 1 for weights that aren't negative. An octave count below 1 is
// taken as 1. Coordinates double with each octave, so large ones with many octaves can outgrow the
// int range the noise needs.
double fractal_noise(uint32_t seed, double x, double y, int octaves, double persistence) {
    // Each octave turned a little against the last, so the lattice never lines up into a grid.
    const double c = 0.8, s = 0.6;
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < std::max(1, octaves); ++o) {
        sum += amp * value_noise_at(seed + uint32_t(o) * 0x632BE5ABU, x, y);
        norm += amp;
        amp *= persistence;
        // Both are worked out before x and y change, since each needs the old pair. (0.8, 0.6) has
        // length 1, so the turn itself doesn't scale; the factor 2 does.
        double nx = (c * x - s * y) * 2 + 17.3, ny = (s * x + c * y) * 2 + 5.1;
        x = nx;
        y = ny;
    }
    return norm > 0 ? sum / norm : 0;
}

double hash_unit(uint32_t seed, uint32_t n) {
    // Dividing by 2^32 keeps the result below 1, so multiplying by a small count and cutting off
    // gives a valid index. The seed is mixed before `n` joins, so neighbouring seeds don't give
    // shifted copies of one series.
    return mix32(mix32(seed * 0x9E3779B1U + 0x7F4A7C15U) ^ (n * 0x85EBCA6BU)) / 4294967296.0;
}

// ---- scaling

Image image_scaled(const Image& src, int w, int h) {
    if (w < 1 || h < 1) return Image();
    return image_scaled_rows(src, 0, src.h, w, h, 0, h);
}

// Tells which source rows, end exclusive, image_scaled_rows will read for outputs [y0, y1). It
// must use the same taps and the same clamp as that function. From 100 rows to 50, outputs 10 and
// 11 read rows 20 to 23, so the span is 20 to 24.
RowSpan image_scaled_reads(int src_h, int h, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, h);
    if (src_h < 1 || y0 >= y1) return RowSpan{};
    Taps ty = make_taps(src_h, h, y0, y1);
    // Starts inside out, so the first row met sets both ends.
    RowSpan span{src_h, 0};
    for (int y = y0; y < y1; ++y) {
        const Taps::Tap& t = ty.at(y);
        for (int k = 0; k < t.count; ++k) {
            int row = std::clamp(t.first + k, 0, src_h - 1);
            span.first = std::min(span.first, row);
            span.last = std::max(span.last, row + 1);
        }
    }
    return span;
}

// Makes only output rows [y0, y1) of the full scale. `src` may be a strip whose first row is row
// src_y0 of an image src_h rows high, and it must hold every row image_scaled_reads names. The
// weights come from the full heights, so strips made separately fit together without a seam.
Image image_scaled_rows(const Image& src, int src_y0, int src_h, int w, int h, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, h);
    if (w < 1 || y0 >= y1) return Image();
    if (src.empty() || src_h < 1) return Image(w, y1 - y0);
    // Premultiplied, so transparent pixels lend no colour to their neighbours. Each alpha's
    // share is looked up rather than divided out for every tap.
    static const std::array<float, 256> kShare = [] {
        std::array<float, 256> t{};
        for (int a = 0; a < 256; ++a) t[size_t(a)] = a / 255.0f;
        return t;
    }();
    Taps tx = make_taps(src.w, w, 0, w), ty = make_taps(src_h, h, y0, y1);
    // Buffers are filled in order rather than cleared first: the star's are large.
    std::vector<Px> rows;
    // The horizontal pass covers every row of the strip given, so time and memory grow with its
    // height and not only with the rows asked for.
    rows.reserve(size_t(w) * size_t(src.h));
    for (int y = 0; y < src.h; ++y) {
        const Rgba* in = &src.at(0, y);
        for (int x = 0; x < w; ++x) {
            const Taps::Tap& t = tx.at(x);
            const float* wk = &tx.w[size_t(t.start)];
            Px acc;
            for (int k = 0; k < t.count; ++k) {
                const Rgba& c = in[std::clamp(t.first + k, 0, src.w - 1)];
                float a = kShare[c.a] * wk[k];
                acc.r += c.r * a;
                acc.g += c.g * a;
                acc.b += c.b * a;
                acc.a += a;
            }
            rows.push_back(acc);
        }
    }
    // Each output row is summed in floats first and only then written out as bytes, which the
    // compiler must assume could overwrite the floats.
    Image img(w, y1 - y0);
    std::vector<Px> line(static_cast<size_t>(w));
    for (int y = y0; y < y1; ++y) {
        std::fill(line.begin(), line.end(), Px{});
        const Taps::Tap& t = ty.at(y);
        for (int k = 0; k < t.count; ++k) {
            // Clamped against the full image first and only then shifted into the strip; the other
            // way round, the strip's edge would be taken for the image's edge.
            int row = std::clamp(t.first + k, 0, src_h - 1) - src_y0;
            assert(row >= 0 && row < src.h);
            const Px* r = &rows[size_t(row) * size_t(w)];
            float wk = ty.w[size_t(t.start + k)];
            for (int x = 0; x < w; ++x) {
                line[size_t(x)].r += r[x].r * wk;
                line[size_t(x)].g += r[x].g * wk;
                line[size_t(x)].b += r[x].b * wk;
                line[size_t(x)].a += r[x].a * wk;
            }
        }
        Rgba* out = &img.at(0, y - y0);
        for (int x = 0; x < w; ++x) {
            const Px& p = line[size_t(x)];
            // Nothing visible landed here, and the division below would be by zero.
            if (p.a <= 0) continue;
            float inv = 1.0f / p.a;
            // Alpha is divided out of the colours again. An opaque red pixel averaged with a
            // transparent one has red 127.5 and alpha 0.5, and comes out as red 255 with alpha
            // 128.
            out[x] = Rgba{to_byte(p.r * inv), to_byte(p.g * inv), to_byte(p.b * inv),
                          to_byte(p.a * 255)};
        }
    }
    return img;
}

}  // namespace plat
