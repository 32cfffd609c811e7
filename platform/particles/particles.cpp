/*
 * Simulates and draws particles. A type is a template, an emitter a region to scatter over, and a
 * system holds the living particles, grouped by sprite. A burst copies the type's values and its
 * random picks into Particle records; after that frame_start steps the systems, and a draw hook on
 * the system's layer draws them. Systems and types live in one Registry, emitters inside their
 * system, and callers hold integer handles that are looked up afresh on each call, so a dead one
 * is logged once per call name and ignored. The shared state has no lock.
 */
#include "platform/particles/particles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/assets/canvas.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/math/angle.h"
#include "platform/random/random.h"
#include "platform/render/render.h"
#include "platform/room/room.h"

namespace plat {
namespace {

// Handles carry a generation, so a destroyed object's handle never reaches its successor.
constexpr int kSlotSpan = 1 << 16;
// The highest generation that fits: 32767 * 65536 + 65535 is 2147483647, the largest 32-bit int.
constexpr int kMaxGen = 32767;

// A pool whose handles are generation * 65536 + slot: slot 3 in its second use is 131075, which
// get splits back into 3 and 2. Items sit behind unique_ptr, so a pointer from get survives the
// pool growing, but not the item's removal.
template <class T>
class Slots {
  public:
    int add(T item) {
        int slot;
        if (!free_.empty()) {
            slot = free_.front();
            free_.pop_front();
        } else if (slots_.size() < size_t(kSlotSpan)) {
            slot = int(slots_.size());
            slots_.emplace_back();
        } else {
            return kNoPart;
        }
        Slot& s = slots_[size_t(slot)];
        // Runs from 1 to 32767 and wraps to 1, not 0, which keeps all handles at 65536 or above.
        s.gen = s.gen >= kMaxGen ? 1 : s.gen + 1;
        s.item = std::make_unique<T>(std::move(item));
        return s.gen * kSlotSpan + slot;
    }

    T* get(int h) const {
        // No generation is 0, so smaller numbers are not handles. This also keeps negative ones
        // away from the remainder below.
        if (h < kSlotSpan) return nullptr;
        size_t slot = size_t(h % kSlotSpan);
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        // A removed item leaves its generation in place with a null pointer; once the slot is
        // reused the generation differs. Either way the old handle finds nothing.
        return s.gen == h / kSlotSpan ? s.item.get() : nullptr;
    }

    bool remove(int h) {
        if (!get(h)) return false;
        int slot = h % kSlotSpan;
        slots_[size_t(slot)].item.reset();
        free_.push_back(slot);  // oldest first, so one slot's generations wrap late
        return true;
    }

    template <class F>
    void each(F&& fn) {
        // Goes by index and rereads the size, so fn may add items. The order is that of the slots,
        // not of creation.
        for (size_t i = 0; i < slots_.size(); ++i)
            if (T* item = slots_[i].item.get()) fn(slots_[i].gen * kSlotSpan + int(i), *item);
    }

  private:
    struct Slot {
        std::unique_ptr<T> item;
        int gen = 0;
    };
    std::vector<Slot> slots_;
    std::deque<int> free_;
};

// The template for new particles: the min and max pairs are picked from once at birth, the incr
// values are added on each step. Untouched, it gives a still, white, one-colour pixel that lives
// 100 steps.
struct TypeDef {
    PartShape shape = PartShape::pixel;
    SpriteId sprite = kNoSprite;  // set: drawn instead of the shape
    double size_min = 1, size_max = 1, size_incr = 0;
    double xscale = 1, yscale = 1;
    double speed_min = 0, speed_max = 0, speed_incr = 0;
    double dir_min = 0, dir_max = 0, dir_incr = 0, wiggle = 0;
    double angle_min = 0, angle_max = 0, angle_incr = 0;
    // How many entries of the array below count: 1 is constant, 2 fades from first to second, 3
    // passes through the middle one at half life.
    int colours = 1;
    uint32_t colour[3] = {c_white, c_white, c_white};
    int alphas = 1;
    double alpha[3] = {1, 1, 1};
    int life_min = 100, life_max = 100;
    bool additive = false;
};

// Everything a particle needs after its birth, so later changes to its type leave it alone.
struct Particle {
    double x = 0, y = 0;
    double size = 0, size_incr = 0;
    double xscale = 1, yscale = 1;
    double speed = 0, speed_incr = 0;
    double dir = 0, dir_incr = 0;
    // Cosine and sine of dir, kept by aim_base; they must be renewed whenever dir changes.
    double dir_cos = 1, dir_sin = 0;
    double ux = 1, uy = 0;  // the unit step along the current direction of travel
    // The wiggle's phase and its turn per step as unit vectors: turning them needs no trig.
    double wiggle = 0;
    double phase_cos = 1, phase_sin = 0, rate_cos = 1, rate_sin = 0;
    double angle = 0, angle_incr = 0;
    uint32_t colour[3] = {};
    float alpha[3] = {};
    uint8_t colours = 1, alphas = 1;
    int age = 0, life = 1;
};

// Particles that share an image, so a system draws each image in one run of one texture.
struct Bucket {
    SpriteId sprite = kNoSprite;
    std::vector<Particle> parts;
};

// A centre and half extents, so a point of the unit square scales straight into the region. Until
// part_emitter_region is called, the region is the single point 0, 0.
struct Emitter {
    double cx = 0, cy = 0, hw = 0, hh = 0;
    EmitterShape shape = EmitterShape::rectangle;
    EmitterDistr distr = EmitterDistr::linear;
};

struct System {
    // In order of each sprite's first use, which is also the drawing order between sprites.
    // Emptied buckets stay and keep their place.
    std::vector<Bucket> buckets;
    Slots<Emitter> emitters;
    std::string layer;  // empty: drawn only on demand
    // Means something only while hook_alive has not expired.
    int hook = -1;
    // Expires with the hook: also when engine_reset drops every hook behind our back.
    std::weak_ptr<char> hook_alive;
    bool auto_update = true;
    bool auto_draw = true;
};

// Whether a sprite's first image looks the same at every angle, for the sprite as it was.
struct Roundness {
    uint32_t version = 0;
    // Compared as an address and not read through, so it may dangle.
    const void* pixels = nullptr;
    bool round = false;
};

struct Registry {
    Slots<System> systems;
    Slots<TypeDef> types;
    int poller = -1;
    std::unordered_set<std::string> logged;
    std::unordered_map<SpriteId, Roundness> roundness;
};

Registry& reg() {
    static Registry r;
    return r;
}

// The key decides, not the text: a second message under the same key is dropped even when it names
// another handle or number.
void log_once(const std::string& key, const std::string& line) {
    if (reg().logged.insert(key).second) log_line("particles: " + line);
}

// kNoPart is a deliberate "nothing" and stays silent; any other dead handle is a fault.
void note_stale(const char* call, int handle) {
    if (handle == kNoPart) return;
    log_once(call, std::string(call) + " was given the stale handle " + std::to_string(handle) +
                       "; ignored, and later ones go unlogged");
}

System* system_for(const char* call, PartSystem ps) {
    System* s = reg().systems.get(ps);
    if (!s) note_stale(call, ps);
    return s;
}

TypeDef* type_for(const char* call, PartType t) {
    TypeDef* d = reg().types.get(t);
    if (!d) note_stale(call, t);
    return d;
}

// ---- the built-in shapes: small white images, tinted per particle

const char* shape_name(PartShape s) {
    // These names are the keys under which shape_sprite finds the painted images again in the
    // sprite registry.
    switch (s) {
        case PartShape::pixel: return "__pt_pixel";
        case PartShape::disk: return "__pt_disk";
        case PartShape::sphere: return "__pt_sphere";
        case PartShape::flare: return "__pt_flare";
        case PartShape::spark: return "__pt_spark";
    }
    return "__pt_pixel";
}

// The shapes are white because a tint multiplied with white gives the tint itself.
Image paint_shape(PartShape s) {
    constexpr Rgba kWhite{255, 255, 255, 255};
    // Clear but still white, so a fading edge changes its alpha and does not darken.
    constexpr Rgba kClear{255, 255, 255, 0};
    if (s == PartShape::pixel) {
        Canvas c(3, 3);
        c.clear(kWhite);
        return c.take();
    }
    Canvas c(64, 64);
    const Point mid{32, 32};
    switch (s) {
        case PartShape::disk:
            c.fill_circle(32, 32, 31.5, kWhite);
            break;
        case PartShape::sphere:
            // A soft ball: solid core, edge fading out, so growing puffs read as smoke.
            c.fill_circle(32, 32, 32,
                          Paint::radial(mid, 32, {{0, kWhite}, {0.45, {255, 255, 255, 210}},
                                                  {1, kClear}}));
            break;
        case PartShape::flare: {
            c.glow(32, 32, 30, kWhite, 4);
            Paint ray = Paint::radial(mid, 32, {{0, kWhite}, {1, kClear}});
            c.stroke_line({2, 32}, {62, 32}, 2, ray);
            c.stroke_line({32, 2}, {32, 62}, 2, ray);
            break;
        }
        case PartShape::spark: {
            std::vector<Point> star;
            // Eight corners, 45 degrees apart, with radii alternating between 31 and 5 make a
            // four-pointed star. Corner 0 is (63, 32), corner 1 about (35.5, 28.5); the sine is
            // subtracted because y grows downwards.
            for (int i = 0; i < 8; ++i) {
                double r = i % 2 == 0 ? 31 : 5;
                double a = i * kPi / 4;
                star.push_back({32 + r * std::cos(a), 32 - r * std::sin(a)});
            }
            c.fill_polygon(star, Paint::radial(mid, 32, {{0, kWhite}, {1, kClear}}));
            break;
        }
        case PartShape::pixel:
            break;
    }
    return c.take();
}

// Looked up by name each time, so a cleared sprite registry is painted again, not misdrawn.
SpriteId shape_sprite(PartShape s) {
    // Indexed by the enum's number, so a shape numbered 10 or more needs a larger array.
    static SpriteId cache[10] = {kNoSprite, kNoSprite, kNoSprite, kNoSprite, kNoSprite,
                                 kNoSprite, kNoSprite, kNoSprite, kNoSprite, kNoSprite};
    SpriteId& id = cache[int(s)];
    const char* name = shape_name(s);
    // A remembered id counts only while its sprite still carries the name, since after a clearing
    // the same id may belong to another sprite.
    if (const Sprite* spr = sprite_data(id); spr && spr->name == name) return id;
    id = sprite_find(name);
    if (id != kNoSprite) return id;
    SpriteDef def;
    def.name = name;
    def.frames.push_back(paint_shape(s));
    // The middle of the image, 1.5 for the pixel and 32 for the others, so particles turn about
    // their centre; image_is_round also demands this origin.
    def.xorig = def.frames[0].w / 2.0;
    def.yorig = def.frames[0].h / 2.0;
    id = sprite_add(std::move(def));
    return id;
}

SpriteId type_sprite(const TypeDef& t) {
    return t.sprite != kNoSprite ? t.sprite : shape_sprite(t.shape);
}

// ---- round images, which need no turning

// Turned about its centre, a radially symmetric image stays the same up to resampling: within
// every thin ring about the centre its pixels agree, and beyond the largest circle inside the
// image (where a turn would cut off or bring in corners) they are clear. Compared with alpha
// premultiplied, so the colour of clear pixels does not count. Tiny images are left out: drawn
// large, their pixels show as squares, which do turn.
bool image_is_round(const Image& img, double xo, double yo) {
    constexpr int kMinSize = 8;
    constexpr double kRing = 0.1;  // two neighbouring rings together are a fifth of a pixel wide
    constexpr int kTol = 64;       // an antialiased edge changes by about 50 across that
    if (img.w < kMinSize || img.w != img.h || xo != img.w / 2.0 || yo != img.h / 2.0) return false;
    const double r = img.w / 2.0;
    // Enough for the farthest pixel inside the circle plus a neighbour: at 64 pixels r is 32, the
    // highest index is 320 and there are 322 rings.
    const int rings = int(std::ceil(r / kRing)) + 2;
    std::vector<std::array<int, 4>> lo(size_t(rings), {255, 255, 255, 255}),
        hi(size_t(rings), {0, 0, 0, 0});
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const Rgba& p = img.at(x, y);
            // Measured from the pixel's middle, hence the added halves.
            double d = std::hypot(x + 0.5 - xo, y + 0.5 - yo);
            if (d > r) {
                // Corners may hold up to alpha 16. A solid 64 by 64 square fails here at once: its
                // corner pixel lies about 44.5 from the centre, beyond 32.
                if (p.a > kTol / 4) return false;
                continue;
            }
            // For example, red 200 at alpha 128 counts as 100.
            const int v[4] = {p.r * p.a / 255, p.g * p.a / 255, p.b * p.a / 255, p.a};
            size_t k = size_t(d / kRing);
            for (int c = 0; c < 4; ++c) {
                lo[k][size_t(c)] = std::min(lo[k][size_t(c)], v[c]);
                hi[k][size_t(c)] = std::max(hi[k][size_t(c)], v[c]);
            }
        }
    // Empty rings keep lo above hi, so they widen nothing.
    for (size_t k = 0; k + 1 < lo.size(); ++k)
        for (size_t c = 0; c < 4; ++c) {
            // Rings are judged in overlapping pairs, so a difference that falls on the border
            // between two rings is seen as well.
            int l = std::min(lo[k][c], lo[k + 1][c]), h = std::max(hi[k][c], hi[k + 1][c]);
            if (h - l > kTol) return false;
        }
    return true;
}

// Looked at once per sprite version; a replaced sprite is looked at again.
bool sprite_is_round(SpriteId spr) {
    const Sprite* s = sprite_data(spr);
    if (!s || s->frames.empty()) return false;
    // Only the first image is examined, which is also the one draw uses.
    const void* px = s->frames.front().px.data();
    Roundness& r = reg().roundness[spr];
    if (r.pixels != px || r.version != s->version)
        r = Roundness{s->version, px, image_is_round(s->frames.front(), s->xorig, s->yorig)};
    return r.round;
}

// ---- particles

uint32_t colour_at(const Particle& p, double t) {
    // With three colours each half of the life has its own blend: t = 0.75 lies halfway between
    // the second and the third.
    if (p.colours == 1) return p.colour[0];
    if (p.colours == 2) return merge_colour(p.colour[0], p.colour[1], t);
    return t < 0.5 ? merge_colour(p.colour[0], p.colour[1], t * 2)
                   : merge_colour(p.colour[1], p.colour[2], t * 2 - 1);
}

// Fades like colour_at: alphas 1, 0.5 and 0 at t = 0.25 give 1 - 0.5 * 0.5 = 0.75.
double alpha_at(const Particle& p, double t) {
    if (p.alphas == 1) return p.alpha[0];
    if (p.alphas == 2) return p.alpha[0] + (p.alpha[1] - p.alpha[0]) * t;
    return t < 0.5 ? p.alpha[0] + (p.alpha[1] - p.alpha[0]) * (t * 2)
                   : p.alpha[1] + (p.alpha[2] - p.alpha[1]) * (t * 2 - 1);
}

// life is at least 1, because part_type_life enforces that, so this cannot divide by zero. step
// removes a particle once age reaches life, which keeps the result below 1.
double life_fraction(const Particle& p) {
    return double(p.age) / double(p.life);
}

void aim_base(Particle& p) {
    p.dir_cos = dcos(p.dir);
    p.dir_sin = dsin(p.dir);
}

// The direction of travel: the base direction turned by the wiggle's current swing. Swings are
// a few degrees, where short series beat libm by far (error below 1e-9 up to 20 degrees).
void aim(Particle& p) {
    // wiggle is the largest swing in degrees to either side; phase_sin moves it between the two
    // extremes.
    double w = deg_to_rad(p.wiggle * p.phase_sin);
    double sw, cw;
    // 0.35 radians is about 20 degrees. The nested products are the Taylor series, the sine's up
    // to the seventh power and the cosine's up to the eighth.
    if (std::abs(w) < 0.35) {
        double w2 = w * w;
        sw = w * (1 - w2 * (1.0 / 6) * (1 - w2 * (1.0 / 20) * (1 - w2 * (1.0 / 42))));
        cw = 1 - w2 * 0.5 * (1 - w2 * (1.0 / 12) * (1 - w2 * (1.0 / 30) * (1 - w2 * (1.0 / 56))));
    } else {
        sw = std::sin(w);
        cw = std::cos(w);
    }
    // The angle-sum formulas for base direction plus swing. uy is negated because y grows
    // downwards, so a direction of 90 degrees moves up.
    p.ux = p.dir_cos * cw - p.dir_sin * sw;
    p.uy = -(p.dir_sin * cw + p.dir_cos * sw);
}

// The order of the random picks matters: with a seeded stream, moving or adding one changes all
// the values that follow. The wiggle's two picks are taken only when the type wiggles.
Particle make_particle(const TypeDef& t, double x, double y, RandomStream& r) {
    Particle p;
    p.x = x;
    p.y = y;
    p.life = int(r.irandom_range(t.life_min, t.life_max));
    p.size = std::max(0.0, r.random_range(t.size_min, t.size_max));
    p.size_incr = t.size_incr;
    p.xscale = t.xscale;
    p.yscale = t.yscale;
    p.speed = std::max(0.0, r.random_range(t.speed_min, t.speed_max));
    p.speed_incr = t.speed_incr;
    p.dir = r.random_range(t.dir_min, t.dir_max);
    p.dir_incr = t.dir_incr;
    p.angle = r.random_range(t.angle_min, t.angle_max);
    p.angle_incr = t.angle_incr;
    if (t.wiggle != 0) {
        p.wiggle = t.wiggle;
        // A random starting phase keeps the particles of one burst from swinging in unison.
        double phase = r.random(2 * kPi);
        // At 16 frames a swing, the phase turns by 22.5 degrees each step.
        double rate = 2 * kPi / r.random_range(16, 32);  // one swing every 16 to 32 frames
        p.phase_cos = std::cos(phase);
        p.phase_sin = std::sin(phase);
        p.rate_cos = std::cos(rate);
        p.rate_sin = std::sin(rate);
    }
    p.colours = uint8_t(t.colours);
    p.alphas = uint8_t(t.alphas);
    for (int i = 0; i < 3; ++i) {
        p.colour[i] = t.colour[i];
        p.alpha[i] = float(t.alpha[i]);
    }
    // In this order, since aim reads the cosine and sine that aim_base stores.
    aim_base(p);
    aim(p);
    return p;
}

// Moves at the current speed, then applies the changes: a particle born moving moves at its
// birth speed on its first step.
void advance(Particle& p) {
    if (p.speed > 0) {
        p.x += p.speed * p.ux;
        p.y += p.speed * p.uy;
    }
    // Stops at zero instead of turning back: speed 1 with -0.3 a step moves 1, 0.7, 0.4 and 0.1,
    // then stands still.
    p.speed = std::max(0.0, p.speed + p.speed_incr);
    p.size = std::max(0.0, p.size + p.size_incr);
    p.angle += p.angle_incr;
    if (p.dir_incr != 0) {
        p.dir += p.dir_incr;
        aim_base(p);
        // A wiggling particle is aimed further down, after its phase has moved, so it is not aimed
        // twice.
        if (p.wiggle == 0) aim(p);
    }
    if (p.wiggle != 0) {
        // Turns the phase by the rate with the angle-sum formulas. The new cosine waits in c
        // because the next line still needs the old one.
        double c = p.phase_cos * p.rate_cos - p.phase_sin * p.rate_sin;
        p.phase_sin = p.phase_sin * p.rate_cos + p.phase_cos * p.rate_sin;
        p.phase_cos = c;
        aim(p);
    }
}

// Ages and moves each particle and closes the gaps in place: survivors shift down in their old
// order, which keeps the drawing order steady, and resize cuts off the rest.
void step(System& s) {
    for (Bucket& b : s.buckets) {
        size_t kept = 0;
        for (size_t i = 0; i < b.parts.size(); ++i) {
            Particle& p = b.parts[i];
            // Checked before moving, so a life of 1 ends on the first step and a life of 100 gives
            // 99 moves.
            if (++p.age >= p.life) continue;
            advance(p);
            if (kept != i) b.parts[kept] = p;
            ++kept;
        }
        b.parts.resize(kept);
    }
}

void draw(const System& s) {
    if (!render_draws()) return;
    // Kept between calls to reuse its memory; it is cleared for each bucket.
    static std::vector<SpriteDraw> draws;
    for (const Bucket& b : s.buckets) {
        // Upright, a round image is a plain copy rather than turned triangles, and looks the same.
        const bool round = sprite_is_round(b.sprite);
        draws.clear();
        for (const Particle& p : b.parts) {
            double t = life_fraction(p);
            double a = alpha_at(p, t);
            double sx = p.size * p.xscale, sy = p.size * p.yscale;
            // The sizes are compared with zero, not tested for being positive, because a negative
            // scale is still drawn.
            if (a <= 0 || sx == 0 || sy == 0) continue;
            // Unequal scales stretch a round image into an ellipse, which does show its angle.
            double angle = round && p.xscale == p.yscale ? 0 : p.angle;
            draws.push_back({p.x, p.y, sx, sy, angle, colour_at(p, t), a});
        }
        draw_sprite_many(b.sprite, 0, draws);
    }
}

// The reference holds only until another bucket is added, as that can move the whole list; emit
// uses it at once.
std::vector<Particle>& bucket_for(System& s, SpriteId spr) {
    for (Bucket& b : s.buckets)
        if (b.sprite == spr) return b.parts;
    s.buckets.push_back({spr, {}});
    return s.buckets.back().parts;
}

// ---- placing a burst inside a region

constexpr double kSigma = 1.0 / 3.0;  // the region's edge at three deviations
// Bounds the rejection loop. A uniform point lands in the diamond half the time, so 64 misses in a
// row practically do not happen there.
constexpr int kPlaceTries = 64;

bool inside(EmitterShape shape, double u, double v) {
    switch (shape) {
        case EmitterShape::rectangle: return true;
        case EmitterShape::ellipse: return u * u + v * v <= 1;
        case EmitterShape::diamond: return std::abs(u) + std::abs(v) <= 1;
    }
    return true;
}

// A point of [-1, 1]^2 inside the shape. Gaussian: density exp(-d^2 / 2 sigma^2) over the
// region; inverse Gaussian: density 1 minus that, thin at the centre and thick at the edge.
void place_unit(EmitterShape shape, EmitterDistr distr, RandomStream& r, double& u, double& v) {
    for (int i = 0; i < kPlaceTries; ++i) {
        if (distr == EmitterDistr::gaussian) {
            // The radius of a two-dimensional normal distribution from one uniform number: 0.5
            // gives about 1.177 deviations, or 0.39 of the half extent. Taking 1 minus the number
            // keeps a drawn 0 harmless to the logarithm.
            double rad = std::sqrt(-2 * std::log(1 - r.next_unit())) * kSigma;
            double a = r.random(2 * kPi);
            u = rad * std::cos(a);
            v = rad * std::sin(a);
            // Needed for the rectangle, where inside accepts everything.
            if (std::abs(u) > 1 || std::abs(v) > 1) continue;
        } else {
            u = r.random_range(-1, 1);
            v = r.random_range(-1, 1);
        }
        if (!inside(shape, u, v)) continue;
        // Keeps a point with a chance that grows outwards: 0 at the centre, about 0.39 at a
        // distance of one third, and about 0.99 at distance 1.
        if (distr == EmitterDistr::invgaussian &&
            r.next_unit() >= 1 - std::exp(-(u * u + v * v) / (2 * kSigma * kSigma)))
            continue;
        return;
    }
    // Out of tries, the point falls on the region's centre.
    u = v = 0;
}

// Adds count newborn particles to the bucket of the type's present image. With a region each gets
// its own random place and x and y are ignored; without one all start at x, y.
void emit(System& s, const TypeDef& t, const Emitter* region, double x, double y, int count) {
    if (count <= 0) return;
    RandomStream& r = cosmetic_random();
    std::vector<Particle>& parts = bucket_for(s, type_sprite(t));
    parts.reserve(parts.size() + size_t(count));
    for (int i = 0; i < count; ++i) {
        double px = x, py = y;
        if (region) {
            double u, v;
            place_unit(region->shape, region->distr, r, u, v);
            // A region from 100 to 300 has centre 200 and half width 100, so u = -0.5 lands at
            // 150.
            px = region->cx + u * region->hw;
            py = region->cy + v * region->hh;
        }
        parts.push_back(make_particle(t, px, py, r));
    }
}

// ---- layers and the frame

void draw_hooked(PartSystem ps) {
    // Looks the system up by handle, so a hook that fires after its system is gone draws nothing.
    // Switching auto_draw off leaves the hook in place.
    if (System* s = reg().systems.get(ps); s && s->auto_draw) draw(*s);
}

void detach(System& s) {
    // Once the token has expired, the engine has already dropped the hook, and the number must not
    // be used to remove anything.
    if (!s.hook_alive.expired()) layer_remove_draw_hook(s.hook);
    s.hook = -1;
    s.hook_alive.reset();
}

// Hooks the system into its layer's drawing when the current room has that layer; until it
// does (or after engine_reset dropped the hook) the frame start tries again.
void attach(PartSystem ps, System& s) {
    if (s.layer.empty() || !s.hook_alive.expired()) return;
    LayerId l = layer_get_id(s.layer);
    if (l == kNoLayer) return;
    // The hook's closure keeps the token and the system only watches it. When the engine destroys
    // the closure, hook_alive expires and attach may hook again.
    auto token = std::make_shared<char>(0);
    s.hook = layer_add_draw_hook(l, [ps, token] { draw_hooked(ps); });
    s.hook_alive = token;
}

void frame_start() {
    // Attaching comes first, so a system whose layer has just appeared is hooked in at the start
    // of that frame, even when its automatic update is off.
    reg().systems.each([](int ps, System& s) {
        attach(ps, s);
        if (s.auto_update) step(s);
    });
}

PartSystem add_system(std::string layer) {
    Registry& R = reg();
    // The first system registers the frame callback; later ones share it.
    if (R.poller < 0) R.poller = engine_add_poller(frame_start);
    System s;
    s.layer = std::move(layer);
    PartSystem ps = R.systems.add(std::move(s));
    if (ps == kNoPart) {
        log_once("system_full", "too many particle systems; none made");
        return kNoPart;
    }
    attach(ps, *R.systems.get(ps));
    return ps;
}

void place_on(PartSystem ps, System& s, std::string_view layer) {
    // Must precede attach, which does nothing while a live hook exists, and would leave the system
    // on its old layer.
    detach(s);
    s.layer = std::string(layer);
    attach(ps, s);
    if (!s.layer.empty() && s.hook_alive.expired())
        log_once("layer:" + s.layer, "no layer \"" + s.layer +
                                         "\" in the current room; its systems draw once it is");
}

}  // namespace

// ---- systems

PartSystem part_system_create() {
    return add_system({});
}

PartSystem part_system_create_layer(std::string_view layer) {
    // Made without a layer first, so that place_on does the hooking and reports a missing layer.
    // When the pool is full get finds nothing, and kNoPart is returned.
    PartSystem ps = add_system({});
    if (System* s = reg().systems.get(ps)) place_on(ps, *s, layer);
    return ps;
}

PartSystem part_system_create_layer(LayerId layer) {
    std::string name = layer_get_name(layer);
    // The system is still made; with an empty layer name it draws only through part_system_drawit.
    if (name.empty()) log_once("layer_id", "no layer " + std::to_string(layer) + " to draw on");
    return part_system_create_layer(std::string_view(name));
}

void part_system_layer(PartSystem ps, std::string_view layer) {
    if (System* s = system_for("part_system_layer", ps)) place_on(ps, *s, layer);
}

void part_system_layer(PartSystem ps, LayerId layer) {
    System* s = system_for("part_system_layer", ps);
    if (!s) return;
    std::string name = layer_get_name(layer);
    // Unlike at creation, an unknown id changes nothing here: the system keeps its present layer.
    if (name.empty()) {
        log_once("layer_id", "no layer " + std::to_string(layer) + " to draw on");
        return;
    }
    place_on(ps, *s, name);
}

bool part_system_exists(PartSystem ps) {
    return reg().systems.get(ps) != nullptr;
}

void part_system_automatic_update(PartSystem ps, bool on) {
    if (System* s = system_for("part_system_automatic_update", ps)) s->auto_update = on;
}

void part_system_automatic_draw(PartSystem ps, bool on) {
    if (System* s = system_for("part_system_automatic_draw", ps)) s->auto_draw = on;
}

void part_system_update(PartSystem ps) {
    // Steps even while automatic updating is on, so the particles then advance an extra time.
    if (System* s = system_for("part_system_update", ps)) step(*s);
}

void part_system_drawit(PartSystem ps) {
    // Draws whatever the layer or the automatic drawing setting.
    if (System* s = system_for("part_system_drawit", ps)) draw(*s);
}

void part_system_destroy(PartSystem ps) {
    System* s = system_for("part_system_destroy", ps);
    if (!s) return;
    // Before the removal, since the hook's number is stored in the system. Its emitters and
    // particles go with it.
    detach(*s);
    reg().systems.remove(ps);
}

int part_particles_count(PartSystem ps) {
    System* s = system_for("part_particles_count", ps);
    if (!s) return 0;
    size_t n = 0;
    for (const Bucket& b : s->buckets) n += b.parts.size();
    return int(n);
}

// ---- types

PartType part_type_create() {
    PartType t = reg().types.add(TypeDef{});
    if (t == kNoPart) log_once("type_full", "too many particle types; none made");
    return t;
}

bool part_type_exists(PartType t) {
    return reg().types.get(t) != nullptr;
}

void part_type_shape(PartType t, PartShape shape) {
    TypeDef* d = type_for("part_type_shape", t);
    if (!d) return;
    switch (shape) {
        case PartShape::pixel:
        case PartShape::disk:
        case PartShape::sphere:
        case PartShape::flare:
        case PartShape::spark:
            d->shape = shape;
            // Cleared because a set sprite would win over the shape in type_sprite.
            d->sprite = kNoSprite;
            return;
    }
    // Reached only by a number outside the enum, as each known shape returns above.
    log_once("shape", "unknown shape " + std::to_string(int(shape)) + "; kept the old one");
}

void part_type_sprite(PartType t, SpriteId spr) {
    TypeDef* d = type_for("part_type_sprite", t);
    if (!d) return;
    if (!sprite_exists(spr)) {
        log_once("sprite", "part_type_sprite: no sprite " + std::to_string(spr) +
                               "; kept the old image");
        return;
    }
    d->sprite = spr;
}

void part_type_size(PartType t, double size_min, double size_max, double size_incr) {
    if (TypeDef* d = type_for("part_type_size", t)) {
        // Stored unchecked; make_particle and advance raise negative sizes to 0.
        d->size_min = size_min;
        d->size_max = size_max;
        d->size_incr = size_incr;
    }
}

void part_type_scale(PartType t, double xscale, double yscale) {
    if (TypeDef* d = type_for("part_type_scale", t)) {
        d->xscale = xscale;
        d->yscale = yscale;
    }
}

void part_type_speed(PartType t, double speed_min, double speed_max, double speed_incr) {
    if (TypeDef* d = type_for("part_type_speed", t)) {
        d->speed_min = speed_min;
        d->speed_max = speed_max;
        d->speed_incr = speed_incr;
    }
}

void part_type_direction(PartType t, double dir_min, double dir_max, double dir_incr,
                         double wiggle) {
    if (TypeDef* d = type_for("part_type_direction", t)) {
        d->dir_min = dir_min;
        d->dir_max = dir_max;
        d->dir_incr = dir_incr;
        // The swing is laid over dir when aiming and not added to it, so dir itself does not
        // drift.
        d->wiggle = wiggle;
    }
}

void part_type_orientation(PartType t, double angle_min, double angle_max, double angle_incr) {
    if (TypeDef* d = type_for("part_type_orientation", t)) {
        // The angle turns the drawn image only; travel follows dir.
        d->angle_min = angle_min;
        d->angle_max = angle_max;
        d->angle_incr = angle_incr;
    }
}

void part_type_colour1(PartType t, uint32_t c1) {
    // Going through the three-colour call also reports a stale handle. The count is set afterwards
    // because that call sets it to 3, and the plain lookup avoids a second report.
    part_type_colour3(t, c1, c1, c1);
    if (TypeDef* d = reg().types.get(t)) d->colours = 1;
}

void part_type_colour2(PartType t, uint32_t c1, uint32_t c2) {
    part_type_colour3(t, c1, c2, c2);
    if (TypeDef* d = reg().types.get(t)) d->colours = 2;
}

void part_type_colour3(PartType t, uint32_t c1, uint32_t c2, uint32_t c3) {
    if (TypeDef* d = type_for("part_type_colour", t)) {
        d->colours = 3;
        d->colour[0] = c1;
        d->colour[1] = c2;
        d->colour[2] = c3;
    }
}

void part_type_alpha1(PartType t, double a1) {
    part_type_alpha3(t, a1, a1, a1);
    if (TypeDef* d = reg().types.get(t)) d->alphas = 1;
}

void part_type_alpha2(PartType t, double a1, double a2) {
    part_type_alpha3(t, a1, a2, a2);
    if (TypeDef* d = reg().types.get(t)) d->alphas = 2;
}

void part_type_alpha3(PartType t, double a1, double a2, double a3) {
    if (TypeDef* d = type_for("part_type_alpha", t)) {
        d->alphas = 3;
        // Clamped here, so the blends in alpha_at stay within 0 to 1.
        d->alpha[0] = std::clamp(a1, 0.0, 1.0);
        d->alpha[1] = std::clamp(a2, 0.0, 1.0);
        d->alpha[2] = std::clamp(a3, 0.0, 1.0);
    }
}

void part_type_life(PartType t, int life_min, int life_max) {
    if (TypeDef* d = type_for("part_type_life", t)) {
        // Swapped bounds are put in order and both are at least 1, which life_fraction divides by:
        // 50 and 0 become 1 to 50.
        d->life_min = std::max(1, std::min(life_min, life_max));
        d->life_max = std::max(1, std::max(life_min, life_max));
    }
}

void part_type_blend(PartType t, bool additive) {
    TypeDef* d = type_for("part_type_blend", t);
    if (!d) return;
    d->additive = additive;
    if (additive) log_once("additive", "additive blending is not available; drawn normally");
}

void part_type_destroy(PartType t) {
    // Living particles are unaffected, as they carry copies of all they need.
    if (!reg().types.remove(t)) note_stale("part_type_destroy", t);
}

// ---- emitters

PartEmitter part_emitter_create(PartSystem ps) {
    System* s = system_for("part_emitter_create", ps);
    if (!s) return kNoPart;
    // Emitter handles count within their own system, so the same number can name different
    // emitters in two systems.
    PartEmitter e = s->emitters.add(Emitter{});
    if (e == kNoPart) log_once("emitter_full", "too many emitters in one system; none made");
    return e;
}

void part_emitter_region(PartSystem ps, PartEmitter e, double x1, double x2, double y1, double y2,
                         EmitterShape shape, EmitterDistr distr) {
    System* s = system_for("part_emitter_region", ps);
    Emitter* em = s ? s->emitters.get(e) : nullptr;
    if (!em) {
        // When the system itself is missing, system_for has already reported it.
        if (s) note_stale("part_emitter_region", e);
        return;
    }
    // Opposite edges may come in either order: x1 = 300 and x2 = 100 still give centre 200 and
    // half width 100.
    em->cx = (x1 + x2) / 2;
    em->cy = (y1 + y2) / 2;
    em->hw = std::abs(x2 - x1) / 2;
    em->hh = std::abs(y2 - y1) / 2;
    em->shape = shape;
    em->distr = distr;
}

void part_emitter_burst(PartSystem ps, PartEmitter e, PartType t, int count) {
    System* s = system_for("part_emitter_burst", ps);
    if (!s) return;
    const Emitter* em = s->emitters.get(e);
    if (!em) {
        note_stale("part_emitter_burst", e);
        return;
    }
    // The zeros are unused, since the region places the particles.
    if (const TypeDef* d = type_for("part_emitter_burst", t)) emit(*s, *d, em, 0, 0, count);
}

void part_emitter_destroy(PartSystem ps, PartEmitter e) {
    System* s = system_for("part_emitter_destroy", ps);
    if (s && !s->emitters.remove(e)) note_stale("part_emitter_destroy", e);
}

bool part_emitter_exists(PartSystem ps, PartEmitter e) {
    System* s = reg().systems.get(ps);
    return s && s->emitters.get(e) != nullptr;
}

void part_particles_create(PartSystem ps, double x, double y, PartType t, int count) {
    System* s = system_for("part_particles_create", ps);
    if (!s) return;
    if (const TypeDef* d = type_for("part_particles_create", t)) emit(*s, *d, nullptr, x, y, count);
}

// A snapshot with colour and alpha worked out for the present age. Particles come grouped by
// sprite, not in order of birth across the system.
std::vector<ParticleView> part_particles_read(PartSystem ps) {
    std::vector<ParticleView> out;
    System* s = system_for("part_particles_read", ps);
    if (!s) return out;
    for (const Bucket& b : s->buckets) {
        for (const Particle& p : b.parts) {
            double t = life_fraction(p);
            out.push_back({p.x, p.y, p.size, p.speed, p.dir, p.angle, colour_at(p, t),
                           alpha_at(p, t), p.age, p.life, b.sprite});
        }
    }
    return out;
}

}  // namespace plat
