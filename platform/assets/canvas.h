// Antialiased drawing into RGBA images, for the art the game paints from code at start.
// Coordinates are pixels with y down; pixel (x, y) covers [x, x+1) x [y, y+1).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/assets/image.h"

namespace plat {

struct Point {
    double x = 0, y = 0;
};

struct ColorStop {
    double t = 0;  // 0 at the gradient's start, 1 at its end
    Rgba c;
};

// What a shape is filled with: a flat colour, a gradient, or any function of the position.
class Paint {
  public:
    Paint(Rgba c);  // implicit, so a colour can be passed wherever a paint is expected
    static Paint linear(Point from, Point to, std::vector<ColorStop> stops);
    static Paint radial(Point centre, double radius, std::vector<ColorStop> stops);
    static Paint custom(std::function<Rgba(double x, double y)> fn);

    Rgba at(double x, double y) const;

  private:
    enum class Kind { solid, linear, radial, custom };
    Paint() = default;
    Rgba stop_colour(double t) const;

    Kind kind_ = Kind::solid;
    Rgba solid_;
    Point a_, b_;
    double radius_ = 1;
    std::vector<ColorStop> stops_;
    std::function<Rgba(double, double)> fn_;
};

// How drawn pixels combine with those already there (all in straight alpha).
enum class Blend {
    over,   // source-over
    atop,   // only where the image already has alpha, which stays as it was
    add,    // adds light: for glows over other art
    erase,  // cuts the shape's coverage out of the image
};

// Lighting of a ball. The light vector points from the surface toward the light
// (x right, y down, z out of the image) and need not be normalised.
struct SphereLight {
    double lx = -0.55, ly = -0.65, lz = 0.55;
    double ambient = 0.3;
    double diffuse = 0.85;
    double highlight = 0.35;  // strength of the specular spot
    double shininess = 30;
    double rim_dark = 0.45;                 // darkening toward the outline
    Rgba rim_color{0, 0, 0, 0};             // an edge light; alpha is its strength
    double rim_from_x = 0, rim_from_y = 0;  // side the rim light comes from; 0, 0 all round
};

class Canvas {
  public:
    Canvas(int w, int h);
    explicit Canvas(Image img);

    int width() const { return img_.w; }
    int height() const { return img_.h; }
    const Image& image() const { return img_; }
    Image take() { return std::move(img_); }

    void set_blend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }
    void clear(Rgba c = {});

    void fill_rect(double x, double y, double w, double h, const Paint& p);
    void fill_rounded_rect(double x, double y, double w, double h, double radius, const Paint& p);
    void fill_circle(double cx, double cy, double r, const Paint& p);
    // An ellipse turned by `angle` radians (clockwise on screen).
    void fill_ellipse(double cx, double cy, double rx, double ry, double angle, const Paint& p);
    void ring(double cx, double cy, double r_inner, double r_outer, const Paint& p);
    // Any simple polygon (non-zero winding, so self-overlaps fill too).
    void fill_polygon(const std::vector<Point>& pts, const Paint& p);
    // A line `width` thick with round caps.
    void stroke_line(Point a, Point b, double width, const Paint& p);
    // Soft light: alpha falls from the colour's alpha at the centre to 0 at `radius`;
    // a larger `softness` concentrates it toward the centre.
    void glow(double cx, double cy, double radius, Rgba c, double softness = 3.0);

    // A lit ball: the albedo painted as a disc, then lit.
    void shaded_sphere(double cx, double cy, double r, const Paint& albedo, const SphereLight& l);
    // Lights what is already painted inside the disc as if it were a ball; alpha is kept.
    void light_sphere(double cx, double cy, double r, const SphereLight& l);

  private:
    template <class Coverage>
    void fill_coverage(int x0, int y0, int x1, int y1, const Paint& p, Coverage cov);
    void put(int x, int y, Rgba src, double coverage);

    Image img_;
    Blend blend_ = Blend::over;
};

// Deterministic noise from a seed; no shared random state. Lattice spacing is 1 unit.
double value_noise(uint32_t seed, double x, double y);  // smooth, in [0, 1]
double fractal_noise(uint32_t seed, double x, double y, int octaves, double persistence = 0.5);
// A number in [0, 1) fixed by (seed, n): for placing details reproducibly.
double hash_unit(uint32_t seed, uint32_t n);

// Resampled copy (area average when shrinking, bilinear when growing); empty for w or h < 1.
Image image_scaled(const Image& src, int w, int h);

// A large scale made in bands of rows, each band on its own: rows [y0, y1) of a scale from
// src_h rows to h read the source rows [first, last); `image_scaled_rows` makes those rows from
// a source image holding only rows [src_y0, src_y0 + src.h) of the src_h. Bands put together
// are exactly image_scaled's image.
struct RowSpan {
    int first = 0, last = 0;
};
RowSpan image_scaled_reads(int src_h, int h, int y0, int y1);
Image image_scaled_rows(const Image& src, int src_y0, int src_h, int w, int h, int y0, int y1);

}  // namespace plat
