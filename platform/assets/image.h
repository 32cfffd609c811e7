// RGBA pixel buffers (the drawing primitives that paint them are in canvas.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One pixel, straight (not premultiplied) alpha.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A w x h image, row-major, top row first.
struct Image {
    int w = 0;
    int h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height) : w(width), h(height), px(size_t(width) * size_t(height)) {}
    Rgba& at(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
    bool empty() const { return w <= 0 || h <= 0; }
};

// Writes an image to a PNG file; false (with a log line) on failure.
bool image_save_png(const Image& img, const std::string& path);

}  // namespace plat
