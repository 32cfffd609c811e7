// Quads of one image blended straight into the target's pixels, for the offscreen backend: the
// region they cover is read back, drawn into here and written back. Each step follows what SDL's
// software renderer does with the same queued quads (an upright one becomes a scaled copy, any
// other two triangles), so the pictures are SDL's; its per-pixel loops are what is slow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/render_state.h"

namespace plat::render_detail {
namespace {

// x / 255 rounded down, for x up to 65534.
inline uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The target pixels being drawn, as ARGB8888 (the canvases' and surfaces' format).
struct Region {
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t* row(int y) { return px.data() + size_t(y - y0) * size_t(w); }
};

// The frame's texels by atlas texel, its edge repeated outwards as in the atlas.
struct Texels {
    const Rgba* px = nullptr;
    int w = 0, h = 0, x = 0, y = 0;
    int col(int ax) const { return std::clamp(ax - x, 0, w - 1); }
    int row(int ay) const { return std::clamp(ay - y, 0, h - 1); }
    const Rgba& at(int ax, int ay) const {
        return px[size_t(row(ay)) * size_t(w) + size_t(col(ax))];
    }
};

// What SDL modulates a texel with; a channel of 255 is left out, as SDL leaves it out.
struct Tint {
    uint32_t r = 255, g = 255, b = 255, a = 255;
    bool colour = false, alpha = false;
};

// A texel as SDL's generic blend (its triangles, and the copies it modulates) lays it over a
// pixel: modulated, then premultiplied, each step rounded down; `k` is what is left of the pixel.
struct Over {
    uint32_t src = 0, k = 255;  // src as ARGB8888
};

inline Over over_of(Rgba s, const Tint& t) {
    uint32_t r = s.r, g = s.g, b = s.b, a = s.a;
    if (t.colour) {
        r = div255(r * t.r);
        g = div255(g * t.g);
        b = div255(b * t.b);
    }
    if (t.alpha) a = div255(a * t.a);
    if (a < 255) {
        r = div255(r * a);
        g = div255(g * a);
        b = div255(b * a);
    }
    return Over{a << 24 | r << 16 | g << 8 | b, 255 - a};
}

// src + k * d / 255 per channel, two channels at a time: every product fits its 16 bits, and
// no sum carries, since a premultiplied channel is at most its alpha.
inline uint32_t lay(uint32_t d, const Over& o) {
    uint32_t rb = (d & 0x00FF00FF) * o.k, ag = ((d >> 8) & 0x00FF00FF) * o.k;
    rb = ((rb + 0x00010001 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    ag = ((ag + 0x00010001 + ((ag >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    return o.src + (rb | ag << 8);
}

// One texel laid over a run of pixels.
void lay_span(uint32_t* out, long long n, const Over& o) {
    if (o.k == 255 || n <= 0) return;  // clear: the pixels stay
    if (o.k == 0) {
        std::fill(out, out + n, o.src);  // opaque: what lay gives
        return;
    }
    long long x = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes; the sums stay within their bytes, as in lay.
    const __m128i k = _mm_set1_epi16(short(o.k)), src = _mm_set1_epi32(int(o.src));
    const __m128i one = _mm_set1_epi16(1), z = _mm_setzero_si128();
    auto div = [&one](__m128i v) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
        __m128i lo = div(_mm_mullo_epi16(_mm_unpacklo_epi8(d, z), k));
        __m128i hi = div(_mm_mullo_epi16(_mm_unpackhi_epi8(d, z), k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; x < n; ++x) out[x] = lay(out[x], o);
}

inline void blend_tinted(uint32_t& d, Rgba s, const Tint& t) {
    Over o = over_of(s, t);
    if (o.k != 255) d = lay(d, o);  // a clear texel leaves the pixel as it was
}

// SDL's blend of an unmodulated texel with an alpha of its own (a blitter of its own): an
// opaque texel replaces the pixel, any other moves it by the difference times alpha / 256,
// rounded down.
inline void blend_plain(uint32_t& d, Rgba s) {
    const int a = s.a;
    if (a == 0) return;
    if (a == 255) {
        d = 0xFF000000u | uint32_t(s.r) << 16 | uint32_t(s.g) << 8 | uint32_t(s.b);
        return;
    }
    int dr = int((d >> 16) & 255), dg = int((d >> 8) & 255), db = int(d & 255), da = int(d >> 24);
    dr += ((s.r - dr) * a) >> 8;
    dg += ((s.g - dg) * a) >> 8;
    db += ((s.b - db) * a) >> 8;
    da = a + (((255 - a) * da) >> 8);
    d = uint32_t(da) << 24 | uint32_t(dr) << 16 | uint32_t(dg) << 8 | uint32_t(db);
}

struct IPoint {
    int x, y;
};

long long cross(IPoint a, IPoint b, long long cx, long long cy) {
    return (long long)(b.x - a.x) * (cy - a.y) - (long long)(b.y - a.y) * (cx - a.x);
}

// The top-left rule: pixels on a top or left edge are in, those on the others out.
bool top_left(IPoint a, IPoint b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

long long floor_div(long long a, long long b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels one triangle covers, as SDL's bounding rectangle of it clipped to the target.
SDL_Rect triangle_rect(const IPoint d[3], int tw, int th) {
    int minx = std::min({d[0].x, d[1].x, d[2].x}), maxx = std::max({d[0].x, d[1].x, d[2].x});
    int miny = std::min({d[0].y, d[1].y, d[2].y}), maxy = std::max({d[0].y, d[1].y, d[2].y});
    // Whole pixels doubled are even, so these halve exactly.
    SDL_Rect r{minx / 2, miny / 2, (maxx - minx) / 2, (maxy - miny) / 2};
    SDL_Rect all{0, 0, tw, th}, out;
    if (!SDL_IntersectRect(&r, &all, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// One textured triangle the way SDL's software renderer fills it: vertices in half pixels (each
// whole pixel doubled), pixel centres tested against the edges, and each pixel given the texel
// its barycentric position truncates to.
void blit_triangle(Region& reg, const Texels& tex, const Rgba* uniform, const IPoint src[3],
                   const IPoint d[3], const Tint& tint, SDL_Rect r) {
    long long area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0 || r.w <= 0 || r.h <= 0) return;
    IPoint s[3] = {src[0], src[1], src[2]};
    // SDL's texture coordinates run up to the last texel included.
    int sminx = std::min({s[0].x, s[1].x, s[2].x}), smaxx = std::max({s[0].x, s[1].x, s[2].x});
    int sminy = std::min({s[0].y, s[1].y, s[2].y}), smaxy = std::max({s[0].y, s[1].y, s[2].y});
    for (int i = 0; i < 3; ++i) {
        if (smaxx > sminx && s[i].x == smaxx) --s[i].x;
        if (smaxy > sminy && s[i].y == smaxy) --s[i].y;
    }
    const bool cw = area > 0;
    area = std::abs(area);
    const long long sign = cw ? 1 : -1;
    // Each edge's value at the first pixel centre of the rectangle and its steps per pixel.
    const IPoint e0[3] = {d[1], d[2], d[0]}, e1[3] = {d[2], d[0], d[1]};
    long long row[3], dx[3], dy[3], bias[3];
    const long long px = 2LL * r.x + 1, py = 2LL * r.y + 1;
    for (int k = 0; k < 3; ++k) {
        row[k] = sign * cross(e0[k], e1[k], px, py);
        dx[k] = sign * 2LL * (e0[k].y - e1[k].y);
        dy[k] = sign * 2LL * (e1[k].x - e0[k].x);
        bias[k] = top_left(e0[k], e1[k], cw) ? 0 : -1;
    }
    const long long s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x;
    const long long s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
    const long long s2ax = s[2].x * area, s2ay = s[2].y * area;
    const Over one = uniform ? over_of(*uniform, tint) : Over{};
    for (int y = 0; y < r.h; ++y) {
        // The run of pixels inside all three edges: value + bias >= 0 along each.
        long long lo = 0, hi = r.w - 1;
        for (int k = 0; k < 3 && lo <= hi; ++k) {
            long long v = row[k] + bias[k];
            if (dx[k] == 0) {
                if (v < 0) hi = -1;
            } else if (dx[k] > 0) {
                lo = std::max(lo, -floor_div(v, dx[k]));
            } else {
                hi = std::min(hi, floor_div(v, -dx[k]));
            }
        }
        uint32_t* out = reg.row(r.y + y) + (r.x - reg.x0);
        if (uniform) {
            lay_span(out + lo, hi - lo + 1, one);
            for (int k = 0; k < 3; ++k) row[k] += dy[k];
            continue;
        }
        for (long long x = lo; x <= hi; ++x) {
            long long w0 = row[0] + x * dx[0], w1 = row[1] + x * dx[1];
            int sx = int((w0 * s20x + w1 * s21x + s2ax) / area);
            int sy = int((w0 * s20y + w1 * s21y + s2ay) / area);
            blend_tinted(out[x], tex.at(sx, sy), tint);
        }
        for (int k = 0; k < 3; ++k) row[k] += dy[k];
    }
}

// Where SDL's linear stretch samples a source of n texels for each of m pixels: the first
// texel and the weight of the next, in 128ths.
struct Sample {
    int i0, i1, frac;
};

// Reversed, the samples of a mirrored copy: pixel i takes those of pixel m - 1 - i.
void stretch_samples(int n, int m, std::vector<Sample>& out, bool reversed) {
    out.resize(size_t(m));
    const long long step = ((long long)n << 16) / m;
    long long fp = ((step * 32768 + 32768) >> 16) - 32768;  // the first pixel centre
    for (int i = 0; i < m; ++i, fp += step) {
        int idx = int(fp >> 16);
        if (fp < 0)
            out[size_t(i)] = {0, 0, 0};
        else if (idx > n - 2)
            out[size_t(i)] = {n - 1, n - 1, 0};
        else
            out[size_t(i)] = {idx, idx + 1, int((fp >> 9) & 127)};
    }
    if (reversed) std::reverse(out.begin(), out.end());
}

// A row of the frame's texels as RGBA32 words (red in the low byte).
const uint32_t* texel_row(const Texels& tex, int ay) {
    static_assert(sizeof(Rgba) == 4);
    return reinterpret_cast<const uint32_t*>(tex.px + size_t(tex.row(ay)) * size_t(tex.w));
}

inline Rgba rgba_of(uint32_t v) {
    return Rgba{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
#endif

// SDL's linear sample of four texels (top-left, top-right, bottom-left, bottom-right; weights
// in 128ths across and down), both rows' mixes kept whole before the columns' as its SSE path
// does, so the sum is one rounding: ((tl gh + bl fh) gw + (tr gh + br fh) fw) / 2^14.
inline uint32_t bilinear(uint32_t a, uint32_t b, uint32_t c, uint32_t e, int fw, int fh) {
    const int gw = 128 - fw, gh = 128 - fh;
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        int left = int((a >> sh) & 255) * gh + int((c >> sh) & 255) * fh;
        int right = int((b >> sh) & 255) * gh + int((e >> sh) & 255) * fh;
        out |= uint32_t((left * gw + right * fw) >> 14) << sh;
    }
    return out;
}

// A run of texels laid over pixels with the tint, as blend_tinted does one by one.
void lay_row(uint32_t* out, const uint32_t* src, int n, const Tint& t) {
    int x = 0;
#if defined(__SSE2__)
    // Two pixels in each register's 16-bit lanes; an unmodulated channel is multiplied by 255,
    // which the division takes off again, and so is the alpha by its own premultiplication.
    const short tr = short(t.colour ? t.r : 255), tg = short(t.colour ? t.g : 255);
    const short tb = short(t.colour ? t.b : 255), ta = short(t.alpha ? t.a : 255);
    const __m128i tint = _mm_setr_epi16(tr, tg, tb, ta, tr, tg, tb, ta);
    const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i full = _mm_set1_epi16(255), z = _mm_setzero_si128();
    // Two texels (widened) over two pixels (widened): the sums, widened.
    auto two = [&](__m128i s, __m128i d) {
        s = div255x8(_mm_mullo_epi16(s, tint));
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        a = _mm_or_si128(_mm_andnot_si128(alpha_lanes, a), _mm_and_si128(alpha_lanes, full));
        s = div255x8(_mm_mullo_epi16(s, a));
        // As the pixels hold them: blue, green, red, alpha.
        s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)),
                                _MM_SHUFFLE(3, 0, 1, 2));
        __m128i k = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF));
        return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, k)));
    };
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i*)(src + x));
        // Four clear texels leave the pixels as they are.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), z)) == 0xFFFF) continue;
        const __m128i d = _mm_loadu_si128((const __m128i*)(out + x));
        const __m128i lo = two(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z));
        const __m128i hi = two(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z));
        _mm_storeu_si128((__m128i*)(out + x), _mm_packus_epi16(lo, hi));
    }
    for (; x + 2 <= n; x += 2) {
        const __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)(src + x)), z);
        const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64((const __m128i*)(out + x)), z);
        _mm_storel_epi64((__m128i*)(out + x), _mm_packus_epi16(two(s, d), z));
    }
#endif
    for (; x < n; ++x) blend_tinted(out[x], rgba_of(src[x]), t);
}

// A run of texels laid over pixels untinted, as blend_plain does one by one; four opaque ones
// at a time simply replace the pixels (red and blue swapped into the target's order).
void plain_row(uint32_t* out, const uint32_t* src, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u)), ga = _mm_set1_epi32(int(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128((const __m128i*)(src + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) != 0xFFFF) {
            for (int k = x; k < x + 4; ++k) blend_plain(out[k], rgba_of(src[k]));
            continue;
        }
        const __m128i r = _mm_slli_epi32(_mm_and_si128(s, low), 16);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(s, 16), low);
        _mm_storeu_si128((__m128i*)(out + x),
                         _mm_or_si128(_mm_and_si128(s, ga), _mm_or_si128(r, b)));
    }
#endif
    for (; x < n; ++x) blend_plain(out[x], rgba_of(src[x]));
}

// Per row of a frame, the runs of texels that are not clear, which are all an unscaled copy
// needs to lay (a tile of a few stars is mostly clear). Kept while the frame stays the same.
class ClearRuns {
  public:
    struct Rows {
        std::vector<uint32_t> first;  // per row, its first run; one more at the end
        std::vector<std::pair<int, int>> runs;  // [begin, end) in frame columns
        bool opaque = true;                      // every texel
    };

    void clear() { map_.clear(); }

    const Rows& get(const Texels& tex, uint32_t version) {
        if (map_.size() > kMaxFrames) map_.clear();
        auto [it, made] = map_.try_emplace(Key{tex.px, version, tex.w, tex.h});
        if (!made) return it->second;
        Rows& r = it->second;
        for (int y = 0; y < tex.h; ++y) {
            r.first.push_back(uint32_t(r.runs.size()));
            const Rgba* row = tex.px + size_t(y) * size_t(tex.w);
            for (int x = 0; x < tex.w && r.opaque; ++x) r.opaque = row[x].a == 255;
            for (int x = 0; x < tex.w;) {
                while (x < tex.w && row[x].a == 0) ++x;
                const int begin = x;
                while (x < tex.w && row[x].a != 0) ++x;
                if (x > begin) r.runs.push_back({begin, x});
            }
        }
        r.first.push_back(uint32_t(r.runs.size()));
        return r;
    }

  private:
    struct Key {
        const void* px;
        uint32_t version;
        int w, h;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.px) ^ (size_t(k.version) << 20);
        }
    };
    static constexpr size_t kMaxFrames = 64;
    std::unordered_map<Key, Rows, Hash> map_;
};

ClearRuns& clear_runs() {
    static ClearRuns runs;
    return runs;
}

// An upright copy at the image's own size: SDL blends the texels as they are.
void blit_unscaled(Region& reg, const Texels& tex, uint32_t version, SDL_Rect src, SDL_Rect dst,
                   const Tint& tint, const SDL_Rect& clip) {
    SDL_Rect vis;
    if (!SDL_IntersectRect(&dst, &clip, &vis)) return;
    const ClearRuns::Rows& rows = clear_runs().get(tex, version);
    const bool plain = !tint.colour && !tint.alpha;
    const int off = dst.x - (src.x - tex.x);  // the target column of the frame's column 0
    for (int y = vis.y; y < vis.y + vis.h; ++y) {
        const int fy = src.y - tex.y + (y - dst.y);
        const uint32_t* in = texel_row(tex, src.y + (y - dst.y));
        uint32_t* out = reg.row(y) - reg.x0;
        for (uint32_t i = rows.first[size_t(fy)]; i < rows.first[size_t(fy) + 1]; ++i) {
            const int x0 = std::max(vis.x, rows.runs[i].first + off);
            const int x1 = std::min(vis.x + vis.w, rows.runs[i].second + off);
            if (x1 <= x0) continue;
            if (plain)
                plain_row(out + x0, in + (x0 - off), x1 - x0);
            else
                lay_row(out + x0, in + (x0 - off), x1 - x0, tint);
        }
    }
}

// Frames stretched to a size, as SDL stretches them before it blends: particles of one image
// come in few whole-pixel sizes, and a stretch depends on nothing else. Kept for one frame.
class StretchCache {
  public:
    // A stretched frame, and per row the run outside which its texels are clear.
    struct Stretched {
        std::vector<uint32_t> px;
        std::vector<std::pair<int, int>> runs;  // [first, end) per row
    };

    const Stretched& get(const Texels& tex, uint32_t version, SDL_Rect src, int dw, int dh,
                         bool flip_x, bool flip_y) {
        if (frame_ != g.frame || bytes_ > kMaxBytes) {
            map_.clear();
            bytes_ = 0;
            frame_ = g.frame;
        }
        Key k{tex.px, version, src.x, src.y, src.w, src.h, dw, dh, flip_x, flip_y};
        auto [it, made] = map_.try_emplace(k);
        if (made) {
            stretch(tex, src, dw, dh, flip_x, flip_y, it->second);
            bytes_ += it->second.px.size() * 4;
        }
        return it->second;
    }

  private:
    struct Key {
        const void* px;
        uint32_t version;
        int sx, sy, sw, sh, dw, dh;
        bool flip_x, flip_y;
        bool operator==(const Key&) const = default;
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.px) ^ k.version;
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.flip_x * 2 + k.flip_y})
                h = h * 1000003u ^ size_t(v);
            return h;
        }
    };
    static constexpr size_t kMaxBytes = 1 << 20;

    static void stretch(const Texels& tex, SDL_Rect src, int dw, int dh, bool flip_x, bool flip_y,
                        Stretched& st) {
        std::vector<uint32_t>& out = st.px;
        static std::vector<Sample> cols, rows;
        stretch_samples(src.w, dw, cols, flip_x);
        stretch_samples(src.h, dh, rows, flip_y);
        out.resize(size_t(dw) * size_t(dh));
        for (int y = 0; y < dh; ++y) {
            const Sample& sr = rows[size_t(y)];
            const uint32_t* r0 = texel_row(tex, src.y + sr.i0);
            const uint32_t* r1 = texel_row(tex, src.y + sr.i1);
            uint32_t* o = out.data() + size_t(y) * size_t(dw);
            for (int x = 0; x < dw; ++x) {
                const Sample& sc = cols[size_t(x)];
                const int c0 = tex.col(src.x + sc.i0), c1 = tex.col(src.x + sc.i1);
                o[x] = bilinear(r0[c0], r0[c1], r1[c0], r1[c1], sc.frac, sr.frac);
            }
            int first = 0, end = dw;
            while (first < end && (o[first] >> 24) == 0) ++first;
            while (end > first && (o[end - 1] >> 24) == 0) --end;
            st.runs.push_back({first, end});
        }
    }

    long long frame_ = -1;
    size_t bytes_ = 0;
    std::unordered_map<Key, Stretched, Hash> map_;
};

// The pixels of a row of a large stretched copy whose samples may take a texel that is not
// clear, as [begin, end) runs of pixels from vis.x: every other pixel's sum is clear and blends
// to nothing. `cs` are the row's column samples from vis.x, running left to right.
void pixels_not_clear(const ClearRuns::Rows& runs, int fy0, int fy1, int col0, const Sample* cs,
                      int n, std::vector<std::pair<int, int>>& out) {
    out.clear();
    // The two rows' runs merged, in source columns.
    auto run = [&](uint32_t i) {
        return std::pair{runs.runs[i].first - col0, runs.runs[i].second - col0};
    };
    uint32_t a = runs.first[size_t(fy0)], a_end = runs.first[size_t(fy0) + 1];
    uint32_t b = runs.first[size_t(fy1)], b_end = runs.first[size_t(fy1) + 1];
    if (fy1 == fy0) b = b_end;
    while (a < a_end || b < b_end) {
        std::pair<int, int> r;
        if (b >= b_end || (a < a_end && runs.runs[a].first <= runs.runs[b].first))
            r = run(a++);
        else
            r = run(b++);
        // A pixel takes columns i0 and i0 + 1: those with i0 in [first - 1, second - 1].
        auto lo = std::lower_bound(cs, cs + n, r.first - 1,
                                   [](const Sample& s, int v) { return s.i0 < v; });
        auto hi = std::upper_bound(cs, cs + n, r.second - 1,
                                   [](int v, const Sample& s) { return v < s.i0; });
        const int x0 = int(lo - cs), x1 = int(hi - cs);
        if (x1 <= x0) continue;
        if (!out.empty() && x0 <= out.back().second)
            out.back().second = std::max(out.back().second, x1);
        else
            out.push_back({x0, x1});
    }
}

// A large copy (a background scaled over the screen) stretched where it shows only, with the
// same samples as a kept stretch, and laid where its texels are not clear.
void blit_large(Region& reg, const Texels& tex, uint32_t version, SDL_Rect src, SDL_Rect dst,
                SDL_Rect vis, bool flip_x, bool flip_y, const Tint& tint) {
    const bool plain = !tint.colour && !tint.alpha;
    static std::vector<Sample> cols, rows;
    static std::vector<uint32_t> line;
    static std::vector<int16_t> mixed;  // per source column and channel: the rows' mix
    static std::vector<std::pair<int, int>> spans;
    stretch_samples(src.w, dst.w, cols, flip_x);
    stretch_samples(src.h, dst.h, rows, flip_y);
    line.resize(size_t(vis.w));
    const Sample* cs = cols.data() + (vis.x - dst.x);
    // The samples run one way or the other, so the ends hold the extremes.
    const Sample &c_first = cs[0], &c_last = cs[vis.w - 1];
    const int c_lo = std::min(c_first.i0, c_last.i0);
    const int c_hi = std::max({c_first.i0, c_first.i1, c_last.i0, c_last.i1});
    mixed.resize(size_t(c_hi - c_lo + 1) * 4);
    // Clear texels are skipped where the source lies within the frame and runs left to right.
    const bool inside = src.x >= tex.x && src.y >= tex.y && src.x + src.w <= tex.x + tex.w &&
                        src.y + src.h <= tex.y + tex.h;
    const ClearRuns::Rows* runs = inside && !flip_x ? &clear_runs().get(tex, version) : nullptr;
    for (int y = vis.y; y < vis.y + vis.h; ++y) {
        const Sample& sr = rows[size_t(y - dst.y)];
        const uint32_t* r0 = texel_row(tex, src.y + sr.i0);
        const uint32_t* r1 = texel_row(tex, src.y + sr.i1);
        if (runs) {
            pixels_not_clear(*runs, tex.row(src.y + sr.i0), tex.row(src.y + sr.i1),
                             src.x - tex.x, cs, vis.w, spans);
        } else {
            spans.assign(1, {0, vis.w});
        }
        // bilinear's sums, the rows' mix made once per source column rather than per pixel.
        const int fh = sr.frac, gh = 128 - fh;
        uint32_t* out = reg.row(y) + (vis.x - reg.x0);
        for (auto [x0, x1] : spans) {
            const int m_lo = std::min(cs[x0].i0, cs[x1 - 1].i0);
            const int m_hi = std::max({cs[x0].i0, cs[x0].i1, cs[x1 - 1].i0, cs[x1 - 1].i1});
            // Each mix is at most 255 x 128, within 16 bits.
            for (int c = m_lo; c <= m_hi; ++c) {
                const uint32_t a = r0[tex.col(src.x + c)], b = r1[tex.col(src.x + c)];
                int16_t* m = &mixed[size_t(c - c_lo) * 4];
                for (int k = 0; k < 4; ++k)
                    m[k] = int16_t(int((a >> (8 * k)) & 255) * gh +
                                   int((b >> (8 * k)) & 255) * fh);
            }
            int x = x0;
#if defined(__SSE2__)
            // One pixel's four channels at a time: each channel's two mixes weighted and summed
            // in one 32-bit lane, the same sums as below.
            for (; x < x1; ++x) {
                const Sample& sc = cs[x];
                const __m128i l =
                    _mm_loadl_epi64((const __m128i*)&mixed[size_t(sc.i0 - c_lo) * 4]);
                const __m128i r =
                    _mm_loadl_epi64((const __m128i*)&mixed[size_t(sc.i1 - c_lo) * 4]);
                const __m128i w =
                    _mm_set1_epi32(int(uint32_t(sc.frac) << 16 | uint32_t(128 - sc.frac)));
                __m128i v = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(l, r), w), 14);
                v = _mm_packs_epi32(v, v);
                line[size_t(x)] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
            }
#endif
            for (; x < x1; ++x) {
                const Sample& sc = cs[x];
                const int fw = sc.frac, gw = 128 - fw;
                const int16_t* l = &mixed[size_t(sc.i0 - c_lo) * 4];
                const int16_t* r = &mixed[size_t(sc.i1 - c_lo) * 4];
                line[size_t(x)] = uint32_t((l[0] * gw + r[0] * fw) >> 14) |
                                  uint32_t((l[1] * gw + r[1] * fw) >> 14) << 8 |
                                  uint32_t((l[2] * gw + r[2] * fw) >> 14) << 16 |
                                  uint32_t((l[3] * gw + r[3] * fw) >> 14) << 24;
            }
            if (plain)
                plain_row(out + x0, line.data() + x0, x1 - x0);
            else
                lay_row(out + x0, line.data() + x0, x1 - x0, tint);
        }
    }
}

// An upright copy the way SDL's software renderer makes it: the source rectangle stretched
// linearly to the whole destination rectangle, then blended where that lies on the target.
void blit_copy(Region& reg, const Texels& tex, uint32_t version, const Rgba* uniform, SDL_Rect src,
               SDL_Rect dst, bool flip_x, bool flip_y, const Tint& tint, const SDL_Rect& clip) {
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect vis;
    if (!SDL_IntersectRect(&dst, &clip, &vis)) return;
    // Untinted, SDL blends with a formula of its own.
    const bool plain = !tint.colour && !tint.alpha;
    if (uniform) {
        const Over one = over_of(*uniform, tint);
        for (int y = vis.y; y < vis.y + vis.h; ++y) {
            uint32_t* out = reg.row(y) + (vis.x - reg.x0);
            if (!plain) {
                lay_span(out, vis.w, one);
                continue;
            }
            for (int x = 0; x < vis.w; ++x) blend_plain(out[x], *uniform);
        }
        return;
    }
    // At its own size the stretch gives back the texels, so they are laid as they are.
    if (src.w == dst.w && src.h == dst.h && !flip_x && !flip_y && src.x >= tex.x &&
        src.y >= tex.y && src.x + src.w <= tex.x + tex.w && src.y + src.h <= tex.y + tex.h) {
        blit_unscaled(reg, tex, version, src, dst, tint, clip);
        return;
    }
    // A large copy is stretched where it shows only, and never kept.
    constexpr long long kDirectPixels = 64 * 1024;
    if ((long long)dst.w * dst.h > kDirectPixels) {
        blit_large(reg, tex, version, src, dst, vis, flip_x, flip_y, tint);
        return;
    }
    static StretchCache cache;
    const StretchCache::Stretched& img = cache.get(tex, version, src, dst.w, dst.h, flip_x, flip_y);
    for (int y = vis.y; y < vis.y + vis.h; ++y) {
        // Clear texels blend to nothing, so only the row's run between them is laid.
        auto [first, end] = img.runs[size_t(y - dst.y)];
        int x0 = std::max(vis.x, dst.x + first), x1 = std::min(vis.x + vis.w, dst.x + end);
        if (x1 <= x0) continue;
        const uint32_t* in = img.px.data() + size_t(y - dst.y) * size_t(dst.w) + size_t(x0 - dst.x);
        uint32_t* out = reg.row(y) + (x0 - reg.x0);
        if (plain)
            plain_row(out, in, x1 - x0);
        else
            lay_row(out, in, x1 - x0, tint);
    }
}

// Which texel SDL's nearest stretch of n texels over m pixels gives each pixel.
void nearest_samples(int n, int m, std::vector<int>& out) {
    out.resize(size_t(m));
    const long long step = ((long long)n << 16) / m;
    long long pos = step / 2;
    for (int i = 0; i < m; ++i, pos += step) out[size_t(i)] = std::min(int(pos >> 16), n - 1);
}

// An upright copy of a texture sampled at the nearest texel (a quarter-turned image), as SDL's
// software renderer makes it: stretched straight onto the target when it lies wholly inside,
// else stretched into an image of its own whole size, which is then blended as an unscaled
// copy (with the untinted formula of its own when nothing modulates it).
void blit_nearest(Region& reg, const Texels& tex, SDL_Rect src, SDL_Rect dst, const Tint& tint,
                  const SDL_Rect& clip, bool inside) {
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect vis;
    if (!SDL_IntersectRect(&dst, &clip, &vis)) return;
    static std::vector<int> cols, rows;
    static std::vector<uint32_t> line;
    nearest_samples(src.w, dst.w, cols);
    nearest_samples(src.h, dst.h, rows);
    line.resize(size_t(vis.w));
    const bool plain = !inside && !tint.colour && !tint.alpha;
    for (int y = vis.y; y < vis.y + vis.h; ++y) {
        const uint32_t* in = texel_row(tex, src.y + rows[size_t(y - dst.y)]);
        for (int x = 0; x < vis.w; ++x)
            line[size_t(x)] = in[tex.col(src.x + cols[size_t(x + vis.x - dst.x)])];
        uint32_t* out = reg.row(y) + (vis.x - reg.x0);
        if (plain)
            for (int x = 0; x < vis.w; ++x) blend_plain(out[x], rgba_of(line[size_t(x)]));
        else
            lay_row(out, line.data(), vis.w, tint);
    }
}

// How SDL draws one queued quad: as an upright copy when its two triangles make a rectangle,
// else as the triangles.
struct Plan {
    bool copy = false;
    SDL_Rect src{}, dst{};  // a copy's, in texels and target pixels
    bool flip_x = false, flip_y = false;  // a copy's source runs the other way across or down
    IPoint s[2][3]{}, d[2][3]{};
    SDL_Rect cover[2]{};  // a copy's (in [0]) or each triangle's pixels on the target
    Tint tint;
    bool skip = false;  // nothing of it lands on the target
};

Tint tint_of(SDL_Color c) {
    Tint t{c.r, c.g, c.b, c.a, false, false};
    t.colour = (c.r & c.g & c.b) != 255;
    t.alpha = c.a != 255;
    return t;
}

bool is_rect_corner(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return (a.x == c.x && b.y == c.y) || (a.y == c.y && b.x == c.x);
}

bool plan_mirrored_copy(const ImageQuad& q, const BlendImage& img, int tw, int th, Plan& p);

// SDL takes a pair of triangles sharing two corners for a rectangle when the corners other than
// the shared diagonal's ends line up with them; false when it has nothing to copy.
bool plan_quad(const ImageQuad& q, const BlendImage& img, int tw, int th, Plan& p) {
    p.tint = tint_of(q.c[0]);
    const SDL_FPoint* v = q.pos;
    // SDL's edge sums fit an int only near the target: a quad reaching further is left to it,
    // unless it lies wholly to one side of the target, where nothing of it is drawn.
    constexpr float kFar = 8192;
    p.skip = false;
    for (int i = 0; i < 4; ++i)
        if (!(std::abs(v[i].x) < kFar && std::abs(v[i].y) < kFar)) p.skip = true;
    if (p.skip) {
        auto all = [v](auto out) { return out(v[0]) && out(v[1]) && out(v[2]) && out(v[3]); };
        return all([](SDL_FPoint a) { return a.x < 0; }) ||
               all([tw](SDL_FPoint a) { return a.x >= float(tw); }) ||
               all([](SDL_FPoint a) { return a.y < 0; }) ||
               all([th](SDL_FPoint a) { return a.y >= float(th); });
    }
    if (img.mirrors && plan_mirrored_copy(q, img, tw, th, p)) return true;
    // The second triangle (0, 2, 3): its top-left and bottom-right corners, as SDL picks them.
    const int k[3] = {0, 2, 3};
    int A, B;
    if (v[k[0]].x <= v[k[1]].x && v[k[0]].y <= v[k[1]].y)
        A = v[k[0]].x <= v[k[2]].x && v[k[0]].y <= v[k[2]].y ? k[0] : k[2];
    else
        A = v[k[1]].x <= v[k[2]].x && v[k[1]].y <= v[k[2]].y ? k[1] : k[2];
    if (v[k[0]].x >= v[k[1]].x && v[k[0]].y >= v[k[1]].y)
        B = v[k[0]].x >= v[k[2]].x && v[k[0]].y >= v[k[2]].y ? k[0] : k[2];
    else
        B = v[k[1]].x >= v[k[2]].x && v[k[1]].y >= v[k[2]].y ? k[1] : k[2];
    int C = k[0] != A && k[0] != B ? k[0] : k[1] != A && k[1] != B ? k[1] : k[2];
    const int prev[3] = {0, 1, 2};
    int C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : 2;
    p.copy = is_rect_corner(v[A], v[B], v[C]) && is_rect_corner(v[A], v[B], v[C2]);
    if (p.copy) {
        const float texw = float(img.tex_w), texh = float(img.tex_h);
        int sx = int(q.uv[A].x * texw), sy = int(q.uv[A].y * texh);
        p.src = {sx, sy, int(q.uv[B].x * texw - float(sx)), int(q.uv[B].y * texh - float(sy))};
        if (p.src.w <= 0 || p.src.h <= 0) return false;  // mirrored, or nothing to copy
        float dw = v[B].x - v[A].x, dh = v[B].y - v[A].y;
        p.dst = {int(v[A].x), int(v[A].y), int(dw), int(dh)};
        SDL_Rect all{0, 0, tw, th};
        if (p.dst.w <= 0 || p.dst.h <= 0 || !SDL_IntersectRect(&p.dst, &all, &p.cover[0]))
            p.cover[0] = SDL_Rect{0, 0, 0, 0};
        return true;
    }
    const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < 3; ++i) {
            int j = tris[t][i];
            p.s[t][i] = {int(q.uv[j].x * float(img.tex_w)), int(q.uv[j].y * float(img.tex_h))};
            p.d[t][i] = {int(q.pos[j].x) * 2, int(q.pos[j].y) * 2};
        }
        p.cover[t] = triangle_rect(p.d[t], tw, th);
    }
    return true;
}

// An upright quad whose image runs right to left or bottom to top, drawn as the copy the quad
// unmirrored would be, its samples reversed, so the picture is that copy's mirror image
// (SDL's own flipped copy reaches outside the image); false for any other quad.
bool plan_mirrored_copy(const ImageQuad& q, const BlendImage& img, int tw, int th, Plan& p) {
    const SDL_FPoint* v = q.pos;
    if (!(v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[3].x && v[1].x == v[2].x))
        return false;
    // Corners 0 and 2 are opposite; the image runs the other way along an axis where the
    // corner further on has the smaller texture coordinate.
    const bool right = v[2].x > v[0].x, down = v[2].y > v[0].y;
    p.flip_x = (q.uv[2].x > q.uv[0].x) != right;
    p.flip_y = (q.uv[2].y > q.uv[0].y) != down;
    if (!p.flip_x && !p.flip_y) return false;
    const float texw = float(img.tex_w), texh = float(img.tex_h);
    const float ul = std::min(q.uv[0].x, q.uv[2].x), ur = std::max(q.uv[0].x, q.uv[2].x);
    const float vt = std::min(q.uv[0].y, q.uv[2].y), vb = std::max(q.uv[0].y, q.uv[2].y);
    const int sx = int(ul * texw), sy = int(vt * texh);
    p.src = {sx, sy, int(ur * texw - float(sx)), int(vb * texh - float(sy))};
    if (p.src.w <= 0 || p.src.h <= 0) return false;
    const float l = std::min(v[0].x, v[2].x), t = std::min(v[0].y, v[2].y);
    p.dst = {int(l), int(t), int(std::max(v[0].x, v[2].x) - l), int(std::max(v[0].y, v[2].y) - t)};
    p.copy = true;
    SDL_Rect all{0, 0, tw, th};
    if (p.dst.w <= 0 || p.dst.h <= 0 || !SDL_IntersectRect(&p.dst, &all, &p.cover[0]))
        p.cover[0] = SDL_Rect{0, 0, 0, 0};
    return true;
}

// The target's pixels in `want` into the region, which is sized to it, but for those in `skip`.
bool read_region(Region& reg, const SDL_Rect& want, const SDL_Rect& skip) {
    SDL_Rect k;
    if (!SDL_IntersectRect(&want, &skip, &k)) k = SDL_Rect{want.x, want.y, 0, 0};
    // The bands above and below what is skipped, and the pieces to either side of it.
    const SDL_Rect parts[4] = {
        {want.x, want.y, want.w, k.y - want.y},
        {want.x, k.y + k.h, want.w, want.y + want.h - (k.y + k.h)},
        {want.x, k.y, k.x - want.x, k.h},
        {k.x + k.w, k.y, want.x + want.w - (k.x + k.w), k.h},
    };
    for (const SDL_Rect& r : parts) {
        if (r.w <= 0 || r.h <= 0) continue;
        uint32_t* at = reg.px.data() + size_t(r.y - want.y) * size_t(want.w) + size_t(r.x - want.x);
        if (SDL_RenderReadPixels(g.r, &r, SDL_PIXELFORMAT_ARGB8888, at, want.w * 4) != 0)
            return false;
    }
    return true;
}

void grow(SDL_Rect& box, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (box.w <= 0 || box.h <= 0) {
        box = r;
        return;
    }
    SDL_UnionRect(&box, &r, &box);
}

// The region last blended into and not yet written back, with the target it belongs to.
SDL_Texture* g_open = nullptr;

Region& open_region() {
    static Region reg;
    return reg;
}

}  // namespace

void commit_blend() {
    if (!g_open) return;
    Region& reg = open_region();
    const SDL_Rect box{reg.x0, reg.y0, reg.w, reg.h};
    if (SDL_UpdateTexture(g_open, &box, reg.px.data(), reg.w * 4) != 0)
        log_once(std::string("render: cannot write the blended pixels back: ") + SDL_GetError());
    g_open = nullptr;
}

void drop_blend() {
    g_open = nullptr;
}

void trim_blend_buffers() {
    commit_blend();
    // A frame's large region (a burst across the screen) is not kept for the rest of the run.
    constexpr size_t kKeep = 256 * 1024;  // pixels
    Region& reg = open_region();
    if (reg.px.capacity() > kKeep) std::vector<uint32_t>().swap(reg.px);
    reg.w = reg.h = 0;
}

void forget_blend_images() {
    clear_runs().clear();
}

bool can_blend_into_target() {
    return g.own_blending && g.software && g.out->kind() == RenderBackend::offscreen &&
           target_texture() != nullptr;
}

size_t blend_quads(const BlendImage& img, const std::vector<ImageQuad>& quads, size_t first) {
    if (!img.frame || img.frame->empty()) return 0;
    SDL_Texture* target = target_texture();
    int tw = 0, th = 0;
    if (!target || SDL_QueryTexture(target, nullptr, nullptr, &tw, &th) != 0) return 0;
    static std::vector<Plan> plans;
    plans.clear();
    SDL_Rect box{0, 0, 0, 0};
    for (size_t i = first; i < quads.size(); ++i) {
        Plan p;
        if (quads[i].sdl_only || !plan_quad(quads[i], img, tw, th, p)) break;
        plans.push_back(p);
        if (p.skip) continue;
        grow(box, p.cover[0]);
        if (!p.copy) grow(box, p.cover[1]);
    }
    if (plans.empty()) return 0;
    g.stats.quads += (long long)plans.size();
    ++g.stats.draw_calls;
    if (box.w <= 0 || box.h <= 0) return plans.size();

    const Image& f = *img.frame;
    Texels tex{f.px.data(), f.w, f.h, img.x, img.y};
    // Only small images are looked through; a large one is blended as it is.
    const Rgba* uniform = f.px.size() <= 4096 && !img.nearest ? &f.px[0] : nullptr;
    if (uniform)
        for (const Rgba& p : f.px)
            if (p.r != uniform->r || p.g != uniform->g || p.b != uniform->b || p.a != uniform->a) {
                uniform = nullptr;
                break;
            }

    // What SDL has queued lies under these, and it draws on the target, so what was left open
    // goes back first (flush writes it).
    if (!g.batch.v.empty()) flush();
    Region& reg = open_region();
    const SDL_Rect have{reg.x0, reg.y0, reg.w, reg.h};
    SDL_Rect both;
    SDL_UnionRect(&have, &box, &both);
    if (!(g_open == target && both.x == have.x && both.y == have.y && both.w == have.w &&
          both.h == have.h)) {
        // Reading the union costs less than reading twice unless the two lie far apart.
        SDL_Rect want =
            g_open == target && (long long)both.w * both.h <=
                                    (long long)have.w * have.h + (long long)box.w * box.h
                ? both
                : box;
        // A margin, so the next run (of particles a little further on) falls inside it.
        constexpr int kMargin = 32;
        const SDL_Rect all{0, 0, tw, th};
        want = {want.x - kMargin, want.y - kMargin, want.w + 2 * kMargin, want.h + 2 * kMargin};
        SDL_IntersectRect(&want, &all, &want);
        commit_blend();
        reg.x0 = want.x;
        reg.y0 = want.y;
        reg.w = want.w;
        reg.h = want.h;
        reg.px.resize(size_t(want.w) * size_t(want.h));
        // What the first quad covers with opaque texels it replaces whole, so that is not read.
        const Plan& p0 = plans[0];
        const bool covers = p0.copy && !p0.skip && !p0.tint.alpha &&
                            (uniform ? uniform->a == 255 : clear_runs().get(tex, img.version).opaque);
        if (!read_region(reg, want, covers ? p0.cover[0] : SDL_Rect{0, 0, 0, 0})) {
            log_once(std::string("render: cannot read the target to blend into: ") +
                     SDL_GetError());
            return plans.size();
        }
        g_open = target;
    }
    // Band by band, every quad in order where it crosses the band, so the pixels being drawn
    // stay in the cache.
    constexpr int kBand = 32;
    const int bands = (box.h + kBand - 1) / kBand;
    static std::vector<std::vector<uint32_t>> in_band;
    if (in_band.size() < size_t(bands)) in_band.resize(size_t(bands));
    for (int b = 0; b < bands; ++b) in_band[size_t(b)].clear();
    for (size_t i = 0; i < plans.size(); ++i) {
        const Plan& p = plans[i];
        if (p.skip) continue;
        SDL_Rect c = p.cover[0];
        if (!p.copy) grow(c, p.cover[1]);
        if (c.w <= 0 || c.h <= 0) continue;
        for (int b = (c.y - box.y) / kBand; b <= (c.y + c.h - 1 - box.y) / kBand; ++b)
            in_band[size_t(b)].push_back(uint32_t(i));
    }
    for (int b = 0; b < bands; ++b) {
        const SDL_Rect band{0, box.y + b * kBand, tw, std::min(kBand, box.h - b * kBand)};
        for (uint32_t i : in_band[size_t(b)]) {
            const Plan& p = plans[i];
            if (p.copy && img.nearest) {
                const bool inside = p.dst.x >= 0 && p.dst.y >= 0 && p.dst.x + p.dst.w <= tw &&
                                    p.dst.y + p.dst.h <= th;
                blit_nearest(reg, tex, p.src, p.dst, p.tint, band, inside);
                continue;
            }
            if (p.copy) {
                blit_copy(reg, tex, img.version, uniform, p.src, p.dst, p.flip_x, p.flip_y, p.tint,
                          band);
                continue;
            }
            for (int t = 0; t < 2; ++t) {
                SDL_Rect r;
                if (SDL_IntersectRect(&p.cover[t], &band, &r))
                    blit_triangle(reg, tex, uniform, p.s[t], p.d[t], p.tint, r);
            }
        }
    }
    // Left open for the next run; flush writes it back before anything else touches the target.
    return plans.size();
}

}  // namespace plat::render_detail

namespace plat {

void render_set_own_blending(bool on) {
    render_detail::flush();
    render_detail::g.own_blending = on;
}

}  // namespace plat
