// The chasing star: a big bright disc (the game turns its hue per star system through a
// shader, so it is painted warm and saturated) and the soft glow drawn behind it, kept near
// white so it suits every hue.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "art/art.h"
#include "art/common.h"

namespace art {
namespace {

constexpr int kStarRadius = 640;
constexpr int kGlowRadius = 1024;  // as drawn
constexpr int kGlowPainted = int(kGlowRadius / kStarGlowDrawScale);
// The body is painted in bands of rows on their own, stacked in order as they come in.
constexpr int kBodyBands = 32;

// Rows [y0, y1) of the surface, which is soft, so it is painted at half size and scaled up.
plat::Image surface_rows(int y0, int y1) {
    const int half = kStarRadius + 2;
    const double hc = half / 2.0 + 0.5, hr = kStarRadius / 2.0 + 1;
    const plat::Rgba core = rgb(0xfff4c8), mid = rgb(0xffc040), limb = rgb(0xff6a10);
    const plat::Rgba hot = rgb(0xfffbe8), cool = rgb(0xff8a20);
    plat::Canvas surface(half, y1 - y0);
    // The band's own rows count from y0; the surface is worked out at the whole image's.
    surface.fill_circle(hc, hc - y0, hr, plat::Paint::custom([=](double x, double y) {
                            y += y0;
                            double dx = (x - hc) / hr, dy = (y - hc) / hr;
                            double mu = std::sqrt(std::max(0.0, 1 - dx * dx - dy * dy));
                            double t = std::sqrt(1 - mu);
                            plat::Rgba col =
                                t < 0.5 ? mix(core, mid, t * 2) : mix(mid, limb, t * 2 - 1);
                            // Granules: hotter cells and cooler lanes between them.
                            double g = plat::fractal_noise(77, x / 14, y / 14, 3) * 2 - 1;
                            return g > 0 ? mix(col, hot, 0.3 * g) : mix(col, cool, -0.25 * g);
                        }));
    return surface.take();
}

// Rows [y0, y1) of the body: the surface scaled up, with only the outline drawn at full size,
// to stay crisp and give the exact radius.
plat::Image star_body_rows(int y0, int y1) {
    const int half = kStarRadius + 2;
    const int size = 2 * kStarRadius + 3;
    const double c = kStarRadius + 1.5, r = kStarRadius + 0.5;
    plat::RowSpan reads = plat::image_scaled_reads(half, size, y0, y1);
    plat::Image band = plat::image_scaled_rows(surface_rows(reads.first, reads.last), reads.first,
                                               half, size, size, y0, y1);
    // Pixels well inside the outline, closer than r - 2 to the centre, become opaque without
    // their distance worked out.
    const double inner = r - 2;
    for (int y = y0; y < y1; ++y) {
        double dy = y + 0.5 - c;
        int in0 = size, in1 = size;
        if (std::abs(dy) < inner) {
            double w = std::sqrt(inner * inner - dy * dy);
            in0 = int(std::ceil(c - w - 0.5)) + 1;
            in1 = std::max(in0, int(std::floor(c + w - 0.5)));
        }
        for (int x = 0; x < size; ++x) {
            plat::Rgba& px = band.at(x, y - y0);
            if (x >= in0 && x < in1) {
                px.a = 255;
                continue;
            }
            double dx = x + 0.5 - c;
            double d = std::sqrt(dx * dx + dy * dy) - r;
            px = d >= 0.5 ? plat::Rgba{} : with_alpha(px, std::min(1.0, 0.5 - d));
        }
    }
    plat::Canvas cv(std::move(band));
    // A thin bright edge keeps the outline clear against the glow.
    cv.ring(c, c - y0, r - 6, r, rgb(0xffd080, 0.5));
    return cv.take();
}

// Smooth and large, so it is read from a table by squared distance rather than computed
// per pixel. One job: its work is mostly the first touch of its 16 MB, so each pixel is
// written once, in order, rather than cleared first.
plat::Image star_glow() {
    const int size = 2 * kGlowPainted;
    const double c = kGlowPainted, r = kGlowPainted;
    const double edge = double(kStarRadius) / kGlowRadius;  // the star's outline, as t
    const double k = 3.2, tail = std::exp(-k);
    const plat::Rgba near_c = rgb(0xfff6e8), far_c = rgb(0xffe4c8);
    constexpr int kSteps = 4096;
    std::vector<plat::Rgba> table(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        double t = std::sqrt(double(i) / kSteps);
        double u = std::clamp((t - edge) / (1 - edge), 0.0, 1.0);
        double a = 0.8 * (std::exp(-k * u) - tail) / (1 - tail);
        table[size_t(i)] = with_alpha(mix(near_c, far_c, u), a);
    }
    // Mirrored about both middle lines, where the distance is the same to the last bit: only
    // the top left quarter is worked out.
    plat::Image img;
    img.w = img.h = size;
    img.px.reserve(size_t(size) * size_t(size));
    for (int y = 0; y < size; ++y) {
        if (y >= size / 2) {
            size_t mirror = size_t(size - 1 - y) * size_t(size);
            for (size_t x = 0; x < size_t(size); ++x) {
                plat::Rgba v = img.px[mirror + x];
                img.px.push_back(v);
            }
            continue;
        }
        for (int x = 0; x < size / 2; ++x) {
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            double t2 = (dx * dx + dy * dy) / (r * r);
            img.px.push_back(t2 < 1 ? table[size_t(t2 * kSteps)] : plat::Rgba{});
        }
        size_t row = size_t(y) * size_t(size);
        for (int x = size / 2; x < size; ++x) {
            plat::Rgba v = img.px[row + size_t(size - 1 - x)];
            img.px.push_back(v);
        }
    }
    return img;
}

// Bands of `size` rows in `bands` parts, each painted by `rows(y0, y1)`, stacked into one sprite
// as they come in. The bands are taken up early: painting them is the longest job at start.
void plan_bands(Jobs& jobs, const char* name, int size, int bands, double origin,
                plat::MaskShape mask, std::function<plat::Image(int, int)> rows) {
    struct Shared {
        explicit Shared(int bands) : parts(size_t(bands)), order(bands) {}
        std::vector<plat::Image> parts;
        InOrder order;
        plat::Image img;
    };
    auto shared = std::make_shared<Shared>(bands);
    auto row_of = [size, bands](int b) { return int(int64_t(size) * b / bands); };
    auto part = [=](int b) {
        shared->parts[size_t(b)] = rows(row_of(b), row_of(b + 1));
        shared->order.done(b, [&](int i) {
            // Appended rather than copied over a cleared image: that would write it all twice.
            plat::Image& img = shared->img;
            plat::Image& band = shared->parts[size_t(i)];
            if (i == 0) {
                img.w = band.w;
                img.h = size;
                img.px.reserve(size_t(img.w) * size_t(size));
            }
            img.px.insert(img.px.end(), band.px.begin(), band.px.end());
            band = plat::Image();
        });
    };
    jobs.add_split(
        bands, part,
        [=](Made& m) {
            m.sprites.push_back(sprite_def(name, std::move(shared->img), origin, origin, mask));
        },
        Jobs::Start::early);
}

}  // namespace

void plan_star(Jobs& jobs) {
    plan_bands(jobs, "spr_star", 2 * kStarRadius + 3, kBodyBands, kStarRadius + 1.5,
               plat::MaskShape::circle, star_body_rows);
    // The longest piece of the start-up painting.
    add_sprite(jobs, "spr_star_glow", star_glow, kGlowPainted, kGlowPainted, plat::MaskShape::box,
               Jobs::Start::first);
}

}  // namespace art
